// The tail reaches a VST3 host through a restart request, which hosts that
// take it literally answer by preparing the plug-in again: that ends every
// sounding voice, so a tail that changes while a key sounds is announced once
// no key sounds.
#include <gtest/gtest.h>

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/core/Clips.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// A host's component handler that counts the restarts it is asked for. The
// SDK's interfaces have no virtual destructor: the object is never deleted
// through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class RestartCounter final : public Steinberg::Vst::IComponentHandler {
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted,
                                                 void** obj) override {
        if (Steinberg::FUnknownPrivate::iidEqual(wanted, Steinberg::FUnknown_iid) ||
            Steinberg::FUnknownPrivate::iidEqual(wanted, Steinberg::Vst::IComponentHandler_iid)) {
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID,
                                              Steinberg::Vst::ParamValue) override {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override {
        if ((flags & Steinberg::Vst::kLatencyChanged) != 0)
            ++restarts;
        return Steinberg::kResultOk;
    }

    Steinberg::uint32 references = 1;
    int restarts = 0;
};
#pragma GCC diagnostic pop

template <typename Done>
bool messagesUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        test::runMessages();
    return done();
}

void process(PluginProcessor& processor, std::vector<std::uint8_t> bytes = {}) {
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    if (!bytes.empty())
        midi.addEvent(bytes.data(), static_cast<int>(bytes.size()), 0);
    processor.processBlock(buffer, midi);
}

TEST(HostTailAnnouncement, ATailChangedWhileAKeySoundsIsAnnouncedAfterItsRelease) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    RestartCounter host;
    {
        auto processor = std::make_unique<PluginProcessor>();
        processor->prepareToPlay(48000.0, 512);
        processor->setIComponentHandler(&host);
        processor->room.addGesture("Tone", 60);
        core::Gesture& gesture = processor->room.getGesture(0);
        gesture.getSoundfileValue().set("sound.wav");
        gesture.getMixer().getSendValue().set(-6.0f);
        gesture.setBinauralCache(test::sharedConstantClip(2, 48000 * 60, 0.5f));
        ASSERT_TRUE(messagesUntil([&] { return host.restarts == 1; })) << "the first tail";

        process(*processor, {0x90, 60, 100});
        ASSERT_TRUE(processor->mixer.playerForKey(60).isPlaying());
        const double before = processor->getTailLengthSeconds();
        processor->room.getRT60Value().set(8.0f);
        ASSERT_TRUE(messagesUntil([&] { return processor->getTailLengthSeconds() != before; }));
        // The clock ticks on while the key sounds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            process(*processor);
            test::runMessages();
        }
        EXPECT_EQ(host.restarts, 1) << "announced while a key sounded";

        process(*processor, {0x80, 60, 0});
        for (int i = 0; i < 8 && processor->mixer.playerForKey(60).isPlaying(); ++i)
            process(*processor);
        ASSERT_FALSE(processor->mixer.playerForKey(60).isPlaying());
        EXPECT_TRUE(messagesUntil([&] { return host.restarts == 2; }));
        processor->setIComponentHandler(nullptr);
    }
    EXPECT_EQ(host.references, 1u);
}

} // namespace
} // namespace tk::qel
