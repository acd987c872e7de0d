// The contact sheet's section of the widget kit: every icon button in every
// state, the knob, combo box (with its popup items), label, spinner, progress
// bar, level indicator, colour palette, and the head mesh from the front, the
// side and the top.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <BinaryData.h>

#include "tools/contact_sheet/ContactSheetSections.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/ColorPalette.h"
#include "uicore/controls/ComboBox.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/LevelIndicator.h"
#include "uicore/controls/ProgressBar.h"
#include "uicore/controls/RotarySlider.h"
#include "uicore/controls/RotarySliderLookAndFeel.h"
#include "uicore/controls/Spinner.h"
#include "uicore/mesh/ObjModel.h"
#include "uicore/style/Font.h"

namespace tk::tools {

namespace {

using Knob = uicore::RotarySlider<uicore::RotarySliderLookAndFeel>;

// Paints a component that sits in no window, with its top left corner at (x, y). The origin moves
// first, so the local bounds used for the clip are measured from there; the saved state then puts
// origin and clip back for the next widget. The component must have its size by then, because
// empty bounds leave an empty clip and nothing shows.
void paintAt(juce::Graphics& g, juce::Component& component, int x, int y) {
    juce::Graphics::ScopedSaveState state(g);
    g.setOrigin(x, y);
    g.reduceClipRegion(component.getLocalBounds());
    component.paintEntireComponent(g, false);
}

// Draws one line of 12 px text in a strip 14 px high, cut off with an ellipsis if it is wider than
// w. Callers centre it under or over a widget by starting it to the left and widening it by twice
// as much: a 40 px button gets a caption 12 px to the left and 64 px wide.
void caption(juce::Graphics& g, const juce::String& text, int x, int y, int w,
             juce::Justification justification = juce::Justification::centred) {
    auto font = uicore::getRobotoCondensed();
    font.setHeight(12.0f);
    g.setFont(font);
    g.setColour(juce::Colour(0xFFB0B8C4));
    g.drawText(text, x, y, w, 14, justification, true);
}

// Holds a factory rather than a button, because a JUCE component can't be copied and the grid
// needs a fresh one for each state.
struct ButtonKind {
    const char* name;
    std::function<std::unique_ptr<uicore::IconButton>()> make;
};

// The concrete button type stays inside the lambda, so different kinds fit into one vector. Button
// needs a default constructor and must derive from IconButton, or the returned pointer won't
// convert.
template <typename Button>
ButtonKind kind(const char* name) {
    return {name, [] { return std::make_unique<Button>(); }};
}

// Every glyph button (columns) in each state (rows), 40 x 40 px.
int paintIconButtons(juce::Graphics& g, int top) {
    // Fifteen columns are what the sheet width holds: the last starts at 110 + 14 * 64 = 1006 and
    // its caption ends at 1058. A sixteenth button would reach from 1070 to 1110, past the 1100 px
    // sheet.
    const std::vector<ButtonKind> kinds = {
        kind<uicore::PlayPauseButton>("PlayPause"),
        kind<uicore::StopButton>("Stop"),
        kind<uicore::PlusButton>("Plus"),
        kind<uicore::MinusButton>("Minus"),
        kind<uicore::TrashButton>("Trash"),
        kind<uicore::CopyButton>("Copy"),
        kind<uicore::RoomButton>("Room"),
        kind<uicore::EditButton>("Edit"),
        kind<uicore::EyeButton>("Eye"),
        kind<uicore::CurveButton>("Curve"),
        kind<uicore::WaveformButton>("Waveform"),
        kind<uicore::WidthButton>("Width"),
        kind<uicore::TrimButton>("Trim"),
        kind<uicore::CloseButton>("Close"),
        kind<uicore::HelpButton>("Help"),
    };
    // The row index s selects the state in the loop below, so the order of these labels must match
    // the tests on s. A further state also means changing the 5 in the loop bound and in the
    // returned height.
    const char* states[] = {"off", "on", "down", "disabled", "on, disabled"};
    constexpr int kLeft = 110, kPitch = 64, kSize = 40, kRow = 54;
    for (std::size_t c = 0; c < kinds.size(); ++c)
        caption(g, kinds[c].name, kLeft + static_cast<int>(c) * kPitch - 12, top, kSize + 24);
    const int gridTop = top + 18;
    for (int s = 0; s < 5; ++s) {
        const int y = gridTop + s * kRow;
        // 13 px down centres the 14 px label on the 40 px button: (40 - 14) / 2.
        caption(g, states[s], 8, y + 13, 96, juce::Justification::centredLeft);
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            // A new button for each cell, so no toggle, enablement or pressed state carries over
            // from the row above.
            auto button = kinds[c].make();
            button->setSize(kSize, kSize);
            // Rows 1 and 4 are switched on, rows 0 to 2 are enabled and row 2 is also held down,
            // so "down" shows the pressed look of a button that is off.
            button->setToggleState(s == 1 || s == 4, juce::dontSendNotification);
            button->setEnabled(s < 3);
            if (s == 2)
                button->setState(juce::Button::buttonDown);
            paintAt(g, *button, kLeft + static_cast<int>(c) * kPitch, y);
        }
    }
    return gridTop + 5 * kRow;
}

// Plate shapes in other bounds: ellipse and rounded rectangle in 64 x 36,
// the gesture list's rounded plus, and small sizes.
int paintButtonShapes(juce::Graphics& g, int top) {
    caption(g, "shapes", 8, top + 11, 96, juce::Justification::centredLeft);
    int x = 110;
    // Places a button at the running x and moves x on by its width plus 50 px. Captions stick out
    // 20 px on both sides, which leaves 10 px between neighbours. Shape and toggle state have to
    // be set before the call, since it paints at once.
    auto place = [&](uicore::IconButton& button, int w, int h, const juce::String& text) {
        button.setSize(w, h);
        paintAt(g, button, x, top);
        // Buttons up to 36 px high share one caption line at top + 38. The 56 px one pushes its
        // caption down to top + 58, where it ends at 72, inside the 76 px this row returns.
        caption(g, text, x - 20, top + std::max(h, 36) + 2, w + 40);
        x += w + 50;
    };
    uicore::StopButton wideCircle;
    place(wideCircle, 64, 36, "circle 64x36");
    uicore::TrashButton wideSquare;
    place(wideSquare, 64, 36, "rounded 64x36");
    uicore::PlusButton roundedPlus;
    roundedPlus.setShape(uicore::IconButton::Shape::roundedSquare);
    place(roundedPlus, 28, 28, "plus, rounded");
    uicore::CloseButton small;
    place(small, 20, 20, "close 20x20");
    uicore::EyeButton large;
    large.setToggleState(true, juce::dontSendNotification);
    place(large, 56, 56, "eye on 56x56");
    return top + 76;
}

// Paints one knob per case at a pitch of 100 px, then one in bounds that aren't square, and
// returns the y below the captions. The captions are also 100 px wide, so they touch but don't
// overlap.
int paintKnobs(juce::Graphics& g, int top) {
    struct Case {
        double minimum, maximum, value;
        const char* unit;
        bool viewColours;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 100.0, 0.0, "", true, "minimum"},
        {0.0, 100.0, 50.0, "", true, "middle"},
        {0.0, 100.0, 100.0, "", true, "maximum"},
        {0.0, 100.0, 42.6, "", true, "42.6"},
        {-60.0, 6.0, -0.3, "dB", true, "-0.3 dB"},
        {0.0, 100.0, 75.0, "%", false, "default colours"},
    };
    int x = 110;
    for (const auto& c : cases) {
        Knob knob("knob", 0, c.unit);
        // The range goes in before the value, because a JUCE slider limits a value to its current
        // range: -0.3 would not survive a range that starts at 0.
        knob.setRange(c.minimum, c.maximum);
        knob.setValue(c.value, juce::dontSendNotification);
        // The last case skips these calls and so shows the colours the knob has by itself.
        if (c.viewColours) {
            knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xFF1B2230));
            knob.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(0xFF3A6AD8));
            knob.setColour(juce::Slider::thumbColourId, juce::Colour(0xFFF7AE65));
            knob.setColour(juce::Slider::textBoxTextColourId, juce::Colours::white);
        }
        knob.setSize(60, 60);
        paintAt(g, knob, x, top);
        caption(g, c.text, x - 20, top + 62, 100);
        x += 100;
    }
    Knob oblong("knob", 0, "");
    oblong.setRange(0.0, 10.0);
    oblong.setValue(3.0, juce::dontSendNotification);
    oblong.setSize(61, 47);
    // 6 px down roughly centres the 47 px height on the 60 px knobs beside it.
    paintAt(g, oblong, x, top + 6);
    caption(g, "61x47", x - 20, top + 62, 100);
    caption(g, "knobs", 8, top + 23, 96, juce::Justification::centredLeft);
    return top + 84;
}

// Paints the combo boxes, a hand-drawn popup and the labels side by side from the same top. The
// popup is the tallest, so it alone decides the returned height.
int paintComboAndText(juce::Graphics& g, int top) {
    caption(g, "combo, label", 8, top + 5, 96, juce::Justification::centredLeft);
    uicore::ComboBox box("key");
    box.addItem("C3", 1);
    box.addItem("C#3", 2);
    // Item ids start at 1 because JUCE uses 0 for "nothing selected".
    box.setSelectedId(1, juce::dontSendNotification);
    box.setSize(120, 24);
    paintAt(g, box, 110, top);
    caption(g, "enabled", 110, top + 26, 120);
    uicore::ComboBox disabled("key");
    disabled.addItem("D3", 1);
    disabled.setSelectedId(1, juce::dontSendNotification);
    disabled.setEnabled(false);
    disabled.setSize(120, 24);
    paintAt(g, disabled, 250, top);
    caption(g, "disabled", 250, top + 26, 120);
    // This box gets no items and only shows how the drawing copes with a very small size.
    uicore::ComboBox narrow("key");
    narrow.setSize(26, 10);
    paintAt(g, narrow, 390, top + 7);
    caption(g, "26x10", 370, top + 26, 66);

    // The popup's items, drawn by the box's look and feel.
    uicore::ComboBoxLookAndFeel look;
    // An open menu would be a window of its own, so its background and rows are painted straight
    // onto the sheet. The box leaves room for five full rows plus 4 px above and below; with the
    // separator at 10 px the rows take 4 * 22 + 10 = 98 px, and the rest stays background.
    juce::Rectangle<int> popup(450, top, 150, 5 * 22 + 8);
    g.setColour(look.findColour(juce::PopupMenu::backgroundColourId));
    g.fillRect(popup);
    struct Item {
        const char* text;
        bool separator, active, highlighted, ticked;
    };
    const Item items[] = {{"C3", false, true, false, true},
                          {"C#3 (highlighted)", false, true, true, false},
                          {"D3 (taken)", false, false, false, false},
                          {"", true, true, false, false},
                          {"D#3", false, true, false, false}};
    int itemY = top + 4;
    for (const auto& item : items) {
        const int h = item.separator ? 10 : 22;
        look.drawPopupMenuItem(g, {450, itemY, 150, h}, item.separator, item.active,
                               item.highlighted, item.ticked, false, item.text, {}, nullptr,
                               nullptr);
        itemY += h;
    }
    caption(g, "popup items", 450, top + 5 * 22 + 12, 150);

    uicore::Label label("name", "Gesture 1");
    label.setSize(110, 22);
    paintAt(g, label, 640, top);
    caption(g, "label", 640, top + 26, 110);
    uicore::Label tinted("name", "Coloured text");
    tinted.setColour(juce::Label::textColourId, juce::Colour(0xFF60D184));
    tinted.setSize(110, 22);
    paintAt(g, tinted, 770, top);
    caption(g, "label, view colour", 770, top + 26, 110);
    return top + 5 * 22 + 30;
}

// Three kinds of indicator share this block. Spinners, progress bars and horizontal levels stack
// up on the left, while the vertical levels stand to their right, so all offsets count from the
// same top.
int paintIndicators(juce::Graphics& g, int top) {
    caption(g, "spinner", 8, top + 12, 96, juce::Justification::centredLeft);
    int x = 110;
    for (int ticks : {0, 9, 27}) {
        uicore::Spinner spinner("spinner");
        spinner.setSize(36, 36);
        // Calling the timer callback directly turns the spinner by an exact number of steps, with
        // no waiting and the same picture on each run.
        for (int t = 0; t < ticks; ++t)
            spinner.timerCallback();
        paintAt(g, spinner, x, top);
        // The angle is worked out here at 10 degrees a tick, 27 ticks giving "270 deg"; it isn't
        // read from the spinner, so a different step there needs a change here.
        caption(g, juce::String(ticks * 10) + " deg", x - 20, top + 38, 76);
        x += 80;
    }

    caption(g, "progress", 8, top + 62, 96, juce::Justification::centredLeft);
    x = 110;
    for (float p : {0.0f, 0.02f, 0.35f, 1.0f}) {
        uicore::ProgressBar bar("progress");
        bar.setSize(160, 10);
        bar.setProgress(p);
        paintAt(g, bar, x, top + 64);
        caption(g, juce::String(p, 2), x, top + 76, 160);
        x += 190;
    }

    caption(g, "level", 8, top + 102, 96, juce::Justification::centredLeft);
    x = 110;
    for (float v : {0.0f, 0.6f, 1.0f}) {
        uicore::LevelIndicator level("level", uicore::LevelIndicator::Orientation::horizontal);
        level.setSize(120, 8);
        level.setLevel(v);
        paintAt(g, level, x, top + 104);
        caption(g, juce::String(v, 2), x, top + 114, 120);
        x += 150;
    }
    // The progress bars end at 110 + 3 * 190 + 160 = 840, so the vertical levels start clear of
    // them at 910.
    x = 910;
    for (float v : {0.0f, 0.25f, 0.75f, 1.0f}) {
        uicore::LevelIndicator level("level", uicore::LevelIndicator::Orientation::vertical);
        level.setSize(8, 100);
        level.setLevel(v);
        paintAt(g, level, x, top + 30);
        caption(g, juce::String(v, 2), x - 20, top + 132, 48);
        x += 46;
    }
    return top + 150;
}

int paintPalette(juce::Graphics& g, int top) {
    caption(g, "palette", 8, top + 45, 96, juce::Justification::centredLeft);
    uicore::ColorPalette palette;
    // The index and the caption below are separate literals, so a different entry has to be
    // changed in both.
    palette.setSelectedColour(uicore::ColorPalette::palette()[29]);
    paintAt(g, palette, 110, top);
    caption(g, "selected: entry 29 (row 1, column 5)", 110, top + 106, 544);
    return top + 124;
}

// One wire-frame projection of the mesh: `right` and `up` pick the axes that
// run to the right and upwards on the page, `depth` the one towards the
// viewer (nearer edges are drawn brighter).
void paintProjection(juce::Graphics& g, const uicore::ObjModel& mesh, juce::Rectangle<float> area,
                     int right, float rightSign, int up, float upSign, int depth, float depthSign) {
    g.setColour(juce::Colour(0xFF141A24));
    g.fillRect(area);
    const auto centre = mesh.getCentre();
    // The mesh's largest extent fills nine tenths of the shorter side, 216 px of a 240 px panel.
    // The one factor serves both axes, which keeps the proportions.
    const float scale = 0.9f * std::min(area.getWidth(), area.getHeight()) / mesh.getMaxExtent();
    const auto lo = mesh.getMinBounds();
    const auto hi = mesh.getMaxBounds();
    // Depth is measured along the viewing direction, so with a negative sign the far end is -hi.
    // For bounds -1 to 3 seen from the negative side, depthLo is -3: a vertex at -1 gets (1 + 3) /
    // 4 = 1, the nearest, and one at 3 gets 0.
    const float depthLo =
        depthSign > 0 ? lo[static_cast<std::size_t>(depth)] : -hi[static_cast<std::size_t>(depth)];
    // The lower limit keeps a mesh that is flat along this axis from dividing by zero.
    const float depthRange =
        std::max(hi[static_cast<std::size_t>(depth)] - lo[static_cast<std::size_t>(depth)], 1e-6f);
    // Positions are taken relative to the mesh centre, which lands in the middle of the panel. The
    // vertical part is subtracted because y grows downwards on the page.
    auto project = [&](const uicore::ObjModel::Vertex& v) {
        return juce::Point<float>(
            area.getCentreX() +
                rightSign *
                    (v[static_cast<std::size_t>(right)] - centre[static_cast<std::size_t>(right)]) *
                    scale,
            area.getCentreY() -
                upSign * (v[static_cast<std::size_t>(up)] - centre[static_cast<std::size_t>(up)]) *
                    scale);
    };
    for (const auto& t : mesh.getTriangles()) {
        float nearness = 0.0f;
        for (const auto& v : t)
            nearness += (depthSign * v[static_cast<std::size_t>(depth)] - depthLo) / depthRange;
        nearness /= 3.0f;
        // The mean nearness of the three corners is squared, so far triangles fade quickly: alpha
        // is 0.08 at the back, about 0.22 halfway and 0.63 in front.
        g.setColour(juce::Colour(0xFF97BCC7).withAlpha(0.08f + 0.55f * nearness * nearness));
        // Triangles are drawn one by one, so an edge that two of them share is drawn twice and
        // comes out stronger.
        for (int e = 0; e < 3; ++e) {
            const auto a = project(t[static_cast<std::size_t>(e)]);
            const auto b = project(t[static_cast<std::size_t>((e + 1) % 3)]);
            g.drawLine({a, b}, 0.6f);
        }
    }
}

int paintHeadMesh(juce::Graphics& g, int top) {
    caption(g, "head mesh", 8, top + 110, 96, juce::Justification::centredLeft);
    uicore::ObjModel mesh;
    mesh.loadFromString(
        juce::String::fromUTF8(BinaryData::dummyhead_obj, BinaryData::dummyhead_objSize));
    // An empty mesh has to stop here, because the projection divides by the mesh extent.
    if (mesh.isEmpty()) {
        caption(g, "(no mesh)", 110, top + 110, 200);
        return top + 260;
    }
    constexpr float kSize = 240.0f;
    // Front: x to the right of the page is the head's left (we face it).
    paintProjection(g, mesh, {110.0f, float(top), kSize, kSize}, 0, -1.0f, 1, 1.0f, 2, 1.0f);
    caption(g, "front (nose towards you)", 110, top + 242, 240);
    // Side: seen from the head's right (+x... -x): nose to the right.
    paintProjection(g, mesh, {380.0f, float(top), kSize, kSize}, 2, 1.0f, 1, 1.0f, 0, -1.0f);
    caption(g, "side (nose to the right)", 380, top + 242, 240);
    // Top: seen from above, nose up the page.
    paintProjection(g, mesh, {650.0f, float(top), kSize, kSize}, 0, -1.0f, 2, 1.0f, 1, 1.0f);
    caption(g, "top (nose up)", 650, top + 242, 240);
    const auto lo = mesh.getMinBounds();
    const auto hi = mesh.getMaxBounds();
    // The bounds are printed with the picture, so a change in the model's size or axes can be read
    // off. The line is as wide as the three panels together, from 110 to 890.
    caption(g,
            juce::String(mesh.getTriangles().size()) + " triangles; x " + juce::String(lo[0], 3) +
                "..." + juce::String(hi[0], 3) + ", y " + juce::String(lo[1], 3) + "..." +
                juce::String(hi[1], 3) + ", z " + juce::String(lo[2], 3) + "..." +
                juce::String(hi[2], 3),
            110, top + 256, 780, juce::Justification::centredLeft);
    return top + 272;
}

} // namespace

// Stacks the blocks downwards: each painter takes its top y and returns the y below itself, to
// which a gap is added. Only the area's y is used; x positions count from the left edge of the
// context, so the area has to start at x = 0, as it does in main. The blocks end 1194 px below the
// area's top, within the 1205 px set in kContactSheetSections; a taller block needs that number
// raised, or the caller's clip cuts off the end.
void paintWidgetKitSection(juce::Graphics& g, juce::Rectangle<int> area) {
    int y = area.getY() + 4;
    y = paintIconButtons(g, y) + 6;
    y = paintButtonShapes(g, y) + 10;
    y = paintKnobs(g, y) + 10;
    y = paintComboAndText(g, y) + 10;
    y = paintIndicators(g, y) + 10;
    y = paintPalette(g, y) + 10;
    paintHeadMesh(g, y);
}

} // namespace tk::tools
