#pragma once

#include <memory>
#include <string>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// Titles the gesture editor's tab area with the open tab's name. Message
// thread.
class SubEditorTabTitlePresenter final : public IPresenter, public IValue<SubEditorTab>::Listener {
public:
    // Registers with the tab value and shows the open tab's title.
    SubEditorTabTitlePresenter(std::unique_ptr<ILabel> label, IValue<SubEditorTab>& tabValue);

    SubEditorTabTitlePresenter(const SubEditorTabTitlePresenter&) = delete;
    SubEditorTabTitlePresenter& operator=(const SubEditorTabTitlePresenter&) = delete;

    void valueChanged(SubEditorTab open) override;

    // "Elevation", "Motion" or "Stereo Width"; any value other than Motion
    // and StereoWidth is titled "Elevation".
    static std::string title(SubEditorTab tab);

private:
    std::unique_ptr<ILabel> label_;
    IValue<SubEditorTab>& tabValue_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
