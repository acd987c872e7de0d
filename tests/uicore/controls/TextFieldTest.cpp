// A text field nobody types in holds no caret: JUCE's caret blinks on a timer
// that never stops once the caret has been placed, focused or not.
#include <gtest/gtest.h>

#include "support/uicore/CaretCount.h"
#include "uicore/controls/TextField.h"

namespace tk::uicore {
namespace {

using testing::caretsIn;

TEST(TextField, HoldsACaretOnlyWhileFocused) {
    TextField field("name");
    field.setBounds(0, 0, 200, 24);
    field.setText("Studio", juce::dontSendNotification);
    field.moveCaretToEnd();
    EXPECT_EQ(caretsIn(field), 0) << "unfocused, after its text and size were set";

    field.focusGained(juce::Component::focusChangedByMouseClick);
    EXPECT_EQ(caretsIn(field), 1);
    field.insertTextAtCaret(" B");
    EXPECT_EQ(field.getText(), "Studio B") << "typing goes where the caret was";

    field.focusLost(juce::Component::focusChangedByMouseClick);
    EXPECT_EQ(caretsIn(field), 0);
    EXPECT_EQ(field.getText(), "Studio B");
}

TEST(TextField, JucesOwnEditorKeepsItsCaretUnfocused) {
    // For contrast: the reason the field exists.
    juce::TextEditor editor("name");
    editor.setBounds(0, 0, 200, 24);
    editor.setText("Studio", juce::dontSendNotification);
    EXPECT_EQ(caretsIn(editor), 1);
}

} // namespace
} // namespace tk::uicore
