#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/engine/IBinauralRenderer.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/IRenderObserver.h"

namespace tk::qel::test {

// An IBinauralRenderer that renders nothing: it records each call, reports
// every position as a block to the observer and stops when the observer
// cancels (as the real renderer does), gives no value for an empty source or
// track, and otherwise returns what `output` makes of the source and the
// track's length (by default the source's channel 0 on both ears).
//
// The renderer is usually moved into the render queue; keep `state()` to set
// it up and to read what it saw.
class FakeBinauralRenderer : public core::IBinauralRenderer {
public:
    struct Call {
        std::size_t channels;
        std::vector<float> samples; // the source's channel 0
        std::size_t positions;
        float roomWidth;
        float absorption;
    };

    struct State {
        std::vector<Call> calls;
        std::size_t throwOnCall = 0;   // 1-based; 0 never
        std::size_t nothingOnCall = 0; // 1-based; 0 never
        int cancelledRenders = 0;
        // Runs after every block the observer was told of.
        std::function<void()> afterBlock;
        std::function<std::optional<core::AudioClip>(const core::AudioClip& source,
                                                     std::size_t positions)>
            output = [](const core::AudioClip& source, std::size_t) {
                return core::AudioClip({source.getChannel(0), source.getChannel(0)},
                                       source.getSampleRate());
            };
    };

    std::shared_ptr<State> state() const { return state_; }

    std::optional<core::AudioClip> render(const core::AudioClip& source,
                                          const std::vector<core::SphericalPosition>& positions,
                                          float roomWidth, float, float, float absorption,
                                          const core::RenderOptionsData&,
                                          core::IRenderObserver& observer) override {
        State& s = *state_;
        s.calls.push_back(
            {source.getNumChannels(),
             source.getNumChannels() > 0 ? source.getChannel(0) : std::vector<float>{},
             positions.size(), roomWidth, absorption});
        if (s.throwOnCall == s.calls.size())
            throw std::runtime_error("render failed");
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const bool keepGoing = observer.blockRendered(i + 1, positions.size());
            if (s.afterBlock)
                s.afterBlock();
            if (!keepGoing) {
                ++s.cancelledRenders;
                return std::nullopt;
            }
        }
        if (s.nothingOnCall == s.calls.size() || source.isEmpty() || positions.empty())
            return std::nullopt;
        return s.output(source, positions.size());
    }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace tk::qel::test
