/*
 * Plays both sides of the gesture table: the setters append their arguments to histories, and the
 * state's action methods pass user input to the registered listeners. The two directions do not
 * meet here: an action alters no history itself, so an edit shows up in one only if a listener
 * answers it by calling a setter.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/presenters/gesturelist/IGestureTable.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeGestureTableState {
    std::vector<std::vector<core::GestureData>> gestureLists; // every setGestures, in order
    std::vector<std::vector<core::SoundfileInfo>>
        soundfileLists;                              // every setSoundfileInfos, in order
    // A call with no index is an entry too: {2, nullopt} means row 2 was set, then cleared.
    std::vector<std::optional<int>> selectedIndices; // every setSelectedIndex, in order
    FakeListeners<core::IGestureTable::Listener> listeners;
    bool destroyed = false;

    // The user's actions on a card.
    void select(int row) {
        // The row goes out as given, unchecked against the lists set before.
        listeners.notify([row](auto& listener) { listener.gestureSelected(row); });
    }
    void editName(int row, const std::string& name) {
        // Captured by reference, so the callback must run before editName returns.
        listeners.notify([&](auto& listener) { listener.gestureNameEdited(row, name); });
    }
    void editKey(int row, int key) {
        listeners.notify([row, key](auto& listener) { listener.gestureKeyEdited(row, key); });
    }
    void editColor(int row, const std::string& color) {
        listeners.notify([&](auto& listener) { listener.gestureColorEdited(row, color); });
    }
    // A refusal, empty by default, is passed along with the rest; the drop is reported either way.
    void dropSoundfile(int row, const std::string& path, float sampleRate, int channelCount,
                       const std::string& refusal = {}) {
        listeners.notify([&](auto& listener) {
            listener.gestureSoundfileDropped(row, path, sampleRate, channelCount, refusal);
        });
    }
};

// The setters record and report nothing.
class FakeGestureTable : public core::IGestureTable, public FakeView<FakeGestureTableState> {
public:
    void setGestures(const std::vector<core::GestureData>& gestures) override {
        s().gestureLists.push_back(gestures);
    }
    void setSoundfileInfos(const std::vector<core::SoundfileInfo>& infos) override {
        s().soundfileLists.push_back(infos);
    }
    void setSelectedIndex(std::optional<int> index) override {
        s().selectedIndices.push_back(index);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
