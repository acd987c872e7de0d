#include "core/Factory.h"

#include <utility>

#include "core/GestureCollection.h"
#include "core/GestureKeyFinder.h"
#include "core/GestureMapper.h"
#include "core/IJsonSerializer.h"
#include "core/JsonConverter.h"
#include "core/MotionNode.h"
#include "core/RoomPresetCatalog.h"
#include "core/RoomPresetMaterialCatalog.h"
#include "core/RoomSizePresetCatalog.h"
#include "core/SamplePool.h"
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

std::unique_ptr<IJsonConverter> Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const
{
    return std::make_unique<JsonConverter>(std::move(serializer));
}

} // namespace tk::qel::core
