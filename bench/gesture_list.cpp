// One edit of a gesture on a (nearly) full keyboard: 128 gestures, each
// sharing one of four sounds, followed by the gesture table (rows and
// soundfile records, the share count quadratic in the gesture count), the
// filter, the slot count, the key-slot ticks and the keyboard marks, as the
// editor builds them. An edit runs synchronously inside a view callback on
// the message thread, so it must stay far below a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IGestureListFactory.h"
#include "core/factory/IKeyboardFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/Sample.h"
#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/presenters/gesturelist/IGestureVisibility.h"
#include "core/presenters/keyboard/IKeyHighlighter.h"
#include "core/presenters/keyboard/IKeyMarker.h"
#include "core/storage/IJsonSerializer.h"
#include "core/values/IPresenter.h"
#include "core/views/ILabel.h"
#include "core/views/ITextEditor.h"

namespace {

using namespace tk::qel::core;

constexpr int keyCount = 128;

class NoJson final : public IJsonSerializer {
public:
    std::string serialize(const JsonValue&) const override { return {}; }
    std::optional<JsonValue> parse(const std::string&) const override { return std::nullopt; }
};

// Views that keep only what a real view would have to look at.
class Table final : public IGestureTable, public IGestureVisibility {
public:
    void setGestures(const std::vector<GestureData>& gestures) override {
        benchmark::DoNotOptimize(gestures.data());
    }
    void setSoundfileInfos(const std::vector<SoundfileInfo>& infos) override {
        benchmark::DoNotOptimize(infos.data());
    }
    void setSelectedIndex(std::optional<int>) override {}
    void addListener(IGestureTable::Listener*) override {}
    void removeListener(IGestureTable::Listener*) override {}
    void setVisibleGestures(const std::vector<int>& rows) override {
        benchmark::DoNotOptimize(rows.data());
    }
};

class Label final : public ILabel {
public:
    void setText(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
};

class SearchBox final : public ITextEditor {
public:
    std::string getText() const override { return "a"; }
    void setText(const std::string&) override {}
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
};

class Highlighter final : public IKeyHighlighter {
public:
    void setHighlightedKeys(const std::vector<int>& keys) override {
        benchmark::DoNotOptimize(keys.data());
    }
};

class Marker final : public IKeyMarker {
public:
    void setMarkedKeys(const std::vector<KeyMarking>& markings) override {
        benchmark::DoNotOptimize(markings.data());
    }
};

// The room with `count` gestures on keys 0.. and the gesture-list and key
// presenters over it.
struct GestureList {
    explicit GestureList(int count)
        : room(std::make_unique<NoJson>()) {
        for (int sound = 0; sound < 4; ++sound) {
            const std::string name = "sound" + std::to_string(sound) + ".wav";
            room.addSample(Sample{name, 48000.0f, name, 2});
        }
        for (int key = 0; key < count; ++key) {
            room.addGesture("Gesture " + std::to_string(key), key);
            room.getGesture(static_cast<std::size_t>(key))
                .getSoundfileValue()
                .set("sound" + std::to_string(key % 4) + ".wav");
        }
        const IGestureListFactory& factory = gestureListFactory();
        presenters.push_back(factory.createGestureTablePresenter(table, room));
        presenters.push_back(
            factory.createGestureFilterPresenter(std::make_unique<SearchBox>(), table, room));
        presenters.push_back(
            factory.createGestureSlotCountPresenter(std::make_unique<Label>(), room));
        presenters.push_back(keyboardFactory().createGestureKeyHighlightPresenter(
            std::make_unique<Highlighter>(), room));
        presenters.push_back(
            keyboardFactory().createGestureKeyMarkerPresenter(std::make_unique<Marker>(), room));
    }
    ~GestureList() {
        while (!presenters.empty())
            presenters.pop_back();
    }

    Room room;
    Table table;
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

// Table and filter follow the name.
void BM_RenameOnAFullKeyboard(benchmark::State& state) {
    GestureList list(keyCount);
    Gesture& renamed = list.room.getGesture(64);
    const std::string names[2] = {"Bee", "Bell"};
    std::size_t turn = 0;

    for (auto _ : state)
        renamed.getNameValue().set(names[turn++ % 2]);

    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenameOnAFullKeyboard)->Unit(benchmark::kMicrosecond);

// Table, slot count, key-slot ticks and keyboard marks follow the key; 127
// gestures leave key 127 free to move to and back.
void BM_KeyChangeOnANearlyFullKeyboard(benchmark::State& state) {
    GestureList list(keyCount - 1);
    Gesture& moved = list.room.getGesture(64);
    const int keys[2] = {127, 64};
    std::size_t turn = 0;

    for (auto _ : state)
        moved.getKeyValue().set(keys[turn++ % 2]);

    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyChangeOnANearlyFullKeyboard)->Unit(benchmark::kMicrosecond);

} // namespace
