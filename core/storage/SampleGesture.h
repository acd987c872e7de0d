#pragma once

#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"

namespace tk::qel::core {

// One ready-made gesture offered on the first run: an embedded sound (by the
// file name the sample-content service unpacks it under) with a fixed key,
// path, motion curve and stereo-width curve. Everything else a gesture holds
// takes the defaults of a new gesture.
struct SampleGesture {
    std::string name;
    std::string fileName;
    int key = 0;
    std::vector<TrajectoryNode> trajectory;
    std::vector<MotionNode> motion;
    std::vector<WidthNode> stereoWidth;
};

} // namespace tk::qel::core
