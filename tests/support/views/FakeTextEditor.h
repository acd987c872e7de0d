#pragma once

#include <string>
#include <vector>

#include "core/views/ITextEditor.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTextEditorState {
    std::string text;
    std::vector<std::string> setTextCalls; // every setText, in order
    // A report that setText posted and the message loop has not delivered.
    bool reportPending = false;
    FakeListeners<core::ITextEditor::Listener> listeners;
    bool destroyed = false;

    // The user edits the text: reported at once with the whole text.
    void type(const std::string& newText) {
        text = newText;
        report();
    }

    // The message loop runs: a report posted by setText reaches every
    // listener once, with the text shown now (several setText calls before
    // this give one report). Nothing when none is pending.
    void deliverPending() {
        if (!reportPending)
            return;
        reportPending = false;
        report();
    }

    void report() {
        const std::string shown = text;
        listeners.notify([&shown](auto& listener) { listener.textChanged(shown); });
    }
};

// setText with a new text reports it later, through deliverPending of the
// state; the same text again reports nothing.
class FakeTextEditor : public core::ITextEditor, public FakeView<FakeTextEditorState> {
public:
    std::string getText() const override { return s().text; }
    void setText(const std::string& text) override {
        s().setTextCalls.push_back(text);
        if (text == s().text)
            return;
        s().text = text;
        s().reportPending = true;
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
