/*
 * Checks the early reflection processor in two ways. Most tests swap in fake sources through the
 * factory, so the settings computed for each of the 128 mirror images can be read back and
 * compared with values worked out by hand. The fakes are collected while the processor is being
 * constructed, in the order of kImageSources, and that order ties source i to image i throughout.
 * The remaining tests render with the real database and compare whole outputs bit for bit across
 * worker counts and task orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"
#include "dsp/base/StereoView.h"
#include "dsp/base/TaskThreadPool.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/ImageSources.h"
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"
#include "support/dsp/FakeHrtfDatabase.h"
#include "support/dsp/PoolFactory.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr std::size_t kBlock = 256;

// Records what the reflection processor asks of one image's source. Its ears:
// left = gain · input, right = delay · input, so sums can be checked.
class FakeSource final : public IBinauralVirtualSourceProcessor {
public:
    enum class Call { Azimuth, Elevation, Gain, Distance, Delay, Cutoff, Doppler };

    // Moves the calls logged so far into callsBeforeProcess, so a test can see exactly which
    // setters preceded the latest render, and starts an empty log for the next one.
    BufferView process(const BufferView& input) override {
        ++processed;
        callsBeforeProcess = calls;
        calls.clear();
        for (std::size_t i = 0; i < kBlock; ++i) {
            left[i] = gain * input.channels[0][i];
            right[i] = delay * input.channels[0][i];
        }
        // The view points into this source's own buffers, so its samples last only until the next
        // process() call overwrites them.
        return stereoView(left.data(), right.data(), kBlock);
    }
    void setAzimuth(float v) override { record(Call::Azimuth, azimuth = v); }
    void setElevation(float v) override { record(Call::Elevation, elevation = v); }
    void setGain(float v) override { record(Call::Gain, gain = v); }
    void setDistance(float v) override { record(Call::Distance, distance = v); }
    void setTargetDelaySamples(float v) override { record(Call::Delay, delay = v); }
    void setAbsorptionLowPassCutoff(float v) override { record(Call::Cutoff, cutoff = v); }
    void setDopplerAmount(float v) override { record(Call::Doppler, doppler = v); }
    void useWorkspace(SmoothConvolutionWorkspace&) override {}

    std::size_t processed = 0;
    // The calls since the last process(), and those that preceded it.
    std::vector<Call> calls, callsBeforeProcess;
    float azimuth = 0, elevation = 0, gain = 0, distance = 0, delay = 0, cutoff = 0, doppler = 0;

private:
    // The setters assign the field inside the argument expression, so the value is already stored;
    // only the kind of call is logged, in order of arrival.
    void record(Call call, float) { calls.push_back(call); }
    std::vector<float> left = std::vector<float>(kBlock), right = std::vector<float>(kBlock);
};

class FakeSourceFactory final : public test::PoolFactory {
public:
    using PoolFactory::PoolFactory;

    std::unique_ptr<IBinauralVirtualSourceProcessor>
    createBinauralVirtualSourceProcessor(const IHrtfDatabase&) const override {
        auto source = std::make_unique<FakeSource>();
        // The processor gets the ownership and the factory keeps a bare pointer, so sources may be
        // used only while the processor that asked for them is alive.
        sources.push_back(source.get());
        return source;
    }

    // Source i renders image i of kImageSources.
    mutable std::vector<FakeSource*> sources;
};

// A processor with fake sources and three workers.
struct FakeRig {
    test::FakeHrtfDatabase database; // 256 taps of silence: only the block size matters
    FakeSourceFactory factory{3};
    SparseEarlyReflectionProcessor processor{database, factory};
    std::vector<float> input = test::seededNoise(kBlock, 5);

    // The returned view is read by tests while the rig still exists; it must not be kept beyond
    // the rig's lifetime.
    BufferView run() {
        BufferView view = monoView(input.data(), kBlock);
        return processor.process(view);
    }
    void enableOrders(bool first, bool second, bool third, bool fourth) {
        processor.setFirstOrderReflectionEnabled(first);
        processor.setSecondOrderReflectionEnabled(second);
        processor.setThirdOrderReflectionEnabled(third);
        processor.setFourthOrderReflectionEnabled(fourth);
    }
    std::vector<std::size_t> processedCounts() const {
        std::vector<std::size_t> counts;
        for (const FakeSource* s : factory.sources)
            counts.push_back(s->processed);
        return counts;
    }
};

// An image's order is the sum of its absolute indices over the three axes: (1, 0, 0) is order 1,
// while (1, -1, 0) and (0, 0, 2) are both order 2.
int orderOf(const ImageSourceIndex& i) {
    return std::abs(i.m) + std::abs(i.n) + std::abs(i.l);
}

struct Placement {
    float azimuth, elevation, distance, width, depth, height;
};

class FirstOrderImages : public ::testing::TestWithParam<Placement> {};

TEST_P(FirstOrderImages, DelaysEqualTheImagesDistanceOverTheSpeedOfSound) {
    const Placement p = GetParam();
    FakeRig rig;
    rig.processor.setAzimuth(p.azimuth);
    rig.processor.setElevation(p.elevation);
    rig.processor.setDistance(p.distance);
    rig.processor.setRoomWidth(p.width);
    rig.processor.setRoomDepth(p.depth);
    rig.processor.setRoomHeight(p.height);
    rig.enableOrders(true, false, false, false);
    rig.run();

    // The source in metres (x right, y front, z up) and its mirror images in
    // the walls at x = ±W/2, y = ±D/2, z = ±H/2, computed here in double.
    const double a = p.azimuth * M_PI / 180.0, e = p.elevation * M_PI / 180.0;
    // Azimuth is measured from the front (y) towards the right (x), which is why x takes the sine
    // and y the cosine. Elevation lifts the source towards z and shortens its horizontal part by
    // cos(e).
    const double s[3] = {p.distance * std::cos(e) * std::sin(a),
                         p.distance * std::cos(e) * std::cos(a), p.distance * std::sin(e)};
    const double size[3] = {p.width, p.depth, p.height};
    for (std::size_t i = 0; i < 6; ++i) {
        const ImageSourceIndex& index = kImageSources[i];
        const int axisIndex[3] = {index.m, index.n, index.l};
        double image[3];
        for (int axis = 0; axis < 3; ++axis) {
            if (axisIndex[axis] == 0)
                image[axis] = s[axis];
            else // the wall at ±size/2 mirrors s to ±size − s
                image[axis] = axisIndex[axis] * size[axis] - s[axis];
        }
        const double r = std::sqrt(image[0] * image[0] + image[1] * image[1] + image[2] * image[2]);
        const FakeSource& source = *rig.factory.sources[i];
        ASSERT_EQ(source.processed, 1u) << "image " << i;
        // The tolerances for delay and distance are relative to the expected value, so near and
        // far images are held to the same precision. The angles below use an absolute 0.001 degree
        // instead.
        EXPECT_NEAR(source.delay, r / 343.0 * 48000.0, 1e-4 * r / 343.0 * 48000.0) << "image " << i;
        EXPECT_NEAR(source.distance, r, 1e-5 * r) << "image " << i;
        // The arguments are x then y, the reverse of the usual atan2 order, because the angle
        // starts at the front and grows to the right. The result lies between -180 and 180, so a
        // source set at 270 is still expected to yield image angles in that range.
        EXPECT_NEAR(source.azimuth, std::atan2(image[0], image[1]) * 180.0 / M_PI, 1e-3)
            << "image " << i;
        EXPECT_NEAR(source.elevation, std::asin(image[2] / r) * 180.0 / M_PI, 1e-3)
            << "image " << i;
    }
    // The first six table entries are the whole of order 1; with the other orders disabled,
    // nothing beyond them may render.
    for (std::size_t i = 6; i < 128; ++i)
        EXPECT_EQ(rig.factory.sources[i]->processed, 0u) << "image " << i;
}

INSTANTIATE_TEST_SUITE_P(SourcesAndRooms, FirstOrderImages,
                         ::testing::Values(Placement{0, 0, 0, 10, 10, 3},
                                           Placement{30, 10, 2, 6, 8, 3},
                                           Placement{-120, -20, 1.5f, 4, 5, 2.5f},
                                           Placement{270, 45, 0.7f, 20, 12, 8}));

TEST(SparseEarlyReflectionProcessor, ASourceAtTheListenerHasItsFirstImagesTenAndThreeMetresAway) {
    FakeRig rig;
    rig.processor.setDistance(0.0f);
    rig.enableOrders(true, false, false, false);
    rig.run();
    // No room is set, so this also pins the default size. 10 m is 10 / 343 * 48000 = 1399.417
    // samples and 3 m is 419.825, which places the pair along the 3 m axis at entries 2 and 3.
    const float expected[6] = {1399.4169f, 1399.4169f, 419.8251f,
                               419.8251f,  1399.4169f, 1399.4169f};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rig.factory.sources[i]->delay, expected[i], 1e-2f) << "image " << i;
}

TEST(SparseEarlyReflectionProcessor, OrdersOneToKRender6_24_62And128Images) {
    // Order k has 4k² + 2 index triples, that is 6, 18, 38 and 66, and these counts are their
    // running sums. Checking i < expected also requires the table to be sorted by order.
    const std::size_t expected[4] = {6, 24, 62, 128};
    for (int k = 1; k <= 4; ++k) {
        FakeRig rig;
        rig.enableOrders(k >= 1, k >= 2, k >= 3, k >= 4);
        rig.run();
        const auto counts = rig.processedCounts();
        for (std::size_t i = 0; i < 128; ++i)
            EXPECT_EQ(counts[i], i < expected[k - 1] ? 1u : 0u)
                << "orders up to " << k << ", image " << i;
    }
}

TEST(SparseEarlyReflectionProcessor, EachOrderAloneRendersOnlyItsImages) {
    for (int k = 1; k <= 4; ++k) {
        FakeRig rig;
        rig.enableOrders(k == 1, k == 2, k == 3, k == 4);
        rig.run();
        const auto counts = rig.processedCounts();
        for (std::size_t i = 0; i < 128; ++i)
            EXPECT_EQ(counts[i], orderOf(kImageSources[i]) == k ? 1u : 0u)
                << "order " << k << ", image " << i;
    }
}

// The expected gain of an order k image is level * (1 - absorption)^k. With level 0.8 and
// absorption 0.5 that gives 0.4, 0.2, 0.1 and 0.05. No order is switched on here, so the test also
// relies on all four being enabled by default.
TEST(SparseEarlyReflectionProcessor, AbsorptionHalvesTheAmplitudeAndTheCutoffHalvesPerOrder) {
    struct Case {
        float absorption, cutoffAmount, level;
        float gains[4], cutoffs[4];
    };
    // First-order cutoffs match 18000 * 0.25^amount: 18000 at amount 0, 9000 at 0.5 and 4500 at 1.
    // Amounts of -1 and 5 give the same cutoffs as 0 and 1, so out-of-range input is clamped to
    // that interval. Each further order halves the cutoff.
    const Case cases[] = {
        {0.5f, 1.0f, 0.8f, {0.4f, 0.2f, 0.1f, 0.05f}, {4500, 2250, 1125, 562.5f}},
        {0.0f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}, {18000, 9000, 4500, 2250}},
        {0.25f, -1.0f, 1.0f, {0.75f, 0.5625f, 0.421875f, 0.31640625f}, {18000, 9000, 4500, 2250}},
        {0.0f, 5.0f, 1.0f, {1, 1, 1, 1}, {4500, 2250, 1125, 562.5f}},
        {0.99f,
         0.5f,
         1.0f,
         {0.01f, 1e-4f, 1e-6f, 0},
         {9000, 4500, 2250, 1125}}, // 1e-8 is below 1e-7: skipped
    };
    for (const Case& c : cases) {
        FakeRig rig;
        rig.processor.setAbsorptionCoef(c.absorption);
        rig.processor.setAbsorptionLowPassCutoff(c.cutoffAmount);
        rig.processor.setReflectionLevel(c.level);
        rig.run();
        for (std::size_t i = 0; i < 128; ++i) {
            const int k = orderOf(kImageSources[i]);
            const FakeSource& s = *rig.factory.sources[i];
            // A gain of 0 in the table marks an order that must be skipped, so its sources hold no
            // settings worth comparing.
            if (c.gains[k - 1] == 0.0f) {
                EXPECT_EQ(s.processed, 0u) << "image " << i;
                continue;
            }
            // The tolerance scales with the gain because a fixed one of 1e-5 would accept any
            // small value where 1e-6 is expected.
            EXPECT_NEAR(s.gain, c.gains[k - 1], 1e-5f * c.gains[k - 1])
                << "absorption " << c.absorption << ", image " << i;
            EXPECT_FLOAT_EQ(s.cutoff, c.cutoffs[k - 1])
                << "amount " << c.cutoffAmount << ", image " << i;
        }
    }
}

TEST(SparseEarlyReflectionProcessor, FullAbsorptionOrDisabledOrdersRenderNoImage) {
    FakeRig absorbed;
    // With absorption 1 the factor (1 - absorption)^k is 0 at every order, so each image falls
    // below the audible limit and the output has to be cleared, not left as it was.
    absorbed.processor.setAbsorptionCoef(1.0f);
    const BufferView out = absorbed.run();
    EXPECT_EQ(absorbed.processedCounts(), std::vector<std::size_t>(128, 0));
    for (std::size_t i = 0; i < kBlock; ++i)
        ASSERT_TRUE(out.channels[0][i] == 0.0f && out.channels[1][i] == 0.0f);

    FakeRig disabled;
    disabled.enableOrders(false, false, false, false);
    disabled.run();
    EXPECT_EQ(disabled.processedCounts(), std::vector<std::size_t>(128, 0));
}

TEST(SparseEarlyReflectionProcessor, NaNSettingsNeverReachTheSources) {
    FakeRig rig;
    rig.processor.setAbsorptionCoef(std::nanf(""));
    rig.processor.setAbsorptionLowPassCutoff(std::nanf(""));
    rig.run();
    for (const FakeSource* s : rig.factory.sources) {
        // An equal gain at all four orders means no loss per reflection: a NaN absorption acts as
        // 0, leaving the default level of 0.5.
        EXPECT_EQ(s->gain, 0.5f);
        EXPECT_FALSE(std::isnan(s->cutoff));
    }
    FakeRig badRoom;
    badRoom.processor.setRoomWidth(std::nanf(""));
    badRoom.run();
    // Every image coordinate involves the width (0 · NaN is NaN): all are skipped.
    EXPECT_EQ(badRoom.processedCounts(), std::vector<std::size_t>(128, 0));
}

TEST(SparseEarlyReflectionProcessor, EveryImageGetsItsSettingsInOrderBeforeItRenders) {
    FakeRig rig;
    rig.processor.setAzimuth(40.0f);
    rig.processor.setDistance(2.0f);
    rig.run();
    using Call = FakeSource::Call;
    // The Doppler amount is missing from the list because its setter forwards it directly and not
    // as part of rendering. Equality also rules out repeated or extra calls.
    const std::vector<Call> expected{Call::Azimuth,  Call::Elevation, Call::Gain,
                                     Call::Distance, Call::Delay,     Call::Cutoff};
    for (const FakeSource* s : rig.factory.sources)
        EXPECT_EQ(s->callsBeforeProcess, expected);
}

TEST(SparseEarlyReflectionProcessor, TheDopplerAmountGoesToEveryImageAtOnce) {
    FakeRig rig;
    rig.processor.setDopplerAmount(0.3f);
    using Call = FakeSource::Call;
    // There is no run() before this check, so the value must reach the sources inside the setter.
    // A log of exactly one call also shows that construction itself sends them no settings.
    for (const FakeSource* s : rig.factory.sources) {
        EXPECT_EQ(s->calls, std::vector<Call>{Call::Doppler});
        EXPECT_EQ(s->doppler, 0.3f);
    }
}

TEST(SparseEarlyReflectionProcessor, OutputIsTheSumOfTheImagesInTableOrder) {
    FakeRig rig;
    rig.processor.setAzimuth(70.0f);
    rig.processor.setDistance(1.3f);
    const BufferView out = rig.run();
    for (std::size_t i = 0; i < kBlock; ++i) {
        float left = 0.0f, right = 0.0f;
        // Float addition depends on order, so exact equality holds only if the processor adds the
        // images in table order, even though three workers may finish them in another one.
        for (const FakeSource* s : rig.factory.sources) {
            left += s->gain * rig.input[i];
            right += s->delay * rig.input[i];
        }
        ASSERT_EQ(out.channels[0][i], left) << "frame " << i;
        ASSERT_EQ(out.channels[1][i], right) << "frame " << i;
    }
}

TEST(SparseEarlyReflectionProcessor, SkippedImagesKeepTheirStateAndReturnLater) {
    FakeRig rig;
    rig.run();
    // Second-order images miss the middle run, in which the room also changes size. They should
    // render in the first and third runs only, giving 2 against 3 for the others.
    rig.processor.setSecondOrderReflectionEnabled(false);
    rig.processor.setRoomWidth(7.0f);
    rig.run();
    rig.processor.setSecondOrderReflectionEnabled(true);
    rig.run();
    for (std::size_t i = 0; i < 128; ++i) {
        const bool second = orderOf(kImageSources[i]) == 2;
        EXPECT_EQ(rig.factory.sources[i]->processed, second ? 2u : 3u) << "image " << i;
    }
}

TEST(SparseEarlyReflectionProcessor, RejectsABlockOfTheWrongShapeWithoutTouchingAnImage) {
    FakeRig rig;
    std::vector<float> shortBlock(kBlock - 1, 0.0f);
    BufferView view = monoView(shortBlock.data(), shortBlock.size());
    EXPECT_THROW(rig.processor.process(view), DspException);
    // The view now claims kBlock frames over a buffer one sample shorter, so the missing channel
    // has to be rejected before any sample is read.
    view.numChannels = 0;
    view.numFrames = kBlock;
    EXPECT_THROW(rig.processor.process(view), DspException);
    EXPECT_EQ(rig.processedCounts(), std::vector<std::size_t>(128, 0));
}

// With the real database and sources.
class RealReflections : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        database_ = Factory().createHrtfDatabase(HrtfPhase::MinimumPhase);
    }
    static void TearDownTestSuite() { database_.reset(); }

    // 40 blocks of noise from a source circling the listener, orders 1-4.
    static std::vector<float> render(std::size_t workers, float absorption = 0.3f) {
        return render(test::PoolFactory(workers), absorption);
    }

    static std::vector<float> render(const IFactory& factory, float absorption = 0.3f) {
        SparseEarlyReflectionProcessor processor(*database_, factory);
        processor.setRoomWidth(7.0f);
        processor.setRoomDepth(9.0f);
        processor.setRoomHeight(3.2f);
        processor.setAbsorptionCoef(absorption);
        processor.setAbsorptionLowPassCutoff(0.4f);
        processor.setDopplerAmount(0.5f);
        const auto input = test::seededNoise(kBlock * 40, 21);
        // Holds the ears block by block, 256 left samples and then 256 right ones, for 40 * 512 =
        // 20480 floats in all.
        std::vector<float> out;
        for (std::size_t b = 0; b < 40; ++b) {
            // The settings change before each block so that moving sources are covered too:
            // azimuth goes from 0 to 351 degrees in steps of 9 and distance from 1 m to 2.95 m.
            processor.setAzimuth(9.0f * float(b));
            processor.setElevation(10.0f * std::sin(0.2f * float(b)));
            processor.setDistance(1.0f + 0.05f * float(b));
            BufferView view = monoView(const_cast<float*>(input.data() + b * kBlock), kBlock);
            const BufferView ears = processor.process(view);
            out.insert(out.end(), ears.channels[0], ears.channels[0] + kBlock);
            out.insert(out.end(), ears.channels[1], ears.channels[1] + kBlock);
        }
        return out;
    }

    static std::unique_ptr<IHrtfDatabase> database_;
};

std::unique_ptr<IHrtfDatabase> RealReflections::database_;

TEST_F(RealReflections, ARenderIsBitIdenticalForAnyWorkerCountAndWhenRepeated) {
    // More workers than lookup slots would share slots; stay within them.
    const std::size_t many = std::min<std::size_t>(4, HrtfDatabase::concurrencySlotCount());
    // The single-worker render is the reference. Its energy is checked first, since otherwise
    // silent outputs would compare equal and prove nothing.
    const auto one = render(1);
    double energy = 0.0;
    for (float v : one)
        energy += double(v) * v;
    ASSERT_GT(energy, 0.0);
    EXPECT_EQ(render(1), one);
    EXPECT_EQ(render(many), one) << many << " workers";
    EXPECT_EQ(render(0), one) << "the caller alone";
}

// A pool that runs a call's tasks in an order of its own and spreads them
// over its three worker indices by that order, as threads that come and go
// at different times would: the caller alone, in reverse or shuffled order.
class ReorderingPool final : public ITaskThreadPool {
public:
    explicit ReorderingPool(unsigned seed)
        : seed_(seed) {}
    std::size_t workerCount() const override { return 3; }
    void runInParallel(std::size_t count,
                       const std::function<void(std::size_t, std::size_t)>& task) override {
        std::vector<std::size_t> order(count);
        for (std::size_t i = 0; i < count; ++i)
            order[i] = count - 1 - i;
        if (seed_ != 0)
            std::shuffle(order.begin(), order.end(), std::mt19937(seed_ + calls_++));
        for (std::size_t i = 0; i < count; ++i)
            task(order[i], (i / 5) % 3);
    }

private:
    unsigned seed_;
    unsigned calls_ = 0;
};

// Replaces only the pool; the other objects come from the forwarding base, so a difference in
// output can only stem from task order or worker index.
class ReorderingFactory final : public test::ForwardingFactory {
public:
    explicit ReorderingFactory(unsigned seed)
        : seed_(seed) {}
    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const override {
        return std::make_unique<ReorderingPool>(seed_);
    }

private:
    unsigned seed_;
};

TEST_F(RealReflections, ImagesTakenInAnyOrderByAnyWorkerGiveTheSameOutput) {
    const auto expected = render(1);
    // Exact equality demands that no image's result depend on which worker rendered it or on what
    // that worker rendered before.
    EXPECT_EQ(render(ReorderingFactory(0)), expected) << "in reverse order";
    EXPECT_EQ(render(ReorderingFactory(17)), expected) << "shuffled";
}

TEST_F(RealReflections, FullAbsorptionIsSilent) {
    const auto out = render(2, 1.0f);
    EXPECT_EQ(out, std::vector<float>(out.size(), 0.0f));
}

} // namespace
} // namespace tk::dsp
