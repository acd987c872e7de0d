#pragma once

#include "core/values/ISynchronizer.h"

namespace tk::qel::core {

// A synchronizer whose work can fail for a cause that may go away by itself
// (a full disk, a folder made read-only for a while): its owner calls retry
// from time to time while a failure stands. [message thread]
class IRetryingSynchronizer : public ISynchronizer {
public:
    // Tries the failed work again; nothing when nothing failed.
    virtual void retry() = 0;
};

} // namespace tk::qel::core
