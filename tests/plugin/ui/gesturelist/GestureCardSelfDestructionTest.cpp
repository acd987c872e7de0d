// A card whose own edit removes it from the list: the rename that makes the
// active filter drop it. Whatever the card or the table model touch after
// forwarding must still exist. While a check is armed, this executable's
// operator delete fills every freed block with 0xDE and keeps it from reuse,
// so a read through freed memory follows a pointer 0xDEDEDEDEDEDEDEDE and
// crashes the test instead of passing by luck.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/gesturelist/GestureComponent.h"
#include "support/plugin/GestureListFixture.h"
#include "support/uicore/SyntheticMouse.h"

// The replacements below pair malloc with free by design, and the first test
// reads a block it freed on purpose; GCC cannot see either is intended.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wuse-after-free"

namespace {

bool poisonArmed = false;
constexpr std::size_t kQuarantineSize = 1u << 16;
void* quarantine[kQuarantineSize];
std::size_t quarantined = 0;

void releaseQuarantine() {
    for (std::size_t i = 0; i < quarantined; ++i)
        std::free(quarantine[i]);
    quarantined = 0;
}

// Poisons what is freed from construction to destruction, on this thread's
// message loop only (the test is single-threaded while it is armed).
class ScopedFreedMemoryPoison {
public:
    ScopedFreedMemoryPoison() { poisonArmed = true; }
    ~ScopedFreedMemoryPoison() {
        poisonArmed = false;
        releaseQuarantine();
    }
    ScopedFreedMemoryPoison(const ScopedFreedMemoryPoison&) = delete;
    ScopedFreedMemoryPoison& operator=(const ScopedFreedMemoryPoison&) = delete;
};

} // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void operator delete(void* block) noexcept {
    if (block == nullptr)
        return;
    if (poisonArmed) {
        std::memset(block, 0xDE, malloc_usable_size(block));
        if (quarantined < kQuarantineSize) {
            quarantine[quarantined++] = block;
            return;
        }
    }
    std::free(block);
}

void operator delete[](void* block) noexcept {
    ::operator delete(block);
}

void operator delete(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    ::operator delete(block);
}

namespace tk::qel {
namespace {

using test::cardAt;
using test::runMessages;

TEST(GestureCardSelfDestruction, TheCheckItselfCatchesAReadOfFreedMemory) {
    auto* block = new int(7);
    {
        ScopedFreedMemoryPoison poison;
        delete block;
        int copy = 0;
        std::memcpy(&copy, block, sizeof copy); // still mapped: quarantined
        EXPECT_EQ(static_cast<unsigned>(copy), 0xDEDEDEDEu);
    }
}

struct FilteredList {
    FilteredList() {
        open.addGestures({"Alpha", "Beta", "Alps"});
        owner.setBounds(0, 0, 284, 571);
        owner.addChildComponent(confirmation);
        list = std::make_unique<GestureComponent>(open.room, open.renderStates, confirmation,
                                                  open.roomInUse, test::recordingPopups(log));
        owner.addAndMakeVisible(*list);
        list->setBounds(0, 0, 284, 571);
        owner.setVisible(true);
        list->searchBox().setText("alp", true);
        runMessages();
    }
    ~FilteredList() {
        list.reset();
        owner.removeAllChildren();
    }
    test::OpenRoom open;
    test::PopupLog log;
    juce::Component owner;
    ConfirmationComponent confirmation;
    std::unique_ptr<GestureComponent> list;
};

// The name editor's return key renames the gesture; the filter presenter
// then drops the row, and the table deletes the card, its label and the
// functions that are running, before the rename's call returns.
TEST(GestureCardSelfDestruction, ARenameThatTheFilterHidesDeletesTheCardSafely) {
    FilteredList f;
    ASSERT_EQ(f.list->table().getNumRows(), 2);
    auto* last = cardAt(f.list->table(), 1);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->nameLabel().getText(), "Alps");
    const juce::Component::SafePointer<GestureRowComponent> watched(last);

    last->nameLabel().showEditor();
    auto* editor = last->nameLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("Zulu", false);
    {
        ScopedFreedMemoryPoison poison;
        editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        runMessages();
        EXPECT_EQ(watched, nullptr) << "the card went with its row";
    }
    EXPECT_EQ(f.open.room.getGesture(2).getNameValue().get(), "Zulu");
    EXPECT_EQ(f.list->table().getNumRows(), 1);
    EXPECT_EQ(cardAt(f.list->table(), 0)->nameLabel().getText(), "Alpha");
}

// The same through a loss of focus, which commits the open name editor (as
// destroying the list does while the editor has the focus).
TEST(GestureCardSelfDestruction, ARenameCommittedByALossOfFocusDeletesTheCardSafely) {
    auto f = std::make_unique<FilteredList>();
    auto* first = cardAt(f->list->table(), 0);
    ASSERT_NE(first, nullptr);
    first->nameLabel().showEditor();
    auto* editor = first->nameLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("Omega", false);
    {
        ScopedFreedMemoryPoison poison;
        first->nameLabel().hideEditor(false); // what a loss of focus does
        runMessages();
    }
    EXPECT_EQ(f->open.room.getGesture(0).getNameValue().get(), "Omega");
    EXPECT_EQ(f->list->table().getNumRows(), 1);
    f.reset();
}

// A press whose selection refreshes the card replaces the running
// callbacks; the card still decides about the palette afterwards.
TEST(GestureCardSelfDestruction, APressThatRefreshesItsOwnCardStillOpensThePalette) {
    FilteredList f;
    auto* first = cardAt(f.list->table(), 0);
    ASSERT_NE(first, nullptr);
    {
        ScopedFreedMemoryPoison poison;
        uicore::testing::SyntheticMouse(*first).press(2, 30);
    }
    EXPECT_EQ(f.open.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(0));
    EXPECT_NE(f.log.palette, nullptr);
}

} // namespace
} // namespace tk::qel
