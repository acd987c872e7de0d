#pragma once

#include <memory>

namespace tk::qel::test {

// The base of every view fake. A fake keeps what it records, and the user
// actions a test plays on it, in a State shared with the test (state()), so a
// test can still read and drive the view after moving the fake into the
// presenter that owns it, and can see whether the presenter destroyed it.
//
// A State has `bool destroyed`; one with a `listeners` member (FakeListeners)
// and possibly a `reportPending` flag forgets both when the fake is
// destroyed, as a destroyed view neither calls its listeners nor delivers
// reports it had posted; its user actions then do nothing.
template <typename State>
class FakeView {
public:
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    std::shared_ptr<State> state() const { return state_; }

protected:
    FakeView()
        : state_(std::make_shared<State>()) {}

    ~FakeView() {
        state_->destroyed = true;
        if constexpr (requires { state_->listeners.clear(); })
            state_->listeners.clear();
        if constexpr (requires { state_->reportPending; })
            state_->reportPending = false;
    }

    State& s() const { return *state_; }

private:
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
