#pragma once

#include <cstddef>
#include <memory>

#include "dsp/base/TaskThreadPool.h"
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"
#include "support/dsp/ForwardingFactory.h"

namespace tk::dsp::test {

// The real factory, except that its task thread pools have a chosen number of
// workers, the pool of a reflection processor made through it included. With the real database,
// keep the count within HrtfDatabase::concurrencySlotCount(), or workers would share lookup slots.
class PoolFactory : public ForwardingFactory {
public:
    explicit PoolFactory(std::size_t workers)
        : workers_(workers) {}

    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const override {
        return std::make_unique<TaskThreadPool>(workers_);
    }
    std::unique_ptr<ISparseEarlyReflectionProcessor>
    createSparseReflectionProcessor(const IHrtfDatabase& database) const override {
        return std::make_unique<SparseEarlyReflectionProcessor>(database, *this);
    }

private:
    std::size_t workers_;
};

} // namespace tk::dsp::test
