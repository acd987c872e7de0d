/*
 * Draws the keyboard rows and then the waveform widgets onto one tall image and returns it cropped
 * to the rows used. A Sheet owns the image and a y position that each caption, widget or custom
 * drawing moves down, so the order of the calls is the order on the page. Keyboard rows go through
 * keyboardRow, which builds a new view, decorates it and places it. Widgets are painted at once,
 * so their data and state have to be set before they are placed.
 */
#include "tools/contact_sheet_keyboard_waveform/KeyboardWaveformSheet.h"

#include "uicore/keyboard/KeyboardView.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformRenderer.h"
#include "uicore/waveform/WaveformScrollBar.h"

#include <functional>

namespace tk::tools {

namespace {

constexpr int kSheetWidth = 1000;
// Tall enough for every row; the image is cropped to what was drawn.
constexpr int kSheetHeight = 2400;
// Serves as left edge, as space above the first row and as space below the last.
constexpr int kMargin = 20;
constexpr int kCaptionHeight = 18;
constexpr int kWidgetWidth = 840;

const juce::Colour kSheetBackground{0xFF0B0F16};
const juce::Colour kCaption{0xFFB8C2CC};
// Gesture colours as the views would tint with them.
const juce::Colour kGestureColours[] = {juce::Colour(0xFFE0604C), juce::Colour(0xFF4CA3E0),
                                        juce::Colour(0xFF8BD24C), juce::Colour(0xFFC46BE0),
                                        juce::Colour(0xFFE0C04C)};

// A page that is filled from top to bottom. Nothing moves y_ back, and a row that starts below
// kSheetHeight is lost.
class Sheet {
public:
    Sheet()
        : image_(juce::Image::ARGB, kSheetWidth, kSheetHeight, true)
        , g_(image_) {
        g_.fillAll(kSheetBackground);
    }

    void caption(const juce::String& text) {
        g_.setColour(kCaption);
        g_.setFont(juce::Font(14.0f));
        g_.drawText(text, kMargin, y_, kSheetWidth - 2 * kMargin, kCaptionHeight,
                    juce::Justification::centredLeft);
        y_ += kCaptionHeight + 2;
    }

    // Sizes the component and paints it at the current row, whatever position it has itself. The
    // clip keeps it inside its row, and 12 px of space follow.
    void place(juce::Component& component, int height, int width = kWidgetWidth) {
        component.setSize(width, height);
        component.setVisible(true);
        juce::Graphics::ScopedSaveState save(g_);
        g_.setOrigin(kMargin, y_);
        g_.reduceClipRegion(0, 0, width, height);
        component.paintEntireComponent(g_, true);
        y_ += height + 12;
    }

    // The counterpart of place for drawing that isn't a component. The painter gets an area that
    // starts at (0, 0) on a dark panel; no clip is set, so it has to keep within the height asked
    // for.
    void draw(int height,
              const std::function<void(juce::Graphics&, juce::Rectangle<float>)>& paint) {
        juce::Graphics::ScopedSaveState save(g_);
        g_.setOrigin(kMargin, y_);
        const juce::Rectangle<float> area(0.0f, 0.0f, kWidgetWidth, static_cast<float>(height));
        g_.setColour(juce::Colour(0xFF1E1E1E));
        g_.fillRect(area);
        paint(g_, area);
        y_ += height + 12;
    }

    // Cuts the image off one margin below the last row; the rows drawn here end at y = 1969, which
    // gives 1989 px. A clipped JUCE image still refers to the pixels of the full one, so the copy
    // makes the result independent of it.
    juce::Image finished() const {
        return image_.getClippedImage({0, 0, kSheetWidth, y_ + kMargin}).createCopy();
    }

private:
    // Has to be declared before g_, which is constructed on it.
    juce::Image image_;
    juce::Graphics g_;
    int y_ = kMargin;
};

// The editor's look: dark keys with a light separator, as the views set them.
void styleKeyboard(uicore::Keyboard& k) {
    k.setColour(juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour(0xFFE8ECF0));
    k.setColour(juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour(0xFF1A1E24));
    k.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour(0xFF8A939C));
    k.setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colour(0xFF404850));
}

// Builds a new view for each row, so tints, markers and selections don't carry over; only the MIDI
// state passed in can be shared. The window is set once the view has its size, and decorate runs
// before the message loop, so its changes are handled there too.
void keyboardRow(Sheet& sheet, const juce::String& caption, int firstKey, bool scrollBar,
                 int height, const std::function<void(uicore::KeyboardView&)>& decorate,
                 juce::MidiKeyboardState& state) {
    sheet.caption(caption);
    uicore::KeyboardView view(state);
    styleKeyboard(view.keyboard());
    view.setScrollBarVisible(scrollBar);
    view.setSize(kWidgetWidth, height);
    view.setLowestVisibleKey(firstKey);
    decorate(view);
    // Let the window's change messages reach the scroll bar before painting.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    sheet.place(view, height);
}

// Cuts the same part out of each channel, with from and to as fractions of its length between 0
// and 1. For 192000 frames, 0.3 to 0.7 gives frames 57600 to 134400. A range too short for one
// frame still yields one, and the end is held to the channel's size, so an empty channel gives an
// empty slice.
std::vector<std::vector<float>> slice(const std::vector<std::vector<float>>& sound, double from,
                                      double to) {
    std::vector<std::vector<float>> out;
    for (const auto& channel : sound) {
        const auto n = static_cast<double>(channel.size());
        const auto begin = static_cast<std::size_t>(from * n);
        const auto end = std::max(begin + 1, static_cast<std::size_t>(to * n));
        out.emplace_back(channel.begin() + static_cast<std::ptrdiff_t>(begin),
                         channel.begin() +
                             static_cast<std::ptrdiff_t>(std::min(end, channel.size())));
    }
    return out;
}

} // namespace

juce::Image drawKeyboardWaveformSheet(const std::vector<std::vector<float>>& sound) {
    Sheet sheet;
    juce::MidiKeyboardState plainState;
    // keyboardRow calls its decorator without a test, and an empty std::function would throw, so
    // plain rows pass this one.
    const auto none = [](uicore::KeyboardView&) {};

    keyboardRow(sheet, "Keyboard, plain, window 36-83 with its scroll bar", 36, true, 96, none,
                plainState);
    keyboardRow(
        sheet, "Tints: translucent gesture colours on C4 D4 E4 F#4 G#4, opaque on A4", 36, false,
        80,
        [](uicore::KeyboardView& v) {
            // MIDI note numbers, with 60 as C4. The keys pair up with kGestureColours by index, so
            // there can't be more of them than colours.
            const int keys[] = {60, 62, 64, 66, 68};
            for (int i = 0; i < 5; ++i)
                v.keyboard().setColor(keys[i], kGestureColours[i].withAlpha(0.55f));
            v.keyboard().setColor(69, kGestureColours[0]);
        },
        plainState);
    keyboardRow(
        sheet, "Markers: white keys C3 E3 G3, black keys C#3 A#3 (alpha forced opaque)", 36, false,
        80,
        [](uicore::KeyboardView& v) {
            const int keys[] = {48, 52, 55, 49, 58};
            for (int i = 0; i < 5; ++i)
                v.keyboard().setMarker(keys[i], kGestureColours[i].withAlpha(0.3f));
        },
        plainState);
    keyboardRow(
        sheet, "Selection: white key D4 outlined", 36, false, 80,
        [](uicore::KeyboardView& v) { v.keyboard().setSelection(62); }, plainState);
    keyboardRow(
        sheet, "Selection: black key D#4 outlined", 36, false, 80,
        [](uicore::KeyboardView& v) { v.keyboard().setSelection(63); }, plainState);
    keyboardRow(
        sheet, "Playing: E3, F#3, C4", 36, false, 80,
        [](uicore::KeyboardView& v) {
            for (const int key : {52, 54, 60})
                v.keyboard().setPlaying(key, true);
        },
        plainState);

    // Held notes live in the MIDI state and not in the view, so this row needs a state of its own;
    // in plainState they would show in the rows that follow.
    juce::MidiKeyboardState pressedState;
    pressedState.noteOn(1, 65, 1.0f);
    pressedState.noteOn(1, 70, 1.0f);
    keyboardRow(
        sheet, "All at once on C4-B4: tint + playing + marker + selection; F4, A#4 held down", 36,
        false, 80,
        [](uicore::KeyboardView& v) {
            auto& k = v.keyboard();
            for (int key = 60; key < 72; ++key)
                k.setColor(key, kGestureColours[key % 5].withAlpha(0.55f));
            for (const int key : {60, 61, 64, 67})
                k.setPlaying(key, true);
            // Shifting the colour index by 2 keeps a marker apart from the tint on its own key:
            // key 60 has tint 0 and marker 2.
            for (const int key : {60, 61, 62, 66})
                k.setMarker(key, kGestureColours[(key + 2) % 5]);
            k.setSelection(64);
        },
        pressedState);
    keyboardRow(sheet,
                "Window from black key C#2 (37): it hangs over the left edge, D2 starts the view",
                37, false, 80, none, plainState);
    // The window is 48 keys wide, as in 36-83, so the last possible start is 127 - 47 = 80.
    keyboardRow(sheet, "Window clamped at the top: asked for 120, shows 80-127", 120, true, 96,
                none, plainState);
    keyboardRow(
        sheet, "Keys 11 px tall: markers left out; 12 px: drawn", 36, false, 11,
        [](uicore::KeyboardView& v) { v.keyboard().setMarker(60, kGestureColours[1]); },
        plainState);
    keyboardRow(
        sheet, "", 36, false, 12,
        [](uicore::KeyboardView& v) { v.keyboard().setMarker(60, kGestureColours[1]); },
        plainState);

    sheet.caption("Waveform view, no data");
    uicore::Waveform empty;
    sheet.place(empty, 60);

    sheet.caption("Waveform view, whole sound (stereo), no selection - the inspector's source");
    uicore::Waveform source;
    source.setWaveformData(sound);
    sheet.place(source, 120);

    sheet.caption("Waveform view, 30-70 % zoomed in: selection, fades 20 %/35 %, hovered left "
                  "edge, playhead");
    uicore::Waveform trim;
    trim.setWaveformData(slice(sound, 0.3, 0.7));
    trim.setSelectionEnabled(true);
    trim.setFadeEnabled(true);
    trim.setSelection(0.2f, 0.75f);
    trim.setFade(0.2f, 0.35f);
    trim.setPlayheadVisibility(true);
    trim.setPlayheadPosition(0.5f);
    // The size is needed already here, before place sets it again, because the hover position
    // below is in pixels of this width.
    trim.setSize(kWidgetWidth, 120);
    {
        // A made-up mouse event stands in for the pointer. The selection starts at 0.2 * 840 = 168
        // px, and the event is 1 px to the right of it, halfway down.
        juce::MouseEvent hover(juce::Desktop::getInstance().getMainMouseSource(),
                               {0.2f * kWidgetWidth + 1.0f, 60.0f}, {}, 1.0f, 0, 0, 0, 0, &trim,
                               &trim, juce::Time(), {}, juce::Time(), 0, false);
        trim.mouseMove(hover);
    }
    sheet.place(trim, 120);

    sheet.caption("Waveform scroll bar: view thumb 30-70 %, marked range 36-71 %");
    uicore::WaveformScrollBar bar;
    bar.setWaveformData(sound);
    // View and marked range are fractions of the whole sound, which the bar receives uncut. They
    // are set by hand and not taken from the view above.
    bar.setView(0.3f, 0.7f);
    bar.setMarkedRange(0.36f, 0.71f);
    sheet.place(bar, 48);

    uicore::WaveformRenderer renderer;
    // Needs at least one channel, and the division below needs that channel to hold samples.
    const auto mono = std::vector<std::vector<float>>{sound[0]};
    sheet.caption("Renderer: 1200 values in 840 px (a line), 120 values (a line with dots)");
    for (const double values : {1200.0, 120.0}) {
        // Turns a number of values into a fraction of the sound: 1200 of 192000 is 0.00625, so the
        // slice runs from 0.3 to 0.30625.
        renderer.setWaveformData(
            slice(mono, 0.3, 0.3 + values / static_cast<double>(sound[0].size())));
        sheet.draw(60, [&](juce::Graphics& g, juce::Rectangle<float> area) {
            renderer.paintWaveform(g, area, juce::Colour(0xFF97BCC7));
        });
    }

    sheet.caption("Renderer along a path (the top view's trajectory), amplitude 14 px");
    renderer.setWaveformData(mono);
    // The path is in the panel's own coordinates and ends 40 px before its right edge, at x = 800.
    // It is stroked faintly first, so the waveform lies on top.
    sheet.draw(150, [&](juce::Graphics& g, juce::Rectangle<float> area) {
        juce::Path path;
        path.startNewSubPath(40.0f, 110.0f);
        path.cubicTo(200.0f, -20.0f, 420.0f, 170.0f, 560.0f, 60.0f);
        path.quadraticTo(700.0f, -10.0f, area.getRight() - 40.0f, 100.0f);
        g.setColour(juce::Colour(0x5597BCC7));
        g.strokePath(path, juce::PathStrokeType(1.0f));
        renderer.paintWaveformAlongPath(g, path, 14.0f, juce::Colour(0xFFF7AE65));
    });

    return sheet.finished();
}

} // namespace tk::tools
