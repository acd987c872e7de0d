/*
 * Wires the gesture column together: the constructor styles the widgets, turns the table model's
 * callbacks into listener notifications and hands the widgets, wrapped in adapters, to presenters.
 * What the user does on a card travels through the model to the listeners. State comes back
 * through the setters, which store it in the model and then refresh the table. The destructor
 * depends on this chain still being whole, because it commits a name that is being typed.
 */
#include "plugin/ui/gesturelist/GestureComponent.h"

#include <algorithm>

#include "core/factory/IGestureListFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/values/IPresenter.h"
#include "core/views/SoundfileRefusedNotice.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/NoticeAdapter.h"
#include "plugin/ui/adapters/TextEditorAdapter.h"
#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"

namespace tk::qel {

namespace {

// In pixels. A card insets its plate by 2 above and below, so 60 leaves 56, and its 40 px
// thumbnail spans y 10 to 50.
constexpr int kRowHeight = 60;

// An empty refusal means the reader took the file. The drop callback passes all three values on,
// so what to do about a refusal is left to the listeners.
struct Probe {
    float sampleRate = 0.0f;
    int channels = 0;
    std::string refusal;
};

// The file's rate and channels as the guarded reader finds them; 0 and 0
// and the cause when it refuses the file.
Probe probe(const juce::File& file) {
    SoundFileRefusal refusal = SoundFileRefusal::None;
    const auto facts = probeSoundFile(file.getFullPathName().toStdString(), &refusal);
    if (!facts) {
        // The reader also knows FLAC and Ogg Vorbis (a room's stored samples
        // may be either), but a gesture's sound is WAV or AIFF only: naming
        // the others here would invite a file that is refused anyway.
        if (refusal == SoundFileRefusal::UnknownFormat)
            return {0.0f, 0, "it is not a WAV or AIFF sound file"};
        return {0.0f, 0, describeRefusal(refusal)};
    }
    // Whole rates up to 16777216 survive the narrowing to float unchanged, 44100 and 192000 among
    // them.
    return {static_cast<float>(facts->sampleRate), facts->channels, {}};
}

} // namespace

// The table is given the address of model_, so the header must keep model_ declared before table_:
// members are destroyed in reverse, and the table then goes before the model it points to. The
// body sets up widgets and model callbacks first and creates the presenters after them, so
// whatever a presenter pushes or triggers on creation meets a finished view.
GestureComponent::GestureComponent(core::Room& room, core::GestureRenderStates& renderStates,
                                   ConfirmationComponent& confirmation,
                                   const core::IValue<bool>& roomInUse,
                                   GestureCardPopupsFactory popups,
                                   core::GestureLoadStates* loadStates,
                                   core::IBackgroundWork* background)
    : title_("gesturesTitle", "GESTURES")
    , model_(std::move(popups))
    , table_("gestureTable", &model_)
    , slotCount_("gestureSlotCount", "") {
    title_.setJustificationType(juce::Justification::centredLeft);
    title_.setTooltip("Every gesture in this room: a sound plus the path it travels.");
    style::styleSectionTitle(title_);
    addAndMakeVisible(title_);

    search_.setTextToShowWhenEmpty("Search", juce::Colour(style::textHint));
    search_.setTooltip("Show only the gestures whose name contains what you type.");
    addAndMakeVisible(search_);

    slotCount_.setJustificationType(juce::Justification::centredRight);
    slotCount_.setTooltip("How many of the 128 key slots the gestures of this room take.");
    slotCount_.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    addAndMakeVisible(slotCount_);

    auto& header = table_.getHeader();
    // The only column; the destructor finds the cards by its id, 1. It starts 100 wide, may shrink
    // to 30 and has no upper limit (-1), and stretch-to-fit makes it follow the table's width.
    header.addColumn("Gesture", 1, 100, 30, -1, juce::TableHeaderComponent::defaultFlags);
    header.setStretchToFitActive(true);
    table_.setHeaderHeight(0);
    table_.setRowHeight(kRowHeight);
    // Vertical bar only: the single column is stretched to the table's width, so there is nothing
    // to scroll to sideways.
    table_.getViewport()->setScrollBarsShown(true, false, false, false);
    table_.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);

    model_.onGestureSelected = [this](int index) {
        listeners_.notify([index](auto& l) { l.gestureSelected(index); });
    };
    model_.onGestureNameEdited = [this](int index, const juce::String& name) {
        const auto text = name.toStdString();
        // The text is captured by reference and dies with this callback, so notify has to call the
        // listeners before it returns.
        listeners_.notify([index, &text](auto& l) { l.gestureNameEdited(index, text); });
    };
    model_.onGestureKeyEdited = [this](int index, int key) {
        listeners_.notify([index, key](auto& l) { l.gestureKeyEdited(index, key); });
    };
    model_.onGestureColorEdited = [this](int index, const std::string& argbHex) {
        listeners_.notify([index, &argbHex](auto& l) { l.gestureColorEdited(index, argbHex); });
    };
    model_.onGestureSoundfileDropped = [this](int index, const juce::File& file) {
        // Probed once, ahead of the notification, so that each listener gets the same verdict. A
        // refused file is reported as well, with rate and channels 0 and the cause, instead of
        // being dropped silently.
        const auto found = probe(file);
        const auto path = file.getFullPathName().toStdString();
        listeners_.notify([&](auto& l) {
            l.gestureSoundfileDropped(index, path, found.sampleRate, found.channels, found.refusal);
        });
    };

    add_.setShape(uicore::IconButton::Shape::roundedSquare);

    table_.setTooltip("One card per gesture. Click a card to edit that gesture.");
    add_.setTooltip("Add an empty gesture to the room.");
    duplicate_.setTooltip("Copy the selected gesture, sound and path included.");
    delete_.setTooltip("Delete the selected gesture.");

    addAndMakeVisible(table_);
    addAndMakeVisible(add_);
    addAndMakeVisible(duplicate_);
    addAndMakeVisible(delete_);

    const core::IGestureListFactory& factory = core::gestureListFactory();
    // Makes a new adapter on each call, because every taker wants a unique_ptr of its own.
    const auto appData = [] { return std::make_unique<AppDataDirectoryAdapter>(); };
    presenters_.keep(
        factory.createGestureAddPresenter(std::make_unique<ButtonAdapter>(add_), room));
    // Here and in several calls below the column itself is the view, seen through one of its
    // interfaces. Those presenters refer back to it and must be gone before its members are.
    presenters_.keep(factory.createGestureTablePresenter(*this, room));
    presenters_.keep(factory.createGestureFilterPresenter(
        std::make_unique<TextEditorAdapter>(search_), *this, room));
    presenters_.keep(
        factory.createGestureSlotCountPresenter(std::make_unique<LabelAdapter>(slotCount_), room));
    presenters_.keep(factory.createGestureRenderStatePresenter(*this, room, renderStates));
    presenters_.keep(
        factory.createGestureSelectionPresenter(*this, room.getSelectedGestureIndexValue()));
    presenters_.keep(factory.createGestureDeletePresenter(std::make_unique<ButtonAdapter>(delete_),
                                                          appData(), room, roomInUse));
    presenters_.keep(factory.createGestureDuplicatePresenter(
        std::make_unique<ButtonAdapter>(duplicate_), appData(), room, roomInUse));
    presenters_.keep(factory.createGestureEditPresenter(*this, appData(), room, roomInUse));
    std::unique_ptr<core::ISoundfileImporter> importer;
    // One of the two alone counts as neither: the importer then gets the form without background
    // work, and no load-state presenter is made.
    if (loadStates != nullptr && background != nullptr) {
        presenters_.keep(factory.createGestureLoadStatePresenter(*this, room, *loadStates));
        importer = core::storageFactory().createSoundfileImporter(
            appData(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
            std::make_unique<AudioFileConverterAdapter>(), room, roomInUse, *background,
            *loadStates);
    } else {
        importer = core::storageFactory().createSoundfileImporter(
            appData(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
            std::make_unique<AudioFileConverterAdapter>(), room, roomInUse);
    }
    // A separate notice on the same panel, because the drop presenter owns the one it is given.
    // This one serves filesDropped, which dereferences it unchecked, so it has to be set here.
    dropNotice_ = std::make_unique<NoticeAdapter>(confirmation);
    // Takes the importer over; the local pointer is null afterwards.
    presenters_.keep(factory.createGestureSoundfileDropPresenter(
        *this, std::make_unique<NoticeAdapter>(confirmation), std::move(importer), room,
        roomInUse));
}

GestureComponent::~GestureComponent() {
    // A name being typed is committed while the presenters can still hear it.
    // Taking the focus away is not enough: JUCE 7's text editor reports the
    // loss of focus later, through the message loop, when all is gone.
    for (int row = 0; row < table_.getNumRows(); ++row)
        if (auto* card = dynamic_cast<GestureRowComponent*>(table_.getCellComponent(1, row));
            card != nullptr && card->nameLabel().isBeingEdited()) {
            // Passing false keeps what was typed: the label takes it as its text and reports the
            // change, which goes through the card and the model to the listeners.
            card->nameLabel().hideEditor(false);
            break; // only one editor is ever open; the commit may refresh the rows
        }
    // Covers other controls inside the table that hold the focus; the search box is not its child
    // and is left alone.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && table_.isParentOf(focused))
        focused->giveAwayKeyboardFocus();
}

// Makes the table ask the model again for its rows and cards. A setter that changes the model must
// end with this, or the cards go on showing the old state.
void GestureComponent::refresh() {
    table_.updateContent();
    table_.repaint();
}

void GestureComponent::setGestures(const std::vector<core::GestureData>& rows) {
    model_.setGestures(rows);
    refresh();
}

void GestureComponent::setSoundfileInfos(const std::vector<core::SoundfileInfo>& infos) {
    model_.setSoundfileInfos(infos);
    refresh();
}

void GestureComponent::setSelectedIndex(std::optional<int> index) {
    model_.setSelectedIndex(index);
    refresh();
}

void GestureComponent::addListener(core::IGestureTable::Listener* listener) {
    listeners_.add(listener);
}

void GestureComponent::removeListener(core::IGestureTable::Listener* listener) {
    listeners_.remove(listener);
}

void GestureComponent::setRenderStates(const std::vector<core::RenderState>& states) {
    model_.setRenderStates(states);
    refresh();
}

void GestureComponent::setLoadStates(const std::vector<std::optional<float>>& states) {
    model_.setLoadStates(states);
    refresh();
}

void GestureComponent::setVisibleGestures(const std::vector<int>& indices) {
    model_.setVisibleIndices(indices);
    refresh();
}

void GestureComponent::paint(juce::Graphics& g) {
    const auto panel = insetBounds(*this);
    g.setColour(juce::Colour(style::panelFill));
    g.fillRoundedRectangle(panel, 6.0f);
    g.setColour(juce::Colour(style::panelBorder));
    g.drawRoundedRectangle(panel, 6.0f, 1.0f);
    // Still in the border colour. The rectangle comes from resized and is empty, drawing nothing,
    // until that has run.
    g.fillRect(separator_);
}

// Lays the column out inside a 4 px margin: title and count, search box, gap, table, buttons. Each
// size is the smaller of what is wanted and what is left, so none turns negative however small the
// column gets. The table has the remainder and so shrinks first, then the buttons, the gap, the
// search box and the title.
void GestureComponent::resized() {
    const int W = std::max(0, getWidth() - 8);
    const int H = std::max(0, getHeight() - 8);

    const int hT = std::min(H, 18);
    // The count is served before the title, which has no width left once W is 70 or less.
    const int slotWidth = std::min(W, 70);
    slotCount_.setBounds(4 + W - slotWidth, 4, slotWidth, hT);
    title_.setBounds(4, 4, W - slotWidth, hT);

    const int hS = std::min(H - hT, 22);
    search_.setBounds(4, 4 + hT, W, hS);
    const int gap = std::min(H - hT - hS, 4);

    // A height of 608 gives H 600 and R 600 - 18 - 22 - 4 = 556; the buttons take 40 of it, and
    // the table's zone starts at y 48 and is 516 high.
    const int R = H - hT - hS - gap;
    const int hB = std::min(R, 40);
    const int yM = 4 + hT + hS + gap;
    const int M = R - hB;

    // The zone's last pixel row is the separator, with up to 4 px clear above it: for M 516 the
    // line lies at y 563 and the table is 511 high.
    const int line = std::min(M, 1);
    separator_ = {4, yM + M - line, W, line};
    table_.setBounds(4, yM, W, M - line - std::min(M - line, 4));

    const int yB = yM + M;
    // Square buttons with 7 px above and below, so a row of 40 gives a side of 26.
    const int s = std::max(hB - 14, 0);
    // Widths are dealt out from left to right. With W 240 the buttons stand at x 4, 34 and 64;
    // with W 50 they get 26, 20 and 0, the last one vanishing.
    const int a = std::min(W, s);
    const int g1 = std::min(W - a, 4);
    const int b = std::min(W - a - g1, s);
    const int g2 = std::min(W - a - g1 - b, 4);
    add_.setBounds(4, yB + 7, a, s);
    duplicate_.setBounds(4 + a + g1, yB + 7, b, s);
    delete_.setBounds(4 + a + g1 + b + g2, yB + 7, std::min(W - a - g1 - b - g2, s), s);
}

// JUCE offers a drag to the innermost interested component first, so a single file over a card
// goes to that card and does not arrive here.
bool GestureComponent::isInterestedInFileDrag(const juce::StringArray& files) {
    return !files.isEmpty();
}

void GestureComponent::filesDropped(const juce::StringArray& files, int, int) {
    if (files.isEmpty())
        return;
    // Only the first path is named, however many files came; their number just picks the advice.
    // No file is opened or imported here.
    core::tellSoundfileNotLoaded(*dropNotice_, files[0].toStdString(),
                                 files.size() > 1
                                     ? "drop one file at a time, on the card of a gesture"
                                     : "drop it on the card of the gesture that should play it");
}

} // namespace tk::qel
