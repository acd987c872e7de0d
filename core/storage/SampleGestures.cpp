/*
 * Builds the ready-made gestures as plain data, fresh on each call. Two helpers make the paths:
 * one hands bare points to the editor, which sets the handles, and the other takes handles worked
 * out by hand, as the circle needs. The result is a list in a fixed order, with keys that count up
 * by one from 60. Nothing is stored between calls, and the sounds are only named here, not opened.
 */
#include "core/storage/SampleGestures.h"

#include "core/curves/Curves.h"
#include "core/curves/TrajectoryEditor.h"

namespace tk::qel::core {
namespace {

// A path through the points with the default handles that drawing it node by
// node in the editor gives.
std::vector<TrajectoryNode> appendedPath(const std::vector<TrajectoryPoint>& points) {
    // The editor receives the list built so far along with each point, so the points must be added
    // in path order.
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    nodes.reserve(points.size());
    for (const TrajectoryPoint& point : points)
        editor.appendNode(nodes, point);
    return nodes;
}

// Takes both handles as given instead of leaving them to the editor, and sets both trailing flags
// of the node.
TrajectoryNode customisedNode(TrajectoryPoint position, TrajectoryPoint handleIn,
                              TrajectoryPoint handleOut) {
    return {position, handleIn, handleOut, true, true};
}

// A circle of radius 0.55 around the listener, from the front round to the
// front again, rising on the right and sinking on the left. The handles are
// the usual cubic approximation of a quarter circle (0.55 × 0.5523).
std::vector<TrajectoryNode> beePath() {
    // In x and z the handles are places, not offsets: the first quarter leaves (0, -r) towards (h,
    // -r) and reaches (r, 0) from (r, -h). Changing r means working out h again, as 0.55 × 0.5523
    // = 0.3038. The last node repeats the position of the first to close the circle, and its
    // outgoing handle lies on the node because no segment follows.
    constexpr float r = 0.55f;
    constexpr float h = 0.3038f;
    return {
        customisedNode({0.0f, 0.0f, -r}, {-h, 0.0f, -r}, {h, 0.0f, -r}),
        customisedNode({r, 0.35f, 0.0f}, {r, 0.0f, -h}, {r, 0.0f, h}),
        customisedNode({0.0f, 0.12f, r}, {h, 0.0f, r}, {-h, 0.0f, r}),
        customisedNode({-r, -0.2f, 0.0f}, {-r, 0.0f, h}, {-r, 0.0f, -h}),
        customisedNode({0.0f, 0.0f, -r}, {-h, 0.0f, -r}, {0.0f, 0.0f, -r}),
    };
}

} // namespace

std::vector<SampleGesture> makeSampleGestures() {
    std::vector<SampleGesture> gestures;
    gestures.reserve(5);

    gestures.push_back({"Bee",
                        "bee.wav",
                        60,
                        beePath(),
                        {{0.0f, 0.0f}, {0.22f, 0.3f}, {0.5f, 0.45f}, {0.72f, 0.55f}, {1.0f, 1.0f}},
                        makeInitialStereoWidth()});

    // Crosses from high on the left behind the listener to the front right, sinking from 0.72 to
    // -0.05. The motion curve is steep in its middle: it climbs from 0.15 to 0.85 between 0.35 and
    // 0.65.
    gestures.push_back({"Helicopter",
                        "helicopter.wav",
                        61,
                        appendedPath({{-0.92f, 0.72f, 0.88f},
                                      {-0.35f, 0.5f, 0.3f},
                                      {0.2f, 0.22f, -0.3f},
                                      {0.95f, -0.05f, -0.92f}}),
                        {{0.0f, 0.0f}, {0.35f, 0.15f}, {0.65f, 0.85f}, {1.0f, 1.0f}},
                        makeInitialStereoWidth()});

    // The floor is y = -0.85, and every second point up to the eleventh touches it. The peaks
    // between fall from 0.55 over 0.18, -0.3 and -0.55 to -0.72, while the steps in x from touch
    // to touch shrink from 0.281 to 0.09. The last point stays at floor height, so the ball ends
    // by rolling away.
    gestures.push_back({"Bouncing Ball", "bouncing-ball.wav", 62,
                        appendedPath({{-0.857f, -0.85f, 0.476f},
                                      {-0.72f, 0.55f, 0.4f},
                                      {-0.576f, -0.85f, 0.32f},
                                      {-0.468f, 0.18f, 0.26f},
                                      {-0.364f, -0.85f, 0.202f},
                                      {-0.283f, -0.3f, 0.157f},
                                      {-0.202f, -0.85f, 0.112f},
                                      {-0.14f, -0.55f, 0.078f},
                                      {-0.079f, -0.85f, 0.044f},
                                      {-0.034f, -0.72f, 0.019f},
                                      {0.011f, -0.85f, -0.006f},
                                      {0.9f, -0.85f, -0.5f}}),
                        makeInitialMotion(), makeInitialStereoWidth()});

    gestures.push_back(
        {"Wind Chimes",
         "wind-chimes.wav",
         63,
         appendedPath({{0.45f, 0.55f, -0.6f}, {0.6f, 0.62f, -0.35f}, {0.4f, 0.5f, -0.15f}}),
         {{0.0f, 0.0f}, {0.45f, 0.3f}, {1.0f, 1.0f}},
         {{0.0f, 20.0f}, {0.35f, 150.0f}, {0.7f, 90.0f}, {1.0f, 140.0f}}});

    // The motion curve runs back and forth (0.15, 0.85, 0.2, 0.9, 0.4) and does not end at 1.
    gestures.push_back({"Ocean Waves",
                        "ocean-waves.wav",
                        64,
                        appendedPath({{-0.9f, -0.55f, -0.35f},
                                      {-0.3f, -0.6f, -0.75f},
                                      {0.35f, -0.6f, -0.75f},
                                      {0.9f, -0.55f, -0.35f}}),
                        {{0.0f, 0.15f}, {0.3f, 0.85f}, {0.55f, 0.2f}, {0.8f, 0.9f}, {1.0f, 0.4f}},
                        {{0.0f, 170.0f}, {0.4f, 120.0f}, {0.75f, 175.0f}, {1.0f, 150.0f}}});

    return gestures;
}

} // namespace tk::qel::core
