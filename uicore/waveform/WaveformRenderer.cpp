/*
 * Draws one or two channels as peak columns or as a connected line, depending on how many values
 * fall on a pixel, and can lay the first channel's peaks across a path. Every setter that installs
 * new data ends in the one that also stores the range and empties the peak cache. Painting reads
 * through valuesOf, which fits the range to each channel, and gets its column heights from
 * peaksOf.
 */
#include "uicore/waveform/WaveformRenderer.h"

#include "uicore/waveform/PeakBins.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tk::uicore {

namespace {

// Above this many values per pixel the data is drawn as peak columns.
constexpr float kColumnDensity = 2.0f;
// At or below this many values per pixel every value also gets a dot.
constexpr float kDotDensity = 0.2f;
constexpr float kDotSize = 4.0f;
constexpr float kPlayheadThickness = 2.0f;
// Enough for both channels at two layouts (a box and a path) at once.
constexpr std::size_t kMaxCachedLayouts = 4;

// A 1-px line from (x, top) to (x, bottom), as JUCE strokes it, without
// building a path per column.
void fillVerticalLine(juce::Graphics& g, float x, float top, float bottom) {
    g.fillRect(x - 0.5f, top, 1.0f, bottom - top);
}

// A path flattened once (with JUCE's measuring tolerance, as getLength and
// getPointAlongPath use it), read at distances that never decrease: each read
// costs a step forward instead of a walk from the start, so the marks along
// a path cost linear rather than quadratic time.
class PathWalk {
public:
    // Only a reference is kept, so the list must outlive the walk.
    explicit PathWalk(const std::vector<juce::Line<float>>& lines)
        : lines_(lines) {}

    // The point `distance` along the path (the end past it), as
    // juce::Path::getPointAlongPath gives it.
    juce::Point<float> pointAt(float distance) {
        // With segments of length 4 and 6, distance 7 skips the first and reads 3 into the second.
        // Skipped segments are never revisited, hence the need for distances that do not decrease.
        while (index_ < lines_.size() && distance - start_ > lines_[index_].getLength()) {
            start_ += lines_[index_].getLength();
            ++index_;
        }
        if (index_ == lines_.size())
            return lines_.empty() ? juce::Point<float>() : lines_.back().getEnd();
        return lines_[index_].getPointAlongLine(distance - start_);
    }

private:
    const std::vector<juce::Line<float>>& lines_;
    std::size_t index_ = 0;
    float start_ = 0.0f;
};

std::vector<juce::Line<float>> flatten(const juce::Path& path) {
    std::vector<juce::Line<float>> lines;
    juce::PathFlatteningIterator it(path, {}, juce::Path::defaultToleranceForMeasurement);
    while (it.next())
        lines.emplace_back(it.x1, it.y1, it.x2, it.y2);
    return lines;
}

} // namespace

void WaveformRenderer::setWaveformData(const Channels& channels) {
    // Setting the very list already held changes nothing: it avoids a copy and keeps the current
    // range and cached peaks.
    if (channels_ && &channels == channels_.get())
        return;
    setWaveformData(std::make_shared<const Channels>(channels));
}

void WaveformRenderer::setWaveformData(std::shared_ptr<const Channels> channels) {
    // The huge end means "to the last value", since valuesOf cuts it down to each channel's
    // length.
    setWaveformData(std::move(channels), 0, std::numeric_limits<std::int64_t>::max());
}

void WaveformRenderer::setWaveformData(std::shared_ptr<const Channels> channels, std::int64_t begin,
                                       std::int64_t end) {
    channels_ = std::move(channels);
    begin_ = begin;
    end_ = end;
    // Cache entries are keyed by channel and bin count only, so peaks of the old data or range
    // would otherwise be taken for the new.
    peakCache_.clear();
}

std::pair<std::int64_t, std::int64_t> WaveformRenderer::getWaveformRange() const {
    if (channels().empty())
        return {0, 0};
    // The start is recovered from where the clamped span begins, so the result is what is drawn,
    // not what was asked for: 90 to 500 over 100 values gives {90, 100}.
    const auto first = static_cast<std::int64_t>(valuesOf(0).data() - channels()[0].data());
    return {first, first + static_cast<std::int64_t>(valuesOf(0).size())};
}

// The end is clamped from the clamped begin upwards, so a reversed or out-of-range request yields
// an empty span: 50 to 20 over 100 values becomes [50, 50).
std::span<const float> WaveformRenderer::valuesOf(std::size_t channel) const {
    const auto& values = channels()[channel];
    const auto count = static_cast<std::int64_t>(values.size());
    const std::int64_t begin = std::clamp<std::int64_t>(begin_, 0, count);
    const std::int64_t end = std::clamp<std::int64_t>(end_, begin, count);
    return {values.data() + begin, static_cast<std::size_t>(end - begin)};
}

const WaveformRenderer::Channels& WaveformRenderer::channels() const {
    // Gives callers a lasting empty list to refer to when no data is held.
    static const Channels none;
    return channels_ ? *channels_ : none;
}

// The reference points into the cache, so it must be used before the next peaksOf call or data
// change. When the cache is full the entry added first is dropped, however recently it was used.
const std::vector<float>& WaveformRenderer::peaksOf(std::size_t channel, std::int64_t bins) const {
    for (const auto& cached : peakCache_)
        if (cached.channel == channel && cached.bins == bins)
            return cached.peaks;
    if (peakCache_.size() >= kMaxCachedLayouts)
        peakCache_.erase(peakCache_.begin());
    peakCache_.push_back({channel, bins, computePeaks(valuesOf(channel), bins)});
    return peakCache_.back().peaks;
}

void WaveformRenderer::paintWaveform(juce::Graphics& g, const juce::Rectangle<float>& area,
                                     const juce::Colour& colour) const {
    g.setColour(colour);
    const auto count = channels().size();
    // Any other number of channels draws nothing.
    if (count == 1) {
        paintChannel(g, 0, area);
    } else if (count == 2) {
        const float topHeight = std::min(area.getHeight(), area.getHeight() * 0.5f);
        paintChannel(g, 0, area.withHeight(topHeight));
        paintChannel(g, 1, area.withTrimmedTop(topHeight));
    }
}

void WaveformRenderer::paintChannel(juce::Graphics& g, std::size_t channel,
                                    const juce::Rectangle<float>& area) const {
    const auto values = valuesOf(channel);
    const auto count = static_cast<std::int64_t>(values.size());
    const float x = area.getX();
    const float w = area.getWidth();
    // Written as a negation so that a NaN width is rejected too; the density below divides by it.
    if (count == 0 || !(w > 0.0f))
        return;

    const float centre = area.getY() + area.getHeight() * 0.5f;
    const float half = area.getHeight() * 0.5f;
    // Values per pixel choose the style. Over 400 pixels, 44100 values (about 110 each) become
    // columns, 600 (1.5) a plain line and 60 (0.15) a line with dots.
    const float density = static_cast<float>(count) / w;

    if (density > kColumnDensity) {
        const auto columns = static_cast<std::int64_t>(std::floor(w / kColumnSpacing));
        if (columns == 0)
            return;
        const auto& peaks = peaksOf(channel, columns);
        for (std::int64_t k = 0; k < columns; ++k) {
            // Peaks are magnitudes, so a column extends equally above and below the centre; a peak
            // above 1 reaches beyond the area.
            const float reach = half * peaks[static_cast<std::size_t>(k)];
            fillVerticalLine(g, x + kColumnSpacing * static_cast<float>(k), centre - reach,
                             centre + reach);
        }
        return;
    }

    // Spreads the values so that the first sits on the left edge and the last on the right: of 5
    // values across 400 pixels, value 1 is 100 pixels in. A single value stays at the left, which
    // avoids dividing by zero. The sign is kept here, and positive values go up.
    const auto pointAt = [&](std::int64_t i) {
        const float px = count < 2 ? x
                                   : x + w * static_cast<float>(static_cast<double>(i) /
                                                                static_cast<double>(count - 1));
        return juce::Point<float>(px, centre - half * values[static_cast<std::size_t>(i)]);
    };

    juce::Path line;
    line.startNewSubPath(pointAt(0));
    for (std::int64_t i = 1; i < count; ++i)
        line.lineTo(pointAt(i));
    g.strokePath(line, juce::PathStrokeType(1.0f));

    if (density <= kDotDensity)
        for (std::int64_t i = 0; i < count; ++i) {
            const auto p = pointAt(i);
            g.fillEllipse(p.x - kDotSize / 2.0f, p.y - kDotSize / 2.0f, kDotSize, kDotSize);
        }
}

void WaveformRenderer::paintWaveformAlongPath(juce::Graphics& g, const juce::Path& path,
                                              float amplitude, const juce::Colour& colour) const {
    if (channels().empty() || valuesOf(0).empty())
        return;
    const float length = path.getLength();
    if (!(length > 0.0f))
        return;
    const auto marks = static_cast<std::int64_t>(std::floor(length / kColumnSpacing));
    if (marks == 0)
        return;

    // One bin per mark, so mark k below reads peak k.
    const auto& peaks = peaksOf(0, marks);
    const auto lines = flatten(path);
    // Three walks, because one that switched between the points before, after and at each mark
    // would have to step backwards.
    PathWalk before(lines);
    PathWalk after(lines);
    PathWalk at(lines);
    // Every mark in one path, stroked once.
    juce::Path strokes;
    for (std::int64_t k = 0; k < marks; ++k) {
        const float s = kColumnSpacing * static_cast<float>(k);
        // The direction at a mark is taken from the chord between points 1.5 before and after it,
        // cut off at the path's ends.
        const auto from = before.pointAt(std::max(s - 1.5f, 0.0f));
        const auto to = after.pointAt(std::min(s + 1.5f, length));
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float l = std::hypot(dx, dy);
        const auto point = at.pointAt(s);
        // Where both points coincide, as on a path that doubles back, there is no direction to
        // divide by, so the mark is left out.
        if (!(l > 0.0f))
            continue;
        const float reach = amplitude * peaks[static_cast<std::size_t>(k)];
        // The unit direction turned by a quarter and scaled: a path running right, (1, 0), gives
        // (0, reach), a vertical mark of total length 2 · reach centred on the path.
        const juce::Point<float> normal(-dy / l * reach, dx / l * reach);
        strokes.startNewSubPath(point - normal);
        strokes.lineTo(point + normal);
    }
    g.setColour(colour);
    g.strokePath(strokes, juce::PathStrokeType(1.0f));
}

void WaveformRenderer::paintPlayhead(juce::Graphics& g, const juce::Rectangle<float>& area,
                                     const juce::Colour& colour) const {
    if (!playheadVisible_)
        return;
    // The position is not clamped here: 0.5 in an area 200 wide starting at 10 gives 110, and a
    // ratio above 1 falls to the right of the area.
    const float px = area.getX() + playheadPosition_ * area.getWidth();
    g.setColour(colour);
    g.drawLine(px, area.getY(), px, area.getBottom(), kPlayheadThickness);
}

} // namespace tk::uicore
