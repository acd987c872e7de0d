/*
 * Turns a selected gesture into its two columns, handing each the services it needs out of one
 * stored bundle. The builder keeps no reference to what it returns, so it can be asked again for
 * each new selection.
 */
#include "plugin/ui/editor/GestureColumnsBuilder.h"

#include <utility>

#include "core/model/room/Room.h"
#include "plugin/ui/inspector/InspectorComponent.h"

namespace tk::qel {

GestureColumnsBuilder::GestureColumnsBuilder(Services services,
                                             EditorComponent::ClockFactory makeClock)
    : services_(services)
    , makeClock_(std::move(makeClock)) {}

std::unique_ptr<juce::Component> GestureColumnsBuilder::buildEditor(core::Gesture& gesture) {
    // makeClock_ is passed as it is, not moved, because the next gesture's editor needs the
    // factory too.
    return std::make_unique<EditorComponent>(gesture, services_.room, services_.editorPlayer,
                                             services_.clipRetirement, services_.renderStates,
                                             services_.subEditorTab, makeClock_);
}

std::unique_ptr<juce::Component> GestureColumnsBuilder::buildInspector(core::Gesture& gesture) {
    return std::make_unique<InspectorComponent>(
        gesture, services_.room, services_.room.getUuidValue(), services_.trimOverlay,
        services_.sourceSamples, services_.blockProgress, services_.queueReadout,
        services_.outputLevel);
}

} // namespace tk::qel
