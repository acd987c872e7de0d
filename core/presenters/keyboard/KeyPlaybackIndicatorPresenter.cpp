/*
 * Polls the players and mirrors what they report onto the key lights, with playing_ as the record
 * of what the indicator was last told. The constructor and tick() both go through refresh(), which
 * sends the differences and updates that record. needsTicks() makes the same comparison without
 * changing anything, so it is true exactly while a refresh would send something.
 */
#include "core/presenters/keyboard/KeyPlaybackIndicatorPresenter.h"

#include <cstddef>
#include <utility>

#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/ISamplePlayer.h"
#include "core/presenters/keyboard/IKeyPlaybackIndicator.h"

namespace tk::qel::core {

KeyPlaybackIndicatorPresenter::KeyPlaybackIndicatorPresenter(
    std::unique_ptr<IKeyPlaybackIndicator> indicator, std::unique_ptr<IClock> clock,
    IKeyedSamplePlayers& players)
    : indicator_(std::move(indicator))
    , clock_(std::move(clock))
    , players_(players) {
    clock_->addListener(this);
    refresh();
}

KeyPlaybackIndicatorPresenter::~KeyPlaybackIndicatorPresenter() {
    // The clock must still exist to unregister from, and it goes before the indicator because a
    // tick ends in a call on indicator_.
    clock_->removeListener(this);
    clock_.reset();
    indicator_.reset();
}

void KeyPlaybackIndicatorPresenter::tick() {
    refresh();
}

bool KeyPlaybackIndicatorPresenter::needsTicks() const {
    for (int key = 0; key < kKeyCount; ++key)
        if (players_.playerForKey(key).isPlaying() != playing_[static_cast<std::size_t>(key)])
            return true;
    return false;
}

void KeyPlaybackIndicatorPresenter::refresh() {
    for (int key = 0; key < kKeyCount; ++key) {
        const bool playing = players_.playerForKey(key).isPlaying();
        // A reference, so the assignment below changes the stored state, not a copy.
        bool& shown = playing_[static_cast<std::size_t>(key)];
        if (playing == shown)
            continue;
        shown = playing;
        indicator_->setKeyPlaying(key, playing);
    }
}

} // namespace tk::qel::core
