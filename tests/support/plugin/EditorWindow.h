#pragma once

#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel::test {

// The processor's editor window, as a host opens it. [message thread]
inline std::unique_ptr<PluginEditor> openEditor(PluginProcessor& processor) {
    return std::unique_ptr<PluginEditor>(
        dynamic_cast<PluginEditor*>(processor.createEditorIfNeeded()));
}

// The room folders of the test's room store: every folder but the one that
// holds the rooms' locks.
inline std::vector<juce::File> roomFolders(const TestFolders& folders) {
    std::vector<juce::File> result;
    for (const auto& entry :
         juce::RangedDirectoryIterator(folders.root(), false, "*", juce::File::findDirectories))
        if (entry.getFile().getFileName() != "locks")
            result.push_back(entry.getFile());
    return result;
}

} // namespace tk::qel::test
