#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tk::uicore {

// Holds a sound's amplitude values per channel and a playhead, and paints
// them into a rectangle or across a path. Dense data (more than two values per
// pixel) is drawn as one peak line every 3 px; sparse data as a connected
// line, with a dot on each value when they are more than five pixels apart.
//
// The peaks of a layout are computed on its first paint and kept until the
// data changes, so a repaint (a moving playhead, a hover) never walks a long
// sound again. [message thread]
class WaveformRenderer {
public:
    static constexpr float kColumnSpacing = 3.0f;

    using Channels = std::vector<std::vector<float>>;

    // Copies the channels.
    void setWaveformData(const Channels& channels);
    // Shares the channels without a copy (null for none): a long sound held
    // elsewhere is drawn from where it is.
    void setWaveformData(std::shared_ptr<const Channels> channels);
    // Shares the channels without a copy and draws only their values
    // [begin, end) (clamped to each channel): a zoomed part of a long sound
    // held elsewhere is drawn from where it is, never copied.
    void setWaveformData(std::shared_ptr<const Channels> channels, std::int64_t begin,
                         std::int64_t end);
    // True only without any channel: one empty channel is data.
    bool isEmpty() const { return channels().empty(); }
    // The channels of which getWaveformRange() is drawn.
    const Channels& getWaveformData() const { return channels(); }
    // The values [first, second) of the first channel that are drawn: all of
    // them unless a range was given.
    std::pair<std::int64_t, std::int64_t> getWaveformRange() const;

    void setPlayheadPosition(float ratio) { playheadPosition_ = ratio; }
    float getPlayheadPosition() const { return playheadPosition_; }
    void setPlayheadVisibility(bool visible) { playheadVisible_ = visible; }
    bool isPlayheadVisible() const { return playheadVisible_; }

    // One channel fills the area; two share it, the first on top. Any other
    // channel count paints nothing.
    void paintWaveform(juce::Graphics& g, const juce::Rectangle<float>& area,
                       const juce::Colour& colour) const;
    // Channel 0 as marks across the path every 3 px of its length, reaching
    // `amplitude` px to either side at full scale.
    void paintWaveformAlongPath(juce::Graphics& g, const juce::Path& path, float amplitude,
                                const juce::Colour& colour) const;
    void paintPlayhead(juce::Graphics& g, const juce::Rectangle<float>& area,
                       const juce::Colour& colour) const;

private:
    struct CachedPeaks {
        std::size_t channel;
        std::int64_t bins;
        std::vector<float> peaks;
    };

    void paintChannel(juce::Graphics& g, std::size_t channel,
                      const juce::Rectangle<float>& area) const;
    const std::vector<float>& peaksOf(std::size_t channel, std::int64_t bins) const;

    const Channels& channels() const;
    // The values of the channel that are drawn.
    std::span<const float> valuesOf(std::size_t channel) const;

    std::shared_ptr<const Channels> channels_;
    std::int64_t begin_ = 0;
    std::int64_t end_ = std::numeric_limits<std::int64_t>::max();
    float playheadPosition_ = 0.0f;
    bool playheadVisible_ = false;
    mutable std::vector<CachedPeaks> peakCache_;
};

} // namespace tk::uicore
