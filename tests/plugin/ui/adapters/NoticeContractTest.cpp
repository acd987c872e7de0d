// The notice and the question, run over the fakes the presenter tests use
// and over the real panels: what the panel shows, and which answer runs a
// question's action. The panel shows one thing at a time, so a question or
// notice that comes while a question is open drops that question unrun.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/engine/IClipRetirement.h"
#include "core/values/Value.h"
#include "plugin/ui/adapters/ConfirmationAdapter.h"
#include "plugin/ui/adapters/NoticeAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/trim/TrimComponent.h"
#include "plugin/ui/trim/TrimNoticeAdapter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/plugin/MessageLoop.h"
#include "support/views/FakeConfirmation.h"
#include "support/views/FakeNotice.h"
#include "support/views/ViewContract.h"

namespace tk::qel {
namespace test {
// Readable failures.
void PrintTo(const ShownNotice& n, std::ostream* os) {
    *os << '"' << n.title << "\" \"" << n.text << "\" [" << n.button << ']';
}
void PrintTo(const AskedQuestion& q, std::ostream* os) {
    *os << '"' << q.title << "\" \"" << q.text << "\" [" << q.cancelLabel << "] [" << q.confirmLabel
        << ']';
}
} // namespace test

namespace {

using test::AskedQuestion;
using test::ShownNotice;

using test::runMessages;

// The notice a panel shows: one button, the panel visible; none while it is
// hidden or asks a question.
std::optional<ShownNotice> noticeOn(ConfirmationComponent& panel) {
    if (!panel.isVisible() || panel.cancelButton().isVisible())
        return std::nullopt;
    return ShownNotice{panel.titleLabel().getText().toStdString(),
                       panel.messageLabel().getText().toStdString(),
                       panel.confirmButton().getButtonText().toStdString()};
}

// The question a panel asks: two buttons, the panel visible.
std::optional<AskedQuestion> questionOn(ConfirmationComponent& panel) {
    if (!panel.isVisible() || !panel.cancelButton().isVisible())
        return std::nullopt;
    return AskedQuestion{panel.titleLabel().getText().toStdString(),
                         panel.messageLabel().getText().toStdString(),
                         panel.confirmButton().getButtonText().toStdString(),
                         panel.cancelButton().getButtonText().toStdString()};
}

// A user's click on a panel's button, delivered as JUCE delivers it.
void press(juce::Button& button) {
    button.triggerClick();
    runMessages(50);
}

// INotice ------------------------------------------------------------------

// Each harness gives the view (view()) and what it shows now (shown()).
// Both fakes that take notices show the last one.
template <typename Fake>
struct FakeNoticeHarnessOf {
    Fake fake;
    core::INotice& view() { return fake; }
    std::optional<ShownNotice> shown() const {
        const auto state = fake.state();
        return state->showing ? std::optional(state->notices.back()) : std::nullopt;
    }
};
using FakeNoticeHarness = FakeNoticeHarnessOf<test::FakeNotice>;
using FakeConfirmationNoticeHarness = FakeNoticeHarnessOf<test::FakeConfirmation>;

// Both adapters over a panel show the notice on it.
template <typename Adapter>
struct PanelNoticeHarnessOf {
    ConfirmationComponent panel;
    Adapter adapter{panel};
    core::INotice& view() { return adapter; }
    std::optional<ShownNotice> shown() { return noticeOn(panel); }
};
using NoticeAdapterHarness = PanelNoticeHarnessOf<NoticeAdapter>;
using ConfirmationAdapterNoticeHarness = PanelNoticeHarnessOf<ConfirmationAdapter>;

// The trim overlay, hidden as the editor keeps it, over a closed room: its
// notice shows the overlay for the notice.
struct TrimNoticeAdapterHarness {
    struct KeepNothing : core::IClipRetirement {
        void retire(std::shared_ptr<const core::AudioClip>) override {}
    };

    TrimNoticeAdapterHarness() {
        overlay.setBounds(0, 0, 960, 700);
        overlay.setVisible(false);
    }

    core::INotice& view() { return adapter; }
    std::optional<ShownNotice> shown() {
        if (!overlay.isVisible())
            return std::nullopt;
        return noticeOn(overlay.noticePanel());
    }

    test::PresenterTestRoom room;
    test::FakeSamplePlayer previewPlayer;
    KeepNothing retirement;
    core::Value<bool> roomInUse{false};
    TrimComponent overlay{room.room, previewPlayer, retirement, roomInUse};
    TrimNoticeAdapter adapter{overlay};
};

template <typename Harness>
using NoticeContract = test::ViewContract<Harness>;
using NoticeHarnesses =
    ::testing::Types<FakeNoticeHarness, FakeConfirmationNoticeHarness, NoticeAdapterHarness,
                     ConfirmationAdapterNoticeHarness, TrimNoticeAdapterHarness>;
TYPED_TEST_SUITE(NoticeContract, NoticeHarnesses);

TYPED_TEST(NoticeContract, ANoticeIsShownAsToldBeforeNotifyReturnsAndTheLastOneWins) {
    EXPECT_EQ(this->h.shown(), std::nullopt);
    const ShownNotice first{"ROOM NOT SAVED",
                            "The disk refused it.\nTry again \xe2\x80\x94 \xc3\xa9", "OK"};
    const ShownNotice second{"Unsupported soundfile", "", "Close"};
    for (const auto& notice : {first, second, first}) {
        this->h.view().notify(notice.title, notice.text, notice.button);
        EXPECT_EQ(this->h.shown(), notice);
    }
}

// A fault that clears takes its notice down, but only while that notice
// still shows.
TYPED_TEST(NoticeContract, AWithdrawTakesDownOnlyTheShownNoticeOfItsTitle) {
    const ShownNotice saved{"ROOM NOT SAVED", "The disk is full.", "OK"};
    const ShownNotice locked{"ROOM NOT LOCKED", "No lock folder.", "OK"};
    this->h.view().withdraw(saved.title);
    EXPECT_EQ(this->h.shown(), std::nullopt) << "nothing shows, nothing breaks";

    this->h.view().notify(saved.title, saved.text, saved.button);
    this->h.view().withdraw(locked.title);
    EXPECT_EQ(this->h.shown(), saved);
    this->h.view().withdraw(saved.title);
    EXPECT_EQ(this->h.shown(), std::nullopt);

    this->h.view().notify(saved.title, saved.text, saved.button);
    this->h.view().notify(locked.title, locked.text, locked.button);
    this->h.view().withdraw(saved.title);
    EXPECT_EQ(this->h.shown(), locked) << "a notice that replaced it stays";
}

// IConfirmation ------------------------------------------------------------

// Each harness gives the view, the open question (none when closed or when
// the panel shows a notice) and the user's presses. Pressing confirm while a
// notice shows presses its one button.
struct FakeConfirmationHarness {
    test::FakeConfirmation fake;
    core::IConfirmation& view() { return fake; }
    std::optional<AskedQuestion> asked() const {
        const auto state = fake.state();
        return state->questionOpen() ? std::optional(state->questions.back()) : std::nullopt;
    }
    void pressConfirm() { fake.state()->pressConfirm(); }
    void pressCancel() { fake.state()->pressCancel(); }
};

struct ConfirmationAdapterHarness {
    ConfirmationComponent panel;
    ConfirmationAdapter adapter{panel};
    core::IConfirmation& view() { return adapter; }
    std::optional<AskedQuestion> asked() { return questionOn(panel); }
    void pressConfirm() { press(panel.confirmButton()); }
    void pressCancel() { press(panel.cancelButton()); }
};

template <typename Harness>
using ConfirmationContract = test::ViewContract<Harness>;
using ConfirmationHarnesses = ::testing::Types<FakeConfirmationHarness, ConfirmationAdapterHarness>;
TYPED_TEST_SUITE(ConfirmationContract, ConfirmationHarnesses);

const AskedQuestion kChange{"CHANGE ROOM PROPERTIES?", "Re-render every gesture \xe2\x80\x94 sure?",
                            "Continue", "Cancel"};
const AskedQuestion kDelete{"DELETE ROOM?", "Its gestures go with it.", "Delete", "Keep"};

void ask(core::IConfirmation& view, const AskedQuestion& q, std::function<void()> action) {
    view.confirm(q.title, q.text, q.confirmLabel, q.cancelLabel, std::move(action));
}

TYPED_TEST(ConfirmationContract, TheActionRunsOnceOnConfirmAndNeverOnCancel) {
    int runs = 0;
    ask(this->h.view(), kChange, [&runs] { ++runs; });
    EXPECT_EQ(this->h.asked(), kChange);
    EXPECT_EQ(runs, 0) << "confirm returns before the user answers";
    this->h.pressCancel();
    EXPECT_EQ(this->h.asked(), std::nullopt);
    EXPECT_EQ(runs, 0);

    ask(this->h.view(), kChange, [&runs] { ++runs; });
    this->h.pressConfirm();
    EXPECT_EQ(this->h.asked(), std::nullopt);
    EXPECT_EQ(runs, 1);
}

TYPED_TEST(ConfirmationContract, AQuestionOrNoticeThatComesLaterDropsTheOpenQuestionUnrun) {
    struct Case {
        const char* what;
        bool question; // else a notice
    };
    for (const Case c : {Case{"a later question", true}, Case{"a notice", false}}) {
        SCOPED_TRACE(c.what);
        int first = 0;
        int later = 0;
        ask(this->h.view(), kChange, [&first] { ++first; });
        if (c.question)
            ask(this->h.view(), kDelete, [&later] { ++later; });
        else
            this->h.view().notify("ROOM NOT SAVED", "The disk refused it.", "OK");
        EXPECT_EQ(this->h.asked(), c.question ? std::optional(kDelete) : std::nullopt);
        this->h.pressConfirm();
        this->h.pressConfirm();
        EXPECT_EQ(first, 0) << "the dropped question's action never runs";
        EXPECT_EQ(later, c.question ? 1 : 0);
        EXPECT_EQ(this->h.asked(), std::nullopt);
    }
}

TYPED_TEST(ConfirmationContract, TheActionMayAskAgainAndItsQuestionStaysOpen) {
    int runs = 0;
    ask(this->h.view(), kChange, [this, &runs] {
        ++runs;
        ask(this->h.view(), kDelete, [&runs] { runs += 10; });
    });
    this->h.pressConfirm();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(this->h.asked(), kDelete);
    this->h.pressConfirm();
    EXPECT_EQ(runs, 11);
}

} // namespace
} // namespace tk::qel
