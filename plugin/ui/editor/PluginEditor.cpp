/*
 * Assembles the plugin window and connects it to the processor's room, application state and
 * mixer. The constructor stacks the views, then creates presenters that link model values to those
 * views through small adapters; after that the window itself handles only painting, layout and
 * closing two overlays. The order of construction matters twice: children added later lie above
 * earlier ones, and the first-run presenter must exist before the one that creates the first room.
 * Layout runs once everything is in place, when the constructor sets the size.
 */
#include "plugin/ui/editor/PluginEditor.h"

#include <algorithm>
#include <utility>

#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IHeaderFactory.h"
#include "core/factory/IKeyboardFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IObserveFactory.h"
#include "core/factory/IRoomFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomCreator.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SampleContentAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComboBoxAdapter.h"
#include "plugin/ui/adapters/ComponentVisibilityAdapter.h"
#include "plugin/ui/adapters/ConfirmationAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/ToggleAdapter.h"
#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/GestureColumnsBuilder.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/keyboard/KeyMarkerAdapter.h"
#include "plugin/ui/keyboard/KeyPlaybackIndicatorAdapter.h"
#include "plugin/ui/keyboard/KeyRangeAdapter.h"
#include "plugin/ui/keyboard/KeySlotMapAdapter.h"
#include "plugin/ui/keyboard/KeySlotTickAdapter.h"
#include "plugin/ui/keyboard/KeyboardAdapter.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"

namespace tk::qel {

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kKeyboardPartHeight = 87;
constexpr int kStripHeight = 17;
constexpr int kEditorMargin = 6;
// Selected and playing keys share one accent colour and differ only in opacity: 107 of 255 is
// about 42 %, 140 of 255 about 55 %, so a playing key stands out more strongly.
constexpr std::uint32_t kSelectedKeyAlpha = 0x6B;
constexpr std::uint32_t kPlayingKeyAlpha = 0x8C;

juce::Colour withAlpha(std::uint32_t rgb, std::uint32_t alpha) {
    // The mask drops whatever alpha the style colour carries before the new one goes into the top
    // byte: 0xFF112233 with alpha 0x6B becomes 0x6B112233. Without it the two alphas would be
    // mixed by the OR.
    return juce::Colour((alpha << 24) | (rgb & 0x00FFFFFFu));
}

// The edit view's columns on the engine's editor player and output level,
// their inspectors opening the window's trim overlay.
std::unique_ptr<IGestureColumnsBuilder> columnsBuilder(PluginProcessor& owner,
                                                       TrimComponent& trimOverlay) {
    // The trim overlay must already be constructed here, because its sample cache is fetched from
    // it at once. The inspectors thus share that cache with the overlay.
    audio::MixerEngine& engine = owner.mixer.getEngine();
    return std::make_unique<GestureColumnsBuilder>(GestureColumnsBuilder::Services{
        owner.room, owner.renderStates, editorPlayerOf(engine.getEditorPlayer()),
        owner.mixer.getClipRetirement(), owner.appState.getSubEditorTabValue(), trimOverlay,
        trimOverlay.sourceSamples(), owner.renderQueue.getBlockProgressValue(), owner.renderQueue,
        engine.getOutputLevel()});
}

} // namespace

// Some initialisers call into other members: roomOverlay_ takes the room menu out of header_, and
// editView_ is built with the sample cache of trim_. C++ initialises members in the order the
// class declares them, whatever the order written here, so header_ must stay declared before
// roomOverlay_ and trim_ before editView_.
PluginEditor::PluginEditor(PluginProcessor& owner)
    : juce::AudioProcessorEditor(owner)
    // The whole window is one status-line scope.
    , header_(std::make_unique<TooltipSourceAdapter>(*this), owner.room, owner.appState,
              confirmation_, owner.roomLoader())
    // Both adapters wrap the header's room menu: one opens the room editor,
    // the other deletes the open room.
    , roomOverlay_(std::make_unique<ComboBoxAdapter>(header_.roomMenuBox()),
                   std::make_unique<ComboBoxAdapter>(header_.roomMenuBox()), owner.room,
                   owner.appState.getRoomModeValue(), owner.appState.getRoomInUseValue(),
                   owner.roomLoader())
    , trim_(owner.room, owner.mixer.getEngine().getPreviewPlayer(), owner.mixer.getClipRetirement(),
            owner.appState.getRoomInUseValue(), &owner.soundLoads(), &owner.loadStates)
    , editView_(owner.room, owner.renderStates, owner.appState.getRoomInUseValue(),
                columnsBuilder(owner, trim_), {}, &owner.loadStates, &owner.soundLoads())
    , keyboardArea_(keyboardView_, "Click a key to play the gesture assigned to it; shift-click "
                                   "to select that gesture. Keys a gesture sits on are tinted.")
    , roomInUse_(owner.wrapperType == juce::AudioProcessor::wrapperType_Standalone
                     ? RoomInUseComponent::Host::standaloneApplication
                     : RoomInUseComponent::Host::pluginHost) {
    core::Room& room = owner.room;
    core::AppState& appState = owner.appState;
    auto& roomInUse = appState.getRoomInUseValue();

    setLookAndFeel(&lookAndFeel_);
    // The default look and feel also reaches windows that are not children of this editor, such as
    // menus and dialogs. It belongs to the shared Desktop object, so inside a host, where several
    // editors may be open at once, it is left alone.
    if (owner.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel_);

    addAndMakeVisible(header_);
    uicore::Keyboard& keyboard = keyboardView_.keyboard();
    keyboard.setColour(juce::MidiKeyboardComponent::whiteNoteColourId,
                       juce::Colour(style::whiteKey));
    keyboard.setColour(juce::MidiKeyboardComponent::blackNoteColourId,
                       juce::Colour(style::blackKey));
    keyboard.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId,
                       juce::Colour(style::keySeparator));
    keyboard.setColour(juce::MidiKeyboardComponent::textLabelColourId,
                       juce::Colour(style::keyLabel));
    keyboard.setColour(uicore::Keyboard::selectionColourId,
                       withAlpha(style::accentBright, kSelectedKeyAlpha));
    keyboard.setColour(uicore::Keyboard::playingColourId,
                       withAlpha(style::accentBright, kPlayingKeyAlpha));
    keyboardView_.setScrollBarVisible(false);
    addAndMakeVisible(keyboardArea_);
    addAndMakeVisible(keyRangeStrip_);
    // From here the children start hidden and wait for something to show them. The order is the
    // stacking order: the no-room cover lies above both views but below the room overlay, so the
    // overlay can still be used while no room is open, and the confirmation panel lies above them
    // all.
    addChildComponent(editView_);
    addChildComponent(observeView_);
    addChildComponent(noRoom_);
    addChildComponent(roomOverlay_);
    addChildComponent(trim_);
    addChildComponent(confirmation_);
    // The children added so far were constructed before they had a parent, so they are told to
    // look up the look and feel again now that they can find this editor's.
    sendLookAndFeelChange();

    const core::IKeyboardFactory& factory = core::keyboardFactory();
    // Handed to the edit view instead of presenters_, because it mounts that view's columns and
    // has to go before they do.
    editView_.addPresenter(
        core::gestureEditorFactory().createGestureEditorMountPresenter(editView_, room));
    // This presenter and the next are given the same view mode value, so the edit and observe
    // views follow one shared state and need no knowledge of each other.
    presenters_.keep(
        core::headerFactory().createMainShowablePresenter(editView_, appState.getViewModeValue()));
    presenters_.keep(core::headerFactory().createObserveShowablePresenter(
        observeView_, std::make_unique<ComponentVisibilityAdapter>(roomOverlay_),
        appState.getViewModeValue()));
    presenters_.keep(factory.createGestureKeyPlayPresenter(
        std::make_unique<KeyboardAdapter>(keyboardState_), room, owner.mixer));
    presenters_.keep(factory.createGestureKeyMarkerPresenter(
        std::make_unique<KeyMarkerAdapter>(keyboard), room));
    // A second adapter on the same keyboardState_: playing and selecting are separate presenters
    // that share only the keyboard's state.
    presenters_.keep(factory.createGestureKeySelectPresenter(
        std::make_unique<KeyboardAdapter>(keyboardState_), room));
    presenters_.keep(
        factory.createInitialKeyWindowPresenter(std::make_unique<KeyRangeAdapter>(keyboardView_)));
    // The strip's buttons, slot map and readout are not connected to one another. Each presenter
    // gets its own KeyRangeAdapter over keyboardView_, which makes the keyboard view the single
    // meeting point for the visible range.
    presenters_.keep(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(keyRangeStrip_.previousButton()),
        std::make_unique<KeyRangeAdapter>(keyboardView_), core::KeyScrollDirection::Down));
    presenters_.keep(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(keyRangeStrip_.nextButton()),
        std::make_unique<KeyRangeAdapter>(keyboardView_), core::KeyScrollDirection::Up));
    presenters_.keep(factory.createKeySlotMapPresenter(
        std::make_unique<KeySlotMapAdapter>(keyRangeStrip_.slotMap()),
        std::make_unique<KeyRangeAdapter>(keyboardView_)));
    presenters_.keep(factory.createKeyRangeLabelPresenter(
        std::make_unique<LabelAdapter>(keyRangeStrip_.readout()),
        std::make_unique<KeyRangeAdapter>(keyboardView_)));
    presenters_.keep(factory.createGestureKeyHighlightPresenter(
        std::make_unique<KeySlotTickAdapter>(keyRangeStrip_.slotMap()), room));
    // This indicator and the trajectory visualiser below each own a clock, so neither depends on
    // the other running.
    presenters_.keep(factory.createKeyPlaybackIndicatorPresenter(
        std::make_unique<KeyPlaybackIndicatorAdapter>(keyboard), std::make_unique<ClockAdapter>(),
        owner.mixer));
    presenters_.keep(core::observeFactory().createGestureTrajectoryVisualizerPresenter(
        std::make_unique<TrajectoryVisualizerAdapter>(observeView_.scene()),
        std::make_unique<ClockAdapter>(), room, owner.mixer));
    presenters_.keep(core::observeFactory().createRoomVisualPresenter(
        std::make_unique<RoomVisualAdapter>(observeView_.scene()), room.getWidthValue(),
        room.getHeightValue(), room.getDepthValue()));

    // Closing only hides an overlay; it stays alive with its state and can be shown again.
    // Capturing this is sound because the callbacks sit in members of this editor and cannot
    // outlive it.
    roomOverlay_.onClose = [this] { roomOverlay_.setVisible(false); };
    trim_.onClose = [this] { trim_.setVisible(false); };

    // Added after the confirmation panel, so it covers that panel too; only the greeting added
    // below lies higher.
    addChildComponent(roomInUse_);
    presenters_.keep(
        core::headerFactory().createRoomInUseVisibilityPresenter(roomInUse_, roomInUse));
    // The cover follows the room's identifier, so opening or making a room needs no separate call
    // to remove it.
    presenters_.keep(
        core::headerFactory().createNoRoomVisibilityPresenter(noRoom_, room.getUuidValue()));

    addChildComponent(firstRun_);
    // A session that names a room which could not be opened gets no first
    // room (see below), so it is not offered the first room's samples either:
    // there would be no room to put them in.
    const bool makesFirstRoom = appState.getRoomOpenFaultValue().get().empty();
    // The fault is read once, during construction, and the same flag guards the initial-room
    // presenter at the end. The two therefore exist together or not at all, and a fault that
    // changes later neither adds nor removes them.
    if (makesFirstRoom)
        presenters_.keep(core::roomFactory().createSampleGesturePresenter(
            std::make_unique<ComponentShowableAdapter>(firstRun_),
            std::make_unique<ToggleAdapter>(firstRun_.sampleToggle()),
            std::make_unique<ButtonAdapter>(firstRun_.acceptButton()),
            std::make_unique<AppDataDirectoryAdapter>(),
            core::storageFactory().createRoomSaver(
                std::make_unique<AppDataDirectoryAdapter>(), room, roomInUse,
                appState.getRoomSaveFaultValue(), appState.getRoomKeptAsideValue()),
            std::make_unique<SampleContentAdapter>(),
            core::storageFactory().createSoundfileImporter(
                std::make_unique<AppDataDirectoryAdapter>(),
                std::make_unique<AudioDecoderAdapter>(),
                std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
                std::make_unique<AudioFileConverterAdapter>(), room, roomInUse),
            room, roomInUse));
    // Each storage fault is told once, the one from before the editor opened
    // included.
    presenters_.keep(core::headerFactory().createStorageFaultNoticePresenter(
        std::make_unique<ConfirmationAdapter>(confirmation_), appState.getRoomOpenFaultValue(),
        appState.getRoomLockFaultValue(), appState.getRoomSaveFaultValue(),
        appState.getRoomKeptAsideValue(), appState.getSettingsSaveFaultValue(),
        appState.getSampleFaultValue()));
    // Last: it creates the first room when the instance has none, after the
    // first-run presenter has seen whether the room store existed. Not when
    // the session names a room that could not be opened: that reference is
    // kept, and the notice says why, until the user opens another room.
    if (makesFirstRoom)
        presenters_.keep(core::roomFactory().createInitialRoomPresenter(
            roomOverlay_,
            core::storageFactory().createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                                     std::make_unique<JsonSerializerAdapter>(),
                                                     room),
            core::storageFactory().createRoomNameRegistry(core::storageFactory().createRoomCatalog(
                std::make_unique<AppDataDirectoryAdapter>(),
                std::make_unique<JsonSerializerAdapter>())),
            appState.getRoomModeValue(), room.getUuidValue()));

    // Setting the size calls resized(), so this waits until the children are in place. It cannot
    // be left out, as JUCE expects an editor to have its size by the end of its constructor.
    setSize(kWidth, kHeight);
}

PluginEditor::~PluginEditor() {
    // The address is compared, not the wrapper type, so the default is reset only if it is still
    // this editor's own. Passing null brings back JUCE's built-in one.
    if (&juce::Desktop::getInstance().getDefaultLookAndFeel() == &lookAndFeel_)
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    // Members are destroyed after this body, and a LookAndFeel must not be destroyed while a
    // component still uses it, so it is detached here first.
    setLookAndFeel(nullptr);
}

void PluginEditor::paint(juce::Graphics& g) {
    g.fillAll(juce::Colour(style::appBackground));
}

// The header is cut from the top and the keyboard part from the bottom, and the views get what
// lies between. At 900 x 600 the header ends at 30, the body runs from 36 to 507, the strip from
// 513 to 530 and the keyboard from 536 to 600.
void PluginEditor::resized() {
    const int w = getWidth();
    const int h = getHeight();
    const int hh = std::min(h, kHeaderHeight);
    header_.setBounds(0, 0, w, hh);
    const int r = h - hh;
    // In a low window the keyboard part wins over the views: at height 100, r is 70, p takes all
    // of it and m is 0, so the body has no height.
    const int p = std::min(r, kKeyboardPartHeight);
    const int m = r - p;
    // Never more than p, because kStripHeight is smaller than kKeyboardPartHeight and both are cut
    // by the same r. The keyboard's height below relies on this to stay at zero or above.
    const int s = std::min(r, kStripHeight);
    keyRangeStrip_.setBounds(kEditorMargin, hh + m, std::max(w - 2 * kEditorMargin, 0),
                             std::max(s, 0));
    const int g = std::min(p - s, kEditorMargin);
    keyboardArea_.setBounds(0, hh + m + s + g, w, p - s - g);
    const juce::Rectangle<int> body(kEditorMargin, hh + kEditorMargin,
                                    std::max(w - 2 * kEditorMargin, 0),
                                    std::max(m - 2 * kEditorMargin, 0));
    editView_.setBounds(body);
    observeView_.setBounds(body);
    // Reaches the window's edges and bottom without a margin, so the strip and keyboard are
    // covered along with the views.
    noRoom_.setBounds(0, hh, w, h - hh);
    // These cover the header as well. Hidden overlays get their bounds too, so showing one later
    // needs no further layout.
    for (juce::Component* overlay :
         {static_cast<juce::Component*>(&roomOverlay_), static_cast<juce::Component*>(&trim_),
          static_cast<juce::Component*>(&confirmation_), static_cast<juce::Component*>(&roomInUse_),
          static_cast<juce::Component*>(&firstRun_)})
        overlay->setBounds(0, 0, w, h);
}

} // namespace tk::qel
