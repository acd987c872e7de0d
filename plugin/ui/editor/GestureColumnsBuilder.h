#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IValue.h"
#include "plugin/ui/editor/IGestureColumnsBuilder.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"

namespace tk::qel::core {
class GestureRenderStates;
class IClipRetirement;
class IOutputLevel;
class IRenderQueueReadout;
class IShowable;
class SourceSampleCache;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The edit view's columns as the window builds them: the real gesture
// editor on the engine's editor player and the inspector, whose source panel
// opens the window's trim overlay. Everything is borrowed from the processor
// and the window, which outlive the edit view. [message thread]
class GestureColumnsBuilder final : public IGestureColumnsBuilder {
public:
    struct Services {
        core::Room& room;
        core::GestureRenderStates& renderStates;
        EditorPlayer editorPlayer;
        core::IClipRetirement& clipRetirement;
        core::IValue<core::SubEditorTab>& subEditorTab;
        core::IShowable& trimOverlay;
        core::SourceSampleCache& sourceSamples;
        core::IValue<float>& blockProgress;
        core::IRenderQueueReadout& queueReadout;
        const core::IOutputLevel& outputLevel;
    };

    // `makeClock` goes to each gesture editor (empty: message-thread timers).
    explicit GestureColumnsBuilder(Services services, EditorComponent::ClockFactory makeClock = {});

    std::unique_ptr<juce::Component> buildEditor(core::Gesture& gesture) override;
    std::unique_ptr<juce::Component> buildInspector(core::Gesture& gesture) override;

private:
    Services services_;
    EditorComponent::ClockFactory makeClock_;
};

} // namespace tk::qel
