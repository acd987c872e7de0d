#pragma once

#include "plugin/platform/desktop/IDocumentLauncher.h"

namespace tk::qel {

// Opens a document through `xdg-open`, found on PATH and started with the
// document's path as its one argument: no shell reads the path, so no
// character in it can start another command. Its result is not awaited;
// ended children are collected at the next launch. [message thread]
class XdgOpenLauncher final : public IDocumentLauncher {
public:
    bool launch(const juce::File& document) override;
};

} // namespace tk::qel
