// CPU time of the reverb tail's convolution, stereo (one response per
// channel), for responses of 3 s and 10 s at blocks of 64, 256 and 1024,
// beside zita-convolver on the same responses and block sizes:
// - our non-uniformly partitioned convolver (all work on the calling thread),
//   with the mean and the worst block in thread CPU time;
// - our uniformly partitioned convolver, the previous tail convolver;
// - zita-convolver with its default non-uniform partitioning (the block size
//   up to 8192, the larger partitions on its own threads) and with the same
//   uniform partitioning as ours (one level, all work on the calling thread).
// CPU time is the whole process's, so work done on zita's threads is counted
// too. Arguments: response seconds, block size.
#include <benchmark/benchmark.h>

#include <zita-convolver.h>

#include <dirent.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/PartitionedConvolver.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::dsp;

constexpr std::size_t kRate = 48000;
constexpr std::size_t kChannels = 2;

std::size_t responseLength(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * kRate;
}
std::size_t blockSize(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(1));
}

// A decaying noise response per channel (RT60 of 0.63 of its length: still
// above 1e-6 at its end).
std::vector<float> response(std::size_t length, std::size_t channel) {
    std::vector<float> v = test::seededNoise(length, 42 + static_cast<unsigned>(channel), 0.05f);
    const float rt60 = 0.63f * static_cast<float>(length);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] *= std::pow(10.0f, -3.0f * float(i) / rt60);
    return v;
}

std::vector<float> input(std::size_t block, std::size_t channel) {
    return test::seededNoise(block, 7 + static_cast<unsigned>(channel));
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Per-block times of a run: the mean, the worst, and the worst block of the
// schedule (for each position in the longest period, the median over periods,
// so that an interrupt does not pose as a heavy block).
void reportBlockTimes(benchmark::State& state, const std::vector<double>& times,
                      std::size_t period) {
    if (times.empty())
        return;
    double sum = 0.0;
    for (double t : times)
        sum += t;
    const double mean = sum / static_cast<double>(times.size());
    double scheduled = 0.0;
    std::vector<double> atPhase;
    for (std::size_t phase = 0; phase < period; ++phase) {
        atPhase.clear();
        for (std::size_t i = phase; i < times.size(); i += period)
            atPhase.push_back(times[i]);
        if (atPhase.empty())
            continue;
        std::nth_element(atPhase.begin(), atPhase.begin() + atPhase.size() / 2, atPhase.end());
        scheduled = std::max(scheduled, atPhase[atPhase.size() / 2]);
    }
    state.counters["mean_us"] = 1e6 * mean;
    state.counters["worst_us"] = 1e6 * *std::max_element(times.begin(), times.end());
    state.counters["sched_worst_us"] = 1e6 * scheduled;
    state.counters["sched_worst_to_mean"] = scheduled / mean;
}

template <typename Convolver>
void runOurs(benchmark::State& state, bool timeBlocks) {
    const std::size_t block = blockSize(state);
    Convolver convolvers[kChannels];
    std::vector<float> x[kChannels], y[kChannels];
    std::size_t period = 1;
    for (std::size_t c = 0; c < kChannels; ++c) {
        const auto h = response(responseLength(state), c);
        convolvers[c].init(block, h.data(), h.size());
        x[c] = input(block, c);
        y[c].assign(block, 0.0f);
    }
    if constexpr (std::is_same_v<Convolver, NonUniformConvolver>) {
        const auto& sizes = convolvers[0].levelPartitionSizes();
        if (!sizes.empty())
            period = sizes.back() / convolvers[0].headPartitionSize();
        state.counters["levels"] = static_cast<double>(sizes.size());
    }
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        const double start = timeBlocks ? threadSeconds() : 0.0;
        for (std::size_t c = 0; c < kChannels; ++c)
            convolvers[c].process(x[c].data(), y[c].data(), block);
        if (timeBlocks && times.size() < times.capacity())
            times.push_back(threadSeconds() - start);
        benchmark::DoNotOptimize(y[0].data());
        benchmark::DoNotOptimize(y[1].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * block));
    reportBlockTimes(state, times, period);
}

void BM_NonUniformConvolver(benchmark::State& state) {
    runOurs<NonUniformConvolver>(state, true);
}

void BM_UniformConvolver(benchmark::State& state) {
    runOurs<PartitionedConvolver>(state, false);
}

// This process's threads by id, each with the scheduler's state letter
// ('R' running or runnable, 'S' asleep, ...).
std::map<std::string, char> threadStates() {
    std::map<std::string, char> states;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            // "<tid> (<name>) <state> ...": the name may hold spaces and
            // parentheses, the state follows the last ')'.
            std::ifstream in(std::string("/proc/self/task/") + entry->d_name + "/stat");
            const std::string stat((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            const std::size_t close = stat.rfind(')');
            states[entry->d_name] =
                close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
        }
        closedir(tasks);
    }
    return states;
}

// Waits, polling, until `done` holds or `seconds` have passed; whether it
// holds.
template <typename Condition>
bool waitFor(int seconds, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// How long zita-convolver's threads may take to start or to stop, however
// loaded the machine, before the run gives up.
constexpr int kZitaThreadSeconds = 60;

// One running zita-convolver, kept for all the calls of one benchmark case
// (Google Benchmark calls a case's function several times) and stopped once
// when the next case needs another or the program ends. Starting and freeing
// one per call crashed on a loaded machine: zita's level threads mark
// themselves stopped before they finish, so check_stop() can report a stop
// while a thread still touches the memory that cleanup() frees. Stopping
// therefore also waits until those threads have left the process.
//
// A level thread's first step marks its level as processing. Until then the
// level reads as stopped and its work is done on the calling thread, so a
// stop before that step is not sent to the thread, which then waits for work
// for good (and cleanup() for it). An instance is therefore used only once
// each of its threads sleeps, waiting for its first cycle. Every wait is
// bounded: a thread that does not start or stop in time ends the run with a
// message rather than hanging it.
class ZitaInstance {
public:
    struct Setup {
        unsigned maxPartition; // 0: the block size (one level)
        unsigned options;
        std::size_t length;
        std::size_t block;
        bool operator==(const Setup&) const = default;
    };

    explicit ZitaInstance(const Setup& setup)
        : setup_(setup)
        , threadsBefore_(threadStates()) {
        zita_.set_options(setup.options);
        if (zita_.configure(kChannels, kChannels, static_cast<unsigned>(setup.length),
                            static_cast<unsigned>(setup.block), static_cast<unsigned>(setup.block),
                            setup.maxPartition == 0 ? static_cast<unsigned>(setup.block)
                                                    : setup.maxPartition,
                            0.0f) != 0) {
            error_ = "zita-convolver: configure failed";
            return;
        }
        for (std::size_t c = 0; c < kChannels; ++c) {
            std::vector<float> h = response(setup.length, c);
            zita_.impdata_create(static_cast<unsigned>(c), static_cast<unsigned>(c), 1, h.data(), 0,
                                 static_cast<int>(h.size()));
        }
        if (zita_.start_process(0, SCHED_OTHER) != 0) {
            error_ = "zita-convolver: start_process failed";
            zita_.cleanup();
            return;
        }
        running_ = true;
        if (!waitFor(kZitaThreadSeconds, [this] { return ownThreadsAsleep(); }))
            giveUp("did not start");
        // Measuring starts once the largest partition has gone round a few
        // times.
        for (int cycle = 0; cycle < 1000; ++cycle)
            zita_.process(true);
    }

    ~ZitaInstance() {
        if (!running_)
            return;
        zita_.stop_process();
        if (!waitFor(kZitaThreadSeconds, [this] {
                return zita_.check_stop() && threadStates().size() <= threadsBefore_.size();
            }))
            giveUp("did not stop");
        zita_.cleanup();
    }

    ZitaInstance(const ZitaInstance&) = delete;
    ZitaInstance& operator=(const ZitaInstance&) = delete;

    const Setup& setup() const { return setup_; }
    const char* error() const { return error_; }
    Convproc& convolver() { return zita_; }

private:
    // Whether every thread this instance added waits asleep.
    bool ownThreadsAsleep() const {
        for (const auto& [id, state] : threadStates())
            if (threadsBefore_.count(id) == 0 && state != 'S')
                return false;
        return true;
    }

    // The instance can be neither used nor freed: what was measured so far
    // is kept, and the run ends with a failure.
    [[noreturn]] static void giveUp(const char* what) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "bench_convolver: zita-convolver's threads %s within %d s; the run ends "
                     "here\n",
                     what, kZitaThreadSeconds);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    Setup setup_;
    std::map<std::string, char> threadsBefore_;
    Convproc zita_;
    const char* error_ = nullptr;
    bool running_ = false;
};

// The instance of the case being run (stopped at exit by its destructor).
ZitaInstance& zitaFor(const ZitaInstance::Setup& setup) {
    static std::unique_ptr<ZitaInstance> current;
    if (!current || !(current->setup() == setup)) {
        current.reset();
        current = std::make_unique<ZitaInstance>(setup);
    }
    return *current;
}

void runZita(benchmark::State& state, unsigned maxPartition, unsigned options) {
    const std::size_t block = blockSize(state);
    ZitaInstance& instance =
        zitaFor({maxPartition, options, responseLength(state), blockSize(state)});
    if (instance.error() != nullptr) {
        state.SkipWithError(instance.error());
        return;
    }
    Convproc& zita = instance.convolver();
    std::vector<float> x[kChannels];
    for (std::size_t c = 0; c < kChannels; ++c)
        x[c] = input(block, c);
    for (auto _ : state) {
        for (std::size_t c = 0; c < kChannels; ++c)
            std::copy(x[c].begin(), x[c].end(), zita.inpdata(static_cast<unsigned>(c)));
        zita.process(true);
        benchmark::DoNotOptimize(zita.outdata(0));
        benchmark::DoNotOptimize(zita.outdata(1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * block));
}

void BM_ZitaDefault(benchmark::State& state) {
    runZita(state, Convproc::MAXPART, Convproc::OPT_VECTOR_MODE);
}

void BM_ZitaUniform(benchmark::State& state) {
    runZita(state, 0, Convproc::OPT_VECTOR_MODE);
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"seconds", "block"})->ArgsProduct({{3, 10}, {64, 256, 1024}});
    b->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_NonUniformConvolver)->Apply(cases);
BENCHMARK(BM_ZitaDefault)->Apply(cases)->UseRealTime();
BENCHMARK(BM_UniformConvolver)->Apply(cases);
BENCHMARK(BM_ZitaUniform)->Apply(cases);

// The processor as the tail runs it (one channel, no crossfade).
void BM_FFTConvolutionProcessor(benchmark::State& state) {
    const std::size_t block = blockSize(state);
    FFTConvolutionProcessor processor(block);
    const auto h = response(responseLength(state), 0);
    processor.setImpulseResponse(h.data(), h.size());
    auto x = input(block, 0);
    std::vector<float> y(block);
    for (auto _ : state) {
        processor.process(x.data(), y.data());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * block));
}
BENCHMARK(BM_FFTConvolutionProcessor)->Args({3, 256})->Unit(benchmark::kMicrosecond);

} // namespace
