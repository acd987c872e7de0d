// What a DAW user meets in the first hour, checked from the outside through
// the built VST3, as the console host loads it: notes start at their own
// frame at every host rate and block size, a retriggered key does not click,
// an offline export has the room's reverb and its clips, a second instance
// takes its room over once the first is gone, and a process with a temporary
// folder of its own still sees the room's lock.
//
// Each room is prepared on disk with the core model and the plug-in's own
// room.json writer; the plug-in renders it on its own.
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HostSupport.h"
#include "audio/ClipConversion.h"
#include "core/engine/EngineConstants.h"
#include "support/Patience.h"
#include "support/dsp/Signals.h"
#include "support/plugin/TestFolders.h"

extern char** environ;

namespace tk::qel::host {
namespace {

using Clock = std::chrono::steady_clock;

using core::kEngineRate;
// The child process of the two-process check reads its room from here.
constexpr const char* kChildRoomVariable = "QEL_HOST_CHILD_ROOM";

// Dry sounds at 48 kHz.
std::vector<float> click() {
    return dsp::test::impulse(256);
}

std::vector<float> tone(double hz, double seconds) {
    return dsp::test::sine(static_cast<std::size_t>(seconds * kEngineRate), hz, kEngineRate, 0.5f);
}

std::vector<float> burst(double seconds) {
    return dsp::test::seededNoise(static_cast<std::size_t>(seconds * kEngineRate), 5, 0.5f);
}

// Everything the checks share: the store, the plug-in's description and the
// rooms, each rendered by an instance of its own.
struct Suite {
    // The suite's folder with XDG_DATA_HOME and TMPDIR under it, removed last.
    test::TestFolders folders;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    bool described = false;
};

Suite* suite = nullptr;

std::unique_ptr<juce::AudioPluginInstance> loadInstance(double rate = 48000.0, int block = 512) {
    return createPreparedInstance(suite->format, suite->description, rate, block);
}

class HostTrust : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new Suite;
        suite->juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        suite->described = describeBuiltPlugin(suite->format, suite->description);
    }

    static void TearDownTestSuite() {
        suite->juce.reset();
        delete suite; // removes the suite's folder
        suite = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(suite->described) << "the VST3 was not found"; }
};

// ---- Note timing -----------------------------------------------------------

struct BlockPattern {
    const char* name;
    int maximum;
    bool varying;
};

// 31 notes of the click room, each at its own offset within the blocks, at
// every host rate and block pattern: each note's sound lies where the
// reported latency puts it (its energy centroid, against the render's own), to within a frame at 48
// kHz and two frames through the rate converter.
TEST_F(HostTrust, EveryNoteStartsAtItsOwnFrameAtEveryRateAndBlockSize) {
    const PreparedRoom room = prepareRoom({"Timing", click(), -100.0f, 0.2f, true});
    auto instance = loadInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(openAndRender(*instance, room));
    const std::vector<float> render = readWavChannel(room.render(), 0);
    ASSERT_FALSE(render.empty());

    const BlockPattern patterns[] = {
        {"1", 1, false},
        {"64", 64, false},
        {"441", 441, false},
        {"512", 512, false},
        {"1000", 1000, false},
        {"4096", 4096, false},
        {"varying 1..4096", 4096, true},
    };
    double worst48 = 0.0;
    double worstConverted = 0.0;
    for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0}) {
        for (const BlockPattern& pattern : patterns) {
            SCOPED_TRACE(std::to_string(static_cast<int>(rate)) + " Hz, blocks " + pattern.name);
            instance->prepareToPlay(rate, pattern.maximum);
            const int latency = settledLatency(*instance);
            ASSERT_GE(latency, 0) << "the host never took the plug-in's latency";
            const double scale = rate / kEngineRate;
            // Where the render's energy lies at the host rate, through the
            // same kind of converter, time-aligned.
            const std::vector<float> converted = audio::resampleChannel(render, kEngineRate, rate);
            const double renderCentre =
                energyCentroid(converted, 0, static_cast<int>(converted.size()));
            const auto spacing = static_cast<long long>(
                std::ceil((static_cast<double>(render.size()) + 512.0) * scale) + latency + 64);
            // Note k at offset (37 k + 5) mod block within a block of its own.
            std::vector<Note> notes;
            const long long blocksApart = (spacing + pattern.maximum - 1) / pattern.maximum + 1;
            for (long long k = 0; k < 31; ++k) {
                const long long offset =
                    pattern.varying ? (37 * k + 5) % 997 : (37 * k + 5) % pattern.maximum;
                notes.push_back({(k + 1) * blocksApart * pattern.maximum + offset});
            }
            std::mt19937 sizes(static_cast<unsigned>(rate) + 11);
            std::uniform_int_distribution<int> size(1, pattern.maximum);
            const long long frames = notes.back().frame + spacing + pattern.maximum;
            const Output out = play(*instance, notes, frames, [&] {
                return pattern.varying ? size(sizes) : pattern.maximum;
            });
            double worst = 0.0;
            for (const Note& note : notes) {
                const double expected = static_cast<double>(note.frame + latency) + renderCentre;
                const double measured = energyCentroid(out.left, static_cast<int>(note.frame),
                                                       static_cast<int>(note.frame + spacing - 64));
                worst = std::max(worst, std::abs(measured - expected));
            }
            // Through the converter a note lands on the nearest engine frame:
            // up to two host frames off at 192 kHz (a twentieth more for the
            // estimate's own rounding).
            const double tolerance = rate == kEngineRate ? 1.0 : 2.05;
            EXPECT_LE(worst, tolerance);
            std::printf("onset error at %6.0f Hz, blocks %-16s at most %.3f frames (latency %d)\n",
                        rate, pattern.name, worst, latency);
            (rate == kEngineRate ? worst48 : worstConverted) =
                std::max(rate == kEngineRate ? worst48 : worstConverted, worst);
        }
    }
    RecordProperty("worstOnsetErrorFramesAt48kHz", std::to_string(worst48));
    RecordProperty("worstOnsetErrorFramesConverted", std::to_string(worstConverted));
    std::printf("onset error: at most %.2f frames at 48 kHz, %.2f through the converter\n", worst48,
                worstConverted);
}

// ---- Retrigger ---------------------------------------------------------------

// A key struck again while it sounds: the old voice plays on up to the new
// note's frame and fades from there while the new one starts; no step larger
// than the tone's own (two voices overlap during the fade) and no silence.
TEST_F(HostTrust, RetriggeringASoundingKeyDoesNotClick) {
    const PreparedRoom room = prepareRoom({"Retrigger", tone(110.0, 2.0), -100.0f, 0.2f, true});
    constexpr double kRate = 44100.0;
    constexpr int kBlock = 512;
    auto instance = loadInstance(kRate, kBlock);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(openAndRender(*instance, room));
    instance->prepareToPlay(kRate, kBlock);
    const int latency = settledLatency(*instance);
    ASSERT_GE(latency, 0) << "the host never took the plug-in's latency";

    const long long first = 4 * kBlock + 300;
    const long long again = 40 * kBlock + 110; // 110 frames into its block
    const Output out = playFixed(*instance, {{first}, {again}}, again + 20000, kBlock);
    const auto at = static_cast<int>(again + latency);
    const float own = largestStep(out.left, static_cast<int>(first + latency) + 4410, at - 600);
    const float step = largestStep(out.left, at - 600, at + 4410);
    const double steady = rms(out.left, at - 8820, at - 4410);
    const double beforeNewNote = rms(out.left, at - 441, at);
    RecordProperty("largestStepAtRetrigger", std::to_string(step));
    RecordProperty("largestStepOfTheTone", std::to_string(own));
    std::printf("retrigger: largest step %.5f, the tone's own %.5f\n", step, own);
    ASSERT_GT(own, 0.0f);
    EXPECT_LE(step, 2.0f * own);
    EXPECT_GT(beforeNewNote, 0.8 * steady) << "the old voice was cut before the new note";
}

// ---- Offline export ------------------------------------------------------------

// The reverb's share of a note of the burst room: the level after the burst's
// render has ended, in dB.
double tailLevelDb(const Output& out, double rate) {
    const auto from = static_cast<int>(0.35 * rate);
    const auto to = static_cast<int>(0.85 * rate);
    const double level = std::max(rms(out.left, from, to), rms(out.right, from, to));
    return 20.0 * std::log10(std::max(level, 1e-12));
}

// Right after preparing, an offline render hears the reverb; an offline export
// started right after a session restore is not silent; both sound as real-time
// playback does once everything is loaded.
TEST_F(HostTrust, AnOfflineExportRightAfterPrepareOrRestoreSoundsAsRealTimePlaybackDoes) {
    const PreparedRoom room = prepareRoom({"Offline", burst(0.1), 0.0f, 1.0f, true});
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 512;
    const auto frames = static_cast<long long>(1.0 * kRate);
    double realTimeTail = 0.0;
    double realTimeLevel = 0.0;
    {
        auto instance = loadInstance(kRate, kBlock);
        ASSERT_NE(instance, nullptr);
        ASSERT_TRUE(openAndRender(*instance, room));
        dispatchFor(500);
        const Output reference = playFixed(*instance, {{0}}, frames, kBlock);
        realTimeTail = tailLevelDb(reference, kRate);
        realTimeLevel = rms(reference.left, 0, static_cast<int>(frames));

        instance->setNonRealtime(true);
        instance->prepareToPlay(kRate, kBlock);
        const Output offline = playFixed(*instance, {{0}}, frames, kBlock);
        const double offlineTail = tailLevelDb(offline, kRate);
        RecordProperty("tailLevelDbRealTime", std::to_string(realTimeTail));
        RecordProperty("tailLevelDbOfflineAfterPrepare", std::to_string(offlineTail));
        std::printf("reverb tail: %.1f dB offline right after prepare, %.1f dB in real time\n",
                    offlineTail, realTimeTail);
        EXPECT_GT(realTimeTail, -80.0);
        EXPECT_NEAR(offlineTail, realTimeTail, 3.0);
    }
    // A session opens: restore, and the host exports at once.
    auto instance = loadInstance(kRate, kBlock);
    ASSERT_NE(instance, nullptr);
    restoreBlob(*instance, room.uuid);
    instance->setNonRealtime(true);
    instance->prepareToPlay(kRate, kBlock);
    const Output exported = playFixed(*instance, {{0}}, frames, kBlock);
    const double level = rms(exported.left, 0, static_cast<int>(frames));
    RecordProperty("exportLevelRightAfterRestore", std::to_string(level));
    std::printf("export right after restore: level %.4f, real time %.4f\n", level, realTimeLevel);
    EXPECT_GT(peak(exported.left, 0, static_cast<int>(frames)), 0.01f);
    EXPECT_NEAR(20.0 * std::log10(std::max(level, 1e-12) / realTimeLevel), 0.0, 1.5);
}

// ---- Room takeover and the lock of other processes ----------------------------

// Plays a note in every block until the instance sounds; the seconds that
// took, or a negative number when it stayed silent for `limit` seconds.
double secondsUntilItSounds(juce::AudioPluginInstance& instance, double limit) {
    const auto began = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - began).count() < limit) {
        const Output out = playFixed(instance, {{0}}, 2048, 512);
        if (peak(out.left, 0, 2048) > 0.01f)
            return std::chrono::duration<double>(Clock::now() - began).count();
        dispatchFor(5);
    }
    return -1.0;
}

// The second process of the lock check: its own TMPDIR, the same rooms.
// Restores the room named in its environment and reports on one line
// whether it sounded.
std::string runChildProcess(const std::string& roomUuid, const juce::File& temporary) {
    int fromChild[2];
    if (::pipe(fromChild) != 0)
        return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const std::string previousTemporary = std::getenv("TMPDIR");
    ::setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    ::setenv(kChildRoomVariable, roomUuid.c_str(), 1);
    std::string program = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                              .getFullPathName()
                              .toStdString();
    std::string filter = "--gtest_filter=HostChild.*";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    ::unsetenv(kChildRoomVariable);
    ::setenv("TMPDIR", previousTemporary.c_str(), 1);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fromChild[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(fromChild[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(fromChild[0]);
    if (!spawned)
        return "not started";
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (const char* verdict : {"child: sounding", "child: silent"})
        if (output.find(verdict) != std::string::npos)
            return verdict;
    return "no verdict";
}

bool holdsLegacyLockFiles(const juce::File& temporary) {
    return !temporary.findChildFiles(juce::File::findFiles, false, "QEL-*").isEmpty();
}

// A second instance, in this process, stays silent while the first holds the
// room and takes it over once the first is gone; a process with a temporary
// folder of its own is refused the room and writes nothing.
TEST_F(HostTrust, TheRoomIsTakenOverOnceFreeAndItsLockHoldsForEveryProcess) {
    const PreparedRoom room = prepareRoom({"Takeover", tone(220.0, 1.0), -100.0f, 0.2f, true});
    auto first = loadInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(openAndRender(*first, room));
    const juce::File roomJson = room.folder.getChildFile("room.json");
    ASSERT_TRUE(roomJson.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0)));

    const juce::File otherTemporary = suite->folders.folder().getChildFile("other-tmp");
    ASSERT_TRUE(otherTemporary.createDirectory());
    EXPECT_EQ(runChildProcess(room.uuid, otherTemporary), "child: silent");
    EXPECT_EQ(roomJson.getLastModificationTime().getYear(), 2001)
        << "the other process rewrote the room";

    auto second = loadInstance();
    ASSERT_NE(second, nullptr);
    restoreBlob(*second, room.uuid);
    dispatchFor(300);
    EXPECT_LT(secondsUntilItSounds(*second, 0.5), 0.0) << "sounded while the room was held";

    // The first user closes the project: the second instance takes over
    // (how soon is printed, not bounded: a loaded machine stretches it).
    first.reset();
    const double seconds = secondsUntilItSounds(
        *second, std::chrono::duration<double>(tk::qel::test::kBackgroundPatience).count());
    RecordProperty("secondsToTakeOver", std::to_string(seconds));
    std::printf("takeover: %.3f s after the first instance went\n", seconds);
    EXPECT_GE(seconds, 0.0) << "the second instance never took the room over";

    // And it is the holder now: the other process is still refused.
    EXPECT_EQ(runChildProcess(room.uuid, otherTemporary), "child: silent");
    second.reset();
    EXPECT_EQ(runChildProcess(room.uuid, otherTemporary), "child: sounding");
    EXPECT_FALSE(holdsLegacyLockFiles(otherTemporary));
    EXPECT_FALSE(holdsLegacyLockFiles(suite->folders.temporary()));
}

// Runs only as the child process of the check above.
TEST(HostChild, ReportsWhetherItsRoomSounds) {
    const char* roomUuid = std::getenv(kChildRoomVariable);
    if (roomUuid == nullptr)
        GTEST_SKIP() << "runs only as the second process of the room-lock check";
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    ASSERT_TRUE(describeBuiltPlugin(format, description));
    auto instance = createPreparedInstance(format, description, 48000.0, 512);
    ASSERT_NE(instance, nullptr);
    restoreBlob(*instance, roomUuid);
    // Settled (offline, the instance waits), then played in real time.
    instance->setNonRealtime(true);
    playFixed(*instance, {}, 512, 512);
    instance->setNonRealtime(false);
    dispatchFor(200);
    const Output out = playFixed(*instance, {{0}}, 48000, 512);
    std::printf("\nchild: %s\n", peak(out.left, 0, 48000) > 0.01f ? "sounding" : "silent");
    std::fflush(stdout);
}

} // namespace
} // namespace tk::qel::host
