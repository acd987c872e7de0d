#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel {

// Opens a document with the system's default application. Tests replace it.
// [message thread]
class IDocumentLauncher {
public:
    virtual ~IDocumentLauncher() = default;
    // Starts the opening; true when it could be started.
    virtual bool launch(const juce::File& document) = 0;
};

} // namespace tk::qel
