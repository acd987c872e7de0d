#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/SubscribedGestures.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/ITextEditor.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureVisibility;
class ISubStringFilter;
class Room;

// Turns the gesture list's search text into the list of visible gestures
// (indices into the room's list, ascending): at construction, on every edit
// of the search box (which it reads again with getText), on every change of
// the gesture list and on every rename. [message thread]
class GestureFilterPresenter final : public IPresenter,
                                     public ITextEditor::Listener,
                                     public IGestureCollection::Listener,
                                     public IValue<std::string>::Listener {
public:
    // Makes the filter, registers with the search box and the room,
    // subscribes to every gesture's name and pushes.
    GestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox, IGestureVisibility& visibility,
                           Room& room, const IModelFactory& factory);
    // Unsubscribes from the names, unregisters from the room and the search
    // box, then deletes the filter and the search box.
    ~GestureFilterPresenter() override;

    GestureFilterPresenter(const GestureFilterPresenter&) = delete;
    GestureFilterPresenter& operator=(const GestureFilterPresenter&) = delete;

    void textChanged(const std::string& text) override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string name) override;

private:
    void push();

    std::unique_ptr<ITextEditor> searchBox_;
    std::unique_ptr<ISubStringFilter> filter_;
    IGestureVisibility& visibility_;
    Room& room_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
