#pragma once

#include <cstddef>
#include <vector>

#include "core/engine/ISamplePlayer.h"

namespace tk::qel::test {

// An ISamplePlayer without an engine: the readouts (`playing`, `position`)
// are whatever the test sets, as the audio thread would publish them; every
// operation is recorded by name in `calls` and changes no readout.
class FakeSamplePlayer : public core::ISamplePlayer {
public:
    enum class Call { LoadSample, LoadSendSample, Play, PlayAtFrame, Toggle, Stop, StopAtFrame };

    void loadSample(const core::AudioClip* clip) override {
        sample = clip;
        calls.push_back(Call::LoadSample);
    }
    void loadSendSample(const core::AudioClip* clip) override {
        sendSample = clip;
        calls.push_back(Call::LoadSendSample);
    }
    void play() override { calls.push_back(Call::Play); }
    void play(std::size_t frame) override {
        frames.push_back(frame);
        calls.push_back(Call::PlayAtFrame);
    }
    void toggle() override { calls.push_back(Call::Toggle); }
    void stop() override { calls.push_back(Call::Stop); }
    void stop(std::size_t frame) override {
        frames.push_back(frame);
        calls.push_back(Call::StopAtFrame);
    }
    bool isPlaying() const override { return playing; }
    float getNormalizedPosition() const override { return position; }

    // The readouts.
    bool playing = false;
    float position = 0.0f;

    std::vector<Call> calls;
    std::vector<std::size_t> frames; // the frame of every play(frame) and stop(frame)
    const core::AudioClip* sample = nullptr;
    const core::AudioClip* sendSample = nullptr;
};

} // namespace tk::qel::test
