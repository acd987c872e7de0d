#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/import/GestureLoadStates.h"
#include "core/model/room/Room.h"
#include "core/platform/IBackgroundWork.h"
#include "core/presenters/gesturelist/IGestureLoadStates.h"
#include "core/presenters/gesturelist/IGestureRenderStates.h"
#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/presenters/gesturelist/IGestureVisibility.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/INotice.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/gesturelist/GestureTableListBoxModel.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/TextField.h"

namespace tk::qel {

// The left column of the edit view: a card per gesture of the open room, a
// search box that filters them by name, the count of key slots taken, and
// buttons to add, duplicate and delete gestures. It builds its widgets and
// hands them, through adapters, to the presenters that hold all behaviour;
// it shows what they push and reports what the user does on a card.
//
// The room, the render states, the confirmation panel (which shows the
// refusal of a sound file) and the room-in-use flag must outlive the column.
// [message thread]
class GestureComponent : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         public core::IGestureTable,
                         public core::IGestureRenderStates,
                         public core::IGestureLoadStates,
                         public core::IGestureVisibility {
public:
    // `popups` makes each card's file chooser and palette; empty means the
    // native ones. With `loadStates` and `background` (both outliving the
    // column) a file is imported off the message thread, its card showing
    // its progress, and cards whose sound is being read show so; without,
    // an import runs within the drop. The caller sets the bounds.
    GestureComponent(core::Room& room, core::GestureRenderStates& renderStates,
                     ConfirmationComponent& confirmation, const core::IValue<bool>& roomInUse,
                     GestureCardPopupsFactory popups = {},
                     core::GestureLoadStates* loadStates = nullptr,
                     core::IBackgroundWork* background = nullptr);
    ~GestureComponent() override;

    void setGestures(const std::vector<core::GestureData>& rows) override;
    void setSoundfileInfos(const std::vector<core::SoundfileInfo>& infos) override;
    void setSelectedIndex(std::optional<int> index) override;
    void addListener(core::IGestureTable::Listener* listener) override;
    void removeListener(core::IGestureTable::Listener* listener) override;
    void setRenderStates(const std::vector<core::RenderState>& states) override;
    void setLoadStates(const std::vector<std::optional<float>>& states) override;
    void setVisibleGestures(const std::vector<int>& indices) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Files dropped on the list but not on one card (beside the cards, or
    // several files at once, which no card takes) are refused with a notice
    // that says where a sound file goes.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    uicore::Label& titleLabel() noexcept { return title_; }
    juce::TextEditor& searchBox() noexcept { return search_; }
    juce::TableListBox& table() noexcept { return table_; }
    GestureTableListBoxModel& tableModel() noexcept { return model_; }
    uicore::PlusButton& addButton() noexcept { return add_; }
    uicore::CopyButton& duplicateButton() noexcept { return duplicate_; }
    uicore::TrashButton& deleteButton() noexcept { return delete_; }
    uicore::Label& slotCountLabel() noexcept { return slotCount_; }
    juce::Rectangle<int> separatorBounds() const noexcept { return separator_; }

private:
    void refresh();

    uicore::Label title_;
    uicore::TextField search_;
    GestureTableListBoxModel model_;
    juce::TableListBox table_;
    uicore::PlusButton add_;
    uicore::CopyButton duplicate_;
    uicore::TrashButton delete_;
    uicore::Label slotCount_;
    juce::Rectangle<int> separator_;
    AdapterListeners<core::IGestureTable::Listener> listeners_;
    std::unique_ptr<core::INotice> dropNotice_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
