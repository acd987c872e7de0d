#include "core/Factory.h"

#include <utility>

#include "core/AxisGizmoGeometryBuilder.h"
#include "core/AxisGizmoLayout.h"
#include "core/CaptionCache.h"
#include "core/CaptionLayout.h"
#include "core/ClipLevelMeter.h"
#include "core/ClipRetirement.h"
#include "core/ClipTrimmer.h"
#include "core/EarLevelPlaneGeometryBuilder.h"
#include "core/FootprintViewport.h"
#include "core/GestureCollection.h"
#include "core/GestureKeyFinder.h"
#include "core/GestureMapper.h"
#include "core/GridGeometryBuilder.h"
#include "core/HaloGeometryBuilder.h"
#include "core/HeadFillGeometryBuilder.h"
#include "core/HeadWireGeometryBuilder.h"
#include "core/IJsonSerializer.h"
#include "core/JsonConverter.h"
#include "core/MotionNode.h"
#include "core/OrbitCamera.h"
#include "core/RoomPresetCatalog.h"
#include "core/RoomPresetMaterialCatalog.h"
#include "core/RoomSizePresetCatalog.h"
#include "core/SamplePool.h"
#include "core/SourceDropLineGeometryBuilder.h"
#include "core/SourceGeometryBuilder.h"
#include "core/SourceShadowGeometryBuilder.h"
#include "core/TrajectoryEditSession.h"
#include "core/TrajectoryEditor.h"
#include "core/TrajectoryGeometryBuilder.h"
#include "core/TrajectoryHitTester.h"
#include "core/TrajectoryNode.h"
#include "core/Value.h"
#include "core/WallMaterialCatalog.h"
#include "core/WidthNode.h"

namespace tk::qel::core {
namespace {
template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initial)
{
    return std::make_unique<Value<T>>(std::move(initial));
}
} // namespace

std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::optional<std::string>>> Factory::createOptionalStringValue(
    std::optional<std::string> initial) const
{
    return makeValue(std::move(initial));
}

std::unique_ptr<IValue<std::optional<int>>> Factory::createOptionalIntValue(std::optional<int> initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::optional<std::size_t>>> Factory::createOptionalSizeTValue(
    std::optional<std::size_t> initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<float>> Factory::createFloatValue(float initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::string>> Factory::createStringValue(const std::string& initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<int>> Factory::createIntValue(int initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<TrajectoryNode>>> Factory::createTrajectoryValue(
    const std::vector<TrajectoryNode>& initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<MotionNode>>> Factory::createMotionValue(const std::vector<MotionNode>& initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<WidthNode>>> Factory::createStereoWidthValue(
    const std::vector<WidthNode>& initial) const
{
    return makeValue(initial);
}

std::unique_ptr<IGestureKeyFinder> Factory::createGestureKeyFinder() const
{
    return std::make_unique<GestureKeyFinder>();
}

std::unique_ptr<IGestureMapper> Factory::createGestureMapper() const
{
    return std::make_unique<GestureMapper>();
}

std::unique_ptr<IGestureCollection> Factory::createGestureCollection() const
{
    return std::make_unique<GestureCollection>(Factory());
}

std::unique_ptr<ISamplePool> Factory::createSamplePool() const
{
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor() const
{
    return std::make_unique<TrajectoryEditor>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer() const
{
    return std::make_unique<ClipTrimmer>();
}

std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(
    const float& roomWidth, const float& roomDepth, float margin) const
{
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, margin);
}

std::unique_ptr<ITrajectoryHitTester> Factory::createTrajectoryHitTester(const INormalizedViewport& viewport) const
{
    return std::make_unique<TrajectoryHitTester>(viewport, Factory());
}

std::unique_ptr<ITrajectoryEditSession> Factory::createTrajectoryEditSession(const INormalizedViewport& viewport) const
{
    return std::make_unique<TrajectoryEditSession>(viewport, Factory());
}

std::unique_ptr<IWallMaterialCatalog> Factory::createWallMaterialCatalog() const
{
    return std::make_unique<WallMaterialCatalog>();
}

std::unique_ptr<IRoomSizePresetCatalog> Factory::createRoomSizePresetCatalog() const
{
    return std::make_unique<RoomSizePresetCatalog>();
}

std::unique_ptr<IRoomPresetMaterialCatalog> Factory::createRoomPresetMaterialCatalog() const
{
    return std::make_unique<RoomPresetMaterialCatalog>();
}

std::unique_ptr<IRoomPresetCatalog> Factory::createRoomPresetCatalog() const
{
    return std::make_unique<RoomPresetCatalog>(Factory());
}

std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter() const
{
    return std::make_unique<ClipLevelMeter>();
}

std::unique_ptr<IJsonConverter> Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const
{
    return std::make_unique<JsonConverter>(std::move(serializer));
}

std::unique_ptr<IGeometryBuilder> Factory::createGridGeometryBuilder(const float& width, const float& height,
    const float& depth, Color gridColor, Color edgeColorA, Color edgeColorB) const
{
    return std::make_unique<GridGeometryBuilder>(width, height, depth, gridColor, edgeColorA, edgeColorB);
}

std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(Color colour) const
{
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

std::unique_ptr<IGeometryBuilder> Factory::createHeadFillGeometryBuilder(
    const std::vector<MeshTriangle>& mesh, Color fillColor) const
{
    return std::make_unique<HeadFillGeometryBuilder>(mesh, fillColor);
}

std::unique_ptr<IGeometryBuilder> Factory::createHeadWireGeometryBuilder(
    const std::vector<MeshTriangle>& mesh, Color wireColor) const
{
    return std::make_unique<HeadWireGeometryBuilder>(mesh, wireColor);
}

std::unique_ptr<IGeometryBuilder> Factory::createTrajectoryGeometryBuilder(
    const std::vector<VisualizedGesture>& gestures) const
{
    return std::make_unique<TrajectoryGeometryBuilder>(gestures);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceGeometryBuilder(
    const std::vector<VisualizedGesture>& gestures, Color blendColor) const
{
    return std::make_unique<SourceGeometryBuilder>(gestures, blendColor);
}

std::unique_ptr<IGeometryBuilder> Factory::createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const
{
    return std::make_unique<HaloGeometryBuilder>(gestures);
}

std::unique_ptr<IGeometryBuilder> Factory::createEarLevelPlaneGeometryBuilder(
    const float& width, const float& depth, Color planeColor) const
{
    return std::make_unique<EarLevelPlaneGeometryBuilder>(width, depth, planeColor);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceDropLineGeometryBuilder(
    const std::vector<VisualizedGesture>& gestures) const
{
    return std::make_unique<SourceDropLineGeometryBuilder>(gestures);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceShadowGeometryBuilder(
    const std::vector<VisualizedGesture>& gestures) const
{
    return std::make_unique<SourceShadowGeometryBuilder>(gestures);
}

std::unique_ptr<IOrbitCamera> Factory::createOrbitCamera() const
{
    return std::make_unique<OrbitCamera>();
}

std::unique_ptr<ICaptionLayout> Factory::createCaptionLayout() const
{
    return std::make_unique<CaptionLayout>();
}

std::unique_ptr<IAxisGizmoLayout> Factory::createAxisGizmoLayout() const
{
    return std::make_unique<AxisGizmoLayout>();
}

std::unique_ptr<ICaptionCache> Factory::createCaptionCache() const
{
    return std::make_unique<CaptionCache>();
}

std::unique_ptr<IClipRetirement> Factory::createClipRetirement(
    std::unique_ptr<IClock> clock, IReleasedClipSource& source) const
{
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

} // namespace tk::qel::core
