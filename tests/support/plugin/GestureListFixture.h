#pragma once

// What the gesture-list tests share: popups that record what a card opens,
// an open room in a test folder with the real presenters' collaborators, and
// a few helpers to reach the cards of a table.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/factory/Factory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/storage/IRoomCreator.h"
#include "core/values/Value.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"
#include "plugin/ui/gesturelist/IGestureCardPopups.h"
#include "plugin/ui/gesturelist/NativeGestureCardPopups.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel::test {

// What the cards asked their popups for; shared by every card of one test.
struct PopupLog {
    std::function<void(const juce::File&)> pendingChoice;
    int chooserOpened = 0;
    std::unique_ptr<uicore::ColorPalette> palette;
    juce::Rectangle<int> paletteArea;
    // Shows the palette for real (a call-out box on the desktop) instead.
    bool nativePalette = false;
};

class RecordingPopups final : public IGestureCardPopups {
public:
    explicit RecordingPopups(PopupLog& log)
        : log_(log) {}
    void chooseSoundfile(std::function<void(const juce::File&)> chosen) override {
        ++log_.chooserOpened;
        log_.pendingChoice = std::move(chosen);
    }
    void showColourPalette(std::unique_ptr<uicore::ColorPalette> palette,
                           juce::Rectangle<int> screenArea) override {
        if (log_.nativePalette) {
            NativeGestureCardPopups().showColourPalette(std::move(palette), screenArea);
            return;
        }
        log_.palette = std::move(palette);
        log_.paletteArea = screenArea;
    }

private:
    PopupLog& log_;
};

inline GestureCardPopupsFactory recordingPopups(PopupLog& log) {
    return [&log] { return std::make_unique<RecordingPopups>(log); };
}

// An open, empty room in its own folder under a fresh XDG_DATA_HOME, with the
// render states and the room-in-use flag the presenters need.
struct OpenRoom {
    OpenRoom() {
        const bool created = core::Factory()
                                 .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                                    std::make_unique<JsonSerializerAdapter>(), room)
                                 ->create("Test Room");
        if (!created)
            ADD_FAILURE() << "the test room could not be created";
    }

    juce::File folder() const {
        return folders.root().getChildFile(juce::String(room.getUuidValue().get().value_or("")));
    }

    void addGestures(const std::vector<std::string>& names, int firstKey = 60) {
        for (std::size_t i = 0; i < names.size(); ++i)
            room.addGesture(names[i], firstKey + static_cast<int>(i));
    }

    TestFolders folders;
    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    core::GestureRenderStates renderStates;
    core::Value<bool> roomInUse{false};
};

// The card shown in a table row, or null.
inline GestureRowComponent* cardAt(juce::TableListBox& table, int row) {
    return dynamic_cast<GestureRowComponent*>(table.getCellComponent(1, row));
}

// Every file under a folder with its size, one line each, sorted.
inline std::vector<std::string> folderListing(const juce::File& folder) {
    std::vector<std::string> lines;
    for (const auto& entry :
         juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories)) {
        const auto& file = entry.getFile();
        lines.push_back(file.getRelativePathFrom(folder).toStdString() + " " +
                        std::to_string(file.isDirectory() ? -1 : file.getSize()));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace tk::qel::test
