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

// Whether a click at the centre of `target` reaches it, as a click in the
// shown window would: the component the window finds under that point is
// `target` or lies inside it. [message thread]
inline bool clickReaches(juce::Component& window, juce::Component& target) {
    const auto centre = window.getLocalPoint(&target, target.getLocalBounds().getCentre());
    juce::Component* hit = window.getComponentAt(centre);
    return hit == &target || target.isParentOf(hit);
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
