/*
 * Checks waveform drawing at two levels: the integer arithmetic that splits values into bins and
 * takes their peaks, and the pixels a renderer leaves in a small in-memory image. A paint test
 * gives data to a renderer, paints through paintWith into a transparent image, then probes pixels
 * with lit or blank. Those probes read alpha alone, so they measure coverage and not colour.
 * Expected positions are worked out by hand from the area, the number of values and the 3-px
 * column spacing, so a change to any of these moves the pixels to probe.
 */
#include "uicore/waveform/WaveformRenderer.h"
#include "uicore/waveform/PeakBins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tk::uicore {
namespace {

// The boxes painted below end inside this size. JUCE returns a transparent colour for a pixel
// outside the image, so a probe beyond the border would satisfy any "not lit" expectation without
// testing anything.
constexpr int kImageWidth = 130;
constexpr int kImageHeight = 110;
// Opaque ink, so the alpha of a painted pixel tells how much of it is covered.
const juce::Colour kInk{0xFFFFFFFF};

using Channels = std::vector<std::vector<float>>;

juce::Image paintWith(const std::function<void(juce::Graphics&)>& draw) {
    // The final true clears the image to transparent, so any alpha found later was put there by
    // draw.
    juce::Image image(juce::Image::ARGB, kImageWidth, kImageHeight, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

bool lit(const juce::Image& image, int x, int y) {
    // Alpha runs to 255, so a half-covered pixel (about 127) counts as lit and one covered by a
    // third (about 85) does not.
    return image.getPixelAt(x, y).getAlpha() > 100;
}

// Stricter than lit: even a faint antialiased trace makes the image count as painted.
bool blank(const juce::Image& image) {
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

// Uses a fresh renderer for each picture, so nothing kept from an earlier paint can affect the
// result.
juce::Image paintBox(const Channels& channels, juce::Rectangle<float> area) {
    WaveformRenderer renderer;
    renderer.setWaveformData(channels);
    return paintWith([&](juce::Graphics& g) { renderer.paintWaveform(g, area, kInk); });
}

TEST(PeakBins, BinsTileTheValuesInSixtyFourBitArithmetic) {
    // A ten-minute stereo sound at 48 kHz: k × N passes 2^31 from the 75th
    // column of 333 on.
    const std::int64_t n = 10LL * 60 * 48000;
    // 28,800,000 values do not divide evenly by 333 (86,486.49 each), so that case needs bins of
    // unequal length, while 1, 3 and 1000 divide exactly.
    for (const std::int64_t bins : {1LL, 3LL, 333LL, 1000LL}) {
        // Holds the end of the previous bin. Requiring the next bin to begin there rules out both
        // gaps and overlaps.
        std::int64_t expectedBegin = 0;
        for (std::int64_t k = 0; k < bins; ++k) {
            const auto bin = peakBin(k, n, bins);
            // Fatal assertions, because each expectation builds on the previous bin and one wrong
            // bin would make the later ones fail too.
            ASSERT_EQ(bin.begin, expectedBegin) << bins << " bins, bin " << k;
            ASSERT_GT(bin.end, bin.begin);
            ASSERT_LE(bin.end, n);
            expectedBegin = bin.end;
        }
        EXPECT_EQ(expectedBegin, n) << "the last bin ends at the last value";
    }
}

TEST(PeakBins, FewerValuesThanBinsRepeatValuesAndNeverReadPastTheEnd) {
    // Bin k begins at 3k / 10 rounded down: k = 3 gives 0, k = 4 gives 1, k = 7 gives 2. The next
    // bin often begins at the same value, so the end has to be at least begin + 1, or the bin
    // would be empty.
    const std::vector<PeakBin> expected = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 2},
                                           {1, 2}, {1, 2}, {2, 3}, {2, 3}, {2, 3}};
    for (std::int64_t k = 0; k < 10; ++k) {
        const auto bin = peakBin(k, 3, 10);
        EXPECT_EQ(bin.begin, expected[static_cast<std::size_t>(k)].begin) << k;
        EXPECT_EQ(bin.end, expected[static_cast<std::size_t>(k)].end) << k;
    }
}

TEST(PeakBins, PeakIsTheLargestMagnitudeAndSkipsNaN) {
    // Three bins take four values each. The largest magnitudes are 0.7 from −0.7, 0.2, and 0.95
    // from −0.95; the NaN closes the first bin and must not displace the peak found before it.
    const std::vector<float> values = {0.1f, -0.7f, 0.3f, std::nanf(""), 0.2f, -0.1f,
                                       0.0f, 0.0f,  0.9f, -0.95f,        0.5f, 0.4f};
    EXPECT_EQ(computePeaks(values, 3), (std::vector<float>{0.7f, 0.2f, 0.95f}));
    EXPECT_EQ(computePeaks(values, 1), (std::vector<float>{0.95f}));
    // No values, or no bins to put them in, gives an empty result rather than a list of zeros.
    EXPECT_TRUE(computePeaks({}, 4).empty());
    EXPECT_TRUE(computePeaks(values, 0).empty());
}

TEST(WaveformRenderer, DenseDataDrawsOnePeakColumnEveryThreePixels) {
    // 1000 values in 100 px: 33 columns at x, x + 3, …, x + 96. The area
    // starts half a pixel in, so each 1-px column fills exactly one pixel.
    const auto image = paintBox({std::vector<float>(1000, 0.5f)}, {10.5f, 0.0f, 100.0f, 40.0f});
    for (int k = 0; k < 33; ++k) {
        // With peak 0.5 in a 40-px box the column runs 10 px either side of the centre at 20, so
        // rows 15 and 25 are inside and row 8 is outside.
        const int x = 10 + 3 * k;
        EXPECT_TRUE(lit(image, x, 15)) << "column " << k;
        EXPECT_TRUE(lit(image, x, 25)) << "column " << k;
        EXPECT_FALSE(lit(image, x, 8)) << "column " << k << " reaches only half height";
        EXPECT_FALSE(lit(image, x + 1, 20)) << "gap after column " << k;
        EXPECT_FALSE(lit(image, x + 2, 20)) << "gap after column " << k;
    }
    // 100 / 3 gives 33 whole columns. A 34th would start at 109.5, still inside the area but
    // without its full 3 px.
    EXPECT_FALSE(lit(image, 10 + 99, 20)) << "no 34th column";
}

// With both flags false the case expects a plain line without dots.
struct DensityCase {
    int values;
    bool columns;
    bool dots;
};

// The cases sit on both sides of each switch in a 100-px area: 201 values, just over two per
// pixel, give columns while 200 give a line, and dots appear at 20 values but not at 21.
TEST(WaveformRenderer, DensityChoosesColumnsLineOrDots) {
    // Values alternate ±0.5, so a line crosses the centre between values
    // while columns leave gaps, and dots sit 2 px either side of each value.
    for (const auto c : {DensityCase{201, true, false}, DensityCase{200, false, false},
                         DensityCase{21, false, false}, DensityCase{20, false, true},
                         DensityCase{10, false, true}}) {
        std::vector<float> values(static_cast<std::size_t>(c.values));
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = i % 2 == 0 ? 0.5f : -0.5f;
        const juce::Rectangle<float> area{10.5f, 0.0f, 100.0f, 40.0f};
        const auto image = paintBox({values}, area);

        // Looks at the two pixels after the first column over the full height. A line passing
        // through either of them at any row proves that there is no gap.
        bool gapsAfterFirstColumn = true;
        for (int y = 0; y < 40; ++y)
            gapsAfterFirstColumn = gapsAfterFirstColumn && !lit(image, 11, y) && !lit(image, 12, y);
        EXPECT_EQ(gapsAfterFirstColumn, c.columns) << c.values << " values: gaps between columns";
        if (!c.columns) {
            // Value 0 sits at (10.5, 10), value 1 at (10.5 + 100 / (N − 1), 30).
            const float step = 100.0f / static_cast<float>(c.values - 1);
            // Probes halfway between the first two values, where a line from +0.5 to −0.5 crosses
            // the centre. For 21 values the step is 5 px and the probe is at x = 13.
            EXPECT_TRUE(lit(image, juce::roundToInt(10.5f + step * 0.5f), 20))
                << c.values << " values: the line passes the centre";
            // Value 0 lies at y = 10 and the line leaves it downwards, so row 9 is lit just when a
            // dot reaches above the value.
            EXPECT_EQ(lit(image, 10, 9), c.dots) << c.values << " values: a dot above value 0";
        }
    }
}

// One value has no neighbour, so a spacing of width / (N − 1) would divide by zero. The dot is
// centred on (20, 20), which is a pixel corner, so the pixels on both sides of it are lit.
TEST(WaveformRenderer, SingleValueDrawsOneDotAtTheLeftEdge) {
    const auto image = paintBox({{0.0f}}, {20.0f, 0.0f, 100.0f, 40.0f});
    EXPECT_TRUE(lit(image, 19, 19));
    EXPECT_TRUE(lit(image, 20, 20));
    EXPECT_FALSE(lit(image, 25, 20));
}

TEST(WaveformRenderer, TwoChannelsShareTheHeightAndOtherCountsPaintNothing) {
    // Full-scale first channel over a silent second in a 101-px area: the
    // first fills 0 … 50.5, the second is a line at its centre 75.75.
    const juce::Rectangle<float> area{10.5f, 0.0f, 100.0f, 101.0f};
    const auto two =
        paintBox({std::vector<float>(1000, 1.0f), std::vector<float>(1000, 0.0f)}, area);
    // The first channel is centred at 25.25 and reaches 25.25 px each way, so rows 1 and 49 lie
    // just inside its ends. Rows 52 and 70 lie between it and the silent line at 75.75.
    EXPECT_TRUE(lit(two, 10, 1));
    EXPECT_TRUE(lit(two, 10, 49));
    EXPECT_FALSE(lit(two, 10, 52)) << "the first channel stays in its half";
    EXPECT_FALSE(lit(two, 10, 70));

    // The second and third channels are shorter than the first here, so a count of three must be
    // turned down before values are read by a common index.
    EXPECT_TRUE(blank(paintBox({{0.5f, 0.5f}, {0.5f}, {0.5f}}, area))) << "three channels";
    EXPECT_TRUE(blank(paintBox({}, area))) << "no channel";
    EXPECT_TRUE(blank(paintBox({{}}, area))) << "one empty channel";
    EXPECT_TRUE(blank(paintBox({{0.5f}}, {10.0f, 0.0f, 0.0f, 40.0f}))) << "zero width";
}

// Emptiness depends on the number of channels, not of values: one channel without values is not
// empty, although it paints nothing.
TEST(WaveformRenderer, EmptinessMeansNoChannelAtAll) {
    WaveformRenderer renderer;
    EXPECT_TRUE(renderer.isEmpty());
    renderer.setWaveformData(std::vector<std::vector<float>>{{}});
    EXPECT_FALSE(renderer.isEmpty());
    // The argument refers to the renderer's own data, so a setter that dropped the old data before
    // taking the new would lose both.
    renderer.setWaveformData(renderer.getWaveformData());
    EXPECT_EQ(renderer.getWaveformData().size(), 1u) << "assigning its own data keeps it";
}

// Both paints use the same area and the same number of values, so peaks kept from the first paint
// and matched by size alone would show up in the second. Peak 1.0 reaches row 2, while 0.1 stays
// within rows 18 to 22.
TEST(WaveformRenderer, NewDataReplacesPeaksOfAnEarlierPaint) {
    WaveformRenderer renderer;
    const juce::Rectangle<float> area{10.5f, 0.0f, 100.0f, 40.0f};
    renderer.setWaveformData({std::vector<float>(1000, 1.0f)});
    const auto loud = paintWith([&](juce::Graphics& g) { renderer.paintWaveform(g, area, kInk); });
    renderer.setWaveformData({std::vector<float>(1000, 0.1f)});
    const auto quiet = paintWith([&](juce::Graphics& g) { renderer.paintWaveform(g, area, kInk); });
    EXPECT_TRUE(lit(loud, 10, 2));
    EXPECT_FALSE(lit(quiet, 10, 2));
}

TEST(WaveformRenderer, TenMinuteStereoSoundShowsItsLastValues) {
    // 28,800,000 values per channel; the samples of both channels take about 230 MB, which matters
    // when this test runs beside others.
    const std::size_t n = 10u * 60u * 48000u;
    Channels channels(2, std::vector<float>(n, 0.0f));
    channels[0].back() = 1.0f; // a click at the very end of the left channel
    // With 40 columns each bin holds 720,000 values, and n / 2 is 20 × 720,000, the very first
    // value of bin 20. Column 20 must show it and column 19 must not, so an error of one value at
    // the boundary is noticed.
    channels[1][n / 2] = 1.0f;
    // Each channel gets 50 px, centred at 25 and 75. A full-scale peak therefore reaches row 5 in
    // the left half and row 55 in the right.
    const auto image = paintBox(channels, {0.5f, 0.0f, 120.0f, 100.0f});
    const int lastColumn = 3 * 39; // 40 columns over 120 px
    EXPECT_TRUE(lit(image, lastColumn, 5)) << "the last column holds the final sample";
    EXPECT_FALSE(lit(image, lastColumn - 3, 5));
    EXPECT_TRUE(lit(image, 3 * 20, 55)) << "the right channel's middle column";
    EXPECT_FALSE(lit(image, 3 * 19, 55));
}

// A part of shared channels draws exactly as a copy of that part would,
// dense or sparse, in a box or along a path, with the range clamped to the
// channels: a zoomed part of a long sound needs no copy.
TEST(WaveformRenderer, ARangeOfSharedChannelsDrawsAsItsCopyWould) {
    Channels stereo(2, std::vector<float>(3000));
    for (std::size_t i = 0; i < 3000; ++i) {
        // A ramp of period 97 that is quiet in the first half and loud in the second, so a range
        // that starts at the wrong value gives a visibly different picture. The second channel is
        // the inverse at half height.
        stereo[0][i] = static_cast<float>(i % 97) / 97.0f * (i < 1500 ? 0.2f : 0.9f);
        stereo[1][i] = -stereo[0][i] * 0.5f;
    }
    const auto shared = std::make_shared<const Channels>(stereo);
    // The first pair is the range asked for, the second the range it must become. −50…100 turns
    // into 0…100, 2900…9000 into 2900…3000, and the reversed 400…300 into the empty 400…400.
    const struct {
        std::int64_t begin;
        std::int64_t end;
        std::int64_t copiedBegin;
        std::int64_t copiedEnd;
    } cases[] = {
        {0, 3000, 0, 3000},       {1500, 3000, 1500, 3000}, {0, 1500, 0, 1500},
        {1000, 1040, 1000, 1040}, {2990, 3000, 2990, 3000}, {2999, 3000, 2999, 3000},
        {-50, 100, 0, 100},       {2900, 9000, 2900, 3000}, {400, 300, 400, 400},
    };
    // A curve, so that the marks turn with the path and a wrong position along it also changes
    // their angle.
    juce::Path path;
    path.startNewSubPath(5.0f, 60.0f);
    path.quadraticTo(60.0f, 5.0f, 125.0f, 60.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.begin << ".." << c.end);
        Channels copy;
        for (const auto& channel : stereo)
            copy.emplace_back(channel.begin() + c.copiedBegin, channel.begin() + c.copiedEnd);
        WaveformRenderer part;
        part.setWaveformData(shared, c.begin, c.end);
        WaveformRenderer copied;
        copied.setWaveformData(copy);
        EXPECT_EQ(part.getWaveformRange(), std::make_pair(c.copiedBegin, c.copiedEnd));
        // The getter gives the whole shared channels and not the chosen part; the range has to be
        // read from getWaveformRange.
        EXPECT_EQ(&part.getWaveformData(), shared.get()) << "shared, not copied";
        const juce::Rectangle<float> box{0.0f, 0.0f, 130.0f, 110.0f};
        const auto paintPart = [&](juce::Graphics& g) { part.paintWaveform(g, box, kInk); };
        const auto paintCopy = [&](juce::Graphics& g) { copied.paintWaveform(g, box, kInk); };
        const juce::Image partImage = paintWith(paintPart);
        const juce::Image copyImage = paintWith(paintCopy);
        const auto alongPart = [&](juce::Graphics& g) {
            part.paintWaveformAlongPath(g, path, 20.0f, kInk);
        };
        const auto alongCopy = [&](juce::Graphics& g) {
            copied.paintWaveformAlongPath(g, path, 20.0f, kInk);
        };
        const juce::Image partAlong = paintWith(alongPart);
        const juce::Image copyAlong = paintWith(alongCopy);
        // Counts unequal pixels so that a failing case gives one message, not thousands. No
        // tolerance is needed, since both renderers should draw the same shapes from the same
        // values. In the empty case both pictures simply match.
        int differing = 0;
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                differing += (partImage.getPixelAt(x, y) != copyImage.getPixelAt(x, y) ? 1 : 0) +
                             (partAlong.getPixelAt(x, y) != copyAlong.getPixelAt(x, y) ? 1 : 0);
        EXPECT_EQ(differing, 0);
    }
}

// The density rule at tiny widths: three values in 1.6 px are 1.9 per pixel and draw as a line. In
// 1.4 px they are 2.1 per pixel, which asks for columns, and 1.4 / 3 leaves room for none.
TEST(WaveformRenderer, ThreeSampleSoundDrawsAtAnyWidth) {
    const Channels sound = {{0.5f, -0.5f, 0.25f}};
    EXPECT_FALSE(blank(paintBox(sound, {0.0f, 0.0f, 120.0f, 40.0f})));
    EXPECT_FALSE(blank(paintBox(sound, {0.0f, 0.0f, 1.6f, 40.0f}))) << "a 1.6-px line";
    EXPECT_TRUE(blank(paintBox(sound, {0.0f, 0.0f, 1.4f, 40.0f}))) << "columns, but none fits";
}

// Pixels to probe on one straight open path. An empty litPixels list means that nothing is
// expected to be drawn at the places in darkPixels.
struct PathCase {
    const char* name;
    juce::Line<float> line;
    std::vector<juce::Point<int>> litPixels;
    std::vector<juce::Point<int>> darkPixels;
};

TEST(WaveformRenderer, MarksAcrossAPathEveryThreePixels) {
    // Amplitude 10 and a constant peak 0.5: marks reach 5 px either side.
    const std::vector<PathCase> cases = {
        {"horizontal, 30 px: ten vertical marks",
         {10.5f, 20.0f, 40.5f, 20.0f},
         {{10, 16}, {10, 24}, {37, 16}, {37, 24}},
         {{10, 13}, {11, 20}, {12, 20}, {40, 20}}},
        {"vertical, 30 px: ten horizontal marks",
         {20.0f, 10.5f, 20.0f, 40.5f},
         {{16, 10}, {24, 10}, {16, 37}},
         {{13, 10}, {20, 11}, {20, 12}, {20, 40}}},
        {"shorter than 3 px: no mark", {10.5f, 20.0f, 12.5f, 20.0f}, {}, {{10, 16}, {10, 24}}},
    };
    // One renderer serves all the cases, so painting along one path must leave nothing behind that
    // alters the next.
    WaveformRenderer renderer;
    // A constant value gives every mark the same length, whichever part of the data it stands for.
    // On 30 px the marks start at 10.5, 13.5, … 37.5, so pixel 40 at the end of the path stays
    // dark.
    renderer.setWaveformData({std::vector<float>(500, 0.5f)});
    for (const auto& c : cases) {
        juce::Path open;
        open.startNewSubPath(c.line.getStart());
        open.lineTo(c.line.getEnd());
        const auto image = paintWith(
            [&](juce::Graphics& g) { renderer.paintWaveformAlongPath(g, open, 10.0f, kInk); });
        for (const auto p : c.litPixels)
            EXPECT_TRUE(lit(image, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        for (const auto p : c.darkPixels)
            EXPECT_FALSE(lit(image, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(WaveformRenderer, PathNeedsDataInTheFirstChannel) {
    juce::Path path;
    path.startNewSubPath(10.5f, 20.0f);
    path.lineTo(40.5f, 20.0f);
    // The second data set has a value in its second channel, yet nothing may be drawn: a path
    // takes its marks from the first channel and does not fall back to another.
    for (const Channels& data : {Channels{}, Channels{{}, {0.5f}}}) {
        WaveformRenderer renderer;
        renderer.setWaveformData(data);
        EXPECT_TRUE(blank(paintWith(
            [&](juce::Graphics& g) { renderer.paintWaveformAlongPath(g, path, 10.0f, kInk); })));
    }
}

TEST(WaveformRenderer, PlayheadIsATwoPixelLineWhenVisible) {
    WaveformRenderer renderer;
    // Half of the 100-px area is x = 60, counted from the area's left edge at 10. Two pixels
    // centred there fill 59 and 60.
    renderer.setPlayheadPosition(0.5f);
    const juce::Rectangle<float> area{10.0f, 0.0f, 100.0f, 40.0f};
    // A position alone draws nothing, since the playhead starts hidden. No waveform data is set in
    // this test, so the playhead must not depend on it.
    EXPECT_TRUE(
        blank(paintWith([&](juce::Graphics& g) { renderer.paintPlayhead(g, area, kInk); })));
    renderer.setPlayheadVisibility(true);
    EXPECT_TRUE(renderer.isPlayheadVisible());
    const auto image = paintWith([&](juce::Graphics& g) { renderer.paintPlayhead(g, area, kInk); });
    EXPECT_TRUE(lit(image, 59, 20));
    EXPECT_TRUE(lit(image, 60, 20));
    EXPECT_FALSE(lit(image, 58, 20));
    EXPECT_FALSE(lit(image, 61, 20));
}

} // namespace
} // namespace tk::uicore
