/*
 * Keeps three things in step: the first visible key, the scroll bar and the pixel position of the
 * keyboard inside this component. Whatever moves the window, the keyboard's change message leads
 * to one callback that limits the window, places the keys, moves the scroll bar and reports a new
 * first key. Direct calls and the wheel also place the keys at once, because change messages
 * arrive later. The keyboard's bounds may start left of this view, so they are not a measure of
 * the visible area.
 */
#include "uicore/keyboard/KeyboardView.h"

namespace tk::uicore {

KeyboardView::KeyboardView(juce::MidiKeyboardState& state)
    : keyboard_(state, juce::KeyboardComponentBase::horizontalKeyboard) {
    keyboard_.setAvailableRange(0, kHighestKey);
    keyboard_.setLowestVisibleKey(kFirstKeyAtStart);
    keyboard_.addChangeListener(this);
    keyboard_.addMouseListener(&wheelClamp_, false);
    addAndMakeVisible(keyboard_);

    // The end of a range is exclusive, hence 128: the last window starts at key 80 and covers 80
    // to 127.
    scrollBar_.setRangeLimits(0.0, kHighestKey + 1.0, juce::dontSendNotification);
    scrollBar_.setCurrentRange(kFirstKeyAtStart, kWindowKeys, juce::dontSendNotification);
    scrollBar_.setAutoHide(false);
    scrollBar_.addListener(this);
    addAndMakeVisible(scrollBar_);
}

KeyboardView::~KeyboardView() {
    keyboard_.removeMouseListener(&wheelClamp_);
    keyboard_.removeChangeListener(this);
    scrollBar_.removeListener(this);
}

void KeyboardView::setScrollBarVisible(bool visible) {
    scrollBar_.setVisible(visible);
    // Lays out again so that the keys give up the strip or take it back.
    resized();
}

int KeyboardView::getLowestVisibleKey() const {
    return keyboard_.getLowestVisibleKey();
}

int KeyboardView::getHighestVisibleKey() const {
    return keyboard_.getLowestVisibleKey() + kWindowKeys - 1;
}

void KeyboardView::setLowestVisibleKey(int key) {
    keyboard_.setLowestVisibleKey(juce::jlimit(0, kMaxFirstKey, key));
    placeKeys();
}

void KeyboardView::resized() {
    auto area = getLocalBounds();
    if (scrollBar_.isVisible())
        scrollBar_.setBounds(area.removeFromBottom(std::min(kScrollStripHeight, area.getHeight())));
    keysArea_ = area;

    // Without any width no key width can be derived, so the window is left as it is for the next
    // layout.
    if (keysArea_.getWidth() < 1) {
        keyboard_.setBounds(keysArea_);
        return;
    }

    // JUCE re-derives the window whenever the width or the key width
    // changes, and snaps it to key 0 whenever every key fits (as they would at
    // the new, smaller key width in the old, wider bounds). Take the new
    // bounds first, then the key width, then restore the window, so that a
    // resize never scrolls.
    const int firstKey = keyboard_.getLowestVisibleKey();
    keyboard_.setBounds(keysArea_);
    // 48 keys are four octaves, or 28 white keys: a width of 560 makes each white key 20 px wide.
    keyboard_.setKeyWidth(static_cast<float>(keysArea_.getWidth()) / kWhiteKeysAcross);
    keyboard_.setLowestVisibleKey(firstKey);
    placeKeys();
}

void KeyboardView::clampWindow() {
    if (keyboard_.getLowestVisibleKey() > kMaxFirstKey)
        keyboard_.setLowestVisibleKey(kMaxFirstKey);
}

void KeyboardView::placeKeys() {
    if (keysArea_.getWidth() < 1)
        return;

    const int first = keyboard_.getLowestVisibleKey();
    int shift = 0;
    // A black first key is pushed out to the left until the next white key meets the edge. If
    // their starts are 8.4 px apart, the keyboard moves left by 8 and grows by 8, so its right
    // edge stays put.
    if (juce::MidiMessage::isMidiNoteBlack(first) && first <= kHighestKey - 1)
        shift = juce::roundToInt(keyboard_.getKeyStartPosition(first + 1) -
                                 keyboard_.getKeyStartPosition(first));

    keyboard_.setBounds(keysArea_.getX() - shift, keysArea_.getY(),
                        std::max(keysArea_.getWidth() + shift, 0), keysArea_.getHeight());
}

void KeyboardView::changeListenerCallback(juce::ChangeBroadcaster* source) {
    if (source != &keyboard_)
        return;

    // Also catches windows moved past the limit by calls on the keyboard itself.
    clampWindow();
    placeKeys();

    const int first = keyboard_.getLowestVisibleKey();
    // The flag is tested in both directions, so moving the scroll bar from here cannot move the
    // keyboard again, nor the reverse.
    if (!updating_) {
        updating_ = true;
        scrollBar_.setCurrentRangeStart(first, juce::dontSendNotification);
        updating_ = false;
    }

    // The keyboard may send several messages for one position; comparing with the last reported
    // key passes on real moves only.
    if (first != lastReportedKey_) {
        lastReportedKey_ = first;
        sendChangeMessage();
    }
}

void KeyboardView::scrollBarMoved(juce::ScrollBar*, double newRangeStart) {
    if (updating_)
        return;
    updating_ = true;
    // The bar moves in fractions while the window starts at whole keys: 36.6 becomes key 37.
    keyboard_.setLowestVisibleKey(juce::jlimit(0, kMaxFirstKey, juce::roundToInt(newRangeStart)));
    updating_ = false;
}

void KeyboardView::WheelClamp::mouseWheelMove(const juce::MouseEvent&,
                                              const juce::MouseWheelDetails&) {
    owner_.clampWindow();
    owner_.placeKeys();
}

} // namespace tk::uicore
