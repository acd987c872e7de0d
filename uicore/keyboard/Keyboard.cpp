/*
 * Draws a piano keyboard on top of JUCE's own, which keeps the geometry and the mouse handling.
 * The setters store decorations by key number and request a repaint; the two note-drawing methods
 * look them up for each key as it is painted. Separately, a note change in the shared key state
 * starts the base class's timer, whose next tick stops it again and lets JUCE compare the state
 * once. The key state is held by reference, so it must outlive the keyboard.
 */
#include "uicore/keyboard/Keyboard.h"

#include "uicore/style/Styles.h"

namespace tk::uicore {

namespace {

constexpr int kLowestKey = 21;
// With middle C as C4, keys 21 to 108 run from A0 to C8, the 88 keys of a piano; an owner can
// widen the range afterwards.
constexpr int kHighestKey = 108;
constexpr int kMiddleCOctave = 4;
constexpr float kPlayingAlpha = 0.55f;
constexpr float kSelectionThickness = 2.0f;
constexpr float kLabelMaxHeight = 12.0f;
constexpr float kLabelHeightPerKeyWidth = 0.9f;
constexpr float kLabelHorizontalScale = 0.8f;
constexpr float kMarkerSize = 8.0f;
// A marker's top sits this far above the key's bottom edge, so the dot ends 3 px above it.
constexpr float kMarkerRise = 11.0f;

} // namespace

Keyboard::Keyboard(juce::MidiKeyboardState& keyState,
                   juce::KeyboardComponentBase::Orientation keyOrientation)
    : juce::MidiKeyboardComponent(keyState, keyOrientation)
    , keyState_(keyState) {
    // JUCE's constructor leaves its timer running. Stopping it here means that the first tick
    // waits for a note change heard by stateChanges_.
    keyStateTimer().stopTimer();
    keyState_.addListener(&stateChanges_);
    setAvailableRange(kLowestKey, kHighestKey);
    setOctaveForMiddleC(kMiddleCOctave);
    setColour(selectionColourId, juce::Colours::red);
    setColour(playingColourId, juce::Colour(styles::playing).withAlpha(kPlayingAlpha));
}

Keyboard::~Keyboard() {
    keyState_.removeListener(&stateChanges_);
}

juce::Timer& Keyboard::keyStateTimer() {
    // A C-style cast converts to a private base; JUCE offers no other way to
    // stop the keyboard's timer.
    return (juce::Timer&)*this;
}

const juce::Timer& Keyboard::keyStateTimer() const {
    return (const juce::Timer&)*this;
}

// Turns JUCE's repeating timer into a single shot. Were the stop placed after the look, it could
// cancel a start made meanwhile, and that key would stay drawn in its old state until another
// change.
void Keyboard::timerCallback() {
    // Stopped first: a change that comes while the look runs starts it again.
    keyStateTimer().stopTimer();
    juce::MidiKeyboardComponent::timerCallback();
}

bool Keyboard::isKeyStateCheckDue() const {
    return keyStateTimer().isTimerRunning();
}

void Keyboard::setColor(int key, juce::Colour colour) {
    keyColours_[key] = colour;
    repaint();
}

void Keyboard::clearColor(int key) {
    keyColours_.erase(key);
    repaint();
}

void Keyboard::clearColors() {
    keyColours_.clear();
    repaint();
}

void Keyboard::setMarker(int key, juce::Colour colour) {
    markers_[key] = colour;
    repaint();
}

void Keyboard::clearMarker(int key) {
    markers_.erase(key);
    repaint();
}

void Keyboard::clearMarkers() {
    markers_.clear();
    repaint();
}

void Keyboard::setSelection(int key) {
    if (key == selection_)
        return;
    selection_ = key;
    repaint();
}

void Keyboard::setPlaying(int key, bool playing) {
    // insert and erase both tell whether the set really changed, so marking key 60 as playing
    // twice repaints once.
    const bool changed = playing ? playing_.insert(key).second : playing_.erase(key) > 0;
    if (changed)
        repaint();
}

void Keyboard::resized() {
    juce::MidiKeyboardComponent::resized();
    // The owning view scrolls the keyboard; JUCE's scroll buttons would only
    // cover keys, and its layout shows them again each time.
    for (auto* child : getChildren())
        if (dynamic_cast<juce::Button*>(child) != nullptr)
            child->setVisible(false);
}

juce::Colour Keyboard::tinted(int key, juce::Colour fill) const {
    const auto tint = keyColours_.find(key);
    // The tint is blended over the fill by its alpha: an opaque tint hides the key's own colour, a
    // translucent one shades it.
    return tint == keyColours_.end() ? fill : fill.overlaidWith(tint->second);
}

void Keyboard::drawWhiteNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                             bool isOver, juce::Colour lineColour, juce::Colour textColour) {
    // The fill must come before the base call, or it would cover the overlays and the separator
    // drawn there.
    g.setColour(tinted(key, findColour(whiteNoteColourId)));
    g.fillRect(area);

    // JUCE's own drawing adds the press and hover overlays and the separator;
    // its label is suppressed because ours sits in the key's top-left corner.
    juce::MidiKeyboardComponent::drawWhiteNote(key, g, area, isDown, isOver, lineColour,
                                               juce::Colours::transparentBlack);

    const auto text = getWhiteNoteText(key);
    if (text.isNotEmpty() && isHorizontal())
        drawOctaveLabel(g, text, area, textColour);

    drawDecorations(key, g, area);
}

void Keyboard::drawBlackNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                             bool isOver, juce::Colour noteFillColour) {
    g.setColour(tinted(key, noteFillColour));
    g.fillRect(area);

    // Starts transparent, so a key neither pressed nor hovered keeps its fill; when both apply,
    // hover is blended over press.
    auto overlay = juce::Colours::transparentBlack;
    if (isDown)
        overlay = findColour(keyDownOverlayColourId);
    if (isOver)
        overlay = overlay.overlaidWith(findColour(mouseOverKeyOverlayColourId));
    g.setColour(overlay);
    g.fillRect(area);

    drawDecorations(key, g, area);
}

juce::String Keyboard::getWhiteNoteText(int key) {
    // Only the C keys are named: 60 gives "C4" and 61 gives an empty string, which draws no label.
    if (key % 12 == 0)
        return juce::MidiMessage::getMidiNoteName(key, true, true, getOctaveForMiddleC());
    return {};
}

void Keyboard::drawOctaveLabel(juce::Graphics& g, const juce::String& text,
                               juce::Rectangle<float> area, juce::Colour colour) const {
    // The label shrinks with narrow keys and stops growing at 12: a key width of 10 gives 9, a
    // width of 20 would give 18 and is capped.
    const float height = std::min(getKeyWidth() * kLabelHeightPerKeyWidth, kLabelMaxHeight);
    g.setColour(colour);
    g.setFont(juce::Font(height).withHorizontalScale(kLabelHorizontalScale));
    const juce::Rectangle<float> box(area.getX() + 4.0f, area.getY() + 2.0f,
                                     std::max(area.getWidth() - 4.0f, 0.0f),
                                     std::max(area.getHeight() - 2.0f, 0.0f));
    g.drawText(text, box, juce::Justification::topLeft, false);
}

// The order sets what lies on top: the playing overlay is painted across the outline, and the
// marker comes last so that it stays visible above both.
void Keyboard::drawDecorations(int key, juce::Graphics& g, juce::Rectangle<float> area) const {
    if (key == selection_) {
        g.setColour(findColour(selectionColourId));
        g.drawRect(juce::Rectangle<float>(area.getX() + 1.0f, area.getY() + 1.0f,
                                          std::max(area.getWidth() - 2.0f, 0.0f),
                                          std::max(area.getHeight() - 2.0f, 0.0f)),
                   kSelectionThickness);
    }

    if (playing_.count(key) > 0) {
        g.setColour(findColour(playingColourId));
        g.fillRect(area);
    }

    const auto marker = markers_.find(key);
    // The height test keeps the dot's top edge inside the key, so a key 11 px high or less shows
    // none.
    if (marker != markers_.end() && isHorizontal() && area.getHeight() > kMarkerRise) {
        g.setColour(marker->second.withAlpha(1.0f));
        g.fillEllipse(area.getX() + area.getWidth() / 2.0f - kMarkerSize / 2.0f,
                      area.getBottom() - kMarkerRise, kMarkerSize, kMarkerSize);
    }
}

} // namespace tk::uicore
