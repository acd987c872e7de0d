/*
 * Declares the persistent settings of a gesture as compile-time rows, each tying a stored key to a
 * live value of Gesture and to a field of GestureData. The rows meet in one tuple,
 * kGestureSettings, which is walked to fill a new record, to copy a gesture into a record and to
 * build a gesture from one. The accessors return references, so the same row serves reading and
 * writing. A new setting therefore needs a field in GestureData, a row here and an entry in the
 * tuple.
 */
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/engine/EngineConstants.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureData.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/settings/MixParameter.h"
#include "core/model/settings/Setting.h"
#include "core/storage/PlainFileName.h"

namespace tk::qel::core {

// Every setting of a gesture, in the order of a gesture in room.json.
template <typename T>
using GestureSetting = Setting<Gesture, GestureData, T>;

// Name and key are what a gesture is: reading skips a gesture without them.
inline constexpr GestureSetting<std::string> kGestureName{
    .key = "name",
    .required = true,
    .model = [](Gesture& gesture) -> IValue<std::string>& { return gesture.getNameValue(); },
    .data = [](GestureData& data) -> std::string& { return data.name; },
};

// The key names the gesture's dry and rendered files.
inline constexpr GestureSetting<int> kGestureKey{
    .key = "midiNote",
    .range = {kLowestKey, kHighestKey},
    .outOfRange = OutOfRange::Reject,
    .required = true,
    .use = {.render = RenderInput::DryClip},
    .model = [](Gesture& gesture) -> IValue<int>& { return gesture.getKeyValue(); },
    .data = [](GestureData& data) -> int& { return data.key; },
};

// A stored sample's file name, or empty for no sound; anything that could
// reach outside the room's folder reads as no sound.
inline constexpr GestureSetting<std::string> kGestureSoundfile{
    .key = "soundfile",
    .accepts = [](const std::string& name) { return name.empty() || isPlainFileName(name); },
    .use = {.render = RenderInput::DryClip},
    .model = [](Gesture& gesture) -> IValue<std::string>& { return gesture.getSoundfileValue(); },
    .data = [](GestureData& data) -> std::string& { return data.soundfile; },
};

// The initial text is a marker rather than a colour to show: gestureDisplayColor replaces it with
// the palette entry of the gesture's key. The row has no use entry, unlike those that feed the
// render or the engine.
inline constexpr GestureSetting<std::string> kGestureColor{
    .key = "color",
    .initial = Gesture::kUnassignedColor,
    .model = [](Gesture& gesture) -> IValue<std::string>& { return gesture.getColorValue(); },
    .data = [](GestureData& data) -> std::string& { return data.color; },
};

// The trim (ratios of the imported sound) and the fades (ratios of the kept
// part) make the dry clip.
inline constexpr SettingRange<float> kSegmentRange{0.0f, 1.0f};
inline constexpr SettingUse kSegmentUse{.render = RenderInput::DryClip};

// A row sees one value at a time, so the range is all it states about the trim start; how start
// and end relate lies outside the table.
inline constexpr GestureSetting<float> kTrimStart{
    .key = "trimStart",
    .range = kSegmentRange,
    .use = kSegmentUse,
    .model = [](Gesture& gesture) -> IValue<float>& {
        return gesture.getSegment().getTrimStartValue();
    },
    .data = [](GestureData& data) -> float& { return data.trimStart; },
};

// Starts at 1 so that, with the start at 0, a new gesture keeps the whole sound; an end of 0 would
// leave a kept part of no length.
inline constexpr GestureSetting<float> kTrimEnd{
    .key = "trimEnd",
    .initial = 1.0f,
    .range = kSegmentRange,
    .use = kSegmentUse,
    .model = [](Gesture& gesture) -> IValue<float>& {
        return gesture.getSegment().getTrimEndValue();
    },
    .data = [](GestureData& data) -> float& { return data.trimEnd; },
};

// The ratio applies after trimming: a 4 s sound trimmed to 0.25 and 0.75 keeps 2 s, so a fade of
// 0.5 lasts 1 s.
inline constexpr GestureSetting<float> kFadeIn{
    .key = "fadeIn",
    .range = kSegmentRange,
    .use = kSegmentUse,
    .model = [](Gesture& gesture) -> IValue<float>& {
        return gesture.getSegment().getFadeInValue();
    },
    .data = [](GestureData& data) -> float& { return data.fadeIn; },
};

inline constexpr GestureSetting<float> kFadeOut{
    .key = "fadeOut",
    .range = kSegmentRange,
    .use = kSegmentUse,
    .model = [](Gesture& gesture) -> IValue<float>& {
        return gesture.getSegment().getFadeOutValue();
    },
    .data = [](GestureData& data) -> float& { return data.fadeOut; },
};

// The mixer strip, in dB: what the engine applies live, never rendered.
template <MixParameter P>
IValue<float>& mixerValueOf(Gesture& gesture) {
    return gesture.getMixer().getValue(P);
}

// Each parameter gets a function of its own, so the address of that function tells which entry a
// row uses. The check after kMixSettings relies on this.
template <MixParameter P>
float& mixEntryOf(GestureData& data) {
    return data.mix[indexOf(P)];
}

// Both accessors come from the same P, so a row cannot read one mixer value and write the record
// entry of another. Key, range and label come from the caller and are not checked against P.
template <MixParameter P>
constexpr GestureSetting<float> mixSetting(const char* key, SettingRange<float> range,
                                           SettingLabel label) {
    return {.key = key,
            .range = range,
            .label = label,
            .use = {.engine = true},
            .model = &mixerValueOf<P>,
            .data = &mixEntryOf<P>};
}

// Shared by the low, mid and high rows. As amplitude, +12 dB is about four times and -12 dB about
// a quarter.
inline constexpr SettingRange<float> kBandRange{-12.0f, 12.0f};

// In MixParameter order.
inline constexpr std::array<GestureSetting<float>, kMixParameterCount> kMixSettings{{
    mixSetting<MixParameter::Gain>(
        "gain", {-24.0f, 12.0f},
        {"Gain", "dB", "Level of this gesture in the mix, in decibels.", 0}),
    mixSetting<MixParameter::Low>(
        "low", kBandRange,
        {"Low", "dB", "Cut or boost the low band of this gesture, in decibels.", 0}),
    mixSetting<MixParameter::Mid>(
        "mid", kBandRange,
        {"Mid", "dB", "Cut or boost the mid band of this gesture, in decibels.", 0}),
    mixSetting<MixParameter::High>(
        "high", kBandRange,
        {"High", "dB", "Cut or boost the high band of this gesture, in decibels.", 0}),
    mixSetting<MixParameter::Send>(
        "send", {-96.0f, 0.0f},
        {"Send", "dB", "How much of this gesture is sent to the room reverb, in decibels.", 0}),
}};

namespace detail {

// Unfolds into one comparison per index, joined by &&: row 0 against the accessor of parameter 0,
// row 1 against that of parameter 1, and so on. Comparing the data accessors is enough, because
// mixSetting takes the model accessor from the same P.
template <std::size_t... I>
constexpr bool mixRowsFollowParameters(std::index_sequence<I...>) {
    return ((kMixSettings[I].data == &mixEntryOf<static_cast<MixParameter>(I)>)&&...);
}

} // namespace detail

// Stops the build when rows and enum drift apart, for example when a parameter is inserted in the
// middle of the enum but its row is added at the end. The array type alone would accept that,
// since it checks no order.
static_assert(detail::mixRowsFollowParameters(std::make_index_sequence<kMixParameterCount>{}),
              "kMixSettings holds one row per MixParameter, at its index");

// The curves the render follows.
inline constexpr SettingUse kCurveUse{.render = RenderInput::Direct};

// The initial value is a function because a constexpr object cannot hold a vector with elements.
// The GestureData constructor clears this curve again, so a default record leaves the new
// gesture's own trajectory in place.
inline constexpr GestureSetting<std::vector<TrajectoryNode>> kTrajectory{
    .key = "trajectory",
    .initial = &makeInitialTrajectory,
    .use = kCurveUse,
    .model = [](Gesture& gesture) -> IValue<std::vector<TrajectoryNode>>& {
        return gesture.getTrajectoryValue();
    },
    .data = [](GestureData& data) -> std::vector<TrajectoryNode>& { return data.trajectory; },
};

// Unlike the trajectory, this curve stays filled in a default record, so GestureMapper::fromData
// writes it into the gesture.
inline constexpr GestureSetting<std::vector<MotionNode>> kMotion{
    .key = "motion",
    .initial = &makeInitialMotion,
    .use = kCurveUse,
    .model = [](Gesture& gesture) -> IValue<std::vector<MotionNode>>& {
        return gesture.getMotionValue();
    },
    .data = [](GestureData& data) -> std::vector<MotionNode>& { return data.motion; },
};

// Even the sign of a zero counts in a curve: GestureMapper keeps -0.0 and 0.0 apart when it builds
// a gesture from these nodes.
inline constexpr GestureSetting<std::vector<WidthNode>> kStereoWidth{
    .key = "stereoWidth",
    .initial = &makeInitialStereoWidth,
    .use = kCurveUse,
    .model = [](Gesture& gesture) -> IValue<std::vector<WidthNode>>& {
        return gesture.getStereoWidthValue();
    },
    .data = [](GestureData& data) -> std::vector<WidthNode>& { return data.stereoWidth; },
};

// The render options; their initial values are RenderOptionsData's, which
// the render's file name compares against.
inline constexpr SettingUse kRenderOptionUse{.render = RenderInput::Direct};

// The group mirrors the nested renderOptions struct of the record, and the other render option
// rows repeat it. The initial value is read from a default RenderOptionsData at compile time, so a
// default changed there carries over without an edit here.
inline constexpr GestureSetting<bool> kDirect{
    .group = "renderOptions",
    .key = "direct",
    .initial = RenderOptionsData{}.direct,
    .label = {"Direct", "", "Mix the sound travelling straight from the source into the render.",
              0},
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<bool>& {
        return gesture.getRenderOptions().getDirectValue();
    },
    .data = [](GestureData& data) -> bool& { return data.renderOptions.direct; },
};

// The orders are separate flags rather than one highest order, so a record can hold the second
// order without the first.
inline constexpr GestureSetting<bool> kFirstOrderReflections{
    .group = "renderOptions",
    .key = "firstOrderReflections",
    .initial = RenderOptionsData{}.firstOrderReflections,
    .label = {"1st", "", "Mix reflections that bounced off one wall into the render.", 0},
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<bool>& {
        return gesture.getRenderOptions().getFirstOrderReflectionsValue();
    },
    .data = [](GestureData& data) -> bool& { return data.renderOptions.firstOrderReflections; },
};

inline constexpr GestureSetting<bool> kSecondOrderReflections{
    .group = "renderOptions",
    .key = "secondOrderReflections",
    .initial = RenderOptionsData{}.secondOrderReflections,
    .label = {"2nd", "", "Mix reflections that bounced off two walls into the render.", 0},
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<bool>& {
        return gesture.getRenderOptions().getSecondOrderReflectionsValue();
    },
    .data = [](GestureData& data) -> bool& { return data.renderOptions.secondOrderReflections; },
};

// The highest order that carries a label.
inline constexpr GestureSetting<bool> kThirdOrderReflections{
    .group = "renderOptions",
    .key = "thirdOrderReflections",
    .initial = RenderOptionsData{}.thirdOrderReflections,
    .label = {"3rd", "", "Mix reflections that bounced off three walls into the render.", 0},
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<bool>& {
        return gesture.getRenderOptions().getThirdOrderReflectionsValue();
    },
    .data = [](GestureData& data) -> bool& { return data.renderOptions.thirdOrderReflections; },
};

// No control shows it; rooms may hold it.
inline constexpr GestureSetting<bool> kFourthOrderReflections{
    .group = "renderOptions",
    .key = "fourthOrderReflections",
    .initial = RenderOptionsData{}.fourthOrderReflections,
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<bool>& {
        return gesture.getRenderOptions().getFourthOrderReflectionsValue();
    },
    .data = [](GestureData& data) -> bool& { return data.renderOptions.fourthOrderReflections; },
};

// Percent; reading drops a value outside the range (the default stays).
inline constexpr GestureSetting<float> kDoppler{
    .group = "renderOptions",
    .key = "doppler",
    .initial = RenderOptionsData{}.doppler,
    .range = {0.0f, 100.0f},
    .outOfRange = OutOfRange::Drop,
    .label = {"Doppler", "%",
              "How much of the pitch shift a moving source makes the render keeps, in percent. "
              "Turn it down to tame the pitch sweep of a fast gesture.",
              0},
    .use = kRenderOptionUse,
    .model = [](Gesture& gesture) -> IValue<float>& {
        return gesture.getRenderOptions().getDopplerValue();
    },
    .data = [](GestureData& data) -> float& { return data.renderOptions.doppler; },
};

// A row missing from this tuple still compiles, but the GestureData constructor gives it no
// initial value and GestureMapper does not copy it. kMixSettings goes in as one array, so the 18
// entries stand for 17 single rows and the five mixer rows. Name and key also go to the Gesture
// constructor in fromData, so setting them again from here repeats the same values.
inline constexpr std::tuple kGestureSettings{
    kGestureName,
    kGestureKey,
    kGestureSoundfile,
    kGestureColor,
    kTrimStart,
    kTrimEnd,
    kFadeIn,
    kFadeOut,
    kMixSettings,
    kTrajectory,
    kMotion,
    kStereoWidth,
    kDirect,
    kFirstOrderReflections,
    kSecondOrderReflections,
    kThirdOrderReflections,
    kFourthOrderReflections,
    kDoppler,
};

} // namespace tk::qel::core
