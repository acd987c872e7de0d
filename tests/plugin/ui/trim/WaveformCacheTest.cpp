// The trim overlay's waveform cache: which samples a ratio range gives, that
// a file is decoded once, and that no ratio reads past a long sound's end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plugin/ui/trim/WaveformCache.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

using test::TestFolders;

// Channel c holds (i mod 8192 + 8192 c) / 32768 at frame i: ramps that 16-bit
// samples hold exactly.
float rampAt(std::size_t channel, std::size_t frame) {
    return static_cast<float>(frame % 8192 + 8192 * channel) / 32768.0f;
}

std::vector<std::vector<float>> ramps(int channels, int frames) {
    std::vector<std::vector<float>> result(static_cast<std::size_t>(channels));
    for (std::size_t c = 0; c < result.size(); ++c)
        for (int i = 0; i < frames; ++i)
            result[c].push_back(rampAt(c, static_cast<std::size_t>(i)));
    return result;
}

class WaveformCacheTest : public ::testing::Test {
protected:
    std::string write(const char* name, int channels, int frames) {
        const auto file = folders.folder().getChildFile(name);
        EXPECT_TRUE(test::writeSoundFile(file, false, 48000.0, 16, ramps(channels, frames)));
        return TestFolders::path(file);
    }

    TestFolders folders;
    WaveformCache cache;
};

TEST_F(WaveformCacheTest, RatiosPickTheSamplesBetweenThemAtLeastOne) {
    const auto path = write("thousand.wav", 2, 1000);
    struct Case {
        float a;
        float b;
        std::size_t first;
        std::size_t count;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, 1.0f, 0, 1000},   {0.5f, 0.5f, 500, 1}, // an empty range still shows its sample
        {0.9f, 0.2f, 200, 700},                        // either order
        {-3.0f, 7.0f, 0, 1000},                        // clamped
        {1.0f, 1.0f, 999, 1},                          // the very end shows the last sample
        {0.9995f, 1.0f, 999, 1}, {nan, 0.25f, 0, 250}, // NaN counts as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
        const auto slice = cache.read(path, c.a, c.b);
        ASSERT_EQ(slice.size(), 2u);
        for (std::size_t channel = 0; channel < 2; ++channel) {
            ASSERT_EQ(slice[channel].size(), c.count);
            EXPECT_FLOAT_EQ(slice[channel].front(), rampAt(channel, c.first));
        }
    }
    EXPECT_EQ(cache.getDecodeCount(), 1) << "decoded once for every range";
}

TEST_F(WaveformCacheTest, AnotherFileReplacesTheCacheAndAnUnreadableOneIsTriedAgain) {
    const auto first = write("first.wav", 1, 100);
    const auto second = write("second.wav", 2, 50);
    EXPECT_EQ(cache.read(first, 0.0f, 1.0f).size(), 1u);
    EXPECT_EQ(cache.read(first, 0.2f, 0.4f).size(), 1u);
    EXPECT_EQ(cache.getDecodeCount(), 1);
    EXPECT_EQ(cache.read(second, 0.0f, 1.0f).at(0).size(), 50u);
    EXPECT_EQ(cache.getDecodeCount(), 2);

    const auto missing = TestFolders::path(folders.folder().getChildFile("later.wav"));
    EXPECT_TRUE(cache.read(missing, 0.0f, 1.0f).empty());
    EXPECT_TRUE(cache.read(missing, 0.0f, 1.0f).empty());
    EXPECT_EQ(cache.getDecodeCount(), 4) << "a failure is not remembered";
    write("later.wav", 1, 10);
    EXPECT_EQ(cache.read(missing, 0.0f, 1.0f).at(0).size(), 10u);

    const auto junk = folders.folder().getChildFile("junk.wav");
    ASSERT_TRUE(junk.replaceWithText("RIFF not really"));
    EXPECT_TRUE(cache.read(TestFolders::path(junk), 0.0f, 1.0f).empty());
    EXPECT_TRUE(cache.read("relative/path.wav", 0.0f, 1.0f).empty());
}

// Ten minutes of stereo at 48 kHz: 28.8 million frames, where a float ratio
// just below 1 times the length rounds to the length itself in float.
TEST_F(WaveformCacheTest, ATenMinuteStereoSoundIsNeverReadPastItsEnd) {
    constexpr int kFrames = 10 * 60 * 48000;
    const auto path = write("ten-minutes.wav", 2, kFrames);
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    struct Case {
        float a;
        float b;
        std::size_t first;
        std::size_t count;
    };
    const Case cases[] = {
        {justBelowOne, justBelowOne, kFrames - 1, 1},
        {justBelowOne, 1.0f, kFrames - 1, 1},
        {1.0f, 1.0f, kFrames - 1, 1},
        {0.5f, 1.0f, kFrames / 2, kFrames / 2},
    };
    for (const auto& c : cases) {
        const auto slice = cache.read(path, c.a, c.b);
        ASSERT_EQ(slice.size(), 2u);
        ASSERT_EQ(slice[1].size(), c.count);
        EXPECT_FLOAT_EQ(slice[1].front(), rampAt(1, c.first));
        EXPECT_FLOAT_EQ(slice[1].back(), rampAt(1, c.first + c.count - 1));
    }
    EXPECT_EQ(cache.getDecodeCount(), 1);
}

} // namespace
} // namespace tk::qel
