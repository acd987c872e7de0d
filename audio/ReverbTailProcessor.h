#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "dsp/base/BufferView.h"
#include "dsp/base/IProcessor.h"

namespace tk::dsp {
class IFactory;
class IReverbTailProcessor;
} // namespace tk::dsp

namespace tk::qel::audio {

// The room and wall settings of the live reverb, as last applied.
struct ReverbRoomSettings {
    float width = 10.0f; // metres
    float height = 3.0f; // metres
    float depth = 10.0f; // metres
    float absorption = 0.2f;
    float hfDamping = 0.4f;
    float scattering = 0.5f;
    float rt60 = 1.5f; // seconds

    bool operator==(const ReverbRoomSettings&) const = default;
};

// The engine's live room reverb: a two-channel DSP reverb tail over the send
// bus, fed the room's size and acoustics by engine commands. It remembers the
// last value of each setting, so the new tail that prepare() builds plays the
// same room. The tail's impulse density is fixed at 2000 impulses per second
// at its start rising to 3000 at its end.
//
// A changed setting is generated into a new impulse response off the audio
// thread and reaches the sound as a one-block crossfade (see
// dsp::ReverbTailProcessor); the apply operations and process() neither
// allocate, lock nor throw.
//
// Threads: the apply operations and process() run on the audio thread;
// prepare() and construction on the preparing thread while no block runs.
class ReverbTailProcessor final : public dsp::IProcessor {
public:
    static constexpr std::size_t kChannels = 2;
    static constexpr std::size_t kStartImpulsesPerSecond = 2000;
    static constexpr std::size_t kEndImpulsesPerSecond = 3000;

    // Builds the tail with the default room (prepare).
    ReverbTailProcessor(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);
    ~ReverbTailProcessor() override;

    ReverbTailProcessor(const ReverbTailProcessor&) = delete;
    ReverbTailProcessor& operator=(const ReverbTailProcessor&) = delete;

    // [any thread] While no block runs (the host's preparing thread): for the rate and block
    // size the tail has already, only forgets what was fed before (the response stays, nothing
    // is generated); for another rate or block size, replaces the tail by a new one and gives it
    // the remembered settings (which allocates and generates a new response).
    void prepare(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);

    // [audio thread] The tail's output for the send block: two channels of
    // the input's frame count (the block size); a mono input feeds both.
    dsp::BufferView process(const dsp::BufferView& input) override;

    // [audio thread] Command targets: each remembers its value and passes it
    // to the tail.
    void applyRoomWidth(float metres) noexcept;
    void applyRoomHeight(float metres) noexcept;
    void applyRoomDepth(float metres) noexcept;
    void applyAbsorption(float absorption) noexcept;
    void applyHFDamping(float damping) noexcept;
    void applyScattering(float scattering) noexcept;
    void applyRT60(float seconds) noexcept;

    const ReverbRoomSettings& getSettings() const noexcept { return settings_; }

    // [message thread] (never the audio thread; for tests and offline use) Waits until the tail has
    // taken up every setting applied so far (its next process() plays it);
    // false when the time-out passed first.
    bool waitUntilResponseReady(std::chrono::milliseconds timeout);
    // [any thread] Whether the tail has taken up every setting applied so
    // far; never blocks.
    bool isResponseReady() const noexcept;

private:
    std::unique_ptr<dsp::IReverbTailProcessor> tail_;
    float sampleRate_ = 0.0f;
    std::size_t blockSize_ = 0;
    ReverbRoomSettings settings_;
};

} // namespace tk::qel::audio
