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
    std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initial) const override;
    std::unique_ptr<IValue<std::optional<std::size_t>>> createOptionalSizeTValue(
        std::optional<std::size_t> initial) const override;
    std::unique_ptr<IValue<float>> createFloatValue(float initial) const override;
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
    std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const override;
    std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const override;
    std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const override;
    std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const override;
    std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const override;
};

} // namespace tk::qel::core
