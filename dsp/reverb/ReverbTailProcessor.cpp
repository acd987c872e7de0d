/*
 * Runs a convolution reverb whose impulse responses are built on a background thread and swapped
 * in between blocks. Setters write atomics and bump requests_; generatorLoop() copies them into a
 * snapshot, applies it, generates and leaves the result in pending_. process() collects that at
 * the start of a block, then sends each channel through its delay line and its convolver. Spent
 * hand-overs return through retired_, so the audio thread never has to free one. served_ follows
 * requests_ and tells waiters how far the generator has come.
 */
#include "dsp/reverb/ReverbTailProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/StereoView.h"
#include "dsp/base/ThreadPolicy.h"
#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/delay/IDelayLineProcessor.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

namespace tk::dsp {

// The audio thread reads or writes atomics of these kinds, and one that fell back on a hidden lock
// could block it.
static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(std::atomic<void*>::is_always_lock_free);

namespace {
// Both the size of the delay lines and the amount of silence clearHistory() writes derive from
// this value.
constexpr std::chrono::duration<double> kMaxPreDelay{0.1};
constexpr float kInitialDamping = 0.4f;
// Samples a delay line keeps beyond its longest delay (its interpolation's
// three taps), and one more for the rounding of that delay.
constexpr std::size_t kDelayRingSlack = 4;
} // namespace

// One generated response, ready for the convolvers, and its onset. After the
// audio thread adopted it, `responses` holds what the convolvers displaced.
struct ReverbTailProcessor::HandOver {
    std::vector<PreparedImpulseResponse> responses;
    float preDelayMs = 0.0f;
    // The link is part of the object, so retiring a hand-over needs no list node and no
    // allocation.
    HandOver* next = nullptr; // in the retired list
};

// One bit per setting: after only the width and the RT60 were set, the mask is 1 + 8 = 9, and the
// other settings keep the defaults of the objects they belong to.
enum ReverbTailProcessor::Setting : std::uint32_t {
    Width = 1u << 0,
    Height = 1u << 1,
    Depth = 1u << 2,
    Rt60 = 1u << 3,
    Scattering = 1u << 4,
    Damping = 1u << 5,
    Absorption = 1u << 6,
    StartIps = 1u << 7,
    EndIps = 1u << 8,
};

ReverbTailProcessor::ReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                                         float sampleRate, const IFactory& factory)
    : channels_(channels)
    , blockSize_(blockSize)
    , sampleRate_(sampleRate) {
    if (channels == 0)
        throw DspException("ReverbTailProcessor requires at least one channel");
    if (channels > BufferView::maxChannels)
        throw DspException("ReverbTailProcessor channel count exceeds BufferView::maxChannels");
    // A block size of 0 would also keep the loop in clearHistory() from advancing.
    if (blockSize == 0)
        throw DspException("ReverbTailProcessor requires a block size of at least one");

    {
        // The generator reads the responses' diffuse-field magnitude once,
        // here; the database (megabytes of direction lookup) is not kept.
        const std::unique_ptr<IHrtfDatabase> database =
            factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
        generator_ = factory.createReverbTailIRGenerator(channels, sampleRate, *database);
    }
    onsetEstimator_ = factory.createReverbTailOnsetEstimator();
    startLevelEstimator_ = factory.createReverbTailStartLevelEstimator();
    preDelayBuffer_.assign(blockSize, 0.0f);
    for (std::size_t c = 0; c < channels; ++c) {
        convolvers_.push_back(factory.createFFTConvolutionProcessor(blockSize));
        delays_.push_back(factory.createDelayLineProcessor(sampleRate, kMaxPreDelay));
        outputs_.emplace_back(blockSize, 0.0f);
        // A delay line sizes its output on its first block: do that here, with
        // silence, which leaves its (silent) history as it was.
        delays_.back()->process(
            stereoView(outputs_.back().data(), preDelayBuffer_.data(), blockSize));
    }
    // This goes straight to the generator without a bit in setMask_, so it holds until
    // setHFDamping() is called. No other thread exists yet, which makes the direct call possible.
    generator_->setHFDamping(kInitialDamping);

    // Started last, because the loop uses the generator, the estimators and the convolvers created
    // above.
    generatorThread_ = std::thread([this] { generatorLoop(); });
}

ReverbTailProcessor::~ReverbTailProcessor() {
    // The flag is raised before the two wake-ups, since the thread may be parked on started_ or on
    // requests_. Whichever wait it leaves, it meets the check of stopping_ before it generates
    // again.
    stopping_.store(true, std::memory_order_release);
    start();
    requestGeneration();
    if (generatorThread_.joinable())
        generatorThread_.join();
    // After the join nobody else touches the two pointers, so a response never taken and the spent
    // ones can be deleted here.
    delete pending_.exchange(nullptr, std::memory_order_acquire);
    freeRetired();
}

void ReverbTailProcessor::requestGeneration() noexcept {
    // The release pairs with the generator thread's acquire load of the counter, which makes the
    // relaxed writes a setter did before this call visible to it.
    requests_.fetch_add(1, std::memory_order_release);
    requests_.notify_one();
}

void ReverbTailProcessor::store(std::atomic<float>& slot, float value, Setting setting) noexcept {
    slot.store(value, std::memory_order_relaxed);
    // The request has to come after both writes. Should the generator read between them, the
    // request that follows makes it read again.
    setMask_.fetch_or(setting, std::memory_order_relaxed);
    requestGeneration();
}

void ReverbTailProcessor::setRoomWidth(float metres) {
    store(width_, metres, Width);
}
void ReverbTailProcessor::setRoomHeight(float metres) {
    store(height_, metres, Height);
}
void ReverbTailProcessor::setRoomDepth(float metres) {
    store(depth_, metres, Depth);
}
void ReverbTailProcessor::setRT60(std::chrono::duration<float> seconds) {
    store(rt60_, seconds.count(), Rt60);
}
void ReverbTailProcessor::setAmplitudeScattering(float scattering) {
    store(scattering_, scattering, Scattering);
}
void ReverbTailProcessor::setHFDamping(float damping) {
    store(damping_, damping, Damping);
}
void ReverbTailProcessor::setAbsorption(float absorption) {
    store(absorption_, absorption, Absorption);
}

void ReverbTailProcessor::setStartIps(std::size_t impulsesPerSecond) {
    startIps_.store(impulsesPerSecond, std::memory_order_relaxed);
    setMask_.fetch_or(StartIps, std::memory_order_relaxed);
    requestGeneration();
}

void ReverbTailProcessor::setEndIps(std::size_t impulsesPerSecond) {
    endIps_.store(impulsesPerSecond, std::memory_order_relaxed);
    setMask_.fetch_or(EndIps, std::memory_order_relaxed);
    requestGeneration();
}

bool ReverbTailProcessor::isResponseReady() const noexcept {
    const std::uint32_t target = requests_.load(std::memory_order_acquire);
    // Unlike waitUntilResponseReady(), this does not start the generator, so it stays false on a
    // tail that was never used. Across the wrap, served 0xFFFFFFFF against target 1 gives -2,
    // which is not ready.
    return static_cast<std::int32_t>(served_.load(std::memory_order_acquire) - target) >= 0;
}

void ReverbTailProcessor::clearHistory() noexcept {
    // A delay line keeps at most its longest delay plus the interpolation's
    // taps; writing silence over more than that leaves nothing of the past.
    const auto ringFrames = static_cast<std::size_t>(std::ceil(kMaxPreDelay.count() *
                                                               static_cast<double>(sampleRate_))) +
                            kDelayRingSlack;
    // process() refills this buffer before it uses it, so the zeros need no undoing.
    std::fill(preDelayBuffer_.begin(), preDelayBuffer_.end(), 0.0f);
    for (std::size_t c = 0; c < channels_; ++c) {
        std::fill(outputs_[c].begin(), outputs_[c].end(), 0.0f);
        // Whole blocks are written, so the length rounds up: at 48000 Hz the ring counts 4804
        // frames, which takes 10 blocks of 512. The delayed output is discarded.
        for (std::size_t written = 0; written < ringFrames; written += blockSize_)
            delays_[c]->process(stereoView(outputs_[c].data(), preDelayBuffer_.data(), blockSize_));
        convolvers_[c]->clearHistory();
    }
}

bool ReverbTailProcessor::waitUntilResponseReady(std::chrono::milliseconds timeout) {
    // Without this, a wait on a tail that has not played yet would find the generator thread still
    // parked and run into its timeout.
    start();
    // The target is fixed once, so settings made during the wait do not prolong it.
    const std::uint32_t target = requests_.load(std::memory_order_acquire);
    std::unique_lock lock(servedMutex_);
    return servedChanged_.wait_for(lock, timeout, [&] {
        // Signed distance: correct across the counter's wrap-around.
        return static_cast<std::int32_t>(served_.load(std::memory_order_acquire) - target) >= 0;
    });
}

void ReverbTailProcessor::start() noexcept {
    // The plain load keeps the call cheap for every later block; the exchange lets just one of
    // several first callers notify.
    if (!started_.load(std::memory_order_acquire) &&
        !started_.exchange(true, std::memory_order_acq_rel))
        started_.notify_one();
}

void ReverbTailProcessor::generatorLoop() noexcept {
    useTimeSharingPolicy();
    nameCallingThread("QEL reverb tail");
    started_.wait(false, std::memory_order_acquire);
    // requests_ begins at 1 against this 0, so the first pass generates a response even if no
    // setter was ever called.
    std::uint32_t served = 0;
    for (;;) {
        requests_.wait(served, std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire))
            return;
        // The counter is read before the settings. A setting that arrives later raises it again
        // and gets another pass; read the other way round, that setting could be marked as served
        // without having been used.
        const std::uint32_t request = requests_.load(std::memory_order_acquire);
        if (request == served)
            continue;
        freeRetired();
        try {
            const Snapshot settings = readSettings();
            // generated_ is empty until a generation succeeds, and an empty optional differs from
            // any snapshot.
            if (settings != generated_) {
                applySettings(settings);
                HandOver* next = generate();
                // A hand-over the audio thread has not taken yet is superseded.
                delete pending_.exchange(next, std::memory_order_acq_rel);
                // Recorded only after the hand-over is published, so after a failure the next
                // request tries again even with the same settings.
                generated_ = settings;
            }
        } catch (...) {
            // Out of memory for an absurd setting: keep the current response.
        }
        // A failed generation counts as served too; otherwise waiters would sit out their timeout.
        served = request;
        {
            // Storing under the mutex keeps a waiter from missing the notification between
            // checking its condition and falling asleep.
            std::lock_guard lock(servedMutex_);
            served_.store(request, std::memory_order_release);
        }
        servedChanged_.notify_all();
    }
}

ReverbTailProcessor::Snapshot ReverbTailProcessor::readSettings() const noexcept {
    Snapshot settings;
    // The mask is loaded once and travels with the snapshot, so a value left at 0 here is one that
    // applySettings() skips.
    settings.set = setMask_.load(std::memory_order_relaxed);
    const auto value = [&](const std::atomic<float>& slot, Setting setting) {
        return (settings.set & setting) != 0 ? slot.load(std::memory_order_relaxed) : 0.0f;
    };
    settings.width = value(width_, Width);
    settings.height = value(height_, Height);
    settings.depth = value(depth_, Depth);
    settings.rt60 = value(rt60_, Rt60);
    settings.scattering = value(scattering_, Scattering);
    settings.damping = value(damping_, Damping);
    settings.absorption = value(absorption_, Absorption);
    if ((settings.set & StartIps) != 0)
        settings.startIps = startIps_.load(std::memory_order_relaxed);
    if ((settings.set & EndIps) != 0)
        settings.endIps = endIps_.load(std::memory_order_relaxed);
    return settings;
}

void ReverbTailProcessor::applySettings(const Snapshot& settings) {
    const std::uint32_t set = settings.set;
    // Each side of the room goes to both estimators, so that the onset and the start level
    // describe the same room.
    if (set & Width) {
        onsetEstimator_->setRoomWidth(settings.width);
        startLevelEstimator_->setRoomWidth(settings.width);
    }
    if (set & Height) {
        onsetEstimator_->setRoomHeight(settings.height);
        startLevelEstimator_->setRoomHeight(settings.height);
    }
    if (set & Depth) {
        onsetEstimator_->setRoomDepth(settings.depth);
        startLevelEstimator_->setRoomDepth(settings.depth);
    }
    if (set & Rt60)
        generator_->setRT60(std::chrono::duration<float>(settings.rt60));
    if (set & Scattering)
        generator_->setAmplitudeScattering(settings.scattering);
    if (set & Damping)
        generator_->setHFDamping(settings.damping);
    if (set & Absorption)
        startLevelEstimator_->setAbsorption(settings.absorption);
    if (set & StartIps)
        generator_->setStartIps(settings.startIps);
    if (set & EndIps)
        generator_->setEndIps(settings.endIps);
}

ReverbTailProcessor::HandOver* ReverbTailProcessor::generate() {
    std::vector<std::vector<float>> response = generator_->generate();
    float level = startLevelEstimator_->estimate();
    // A level that is infinite or NaN would spread through every sample, so it mutes the response
    // instead.
    if (!std::isfinite(level))
        level = 0.0f;
    for (auto& channel : response)
        for (float& s : channel)
            s *= level;

    // The unique_ptr frees the hand-over if preparing a channel throws; release() then passes
    // ownership to the caller, which publishes it.
    auto handOver = std::make_unique<HandOver>();
    // process() indexes one entry per output channel, so the list has full length even if fewer
    // channels were generated.
    handOver->responses.resize(channels_);
    for (std::size_t c = 0; c < std::min(channels_, response.size()); ++c)
        handOver->responses[c] =
            convolvers_[c]->prepareImpulseResponse(response[c].data(), response[c].size());
    const float preDelay = onsetEstimator_->estimate() / sampleRate_ * 1000.0f;
    handOver->preDelayMs = std::isfinite(preDelay) ? preDelay : 0.0f;
    return handOver.release();
}

void ReverbTailProcessor::freeRetired() noexcept {
    // Taking the whole list in one exchange leaves the audio thread free to push onto an empty one
    // meanwhile.
    HandOver* list = retired_.exchange(nullptr, std::memory_order_acquire);
    while (list != nullptr) {
        // The link is read first because the delete destroys it.
        HandOver* next = list->next;
        delete list;
        list = next;
    }
}

BufferView ReverbTailProcessor::silence(std::size_t frames) noexcept {
    BufferView out;
    for (std::size_t c = 0; c < channels_; ++c) {
        // The caller limits frames to the block size, which is the length of these buffers.
        std::fill(outputs_[c].begin(), outputs_[c].begin() + static_cast<std::ptrdiff_t>(frames),
                  0.0f);
        out.channels[c] = outputs_[c].data();
    }
    out.numChannels = channels_;
    out.numFrames = frames;
    return out;
}

BufferView ReverbTailProcessor::process(const BufferView& input) {
    // Comes before the size check, so even a block of the wrong size wakes the generator.
    start();
    if (input.numFrames != blockSize_ || input.numChannels == 0)
        return silence(std::min(input.numFrames, blockSize_));

    // The exchange makes this thread the sole owner, so the generator can no longer delete the
    // hand-over as superseded.
    if (HandOver* handOver = pending_.exchange(nullptr, std::memory_order_acq_rel)) {
        for (std::size_t c = 0; c < channels_; ++c)
            convolvers_[c]->adoptImpulseResponse(handOver->responses[c]);
        preDelayMs_ = handOver->preDelayMs;
        handOver->next = retired_.load(std::memory_order_relaxed);
        // A failed attempt reloads the current head into next, so the loop simply retries. The
        // release makes the displaced responses visible to the thread that frees them.
        while (!retired_.compare_exchange_weak(handOver->next, handOver, std::memory_order_release,
                                               std::memory_order_relaxed)) {
        }
    }

    // The delay line takes its delay as a second channel with one value per frame, here constant
    // over the block.
    std::fill(preDelayBuffer_.begin(), preDelayBuffer_.end(), preDelayMs_);
    BufferView out;
    for (std::size_t c = 0; c < channels_; ++c) {
        // With four outputs fed from stereo, outputs 0 to 3 read inputs 0, 1, 1 and 1.
        const BufferView delayed =
            delays_[c]->process(stereoView(input.channels[std::min(c, input.numChannels - 1)],
                                           preDelayBuffer_.data(), blockSize_));
        convolvers_[c]->process(delayed.channels[0], outputs_[c].data());
        out.channels[c] = outputs_[c].data();
    }
    out.numChannels = channels_;
    out.numFrames = blockSize_;
    return out;
}

} // namespace tk::dsp
