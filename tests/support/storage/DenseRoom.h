#pragma once

#include <string>

namespace tk::qel::test {

// Compact room.json text of a room named "Dense" whose one gesture (key 60)
// has `nodes` trajectory nodes, all at the same place: about 190 bytes a
// node, twice that once the room writes it laid out.
inline std::string denseRoomJson(int nodes) {
    const std::string node = "{\"position\":{\"x\":0.25,\"y\":0.0,\"z\":-0.5},"
                             "\"handleIn\":{\"x\":0.25,\"y\":0.0,\"z\":-0.5},"
                             "\"handleOut\":{\"x\":0.25,\"y\":0.0,\"z\":-0.5}}";
    std::string text = "{\"name\":\"Dense\",\"gestures\":[{\"name\":\"g\",\"midiNote\":60,"
                       "\"trajectory\":[";
    for (int i = 0; i < nodes; ++i)
        text += (i == 0 ? "" : ",") + node;
    text += "]}]}";
    return text;
}

} // namespace tk::qel::test
