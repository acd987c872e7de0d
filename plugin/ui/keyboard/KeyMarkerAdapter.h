#pragma once

#include <cstdint>

#include "core/presenters/keyboard/IKeyMarker.h"
#include "uicore/keyboard/Keyboard.h"

namespace tk::qel {

// The tint of the selected gesture's key: accentBright at alpha 0x6B.
inline constexpr std::uint32_t kSelectedKeyColour = 0x6B7EC8FF;

// The piano keyboard's marker dots and tints as a presenter's key marks:
// every key carrying a gesture gets a dot in that gesture's colour, and the
// selected gesture's key is tinted. The keyboard must outlive the adapter.
// [message thread]
class KeyMarkerAdapter final : public core::IKeyMarker {
public:
    explicit KeyMarkerAdapter(uicore::Keyboard& keyboard)
        : keyboard_(keyboard) {}

    void setMarkedKeys(const std::vector<core::KeyMarking>& markings) override;

private:
    uicore::Keyboard& keyboard_;
};

} // namespace tk::qel
