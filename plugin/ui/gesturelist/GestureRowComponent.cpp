#include "plugin/ui/gesturelist/GestureRowComponent.h"

#include <algorithm>
#include <cmath>

#include "core/engine/EngineConstants.h"
#include "core/model/app/KeyName.h"
#include "plugin/ui/adapters/Utf8.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gesturelist/NativeGestureCardPopups.h"

namespace tk::qel {

namespace {

constexpr int kMaxNameCharacters = 20;

// The name label's place; it gives up width to the badges beside it, but
// never below kMinNameWidth.
constexpr int kNameX = 76;
constexpr int kNameWidth = 110;
constexpr int kMinNameWidth = 40;
// Between the name and the share badge, and before the render badge.
constexpr int kShareGap = 5;
constexpr int kBadgeGap = 6;
constexpr int kSpinnerSide = 18;
// Both badges' text: a plain 10 px font, 4 px of room on either side.
constexpr float kBadgeFontHeight = 10.0f;
constexpr int kBadgePadding = 4;

juce::String shareText(int shareCount) {
    return juce::String(juce::CharPointer_UTF8("\xc3\x97")) + juce::String(shareCount);
}

int badgeWidth(const juce::String& text) {
    return static_cast<int>(std::ceil(juce::Font(kBadgeFontHeight).getStringWidthFloat(text))) +
           2 * kBadgePadding;
}

juce::Colour colour(std::uint32_t argb) {
    return juce::Colour(argb);
}

} // namespace

GestureRowComponent::GestureRowComponent(std::unique_ptr<IGestureCardPopups> popups)
    : statusSpinner_("statusSpinner")
    , keyBox_("keyBox")
    , nameLabel_("nameLabel", "gesture 1")
    , soundfileLabel_("soundfileLabel", "")
    , loadButton_("Load")
    , dropHintLabel_("dropHintLabel", "or drag & drop")
    , popups_(popups != nullptr ? std::move(popups) : std::make_unique<NativeGestureCardPopups>()) {

    for (int key = 0; key < core::kKeyCount; ++key)
        keyBox_.addItem(fromUtf8(core::makeKeyName(key)), key + 1);
    keyBox_.setSelectedId(1, juce::dontSendNotification);
    keyBox_.onBeforePopup = [this] {
        for (int id = 1; id <= core::kKeyCount; ++id)
            keyBox_.setItemEnabled(id, true);
        if (!getUnavailableKeys)
            return;
        for (const int key : getUnavailableKeys())
            if (key >= 0 && key < core::kKeyCount)
                keyBox_.setItemEnabled(key + 1, false);
    };
    keyBox_.onChange = [this] { keyChanged(); };
    keyBox_.setColour(juce::ComboBox::backgroundColourId, colour(style::insetWell));
    keyBox_.setColour(juce::ComboBox::outlineColourId, colour(style::panelBorder));
    keyBox_.setColour(juce::ComboBox::textColourId, colour(style::accentBright));
    keyBox_.setColour(juce::ComboBox::arrowColourId, colour(style::textSecondary));
    addAndMakeVisible(keyBox_);

    nameLabel_.setEditable(true, false, false);
    nameLabel_.setInterceptsMouseClicks(false, true);
    nameLabel_.onEditorShow = [this] {
        if (auto* editor = nameLabel_.getCurrentTextEditor())
            editor->setInputFilter(
                new juce::TextEditor::LengthAndCharacterRestriction(kMaxNameCharacters, {}), true);
    };
    nameLabel_.setFont(nameLabel_.getFont().withHeight(14.0f));
    nameLabel_.setColour(juce::Label::textColourId, colour(style::textPrimary));
    nameLabel_.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    nameLabel_.setJustificationType(juce::Justification::left);
    // The label's function dies with the label if this card goes during the
    // call; nothing of it is used after forwarding.
    nameLabel_.onTextChange = [this] { nameChanged(); };
    addAndMakeVisible(nameLabel_);

    soundfileLabel_.setFont(soundfileLabel_.getFont().withHeight(11.0f));
    soundfileLabel_.setColour(juce::Label::textColourId, colour(style::textSecondary));
    soundfileLabel_.setJustificationType(juce::Justification::left);
    addAndMakeVisible(soundfileLabel_);

    loadButton_.setColour(juce::TextButton::buttonColourId, colour(style::iconFrame));
    loadButton_.setColour(juce::TextButton::textColourOffId, colour(style::textPrimary));
    loadButton_.onClick = [this] { openFileChooser(); };
    addAndMakeVisible(loadButton_);

    dropHintLabel_.setFont(dropHintLabel_.getFont().withHeight(11.0f));
    dropHintLabel_.setColour(juce::Label::textColourId, colour(style::textHint));
    dropHintLabel_.setJustificationType(juce::Justification::left);
    addAndMakeVisible(dropHintLabel_);

    addAndMakeVisible(thumbnail_);

    // In front of the thumbnail, over which it turns while a sound loads.
    statusSpinner_.setInterceptsMouseClicks(false, false);
    addChildComponent(statusSpinner_);

    setTooltip("A gesture: a sound and the path it travels. Click to select it, or click the "
               "colour stripe on the left to recolour the row.");
    // JUCE's combo box gives its text label the same tooltip.
    keyBox_.setTooltip("The key that triggers this gesture. Keys taken by another gesture are "
                       "greyed out, and the dropdown is disabled once every key is taken.");
    nameLabel_.setTooltip("Name of the gesture. Click to rename it.");
    soundfileLabel_.setTooltip(
        "The soundfile of this gesture and the length of its trimmed sound.");
    loadButton_.setTooltip(
        "Pick the soundfile of this gesture: one mono or stereo .wav or .aiff file.");
    dropHintLabel_.setTooltip("A soundfile can also be dragged straight onto the row.");
    thumbnail_.setTooltip("The path this gesture travels, seen from above.");

    // A press anywhere on the card, on a child as well, selects the gesture.
    for (auto* child : getChildren())
        child->addMouseListener(this, true);

    showSoundfileWidgets();
}

GestureRowComponent::~GestureRowComponent() {
    for (auto* child : getChildren())
        child->removeMouseListener(this);
}

void GestureRowComponent::setName(const juce::String& name) {
    // JUCE's label closes an open editor, dropping what was typed, on every
    // setText: a refresh for another reason (a render state moving on) must
    // not end a rename in progress.
    if (nameLabel_.getText() != name)
        nameLabel_.setText(name, juce::dontSendNotification);
    layoutBadges();
    repaint();
}

void GestureRowComponent::setKey(int key) {
    keyBox_.setSelectedId(key + 1, juce::dontSendNotification);
}

void GestureRowComponent::setKeyBoxEnabled(bool enabled) {
    keyBox_.setEnabled(enabled);
}

void GestureRowComponent::setTrajectory(const std::vector<core::TrajectoryNode>& nodes) {
    thumbnail_.setNodes(nodes);
}

void GestureRowComponent::setSoundfile(const juce::String& name, float durationSeconds,
                                       int shareCount, int channelCount) {
    soundfileName_ = name;
    updateSubtitle();
    showSoundfileWidgets();
    if (durationSeconds != durationSeconds_) {
        durationSeconds_ = durationSeconds;
        updateSubtitle();
    }
    if (shareCount != shareCount_) {
        shareCount_ = shareCount;
        layoutBadges();
        repaint();
    }
    if (channelCount != channelCount_) {
        channelCount_ = channelCount;
        updateSubtitle();
    }
}

void GestureRowComponent::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    // On a card not selected, a click on the name selects it instead of
    // starting an edit.
    nameLabel_.setInterceptsMouseClicks(selected, true);
    repaint();
}

void GestureRowComponent::setStripeColour(juce::Colour colour) {
    if (colour == stripeColour_)
        return;
    stripeColour_ = colour;
    repaint();
}

void GestureRowComponent::setRenderBadge(const juce::String& text, juce::Colour colour,
                                         bool spinning) {
    if (text == statusText_ && colour == statusColour_ && spinning == statusSpinner_.isVisible())
        return;
    statusText_ = text;
    statusColour_ = colour;
    statusSpinner_.setColour(uicore::Spinner::glyphColourId, colour);
    statusSpinner_.setVisible(spinning);
    layoutBadges();
    repaint();
}

void GestureRowComponent::updateSubtitle() {
    juce::String text = soundfileName_;
    if (text.isNotEmpty()) {
        if (channelCount_ > 0)
            text << (channelCount_ == 1 ? " [m]" : " [s]");
        if (durationSeconds_ > 0.0f)
            text << juce::String(juce::CharPointer_UTF8(" \xc2\xb7 "))
                 << juce::String(static_cast<double>(durationSeconds_), 1) << "s";
    }
    soundfileLabel_.setText(text, juce::dontSendNotification);
}

juce::Rectangle<int> GestureRowComponent::stripeBounds() const {
    const int cw = std::max(getWidth() - 2, 0);
    const int ch = std::max(getHeight() - 4, 0);
    return {1, 2, std::min(cw, 5), ch};
}

juce::Rectangle<int> GestureRowComponent::shareBadgeBounds() const {
    const auto name = nameLabel_.getBounds();
    const float tw = nameLabel_.getFont().getStringWidthFloat(nameLabel_.getText());
    const int x =
        name.getX() + std::min(name.getWidth(), static_cast<int>(std::ceil(tw))) + kShareGap;
    const int y = name.getY() + (name.getHeight() - 14) / 2;
    return {x, y, badgeWidth(shareText(shareCount_)), 14};
}

juce::Rectangle<int> GestureRowComponent::statusBadgeBounds() const {
    int x = nameLabel_.getRight() + kBadgeGap;
    if (shareCount_ > 1)
        x = std::max(x, shareBadgeBounds().getRight() + kBadgeGap);
    return {x, 12, std::max(thumbnail_.getX() - x - kBadgeGap, 0), 20};
}

void GestureRowComponent::layoutBadges() {
    // The render badge needs its text's width (or the spinner's side), the
    // share badge its own; the name gives up what they lack, so that the
    // badges never overlap each other or the name.
    int statusNeeds = 0;
    if (statusText_.isNotEmpty())
        statusNeeds = badgeWidth(statusText_);
    else if (statusSpinner_.isVisible())
        statusNeeds = kSpinnerSide;
    const int shareNeeds = shareCount_ > 1 ? kShareGap + badgeWidth(shareText(shareCount_)) : 0;
    const int room = thumbnail_.getX() - kBadgeGap - statusNeeds - kBadgeGap - shareNeeds - kNameX;
    const int nameWidth = std::clamp(room, kMinNameWidth, kNameWidth);
    nameLabel_.setBounds(kNameX, 12, nameWidth, 20);
    // A spinner alone stands in the badge's place; one that goes with text
    // (a sound loading, with its progress) turns over the middle of the
    // path's thumbnail, clear of the text, which takes the whole row's room.
    if (statusText_.isNotEmpty()) {
        statusSpinner_.setBounds(juce::Rectangle<int>(kSpinnerSide, kSpinnerSide)
                                     .withCentre(thumbnail_.getBounds().getCentre()));
        return;
    }
    const auto badge = statusBadgeBounds();
    const int d = std::min(badge.getWidth(), kSpinnerSide);
    statusSpinner_.setBounds(badge.getX(), 22 - d / 2, d, d);
}

juce::Path GestureRowComponent::platePath() const {
    juce::Path plate;
    plate.addRoundedRectangle(1.0f, 2.0f, static_cast<float>(std::max(getWidth() - 2, 0)),
                              static_cast<float>(std::max(getHeight() - 4, 0)), 6.0f);
    return plate;
}

void GestureRowComponent::paint(juce::Graphics& g) {
    const auto plate = platePath();
    const float cw = static_cast<float>(std::max(getWidth() - 2, 0));
    const float ch = static_cast<float>(std::max(getHeight() - 4, 0));

    g.setColour(colour(selected_ ? style::selectedFill : style::panelFill));
    g.fillPath(plate);

    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(plate);
        g.setColour(stripeColour_);
        g.fillRect(stripeBounds());
    }

    g.setColour(colour(selected_ ? style::selectedStroke : style::panelBorder));
    g.drawRoundedRectangle(1.5f, 2.5f, std::max(cw - 1.0f, 0.0f), std::max(ch - 1.0f, 0.0f), 6.0f,
                           selected_ ? 1.5f : 1.0f);

    if (shareCount_ > 1) {
        const auto badge = shareBadgeBounds();
        g.setColour(colour(style::iconFrame));
        g.fillRoundedRectangle(badge.toFloat(), 7.0f);
        g.setColour(colour(style::textPrimary));
        g.setFont(juce::Font(kBadgeFontHeight));
        g.drawText(shareText(shareCount_), badge, juce::Justification::centred, false);
    }

    if (statusText_.isNotEmpty()) {
        const auto badge = statusBadgeBounds();
        g.setColour(statusColour_);
        g.drawRoundedRectangle(badge.toFloat(), 3.0f, 1.0f);
        // The outline keeps the state's colour; the text is lightened where
        // that colour is too dark to read on the card.
        g.setColour(style::readableOn(statusColour_,
                                      colour(selected_ ? style::selectedFill : style::panelFill)));
        g.setFont(juce::Font(kBadgeFontHeight));
        g.drawText(statusText_, badge, juce::Justification::centred, false);
    }

    if (dragHover_) {
        g.setColour(colour(style::accent).withAlpha(static_cast<juce::uint8>(0x33)));
        g.fillPath(plate);
        g.setColour(colour(style::accent));
        g.strokePath(plate, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
    }
}

void GestureRowComponent::resized() {
    const int w = getWidth();
    const int c = std::max(getHeight() - 4, 0) / 2;
    keyBox_.setBounds(12, c - 9, 58, 22);
    soundfileLabel_.setBounds(kNameX, 32, std::max(w - 136, 0), 16);
    loadButton_.setBounds(kNameX, 33, 44, 14);
    dropHintLabel_.setBounds(126, 32, 95, 16);
    thumbnail_.setBounds(std::max(w - 2, 0) - 53, c - 18, 40, 40);
    layoutBadges();
}

void GestureRowComponent::mouseDown(const juce::MouseEvent& event) {
    const auto position = event.getEventRelativeTo(this).getPosition();
    if (!forward(onSelected))
        return;
    if (stripeBounds().contains(position))
        openColorPalette();
}

void GestureRowComponent::nameChanged() {
    const auto text = nameLabel_.getText();
    forward(onNameEdited, text);
}

void GestureRowComponent::keyChanged() {
    const int id = keyBox_.getSelectedId();
    if (id != 0)
        forward(onKeyEdited, id - 1);
}

void GestureRowComponent::openColorPalette() {
    auto palette = std::make_unique<uicore::ColorPalette>();
    palette->setSelectedColour(stripeColour_);
    const juce::Component::SafePointer<GestureRowComponent> card(this);
    auto* paletteComponent = palette.get();
    palette->onColourPicked = [card, paletteComponent](juce::Colour picked) {
        // The palette outlives a card deleted meanwhile: a pick then only
        // closes it.
        auto* box = paletteComponent->findParentComponentOfClass<juce::CallOutBox>();
        if (card != nullptr) {
            card->setStripeColour(picked);
            card->forward(card->onColorEdited, picked);
        }
        if (box != nullptr)
            box->dismiss();
    };
    popups_->showColourPalette(std::move(palette), localAreaToGlobal(stripeBounds()));
}

void GestureRowComponent::openFileChooser() {
    const juce::Component::SafePointer<GestureRowComponent> card(this);
    popups_->chooseSoundfile([card](const juce::File& file) {
        // A chosen file the reader refuses is refused where every import
        // fault is told, with its cause.
        if (card != nullptr && file.getFullPathName().isNotEmpty())
            card->forward(card->onSoundfileChosen, file);
    });
}

void GestureRowComponent::showSoundfileWidgets() {
    const bool hasSound = soundfileName_.isNotEmpty();
    soundfileLabel_.setVisible(hasSound);
    loadButton_.setVisible(!hasSound);
    dropHintLabel_.setVisible(!hasSound);
}

bool GestureRowComponent::isInterestedInFileDrag(const juce::StringArray& files) {
    // Any one file: a file the reader refuses is refused with its cause on
    // the drop, not ignored.
    return files.size() == 1;
}

void GestureRowComponent::fileDragEnter(const juce::StringArray&, int, int) {
    dragHover_ = true;
    repaint();
}

void GestureRowComponent::fileDragExit(const juce::StringArray&) {
    dragHover_ = false;
    repaint();
}

void GestureRowComponent::filesDropped(const juce::StringArray& files, int, int) {
    dragHover_ = false;
    repaint();
    if (files.size() == 1)
        forward(onSoundfileChosen, juce::File(files[0]));
}

} // namespace tk::qel
