/*
 * Counts calls in a shared state that a test can still read after the manual is destroyed.
 */
#include "support/platform/FakeManual.h"

namespace tk::qel::test {

FakeManual::FakeManual()
    : state_(std::make_shared<State>()) {}

FakeManual::~FakeManual() {
    state_->destroyed = true;
}

void FakeManual::open() {
    ++state_->openCount;
}

} // namespace tk::qel::test
