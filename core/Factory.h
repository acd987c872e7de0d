/*
 * Declares the concrete maker behind the abstract factory interface, so callers can depend on
 * IFactory while construction is chosen here. Each call hands its product to the caller in a
 * unique_ptr, and products are then wired together by passing one to the creation of the next.
 * Plain values and unique_ptr arguments go in with the call, while scene builders and viewports
 * keep watching the caller's own variables. Creation therefore runs from the watched data outward,
 * and destruction must run in reverse.
 */
#pragma once

#include "core/IFactory.h"

namespace tk::qel::core {

// The core factory. Stateless: make one wherever it is needed; any two
// instances are interchangeable, and no product refers back to the factory
// that made it.
class Factory : public IFactory {
public:
    std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const override;
    std::unique_ptr<IValue<std::optional<std::string>>> createOptionalStringValue(
        std::optional<std::string> initial) const override;
    // An empty optional stays distinct from a present 0, so no number has to be reserved to mean
    // "none".
    std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initial) const override;
    std::unique_ptr<IValue<std::optional<std::size_t>>> createOptionalSizeTValue(
        std::optional<std::size_t> initial) const override;
    std::unique_ptr<IValue<float>> createFloatValue(float initial) const override;
    // The reference here just spares a copy at the call: the value stores its own string, so a
    // temporary is fine, unlike the references taken by the viewport and the builders.
    std::unique_ptr<IValue<std::string>> createStringValue(const std::string& initial) const override;
    std::unique_ptr<IValue<int>> createIntValue(int initial) const override;
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>> createTrajectoryValue(
        const std::vector<TrajectoryNode>& initial) const override;
    std::unique_ptr<IValue<std::vector<MotionNode>>> createMotionValue(
        const std::vector<MotionNode>& initial) const override;
    std::unique_ptr<IValue<std::vector<WidthNode>>> createStereoWidthValue(
        const std::vector<WidthNode>& initial) const override;

    std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() const override;
    std::unique_ptr<IGestureMapper> createGestureMapper() const override;
    std::unique_ptr<IGestureCollection> createGestureCollection() const override;
    std::unique_ptr<ISamplePool> createSamplePool() const override;
    std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() const override;
    std::unique_ptr<IClipTrimmer> createClipTrimmer() const override;
    // Pass named floats that live on: a literal such as 5.0f, or an int, also compiles, but binds
    // to a temporary that dies at the end of the statement. The margin is taken by value and
    // cannot follow later changes.
    std::unique_ptr<INormalizedViewport> createFootprintViewport(
        const float& roomWidth, const float& roomDepth, float margin) const override;
    // With a viewport from createFootprintViewport the lifetimes chain: room floats, then
    // viewport, then hit tester. Declared in that order as locals or members, they are destroyed
    // safely in reverse.
    std::unique_ptr<ITrajectoryHitTester> createTrajectoryHitTester(const INormalizedViewport& viewport) const override;
    std::unique_ptr<ITrajectoryEditSession> createTrajectoryEditSession(
        const INormalizedViewport& viewport) const override;
    std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const override;
    std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const override;
    std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const override;
    std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const override;
    std::unique_ptr<IClipLevelMeter> createClipLevelMeter() const override;
    // The caller gives up the serializer with std::move and must keep no raw use of it beyond the
    // converter's life.
    std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const override;

    // The sizes are watched by reference, so a resized room shows at the next build; the colours
    // are copies, so a new colour needs a new builder.
    std::unique_ptr<IGeometryBuilder> createGridGeometryBuilder(const float& width, const float& height,
        const float& depth, Color gridColor, Color edgeColorA, Color edgeColorB) const override;
    std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(Color colour) const override;
    std::unique_ptr<IGeometryBuilder> createHeadFillGeometryBuilder(
        const std::vector<MeshTriangle>& mesh, Color fillColor) const override;
    std::unique_ptr<IGeometryBuilder> createHeadWireGeometryBuilder(
        const std::vector<MeshTriangle>& mesh, Color wireColor) const override;
    // Update this same vector in place, since a builder does not follow a replacement list held
    // elsewhere, and never modify it from another thread during a build.
    std::unique_ptr<IGeometryBuilder> createTrajectoryGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    std::unique_ptr<IGeometryBuilder> createSourceGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures, Color blendColor) const override;
    std::unique_ptr<IGeometryBuilder> createHaloGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    std::unique_ptr<IGeometryBuilder> createEarLevelPlaneGeometryBuilder(
        const float& width, const float& depth, Color planeColor) const override;
    std::unique_ptr<IGeometryBuilder> createSourceDropLineGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    std::unique_ptr<IGeometryBuilder> createSourceShadowGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    std::unique_ptr<IOrbitCamera> createOrbitCamera() const override;
    std::unique_ptr<ICaptionLayout> createCaptionLayout() const override;
    std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() const override;
    std::unique_ptr<ICaptionCache> createCaptionCache() const override;

    // Ownership is split: the clock dies with the retirement, whereas the source stays the
    // caller's and must be destroyed after it.
    std::unique_ptr<IClipRetirement> createClipRetirement(
        std::unique_ptr<IClock> clock, IReleasedClipSource& source) const override;
};

} // namespace tk::qel::core
