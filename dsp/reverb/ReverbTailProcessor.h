#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "dsp/reverb/IReverbTailProcessor.h"

namespace tk::dsp {

class IDelayLineProcessor;
class IFactory;
class IFFTConvolutionProcessor;
class IReverbTailIRGenerator;
class IReverbTailOnsetEstimator;
class IReverbTailStartLevelEstimator;

// Generation of the impulse response (seconds of filtered noise, a long FIR,
// the convolvers' partitioning; it allocates) never runs on the audio thread:
//
// - A setter [audio thread] stores its value in an atomic and counts a new
//   request; the generator thread ("QEL reverb tail", at the ordinary
//   time-sharing policy whatever its creator's), started by the constructor
//   and joined by the destructor, wakes up (a futex wake, no lock).
// - Nothing is generated before the tail is first used: its first process()
//   or the first wait for its response lets the generator thread begin. A
//   tail that is built and thrown away unused (a host scanning its plug-ins),
//   or whose settings all arrive before it first plays (an instance opening
//   its room), generates nothing for settings it never played.
// - The generator thread (the processor's own) applies the settings to the generator
//   and the estimators, generates, scales by the start level, has each
//   convolver prepare its channel (prepareImpulseResponse) and publishes the
//   result with the onset as one hand-over through an atomic pointer. A
//   hand-over not yet taken is replaced by a newer one: the newest request
//   wins. When requests arrived during a generation it generates again.
//   Settings equal to those of the last response generated are served
//   without a generation: a room setting is generated once, however often it
//   is set again (a host restoring the same room, a setter per setting
//   arriving while the first one's generation starts).
// - process() [audio thread] takes the published hand-over with one atomic
//   exchange, gives each convolver its prepared response
//   (adoptImpulseResponse: the one-block crossfade) and the new pre-delay, and
//   passes the spent hand-over back through a lock-free list; the generator
//   thread frees it.
//
// So a changed setting is heard a generation time later (tens of
// milliseconds, about a second for RT60 = 10 s) as a one-block crossfade, and
// until the first response arrives the tail is silent. A generation that
// fails (memory) leaves the current response in place. The destructor waits
// for a running generation to end; the audio thread must not process while
// the processor is destroyed.
//
// Construction: channels 1..16 (DspException "ReverbTailProcessor requires at
// least one channel" / "ReverbTailProcessor channel count exceeds
// BufferView::maxChannels"), block size at least 1 (DspException
// "ReverbTailProcessor requires a block size of at least one").
//
// process() takes views of exactly the block size; any other frame count, or a
// view without channels, gives silence of min(frames, block size) frames and
// leaves the state untouched. An input with fewer channels than the tail feeds
// output channel c from input channel min(c, inputs - 1).
class ReverbTailProcessor final : public IReverbTailProcessor {
public:
    ReverbTailProcessor(std::size_t channels, std::size_t blockSize, float sampleRate,
                        const IFactory& factory);
    ~ReverbTailProcessor() override;
    ReverbTailProcessor(const ReverbTailProcessor&) = delete;
    ReverbTailProcessor& operator=(const ReverbTailProcessor&) = delete;

    BufferView process(const BufferView& input) override;
    void setRoomWidth(float metres) override;
    void setRoomHeight(float metres) override;
    void setRoomDepth(float metres) override;
    void setRT60(std::chrono::duration<float> seconds) override;
    void setAmplitudeScattering(float scattering) override;
    void setHFDamping(float damping) override;
    void setAbsorption(float absorption) override;
    void setStartIps(std::size_t impulsesPerSecond) override;
    void setEndIps(std::size_t impulsesPerSecond) override;
    bool waitUntilResponseReady(std::chrono::milliseconds timeout) override;
    bool isResponseReady() const noexcept override;
    void clearHistory() noexcept override;

private:
    struct HandOver;
    enum Setting : std::uint32_t;
    // Every setting as the generator thread read it for one generation.
    struct Snapshot {
        std::uint32_t set = 0;
        float width = 0.0f, height = 0.0f, depth = 0.0f, rt60 = 0.0f;
        float scattering = 0.0f, damping = 0.0f, absorption = 0.0f;
        std::size_t startIps = 0, endIps = 0;
        bool operator==(const Snapshot&) const = default;
    };

    void store(std::atomic<float>& slot, float value, Setting setting) noexcept;
    void requestGeneration() noexcept;
    // Lets the generator thread begin (once); no lock, no allocation.
    void start() noexcept;
    void generatorLoop() noexcept;
    Snapshot readSettings() const noexcept;
    void applySettings(const Snapshot& settings);
    HandOver* generate();
    void freeRetired() noexcept;
    BufferView silence(std::size_t frames) noexcept;

    std::size_t channels_;
    std::size_t blockSize_;
    float sampleRate_;
    float preDelayMs_ = 0.0f; // audio thread only

    // Owned by the generator thread once it runs.
    std::unique_ptr<IReverbTailIRGenerator> generator_;
    std::unique_ptr<IReverbTailOnsetEstimator> onsetEstimator_;
    std::unique_ptr<IReverbTailStartLevelEstimator> startLevelEstimator_;

    // process() and adoptImpulseResponse on the audio thread; the generator
    // thread only calls the const prepareImpulseResponse.
    std::vector<std::unique_ptr<IFFTConvolutionProcessor>> convolvers_;
    std::vector<std::unique_ptr<IDelayLineProcessor>> delays_; // audio thread only
    std::vector<float> preDelayBuffer_;                        // audio thread only
    std::vector<std::vector<float>> outputs_;                  // audio thread only

    // Settings: written by the setters, read by the generator thread. A
    // setting reaches the generator only once it was set (its bit in setMask_).
    std::atomic<float> width_{0.0f}, height_{0.0f}, depth_{0.0f}, rt60_{0.0f};
    std::atomic<float> scattering_{0.0f}, damping_{0.0f}, absorption_{0.0f};
    std::atomic<std::size_t> startIps_{0}, endIps_{0};
    std::atomic<std::uint32_t> setMask_{0};

    // Request counter: bumped by the setters (and the destructor), waited on
    // by the generator thread; compared only for (in)equality and by signed
    // distance, so wrapping around is harmless.
    std::atomic<std::uint32_t> requests_{1};
    std::atomic<bool> stopping_{false};
    // Set by the first use (or the destructor); the generator thread waits
    // for it before its first generation.
    std::atomic<bool> started_{false};
    // Written by the generator thread: the last request it has served.
    std::atomic<std::uint32_t> served_{0};
    // Generator thread only: the settings of the last response generated.
    std::optional<Snapshot> generated_;
    std::mutex servedMutex_; // waiters and the generator thread only
    std::condition_variable servedChanged_;

    // Published by the generator thread, taken by the audio thread.
    std::atomic<HandOver*> pending_{nullptr};
    // Spent hand-overs: pushed by the audio thread, freed by the generator thread.
    std::atomic<HandOver*> retired_{nullptr};

    std::thread generatorThread_;
};

} // namespace tk::dsp
