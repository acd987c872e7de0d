/*
 * Puts rooms on disk for the built VST3 to open, drives an instance through JUCE's plug-in host,
 * and measures the sound it returns. A preparing function writes a room folder under XDG_DATA_HOME
 * and works out the file name its render will have; the room's uuid is then handed over as plug-in
 * state, and the message loop runs until that file appears. XDG_DATA_HOME must therefore be set
 * before a room is prepared, and the calls that wait belong on JUCE's message thread.
 */
#include "HostSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include "core/curves/TrajectoryNode.h"
#include "core/engine/EngineConstants.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/Sample.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/Uuid.h"
#include "plugin/platform/storage/JsonTextWriter.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel::host {

std::string RoomJsonText::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

// Rooms here are built in memory and only written out with toJson, so reading is not supported:
// whatever the text, the answer is no value.
std::optional<core::JsonValue> RoomJsonText::parse(const std::string&) const {
    return std::nullopt;
}

bool writeFloatWav(const juce::File& file, double rate,
                   const std::vector<std::vector<float>>& channels) {
    // With no channels the result is false and the file is not touched.
    return !channels.empty() && test::writeSoundFile(file, false, rate, 32, channels);
}

std::vector<float> readWavChannel(const juce::File& file, int channel) {
    test::SoundFileFacts facts = test::readSoundFileFacts(file);
    if (channel < 0 || channel >= facts.channels)
        return {};
    return std::move(facts.samples[static_cast<std::size_t>(channel)]);
}

// Files directly in the folder only, not those of subfolders. The set makes the result independent
// of the order in which the file system lists them.
std::set<std::string> fileNamesIn(const juce::File& folder) {
    std::set<std::string> names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
        names.insert(file.getFileName().toStdString());
    return names;
}

namespace {
// Lets callers pass an end past the last sample. A negative end stays negative, which leaves the
// loops below nothing to visit.
int clampedEnd(const std::vector<float>& samples, int to) {
    return std::min(to, static_cast<int>(samples.size()));
}
} // namespace

float peak(const std::vector<float>& samples, int from, int to) {
    float result = 0.0f;
    for (int i = std::max(from, 0); i < clampedEnd(samples, to); ++i)
        result = std::max(result, std::abs(samples[static_cast<std::size_t>(i)]));
    return result;
}

// Both samples of a step must lie in the range, so the step into `from` does not count: for 0,
// 0.5, 0.2 and the range 1 to 3 the result is 0.3, not 0.5.
float largestStep(const std::vector<float>& samples, int from, int to) {
    float result = 0.0f;
    for (int i = std::max(from, 0) + 1; i < clampedEnd(samples, to); ++i)
        result = std::max(result, std::abs(samples[static_cast<std::size_t>(i)] -
                                           samples[static_cast<std::size_t>(i - 1)]));
    return result;
}

double rms(const std::vector<float>& samples, int from, int to) {
    double sum = 0.0;
    const int end = clampedEnd(samples, to);
    // Clamped before the division as well as the loop: a range of -10 to 4 divides by 4 samples,
    // not 14. An empty range divides by 1 and gives 0.
    from = std::max(from, 0);
    for (int i = from; i < end; ++i)
        sum += static_cast<double>(samples[static_cast<std::size_t>(i)]) *
               samples[static_cast<std::size_t>(i)];
    return std::sqrt(sum / std::max(end - from, 1));
}

// The mean sample index weighted by power, counted from the start of `samples` and not from
// `from`. Amplitude 1 at index 100 and 2 at index 200 give (100 + 4 * 200) / 5 = 180. Silence has
// no centre and gives `from` as passed.
double energyCentroid(const std::vector<float>& samples, int from, int to) {
    double weighted = 0.0;
    double energy = 0.0;
    for (int i = std::max(from, 0); i < clampedEnd(samples, to); ++i) {
        const double power = static_cast<double>(samples[static_cast<std::size_t>(i)]) *
                             samples[static_cast<std::size_t>(i)];
        weighted += power * i;
        energy += power;
    }
    return energy > 0.0 ? weighted / energy : static_cast<double>(from);
}

// The visitor is called back during getExtensions, so its pointer is set by the time that returns;
// it stays null for an instance that is not VST3. No reference is added here: the caller must not
// release the pointer nor use it after the instance is gone.
Steinberg::Vst::IComponent* vst3ComponentOf(juce::AudioPluginInstance& instance) {
    struct ComponentOf final : juce::ExtensionsVisitor {
        void visitVST3Client(const VST3Client& client) override {
            component = client.getIComponentPtr();
        }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    instance.getExtensions(visitor);
    return visitor.component;
}

// Waits until the latency the host side holds equals the one the plug-in's processor reports,
// running messages in between so that a pending change can reach the host. Gives -1 if the
// interface is not found or the two still differ after a minute.
int settledLatency(juce::AudioPluginInstance& instance) {
    Steinberg::Vst::IComponent* const component = vst3ComponentOf(instance);
    if (component == nullptr)
        return -1;
    void* found = nullptr;
    if (component->queryInterface(Steinberg::Vst::IAudioProcessor::iid, &found) !=
            Steinberg::kResultOk ||
        found == nullptr)
        return -1;
    // queryInterface added a reference, so both ways out of the loop lead to the one release
    // below.
    auto* processor = static_cast<Steinberg::Vst::IAudioProcessor*>(found);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int latency = -1;
    for (;;) {
        const auto own = static_cast<int>(processor->getLatencySamples());
        if (instance.getLatencySamples() == own) {
            latency = own;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        dispatchFor(5);
    }
    processor->release();
    return latency;
}

// JUCE's VST3 host wraps the plug-in's own state as base64 text in an XML element; this unwraps it
// to the bytes the component wrote. The block is empty if the XML or the element is absent.
juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& instance) {
    juce::MemoryBlock state;
    instance.getStateInformation(state);
    juce::MemoryBlock component;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(),
                                                          static_cast<int>(state.getSize())))
        if (auto* element = xml->getChildByName("IComponent"))
            component.fromBase64Encoding(element->getAllSubText());
    return component;
}

// The reverse of componentStateOf. The text must come from MemoryBlock's own encoding, which
// starts with the byte count and is not standard base64. Only component state is given, with no
// element for the controller.
void restoreBlob(juce::AudioPluginInstance& instance, const std::string& blob) {
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(blob.data(), blob.size()).toBase64Encoding());
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary(state, data);
    instance.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
}

juce::File pluginBundle() {
    // A variable that is set but empty counts as unset, and the build's own bundle is used.
    if (const char* named = std::getenv(kBundleVariable); named != nullptr && named[0] != '\0')
        return juce::File(juce::String::fromUTF8(named));
    const juce::File binary(QEL_VST3_BINARY);
    // Three steps up from QEL.vst3/Contents/<architecture>-linux/QEL.so: the architecture folder,
    // Contents, then the bundle.
    return binary.getParentDirectory().getParentDirectory().getParentDirectory();
}

juce::File pluginModuleBinary() {
    // QEL.vst3/Contents/<architecture>-linux/QEL.so
    const juce::File built(QEL_VST3_BINARY);
    // Only the last two names come from the build's path; the root is the bundle under test, so an
    // installed copy is checked by its own binary.
    return pluginBundle()
        .getChildFile("Contents")
        .getChildFile(built.getParentDirectory().getFileName())
        .getChildFile(built.getFileName());
}

bool describeBuiltPlugin(juce::VST3PluginFormat& format, juce::PluginDescription& description) {
    const juce::File bundle = pluginBundle();
    juce::OwnedArray<juce::PluginDescription> found;
    // Exactly one plug-in must be found; on false, `description` is left as it was.
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.size() != 1)
        return false;
    // Instances are made from the description's file: it must be this bundle.
    const juce::File loaded(found[0]->fileOrIdentifier);
    if (loaded != bundle && !loaded.isAChildOf(bundle))
        return false;
    description = *found[0];
    return true;
}

// Null if the instance cannot be made, with the error text dropped; otherwise the caller owns an
// instance already prepared at this rate and block size.
std::unique_ptr<juce::AudioPluginInstance>
createPreparedInstance(juce::VST3PluginFormat& format, const juce::PluginDescription& description,
                       double rate, int block) {
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, rate, block, error);
    if (instance != nullptr)
        instance->prepareToPlay(rate, block);
    return instance;
}

namespace {

juce::File newRoomFolder(const std::string& uuid) {
    juce::File folder = juce::File(juce::String::fromUTF8(std::getenv("XDG_DATA_HOME")))
                            .getChildFile("Talvik")
                            .getChildFile("QEL")
                            .getChildFile(uuid);
    // The uuid is new, so "binauralized" starts empty and a file found there later was rendered
    // after the room was prepared.
    for (const char* sub : {"samples", "dry", "binauralized"})
        (void)folder.getChildFile(sub).createDirectory();
    return folder;
}

// Adds a gesture on `key` whose sample is `dry` (mono, 48 kHz), written as the
// sample and as the gesture's untrimmed dry file.
core::Gesture& addGestureWithSound(core::Room& room, const juce::File& folder,
                                   const std::string& name, const std::vector<float>& dry,
                                   int key) {
    const std::string sample = core::generateUuid() + ".wav";
    room.addSample({name + ".wav", 48000.0f, sample, 1});
    (void)writeFloatWav(folder.getChildFile("samples").getChildFile(sample), core::kEngineRate,
                        {dry});
    room.addGesture(name, key);
    core::Gesture& gesture = room.getGesture(room.getNumGesture() - 1);
    gesture.getSoundfileValue().set(sample);
    const core::FileNameGenerator names;
    (void)writeFloatWav(folder.getChildFile("dry").getChildFile(
                            names.makeDryFileName(sample, key, 0.0f, 1.0f, 0.0f, 0.0f)),
                        core::kEngineRate, {dry});
    return gesture;
}

} // namespace

PreparedRoom prepareRoom(const RoomRecipe& recipe) {
    PreparedRoom prepared;
    prepared.uuid = core::generateUuid();
    prepared.folder = newRoomFolder(prepared.uuid);

    core::Room room(std::make_unique<RoomJsonText>());
    room.getNameValue().set(recipe.name);
    // The distance below depends on this depth: 0.4 of half the 3 m is 0.6 m.
    room.getWidthValue().set(3.0f);
    room.getHeightValue().set(3.0f);
    room.getDepthValue().set(3.0f);
    room.getRT60Value().set(recipe.rt60);
    core::Gesture& gesture =
        addGestureWithSound(room, prepared.folder, "Sound", recipe.dry, kPreparedRoomKey);
    // 0.6 m ahead of the listener.
    const core::TrajectoryPoint ahead{0.0f, 0.0f, -0.4f};
    gesture.getTrajectoryValue().set({core::TrajectoryNode{ahead, ahead, ahead, false, false}});
    gesture.getMixer().getSendValue().set(recipe.sendDb);
    // Turns off the four orders of reflections only; the reverb send keeps the recipe's level.
    if (recipe.directOnly) {
        core::RenderOptions& options = gesture.getRenderOptions();
        for (auto* order :
             {&options.getFirstOrderReflectionsValue(), &options.getSecondOrderReflectionsValue(),
              &options.getThirdOrderReflectionsValue(), &options.getFourthOrderReflectionsValue()})
            order->set(false);
    }
    // Derived from the gesture and the room, so it is taken once all settings above are made. A
    // name from earlier settings could leave openAndRender waiting for a file that never comes.
    prepared.binauralizedName = core::FileNameGenerator().makeBinauralizedFileName(gesture, room);
    (void)prepared.folder.getChildFile("room.json").replaceWithText(room.toJson());
    return prepared;
}

// True as well for a room without sounds, which has no render to wait for.
bool PreparedRoomOfSounds::rendersStored() const {
    const juce::File renders = folder.getChildFile("binauralized");
    return std::all_of(
        binauralizedNames.begin(), binauralizedNames.end(),
        [&](const std::string& name) { return renders.getChildFile(name).existsAsFile(); });
}

PreparedRoomOfSounds prepareRoomOfSounds(const std::string& name,
                                         const std::vector<std::vector<float>>& sounds) {
    PreparedRoomOfSounds prepared;
    prepared.uuid = core::generateUuid();
    prepared.folder = newRoomFolder(prepared.uuid);
    core::Room room(std::make_unique<RoomJsonText>());
    room.getNameValue().set(name);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        // Keys lie two apart: the third sound is "Sound 3" on kPreparedRoomKey + 4. Size, RT60,
        // trajectory and sends keep the model's defaults, unlike in prepareRoom.
        const core::Gesture& gesture =
            addGestureWithSound(room, prepared.folder, "Sound " + std::to_string(i + 1), sounds[i],
                                kPreparedRoomKey + 2 * static_cast<int>(i));
        prepared.binauralizedNames.push_back(
            core::FileNameGenerator().makeBinauralizedFileName(gesture, room));
    }
    (void)prepared.folder.getChildFile("room.json").replaceWithText(room.toJson());
    return prepared;
}

Output playFixed(juce::AudioPluginInstance& instance, const std::vector<Note>& notes,
                 long long frames, int block) {
    return play(instance, notes, frames, [block] { return block; });
}

// Messages posted to JUCE's message thread are delivered only while this runs, so the waiting
// loops call it and do not merely sleep.
void dispatchFor(int milliseconds) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

bool openAndRender(juce::AudioPluginInstance& instance, const PreparedRoom& room) {
    restoreBlob(instance, room.uuid);
    const auto began = std::chrono::steady_clock::now();
    // The stored file is the sign that the render is made. If it exists already, as for a second
    // instance of the same room, the loop ends without running a message.
    while (!room.render().existsAsFile()) {
        if (std::chrono::steady_clock::now() - began > std::chrono::seconds(300))
            return false;
        dispatchFor(20);
    }
    // One block of 512 frames without notes is processed in offline mode and its output dropped;
    // realtime mode is then set again for the notes a test plays.
    instance.setNonRealtime(true);
    playFixed(instance, {}, 512, 512);
    instance.setNonRealtime(false);
    return true;
}

} // namespace tk::qel::host
