#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tk::qel::test {

// How a host sizes its blocks.
enum class BlockPattern { Fixed64, Fixed512, Random };

// One host configuration: every engine, processor and real-time test that does
// not depend on a particular rate or block size runs over all of them.
struct HostSetting {
    double rate;
    BlockPattern pattern;
};

// {44.1, 48, 96 kHz} × {blocks of 64, of 512, of random sizes}.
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

// The largest block the host announces when it prepares: random sizes run up
// to 1024.
inline std::size_t maxBlockOf(const HostSetting& setting) {
    switch (setting.pattern) {
    case BlockPattern::Fixed64:
        return 64;
    case BlockPattern::Fixed512:
        return 512;
    case BlockPattern::Random:
        break;
    }
    return 1024;
}

// The sizes of the host's blocks, one after another: the fixed size, or
// sizes from 0 to the announced maximum drawn from `seed` (pass it through
// testSeed so that QEL_TEST_SEED can replay a run).
class HostBlockSizes {
public:
    HostBlockSizes(const HostSetting& setting, std::uint32_t seed)
        : setting_(setting)
        , random_(seed) {}

    std::size_t next() {
        if (setting_.pattern != BlockPattern::Random)
            return maxBlockOf(setting_);
        return std::uniform_int_distribution<std::size_t>(0, maxBlockOf(setting_))(random_);
    }

private:
    HostSetting setting_;
    std::mt19937 random_;
};

} // namespace tk::qel::test
