/*
 * Holds the gesture list and swaps the two columns beside it as gestures are mounted and
 * unmounted. Both mount() and a change of size end in resized(), which skips a column that is
 * absent.
 */
#include "plugin/ui/editor/MainComponent.h"

#include <algorithm>

namespace tk::qel {

// The list is given confirmation_ by reference, so that member has to stay declared before
// gestureList_.
MainComponent::MainComponent(core::Room& room, core::GestureRenderStates& renderStates,
                             const core::IValue<bool>& roomInUse,
                             std::unique_ptr<IGestureColumnsBuilder> columns,
                             GestureCardPopupsFactory popups, core::GestureLoadStates* loadStates,
                             core::IBackgroundWork* background)
    : gestureList_(room, renderStates, confirmation_, roomInUse, std::move(popups), loadStates,
                   background)
    , columns_(std::move(columns)) {
    addAndMakeVisible(gestureList_);
    addChildComponent(confirmation_);
}

void MainComponent::setVisible(bool visible) {
    juce::Component::setVisible(visible);
}

void MainComponent::mount(core::Gesture& gesture) {
    if (columns_ == nullptr)
        return;
    // Reset first: a plain assignment would build the new editor while the old one still existed.
    editor_.reset();
    editor_ = columns_->buildEditor(gesture);
    inspector_.reset();
    inspector_ = columns_->buildInspector(gesture);
    // After the confirmation panel in the child order; the panel brings
    // itself to the front when it opens.
    if (editor_ != nullptr)
        addAndMakeVisible(*editor_);
    if (inspector_ != nullptr)
        addAndMakeVisible(*inspector_);
    // Mounting does not change the view's own size, so the new columns get their bounds only
    // through this call.
    resized();
}

void MainComponent::unmount() {
    // A JUCE component leaves its parent when destroyed, so no removal is needed.
    editor_.reset();
    inspector_.reset();
}

void MainComponent::addPresenter(std::unique_ptr<core::IPresenter> presenter) {
    presenters_.keep(std::move(presenter));
}

void MainComponent::resized() {
    const int w = getWidth();
    const int h = getHeight();
    confirmation_.setBounds(0, 0, w, h);
    // At w = 1000 the list takes 300, the editor 392 from x = 308, and the inspector 292 from x =
    // 708.
    const int listWidth = std::min(w, 3 * w / 10);
    gestureList_.setBounds(0, 0, listWidth, h);
    const int rest = w - listWidth;
    const int g1 = std::min(rest, 8);
    const int editorWidth = std::min(rest - g1, 4 * w / 10 - 8);
    if (editor_ != nullptr)
        editor_->setBounds(listWidth + g1, 0, editorWidth, h);
    if (inspector_ != nullptr) {
        const int r2 = rest - g1 - editorWidth;
        const int g2 = std::min(r2, 8);
        inspector_->setBounds(listWidth + g1 + editorWidth + g2, 0, r2 - g2, h);
    }
}

} // namespace tk::qel
