#include "core/engine/MidiNoteName.h"

#include "core/model/app/KeyName.h"

namespace tk::qel::core {

std::string midiNoteName(int note) {
    // The same naming as a gesture's key name.
    return makeKeyName(note);
}

} // namespace tk::qel::core
