#pragma once

#include <cstddef>

namespace tk::dsp::test {

// Counts the calls of the global operator new and operator delete made on the
// calling thread while it lives (this executable replaces both). Other
// threads (a generator or a worker) are not counted.
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t allocations() const;
    std::size_t deallocations() const;

private:
    std::size_t allocationsAtStart_;
    std::size_t deallocationsAtStart_;
};

} // namespace tk::dsp::test
