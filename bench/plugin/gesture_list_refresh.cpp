// The gesture list column over a full room (128 gestures sharing four
// sounds): one rename typed into a card, through the real presenters, until
// every card shown is refreshed. Once at the editor's size (eight or nine
// cards in view) and once with a column tall enough to show all 128 cards.
// The rename runs inside a view callback on the message thread; the goal is
// under 5 ms for the 128 cards.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

#include "RunWithJuceGui.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/Sample.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/gesturelist/GestureComponent.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"

namespace {

using namespace tk::qel;

constexpr int kGestures = 128;

struct FullList {
    explicit FullList(int height) {
        for (int s = 0; s < 4; ++s)
            room.addSample({"sound " + std::to_string(s) + ".wav", 48000.0f,
                            "sample-" + std::to_string(s) + ".wav", 1 + s % 2});
        for (int k = 0; k < kGestures; ++k) {
            room.addGesture("gesture " + std::to_string(k), k);
            room.getGesture(static_cast<std::size_t>(k))
                .getSoundfileValue()
                .set("sample-" + std::to_string(k % 4) + ".wav");
        }
        list = std::make_unique<GestureComponent>(room, renderStates, confirmation, roomInUse);
        list->setBounds(0, 0, 284, height);
        list->setVisible(true);
    }

    int cardsShown() {
        int count = 0;
        for (int row = 0; row < list->table().getNumRows(); ++row)
            count += list->table().getCellComponent(1, row) != nullptr ? 1 : 0;
        return count;
    }

    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    core::GestureRenderStates renderStates;
    core::Value<bool> roomInUse{false};
    ConfirmationComponent confirmation;
    std::unique_ptr<GestureComponent> list;
};

void renameOneCard(benchmark::State& state, int height) {
    FullList full(height);
    const juce::String names[] = {"renamed A", "renamed B"};
    int turn = 0;
    for (auto _ : state) {
        // What a card's name editor hands the model when the user commits.
        full.list->tableModel().onGestureNameEdited(5, names[turn]);
        turn ^= 1;
    }
    state.counters["cards"] = full.cardsShown();
}

void BM_RenameRefreshAtEditorSize(benchmark::State& state) {
    renameOneCard(state, 571);
}

void BM_RenameRefreshAll128Cards(benchmark::State& state) {
    renameOneCard(state, 48 + kGestures * 60 + 49);
}

BENCHMARK(BM_RenameRefreshAtEditorSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenameRefreshAll128Cards)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithJuceGui(argc, argv);
}
