#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/IGestureCollection.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

class IFactory;
class IFileNameGenerator;
class Room;

// The delete button: removes the selected gesture with its dry and
// binauralized files, and its sample (file and record) when no other gesture
// uses it; then selects the gesture now at the same place, or the new last
// one. The index is first cleared, so its listeners always hear the change.
// Without an open room only the model changes. While another instance holds
// the room (`roomInUse`, the editor state's flag) a gesture with a sound is
// not deleted at all, so that the model and the room's files stay in step; a
// gesture without one has no files and is deleted as usual. The button is
// enabled while the selected index names a gesture. Message thread only.
class GestureDeletePresenter final : public IPresenter,
                                     public IButton::Listener,
                                     public IGestureCollection::Listener,
                                     public IValue<std::optional<std::size_t>>::Listener {
public:
    // Makes the file-name generator, registers with the button, the room and
    // the selected index and pushes the enabled state.
    GestureDeletePresenter(std::unique_ptr<IButton> button,
                           std::unique_ptr<IAppDataDirectory> appData, Room& room,
                           const IValue<bool>& roomInUse, const IFactory& factory);
    // Unregisters in reverse order, then deletes what it owns, last field
    // first.
    ~GestureDeletePresenter() override;

    GestureDeletePresenter(const GestureDeletePresenter&) = delete;
    GestureDeletePresenter& operator=(const GestureDeletePresenter&) = delete;

    void clicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::size_t> index) override;

private:
    void pushEnabled();

    std::unique_ptr<IButton> button_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    Room& room_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    const IValue<bool>& roomInUse_;
};

} // namespace tk::qel::core
