#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IClipLevelMeter;
class IClipTrimmer;
class IFileNameGenerator;
class IGestureCollection;
class IGestureKeyFinder;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class INormalizedViewport;
class IRoomPresetCatalog;
class IRoomPresetMaterialCatalog;
class IRoomSizePresetCatalog;
class ISamplePool;
class ISelectedGestureTracker;
class ISubStringFilter;
class ITrajectoryEditSession;
class ITrajectoryEditor;
class ITrajectoryHitTester;
class ITrimDraft;
class IWallMaterialCatalog;

// Model services: file names, key finding, mapping, the gesture collection,
// the sample pool, trajectory editing, trim drafts, catalogues, level
// metering, filtering, JSON conversion and the selected-gesture tracker.
class IModelFactory {
public:
    virtual ~IModelFactory() = default;

    virtual std::unique_ptr<IFileNameGenerator> createFileNameGenerator() const = 0;
    virtual std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() const = 0;
    virtual std::unique_ptr<IGestureMapper> createGestureMapper() const = 0;
    virtual std::unique_ptr<IGestureCollection> createGestureCollection() const = 0;
    virtual std::unique_ptr<ISamplePool> createSamplePool() const = 0;
    virtual std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() const = 0;
    virtual std::unique_ptr<ITrimDraft> createTrimDraft() const = 0;
    virtual std::unique_ptr<IClipTrimmer> createClipTrimmer() const = 0;
    // Keeps references to the room width and depth (metres).
    virtual std::unique_ptr<INormalizedViewport>
    createFootprintViewport(const float& roomWidth, const float& roomDepth, float margin) const = 0;
    virtual std::unique_ptr<ITrajectoryHitTester>
    createTrajectoryHitTester(const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<ITrajectoryEditSession>
    createTrajectoryEditSession(const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const = 0;
    virtual std::unique_ptr<IClipLevelMeter> createClipLevelMeter() const = 0;
    virtual std::unique_ptr<ISubStringFilter> createSubStringFilter() const = 0;
    virtual std::unique_ptr<IJsonConverter>
    createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const = 0;
    // The tracker takes the selected-index value from `gestures`.
    virtual std::unique_ptr<ISelectedGestureTracker>
    createSelectedGestureTracker(IGestureCollection& gestures,
                                 IValue<std::optional<std::string>>& roomUuid,
                                 std::unique_ptr<IAppDataDirectory> appData) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IModelFactory& modelFactory();

} // namespace tk::qel::core
