/*
 * Declares each setting of the room once, as a constant that ties its room.json key to the live
 * value in Room and to the optional field in RoomState. kRoomSettings gathers them into the table
 * that forEachSetting walks, which is how RoomEdits finds the values to hook. Captureless lambdas
 * serve as the accessors, since they convert to the plain function pointers Setting stores. What a
 * declaration leaves out takes Setting's default: saved to the file, no effect on the render or
 * the engine, and clamping when out of range.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "core/model/room/Room.h"
#include "core/model/room/RoomState.h"
#include "core/model/settings/Setting.h"

namespace tk::qel::core {

// The room's own settings, in the order room.json holds them (its samples
// and gestures follow them there). A room setting may be absent from a
// RoomState: a room applying the state keeps its own value then.
template <typename T>
using RoomSetting = Setting<Room, RoomState, T, std::optional<T>>;

// With no initial text the pointer stays null, and initialValueOf() turns that into an empty
// string. The default use means a rename counts as an edit but neither renders again nor concerns
// the engine.
inline constexpr RoomSetting<std::string> kRoomName{
    .key = "name",
    .model = [](Room& room) -> IValue<std::string>& { return room.getNameValue(); },
    .data = [](RoomState& state) -> std::optional<std::string>& { return state.name; },
};

// The size, in metres, and the acoustics: the live reverb hears all of them,
// the render the size and the absorption. Reading drops a value outside its
// range (the room keeps its own).
inline constexpr SettingRange<float> kRoomDimensionRange{1.0f, 30.0f};
// Shared by the three dimensions, so a new room is a cube of 12 x 12 x 12 m. It has to stay within
// kRoomDimensionRange.
inline constexpr float kInitialRoomDimension = 12.0f;
// Direct makes a change of any dimension render the gestures again; saved keeps its default of
// true, so the change is also counted as an edit.
inline constexpr SettingUse kRoomSizeUse{.render = RenderInput::Direct, .engine = true};

// A width of 45 in the file lies outside 1 to 30, so reading leaves state.width as it was; if that
// is absent, the room keeps its present width. The members must be named in the order Setting
// declares them, or this does not compile.
inline constexpr RoomSetting<float> kRoomWidth{
    .group = "size",
    .key = "width",
    .initial = kInitialRoomDimension,
    .range = kRoomDimensionRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Width", "m", "Size of the room left to right, in metres.", 1},
    .use = kRoomSizeUse,
    .model = [](Room& room) -> IValue<float>& { return room.getWidthValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.width; },
};

// Shares the "size" group with width and depth, so the three have to stay next to each other, here
// and in kRoomSettings.
inline constexpr RoomSetting<float> kRoomHeight{
    .group = "size",
    .key = "height",
    .initial = kInitialRoomDimension,
    .range = kRoomDimensionRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Height", "m", "Size of the room floor to ceiling, in metres.", 1},
    .use = kRoomSizeUse,
    .model = [](Room& room) -> IValue<float>& { return room.getHeightValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.height; },
};

inline constexpr RoomSetting<float> kRoomDepth{
    .group = "size",
    .key = "depth",
    .initial = kInitialRoomDimension,
    .range = kRoomDimensionRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Depth", "m", "Size of the room front to back, in metres.", 1},
    .use = kRoomSizeUse,
    .model = [](Room& room) -> IValue<float>& { return room.getDepthValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.depth; },
};

// dB, clamped into the master knob's range.
inline constexpr RoomSetting<float> kMasterGain{
    .key = "masterGain",
    .initial = 0.0f,
    .range = {-24.0f, 12.0f},
    .label = {"Gain", "dB", "Output level of the whole room, in decibels.", 0},
    .use = {.engine = true},
    .model = [](Room& room) -> IValue<float>& { return room.getMasterGainValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.masterGain; },
};

// Range of the three ratios below. They drop what falls outside it, so a stored 1.5 is ignored and
// not pulled down to 1, whereas a master gain of 20 dB becomes 12.
inline constexpr SettingRange<float> kRatioRange{0.0f, 1.0f};

// The one setting of the acoustics group that the render is made from: changing it renders the
// gestures again, while damping, scattering and RT60 reach only the live engine.
inline constexpr RoomSetting<float> kAbsorption{
    .group = "acoustics",
    .key = "absorption",
    .initial = 0.2f,
    .range = kRatioRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Absorb", "",
              "How much sound the walls swallow per bounce: 0 is mirror-hard, 1 swallows "
              "everything.",
              2},
    .use = {.render = RenderInput::Direct, .engine = true},
    .model = [](Room& room) -> IValue<float>& { return room.getAbsorptionValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.absorption; },
};

// The render member is left at None, so turning this control changes the live reverb without
// starting a new render.
inline constexpr RoomSetting<float> kHFDamping{
    .group = "acoustics",
    .key = "hfDamping",
    .initial = 0.4f,
    .range = kRatioRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Damping", "",
              "How much faster the highs die away than the lows: soft rooms sound darker as they "
              "ring out.",
              2},
    .use = {.engine = true},
    .model = [](Room& room) -> IValue<float>& { return room.getHFDampingValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.hfDamping; },
};

// Follows the same pattern as the damping: engine only, dropped when outside 0 to 1, and shown
// with two decimals, so the initial value reads 0.50.
inline constexpr RoomSetting<float> kScattering{
    .group = "acoustics",
    .key = "scattering",
    .initial = 0.5f,
    .range = kRatioRange,
    .outOfRange = OutOfRange::Drop,
    .label = {"Scatter", "",
              "How rough the walls are: rough surfaces diffuse the reverb, smooth ones keep it "
              "even.",
              2},
    .use = {.engine = true},
    .model = [](Room& room) -> IValue<float>& { return room.getScatteringValue(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.scattering; },
};

// Seconds.
inline constexpr RoomSetting<float> kRT60{
    .group = "acoustics",
    .key = "rt60",
    .initial = 1.5f,
    .range = {0.1f, 10.0f},
    .outOfRange = OutOfRange::Drop,
    .label = {"RT60", "s",
              "How long the reverb tail rings: the time it takes to fall away by 60 dB, in "
              "seconds.",
              1},
    .use = {.engine = true},
    .model = [](Room& room) -> IValue<float>& { return room.getRT60Value(); },
    .data = [](RoomState& state) -> std::optional<float>& { return state.rt60; },
};

// The order here is the order of the file, and members of one group must be neighbours: the master
// gain, which has no group, sits between the finished "size" group and "acoustics". A setting
// declared above but left out of this tuple is not visited by forEachSetting, so RoomEdits would
// not count its changes.
inline constexpr std::tuple kRoomSettings{kRoomName,  kRoomWidth,  kRoomHeight,
                                          kRoomDepth, kMasterGain, kAbsorption,
                                          kHFDamping, kScattering, kRT60};

} // namespace tk::qel::core
