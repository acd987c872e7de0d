// What a host reads from the plug-in before it plays a note, checked on the
// built bundle as a DAW and the plug-in validators see it: one program with a
// name; the host's Bypass as its only parameter; a tail that follows the
// room's reverb and sends, of which the host is told; and binaries that give
// the world only their entry points.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HostSupport.h"
#include "support/dsp/Signals.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel::host {
namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

// An instance of the bundle in a room store of its own.
class HostInterface : public testing::Test {
protected:
    bool open() {
        if (!describeBuiltPlugin(format_, description_))
            return false;
        instance_ = createPreparedInstance(format_, description_, kRate, kBlock);
        return instance_ != nullptr;
    }
    juce::AudioPluginInstance& instance() { return *instance_; }
    void TearDown() override {
        if (instance_ != nullptr)
            instance_->releaseResources();
    }

private:
    const test::TestFolders folders_;
    const juce::ScopedJuceInitialiser_GUI juce_;
    juce::VST3PluginFormat format_;
    juce::PluginDescription description_;
    std::unique_ptr<juce::AudioPluginInstance> instance_;
};

// The names of the programs of the plug-in's program lists, read as VST3
// hosts and the SDK's validator read them (JUCE's host lists programs only
// for a plug-in with a program parameter, which one program does not need).
std::vector<juce::String> programNames(juce::AudioPluginInstance& instance) {
    Steinberg::FUnknown* const component = vst3ComponentOf(instance);
    void* found = nullptr;
    if (component == nullptr ||
        component->queryInterface(Steinberg::Vst::IUnitInfo_iid, &found) != Steinberg::kResultOk)
        return {};
    auto* units = static_cast<Steinberg::Vst::IUnitInfo*>(found);
    std::vector<juce::String> names;
    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list) {
        Steinberg::Vst::ProgramListInfo info{};
        if (units->getProgramListInfo(list, info) != Steinberg::kResultOk)
            continue;
        for (Steinberg::int32 program = 0; program < info.programCount; ++program) {
            Steinberg::Vst::String128 name{};
            if (units->getProgramName(info.id, program, name) == Steinberg::kResultOk)
                names.emplace_back(juce::CharPointer_UTF16(
                    reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(name)));
            else
                names.emplace_back();
        }
    }
    units->release();
    return names;
}

// What the host hears of changes: the tail it would read at each.
class ChangeRecorder final : public juce::AudioProcessorListener {
public:
    explicit ChangeRecorder(juce::AudioPluginInstance& instance)
        : instance_(instance) {
        instance_.addListener(this);
    }
    ~ChangeRecorder() override { instance_.removeListener(this); }
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {
        tailsSeen.push_back(instance_.getTailLengthSeconds());
    }

    std::vector<double> tailsSeen;

private:
    juce::AudioPluginInstance& instance_;
};

// Runs the message loop until `done` holds, for at most a minute.
template <typename Done>
bool dispatchUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        dispatchFor(20);
    }
    return true;
}

TEST_F(HostInterface, OneProgramWithANameAndNoParameterButTheHostsBypass) {
    ASSERT_TRUE(open());
    juce::AudioPluginInstance& instance = this->instance();

    EXPECT_EQ(programNames(instance), std::vector<juce::String>{"Default"});

    // No "MIDI CC" parameters: the plug-in reads no controllers.
    const auto& parameters = instance.getParameters();
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(parameters[0]->getName(64), juce::String("Bypass"));
    EXPECT_EQ(instance.getBypassParameter(), parameters[0]);
    // A switch the host can automate.
    EXPECT_TRUE(parameters[0]->isDiscrete());
    EXPECT_EQ(parameters[0]->getNumSteps(), 2);
    EXPECT_TRUE(parameters[0]->isAutomatable());
    EXPECT_EQ(parameters[0]->getValue(), 0.0f) << "bypassed from the start";
}

TEST_F(HostInterface, TheTailFollowsTheReverbAndTheSendsAndTheHostIsToldOfEachChange) {
    ASSERT_TRUE(open());
    juce::AudioPluginInstance& instance = this->instance();
    ChangeRecorder changes(instance);
    EXPECT_EQ(instance.getTailLengthSeconds(), 0.0) << "no room, no gesture";

    // The reverb heard through a send of -6 dB, RT60 1.5 s: the response is
    // 2.4 s long; the send reaches 90 of its 96 dB.
    const PreparedRoom reverberant =
        prepareRoom({"Reverberant", dsp::test::impulse(256), -6.0f, 1.5f, true});
    restoreBlob(instance, reverberant.uuid);
    ASSERT_TRUE(dispatchUntil([&] { return instance.getTailLengthSeconds() > 0.0; }));
    const double tail = instance.getTailLengthSeconds();
    EXPECT_GT(tail, 1.5 * 1.5);
    EXPECT_LT(tail, 2.4 + 0.2);
    ASSERT_TRUE(dispatchUntil([&] {
        return std::find(changes.tailsSeen.begin(), changes.tailsSeen.end(), tail) !=
               changes.tailsSeen.end();
    })) << "the host was not told of the tail";

    // Every send at the knob's low end: nothing rings on.
    const PreparedRoom dry = prepareRoom({"Dry", dsp::test::impulse(256), -96.0f, 1.5f, true});
    restoreBlob(instance, dry.uuid);
    ASSERT_TRUE(dispatchUntil([&] { return instance.getTailLengthSeconds() == 0.0; }));
    ASSERT_TRUE(dispatchUntil([&] { return changes.tailsSeen.back() == 0.0; }))
        << "the host was not told that the tail ended";
}

// The symbols a binary defines for the dynamic linker, as `nm -D
// --defined-only` lists them; empty when nm does not run.
std::vector<std::string> exportedSymbols(const juce::File& binary) {
    juce::ChildProcess nm;
    if (!nm.start(juce::StringArray{"nm", "-D", "--defined-only", binary.getFullPathName()}))
        return {};
    const juce::String listing = nm.readAllProcessOutput();
    std::vector<std::string> names;
    for (const juce::String& line : juce::StringArray::fromLines(listing)) {
        // "address type name"
        const juce::StringArray fields = juce::StringArray::fromTokens(line, " ", "");
        if (fields.size() == 3)
            names.push_back(fields[2].toStdString());
    }
    return names;
}

// In a host that loads several plug-ins built on the same libraries, an
// exported name can bind to another plug-in's copy: the module exports its
// entry points only, and the standalone application nothing of its own (what
// it exports is the C++ library's objects the dynamic linker places in it,
// named with the library's version).
TEST_F(HostInterface, TheBinariesExportOnlyTheirEntryPoints) {
    const juce::File moduleBinary = pluginModuleBinary();
    ASSERT_TRUE(moduleBinary.existsAsFile()) << moduleBinary.getFullPathName();
    const std::vector<std::string> module = exportedSymbols(moduleBinary);
    EXPECT_EQ(std::set<std::string>(module.begin(), module.end()),
              (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
    EXPECT_EQ(module.size(), 3u);

    const juce::File standalone(QEL_STANDALONE_BINARY);
    ASSERT_TRUE(standalone.existsAsFile()) << QEL_STANDALONE_BINARY;
    for (const std::string& name : exportedSymbols(standalone))
        EXPECT_NE(name.find("@GLIBC"), std::string::npos) << name;
}

} // namespace
} // namespace tk::qel::host
