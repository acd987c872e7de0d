#pragma once

#include <memory>

#include "core/platform/IManual.h"

namespace tk::qel::test {

// IManual that counts how often it was opened; it opens nothing.
class FakeManual : public core::IManual {
public:
    struct State {
        int openCount = 0;
        bool destroyed = false;
    };

    FakeManual();
    ~FakeManual() override;

    std::shared_ptr<State> state() const { return state_; }

    void open() override;

private:
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
