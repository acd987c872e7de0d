#pragma once

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/settings/MixParameter.h"

#include <array>
#include <string>
#include <vector>

namespace tk::qel::core {

// A plain, copyable gesture: every persistent property of a Gesture without
// values, listeners, raster or clips, one field per declaration of
// kGestureSettings. The form gestures take in room.json, in duplication and
// in the gesture table. An empty curve means "keep the gesture's initial
// curve" when the record is turned into a gesture.
struct GestureData {
    // Every field as a new gesture starts, except an empty trajectory.
    GestureData();

    std::string name;
    int key = 0;
    // In dB, indexed by MixParameter.
    std::array<float, kMixParameterCount> mix{};
    // Empty by default; see above.
    std::vector<TrajectoryNode> trajectory;
    // The initial motion and width curves by default.
    std::vector<MotionNode> motion;
    std::vector<WidthNode> stereoWidth;
    // The stored sample file name; empty for no sound.
    std::string soundfile;
    // AARRGGBB; the unassigned colour by default.
    std::string color;
    // Ratios of the imported sound.
    float trimStart = 0.0f;
    float trimEnd = 1.0f;
    // Ratios of the kept part.
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    RenderOptionsData renderOptions;

    // Neither checks the index.
    float getMixValue(MixParameter parameter) const;
    void setMixValue(MixParameter parameter, float level);

    // Every field equal: strings byte for byte, floats exactly (NaN never
    // equal), curves element by element.
    friend bool operator==(const GestureData&, const GestureData&) = default;
};

} // namespace tk::qel::core
