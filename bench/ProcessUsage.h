#pragma once

#include <sys/resource.h>

#include <cstdio>

#include <unistd.h>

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

// The process's resident memory now, in bytes (0 when /proc does not say).
inline long residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace tk::bench
