#pragma once

#include <memory>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISend.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::test {

// The editor player as the engine offers it, with mixer settings that go
// nowhere; its playing flag and position are the test's.
class FakeEditorPlayer : public FakeSamplePlayer,
                         public core::IEqualizer,
                         public core::IGain,
                         public core::ISend {
public:
    void setLowGain(float) override {}
    void setMidGain(float) override {}
    void setHighGain(float) override {}
    void setGain(float) override {}
    void setSend(float) override {}
};

class KeepingRetirement : public core::IClipRetirement {
public:
    void retire(std::shared_ptr<const core::AudioClip> clip) override {
        retired.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const core::AudioClip>> retired;
};

// One gesture editor column over one gesture of a real room, the editor
// player a fake, every clock a fake ticked together by tick().
struct ColumnFixture {
    void build(int width = 300, int height = 600) {
        column = std::make_unique<EditorComponent>(gesture, roomModel.room, editorPlayerOf(player),
                                                   retirement, renderStates, tab, [this] {
                                                       auto clock = std::make_unique<FakeClock>();
                                                       clocks.push_back(clock->state());
                                                       return clock;
                                                   });
        column->setSize(width, height);
    }
    void tick() {
        for (const auto& clock : clocks)
            clock->tick();
    }

    PresenterTestRoom roomModel;
    core::Gesture& gesture = roomModel.add("Swoosh", 60);
    FakeEditorPlayer player;
    KeepingRetirement retirement;
    core::GestureRenderStates renderStates;
    core::Value<core::SubEditorTab> tab{core::SubEditorTab::Elevation};
    std::vector<std::shared_ptr<FakeClock::State>> clocks;
    std::unique_ptr<EditorComponent> column;
};

} // namespace tk::qel::test
