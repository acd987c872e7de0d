#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/import/SoundfileInfo.h"
#include "core/model/gesture/GestureData.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/rendering/RenderState.h"
#include "plugin/ui/gesturelist/IGestureCardPopups.h"

namespace tk::qel {

class GestureRowComponent;

// The gesture table's model: keeps what the presentation logic last pushed
// (rows, soundfile records and render states in room order, the selection,
// the indices that pass the filter) and builds or refreshes one card per
// visible row. Whatever the user does on a card comes out of the five
// callbacks with the gesture's index in the room's list, never a row number.
// It paints nothing: every row is covered by its card.
//
// The model must outlive the table and its cards. [message thread]
class GestureTableListBoxModel : public juce::TableListBoxModel {
public:
    // `popups` makes each new card's popups; empty means the native ones.
    explicit GestureTableListBoxModel(GestureCardPopupsFactory popups = {});
    ~GestureTableListBoxModel() override;

    std::function<void(int gestureIndex)> onGestureSelected;
    std::function<void(int gestureIndex, const juce::String& name)> onGestureNameEdited;
    std::function<void(int gestureIndex, int key)> onGestureKeyEdited;
    std::function<void(int gestureIndex, const std::string& argbHex)> onGestureColorEdited;
    std::function<void(int gestureIndex, const juce::File& file)> onGestureSoundfileDropped;

    // None of these refreshes the table; the owner does.
    void setGestures(const std::vector<core::GestureData>& gestures);
    void setSoundfileInfos(const std::vector<core::SoundfileInfo>& infos);
    void setRenderStates(const std::vector<core::RenderState>& states);
    // One entry per gesture: the progress of its sound's reading, or none.
    void setLoadStates(const std::vector<std::optional<float>>& states);
    void setSelectedIndex(std::optional<int> index) { selectedIndex_ = index; }
    void setVisibleIndices(const std::vector<int>& indices) { visibleIndices_ = indices; }

    std::optional<int> getSelectedIndex() const noexcept { return selectedIndex_; }
    // The key of every stored row, in row order.
    std::vector<int> gestureKeys() const;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell(int rowNumber, int columnId, bool isRowSelected,
                                             juce::Component* existing) override;

private:
    void update(GestureRowComponent& card, int gestureIndex);
    void installCallbacks(GestureRowComponent& card, int gestureIndex);

    GestureCardPopupsFactory popups_;
    std::unique_ptr<core::IGestureKeyFinder> keyFinder_;
    std::vector<core::GestureData> gestures_;
    std::vector<core::SoundfileInfo> soundfileInfos_;
    std::vector<core::RenderState> renderStates_;
    std::vector<std::optional<float>> loadStates_;
    std::optional<int> selectedIndex_;
    std::vector<int> visibleIndices_;
};

} // namespace tk::qel
