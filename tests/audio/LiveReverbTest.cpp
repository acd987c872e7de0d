#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/CommandRouting.h"
#include "audio/DefaultDspFactory.h"
#include "audio/ReverbTailProcessor.h"
#include "dsp/base/BufferView.h"
#include "support/Patience.h"
#include "support/dsp/SeededNoiseFactory.h"

namespace tk::qel::audio {
namespace {

constexpr float kRate = 48000.0f;
constexpr std::size_t kReverbBlock = 256;
using namespace std::chrono_literals;

// The tail's answer to a unit impulse (both channels), once the response for
// every setting so far is in place.
struct Response {
    std::vector<float> left;
    std::vector<float> right;
};

Response impulseResponse(ReverbTailProcessor& reverb, std::size_t blocks,
                         std::size_t inputChannels = 2) {
    EXPECT_TRUE(reverb.waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
    std::vector<std::vector<float>> input(inputChannels, std::vector<float>(kReverbBlock, 0.0f));
    dsp::BufferView view;
    for (std::size_t c = 0; c < inputChannels; ++c) {
        input[c][0] = 1.0f;
        view.channels[c] = input[c].data();
    }
    view.numChannels = inputChannels;
    view.numFrames = kReverbBlock;
    Response response;
    for (std::size_t b = 0; b < blocks; ++b) {
        const dsp::BufferView out = reverb.process(view);
        EXPECT_EQ(out.numChannels, 2u);
        EXPECT_EQ(out.numFrames, kReverbBlock);
        response.left.insert(response.left.end(), out.channels[0], out.channels[0] + kReverbBlock);
        response.right.insert(response.right.end(), out.channels[1],
                              out.channels[1] + kReverbBlock);
        for (auto& channel : input)
            channel[0] = 0.0f;
    }
    return response;
}

// Index of the first sample above a thousandth of the peak.
std::size_t onsetOf(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float s : x)
        peak = std::max(peak, std::fabs(s));
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > peak * 1e-3f)
            return i;
    }
    return x.size();
}

double energyDb(const std::vector<float>& x, std::size_t begin, std::size_t length) {
    double sum = 1e-30;
    for (std::size_t i = begin; i < begin + length && i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return 10.0 * std::log10(sum);
}

// Level drop between the 20 ms windows that start 20 ms and 220 ms after the
// onset: about 60 dB · 0.2 s / RT60.
double decayOver200msDb(const Response& response) {
    const std::size_t onset = onsetOf(response.left);
    const std::size_t window = 960;
    return energyDb(response.left, onset + 960, window) -
           energyDb(response.left, onset + 960 + 9600, window);
}

constexpr std::size_t kQuarterSecondBlocks = 60; // 0.32 s

TEST(LiveReverb, StartsWithTheDefaultRoomAndAcoustics) {
    const ReverbTailProcessor reverb(kRate, kReverbBlock, defaultDspFactory());
    const ReverbRoomSettings& s = reverb.getSettings();
    EXPECT_EQ(s.width, 10.0f);
    EXPECT_EQ(s.height, 3.0f);
    EXPECT_EQ(s.depth, 10.0f);
    EXPECT_EQ(s.absorption, 0.2f);
    EXPECT_EQ(s.hfDamping, 0.4f);
    EXPECT_EQ(s.scattering, 0.5f);
    EXPECT_EQ(s.rt60, 1.5f);
}

TEST(LiveReverb, EachCommandTargetRemembersItsSetting) {
    struct Case {
        std::function<void(ReverbTailProcessor&, float)> apply;
        std::function<float(const ReverbRoomSettings&)> read;
    };
    const Case cases[] = {
        {&ReverbTailProcessor::applyRoomWidth, [](const ReverbRoomSettings& s) { return s.width; }},
        {&ReverbTailProcessor::applyRoomHeight,
         [](const ReverbRoomSettings& s) { return s.height; }},
        {&ReverbTailProcessor::applyRoomDepth, [](const ReverbRoomSettings& s) { return s.depth; }},
        {&ReverbTailProcessor::applyAbsorption,
         [](const ReverbRoomSettings& s) { return s.absorption; }},
        {&ReverbTailProcessor::applyHFDamping,
         [](const ReverbRoomSettings& s) { return s.hfDamping; }},
        {&ReverbTailProcessor::applyScattering,
         [](const ReverbRoomSettings& s) { return s.scattering; }},
        {&ReverbTailProcessor::applyRT60, [](const ReverbRoomSettings& s) { return s.rt60; }},
    };
    ReverbTailProcessor reverb(kRate, kReverbBlock, defaultDspFactory());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float value = 0.125f * static_cast<float>(i + 1);
        cases[i].apply(reverb, value);
        EXPECT_EQ(cases[i].read(reverb.getSettings()), value) << i;
        reverb.prepare(kRate, kReverbBlock, defaultDspFactory());
        EXPECT_EQ(cases[i].read(reverb.getSettings()), value) << i;
    }
}

// The decay time a new tail plays after prepare: the remembered one.
TEST(LiveReverb, TheDecayTimeSurvivesPrepare) {
    ReverbTailProcessor defaults(kRate, kReverbBlock, defaultDspFactory());
    const double defaultDecay = decayOver200msDb(impulseResponse(defaults, kQuarterSecondBlocks));

    ReverbTailProcessor shortRoom(kRate, kReverbBlock, defaultDspFactory());
    shortRoom.applyRT60(0.3f);
    shortRoom.prepare(kRate, kReverbBlock, defaultDspFactory());
    const double shortDecay = decayOver200msDb(impulseResponse(shortRoom, kQuarterSecondBlocks));

    // Nominally 8 dB and 40 dB; the bands decay at different rates, so
    // only the difference is asserted.
    EXPECT_GT(shortDecay, defaultDecay + 20.0) << defaultDecay << " " << shortDecay;
}

// A bigger room starts its tail later (the onset follows the room's size).
TEST(LiveReverb, TheRoomSizeSurvivesPrepare) {
    ReverbTailProcessor small(kRate, kReverbBlock, defaultDspFactory());
    const std::size_t smallOnset = onsetOf(impulseResponse(small, kQuarterSecondBlocks).left);

    ReverbTailProcessor large(kRate, kReverbBlock, defaultDspFactory());
    large.applyRoomWidth(30.0f);
    large.applyRoomHeight(30.0f);
    large.applyRoomDepth(30.0f);
    large.prepare(kRate, kReverbBlock, defaultDspFactory());
    const std::size_t largeOnset = onsetOf(impulseResponse(large, kQuarterSecondBlocks).left);

    EXPECT_GT(largeOnset, smallOnset + 960)
        << smallOnset << " " << largeOnset; // at least 20 ms later
}

// The engine prepares its reverb at its own rate on every host prepare: the
// response stays (nothing is generated again, the very same tail answers)
// and what was fed before no longer rings.
TEST(LiveReverb, APrepareAtTheSameRateKeepsTheResponseAndForgetsTheSound) {
    ReverbTailProcessor reverb(kRate, kReverbBlock, defaultDspFactory());
    const Response before = impulseResponse(reverb, kQuarterSecondBlocks);
    reverb.prepare(kRate, kReverbBlock, defaultDspFactory());
    EXPECT_TRUE(reverb.isResponseReady()) << "the prepare asked for a new response";
    const Response after = impulseResponse(reverb, kQuarterSecondBlocks);
    EXPECT_TRUE(after.left == before.left && after.right == before.right)
        << "another response, or the first impulse still ringing";
}

// The energy of a − b over both channels, relative to b's.
double relativeDifference(const Response& a, const Response& b) {
    double difference = 0.0;
    double reference = 1e-30;
    const auto add = [&](const std::vector<float>& x, const std::vector<float>& y) {
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
            const double d = static_cast<double>(x[i]) - y[i];
            difference += d * d;
            reference += static_cast<double>(y[i]) * y[i];
        }
    };
    add(a.left, b.left);
    add(a.right, b.right);
    return difference / reference;
}

struct ChangedSetting {
    AudioCommand::Type type;
    float value; // away from the default room's
};

// One row per reverb command type, in type order; a type without its row
// leaves an empty row (type 0) at the end, which the check refuses.
constexpr std::array<ChangedSetting, kReverbTypeCount> kChangedSettings = {{
    {AudioCommand::Type::RoomWidth, 25.0f},
    {AudioCommand::Type::RoomHeight, 8.0f},
    {AudioCommand::Type::RoomDepth, 25.0f},
    {AudioCommand::Type::Absorption, 0.7f},
    {AudioCommand::Type::HFDamping, 0.95f},
    {AudioCommand::Type::Scattering, 0.0f},
    {AudioCommand::Type::DecayTime, 0.5f},
}};
constexpr bool everyReverbTypeHasItsRow() {
    for (std::size_t i = 0; i < kChangedSettings.size(); ++i) {
        if (static_cast<std::size_t>(kChangedSettings[i].type) != i)
            return false;
    }
    return true;
}
static_assert(everyReverbTypeHasItsRow(), "every reverb command type has a changed value here");

// Each reverb command, sent as the engine sends it with a value of its own,
// changes what the tail plays, against a tail of the same noise that did not
// get it: a command whose operation only remembers its value, or a setting
// the tail's response is not made from, fails here.
TEST(LiveReverb, EachReverbCommandChangesTheSound) {
    const dsp::test::SeededNoiseFactory factory(20240611u);
    const auto responseAfter = [&](std::optional<AudioCommand> command) {
        ReverbTailProcessor reverb(kRate, kReverbBlock, factory);
        if (command.has_value())
            applyCommand(*command, reverb);
        return impulseResponse(reverb, kQuarterSecondBlocks);
    };
    const Response unchanged = responseAfter(std::nullopt);
    // The seed fixes the noise: without it, any two tails would differ.
    ASSERT_LT(relativeDifference(responseAfter(std::nullopt), unchanged), 1e-12)
        << "two tails of one seed and the same settings sound differently";
    for (const ChangedSetting& setting : kChangedSettings) {
        const double difference = relativeDifference(
            responseAfter(AudioCommand::setting(setting.type, setting.value)), unchanged);
        EXPECT_GT(difference, 1e-3) << "type " << static_cast<std::uint32_t>(setting.type) << " to "
                                    << setting.value << " changes nothing audible";
    }
}

TEST(LiveReverb, AMonoSendFeedsBothChannels) {
    ReverbTailProcessor reverb(kRate, kReverbBlock, defaultDspFactory());
    const Response response = impulseResponse(reverb, 20, 1);
    EXPECT_GT(energyDb(response.left, 0, response.left.size()), -60.0);
    EXPECT_GT(energyDb(response.right, 0, response.right.size()), -60.0);
}

} // namespace
} // namespace tk::qel::audio
