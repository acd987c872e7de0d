/*
 * Sets up the header's widgets, wraps them in adapters and hands those, together with values of
 * the app state and the room, to presenters made by the header factory. From then on the
 * presenters link model and widgets, and this class is left with painting, layout and an ordered
 * teardown. The adapters refer to widgets that are members here, so presenters_ has to go before
 * those widgets do.
 */
#include "plugin/ui/header/HeaderComponent.h"

#include <algorithm>
#include <utility>

#include "core/factory/IHeaderFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/storage/BorrowedRoomLoader.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "core/values/Version.h"
#include "plugin/platform/desktop/ManualAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ConfirmationAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/header/RoomMenuAdapter.h"
#include "uicore/style/Font.h"

namespace tk::qel {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonGap = 7;
constexpr int kStatusGap = 10;

// The room menu's own colours: its highlighted row is the accent, not the
// selection fill of the editor-wide look and feel. Only the header uses it.
class RoomMenuLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    RoomMenuLookAndFeel() {
        setColour(juce::PopupMenu::backgroundColourId, juce::Colour(style::panelFill));
        setColour(juce::PopupMenu::textColourId, juce::Colour(style::textPrimary));
        setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(style::accent));
        setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(style::textPrimary));
    }

    juce::Font getPopupMenuFont() override { return uicore::getRobotoCondensed(); }
};

} // namespace

HeaderComponent::HeaderComponent(std::unique_ptr<core::ITooltipSource> tooltips, core::Room& room,
                                 core::AppState& appState, ConfirmationComponent& confirmation,
                                 core::IRoomLoader& roomLoader)
    : roomMenuLookAndFeel_(std::make_unique<RoomMenuLookAndFeel>())
    , status_("headerStatus", "") {
    auto& viewMode = appState.getViewModeValue();
    const auto& roomInUse = appState.getRoomInUseValue();
    // The box holds a plain pointer and no ownership; the popup it opens takes its colours and
    // font from this object.
    roomMenu_.setLookAndFeel(roomMenuLookAndFeel_.get());
    // A combo box tells its listeners before it calls onChange, so RoomMenuAdapter still reads the
    // chosen id and only then is it set back to 0. The reset is silent, since a notification would
    // come round as one more change.
    roomMenu_.onChange = [this] { roomMenu_.setSelectedId(0, juce::dontSendNotification); };

    edit_.setTooltip("Edit view: build, mix and render the gestures of this room.");
    observe_.setTooltip("Observe view: watch the gestures move through the room in 3D.");
    room_.setTooltip("Room menu: create, open, edit or delete a room.");
    help_.setTooltip("Manual: open the QEL user manual in your browser. - " +
                     juce::String::fromUTF8(core::describeVersion().c_str()));
    status_.setJustificationType(juce::Justification::centredLeft);
    status_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));

    addAndMakeVisible(edit_);
    addAndMakeVisible(observe_);
    addAndMakeVisible(status_);
    addAndMakeVisible(room_);
    addAndMakeVisible(help_);
    // Added without being made visible: as a child it has a position from which the popup can
    // open, yet it takes no clicks away from the room button it lies on.
    addChildComponent(roomMenu_);

    const core::IHeaderFactory& factory = core::headerFactory();
    // Both view buttons work on the same viewMode value, each with its own mode, so they need no
    // link to each other.
    presenters_.keep(factory.createViewModeButtonPresenter(std::make_unique<ButtonAdapter>(edit_),
                                                           viewMode, core::ViewMode::Edit));
    presenters_.keep(factory.createViewModeButtonPresenter(
        std::make_unique<ButtonAdapter>(observe_), viewMode, core::ViewMode::Observe));
    // The faults go in as addresses of the app state's own values, not as their present contents.
    // The tooltip source is moved away here, so the parameter must not be used further down.
    presenters_.keep(factory.createStatusLabelPresenter(
        std::make_unique<LabelAdapter>(status_), std::move(tooltips), viewMode, room.getUuidValue(),
        room.getNameValue(), room.getWidthValue(), room.getHeightValue(), room.getDepthValue(),
        {&appState.getOutputFaultValue(), &appState.getRoomOpenFaultValue(),
         &appState.getRoomLockFaultValue(), &appState.getRoomSaveFaultValue(),
         &appState.getRenderFaultValue(), &appState.getSettingsSaveFaultValue(),
         &appState.getSampleFaultValue()}));
    presenters_.keep(factory.createManualButtonPresenter(std::make_unique<ButtonAdapter>(help_),
                                                         std::make_unique<ManualAdapter>()));
    // The presenter takes its collaborators as owning pointers while roomLoader is only borrowed,
    // hence the wrapper around it. Catalog and saver each get a directory adapter of their own
    // because each pointer is given away.
    presenters_.keep(factory.createRoomListPresenter(
        std::make_unique<RoomMenuAdapter>(room_, roomMenu_),
        core::storageFactory().createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                                 std::make_unique<JsonSerializerAdapter>()),
        std::make_unique<core::BorrowedRoomLoader>(roomLoader),
        core::storageFactory().createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room,
                                               roomInUse, appState.getRoomSaveFaultValue(),
                                               appState.getRoomKeptAsideValue()),
        std::make_unique<ConfirmationAdapter>(confirmation), room.getUuidValue(), roomInUse));
}

// This body runs before any member is destroyed, so menus are dismissed while the box and the
// presenters still exist. The call dismisses every active popup menu, not just the one of this
// header.
HeaderComponent::~HeaderComponent() {
    // An open room menu must not outlive the box that holds it.
    juce::PopupMenu::dismissAllActiveMenus();
    // Detaches the look and feel while both objects are alive; afterwards the box goes before it,
    // because roomMenuLookAndFeel_ is declared first.
    roomMenu_.setLookAndFeel(nullptr);
}

void HeaderComponent::paint(juce::Graphics& g) {
    g.fillAll(juce::Colour(style::headerBar));
}

// Here b is the width not yet given out, and each piece takes at most what is left, so no width
// turns negative. Space is claimed in the order help, room, edit, observe, status. At 800 by 30, b
// starts at 776 and the buttons are 24 px squares: help at x = 764, room at 733. At a width of 60,
// help still gets 24 px, room 5 and the others none.
void HeaderComponent::resized() {
    int b = std::max(getWidth() - 2 * kMargin, 0);
    const int c = std::max(getHeight() - 6, 0);
    constexpr int y = 3;

    int k = std::min(b, c);
    b -= k;
    help_.setBounds(kMargin + b, y, k, c);
    b -= std::min(b, kButtonGap);
    k = std::min(b, c);
    b -= k;
    room_.setBounds(kMargin + b, y, k, c);
    roomMenu_.setBounds(room_.getBounds());
    b -= std::min(b, kStatusGap);

    // The left side grows from the margin, so each x is the sum of the widths and gaps before it.
    // In the 800 px example edit sits at 12, observe at 43, and the status line runs from 77 to
    // 723, which is 10 px short of the room button.
    const int e = std::min(b, c);
    b -= e;
    edit_.setBounds(kMargin, y, e, c);
    const int t = std::min(b, kButtonGap);
    b -= t;
    const int o = std::min(b, c);
    b -= o;
    observe_.setBounds(kMargin + e + t, y, o, c);
    const int u = std::min(b, kStatusGap);
    status_.setBounds(kMargin + e + t + o + u, y, b - u, c);
}

} // namespace tk::qel
