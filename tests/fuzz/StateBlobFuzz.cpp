#include <memory>
#include <string>

#include <juce_events/juce_events.h>

#include "core/storage/Uuid.h"
#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/PluginProcessor.h"

namespace tk::qel::fuzz {
namespace {

// The rooms of the fuzz store; the kept inputs name them.
constexpr const char* readableRoom = "5a1c9f1e-2b4d-4e6f-8a9b-0c1d2e3f4a5b";
constexpr const char* unreadableRoom = "6b2d0a2f-3c5e-4f70-9bac-1d2e3f4a5b6c";
constexpr const char* unreadableText = "[-";

struct Instance {
    Instance() {
        writeBytes(storeRoot() / readableRoom / "room.json", "{\"name\": \"Fuzz room\"}");
        writeBytes(storeRoot() / unreadableRoom / "room.json", unreadableText);
        processor = std::make_unique<PluginProcessor>();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<PluginProcessor> processor;
};

} // namespace

int stateBlob(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: at exit the process-wide room claims may be gone
    // before it, which no host allows to happen (it deletes its instances
    // before unloading the plug-in).
    static Instance* const instance = new Instance;
    PluginProcessor& processor = *instance->processor;
    processor.setStateInformation(data, static_cast<int>(size));
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    const std::string text(static_cast<const char*>(state.getData()), state.getSize());
    check(text.empty() || core::isCanonicalUuid(text), "the state names a room or nothing");
    check((processor.getRoomStorageFaults() & ~(kRoomNotOpened | kRoomSaveFailed)) == 0,
          "only known faults");
    check(fileBytes(storeRoot() / unreadableRoom / "room.json") == unreadableText,
          "a room.json that does not read is never written");
    return 0;
}

} // namespace tk::qel::fuzz
