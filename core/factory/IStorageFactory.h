#pragma once

#include <memory>
#include <string>

#include "core/values/IValue.h"

namespace tk::qel::core {

class GestureLoadStates;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioFileConverter;
class IAudioTrimmer;
class IBackgroundWork;
class IJsonSerializer;
class IRoomCatalog;
class IRoomCreator;
class IRoomLoader;
class IRoomNameRegistry;
class IRoomSaver;
class ISoundFileCheck;
class ISoundfileImporter;
class Room;

// Room storage and import: the room catalogue and its name registry, the
// loader, creator and saver of a room folder, and the soundfile importer.
// roomInUse is the editor state's flag: a room another instance holds is
// never written nor cleaned up.
class IStorageFactory {
public:
    virtual ~IStorageFactory() = default;

    virtual std::unique_ptr<IRoomNameRegistry>
    createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) const = 0;
    virtual std::unique_ptr<IRoomCatalog>
    createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IJsonSerializer> serializer) const = 0;
    // Receives a default Factory for the file-name generator it makes.
    virtual std::unique_ptr<IRoomLoader>
    createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                     std::unique_ptr<IAudioDecoder> decoder, Room& room,
                     const IValue<bool>& roomInUse) const = 0;
    // The loader that rebuilds a gesture's damaged or missing dry file from
    // its sample through the trimmer.
    virtual std::unique_ptr<IRoomLoader>
    createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                     std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioTrimmer> trimmer,
                     Room& room, const IValue<bool>& roomInUse) const = 0;
    // The same loader, reading the dry clips on `background` so that a load
    // never waits on a file (the runner must outlive the loader's jobs), and
    // telling in `sampleFault` the gestures whose sample `sampleCheck` finds
    // unreadable.
    virtual std::unique_ptr<IRoomLoader>
    createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                     std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioTrimmer> trimmer,
                     Room& room, const IValue<bool>& roomInUse, IBackgroundWork& background,
                     GestureLoadStates& loadStates, std::unique_ptr<ISoundFileCheck> sampleCheck,
                     IValue<std::string>& sampleFault) const = 0;
    // Receives a default Factory for the preset catalogue and JSON converter
    // it makes; the serializer writes the new room's room.json.
    virtual std::unique_ptr<IRoomCreator>
    createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IJsonSerializer> serializer, Room& room) const = 0;
    virtual std::unique_ptr<IRoomSaver>
    createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                    const IValue<bool>& roomInUse) const = 0;
    // The same saver, setting saveFault after every due save (empty once
    // written, otherwise what failed) and keptAside whenever it copies aside
    // a room.json changed outside QEL.
    virtual std::unique_ptr<IRoomSaver>
    createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                    const IValue<bool>& roomInUse, IValue<std::string>& saveFault,
                    IValue<std::string>& keptAside) const = 0;
    // Receives a default Factory for the file-name generator it makes.
    virtual std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        Room& room, const IValue<bool>& roomInUse) const = 0;
    // The same importer, whose importInBackground reads and writes on
    // `background` and shows the gesture as loading in `loadStates`; both
    // must outlive it.
    virtual std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        Room& room, const IValue<bool>& roomInUse, IBackgroundWork& background,
        GestureLoadStates& loadStates) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IStorageFactory& storageFactory();

} // namespace tk::qel::core
