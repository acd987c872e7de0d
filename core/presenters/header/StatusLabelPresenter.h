#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/app/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"
#include "core/views/ITooltipSource.h"

namespace tk::qel::core {

// The header's status line: the tooltip of the control under the mouse when
// there is one; otherwise the first fault that is set (a sentence saying
// what failed and what is kept); otherwise the view ("Edit" or "Observe"),
// followed, while the room has a name, by the room and its size in metres:
//   Edit - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )
// While no room is open (the room has no identifier: its last room deleted,
// say) the name and size are of no room on disk, so the line says so:
//   Edit - No room open
// Recomposed from every source at construction and on any change of any of
// them. [message thread]
class StatusLabelPresenter final : public IPresenter,
                                   public ITooltipSource::Listener,
                                   public IValue<ViewMode>::Listener,
                                   public IValue<std::string>::Listener,
                                   public IValue<std::optional<std::string>>::Listener,
                                   public IValue<float>::Listener {
public:
    // Registers with the tooltip source, the view mode, the room identifier,
    // name, width, height, depth and the faults, in that order, then composes
    // the line. A fault is a text, empty while there is none.
    StatusLabelPresenter(std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips,
                         IValue<ViewMode>& viewMode, IValue<std::optional<std::string>>& roomUuid,
                         IValue<std::string>& roomName, IValue<float>& width, IValue<float>& height,
                         IValue<float>& depth, std::vector<IValue<std::string>*> faults = {});

    StatusLabelPresenter(const StatusLabelPresenter&) = delete;
    StatusLabelPresenter& operator=(const StatusLabelPresenter&) = delete;

    void tooltipChanged(const std::string& tooltip) override;
    void valueChanged(ViewMode mode) override;
    void valueChanged(std::string name) override;
    void valueChanged(std::optional<std::string> uuid) override;
    void valueChanged(float size) override;

    // The line shown while no tooltip is: the view, then the room while its
    // name is not empty, each size with one decimal ("%.1f").
    static std::string describe(ViewMode mode, const std::string& roomName, float width,
                                float height, float depth);
    // The line shown while no tooltip is and no room is open.
    static std::string describeNoRoom(ViewMode mode);

private:
    void compose();

    std::unique_ptr<ILabel> label_;
    std::unique_ptr<ITooltipSource> tooltips_;
    IValue<ViewMode>& viewMode_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::string>& roomName_;
    IValue<float>& width_;
    IValue<float>& height_;
    IValue<float>& depth_;
    std::vector<IValue<std::string>*> faults_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
