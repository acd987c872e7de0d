// Paints the views' foundation, with no display, into PNGs for looking at:
// <prefix>lookandfeel.png, <prefix>header.png, <prefix>confirmation.png,
// <prefix>keystrip.png and <prefix>roomdrawing.png, each at twice the size;
// and the gesture editor column at its standard size (371 x 571) over a
// prepared room, for a mono gesture on the elevation and motion tabs and for
// a stereo gesture, while its editor player sounds, on all three tabs:
// <prefix>column-<mono|stereo>-<tab>.png.
//
// Usage: qel_view_sheet <output prefix>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/ISend.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IClock.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"
#include "plugin/platform/JsonSerializerAdapter.h"
#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/DimensionLabel.h"
#include "plugin/ui/editor/DummyHead.h"
#include "plugin/ui/editor/NodeLabel.h"
#include "plugin/ui/editor/OverlayHeaderComponent.h"
#include "plugin/ui/editor/QelLookAndFeel.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"

namespace {

using namespace tk::qel;
constexpr float kScale = 2.0f;

bool write(const juce::String& path, int width, int height,
           const std::function<void(juce::Graphics&)>& paint) {
    juce::Image image(juce::Image::ARGB, static_cast<int>(width * kScale),
                      static_cast<int>(height * kScale), true);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(kScale));
        g.fillAll(juce::Colour(style::appBackground));
        paint(g);
    }
    const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    out.deleteFile();
    juce::FileOutputStream stream(out);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream(image, stream);
}

void paintAt(juce::Graphics& g, juce::Component& c, int x, int y) {
    juce::Graphics::ScopedSaveState state(g);
    g.setOrigin(x, y);
    c.paintEntireComponent(g, false);
}

void lookAndFeel(juce::Graphics& g, QelLookAndFeel& laf) {
    juce::Component row;
    row.setLookAndFeel(&laf);
    row.setBounds(0, 0, 460, 200);
    const char* names[] = {"normal", "hover", "down", "disabled"};
    for (int i = 0; i < 4; ++i) {
        juce::TextButton button(names[i]);
        button.setBounds(0, 0, 90, 26);
        row.addAndMakeVisible(button);
        button.setEnabled(i != 3);
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(10 + i * 110, 10);
        laf.drawButtonBackground(g, button, laf.findColour(juce::TextButton::buttonColourId),
                                 i == 1, i == 2);
        g.setColour(button.findColour(juce::TextButton::textColourOffId)
                        .withMultipliedAlpha(i == 3 ? 0.5f : 1.0f));
        g.setFont(laf.getTextButtonFont(button, 26));
        g.drawText(names[i], 0, 0, 90, 26, juce::Justification::centred);
        row.removeChildComponent(&button);
    }
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setRange(0.0, 1.0);
    slider.setValue(0.6);
    slider.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(slider);
    paintAt(g, slider, 10, 50);
    slider.setValue(0.0);
    paintAt(g, slider, 230, 50);
    juce::Label label("l", "A label in textPrimary");
    label.setBounds(0, 0, 200, 24);
    label.setColour(juce::Label::outlineColourId, juce::Colour(style::panelBorder));
    row.addAndMakeVisible(label);
    paintAt(g, label, 10, 90);
    label.setEnabled(false);
    label.setText("The same, disabled", juce::dontSendNotification);
    paintAt(g, label, 230, 90);
    juce::ToggleButton toggle("A toggle button");
    toggle.setToggleState(true, juce::dontSendNotification);
    toggle.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(toggle);
    paintAt(g, toggle, 10, 130);
    juce::Label title("t", "SECTION TITLE");
    style::styleSectionTitle(title);
    title.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(title);
    paintAt(g, title, 230, 130);
    g.setColour(juce::Colour(style::controlWell));
    juce::DocumentWindow window("QEL", juce::Colour(style::appBackground), 0, false);
    window.setLookAndFeel(&laf);
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(10, 166);
        // A window clips its title bar; the bar fills whatever it is given.
        g.reduceClipRegion(0, 0, 440, 26);
        laf.drawDocumentWindowTitleBar(window, g, 440, 26, 0, 440, nullptr, false);
    }
    window.setLookAndFeel(nullptr);
    row.removeAllChildren();
    row.setLookAndFeel(nullptr);
}

// The editor player seen at a fixed moment of playback: playing, 40 % in.
class StillPlayer final : public core::ISamplePlayer,
                          public core::IEqualizer,
                          public core::IGain,
                          public core::ISend {
public:
    explicit StillPlayer(bool playing)
        : playing_(playing) {}
    void loadSample(const core::AudioClip*) override {}
    void loadSendSample(const core::AudioClip*) override {}
    void play() override {}
    void play(std::size_t) override {}
    void toggle() override {}
    void stop() override {}
    void stop(std::size_t) override {}
    bool isPlaying() const override { return playing_; }
    float getNormalizedPosition() const override { return playing_ ? 0.4f : 0.0f; }
    void setLowGain(float) override {}
    void setMidGain(float) override {}
    void setHighGain(float) override {}
    void setGain(float) override {}
    void setSend(float) override {}

private:
    bool playing_;
};

class NoRetirement final : public core::IClipRetirement {
public:
    void retire(std::shared_ptr<const core::AudioClip>) override {}
};

// Clocks that tick only when the sheet says so, once before painting.
class ManualClock final : public core::IClock {
public:
    explicit ManualClock(std::vector<ManualClock*>& all)
        : all_(all) {
        all_.push_back(this);
    }
    ~ManualClock() override { all_.erase(std::find(all_.begin(), all_.end(), this)); }
    void addListener(Listener* listener) override { listeners_.push_back(listener); }
    void removeListener(Listener* listener) override {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }
    void tick() {
        for (auto* listener : std::vector<Listener*>(listeners_))
            listener->tick();
    }

private:
    std::vector<ManualClock*>& all_;
    std::vector<Listener*> listeners_;
};

// A sound with a swelling, decaying envelope, so that the waveform shows.
std::shared_ptr<const core::AudioClip> sound(int channels, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * 48000.0);
    std::vector<std::vector<float>> data(static_cast<std::size_t>(channels),
                                         std::vector<float>(frames));
    for (std::size_t c = 0; c < data.size(); ++c)
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / 48000.0;
            const double envelope =
                std::sin(3.14159 * t / seconds) * (0.6 + 0.4 * std::sin(t * 9.0));
            data[c][i] = static_cast<float>(envelope * std::sin(t * (600.0 + 200.0 * c)) *
                                            (c == 0 ? 0.9 : 0.6));
        }
    return core::makeSharedAudioClip(core::AudioClip(std::move(data), 48000.0));
}

core::TrajectoryNode node(float x, float y, float z, float inX, float inZ, float outX, float outZ) {
    return {{x, y, z}, {inX, 0.0f, inZ}, {outX, 0.0f, outZ}, true, true};
}

bool writeColumns(const juce::String& prefix, QelLookAndFeel& laf) {
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    room.getWidthValue().set(8.0f);
    room.getHeightValue().set(3.0f);
    room.getDepthValue().set(6.0f);
    room.addSample({"voice.wav", 48000.0f, "voice.wav", 1});
    room.addSample({"pad.wav", 48000.0f, "pad.wav", 2});
    room.addGesture("Voice fly-by", 60);
    room.addGesture("Wide pad", 62);
    const std::vector<core::TrajectoryNode> path{
        node(-0.7f, 0.0f, -0.6f, -0.7f, -0.6f, -0.3f, -0.9f),
        node(0.2f, 0.5f, -0.5f, -0.1f, -0.8f, 0.5f, -0.2f),
        node(0.6f, -0.3f, 0.3f, 0.7f, 0.0f, 0.5f, 0.6f),
        node(-0.4f, 0.2f, 0.6f, 0.0f, 0.8f, -0.8f, 0.4f)};
    const struct {
        const char* name;
        std::size_t gesture;
        const char* soundfile;
        int channels;
        bool playing;
        std::vector<core::SubEditorTab> tabs;
    } shots[] = {
        {"mono",
         0,
         "voice.wav",
         1,
         false,
         {core::SubEditorTab::Elevation, core::SubEditorTab::Motion}},
        {"stereo",
         1,
         "pad.wav",
         2,
         true,
         {core::SubEditorTab::Elevation, core::SubEditorTab::Motion,
          core::SubEditorTab::StereoWidth}},
    };
    const char* tabNames[] = {"elevation", "motion", "width"};
    bool ok = true;
    for (const auto& shot : shots) {
        auto& gesture = room.getGesture(shot.gesture);
        gesture.getSoundfileValue().set(shot.soundfile);
        gesture.setAudioCache(sound(shot.channels, 3.5));
        gesture.getTrajectoryValue().set(path);
        gesture.getMotionValue().set({{0.0f, 0.0f}, {0.35f, 0.6f}, {0.7f, 0.6f}, {1.0f, 1.0f}});
        gesture.getStereoWidthValue().set({{0.0f, 20.0f}, {0.5f, 120.0f}, {1.0f, -60.0f}});
        for (const auto tab : shot.tabs) {
            StillPlayer player(shot.playing);
            NoRetirement retirement;
            core::GestureRenderStates renderStates;
            core::Value<core::SubEditorTab> tabValue(tab);
            std::vector<ManualClock*> clocks;
            EditorComponent column(gesture, room, editorPlayerOf(player), retirement, renderStates,
                                   tabValue,
                                   [&clocks] { return std::make_unique<ManualClock>(clocks); });
            column.setLookAndFeel(&laf);
            column.setSize(371, 571);
            for (auto* clock : clocks)
                clock->tick();
            const auto file =
                prefix + "column-" + shot.name + "-" + tabNames[static_cast<int>(tab)] + ".png";
            ok &= write(file, 383, 583, [&](juce::Graphics& g) { paintAt(g, column, 6, 6); });
            column.setLookAndFeel(nullptr);
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output prefix>\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const auto prefix = juce::String::fromUTF8(argv[1]);
    QelLookAndFeel laf;
    bool ok = true;

    ok &= write(prefix + "lookandfeel.png", 460, 200,
                [&](juce::Graphics& g) { lookAndFeel(g, laf); });

    ok &= write(prefix + "header.png", 480, 50, [&](juce::Graphics& g) {
        juce::Component root;
        OverlayHeaderComponent header(std::make_unique<TooltipSourceAdapter>(root), "Room editor",
                                      "Close.");
        header.setLookAndFeel(&laf);
        header.setSize(460, 30);
        header.statusLabel().setText("Room width in metres.", juce::dontSendNotification);
        paintAt(g, header, 10, 10);
        header.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "confirmation.png", 640, 360, [&](juce::Graphics& g) {
        juce::Component owner;
        owner.setLookAndFeel(&laf);
        owner.setBounds(0, 0, 640, 360);
        ConfirmationComponent panel;
        owner.addChildComponent(panel);
        panel.setBounds(owner.getLocalBounds());
        panel.ask("Unsaved room", "The room has changes that are not saved. Discard them?",
                  "Discard", "Keep", [] {});
        g.setColour(juce::Colour(style::accent));
        g.fillRect(40, 40, 200, 120); // something beneath, to show the dimming
        paintAt(g, panel, 0, 0);
        owner.removeAllChildren();
        owner.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "keystrip.png", 960, 60, [&](juce::Graphics& g) {
        KeyRangeStripComponent strip;
        strip.setLookAndFeel(&laf);
        strip.setSize(948, 17);
        strip.slotMap().ticks = {36, 40, 43, 60, 64, 100};
        strip.slotMap().window = {36, 83};
        strip.readout().setText("C2-B5 - 128 slots", juce::dontSendNotification);
        paintAt(g, strip, 6, 6);
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(6, 30);
        strip.nextButton().paintButton(g, true, false);
        g.setOrigin(30, 0);
        strip.nextButton().paintButton(g, false, true);
        strip.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "roomdrawing.png", 240, 200, [&](juce::Graphics& g) {
        const juce::Rectangle<float> frame(20.0f, 20.0f, 200.0f, 160.0f);
        g.setColour(juce::Colour(style::insetWell));
        g.fillRect(frame);
        drawLeftDimensionLabel(g, frame, 12.0f);
        juce::Path head;
        head.addEllipse(112.0f, 90.0f, 16.0f, 20.0f);
        drawEars(g, {120.0f, 100.0f});
        fillAndOutline(g, head);
        g.setColour(juce::Colour(style::curve));
        g.fillEllipse(155.0f, 55.0f, 10.0f, 10.0f);
        drawNodeLabel(g, {160.0f, 60.0f}, 5.0f, 3);
        g.setColour(juce::Colour(style::curve));
        g.fillEllipse(75.5f, 135.5f, 9.0f, 9.0f);
        drawNodeLabel(g, {80.0f, 140.0f}, 4.5f, 12345);
    });

    ok &= writeColumns(prefix, laf);

    if (!ok) {
        std::fprintf(stderr, "cannot write the images\n");
        return 1;
    }
    return 0;
}
