#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/room/Room.h"
#include "core/presenters/gestureeditor/IGestureEditorMount.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IShowable.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/IGestureColumnsBuilder.h"
#include "plugin/ui/gesturelist/GestureComponent.h"

namespace tk::qel {

// The edit view: the gesture list on the left and, for the selected gesture,
// the gesture editor and the inspector beside it. Every mount throws the two
// columns away and builds them anew, the old ones gone before the new ones
// exist. Its confirmation panel covers the whole view when a sound file is
// refused.
//
// The room, the render states and the room-in-use flag must outlive the
// view. [message thread]
class MainComponent : public juce::Component,
                      public core::IShowable,
                      public core::IGestureEditorMount {
public:
    // Without a builder no columns are built. `popups` goes to the list's
    // cards (empty: the native dialogs); `loadStates` and `background` to
    // the list, which then imports off the message thread.
    MainComponent(core::Room& room, core::GestureRenderStates& renderStates,
                  const core::IValue<bool>& roomInUse,
                  std::unique_ptr<IGestureColumnsBuilder> columns,
                  GestureCardPopupsFactory popups = {},
                  core::GestureLoadStates* loadStates = nullptr,
                  core::IBackgroundWork* background = nullptr);

    void setVisible(bool visible) override;
    void mount(core::Gesture& gesture) override;
    void unmount() override;
    // Keeps a presenter of this view (the editor's mount presenter), destroyed
    // before the columns and the list, the last one first.
    void addPresenter(std::unique_ptr<core::IPresenter> presenter);

    void resized() override;

    ConfirmationComponent& confirmation() noexcept { return confirmation_; }
    GestureComponent& gestureList() noexcept { return gestureList_; }
    juce::Component* gestureEditor() const noexcept { return editor_.get(); }
    juce::Component* inspector() const noexcept { return inspector_.get(); }

private:
    ConfirmationComponent confirmation_;
    GestureComponent gestureList_;
    std::unique_ptr<IGestureColumnsBuilder> columns_;
    // Members go in reverse: the presenters, the inspector, the editor
    // column, then the builder and the list.
    std::unique_ptr<juce::Component> editor_;
    std::unique_ptr<juce::Component> inspector_;
    core::Subscriptions presenters_;
};

} // namespace tk::qel
