#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <juce_events/juce_events.h>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel::test {

// Runs the message loop until `done` holds; says whether it held (see
// runMessagesUntil). [message thread]
inline bool runUntil(const std::function<bool()>& done,
                     std::chrono::steady_clock::duration patience = kBackgroundPatience) {
    return runMessagesUntil(done, patience);
}

// The real plug-in core over a fresh room store (XDG_DATA_HOME and TMPDIR in
// a temporary folder): a prepared room of one gesture, restored through the
// state blob. start() waits until the gesture's first render is stored.
// [message thread]
struct ProcessorWithRoom {
    explicit ProcessorWithRoom(int channels = 1)
        : room(folders.root(), channels) {}

    bool start() {
        if (!room.ok)
            return false;
        processor->prepareToPlay(48000.0, 512);
        processor->setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
        return processor->room.getNumGesture() == 1 &&
               runUntil([this] { return renders() == std::set<std::string>{room.firstRender}; });
    }

    core::Gesture& gesture() { return processor->room.getGesture(0); }
    std::string renderName() {
        return room.names.makeBinauralizedFileName(gesture(), processor->room);
    }
    std::set<std::string> renders() const { return PreparedRoom::fileNamesIn(room.renders()); }
    // The gesture editor column for the gesture, as the edit view builds it.
    std::unique_ptr<EditorComponent> buildColumn() {
        return std::make_unique<EditorComponent>(
            gesture(), processor->room,
            editorPlayerOf(processor->mixer.getEngine().getEditorPlayer()),
            processor->mixer.getClipRetirement(), processor->renderStates,
            processor->appState.getSubEditorTabValue());
    }
    // Waits until the gesture's current render is the only one on disk.
    bool onlyCurrentRenderStored() {
        const auto name = renderName();
        return runUntil([&] { return renders() == std::set<std::string>{name}; });
    }
    // Writes room.json as a host's state save does and reads back the first
    // node's position of the gesture.
    juce::var savedFirstNodePosition() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return juce::JSON::parse(
            room.folder.getChildFile("room.json"))["gestures"][0]["trajectory"][0]["position"];
    }

    TestFolders folders;
    PreparedRoom room;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

} // namespace tk::qel::test
