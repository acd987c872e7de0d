#pragma once

#include <limits>
#include <vector>

#include "core/curves/Curves.h"
#include "core/model/gesture/GestureData.h"
#include "core/model/room/RoomState.h"
#include "core/model/sound/Sample.h"

namespace tk::qel::test {

// The room of the fixture tests/fixtures/previous-version-room.json, which
// the previous version of the room writer wrote from this state: every member
// away from its default where the reader's ranges allow, with awkward numbers
// (negative zero, tiny and rounded floats, range ends), text that needs
// escaping and non-ASCII text, three gestures (one as a new gesture starts),
// two samples. Every gesture has its curves, as every gesture of a room has.
inline core::RoomState previousVersionRoomState() {
    core::RoomState state;
    state.name = "Kl\xc3\xa4nge \"Nord\" \\ / \xe2\x86\x92";
    state.width = 29.5f;
    state.height = 1.0f;
    state.depth = 7.3f;
    state.masterGain = -3.5f;
    state.absorption = 0.35f;
    state.hfDamping = 1e-7f;
    state.scattering = 1.0f;
    state.rt60 = 0.1f;
    state.samples = {
        core::Sample{"pad \xc3\xa9t\xc3\xa9.wav", 48000.0f,
                     "f3b4c1d2-1111-4222-8333-944455556666.wav", 2},
        core::Sample{"hit.aif", 44100.0f, "0a1b2c3d-4e5f-4a6b-8c7d-8e9f0a1b2c3d.wav", 1}};

    core::GestureData pad;
    pad.name = "Pad \"wide\"";
    pad.key = 0;
    pad.mix = {-23.5f, 12.0f, -0.0f, 1e-7f, -96.0f};
    pad.trajectory = {
        core::TrajectoryNode{{-1.0f, 0.1f, 0.99999994f},
                             {-4.0f, 0.0f, 1.0f},
                             {3.9999998f, -0.0f, std::numeric_limits<float>::denorm_min()},
                             true,
                             false},
        core::TrajectoryNode{
            {0.5f, -0.25f, -0.5f}, {0.4f, -0.3f, -0.45f}, {0.6f, -0.2f, -0.55f}, false, true}};
    pad.motion = {{0.0f, 0.0f}, {0.3f, 0.7f}, {1.0f, 1.0f}};
    pad.stereoWidth = {{0.0f, -180.0f}, {0.5f, 45.5f}, {1.0f, 180.0f}};
    pad.soundfile = "f3b4c1d2-1111-4222-8333-944455556666.wav";
    pad.color = "ff4f9dde";
    pad.trimStart = 0.125f;
    pad.trimEnd = 0.875f;
    pad.fadeIn = 0.1f;
    pad.fadeOut = 1.0f;
    pad.renderOptions = {false, true, false, true, true, 37.5f};

    core::GestureData fresh;
    fresh.name = "New Gesture";
    fresh.key = 64;
    fresh.trajectory = core::makeInitialTrajectory();

    core::GestureData bare;
    bare.name = "";
    bare.key = 127;
    bare.trajectory = {core::TrajectoryNode{
        {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.5f}, false, false}};
    bare.soundfile = "0a1b2c3d-4e5f-4a6b-8c7d-8e9f0a1b2c3d.wav";
    bare.color = "";
    bare.renderOptions = {true, true, true, false, false, 0.0f};

    state.gestures = std::vector<core::GestureData>{pad, fresh, bare};
    return state;
}

} // namespace tk::qel::test
