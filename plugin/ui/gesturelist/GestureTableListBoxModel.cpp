#include "plugin/ui/gesturelist/GestureTableListBoxModel.h"

#include "core/factory/IModelFactory.h"
#include "plugin/ui/adapters/Utf8.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"

namespace tk::qel {

namespace {

struct Badge {
    juce::String text;
    std::uint32_t colour;
    bool spinning;
};

Badge badgeFor(core::RenderState state) {
    switch (state) {
    case core::RenderState::AwaitingPlayerStop:
        return {"READY", style::accent, false};
    case core::RenderState::Rendering:
        return {{}, style::accentBright, true};
    case core::RenderState::Queued:
        return {"Qd", style::textSecondary, false};
    case core::RenderState::Failed:
        return {"FAILED", style::fault, false};
    case core::RenderState::Idle:
        break;
    }
    return {{}, style::textSecondary, false};
}

// A card whose sound is being read or imported: its progress in percent, with
// the spinner, in place of the render badge (nothing renders before the sound
// is there).
Badge loadingBadge(float progress) {
    return {"LOADING " + juce::String(juce::roundToInt(progress * 100.0f)) + "%",
            style::accentBright, true};
}

} // namespace

GestureTableListBoxModel::GestureTableListBoxModel(GestureCardPopupsFactory popups)
    : popups_(std::move(popups))
    , keyFinder_(core::modelFactory().createGestureKeyFinder()) {}

GestureTableListBoxModel::~GestureTableListBoxModel() = default;

void GestureTableListBoxModel::setGestures(const std::vector<core::GestureData>& gestures) {
    gestures_ = gestures;
}

void GestureTableListBoxModel::setSoundfileInfos(const std::vector<core::SoundfileInfo>& infos) {
    soundfileInfos_ = infos;
}

void GestureTableListBoxModel::setRenderStates(const std::vector<core::RenderState>& states) {
    renderStates_ = states;
}

void GestureTableListBoxModel::setLoadStates(const std::vector<std::optional<float>>& states) {
    loadStates_ = states;
}

std::vector<int> GestureTableListBoxModel::gestureKeys() const {
    std::vector<int> keys;
    keys.reserve(gestures_.size());
    for (const auto& gesture : gestures_)
        keys.push_back(gesture.key);
    return keys;
}

int GestureTableListBoxModel::getNumRows() {
    return static_cast<int>(visibleIndices_.size());
}

juce::Component* GestureTableListBoxModel::refreshComponentForCell(int rowNumber, int columnId,
                                                                   bool,
                                                                   juce::Component* existing) {
    const bool validRow =
        rowNumber >= 0 && rowNumber < static_cast<int>(visibleIndices_.size()) && columnId == 1;
    const int index = validRow ? visibleIndices_[static_cast<std::size_t>(rowNumber)] : -1;
    if (!validRow || index < 0 || index >= static_cast<int>(gestures_.size())) {
        delete existing;
        return nullptr;
    }
    auto* card = dynamic_cast<GestureRowComponent*>(existing);
    if (card == nullptr) {
        delete existing;
        card = new GestureRowComponent(popups_ ? popups_() : nullptr);
    }
    update(*card, index);
    return card;
}

void GestureTableListBoxModel::update(GestureRowComponent& card, int gestureIndex) {
    const auto i = static_cast<std::size_t>(gestureIndex);
    const auto& row = gestures_[i];
    card.setName(fromUtf8(row.name));
    card.setKey(row.key);
    card.setKeyBoxEnabled(keyFinder_->isAnyKeyUnused(gestureKeys()));
    card.setTrajectory(row.trajectory);

    const core::SoundfileInfo info =
        i < soundfileInfos_.size() ? soundfileInfos_[i] : core::SoundfileInfo{};
    card.setSoundfile(fromUtf8(info.sampleName), info.duration, info.shareCount, info.channelCount);

    card.setSelected(selectedIndex_.has_value() && *selectedIndex_ == gestureIndex);
    card.setStripeColour(juce::Colour::fromString(fromUtf8(row.color)));

    const std::optional<float> loading = i < loadStates_.size() ? loadStates_[i] : std::nullopt;
    const auto badge =
        loading ? loadingBadge(*loading)
                : badgeFor(i < renderStates_.size() ? renderStates_[i] : core::RenderState::Idle);
    card.setRenderBadge(badge.text, juce::Colour(badge.colour), badge.spinning);

    installCallbacks(card, gestureIndex);
}

void GestureTableListBoxModel::installCallbacks(GestureRowComponent& card, int gestureIndex) {
    // The card calls a copy of each function, so the captures below live
    // through the call even when forwarding refreshes this card (new
    // functions) or deletes it (its row filtered away); the card itself is
    // touched afterwards only through a pointer that knows it is gone.
    card.onSelected = [this, gestureIndex] {
        if (onGestureSelected)
            onGestureSelected(gestureIndex);
    };
    const juce::Component::SafePointer<GestureRowComponent> safeCard(&card);
    card.onNameEdited = [this, gestureIndex, safeCard](const juce::String& text) {
        if (onGestureNameEdited)
            onGestureNameEdited(gestureIndex, text);
        // A refused name goes back at once; an accepted one is stored by now.
        if (safeCard == nullptr || gestureIndex >= static_cast<int>(gestures_.size()))
            return;
        const auto stored = fromUtf8(gestures_[static_cast<std::size_t>(gestureIndex)].name);
        if (stored != text)
            safeCard->setName(stored);
    };
    card.onKeyEdited = [this, gestureIndex, safeCard](int key) {
        if (onGestureKeyEdited)
            onGestureKeyEdited(gestureIndex, key);
        // A refused key (another gesture holds it) goes back at once, as a
        // refused name does: the key list may offer a held key when it is
        // opened from the keyboard.
        if (safeCard == nullptr || gestureIndex >= static_cast<int>(gestures_.size()))
            return;
        const int stored = gestures_[static_cast<std::size_t>(gestureIndex)].key;
        if (stored != key)
            safeCard->setKey(stored);
    };
    card.onColorEdited = [this, gestureIndex](juce::Colour colour) {
        if (onGestureColorEdited)
            onGestureColorEdited(gestureIndex,
                                 juce::String::toHexString(colour.getARGB()).toStdString());
    };
    card.onSoundfileChosen = [this, gestureIndex](const juce::File& file) {
        if (onGestureSoundfileDropped)
            onGestureSoundfileDropped(gestureIndex, file);
    };
    card.getUnavailableKeys = [this, gestureIndex] {
        return keyFinder_->unavailableKeys(gestureKeys(), static_cast<std::size_t>(gestureIndex));
    };
}

} // namespace tk::qel
