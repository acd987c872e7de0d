#pragma once

#include <gtest/gtest.h>

namespace tk::qel::test {

// The fixture of a contract run over several harnesses (a fake and the real
// adapters of one view interface): each suite names it through an alias,
// e.g. `template <typename H> using ButtonContract = ViewContract<H>;`.
template <typename Harness>
class ViewContract : public ::testing::Test {
protected:
    Harness h;
};

// The listener rules every view with listeners shares, checked over a
// contract harness (view() gives the view, settle() runs what the real widget
// reports later): `act` must make the view report once to each registered
// listener; a Recorder's heard() counts its reports.
template <typename Harness, typename Recorder>
void expectListenerRules(Harness& h, void (*act)(Harness&)) {
    Recorder once, twice, removed;
    h.view().addListener(nullptr);
    h.view().addListener(&once);
    h.view().addListener(&twice);
    h.view().addListener(&twice);
    h.view().addListener(&removed);
    h.view().removeListener(&removed);
    act(h);
    h.settle();
    EXPECT_EQ(once.heard(), 1) << "a registered listener hears each report once";
    EXPECT_EQ(twice.heard(), 1) << "a repeated registration is ignored";
    EXPECT_EQ(removed.heard(), 0) << "a removed listener hears nothing";
    h.view().removeListener(&once);
    h.view().removeListener(&twice);
}

} // namespace tk::qel::test
