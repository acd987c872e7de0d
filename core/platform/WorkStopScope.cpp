/*
 * Links a thread's live scopes into a list through their enclosing_ pointers, innermost first,
 * which the stop query walks until it meets a set flag.
 */
#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {

namespace {

thread_local const WorkStopScope* innermostStopScope = nullptr;

} // namespace

WorkStopScope::WorkStopScope(const std::atomic<bool>& flag) noexcept
    : flag_(flag)
    , enclosing_(innermostStopScope) {
    innermostStopScope = this;
}

WorkStopScope::~WorkStopScope() {
    // Scopes must end in reverse order of their making, as local variables do, or the list would
    // keep an ended scope.
    innermostStopScope = enclosing_;
}

bool isWorkStopRequested() noexcept {
    for (const WorkStopScope* scope = innermostStopScope; scope != nullptr;
         scope = scope->enclosing_)
        if (scope->flag_.load(std::memory_order_acquire))
            return true;
    return false;
}

} // namespace tk::qel::core
