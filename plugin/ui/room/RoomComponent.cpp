/*
 * Builds the room form in three passes: the constructor sets up the widgets, then wraps them in
 * adapters and gives those to presenters, and resized() places everything. The presenters share no
 * adapters; they meet in the widgets themselves, so a slider moved through one adapter is seen
 * through another, and in the borrowed room, mode and in-use values. The widgets have to be filled
 * and ranged before the first presenter is made, because presenters are handed live controls.
 * resized() also stores the panel and divider rectangles that paint() draws from.
 */
#include "plugin/ui/room/RoomComponent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/factory/IHeaderFactory.h"
#include "core/factory/IRoomFactory.h"
#include "core/factory/ISceneFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/room/Room.h"
#include "core/presets/RoomProperties.h"
#include "core/presets/RoomSizePreset.h"
#include "core/presets/WallMaterial.h"
#include "core/storage/BorrowedRoomLoader.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComboBoxAdapter.h"
#include "plugin/ui/adapters/ConfirmationAdapter.h"
#include "plugin/ui/adapters/EnableableAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/SliderAdapter.h"
#include "plugin/ui/adapters/TextEditorAdapter.h"
#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "uicore/style/Font.h"

namespace tk::qel {
namespace {

constexpr double kPanelWidthShare = 0.7;
constexpr double kPanelHeightShare = 0.9;
// At this height the form comes out even: 406 less the header (30) and two insets (24) is 352,
// less the name (24) and buttons (26) is 302, and 302 - 254 of fixed rows leaves 48, or three
// spacers of 16.
constexpr int kPanelMaxHeight = 406;
constexpr int kHeaderHeight = 30;
constexpr int kInset = 12;
constexpr int kNameHeight = 24;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
// From the left edge of Cancel to the left edge of Save.
constexpr int kButtonStride = 102;
// 102 + 90 = 192, which leaves a gap of 12 between the two buttons.
constexpr int kButtonsWidth = kButtonStride + kButtonWidth;
constexpr int kTitleHeight = 18;
constexpr int kTitleGap = 10;
constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 60;
constexpr int kComboInset = 2;
constexpr int kNumSizeRows = 3;
// Two titles, two gaps below them, two preset rows and seven value rows:
// what is left of the form beyond this is shared by three spacers.
constexpr int kFixedFormHeight =
    2 * (kTitleHeight + kTitleGap) + (2 + RoomComponent::kNumRows) * kRowHeight;
// Above the size title, between the two sections and below the last row. The third is not cut out
// by the layout; it is what remains.
constexpr int kNumSpacers = 3;
constexpr int kTextBoxWidth = 60;
constexpr int kTextBoxHeight = 22;
// The numeric value of Custom doubles as the number of named presets, so Custom has to stay the
// last enumerator and the values before it have to run from 0 without holes.
constexpr int kNumSizePresets = static_cast<int>(core::RoomSizePreset::Custom);
constexpr int kNumMaterials = static_cast<int>(core::WallMaterial::Custom);

// This checks the count but not the order: rows are matched to properties by index, so reordering
// the settings table would give sliders to the wrong presenter arguments and still compile.
static_assert(RoomComponent::kNumRows == static_cast<int>(core::kRoomPropertyCount),
              "one row per room property");

void setFontIfDifferent(juce::Label& label) {
    const juce::Font& font = uicore::getRobotoCondensed();
    if (label.getFont() != font)
        label.setFont(font);
}

// One form row: a secondary-coloured label and a horizontal slider with an
// editable value box on its right; the slider is continuous over the
// property's range and starts at its initial value.
void setUpRowSlider(juce::Slider& slider, juce::Label& label,
                    const core::RoomSetting<float>& property) {
    const core::SettingLabel& text = property.label;
    label.setText(text.name, juce::dontSendNotification);
    setFontIfDifferent(label);
    label.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    label.setTooltip(text.tooltip);

    // The row's label and slider carry the same tooltip, so it shows wherever the pointer rests.
    slider.setTooltip(text.tooltip);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::TextBoxRight, false, kTextBoxWidth, kTextBoxHeight);
    // The range goes in before the value, because a slider clamps what it is given to the range it
    // has at that moment. Both ends and the initial value pass through controlValueOf, which keeps
    // them on one scale.
    slider.setRange(core::controlValueOf(property.range.low),
                    core::controlValueOf(property.range.high), 0.0);
    // With an interval of zero there is no step from which to derive a sensible number of
    // decimals, so the setting supplies it.
    slider.setNumDecimalPlacesToDisplay(text.decimals);
    slider.setValue(core::controlValueOf(property.initial), juce::dontSendNotification);
    // A unit is set off by a space, so "m" would become " m"; an empty unit gives an empty suffix
    // rather than a lone space. The unit is dereferenced, so it must not be null.
    const juce::String suffix = *text.unit == '\0' ? juce::String() : " " + juce::String(text.unit);
    if (slider.getTextValueSuffix() != suffix)
        slider.setTextValueSuffix(suffix);
}

// The "Preset" and "Material" labels.
void setUpPresetLabel(juce::Label& label, const char* text, const char* tooltip) {
    label.setText(text, juce::dontSendNotification);
    setFontIfDifferent(label);
    label.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    label.setTooltip(tooltip);
}

// The named entries with ids 1 to `named`, then "Custom" (id named + 1),
// which shows when a presenter selects it but cannot be picked.
template <typename Preset, typename NameOf>
void fillPresetBox(juce::ComboBox& box, int named, NameOf nameOf) {
    // Item ids are the enum value plus one, because a JUCE combo box reserves id 0 for "nothing
    // selected". The loop runs through `named` itself, which adds Custom as the last item: value 0
    // gets id 1, Custom gets named + 1.
    for (int i = 0; i <= named; ++i)
        box.addItem(juce::String::fromUTF8(nameOf(static_cast<Preset>(i)).c_str()), i + 1);
    box.setItemEnabled(named + 1, false);
}

// A preset row: the label on the left, the box in the rest, a little shorter.
void layOutPresetRow(juce::Rectangle<int> row, juce::Label& label, juce::ComboBox& box) {
    // The row is a copy, so cutting the label off it leaves the caller's rectangle alone. The box
    // then loses 2 pixels at the top and bottom: 18 of a 22 pixel row.
    label.setBounds(row.removeFromLeft(kLabelWidth));
    box.setBounds(row.reduced(0, kComboInset));
}

} // namespace

// The title starts empty because the mode label presenter, made further down, writes it. The two
// menu adapters are owned from here on and each is moved into its presenter.
RoomComponent::RoomComponent(std::unique_ptr<core::IComboBox> menuForVisibility,
                             std::unique_ptr<core::IComboBox> menuForDelete, core::Room& room,
                             core::IValue<core::RoomMode>& roomMode,
                             const core::IValue<bool>& roomInUse, core::IRoomLoader& roomLoader)
    : header_(std::make_unique<TooltipSourceAdapter>(*this), "", "Close without saving.")
    , preview_(core::sceneFactory()) {
    header_.titleLabel().setTooltip(
        "A room holds its own gestures and its own size; only one is open at a time.");
    // Goes through close() instead of copying onClose, which is still unset while the constructor
    // runs; the callback is looked up at the time of the click.
    header_.onClose = [this] { close(); };
    addAndMakeVisible(header_);

    preview_.setTooltip("The room as the listener stands in it. Drag to orbit, scroll to zoom.");
    addAndMakeVisible(preview_);

    name_.setFont(uicore::getRobotoCondensed());
    name_.setJustification(juce::Justification::centredLeft);
    name_.setTextToShowWhenEmpty("Room name", juce::Colour(style::textHint));
    name_.setTooltip("Name this room is listed and saved under.");
    addAndMakeVisible(name_);

    sizeTitle_.setText("DIMENSION", juce::dontSendNotification);
    style::styleSectionTitle(sizeTitle_);
    sizeTitle_.setTooltip("The preset dropdown and the three sliders below set this room's size.");
    addAndMakeVisible(sizeTitle_);
    setUpPresetLabel(presetLabel_, "Preset",
                     "Room size preset: sets the three size sliders to a typical space.");
    sizePreset_.setTooltip("Room size preset: sets the three size sliders to a typical space. Any "
                           "manual tweak switches it to Custom.");
    fillPresetBox<core::RoomSizePreset>(sizePreset_, kNumSizePresets, core::roomSizePresetName);
    addAndMakeVisible(presetLabel_);
    addAndMakeVisible(sizePreset_);
    // Rows 0 to 2: width, height and depth. Children are added in reading order, section by
    // section.
    addRows(0, kNumSizeRows);

    acousticsTitle_.setText("WALL MATERIAL", juce::dontSendNotification);
    style::styleSectionTitle(acousticsTitle_);
    acousticsTitle_.setTooltip(
        "The material dropdown and the four sliders below set this room's acoustics.");
    addAndMakeVisible(acousticsTitle_);
    setUpPresetLabel(materialLabel_, "Material",
                     "Wall material preset: sets the four acoustics sliders to a rough reference.");
    material_.setTooltip("Wall material preset: sets the four acoustics sliders to a rough "
                         "reference. Any manual tweak switches it to Custom.");
    fillPresetBox<core::WallMaterial>(material_, kNumMaterials, core::wallMaterialName);
    addAndMakeVisible(materialLabel_);
    addAndMakeVisible(material_);
    // Rows 3 to 6, the acoustics.
    addRows(kNumSizeRows, kNumRows);

    save_.setButtonText("Save");
    save_.setTooltip(
        "Save the room under this name and size, and open it. Unavailable until the room has a "
        "name.");
    addAndMakeVisible(save_);
    cancel_.setButtonText("Cancel");
    cancel_.setTooltip("Close without saving. Unavailable until a room exists.");
    cancel_.onClick = [this] { close(); };
    addAndMakeVisible(cancel_);

    // Last, so above everything else.
    addChildComponent(confirmation_);
    // In place before the presenters are made, so the preview follows the panel from the first
    // time one of them raises it.
    confirmation_.onVisibilityChanged = [this](bool shown) { preview_.setVisible(!shown); };

    const core::IRoomFactory& factory = core::roomFactory();
    // The seven sliders in the presenters' order, each time over new adapters.
    const auto sliders = [this](int first, int count) {
        std::vector<std::unique_ptr<core::ISlider>> adapters;
        // Entry k of the result stands for row first + k, so sliders(3, 4) covers rows 3 to 6.
        // Presenters take ownership of their adapters, which is why a set cannot be reused.
        for (int i = first; i < first + count; ++i)
            adapters.push_back(std::make_unique<SliderAdapter>(rowSlider(i)));
        return adapters;
    };
    // Each call makes a separate catalog with its own adapters, since both takers, the name
    // registry and the delete presenter, want to own theirs.
    const auto catalog = [] {
        return core::storageFactory().createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                                        std::make_unique<JsonSerializerAdapter>());
    };

    auto all = sliders(0, kNumRows);
    presenters_.keep(factory.createRoomComponentVisibilityPresenter(
        std::move(menuForVisibility), std::make_unique<TextEditorAdapter>(name_), std::move(all[0]),
        std::move(all[1]), std::move(all[2]), std::move(all[3]), std::move(all[4]),
        std::move(all[5]), std::move(all[6]), *this, room, roomMode));
    // The moves above left seven null pointers in the vector, so it is filled again before the
    // next presenter takes from it.
    all = sliders(0, kNumRows);
    // Works on the same name field and sliders as the visibility presenter, through a second set
    // of adapters. The saver and this presenter are both given roomInUse.
    presenters_.keep(factory.createRoomSavePresenter(
        std::make_unique<ButtonAdapter>(save_), std::make_unique<TextEditorAdapter>(name_),
        std::move(all[0]), std::move(all[1]), std::move(all[2]), std::move(all[3]),
        std::move(all[4]), std::move(all[5]), std::move(all[6]),
        std::make_unique<AppDataDirectoryAdapter>(),
        core::storageFactory().createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room,
                                               roomInUse),
        core::storageFactory().createRoomNameRegistry(catalog()),
        std::make_unique<ConfirmationAdapter>(confirmation_),
        std::make_unique<JsonSerializerAdapter>(), *this, room, roomMode, roomInUse));
    auto size = sliders(0, kNumSizeRows);
    // The size preset box is tied to rows 0 to 2 here and to rows 3 to 6 by the next presenter.
    presenters_.keep(factory.createRoomSizePresetPresenter(
        std::make_unique<ComboBoxAdapter>(sizePreset_), std::move(size[0]), std::move(size[1]),
        std::move(size[2])));
    auto acoustics = sliders(kNumSizeRows, kNumRows - kNumSizeRows);
    // Takes the size preset box, not the material box, together with the four acoustics sliders.
    // This is the link between the two sections: a change to either end has to be thought through
    // for the material presenter too, which holds the same four sliders.
    presenters_.keep(factory.createRoomPresetMaterialPresenter(
        std::make_unique<ComboBoxAdapter>(sizePreset_), std::move(acoustics[0]),
        std::move(acoustics[1]), std::move(acoustics[2]), std::move(acoustics[3])));
    acoustics = sliders(kNumSizeRows, kNumRows - kNumSizeRows);
    presenters_.keep(factory.createWallMaterialPresenter(
        std::make_unique<ComboBoxAdapter>(material_), std::move(acoustics[0]),
        std::move(acoustics[1]), std::move(acoustics[2]), std::move(acoustics[3])));
    size = sliders(0, kNumSizeRows);
    // The preview's path: size sliders, presenter, visual adapter, scene. The scene is not touched
    // by the other presenters made here.
    presenters_.keep(
        factory.createRoomSizePresenter(std::move(size[0]), std::move(size[1]), std::move(size[2]),
                                        std::make_unique<RoomVisualAdapter>(preview_)));
    presenters_.keep(factory.createRoomModeLabelPresenter(
        std::make_unique<LabelAdapter>(header_.titleLabel()), roomMode));
    // The presenter takes its loader as an owned object while roomLoader is only borrowed, so a
    // small owned wrapper around the reference is passed.
    presenters_.keep(core::headerFactory().createRoomDeletePresenter(
        std::move(menuForDelete), std::make_unique<TextEditorAdapter>(name_),
        std::make_unique<AppDataDirectoryAdapter>(), catalog(),
        std::make_unique<core::BorrowedRoomLoader>(roomLoader), *this, roomMode, room, roomInUse));
    // Follows the room's uuid value, so Cancel reacts to the room itself and not to what is typed
    // in the form.
    presenters_.keep(factory.createRoomCancelEnablePresenter(
        std::make_unique<EnableableAdapter>(cancel_), room.getUuidValue()));
    presenters_.keep(factory.createRoomSaveEnablePresenter(
        std::make_unique<EnableableAdapter>(save_), std::make_unique<TextEditorAdapter>(name_)));
}

// The presenters go while the widgets and callbacks they may still reach are whole. The callbacks
// capture `this`, so they are cut next, before the members are taken down.
RoomComponent::~RoomComponent() {
    presenters_.clear();
    confirmation_.onVisibilityChanged = nullptr;
    cancel_.onClick = nullptr;
    header_.onClose = nullptr;
}

void RoomComponent::addRows(int first, int end) {
    for (int i = first; i < end; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        // One index picks both the row and its property.
        setUpRowSlider(row.slider, row.label,
                       core::kRoomPropertySettings[static_cast<std::size_t>(i)]);
        addAndMakeVisible(row.label);
        addAndMakeVisible(row.slider);
    }
}

// Hides nothing by itself: it asks the owner, and without an onClose the click has no effect.
void RoomComponent::close() {
    if (onClose)
        onClose();
}

void RoomComponent::setVisible(bool visible) {
    // The qualified call reaches the base class; an unqualified one would call this override again
    // without end.
    juce::Component::setVisible(visible);
    if (visible)
        toFront(false);
}

// Relies on the rectangles from the last resized(); before the first layout both are empty and the
// divider draws nothing.
void RoomComponent::paint(juce::Graphics& g) {
    paintOverlayCard(g, panel_);
    g.setColour(juce::Colour(style::panelBorder));
    g.fillRect(divider_);
}

// For 1000 x 600 the panel is {150, 97, 700, 406}: 70% of the width, and the 540 that 90% of the
// height would give is capped at 406. Below the header the left half goes to the preview (326 x
// 352 after insets) and the right half to the form, which starts at x 512. The form is then eaten
// from both ends, name from the top and buttons from the bottom, and the rows share what is left
// between.
void RoomComponent::resized() {
    const int w = getWidth();
    const int h = getHeight();
    confirmation_.setBounds(0, 0, w, h);

    const int pw = static_cast<int>(std::lround(kPanelWidthShare * w));
    const int ph = std::min(static_cast<int>(std::lround(kPanelHeightShare * h)), kPanelMaxHeight);
    panel_ = {(w - pw) / 2, (h - ph) / 2, pw, ph};

    auto body = panel_;
    header_.setBounds(body.removeFromTop(std::min(ph, kHeaderHeight)));
    preview_.setBounds(body.removeFromLeft(pw / 2).reduced(kInset));
    auto form = body.reduced(kInset);
    const int fx = form.getX();
    const int fw = form.getWidth();

    name_.setBounds(form.removeFromTop(kNameHeight));
    const auto buttonRow = form.removeFromBottom(kButtonHeight);
    // If less than a full button height was left, the button keeps its size and is centred on the
    // shorter strip: 20 pixels left would move it up by 3. Otherwise the correction is 0.
    const int buttonY = buttonRow.getY() - (kButtonHeight - buttonRow.getHeight()) / 2;
    // In a form 326 wide the pair starts (326 - 192) / 2 = 67 from the left edge.
    const int cancelX = fx + (fw - kButtonsWidth) / 2;
    cancel_.setBounds(cancelX, buttonY, kButtonWidth, kButtonHeight);
    save_.setBounds(cancelX + kButtonStride, buttonY, kButtonWidth, kButtonHeight);

    // Integer division drops up to 2 pixels, which end up under the last row. In a form too short
    // for its rows the spacers become 0 instead of negative, and the lowest rows shrink, since
    // removeFromTop() hands out no more than remains.
    const int spacer = std::max((form.getHeight() - kFixedFormHeight) / kNumSpacers, 0);
    form.removeFromTop(spacer);
    sizeTitle_.setBounds(form.removeFromTop(kTitleHeight));
    form.removeFromTop(kTitleGap);
    layOutPresetRow(form.removeFromTop(kRowHeight), presetLabel_, sizePreset_);
    for (int i = 0; i < kNumRows; ++i) {
        // Before row 3 the second section opens: spacer, title, gap and material row are taken off
        // the form first, so row 3 lands beneath them.
        if (i == kNumSizeRows) {
            const int gapTop = form.getY();
            form.removeFromTop(spacer);
            // The one-pixel line sits in the middle of the spacer: with 16 pixels it is 7 below
            // the gap's top. A spacer of 0 gives -1 / 2, which truncates to 0, so the line stays
            // at the gap's top.
            divider_ = {fx, gapTop + (spacer - 1) / 2, fw, 1};
            acousticsTitle_.setBounds(form.removeFromTop(kTitleHeight));
            form.removeFromTop(kTitleGap);
            layOutPresetRow(form.removeFromTop(kRowHeight), materialLabel_, material_);
        }
        auto row = form.removeFromTop(kRowHeight);
        Row& r = rows_[static_cast<std::size_t>(i)];
        r.label.setBounds(row.removeFromLeft(kLabelWidth));
        r.slider.setBounds(row);
    }
}

} // namespace tk::qel
