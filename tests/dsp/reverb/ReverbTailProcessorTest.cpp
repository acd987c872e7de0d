/*
 * Tests the tail processor block by block against direct convolution. A factory supplies a fake
 * generator and fake estimators that record their settings in a shared TailScript and take their
 * answers from it, and the tests recompute the same seeded responses to predict the output.
 * Responses are generated on another thread, so a test that needs a certain response calls
 * waitUntilResponseReady before feeding blocks or reading records. The last tests use an impulse
 * response or the real parts to show where the onset falls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/base/MonoView.h"
#include "dsp/reverb/ReverbTailProcessor.h"
#include "support/Patience.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/FakeHrtfDatabase.h"
#include "support/dsp/ForwardingFactory.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using namespace std::chrono_literals;
using test::directConvolution;
using test::seededNoise;

// The fake onset of 96 samples is one and a half blocks, so the delay does not fall on a block
// border.
constexpr std::size_t kBlock = 64;
constexpr float kReverbTailRate = 48000.0f;
constexpr auto kPatience = tk::qel::test::kBackgroundPatience;

// What the fakes saw and what they answer. The generator thread writes the
// records; the test reads them after waitUntilResponseReady, which orders them.
struct TailScript {
    // Goes up once a generation has passed the gate, so a generation still waiting there is not
    // counted.
    std::size_t generated = 0;
    // Damping and scattering start at -1, which tells a value that was never written from one the
    // processor passed on.
    float rt60 = 1.0f, damping = -1.0f, scattering = -1.0f;
    std::size_t startIps = 0, endIps = 0;
    // These keep the values in order of arrival: back() is the newest, and an empty vector means
    // that the setter was not called.
    std::vector<float> onsetWidths, onsetHeights, onsetDepths;
    std::vector<float> levelWidths, levelHeights, levelDepths, levelAbsorptions;
    // Independent of the processor's channel count, so that a test can generate fewer responses
    // than there are channels.
    std::size_t generatedChannels = 2;
    float onsetSamples = 96.0f; // 2 ms
    float level = 0.5f;

    // While closed, generate() waits.
    std::mutex gateMutex;
    // Shares gateMutex with gateOpen; the waiting side tests the flag again after each wake-up.
    std::condition_variable gateChanged;
    bool gateOpen = true;
    void setGate(bool open) {
        {
            // Changing the flag under the mutex keeps a waiter from missing it between testing the
            // flag and going to sleep. The inner scope ends before the notification, so the woken
            // thread need not wait for this lock.
            std::lock_guard lock(gateMutex);
            gateOpen = open;
        }
        gateChanged.notify_all();
    }
};

// The response the fake generator makes for an RT60: fixed noise per channel.
std::vector<float> responseFor(float rt60, std::size_t channel) {
    // The bits of the float serve as the seed, so the test can rebuild the exact response from the
    // RT60 alone. Channel 0 gets 150 samples from the plain bits, channel 1 gets 190 samples from
    // the bits plus one. Copying with memcpy avoids reading a float through an integer pointer,
    // which C++ does not allow.
    unsigned bits;
    std::memcpy(&bits, &rt60, sizeof bits);
    return seededNoise(150 + 40 * channel, bits + unsigned(channel), 0.2f);
}

// Holds only a reference to the script, so the records stay readable whatever happens to this
// object. The script must outlive the processor that owns it.
class FakeGenerator final : public IReverbTailIRGenerator {
public:
    explicit FakeGenerator(TailScript& script)
        : script_(script) {}
    void setStartIps(std::size_t n) override { script_.startIps = n; }
    void setEndIps(std::size_t n) override { script_.endIps = n; }
    void setAmplitudeScattering(float s) override { script_.scattering = s; }
    void setRT60(std::chrono::duration<float> s) override { script_.rt60 = s.count(); }
    void setHFDamping(float d) override { script_.damping = d; }
    std::vector<std::vector<float>> generate() override {
        std::unique_lock lock(script_.gateMutex);
        // An open gate lets the call through without sleeping. The lock is taken again on waking
        // and held until the return, so setGate blocks while a response is being built.
        script_.gateChanged.wait(lock, [&] { return script_.gateOpen; });
        ++script_.generated;
        std::vector<std::vector<float>> out;
        for (std::size_t c = 0; c < script_.generatedChannels; ++c)
            out.push_back(responseFor(script_.rt60, c));
        return out;
    }

private:
    TailScript& script_;
};

// The setters only record. The estimate ignores the room, so the delay a test expects stays the
// same whatever sides it sets.
class FakeOnset final : public IReverbTailOnsetEstimator {
public:
    explicit FakeOnset(TailScript& script)
        : script_(script) {}
    void setRoomWidth(float m) override { script_.onsetWidths.push_back(m); }
    void setRoomDepth(float m) override { script_.onsetDepths.push_back(m); }
    void setRoomHeight(float m) override { script_.onsetHeights.push_back(m); }
    float estimate() const override { return script_.onsetSamples; }

private:
    TailScript& script_;
};

// Like FakeOnset, it answers with a value from the script, here a linear gain, so neither the room
// nor the absorption changes the expected output.
class FakeStartLevel final : public IReverbTailStartLevelEstimator {
public:
    explicit FakeStartLevel(TailScript& script)
        : script_(script) {}
    void setRoomWidth(float m) override { script_.levelWidths.push_back(m); }
    void setRoomDepth(float m) override { script_.levelDepths.push_back(m); }
    void setRoomHeight(float m) override { script_.levelHeights.push_back(m); }
    void setAbsorption(float a) override { script_.levelAbsorptions.push_back(a); }
    float estimate() const override { return script_.level; }

private:
    TailScript& script_;
};

// Replaces the four parts the tests need to control and leaves the others to the base class. Each
// part gets the same script, which therefore has to outlive the factory and what it creates.
class TailFactory final : public test::ForwardingFactory {
public:
    explicit TailFactory(TailScript& script)
        : script_(script) {}
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase) const override {
        return std::make_unique<test::FakeHrtfDatabase>();
    }
    // The requested channel count is ignored; generatedChannels in the script decides how many
    // responses come back.
    std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t, float, const IHrtfDatabase&) const override {
        return std::make_unique<FakeGenerator>(script_);
    }
    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() const override {
        return std::make_unique<FakeOnset>(script_);
    }
    std::unique_ptr<IReverbTailStartLevelEstimator>
    createReverbTailStartLevelEstimator() const override {
        return std::make_unique<FakeStartLevel>(script_);
    }

private:
    TailScript& script_;
};

// level · (h * x delayed by `delay` samples), x starting at `from`.
std::vector<double> reference(const std::vector<float>& x, const std::vector<float>& h, float level,
                              std::size_t delay, std::size_t from = 0) {
    std::vector<float> delayed(x.size(), 0.0f);
    // `from` counts input samples before the delay: from = 640 with a delay of 96 first sounds at
    // sample 736. Input that the delay would push past the end is dropped.
    for (std::size_t i = from; i + delay < x.size(); ++i)
        delayed[i + delay] = x[i];
    auto y = directConvolution(delayed, h);
    for (double& v : y)
        v *= level;
    return y;
}

// The order of the members matters. The factory refers to the script and the tail is built from
// the factory, so they are constructed in this order and destroyed in reverse: the tail goes while
// the script its generator thread writes to still exists.
struct TailRig {
    TailScript script;
    TailFactory factory{script};
    std::unique_ptr<ReverbTailProcessor> tail;
    std::vector<float> input;
    std::vector<std::vector<float>> output;

    explicit TailRig(std::size_t channels = 2, bool gateOpen = true)
        : input(seededNoise(kBlock * 30, 77))
        , output(channels) {
        // Set before the processor exists, so no generation can slip through an open gate. No
        // other thread knows the script yet, hence no lock.
        script.gateOpen = gateOpen;
        tail = std::make_unique<ReverbTailProcessor>(channels, kBlock, kReverbTailRate, factory);
    }
    // A failed assertion must not leave the generator waiting at the gate,
    // or the tail's destructor would wait for it forever.
    ~TailRig() { script.setGate(true); }
    // Runs block b of the input (mono) and appends the result.
    BufferView runBlock(std::size_t b) {
        BufferView view = monoView(input.data() + b * kBlock, kBlock);
        const BufferView out = tail->process(view);
        // Appending keeps output[c][i] in line with input[i] as long as blocks run in order from 0
        // and each returns kBlock frames.
        for (std::size_t c = 0; c < out.numChannels; ++c)
            output[c].insert(output[c].end(), out.channels[c], out.channels[c] + out.numFrames);
        return out;
    }
};

// Compares the half-open range [from, to), and both vectors must reach `to`. A failed ASSERT
// leaves only this helper, so the calling test carries on.
void expectNear(const std::vector<float>& got, const std::vector<double>& want, std::size_t from,
                std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        ASSERT_NEAR(got[i], want[i], 1e-4) << "sample " << i;
}

TEST(ReverbTailProcessor, RefusesInvalidChannelCountsAndBlockSizesAtConstruction) {
    const Factory factory;
    // Each pair breaks one rule, and its message stands at the same index below.
    const std::pair<std::size_t, std::size_t> bad[] = {{0, 256}, {17, 256}, {2, 0}};
    const char* messages[] = {"ReverbTailProcessor requires at least one channel",
                              "ReverbTailProcessor channel count exceeds BufferView::maxChannels",
                              "ReverbTailProcessor requires a block size of at least one"};
    for (std::size_t i = 0; i < 3; ++i) {
        try {
            factory.createReverbTailProcessor(bad[i].first, bad[i].second, kReverbTailRate);
            ADD_FAILURE() << "no exception for case " << i;
        } catch (const DspException& e) {
            EXPECT_STREQ(e.what(), messages[i]);
        }
    }
}

TEST(ReverbTailProcessor, AMonoInputIsDelayedByTheOnsetAndConvolvedWithEachChannelsResponse) {
    TailRig rig;
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    for (std::size_t b = 0; b < 30; ++b)
        rig.runBlock(b);
    // The reference is zero for the first 96 samples, so this also checks that nothing sounds
    // before the onset.
    for (std::size_t c = 0; c < 2; ++c)
        expectNear(rig.output[c], reference(rig.input, responseFor(1.0f, c), 0.5f, 96), 0,
                   rig.input.size());
    EXPECT_EQ(rig.script.damping, 0.4f) << "the tail starts with a damping of 0.4";
}

TEST(ReverbTailProcessor, SettersReachTheGeneratorAndTheEstimatorsAsWritten) {
    TailRig rig;
    rig.tail->setRoomWidth(12.0f);
    rig.tail->setRoomHeight(4.0f);
    rig.tail->setRoomDepth(20.0f);
    rig.tail->setRT60(2.5s);
    rig.tail->setAmplitudeScattering(0.3f);
    rig.tail->setHFDamping(0.7f);
    rig.tail->setAbsorption(0.6f);
    rig.tail->setStartIps(2000);
    rig.tail->setEndIps(3000);
    // The setters' values are read from the fakes only after this wait, since the generator thread
    // writes the script.
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    const TailScript& s = rig.script;
    EXPECT_EQ(s.rt60, 2.5f);
    EXPECT_EQ(s.scattering, 0.3f);
    EXPECT_EQ(s.damping, 0.7f);
    EXPECT_EQ(s.startIps, 2000u);
    EXPECT_EQ(s.endIps, 3000u);
    // back() needs a non-empty vector, so the test stops here if no width arrived.
    ASSERT_FALSE(s.onsetWidths.empty());
    EXPECT_EQ(s.onsetWidths.back(), 12.0f);
    EXPECT_EQ(s.levelWidths.back(), 12.0f);
    EXPECT_EQ(s.onsetHeights.back(), 4.0f);
    EXPECT_EQ(s.levelHeights.back(), 4.0f);
    EXPECT_EQ(s.onsetDepths.back(), 20.0f);
    EXPECT_EQ(s.levelDepths.back(), 20.0f);
    EXPECT_EQ(s.levelAbsorptions.back(), 0.6f);
}

// A room is generated once, however often its settings arrive again (a host
// restoring the same room, the engine replaying its settings).
TEST(ReverbTailProcessor, ASettingIsGeneratedOnceHoweverOftenItIsSetAgain) {
    TailRig rig;
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    // The first wait has already produced a response from the initial settings, so later counts
    // are taken relative to this one.
    const std::size_t before = rig.script.generated;
    // The first width set explicitly counts as new and costs one generation; repeating it below
    // costs none.
    rig.tail->setRoomWidth(10.0f);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    EXPECT_EQ(rig.script.generated, before + 1) << "a new setting";
    rig.tail->setRoomWidth(10.0f);
    rig.tail->setRoomWidth(10.0f);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    EXPECT_EQ(rig.script.generated, before + 1) << "the same settings again";
    EXPECT_TRUE(rig.tail->isResponseReady());
    rig.tail->setRoomWidth(11.0f);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    EXPECT_EQ(rig.script.generated, before + 2) << "a changed setting";
}

// Settings that all arrive before the tail is first used are generated
// together, once: an instance opening its room pays for one response.
TEST(ReverbTailProcessor, SettingsMadeBeforeTheFirstUseAreGeneratedOnce) {
    TailRig rig;
    rig.tail->setRoomWidth(12.0f);
    rig.tail->setRT60(2.5s);
    rig.tail->setAbsorption(0.6f);
    // Asking whether a response is ready does not count as use, so the count below is still 0.
    EXPECT_FALSE(rig.tail->isResponseReady());
    EXPECT_EQ(rig.script.generated, 0u) << "generated before the tail was used";
    // Waiting does count as use: the count goes from 0 to 1 although no block was processed.
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    EXPECT_EQ(rig.script.generated, 1u);
    EXPECT_EQ(rig.script.rt60, 2.5f);
}

// What was fed before stops ringing, as in a new tail, without a new response.
TEST(ReverbTailProcessor, ClearingTheHistorySilencesWhatWasFedAndKeepsTheResponse) {
    TailRig rig;
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    const std::size_t generated = rig.script.generated;
    const std::size_t cleared = 10;
    for (std::size_t b = 0; b < cleared; ++b)
        rig.runBlock(b);
    // Sample 639, the last one fed before this call, would otherwise leave the delay at 735. The
    // reference below starts with input sample 640, so the delay line has to be emptied along with
    // the convolution history.
    rig.tail->clearHistory();
    for (std::size_t b = cleared; b < 30; ++b)
        rig.runBlock(b);
    for (std::size_t c = 0; c < 2; ++c)
        expectNear(rig.output[c],
                   reference(rig.input, responseFor(1.0f, c), 0.5f, 96, cleared * kBlock),
                   cleared * kBlock, rig.input.size());
    EXPECT_EQ(rig.script.generated, generated);
    EXPECT_TRUE(rig.tail->isResponseReady());
}

TEST(ReverbTailProcessor, AChangedResponseCrossfadesOverOneBlockWithoutDiscontinuity) {
    TailRig rig(1);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    const std::size_t change = 12;
    for (std::size_t b = 0; b < change; ++b)
        rig.runBlock(b);
    // The swap happens when blocks resume, so the crossfade falls in block 12, samples 768 to 831.
    rig.tail->setRT60(3s);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    for (std::size_t b = change; b < 30; ++b)
        rig.runBlock(b);

    const auto oldRef = reference(rig.input, responseFor(1.0f, 0), 0.5f, 96);
    // The new convolver hears the delayed input from the crossfade block on.
    std::vector<float> delayedTail(rig.input.size(), 0.0f);
    for (std::size_t i = 0; i + 96 < rig.input.size(); ++i)
        delayedTail[i + 96] = rig.input[i];
    // Cleared after the delay is applied, not before: what the new convolver hears at sample 768
    // was fed at 672 and was still in the delay line when the response changed.
    std::fill(delayedTail.begin(), delayedTail.begin() + std::ptrdiff_t(change * kBlock), 0.0f);
    auto newRef = directConvolution(delayedTail, responseFor(3.0f, 0));
    for (double& v : newRef)
        v *= 0.5;

    const auto& y = rig.output[0];
    for (std::size_t i = 0; i < y.size(); ++i) {
        // The new response's weight is 0 at sample 768, 0.5 at 800 and 63/64 at 831. From 832 on,
        // the new response stands alone.
        double want = oldRef[i];
        if (i >= (change + 1) * kBlock)
            want = newRef[i];
        else if (i >= change * kBlock)
            want =
                oldRef[i] + double(i - change * kBlock) / double(kBlock) * (newRef[i] - oldRef[i]);
        ASSERT_NEAR(y[i], want, 1e-4) << "sample " << i;
    }
    // The largest step before the change is the yardstick: at 768 and 832, where the fade begins
    // and ends, the output may not jump further than the signal does by itself.
    double largestStep = 0.0;
    for (std::size_t i = 1; i < change * kBlock; ++i)
        largestStep = std::max(largestStep, std::fabs(double(y[i]) - y[i - 1]));
    for (std::size_t i : {change * kBlock, (change + 1) * kBlock})
        EXPECT_LE(std::fabs(double(y[i]) - y[i - 1]), largestStep) << "at " << i;
}

TEST(ReverbTailProcessor, KeepsProcessingWhileAResponseIsGeneratedAndTheNewestRequestWins) {
    TailRig rig(1);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    // Closed only after the first response is in place, so the blocks below have something to
    // play.
    rig.script.setGate(false);
    rig.tail->setRT60(2s);
    // The generation waits at the gate; blocks still come, with the old response.
    for (std::size_t b = 0; b < 10; ++b)
        rig.runBlock(b);
    // The gate is still closed, so this short wait has to run out and report false instead of
    // blocking.
    EXPECT_FALSE(rig.tail->waitUntilResponseReady(20ms));
    // 4 s replaces 3 s while the gate is closed, so 3 s needs no generation of its own.
    rig.tail->setRT60(3s);
    rig.tail->setRT60(4s);
    rig.script.setGate(true);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    for (std::size_t b = 10; b < 30; ++b)
        rig.runBlock(b);

    const auto oldRef = reference(rig.input, responseFor(1.0f, 0), 0.5f, 96);
    expectNear(rig.output[0], oldRef, 0, 10 * kBlock);
    // After the crossfade block only the newest response (RT60 4 s) sounds.
    const auto newRef = reference(rig.input, responseFor(4.0f, 0), 0.5f, 96, 10 * kBlock - 96);
    // newRef starts with input sample 544, which leaves the 96-sample delay at 640, where the new
    // convolver begins. Samples 640 to 703 are the crossfade and are not compared.
    expectNear(rig.output[0], newRef, 11 * kBlock, rig.input.size());
    EXPECT_LE(rig.script.generated, 3u) << "the first response, RT60 2 s, and at most one more";
}

TEST(ReverbTailProcessor, IsSilentUntilTheFirstResponseArrives) {
    TailRig rig(2, false);
    for (std::size_t b = 0; b < 5; ++b) {
        const BufferView out = rig.runBlock(b);
        ASSERT_EQ(out.numChannels, 2u);
    }
    // Comparing whole vectors checks the length too: without a response, five blocks still return
    // 320 samples per channel, all exactly zero.
    EXPECT_EQ(rig.output, std::vector<std::vector<float>>(2, std::vector<float>(5 * kBlock, 0.0f)));
    rig.script.setGate(true);
    EXPECT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
}

TEST(ReverbTailProcessor, ABlockOfAnotherSizeGivesSilenceAndLeavesTheTailAsItWas) {
    TailRig rig(1);
    ASSERT_TRUE(rig.tail->waitUntilResponseReady(kPatience));
    for (std::size_t b = 0; b < 5; ++b)
        rig.runBlock(b);
    std::vector<float> odd(kBlock + 7, 1.0f);
    BufferView view = monoView(odd.data(), odd.size());
    BufferView out = rig.tail->process(view);
    // A refused block gets as many frames as were given, but no more than the block size: 71 gives
    // 64, and 10 below gives 10.
    EXPECT_EQ(out.numFrames, kBlock);
    view.numFrames = 10;
    out = rig.tail->process(view);
    EXPECT_EQ(out.numFrames, 10u);
    // The size is right again here, so the missing channels alone make this block silent.
    view.numChannels = 0;
    view.numFrames = kBlock;
    out = rig.tail->process(view);
    EXPECT_EQ(out.numFrames, kBlock);
    for (std::size_t i = 0; i < out.numFrames; ++i)
        ASSERT_EQ(out.channels[0][i], 0.0f);
    for (std::size_t b = 5; b < 30; ++b)
        rig.runBlock(b);
    // The reference knows nothing of the three refused blocks. It matches only if they moved
    // neither the delay line nor the convolution history.
    expectNear(rig.output[0], reference(rig.input, responseFor(1.0f, 0), 0.5f, 96), 0,
               rig.input.size());
}

TEST(ReverbTailProcessor, ChannelsWithoutAGeneratedResponseStaySilentAndNaNLevelsGiveSilence) {
    TailScript script;
    script.generatedChannels = 1;
    TailFactory factory(script);
    ReverbTailProcessor tail(2, kBlock, kReverbTailRate, factory);
    ASSERT_TRUE(tail.waitUntilResponseReady(kPatience));
    std::vector<float> x = seededNoise(kBlock, 3);
    BufferView view = monoView(x.data(), kBlock);
    BufferView out;
    // Four blocks are 256 samples, so the last one lies wholly behind the 96-sample onset and has
    // to sound.
    for (int b = 0; b < 4; ++b)
        out = tail.process(view);
    double left = 0.0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        left += std::fabs(out.channels[0][i]);
        ASSERT_EQ(out.channels[1][i], 0.0f);
    }
    EXPECT_GT(left, 0.0);

    TailScript nanScript;
    // NaN compares unequal to zero, so a NaN that reached the output would fail the exact
    // comparison below.
    nanScript.level = std::nanf("");
    nanScript.onsetSamples = std::nanf("");
    TailFactory nanFactory(nanScript);
    ReverbTailProcessor nanTail(1, kBlock, kReverbTailRate, nanFactory);
    ASSERT_TRUE(nanTail.waitUntilResponseReady(kPatience));
    for (int b = 0; b < 4; ++b) {
        out = nanTail.process(view);
        for (std::size_t i = 0; i < kBlock; ++i)
            ASSERT_EQ(out.channels[0][i], 0.0f);
    }
}

// The real parts, with a response that is a single impulse: the output shows
// where the delay line puts the onset.
class ImpulseGenerator final : public IReverbTailIRGenerator {
public:
    void setStartIps(std::size_t) override {}
    void setEndIps(std::size_t) override {}
    void setAmplitudeScattering(float) override {}
    void setRT60(std::chrono::duration<float>) override {}
    void setHFDamping(float) override {}
    // Convolving with a single 1 changes nothing, so the output is the delayed input times the
    // start level. There is one channel, to match the one-channel tails below.
    std::vector<std::vector<float>> generate() override { return {{1.0f}}; }
};

// Unlike TailFactory, it leaves the estimators to the base class, so onset and level follow from
// the room.
class ImpulseFactory final : public test::ForwardingFactory {
public:
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase) const override {
        return std::make_unique<test::FakeHrtfDatabase>();
    }
    std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t, float, const IHrtfDatabase&) const override {
        return std::make_unique<ImpulseGenerator>();
    }
};

// Sends one unit impulse and returns the index, counted over all blocks, of the first output above
// 1e-9, storing that sample in *value. If nothing sounds within blocks · 256 samples it returns
// SIZE_MAX and leaves *value alone.
std::size_t firstNonZero(ReverbTailProcessor& tail, std::size_t blocks, float* value) {
    std::vector<float> x(256, 0.0f);
    x[0] = 1.0f;
    BufferView view = monoView(x.data(), 256);
    for (std::size_t b = 0; b < blocks; ++b) {
        const BufferView out = tail.process(view);
        // The view points into x, so this makes the later blocks silent; otherwise each block
        // would bring another impulse.
        x[0] = 0.0f;
        for (std::size_t i = 0; i < 256; ++i)
            if (std::fabs(out.channels[0][i]) > 1e-9f) {
                *value = out.channels[0][i];
                return b * 256 + i;
            }
    }
    return SIZE_MAX;
}

TEST(ReverbTailProcessor,
     TheOnsetOfTheDefaultRoomIs1476SamplesAndLargeRoomsAreHeldAt100Milliseconds) {
    ImpulseFactory factory;
    ReverbTailProcessor defaultRoom(1, 256, kReverbTailRate, factory);
    ASSERT_TRUE(defaultRoom.waitUntilResponseReady(kPatience));
    float value = 0.0f;
    // 1476 lies in the sixth block: 5 · 256 + 196.
    EXPECT_EQ(firstNonZero(defaultRoom, 10, &value), 1476u);
    EXPECT_NEAR(value, Factory().createReverbTailStartLevelEstimator()->estimate(), 1e-5f);

    ReverbTailProcessor largeRoom(1, 256, kReverbTailRate, factory);
    largeRoom.setRoomWidth(30.0f);
    largeRoom.setRoomDepth(30.0f);
    largeRoom.setRoomHeight(30.0f);
    ASSERT_TRUE(largeRoom.waitUntilResponseReady(kPatience));
    // 25 blocks are 6400 samples, enough to reach 5376, where an onset of 112 ms would show if it
    // were not held.
    EXPECT_EQ(firstNonZero(largeRoom, 25, &value), 4800u) << "112 ms held at 100 ms";
}

TEST(ReverbTailProcessor, TheRealChainGeneratesADecorrelatedTailAfterTheOnset) {
    auto tail = Factory().createReverbTailProcessor(2, 256, kReverbTailRate);
    tail->setRT60(0.5s);
    ASSERT_TRUE(tail->waitUntilResponseReady(kPatience));
    std::vector<float> x(256, 0.0f);
    x[0] = 1.0f;
    BufferView view = monoView(x.data(), 256);
    std::vector<float> left, right;
    // 120 blocks are 30720 samples or 0.64 s, which covers the onset of about 31 ms and the whole
    // RT60 of 0.5 s.
    for (int b = 0; b < 120; ++b) {
        const BufferView out = tail->process(view);
        x[0] = 0.0f;
        left.insert(left.end(), out.channels[0], out.channels[0] + 256);
        right.insert(right.end(), out.channels[1], out.channels[1] + 256);
    }
    // The equaliser's 512 taps are centred: nothing before onset − 256.
    for (std::size_t i = 0; i < 1476 - 256; ++i)
        ASSERT_TRUE(left[i] == 0.0f && right[i] == 0.0f) << "sample " << i;
    // cross over the root of both energies is the correlation without a time shift: 1 for equal
    // channels, near 0 for unrelated ones. The generator's channels share their low frequencies,
    // so the limit is 0.9 and not a value close to 0.
    double energyL = 0.0, energyR = 0.0, cross = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        energyL += double(left[i]) * left[i];
        energyR += double(right[i]) * right[i];
        cross += double(left[i]) * right[i];
    }
    // Silent channels would turn both quotients below into 0 / 0.
    EXPECT_GT(energyL, 0.0);
    EXPECT_NEAR(energyL / energyR, 1.0, 0.3);
    EXPECT_LT(std::fabs(cross) / std::sqrt(energyL * energyR), 0.9)
        << "the channels differ above 700 Hz";
}

} // namespace
} // namespace tk::dsp
