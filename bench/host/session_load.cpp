// A host's session of twenty instances, loaded and closed as a DAW does it,
// from the outside through JUCE's VST3 hosting: QEL's VST3, each instance
// restoring a room of three sounds of 15-25 s whose renders are stored, and in
// the same run a minimal JUCE instrument (a sine voice) as the measure of what
// any JUCE plug-in costs the host. Before the timings, each room is opened
// once by an instance of the VST3 itself, which renders and stores its
// sounds; the timed sessions then only read those renders.
//
// A session: for each instance, its creation, the host's state restored
// (setStateInformation) and prepareToPlay, one after the other on the host's
// thread. Then it is closed (every instance destroyed) at once, after 5 s, or
// once every room is open (each instance's offline block returns when its
// room has settled). Meanwhile a second host thread asks one instance after
// another for its state every 10 ms, as a host saving does: QEL's state call
// waits until its message thread is between two messages, so the longest of
// those waits is how long the message thread held the host; the minimal
// instrument's state call waits for nothing. The plug-in's message thread,
// a thread of its own inside the host, is also watched from outside through
// the kernel's per-thread counters.
//
// Counters (the time of an iteration is load_s):
//  load_s            the host's thread held by the 20 creations, restores and
//                    prepares together
//  create_s, restore_s, prepare_s
//                    its parts: the creations, the restores, the prepares
//  load_cpu_s        the processor time of the host's thread in those calls:
//                    the rest of load_s it waited
//  longest_call_ms   the longest of the 20 instances' three calls together
//  ready_s           from the first creation until every room is open
//                    (sessions closed once open)
//  state_wait_ms     the longest wait of a state call until the close
//  msg_busy_ms       the longest stretch the plug-in's message thread was busy
//                    without a break (running or waiting for a processor, an
//                    upper bound of its longest step), until the close
//  msg_cpu_s         the processor time of the plug-in's message thread until
//                    the close
//  close_s           destroying all 20 instances
//  longest_close_ms  the longest single destruction
//
// The minimal instrument is built on demand only:
//   cmake --build build --target QelMinimalInstrument_VST3 bench_session_load
// Run it at rest and beside a busy loop per processor; the rooms, their
// renders and a temporary folder live under a scratch XDG_DATA_HOME, removed
// at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include <pthread.h>
#include <unistd.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include "IdleMessageThread.h"
#include "ScratchRoomStore.h"
#include "host/HostSupport.h"

namespace {

namespace host = tk::qel::host;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 20;
constexpr int kSoundsPerRoom = 3;
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr auto kStatePause = std::chrono::milliseconds(10);
constexpr auto kWatchPeriod = std::chrono::milliseconds(1);
constexpr auto kRenderPatience = std::chrono::minutes(30);

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double millisecondsOf(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Plugin {
    std::string name;
    juce::PluginDescription description;
    // The state blob each instance of a session restores.
    std::vector<std::string> states;
    // The plug-in's message thread in the last session, once found.
    std::string messageThread;
};

// What the run shares: set up once, before the timings.
struct Session {
    juce::VST3PluginFormat format;
    Plugin qel;
    Plugin minimal;
    std::vector<host::PreparedRoomOfSounds> rooms;
    // Each stored render's modification time: a session that made one again
    // measured something else.
    std::map<std::string, juce::Time> renders;
};

Session* session = nullptr;

// ---- The plug-in's message thread, seen from outside ----------------------

// JUCE's plug-in wrapper runs the plug-in's messages on a thread of its own
// inside the host. Its name is longer than the 15 characters the kernel
// keeps, so the name is refused and the thread keeps the one it took from the
// host thread that started it: the process's own, as the host's main thread.
// The program's own helper threads are named otherwise.
std::set<std::string> pluginMessageThreads() {
    std::string own;
    std::getline(std::ifstream("/proc/self/comm"), own);
    const std::string main = std::to_string(::getpid());
    std::set<std::string> found;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        const std::string tid = task.path().filename().string();
        if (std::getline(comm, name) && name == own && tid != main)
            found.insert(tid);
    }
    return found;
}

// The threads that may be the plug-in's message thread: the one it had
// before, while it lives (the wrapper keeps it while anything of the plug-in
// holds it), and those started since `before`. The instance's own threads
// may be unnamed too; the message thread is told from them by its work.
std::vector<std::string> messageThreadCandidates(const std::set<std::string>& before,
                                                 const std::string& known) {
    const std::set<std::string> now = pluginMessageThreads();
    std::vector<std::string> candidates;
    for (const std::string& tid : now)
        if (before.count(tid) == 0 || tid == known)
            candidates.push_back(tid);
    return candidates;
}

// Samples a thread's scheduler counters every millisecond: the processor
// time it used and the longest stretch in which it was running or waiting
// for a processor (or in an uninterruptible wait, a disk read) for most of
// every period. A thread that sleeps between messages is never busy that
// long, so the stretch bounds its longest step from above.
class ThreadWatch {
public:
    ThreadWatch() = default;
    ~ThreadWatch() { stop(); }
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;

    const std::string& tid() const { return tid_; }
    void start(const std::string& tid) {
        tid_ = tid;
        sampler_ = std::thread([this] {
            ::pthread_setname_np(::pthread_self(), "thread watch");
            run();
        });
    }
    void stop() {
        stopping_ = true;
        if (sampler_.joinable())
            sampler_.join();
    }
    bool watched() const { return !tid_.empty() && firstRunNs_ >= 0; }
    double cpuSeconds() const { return 1e-9 * static_cast<double>(lastRunNs_ - firstRunNs_); }
    double longestBusyMs() const { return millisecondsOf(longestBusy_); }

private:
    struct Sample {
        long long runNs = -1;
        long long waitNs = 0;
        bool diskWait = false;
    };

    Sample read() const {
        Sample sample;
        const std::string base = "/proc/self/task/" + tid_;
        std::ifstream schedstat(base + "/schedstat");
        if (!(schedstat >> sample.runNs >> sample.waitNs))
            sample.runNs = -1;
        std::ifstream stat(base + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        sample.diskWait =
            close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'D';
        return sample;
    }

    void run() {
        Sample last = read();
        if (last.runNs < 0)
            return;
        firstRunNs_ = last.runNs;
        lastRunNs_ = last.runNs;
        auto lastTime = Clock::now();
        Clock::duration busy{};
        while (!stopping_) {
            std::this_thread::sleep_for(kWatchPeriod);
            const Sample now = read();
            const auto time = Clock::now();
            if (now.runNs < 0)
                break;
            const auto period =
                std::chrono::duration_cast<std::chrono::nanoseconds>(time - lastTime);
            const long long active = (now.runNs - last.runNs) + (now.waitNs - last.waitNs);
            if (2 * active >= period.count() || now.diskWait) {
                busy += time - lastTime;
                longestBusy_ = std::max(longestBusy_, busy);
            } else {
                busy = {};
            }
            last = now;
            lastTime = time;
            lastRunNs_ = now.runNs;
        }
    }

    std::string tid_;
    std::thread sampler_;
    std::atomic<bool> stopping_{false};
    long long firstRunNs_ = -1;
    long long lastRunNs_ = -1;
    Clock::duration longestBusy_{};
};

// ---- A host saving while the session loads --------------------------------

// A host thread that asks the instances, one after another, for their state
// through the plug-in's own interface, and notes the longest call.
class StateCalls {
public:
    StateCalls()
        : caller_([this] {
            ::pthread_setname_np(::pthread_self(), "host state");
            run();
        }) {}
    ~StateCalls() { stop(); }
    StateCalls(const StateCalls&) = delete;
    StateCalls& operator=(const StateCalls&) = delete;

    void add(Steinberg::Vst::IComponent* component) {
        if (component == nullptr)
            return;
        const std::lock_guard<std::mutex> lock(mutex_);
        components_.push_back(component);
    }
    // No instance is asked any more once this returns.
    void stop() {
        stopping_ = true;
        if (caller_.joinable())
            caller_.join();
    }
    double longestMs() const { return millisecondsOf(longest_); }

private:
    void run() {
        std::size_t next = 0;
        while (!stopping_) {
            Steinberg::Vst::IComponent* component = nullptr;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (!components_.empty())
                    component = components_[next++ % components_.size()];
            }
            if (component != nullptr) {
                auto* stream = new Steinberg::MemoryStream();
                const auto began = Clock::now();
                (void)component->getState(stream);
                longest_ = std::max(longest_, Clock::now() - began);
                stream->release();
            }
            std::this_thread::sleep_for(kStatePause);
        }
    }

    std::mutex mutex_;
    std::vector<Steinberg::Vst::IComponent*> components_;
    std::atomic<bool> stopping_{false};
    Clock::duration longest_{};
    std::thread caller_;
};

// ---- Sessions ---------------------------------------------------------------

// The host's offline block waits until the instance's room has settled: its
// sounds read and their renders in place.
void waitUntilOpen(juce::AudioPluginInstance& instance) {
    juce::AudioBuffer<float> buffer(2, kBlock);
    juce::MidiBuffer midi;
    instance.setNonRealtime(true);
    instance.processBlock(buffer, midi);
    instance.setNonRealtime(false);
}

enum class CloseAt { Loaded, AfterFiveSeconds, Open };

struct Figures {
    std::string error;
    double loadS = 0.0;
    double createS = 0.0;
    double restoreS = 0.0;
    double prepareS = 0.0;
    double loadCpuS = 0.0;
    double longestCallMs = 0.0;
    double readyS = -1.0;
    double stateWaitMs = 0.0;
    double busyMs = -1.0;
    double cpuS = -1.0;
    double closeS = 0.0;
    double longestCloseMs = 0.0;
};

Figures runSession(Plugin& plugin, CloseAt closeAt) {
    Figures figures;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    StateCalls stateCalls;
    std::vector<std::unique_ptr<ThreadWatch>> watches;
    const std::set<std::string> threadsBefore = pluginMessageThreads();
    const auto start = Clock::now();
    const double cpuAtStart = tk::qel::bench::threadCpuSeconds();
    Clock::duration longestCall{};
    for (int i = 0; i < kInstances; ++i) {
        const auto began = Clock::now();
        juce::String error;
        auto instance =
            session->format.createInstanceFromDescription(plugin.description, kRate, kBlock, error);
        if (instance == nullptr) {
            figures.error = "no instance: " + error.toStdString();
            break;
        }
        const auto created = Clock::now();
        host::restoreBlob(*instance, plugin.states[static_cast<std::size_t>(i)]);
        const auto restored = Clock::now();
        instance->prepareToPlay(kRate, kBlock);
        const auto prepared = Clock::now();
        figures.createS += std::chrono::duration<double>(created - began).count();
        figures.restoreS += std::chrono::duration<double>(restored - created).count();
        figures.prepareS += std::chrono::duration<double>(prepared - restored).count();
        longestCall = std::max(longestCall, prepared - began);
        if (i == 0)
            for (const std::string& tid :
                 messageThreadCandidates(threadsBefore, plugin.messageThread))
                watches.emplace_back(std::make_unique<ThreadWatch>())->start(tid);
        stateCalls.add(host::vst3ComponentOf(*instance));
        instances.push_back(std::move(instance));
    }
    figures.loadS = secondsSince(start);
    figures.loadCpuS = tk::qel::bench::threadCpuSeconds() - cpuAtStart;
    figures.longestCallMs = millisecondsOf(longestCall);
    if (closeAt == CloseAt::Open) {
        for (auto& instance : instances)
            waitUntilOpen(*instance);
        figures.readyS = secondsSince(start);
    } else if (closeAt == CloseAt::AfterFiveSeconds) {
        // The host's own loop runs meanwhile.
        host::dispatchFor(5000);
    }
    stateCalls.stop();
    figures.stateWaitMs = stateCalls.longestMs();
    // The plug-in's message thread is the candidate that worked most.
    const ThreadWatch* messages = nullptr;
    for (const auto& watch : watches) {
        watch->stop();
        if (watch->watched() &&
            (messages == nullptr || watch->cpuSeconds() > messages->cpuSeconds()))
            messages = watch.get();
    }
    if (messages != nullptr) {
        plugin.messageThread = messages->tid();
        figures.busyMs = messages->longestBusyMs();
        figures.cpuS = messages->cpuSeconds();
    }
    const auto closing = Clock::now();
    Clock::duration longestClose{};
    for (auto& instance : instances) {
        const auto began = Clock::now();
        instance.reset();
        longestClose = std::max(longestClose, Clock::now() - began);
    }
    figures.closeS = secondsSince(closing);
    figures.longestCloseMs = millisecondsOf(longestClose);
    // What the instances posted to the host is let through before the next.
    host::dispatchFor(10);
    return figures;
}

// The stored renders are the ones the preparation made: none was made again.
bool rendersUnchanged() {
    for (const auto& room : session->rooms)
        for (const auto& name : room.binauralizedNames) {
            const juce::File file = room.folder.getChildFile("binauralized").getChildFile(name);
            const auto found = session->renders.find(file.getFullPathName().toStdString());
            if (!file.existsAsFile() || found == session->renders.end() ||
                file.getLastModificationTime() != found->second)
                return false;
        }
    return true;
}

void measureSession(benchmark::State& state, Plugin* plugin, CloseAt closeAt) {
    for (auto _ : state) {
        const Figures figures = runSession(*plugin, closeAt);
        if (!figures.error.empty()) {
            state.SkipWithError(figures.error.c_str());
            return;
        }
        if (plugin == &session->qel && !rendersUnchanged()) {
            state.SkipWithError("a stored render was made again");
            return;
        }
        state.SetIterationTime(figures.loadS);
        state.counters["load_s"] = figures.loadS;
        state.counters["create_s"] = figures.createS;
        state.counters["restore_s"] = figures.restoreS;
        state.counters["prepare_s"] = figures.prepareS;
        state.counters["load_cpu_s"] = figures.loadCpuS;
        state.counters["longest_call_ms"] = figures.longestCallMs;
        if (figures.readyS >= 0.0)
            state.counters["ready_s"] = figures.readyS;
        state.counters["state_wait_ms"] = figures.stateWaitMs;
        if (figures.busyMs >= 0.0) {
            state.counters["msg_busy_ms"] = figures.busyMs;
            state.counters["msg_cpu_s"] = figures.cpuS;
        }
        state.counters["close_s"] = figures.closeS;
        state.counters["longest_close_ms"] = figures.longestCloseMs;
    }
}

// ---- Preparation ------------------------------------------------------------

// A tone with a few partials and a slow swell, `seconds` long.
std::vector<float> tone(double seconds, double frequency) {
    std::vector<float> sound(static_cast<std::size_t>(seconds * kRate));
    const double twoPi = juce::MathConstants<double>::twoPi;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = 0.5 - 0.5 * std::cos(twoPi * t / seconds);
        sound[i] = static_cast<float>(0.3 * swell *
                                      (std::sin(twoPi * frequency * t) +
                                       0.5 * std::sin(twoPi * 2.0 * frequency * t) +
                                       0.25 * std::sin(twoPi * 3.0 * frequency * t)));
    }
    return sound;
}

bool describe(juce::VST3PluginFormat& format, const juce::File& bundle,
              juce::PluginDescription& description) {
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.size() != 1)
        return false;
    description = *found[0];
    return true;
}

// QEL.vst3/Contents/<architecture>-linux/<binary>.so
juce::File bundleOfBinary(const char* binary) {
    return juce::File(binary).getParentDirectory().getParentDirectory().getParentDirectory();
}

// Twenty rooms of three sounds each (15, 20 and 25 s, in turn), opened once
// by instances of the VST3, which render and store their sounds.
bool prepareRooms() {
    for (int r = 0; r < kInstances; ++r) {
        std::vector<std::vector<float>> sounds;
        sounds.reserve(kSoundsPerRoom);
        for (int s = 0; s < kSoundsPerRoom; ++s)
            sounds.push_back(tone(15.0 + 5.0 * ((r + s) % kSoundsPerRoom), 110.0 * (1 + s) + r));
        session->rooms.push_back(
            host::prepareRoomOfSounds("Session room " + std::to_string(r + 1), sounds));
        session->qel.states.push_back(session->rooms.back().uuid);
    }
    const auto began = Clock::now();
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    for (const auto& room : session->rooms) {
        instances.push_back(
            host::createPreparedInstance(session->format, session->qel.description, kRate, kBlock));
        if (instances.back() == nullptr)
            return false;
        host::restoreBlob(*instances.back(), room.uuid);
    }
    for (auto& instance : instances)
        waitUntilOpen(*instance);
    // A render is published before its file is written.
    const auto deadline = Clock::now() + kRenderPatience;
    while (
        !std::all_of(session->rooms.begin(), session->rooms.end(),
                     [](const host::PreparedRoomOfSounds& room) { return room.rendersStored(); })) {
        if (Clock::now() > deadline)
            return false;
        host::dispatchFor(50);
    }
    instances.clear();
    host::dispatchFor(10);
    for (const auto& room : session->rooms)
        for (const auto& name : room.binauralizedNames) {
            const juce::File file = room.folder.getChildFile("binauralized").getChildFile(name);
            session->renders[file.getFullPathName().toStdString()] = file.getLastModificationTime();
        }
    std::fprintf(stderr, "%d rooms of %d sounds rendered and stored in %.1f s\n", kInstances,
                 kSoundsPerRoom, secondsSince(began));
    return true;
}

bool setUp() {
    if (!host::describeBuiltPlugin(session->format, session->qel.description)) {
        std::fprintf(stderr, "QEL's VST3 is not built\n");
        return false;
    }
    session->qel.name = "QEL";
    if (!describe(session->format, bundleOfBinary(QEL_MINIMAL_VST3_BINARY),
                  session->minimal.description)) {
        std::fprintf(stderr,
                     "The minimal instrument is not built: cmake --build <build folder> --target "
                     "QelMinimalInstrument_VST3\n");
        return false;
    }
    session->minimal.name = "MinimalInstrument";
    const float level = 0.5f;
    session->minimal.states.assign(
        kInstances, std::string(reinterpret_cast<const char*>(&level), sizeof(level)));
    return prepareRooms();
}

void registerSessions() {
    const std::pair<CloseAt, const char*> moments[] = {
        {CloseAt::Open, "close_once_open"},
        {CloseAt::Loaded, "close_at_once"},
        {CloseAt::AfterFiveSeconds, "close_after_5s"}};
    for (const auto& [closeAt, what] : moments)
        for (Plugin* plugin : {&session->qel, &session->minimal}) {
            const std::string name = "Session20/" + plugin->name + "/" + what;
            benchmark::RegisterBenchmark(name.c_str(), measureSession, plugin, closeAt)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Session> shared;
    bool ready = false;
    const int status = tk::qel::bench::runInScratchRoomStore(
        argc, argv, "qel-bench-session-load",
        [&] {
            shared = std::make_unique<Session>();
            session = shared.get();
            ready = setUp();
            if (ready)
                registerSessions();
        },
        [&] {
            session = nullptr;
            shared.reset();
        });
    return ready ? status : 1;
}
