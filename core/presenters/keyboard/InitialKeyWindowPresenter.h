#pragma once

#include <memory>

#include "core/presenters/keyboard/IKeyRange.h"
#include "core/values/IPresenter.h"

namespace tk::qel::core {

// Centres the keyboard's visible window on key 69 (A4) once, when it is
// made; afterwards it only keeps its key range until it is destroyed.
// [message thread]
class InitialKeyWindowPresenter final : public IPresenter {
public:
    explicit InitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange);
    ~InitialKeyWindowPresenter() override;

    InitialKeyWindowPresenter(const InitialKeyWindowPresenter&) = delete;
    InitialKeyWindowPresenter& operator=(const InitialKeyWindowPresenter&) = delete;

private:
    std::unique_ptr<IKeyRange> keyRange_;
};

} // namespace tk::qel::core
