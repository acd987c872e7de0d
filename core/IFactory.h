#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IValue.h"

namespace tk::qel::core {

struct MotionNode;
struct TrajectoryNode;
struct WidthNode;
class IGestureCollection;
class IGestureKeyFinder;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class IRoomPresetCatalog;
class IRoomPresetMaterialCatalog;
class IRoomSizePresetCatalog;
class ISamplePool;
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
    virtual std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const = 0;
    virtual std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const = 0;
};

} // namespace tk::qel::core
