// Packs the SADIE II KU100 44.1 kHz WAV set into one file, and builds the two
// embedded head-related response tables from such a pack:
//
//   qel_hrtf_tables pack <wav folder> <SHA-256 list> <pack>
//   qel_hrtf_tables tables [--jobs N] <pack> <measured table> <minimum-phase table>
//
// The pack holds every published file losslessly (see HrirPack.h); the
// tables are made from it alone, by N threads (default: one per processor
// the tool may run on; the build passes its own job count).
//
// Each table is little-endian float32 arrays followed by a 32-bit word with
// the arrays' size in bytes (D = 8802 directions, T = 256 taps at 48 kHz):
//   measured:      azimuth[D], elevation[D], left[D][T], right[D][T]
//   minimum-phase: azimuth[D], elevation[D], delay[D], left[D][T], right[D][T]
// Azimuth and elevation in degrees in the data's convention (azimuth
// counter-clockwise seen from above, 90 = the listener's left); delay in
// samples at 48 kHz, positive when the right ear hears later. Directions are
// ordered by azimuth, then elevation.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "tools/hrtf_tables/HrirConversion.h"
#include "tools/hrtf_tables/HrirFolder.h"
#include "tools/hrtf_tables/HrirPack.h"
#include "tools/hrtf_tables/MeasuredDirections.h"
#include "tools/tool_arguments/OutputArgument.h"
#include "tools/tool_arguments/OutputFile.h"
#include "tools/tool_arguments/OutputPlace.h"

namespace {
using namespace tk::tools;

// 64 times the response: the cepstrum's time aliasing then keeps the
// magnitude within 0.01 dB wherever it is within 40 dB of its peak (8192
// reaches 0.04 dB).
constexpr std::size_t kCepstrumFftSize = 16384;

struct Tables {
    std::vector<float> azimuth, elevation, delay;
    std::vector<float> left, right, minLeft, minRight;
};

// The processors this process may run on (what nproc counts), which a
// build or a user may have narrowed; all of them where that is unknown.
unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Converts every direction with `jobs` threads, this one included.
void convertAll(const std::vector<MeasuredDirection>& directions, Tables& tables, unsigned jobs) {
    const std::size_t d = directions.size();
    tables.delay.assign(d, 0.0f);
    for (auto* v : {&tables.left, &tables.right, &tables.minLeft, &tables.minRight})
        v->assign(d * kTableTaps, 0.0f);

    const auto workers =
        static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(d, 1)));
    std::vector<std::unique_ptr<MinimumPhase>> converters;
    for (unsigned w = 0; w < workers; ++w)
        converters.push_back(std::make_unique<MinimumPhase>(kCepstrumFftSize));

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::string> errors(workers);
    auto work = [&](unsigned w) {
        try {
            for (std::size_t i = next++; i < d && !failed; i = next++) {
                const ResponsePair pair = resampleTo48k(directions[i].response);
                const MinimumPhaseSplit left = converters[w]->convert(pair.left);
                const MinimumPhaseSplit right = converters[w]->convert(pair.right);
                const std::size_t at = i * kTableTaps;
                std::copy(pair.left.begin(), pair.left.end(),
                          tables.left.begin() + static_cast<std::ptrdiff_t>(at));
                std::copy(pair.right.begin(), pair.right.end(),
                          tables.right.begin() + static_cast<std::ptrdiff_t>(at));
                std::copy(left.response.begin(), left.response.end(),
                          tables.minLeft.begin() + static_cast<std::ptrdiff_t>(at));
                std::copy(right.response.begin(), right.response.end(),
                          tables.minRight.begin() + static_cast<std::ptrdiff_t>(at));
                tables.delay[i] = static_cast<float>(right.excessDelay - left.excessDelay);
            }
        } catch (const std::exception& e) {
            errors[w] = e.what();
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (auto& t : threads)
        t.join();
    for (const auto& e : errors)
        if (!e.empty())
            throw std::runtime_error(e);
}

// Writes the arrays and the size word; `out` replaces its target only at
// its commit, so that an interrupted run leaves no half table.
void writeTable(OutputFile& out, const std::vector<const std::vector<float>*>& arrays) {
    static_assert(std::endian::native == std::endian::little, "tables are little-endian");
    std::uint64_t bytes = 0;
    for (const auto* array : arrays) {
        out.write(array->data(), array->size() * sizeof(float));
        bytes += array->size() * sizeof(float);
    }
    const auto word = static_cast<std::uint32_t>(bytes);
    out.write(&word, sizeof word);
}

// The value of --jobs: a whole number of at least 1, or nothing.
std::optional<unsigned> jobCount(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const auto value = static_cast<unsigned>(std::stoul(text));
    return value >= 1 ? std::optional<unsigned>(value) : std::nullopt;
}
} // namespace

int main(int argc, char** argv) {
    using namespace tk::tools;
    constexpr const char* kUsage =
        "pack <wav folder> <SHA-256 list> <pack>\n"
        "tables [--jobs N] <pack> <measured table> <minimum-phase table>";
    // `tables --jobs N ...`: the option is taken out before the operands are checked.
    std::vector<const char*> args(argv, argv + argc);
    unsigned jobs = usableProcessors();
    if (args.size() >= 3 && std::string(args[1]) == "tables" && std::string(args[2]) == "--jobs") {
        const auto given = jobCount(args.size() >= 4 ? args[3] : "");
        if (!given)
            return refuseArguments(argc, argv, kUsage, "--jobs takes a whole number of at least 1");
        jobs = *given;
        args.erase(args.begin() + 2, args.begin() + 4);
    }
    const int count = static_cast<int>(args.size());
    if (const auto status = checkArguments(
            count, args.data(), kUsage, 4,
            "Packs the published response set into one file, or builds the two embedded "
            "response tables from a pack."))
        return *status;
    const char* tool = programName(argc, argv);
    const std::string mode = args[1];
    if (mode != "pack" && mode != "tables")
        return refuseArguments(argc, argv, kUsage, "unknown command " + mode + " (pack or tables)");
    // Where it writes, before the long work.
    for (const char* output : mode == "pack" ? std::vector<const char*>{args[4]}
                                             : std::vector<const char*>{args[3], args[4]})
        if (const std::string problem = fileOutputProblem(output); !problem.empty())
            return refuseOutput(tool, output, problem);
    try {
        if (mode == "pack") {
            writeHrirPack(packPublishedFolder(args[2], args[3]), args[4]);
            return 0;
        }
        const auto directions = listDirections(readHrirPack(args[2]));
        Tables tables;
        for (const auto& d : directions) {
            tables.azimuth.push_back(d.azimuth);
            tables.elevation.push_back(d.elevation);
        }
        convertAll(directions, tables, jobs);
        // Both written before either replaces its target: a failed write
        // leaves the two as they were, never one new beside one old.
        OutputFile measured(args[3]);
        OutputFile minimumPhase(args[4]);
        writeTable(measured, {&tables.azimuth, &tables.elevation, &tables.left, &tables.right});
        writeTable(minimumPhase, {&tables.azimuth, &tables.elevation, &tables.delay,
                                  &tables.minLeft, &tables.minRight});
        for (OutputFile* out : {&measured, &minimumPhase})
            if (!out->problem().empty())
                return refuseOutput(tool, out->path(), out->problem());
        for (OutputFile* out : {&measured, &minimumPhase})
            if (!out->commit())
                return refuseOutput(tool, out->path(), out->problem());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
    return 0;
}
