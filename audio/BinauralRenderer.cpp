#include "audio/BinauralRenderer.h"

#include <algorithm>
#include <utility>

#include "core/curves/SphericalPosition.h"
#include "core/engine/EngineConstants.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/BackgroundFreeing.h"
#include "core/rendering/IRenderObserver.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/IFactory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"

namespace tk::qel::audio {
namespace {
constexpr float kSpeedOfSound = 343.0f; // m/s

// The first min(frames, 256) frames of the processor's first two channels,
// added into the output at `offset` (a one-channel result feeds both).
void addBlock(const dsp::BufferView& block, std::vector<float>& left, std::vector<float>& right,
              std::size_t offset) {
    if (block.numChannels == 0)
        return;
    const std::size_t frames = std::min(block.numFrames, core::kPositionBlockFrames);
    const float* fromLeft = block.channels[0];
    const float* fromRight = block.channels[block.numChannels > 1 ? 1 : 0];
    for (std::size_t i = 0; i < frames; ++i) {
        left[offset + i] += fromLeft[i];
        right[offset + i] += fromRight[i];
    }
}

// Frames [offset, offset + count) of the source's channels summed sample by
// sample and scaled by 1 / channels, into `mono`.
void monoSum(const core::AudioClip& source, std::size_t offset, std::size_t count, float* mono) {
    const std::size_t channels = source.getNumChannels();
    const float scale = 1.0f / static_cast<float>(channels);
    std::copy_n(source.getChannel(0).begin() + static_cast<std::ptrdiff_t>(offset), count, mono);
    for (std::size_t c = 1; c < channels; ++c) {
        const std::vector<float>& channel = source.getChannel(c);
        for (std::size_t i = 0; i < count; ++i)
            mono[i] += channel[offset + i];
    }
    if (channels > 1) {
        for (std::size_t i = 0; i < count; ++i)
            mono[i] *= scale;
    }
}
} // namespace

BinauralRenderer::BinauralRenderer(const dsp::IFactory& factory)
    : factory_(factory)
    , database_(factory.createHrtfDatabase(dsp::HrtfPhase::MinimumPhase)) {}

BinauralRenderer::~BinauralRenderer() = default;

std::optional<core::AudioClip>
BinauralRenderer::render(const core::AudioClip& source,
                         const std::vector<core::SphericalPosition>& positions, float roomWidth,
                         float roomHeight, float roomDepth, float absorption,
                         const core::RenderOptionsData& options, core::IRenderObserver& observer) {
    if (source.isEmpty() || positions.empty())
        return std::nullopt;
    // The render worker must survive whatever a render runs into: a failure
    // ends this job only, with no result.
    try {
        return renderBlocks(source, positions, roomWidth, roomHeight, roomDepth, absorption,
                            options, observer);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<core::AudioClip> BinauralRenderer::renderBlocks(
    const core::AudioClip& source, const std::vector<core::SphericalPosition>& positions,
    float roomWidth, float roomHeight, float roomDepth, float absorption,
    const core::RenderOptionsData& options, core::IRenderObserver& observer) {
    createProcessors();
    const float doppler = options.doppler / 100.0f;
    source_->setDopplerAmount(doppler);
    reflections_->setDopplerAmount(doppler);
    reflections_->setRoomWidth(roomWidth);
    reflections_->setRoomHeight(roomHeight);
    reflections_->setRoomDepth(roomDepth);
    reflections_->setAbsorptionCoef(absorption);
    // The room's absorption drives both the reflections' gain and their
    // low-pass.
    reflections_->setAbsorptionLowPassCutoff(absorption);
    reflections_->setFirstOrderReflectionEnabled(options.firstOrderReflections);
    reflections_->setSecondOrderReflectionEnabled(options.secondOrderReflections);
    reflections_->setThirdOrderReflectionEnabled(options.thirdOrderReflections);
    reflections_->setFourthOrderReflectionEnabled(options.fourthOrderReflections);

    // The input is taken and the output's memory filled block by block, so
    // that a cancel is seen within a block of the start, not after a whole
    // sound's memory has been copied and cleared.
    const std::size_t frames = source.getNumSamples();
    const std::size_t blocks = positions.size();
    std::vector<float> left;
    std::vector<float> right;
    left.reserve(blocks * core::kPositionBlockFrames);
    right.reserve(blocks * core::kPositionBlockFrames);

    dsp::BufferView input;
    input.channels[0] = inputBlock_.data();
    input.numChannels = 1;
    input.numFrames = core::kPositionBlockFrames;
    for (std::size_t i = 0; i < blocks; ++i) {
        moveTo(positions[i]);
        const std::size_t offset = i * core::kPositionBlockFrames;
        const std::size_t available =
            offset < frames ? std::min(core::kPositionBlockFrames, frames - offset) : 0;
        monoSum(source, offset, available, inputBlock_.data());
        std::fill(inputBlock_.begin() + static_cast<std::ptrdiff_t>(available), inputBlock_.end(),
                  0.0f);
        left.resize(offset + core::kPositionBlockFrames, 0.0f); // within the reserve
        right.resize(offset + core::kPositionBlockFrames, 0.0f);
        if (options.direct)
            addBlock(source_->process(input), left, right, offset);
        addBlock(reflections_->process(input), left, right, offset);
        if (!observer.blockRendered(i + 1, blocks)) {
            // What was rendered goes back on the freeing thread: whoever
            // cancelled does not wait for it.
            core::freeInBackground(std::move(left));
            core::freeInBackground(std::move(right));
            return std::nullopt;
        }
    }
    return core::AudioClip({std::move(left), std::move(right)}, source.getSampleRate());
}

void BinauralRenderer::createProcessors() {
    // The old processors go first, so that two sets (the reflections' worker
    // threads among them) never exist at once.
    source_.reset();
    reflections_.reset();
    source_ = factory_.createBinauralVirtualSourceProcessor(*database_);
    source_->setGain(1.0f);
    source_->setAbsorptionLowPassCutoff(0.0f);
    reflections_ = factory_.createSparseReflectionProcessor(*database_);
    reflections_->setReflectionLevel(1.0f);
}

void BinauralRenderer::moveTo(const core::SphericalPosition& position) {
    source_->setAzimuth(position.azimuth);
    source_->setElevation(position.elevation);
    source_->setDistance(position.distance);
    source_->setTargetDelaySamples(position.distance / kSpeedOfSound *
                                   static_cast<float>(core::kEngineRate));
    reflections_->setAzimuth(position.azimuth);
    reflections_->setElevation(position.elevation);
    reflections_->setDistance(position.distance);
}

} // namespace tk::qel::audio
