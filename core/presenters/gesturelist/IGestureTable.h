#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/SoundfileInfo.h"
#include "core/model/gesture/GestureData.h"

namespace tk::qel::core {

// The gesture list: one card per gesture, in list order. [message thread] The
// setters report nothing. addListener ignores null and a listener already
// registered; removeListener forgets one.
//
// Every row reported is the gesture's index into the last list given to
// setGestures, also while a filter hides rows; a negative row means none.
class IGestureTable {
public:
    // Each event does nothing by default: a presenter overrides the ones it
    // handles.
    class Listener {
    public:
        virtual ~Listener() = default;
        // A click on a card.
        virtual void gestureSelected(int /*row*/) {}
        // A finished name edit, the text as typed.
        virtual void gestureNameEdited(int /*row*/, const std::string& /*name*/) {}
        // A key chosen in the card's key editor.
        virtual void gestureKeyEdited(int /*row*/, int /*key*/) {}
        // A colour chosen in the palette, AARRGGBB.
        virtual void gestureColorEdited(int /*row*/, const std::string& /*color*/) {}
        // A sound file dropped on the card or chosen with its load button: its
        // full path, and its sample rate in Hz and channel count as read from
        // the file (0 and 0 when the file could not be read, and then
        // `refusal` says why, completing "... could not be loaded: "; it is
        // empty for a file that reads).
        virtual void gestureSoundfileDropped(int /*row*/, const std::string& /*path*/,
                                             float /*sampleRate*/, int /*channelCount*/,
                                             const std::string& /*refusal*/) {}
    };

    virtual ~IGestureTable() = default;
    // The two lists arrive one after the other with equal lengths.
    virtual void setGestures(const std::vector<GestureData>& gestures) = 0;
    virtual void setSoundfileInfos(const std::vector<SoundfileInfo>& infos) = 0;
    // Highlights one card or none.
    virtual void setSelectedIndex(std::optional<int> index) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
