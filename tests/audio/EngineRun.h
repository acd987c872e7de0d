#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "support/HostBlock.h"
#include "support/HostSettings.h"

namespace tk::qel::audio::test {

// Drives an engine as a host would: prepares it for the setting, then hands
// it cleared host blocks of the setting's sizes and collects the output.
class EngineRun {
public:
    using BeforeBlock = std::function<void(std::uint64_t blockStart, std::size_t blockFrames)>;

    EngineRun(MixerEngine& engine, const qel::test::HostSetting& setting, std::uint32_t seed)
        : engine_(engine)
        , sizes_(setting, seed) {
        engine_.prepare(static_cast<float>(setting.rate), qel::test::maxBlockOf(setting),
                        defaultDspFactory());
    }

    // Runs blocks until `frames` host frames were delivered (the last block
    // may run past them); `beforeBlock` runs before each block, as a host's
    // MIDI handling does. Returns both output channels.
    std::array<std::vector<float>, 2> run(std::uint64_t frames,
                                          const BeforeBlock& beforeBlock = {}) {
        std::array<std::vector<float>, 2> out;
        while (delivered_ < frames) {
            const std::size_t size = sizes_.next();
            if (beforeBlock)
                beforeBlock(delivered_, size);
            qel::test::HostBlock block(2, size);
            engine_.process(block.view);
            ++blocks_;
            for (std::size_t c = 0; c < 2; ++c)
                out[c].insert(out[c].end(), block.data[c].begin(), block.data[c].end());
            delivered_ += size;
        }
        return out;
    }

    std::uint64_t blocks() const { return blocks_; }

private:
    MixerEngine& engine_;
    qel::test::HostBlockSizes sizes_;
    std::uint64_t delivered_ = 0;
    std::uint64_t blocks_ = 0;
};

} // namespace tk::qel::audio::test
