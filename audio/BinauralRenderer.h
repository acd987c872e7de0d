#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/curves/PositionTracks.h"
#include "core/engine/IBinauralRenderer.h"

namespace tk::dsp {
class IBinauralVirtualSourceProcessor;
class IFactory;
class IHrtfDatabase;
class ISparseEarlyReflectionProcessor;
} // namespace tk::dsp

namespace tk::qel::audio {

// Renders a gesture's sound along its track of source positions to a
// two-channel binaural clip, ahead of time: the direct sound through one
// binaural virtual source, the early reflections of a shoebox room (orders 1
// to 4) through the sparse image-source processor, both over the embedded
// minimum-phase head-related responses. The reverb tail is not part of the
// render; the engine adds it live.
//
// One position per 256-frame block; the result is as long as the track
// (positions * 256 frames), not the source, so delays and reflections ring
// out over the silence that follows the sound.
//
// Threads: built on the message thread; render() runs on the render worker,
// one render at a time. It never lets an exception out: a render that fails
// (a DSP error, memory, a throwing observer) ends with no value, like a
// cancelled one.
class BinauralRenderer final : public core::IBinauralRenderer {
public:
    // Builds the head-related response database (minimum phase); the factory
    // must outlive the renderer.
    explicit BinauralRenderer(const dsp::IFactory& factory);
    ~BinauralRenderer() override;

    BinauralRenderer(const BinauralRenderer&) = delete;
    BinauralRenderer& operator=(const BinauralRenderer&) = delete;

    // No value when the source is empty or the track is (the observer is not
    // called then), when the observer returns false after a block, or when
    // the render fails. The result's rate is the source's.
    std::optional<core::AudioClip> render(const core::AudioClip& source,
                                          const std::vector<core::SphericalPosition>& positions,
                                          float roomWidth, float roomHeight, float roomDepth,
                                          float absorption, const core::RenderOptionsData& options,
                                          core::IRenderObserver& observer) override;

private:
    std::optional<core::AudioClip>
    renderBlocks(const core::AudioClip& source,
                 const std::vector<core::SphericalPosition>& positions, float roomWidth,
                 float roomHeight, float roomDepth, float absorption,
                 const core::RenderOptionsData& options, core::IRenderObserver& observer);
    // New processors for every render, so that no state carries over.
    void createProcessors();
    void moveTo(const core::SphericalPosition& position);

    const dsp::IFactory& factory_;
    std::unique_ptr<dsp::IHrtfDatabase> database_;
    std::unique_ptr<dsp::IBinauralVirtualSourceProcessor> source_;
    std::unique_ptr<dsp::ISparseEarlyReflectionProcessor> reflections_;
    std::array<float, core::kPositionBlockFrames> inputBlock_{};
};

} // namespace tk::qel::audio
