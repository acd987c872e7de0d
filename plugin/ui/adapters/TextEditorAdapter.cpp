/*
 * Carries text between a presenter and a JUCE text editor, and relays the editor's change callback
 * to the registered listeners.
 */
#include "plugin/ui/adapters/TextEditorAdapter.h"

#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

TextEditorAdapter::TextEditorAdapter(juce::TextEditor& editor)
    : editor_(editor) {
    subscriptions_.add<juce::TextEditor::Listener>(editor_, this);
}

std::string TextEditorAdapter::getText() const {
    return editor_.getText().toStdString();
}

void TextEditorAdapter::setText(const std::string& text) {
    editor_.setText(fromUtf8(text), true);
}

void TextEditorAdapter::addListener(core::ITextEditor::Listener* listener) {
    listeners_.add(listener);
}

void TextEditorAdapter::removeListener(core::ITextEditor::Listener* listener) {
    listeners_.remove(listener);
}

void TextEditorAdapter::textEditorTextChanged(juce::TextEditor&) {
    // Read once into a local, so every listener of this pass gets the same text, even if one edits
    // the field or destroys the adapter.
    const auto text = editor_.getText().toStdString();
    listeners_.notify([&text](core::ITextEditor::Listener& l) { l.textChanged(text); });
}

} // namespace tk::qel
