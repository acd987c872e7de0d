#include "core/import/SoundfileImporter.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/import/IAudioFileConverter.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/model/Sample.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool isSupportedExtension(const std::string& extension) {
    const std::string lower = lowerAscii(extension);
    return lower == ".wav" || lower == ".aif" || lower == ".aiff";
}

bool isSupportedRate(float rate) {
    return rate == 44100.0f || rate == kEngineRate || rate == 96000.0f;
}

std::string rateRefusal(float rate) {
    return "its sample rate is " + std::to_string(static_cast<long long>(std::lround(rate))) +
           " Hz";
}

} // namespace

SoundfileImporter::SoundfileImporter(std::unique_ptr<IAppDataDirectory> appData,
                                     std::unique_ptr<IAudioDecoder> decoder,
                                     std::unique_ptr<IAudioTrimmer> trimmer,
                                     std::unique_ptr<IAudioFileConverter> converter, Room& room,
                                     const IValue<bool>& roomInUse, const IModelFactory& factory)
    : appData_(std::move(appData))
    , decoder_(std::move(decoder))
    , trimmer_(std::move(trimmer))
    , converter_(std::move(converter))
    , fileNames_(factory.createFileNameGenerator())
    , roomUuid_(room.getUuidValue())
    , room_(room)
    , roomInUse_(roomInUse) {}

SoundfileImporter::~SoundfileImporter() {
    fileNames_.reset();
    converter_.reset();
    trimmer_.reset();
    decoder_.reset();
    appData_.reset();
}

bool SoundfileImporter::refuse(std::string cause) {
    refusal_ = std::move(cause);
    return false;
}

bool SoundfileImporter::import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                               int channelCount) {
    refusal_.clear();
    const std::filesystem::path source(sourcePath);
    const std::string extension = source.extension().string();
    if (!isSupportedExtension(extension))
        return refuse("only .wav and .aiff files can be a gesture's sound");
    if (channelCount < 1 || channelCount > 2)
        return refuse("it does not have one or two channels");
    if (!isSupportedRate(sampleRate))
        return refuse(rateRefusal(sampleRate));
    // Before any path is asked for: the path getters create folders.
    const auto roomUuid = roomUuid_.get();
    if (!roomUuid)
        return refuse("no room is open");
    if (roomInUse_.get())
        return refuse("the room is open in another instance");
    const std::string& uuid = *roomUuid;

    const int key = gesture.getKeyValue().get();
    const std::string oldSoundfile = gesture.getSoundfileValue().get();

    const std::string displayName = source.filename().string();
    const bool converting = sampleRate != kEngineRate;
    const std::string storedName = generateUuid() + (converting ? std::string(".wav") : extension);
    const std::string newDryName =
        fileNames_->makeDryFileName(storedName, key, 0.0f, 1.0f, 0.0f, 0.0f);
    const std::string samplePath = appData_->getSampleFilePath(uuid, storedName);

    // Everything below writes only files named by the fresh identifier, so
    // undoing a failed import deletes nothing that existed before it.
    const auto discardWritten = [&] {
        appData_->deleteDryFile(uuid, newDryName);
        appData_->deleteSampleFile(uuid, storedName);
    };

    const bool stored = converting ? converter_->convertToEngineSampleRate(sourcePath, samplePath)
                                   : appData_->copySampleFile(uuid, sourcePath, storedName);
    const auto fail = [&](std::string cause) {
        discardWritten();
        return refuse(std::move(cause));
    };
    if (!stored)
        return fail(converting ? "it could not be converted to 48 kHz"
                               : "it could not be copied into the room");
    const std::string dryPath = appData_->getDryFilePath(uuid, newDryName);
    if (!trimmer_->trim(samplePath, dryPath, 0.0f, 1.0f, 0.0f, 0.0f))
        return fail("its sound could not be read or written again");
    auto dryClip = decoder_->decode(dryPath);
    if (!dryClip)
        return fail("its sound could not be read back");
    if (static_cast<double>(dryClip->getNumSamples()) > kMaxSoundSeconds * kEngineRate)
        return fail(kTooLongText);

    room_.addSample(Sample{displayName, static_cast<float>(kEngineRate), storedName, channelCount});
    gesture.getSoundfileValue().set(storedName);
    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(0.0f);
    segment.getTrimEndValue().set(1.0f);
    segment.getFadeInValue().set(0.0f);
    segment.getFadeOutValue().set(0.0f);
    gesture.setAudioCache(makeSharedAudioClip(std::move(dryClip)));

    // The previous files stay until a room.json that no longer names them
    // is on disk: the room saver deletes them then.
    if (!oldSoundfile.empty() && oldSoundfile != storedName &&
        room_.getReferenceCount(oldSoundfile) == 0)
        room_.removeSample(oldSoundfile);
    return true;
}

} // namespace tk::qel::core
