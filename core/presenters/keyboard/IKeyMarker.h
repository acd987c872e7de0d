#pragma once

#include <vector>

#include "core/presenters/keyboard/KeyMarking.h"

namespace tk::qel::core {

// The gesture marks on the keyboard. [message thread]
class IKeyMarker {
public:
    virtual ~IKeyMarker() = default;
    // Replaces all marks: each listed key is tinted in its colour, the key of
    // a selected marking also carries the selection highlight, unlisted keys
    // carry no mark.
    virtual void setMarkedKeys(const std::vector<KeyMarking>& markings) = 0;
};

} // namespace tk::qel::core
