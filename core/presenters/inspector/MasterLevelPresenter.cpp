/*
 * Converts each channel's peak to a ratio and steps the two meters towards it. nextLevel() works
 * out the coming value without storing it, so needsTicks() can compare it with shown_ while tick()
 * stores it there and sends it to the views.
 */
#include "core/presenters/inspector/MasterLevelPresenter.h"

#include <cstddef>
#include <utility>

#include "core/model/sound/Gain.h"

namespace tk::qel::core {
namespace {

// A linear peak as a ratio of the meter's scale: floorDecibels and below read
// 0, 0 dB and above 1. A peak that is not a number reads 0.
float scaleRatio(float peak) {
    constexpr float floor = MasterLevelPresenter::kFloorDecibels;
    const auto decibels = static_cast<float>(Gain::linearToDecibels(peak, floor));
    // Linear in decibels: -30 dB gives (-30 + 60) / 60 = 0.5.
    const float ratio = (decibels - floor) / -floor;
    // The negated test also catches a ratio that is not a number, for which ratio <= 0 would be
    // false.
    if (!(ratio > 0.0f))
        return 0.0f;
    return ratio < 1.0f ? ratio : 1.0f;
}

} // namespace

MasterLevelPresenter::MasterLevelPresenter(std::unique_ptr<ILevelIndicator> left,
                                           std::unique_ptr<ILevelIndicator> right,
                                           std::unique_ptr<IClock> clock, const IOutputLevel& level)
    : left_(std::move(left))
    , right_(std::move(right))
    , clock_(std::move(clock))
    , level_(level) {
    subscriptions_.add(*clock_, this);
    tick();
}

bool MasterLevelPresenter::needsTicks() const {
    // Exact comparison is enough: nextLevel() returns the target itself once it is reached, so a
    // settled meter compares equal.
    for (std::size_t channel = 0; channel < shown_.size(); ++channel)
        if (nextLevel(channel) != shown_[channel])
            return true;
    return false;
}

float MasterLevelPresenter::nextLevel(std::size_t channel) const {
    const float target = scaleRatio(level_.getPeakLevel(channel));
    const float fallen = shown_[channel] - kFallPerTick;
    // From 1 with a target of 0.5 the next level is 119/120, about 0.992; the last step stops at
    // the target instead of passing it.
    return fallen > target ? fallen : target;
}

void MasterLevelPresenter::tick() {
    for (std::size_t channel = 0; channel < shown_.size(); ++channel)
        shown_[channel] = nextLevel(channel);
    left_->setLevel(shown_[0]);
    right_->setLevel(shown_[1]);
}

} // namespace tk::qel::core
