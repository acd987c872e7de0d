#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {

namespace {

thread_local const std::atomic<bool>* currentStopFlag = nullptr;

} // namespace

WorkStopScope::WorkStopScope(const std::atomic<bool>& flag) noexcept
    : previous_(currentStopFlag) {
    currentStopFlag = &flag;
}

WorkStopScope::~WorkStopScope() {
    currentStopFlag = previous_;
}

bool isWorkStopRequested() noexcept {
    const std::atomic<bool>* flag = currentStopFlag;
    return flag != nullptr && flag->load(std::memory_order_acquire);
}

} // namespace tk::qel::core
