/*
 * Shows the play position and the length as text. Ticks and duration changes both end in update,
 * which scales the normalised position by the duration and records that position for needsTicks. A
 * duration change redraws at once, since needsTicks looks only at the player.
 */
#include "core/presenters/gestureeditor/transport/TransportTimePresenter.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

TransportTimePresenter::TransportTimePresenter(std::unique_ptr<ILabel> label,
                                               std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                               IValue<float>& duration)
    : label_(std::move(label))
    , clock_(std::move(clock))
    , player_(player)
    , duration_(duration) {
    subscriptions_.add(*clock_, this);
    subscriptions_.add(duration_, this);
    update();
}

void TransportTimePresenter::tick() {
    update();
}

bool TransportTimePresenter::needsTicks() const {
    return player_.isPlaying() || readPlayerPosition(player_) != shownPosition_;
}

void TransportTimePresenter::valueChanged(float) {
    update();
}

void TransportTimePresenter::update() {
    const float duration = duration_.get();
    shownPosition_ = readPlayerPosition(player_);
    label_->setText(formatTime(duration * shownPosition_) + " / " + formatTime(duration));
}

std::string TransportTimePresenter::formatTime(float seconds) {
    // `seconds > 0` is false for NaN as well as for negatives.
    const float clamped = seconds > 0.0f ? seconds : 0.0f;
    // Hundredths plus a half, so that the cast below, which drops the fraction, rounds to the
    // nearest: 1.25 s gives 125.5, then 125.
    const float rounded = std::fma(clamped, 100.0f, 0.5f);
    // Converting a float beyond the integer's range is undefined: hold it
    // at 2^62 hundredths (about 1.5e12 years), far above any sound.
    constexpr float kLimit = 4611686018427387904.0f;
    const long long n =
        rounded < kLimit ? static_cast<long long>(rounded) : static_cast<long long>(kLimit);
    // For 7525 hundredths: minutes is 1, secs is 75 - 60 = 15 and hundredths is 25, which prints
    // "01:15.25".
    const long long minutes = n / 6000;
    const long long secs = n / 100 - minutes * 60;
    const long long hundredths = n % 100;
    // At the limit the minutes take 15 digits, so the longest text is 21 characters and fits.
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%02lld", minutes, secs, hundredths);
    return text;
}

} // namespace tk::qel::core
