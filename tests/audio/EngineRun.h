#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "HostBlock.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"

namespace tk::qel::audio::test {

// How a host sizes its blocks.
enum class BlockPattern { Fixed64, Fixed512, Random };

// One host configuration of the engine tests: every engine test that does not
// depend on a particular rate or size runs over all of them.
struct HostSetting {
    double rate;
    BlockPattern pattern;
};

inline std::vector<HostSetting> allHostSettings() {
    std::vector<HostSetting> settings;
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const BlockPattern pattern :
             {BlockPattern::Fixed64, BlockPattern::Fixed512, BlockPattern::Random})
            settings.push_back({rate, pattern});
    return settings;
}

inline std::string nameOf(const HostSetting& setting) {
    const char* pattern = setting.pattern == BlockPattern::Fixed64    ? "Blocks64"
                          : setting.pattern == BlockPattern::Fixed512 ? "Blocks512"
                                                                      : "RandomBlocks";
    return std::to_string(static_cast<int>(setting.rate)) + "Hz" + pattern;
}

inline void PrintTo(const HostSetting& setting, std::ostream* os) {
    *os << nameOf(setting);
}

// Drives an engine as a host would: prepares it for the setting, then hands
// it cleared host blocks of the setting's sizes and collects the output.
// Random sizes run from 0 to the announced maximum of 1024, from a fixed
// seed (QEL_TEST_SEED overrides it).
class EngineRun {
public:
    using BeforeBlock = std::function<void(std::uint64_t blockStart, std::size_t blockFrames)>;

    EngineRun(MixerEngine& engine, const HostSetting& setting, std::uint32_t seed)
        : engine_(engine)
        , setting_(setting)
        , random_(seed) {
        engine_.prepare(static_cast<float>(setting.rate), maxBlock(), defaultDspFactory());
    }

    std::uint64_t maxBlock() const {
        switch (setting_.pattern) {
        case BlockPattern::Fixed64:
            return 64;
        case BlockPattern::Fixed512:
            return 512;
        case BlockPattern::Random:
            break;
        }
        return 1024;
    }

    // Runs blocks until `frames` host frames were delivered (the last block
    // may run past them); `beforeBlock` runs before each block, as a host's
    // MIDI handling does. Returns both output channels.
    std::array<std::vector<float>, 2> run(std::uint64_t frames,
                                          const BeforeBlock& beforeBlock = {}) {
        std::array<std::vector<float>, 2> out;
        while (delivered_ < frames) {
            const std::size_t size = nextSize();
            if (beforeBlock)
                beforeBlock(delivered_, size);
            HostBlock block(2, size);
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
    std::size_t nextSize() {
        if (setting_.pattern != BlockPattern::Random)
            return static_cast<std::size_t>(maxBlock());
        return std::uniform_int_distribution<std::size_t>(0, 1024)(random_);
    }

    MixerEngine& engine_;
    HostSetting setting_;
    std::mt19937 random_;
    std::uint64_t delivered_ = 0;
    std::uint64_t blocks_ = 0;
};

} // namespace tk::qel::audio::test
