// The table model on its own, under a real table: which rows get cards, what
// a card shows when the pushed vectors disagree, and which gesture index a
// reused card reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/ui/gesturelist/GestureRowComponent.h"
#include "plugin/ui/gesturelist/GestureTableListBoxModel.h"
#include "support/plugin/GestureListFixture.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

// The colour is ARGB in hexadecimal text with no leading sign, as the model receives it.
core::GestureData row(const std::string& name, int key, const std::string& colour = "ff336699") {
    core::GestureData data;
    data.name = name;
    data.key = key;
    data.color = colour;
    return data;
}

// A real JUCE table over the model under test: eight 60 px rows fit its 480 px height, so these
// short lists never scroll, and the one column stretches over the width.
struct Table {
    Table() {
        table.getHeader().addColumn("Gesture", 1, 100, 30, -1);
        table.getHeader().setStretchToFitActive(true);
        table.setHeaderHeight(0);
        table.setRowHeight(60);
        table.setBounds(0, 0, 276, 480);
        table.setVisible(true);
        model.onGestureSelected = [this](int index) { selected.push_back(index); };
    }
    // The table asks the model for its row count and cards only in updateContent, so gestures,
    // sounds and states have to be set before this call to show up.
    void show(const std::vector<int>& visible) {
        model.setVisibleIndices(visible);
        table.updateContent();
    }
    // Takes the row in the table, not the gesture's index; the two differ as soon as the list is
    // filtered or reordered.
    GestureRowComponent* card(int r) { return test::cardAt(table, r); }

    // The order matters: the model needs the log and the table points at the model, so the table
    // and its cards are destroyed first and the log after both.
    test::PopupLog log;
    GestureTableListBoxModel model{test::recordingPopups(log)};
    juce::TableListBox table{"gestureTable", &model};
    std::vector<int> selected;
};

TEST(GestureTableModel, RowsNamingAGestureNotPushedYetGetNoCard) {
    Table t;
    t.model.setGestures({row("A", 1), row("B", 2)});
    // With two gestures, index 5 has nothing behind it. Its row still counts but stays empty, and
    // the row after it still shows gesture 1.
    t.show({0, 5, 1});
    EXPECT_EQ(t.table.getNumRows(), 3);
    ASSERT_NE(t.card(0), nullptr);
    EXPECT_EQ(t.card(1), nullptr);
    ASSERT_NE(t.card(2), nullptr);
    EXPECT_EQ(t.card(2)->nameLabel().getText(), "B");
}

TEST(GestureTableModel, MissingRecordsShowNoSoundAndNoBadge) {
    Table t;
    t.model.setGestures({row("A", 1), row("B", 2)});
    // One record for two gestures: the second has to fall back to the empty state and not read
    // past the end.
    t.model.setSoundfileInfos({{"a.wav", 2.0f, 2, 1}});
    t.model.setRenderStates({core::RenderState::AwaitingPlayerStop});
    t.show({0, 1});
    EXPECT_EQ(t.card(0)->soundfileLabel().getText(),
              juce::String(juce::CharPointer_UTF8("a.wav [m] \xc2\xb7 2.0s")));
    EXPECT_EQ(t.card(0)->getShareCount(), 2);
    EXPECT_EQ(t.card(0)->getStatusText(), "READY");
    EXPECT_TRUE(t.card(1)->loadButton().isVisible());
    EXPECT_EQ(t.card(1)->getShareCount(), 0);
    EXPECT_EQ(t.card(1)->getStatusText(), "");
    EXPECT_FALSE(t.card(1)->statusSpinner().isVisible());
}

TEST(GestureTableModel, ColourTextIsReadAsJuceReadsHexadecimal) {
    Table t;
    t.model.setGestures({row("A", 1, "ff102030"), row("B", 2, "zz10x2030"), row("C", 3, "")});
    t.show({0, 1, 2});
    EXPECT_EQ(t.card(0)->getStripeColour(), juce::Colour(0xff102030));
    // Compared with JUCE's own reading and not a fixed colour, so malformed text gives whatever
    // its parser makes of it.
    EXPECT_EQ(t.card(1)->getStripeColour(), juce::Colour::fromString("zz10x2030"));
    EXPECT_EQ(t.card(2)->getStripeColour(), juce::Colour::fromString(""));
}

TEST(GestureTableModel, AReusedCardReportsTheGestureItShowsNow) {
    Table t;
    t.model.setGestures({row("A", 1), row("B", 2), row("C", 3)});
    t.show({0, 1, 2});
    auto* first = t.card(0);
    t.show({2}); // a filter leaves only C, shown by the first row's card
    ASSERT_EQ(t.card(0), first) << "reused, not rebuilt";
    EXPECT_EQ(first->nameLabel().getText(), "C");
    uicore::testing::SyntheticMouse(*first).press(150, 50);
    // The card sits in row 0 but must report gesture 2, the one it shows now.
    EXPECT_EQ(t.selected, std::vector<int>{2});
    // The keys of A and B count as taken although the filter hides both; C's own key 3 is left
    // out.
    EXPECT_EQ(first->getUnavailableKeys(), (std::vector<int>{1, 2}));
}

TEST(GestureTableModel, SelectionComesFromTheSelectedIndexOnly) {
    Table t;
    t.model.setGestures({row("A", 1), row("B", 2)});
    // This is a gesture index, and gesture 1 is shown in row 0, so that is the row to appear
    // selected.
    t.model.setSelectedIndex(1);
    t.show({1, 0});
    EXPECT_TRUE(t.card(0)->isSelected());
    EXPECT_FALSE(t.card(1)->isSelected());
    t.table.selectRow(1); // the table's own selection is never used
    t.table.updateContent();
    EXPECT_FALSE(t.card(1)->isSelected());
}

TEST(GestureTableModel, ColourPicksAreWrittenAsLowerCaseHexadecimal) {
    Table t;
    std::vector<std::pair<int, std::string>> colours;
    t.model.onGestureColorEdited = [&](int index, const std::string& hex) {
        colours.emplace_back(index, hex);
    };
    t.model.setGestures({row("A", 1)});
    t.show({0});
    t.card(0)->onColorEdited(juce::Colour(0xFFABCDEF));
    t.card(0)->onColorEdited(juce::Colour(0x0000000F));
    // The text has no leading zeros: 0x0000000F is written as "f", not padded to eight digits.
    EXPECT_EQ(colours, (std::vector<std::pair<int, std::string>>{{0, "ffabcdef"}, {0, "f"}}));
}

} // namespace
} // namespace tk::qel
