#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/ITextEditor.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A juce::TextEditor as a presenter's text field, UTF-8 both ways. setText
// lets JUCE send its change message, so listeners hear text set by a
// presenter (later, on the message thread) as they hear typing, unless the
// text did not change. The editor must outlive the adapter. [message thread]
class TextEditorAdapter final : public core::ITextEditor, private juce::TextEditor::Listener {
public:
    explicit TextEditorAdapter(juce::TextEditor& editor);
    TextEditorAdapter(const TextEditorAdapter&) = delete;
    TextEditorAdapter& operator=(const TextEditorAdapter&) = delete;

    std::string getText() const override;
    void setText(const std::string& text) override;
    void addListener(core::ITextEditor::Listener* listener) override;
    void removeListener(core::ITextEditor::Listener* listener) override;

private:
    void textEditorTextChanged(juce::TextEditor&) override;

    juce::TextEditor& editor_;
    AdapterListeners<core::ITextEditor::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
