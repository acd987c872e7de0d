/*
 * Declares an abstract factory that makes observable values, one operation per held type, each
 * returned as IValue of that type and owned by the caller. A virtual function cannot be a
 * template, so a new value type needs its own operation here and in every implementing class. The
 * operations do not depend on each other or on call order.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/app/SubEditorTab.h"
#include "core/model/app/ViewMode.h"
#include "core/model/room/RoomMode.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

// The node types are incomplete here, which suffices for naming a vector of them by reference; a
// caller must include the full definition before building the initial vector.
struct MotionNode;
struct TrajectoryNode;
struct WidthNode;

// Observable values: each holds a copy of the initial value and no listeners.
class IValueFactory {
public:
    virtual ~IValueFactory() = default;

    virtual std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const = 0;
    // No value and an empty string are different states: std::nullopt holds nothing, while ""
    // holds a string of length zero.
    virtual std::unique_ptr<IValue<std::optional<std::string>>>
    createOptionalStringValue(std::optional<std::string> initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<int>>>
    createOptionalIntValue(std::optional<int> initial) const = 0;
    // Zero is a present value, not an absent one: passing 0 gives an optional that holds 0, and
    // only std::nullopt gives an empty one.
    virtual std::unique_ptr<IValue<std::optional<std::size_t>>>
    createOptionalSizeTValue(std::optional<std::size_t> initial) const = 0;
    virtual std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initial) const = 0;
    virtual std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initial) const = 0;
    virtual std::unique_ptr<IValue<SubEditorTab>>
    createSubEditorTabValue(SubEditorTab initial) const = 0;
    virtual std::unique_ptr<IValue<float>> createFloatValue(float initial) const = 0;
    virtual std::unique_ptr<IValue<std::string>>
    createStringValue(const std::string& initial) const = 0;
    // The argument converts to int before the call, so 2.7f would be held as 2; fractional values
    // belong in createFloatValue.
    virtual std::unique_ptr<IValue<int>> createIntValue(int initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
    createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<MotionNode>>>
    createMotionValue(const std::vector<MotionNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<WidthNode>>>
    createStereoWidthValue(const std::vector<WidthNode>& initial) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IValueFactory& valueFactory();

} // namespace tk::qel::core
