#pragma once

#include <sys/resource.h>

namespace tk::bench {

// What the whole process has used so far: processor seconds (user and
// system, every thread) and minor page faults. Benchmarks take it before and
// after the work they time.
struct ProcessUsage {
    double cpuSeconds;
    long minorFaults;
};

inline ProcessUsage processUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt};
}

} // namespace tk::bench
