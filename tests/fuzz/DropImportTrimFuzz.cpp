/*
 * Turns each input into a dropped sound file and takes it through probe, import, waveform cache
 * and trim, checking the outcome at every stage. One DropScene, with a single room and gesture,
 * serves all inputs of the process, so each import lands on the same gesture. The room's file
 * listing is taken before the import and compared afterwards when nothing was imported; after a
 * success the gesture's clip and the stored sample are examined instead.
 */
#include <array>
#include <memory>
#include <set>
#include <string>

#include "core/factory/Factory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomCreator.h"
#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/trim/WaveformCache.h"

namespace tk::qel::fuzz {
namespace {

// Every file under a folder, by path (folders that an import makes on its
// way are not files it wrote).
std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory(error))
            paths.insert(it->path().string());
    return paths;
}

// One room with one gesture and the importer the gesture column uses, all
// over the real adapters.
struct DropScene {
    DropScene()
        : room(std::make_unique<JsonSerializerAdapter>()) {
        const bool created = factory
                                 .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                                    std::make_unique<JsonSerializerAdapter>(), room)
                                 ->create("Fuzz drops");
        check(created, "the fuzz room is made");
        // The target fetches this gesture by index 0, so it has to be the room's first.
        room.addGesture("Dropped", 60);
        importer = factory.createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(factory),
            std::make_unique<AudioFileConverterAdapter>(), room, *roomInUse);
    }

    std::filesystem::path roomFolder() const {
        return storeRoot() / room.getUuidValue().get().value_or("");
    }

    // Declared ahead of roomInUse, whose initialiser calls it; members are initialised in the
    // order of declaration.
    core::Factory factory;
    core::Room room;
    std::unique_ptr<core::IValue<bool>> roomInUse = factory.createBoolValue(false);
    std::unique_ptr<core::ISoundfileImporter> importer;
};

// Kept inputs choose an entry by its index, so reordering or extending the list changes what they
// test.
constexpr std::array<const char*, 6> kExtensions{".wav", ".aif", ".aiff", ".WAV", ".flac", ".ogg"};

} // namespace

int dropImportTrim(const std::uint8_t* data, std::size_t size) {
    // Never destroyed, as the state-blob target's instance (room claims).
    static DropScene* const scene = new DropScene;
    // The first byte is needed to choose the extension. An input of one byte goes on and gives an
    // empty sound file.
    if (size == 0)
        return 0;
    // The first byte modulo 6 chooses the extension: 8 gives 2, which is .aiff. The rest of the
    // name is fixed, so an input overwrites the last file with the same extension.
    const std::filesystem::path dropped =
        sandbox() / "tmp" / (std::string("dropped") + kExtensions[data[0] % kExtensions.size()]);
    writeBytes(dropped, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    core::Gesture& gesture = scene->room.getGesture(0);
    // The scene outlives the input and its folder may hold earlier imports, so a refused import is
    // measured against this listing and not against an empty folder.
    const auto before = listing(scene->roomFolder());
    // What the gesture column does with a dropped file: its probe, then the
    // import of a file the probe reads (a refused one is told, not imported).
    bool imported = false;
    SoundFileRefusal refusal = SoundFileRefusal::None;
    if (const auto facts = probeSoundFile(dropped.string(), &refusal)) {
        check(refusal == SoundFileRefusal::None, "a file that probes has no refusal");
        imported = scene->importer->import(gesture, dropped.string(),
                                           static_cast<float>(facts->sampleRate), facts->channels);
        // The import may still turn down a file that the probe could read, but then it has to
        // leave a reason.
        check(imported || !scene->importer->lastRefusal().empty(), "a failed import says why");
    } else {
        check(refusal != SoundFileRefusal::None, "a refused file has a cause");
    }
    // Reached by a file the probe refused as well as by one the import refused; both must leave
    // the folder's listing as it was.
    if (!imported) {
        check(listing(scene->roomFolder()) == before, "a refused import writes nothing");
        return 0;
    }

    const auto clip = gesture.getAudioCache();
    check(clip != nullptr && (clip->getNumChannels() == 1 || clip->getNumChannels() == 2) &&
              clip->getNumSamples() >= 1,
          "an imported sound has a playable dry clip");
    const auto sample = scene->roomFolder() / "samples" / gesture.getSoundfileValue().get();
    WaveformCache cache;
    check(!cache.read(sample.string(), 0.0f, 1.0f).empty(), "the trim overlay shows the sample");
    // Kept under tmp, so that the trimmed file does not appear in the room's listing.
    const auto trimmed = sandbox() / "tmp" / "trimmed.wav";
    // A trim that reports failure is accepted; one that reports success must have left a readable
    // file.
    if (AudioTrimmerAdapter(scene->factory)
            .trim(sample.string(), trimmed.string(), 0.25f, 0.75f, 0.1f, 0.1f))
        check(readSoundFile(trimmed.string()).has_value(), "a trimmed dry file reads back");
    return 0;
}

} // namespace tk::qel::fuzz
