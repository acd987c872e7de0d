#pragma once

#include <string>

#include "core/views/IComboBox.h"
#include "core/views/ISlider.h"
#include "core/views/ITextEditor.h"
#include "support/views/FakeComboBox.h"
#include "support/views/FakeSlider.h"
#include "support/views/FakeTextEditor.h"

namespace tk::qel::test {

// One widget reached through several adapters, one per presenter, as the
// room editor's views do it: each adapter forwards every call to the same
// fake widget, so a slider moved through one adapter reports to the
// listeners registered through all of them. Destroying an adapter leaves the
// widget (and the listeners still registered on it) alone.
class SliderAdapter : public core::ISlider {
public:
    explicit SliderAdapter(FakeSlider& widget)
        : widget_(widget) {}
    float getValue() const override { return widget_.getValue(); }
    void setValue(float value) override { widget_.setValue(value); }
    void addListener(Listener* listener) override { widget_.addListener(listener); }
    void removeListener(Listener* listener) override { widget_.removeListener(listener); }

private:
    FakeSlider& widget_;
};

class ComboBoxAdapter : public core::IComboBox {
public:
    explicit ComboBoxAdapter(FakeComboBox& widget)
        : widget_(widget) {}
    void setSelected(int id) override { widget_.setSelected(id); }
    void addListener(Listener* listener) override { widget_.addListener(listener); }
    void removeListener(Listener* listener) override { widget_.removeListener(listener); }

private:
    FakeComboBox& widget_;
};

class TextEditorAdapter : public core::ITextEditor {
public:
    explicit TextEditorAdapter(FakeTextEditor& widget)
        : widget_(widget) {}
    std::string getText() const override { return widget_.getText(); }
    void setText(const std::string& text) override { widget_.setText(text); }
    void addListener(Listener* listener) override { widget_.addListener(listener); }
    void removeListener(Listener* listener) override { widget_.removeListener(listener); }

private:
    FakeTextEditor& widget_;
};

} // namespace tk::qel::test
