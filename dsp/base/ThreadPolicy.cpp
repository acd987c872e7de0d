/*
 * Sets the calling thread's scheduling policy and name through pthreads on Linux; elsewhere both
 * functions do nothing.
 */
#include "dsp/base/ThreadPolicy.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace tk::dsp {

void useTimeSharingPolicy() noexcept {
#if defined(__linux__)
    sched_param param{};
    // SCHED_OTHER accepts only priority 0 on Linux. The result is dropped, so a refusal leaves the
    // old policy in place.
    param.sched_priority = 0;
    (void)pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
#endif
}

void nameCallingThread([[maybe_unused]] const char* name) noexcept {
#if defined(__linux__)
    (void)pthread_setname_np(pthread_self(), name);
#endif
}

} // namespace tk::dsp
