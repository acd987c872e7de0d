#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IValue.h"

namespace tk::qel::core {

struct Color;
struct MeshTriangle;
struct MotionNode;
struct TrajectoryNode;
struct VisualizedGesture;
struct WidthNode;
class IAxisGizmoLayout;
class ICaptionCache;
class ICaptionLayout;
class IClipLevelMeter;
class IClipRetirement;
class IClipTrimmer;
class IClock;
class IGeometryBuilder;
class IGestureCollection;
class IGestureKeyFinder;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class INormalizedViewport;
class IOrbitCamera;
class IReleasedClipSource;
class IRoomPresetCatalog;
class IRoomPresetMaterialCatalog;
class IRoomSizePresetCatalog;
class ISamplePool;
class ITrajectoryEditSession;
class ITrajectoryEditor;
class ITrajectoryHitTester;
class IWallMaterialCatalog;

// The one abstract factory of the core: observable values, model services,
// scene builders, presenters and synchronizers. Every operation is const,
// only constructs (registers nothing, keeps nothing) and returns a uniquely
// owned product. Arguments passed as std::unique_ptr move into the product;
// arguments passed by reference are borrowed and must outlive it.
//
// The operations keep a fixed slot order; new ones are inserted at their place
// in that order, never appended out of turn.
class IFactory {
public:
    virtual ~IFactory() = default;

    // Observable values: each holds a copy of the initial value and no
    // listeners.
    virtual std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<std::string>>> createOptionalStringValue(
        std::optional<std::string> initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<std::size_t>>> createOptionalSizeTValue(
        std::optional<std::size_t> initial) const = 0;
    virtual std::unique_ptr<IValue<float>> createFloatValue(float initial) const = 0;
    virtual std::unique_ptr<IValue<std::string>> createStringValue(const std::string& initial) const = 0;
    virtual std::unique_ptr<IValue<int>> createIntValue(int initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<TrajectoryNode>>> createTrajectoryValue(
        const std::vector<TrajectoryNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<MotionNode>>> createMotionValue(
        const std::vector<MotionNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<WidthNode>>> createStereoWidthValue(
        const std::vector<WidthNode>& initial) const = 0;

    // Model services.
    virtual std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() const = 0;
    virtual std::unique_ptr<IGestureMapper> createGestureMapper() const = 0;
    virtual std::unique_ptr<IGestureCollection> createGestureCollection() const = 0;
    virtual std::unique_ptr<ISamplePool> createSamplePool() const = 0;
    virtual std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() const = 0;
    virtual std::unique_ptr<IClipTrimmer> createClipTrimmer() const = 0;
    // Keeps references to the room width and depth (metres).
    virtual std::unique_ptr<INormalizedViewport> createFootprintViewport(
        const float& roomWidth, const float& roomDepth, float margin) const = 0;
    virtual std::unique_ptr<ITrajectoryHitTester> createTrajectoryHitTester(
        const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<ITrajectoryEditSession> createTrajectoryEditSession(
        const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const = 0;
    virtual std::unique_ptr<IClipLevelMeter> createClipLevelMeter() const = 0;
    virtual std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const = 0;

    // 3D scene. Builders keep references to the room size floats (metres),
    // the head mesh and the list of sounding gestures, and read them at every
    // build.
    virtual std::unique_ptr<IGeometryBuilder> createGridGeometryBuilder(const float& width, const float& height,
        const float& depth, Color gridColor, Color edgeColorA, Color edgeColorB) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(Color colour) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createHeadFillGeometryBuilder(
        const std::vector<MeshTriangle>& mesh, Color fillColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createHeadWireGeometryBuilder(
        const std::vector<MeshTriangle>& mesh, Color wireColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createTrajectoryGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createSourceGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures, Color blendColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createHaloGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createEarLevelPlaneGeometryBuilder(
        const float& width, const float& depth, Color planeColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createSourceDropLineGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder> createSourceShadowGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IOrbitCamera> createOrbitCamera() const = 0;
    virtual std::unique_ptr<ICaptionLayout> createCaptionLayout() const = 0;
    virtual std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() const = 0;
    virtual std::unique_ptr<ICaptionCache> createCaptionCache() const = 0;

    // Engine binding.
    // The retirement owns the clock and reads the engine through `source`.
    virtual std::unique_ptr<IClipRetirement> createClipRetirement(
        std::unique_ptr<IClock> clock, IReleasedClipSource& source) const = 0;
};

} // namespace tk::qel::core
