#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {
namespace {

// A job's own flag set inside its runner's scope must not hide the runner's
// stop (a close), nor the runner's scope the job's: the work stops at either.
TEST(WorkStopScopeTest, ANestedScopeStopsAtItsOwnFlagOrAnyEnclosingOne) {
    struct Case {
        bool outer;
        bool inner;
    };
    for (const Case each :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(each.outer) + std::to_string(each.inner));
        const std::atomic<bool> outer{each.outer};
        const std::atomic<bool> inner{each.inner};
        EXPECT_FALSE(isWorkStopRequested()) << "no scope, no stop";
        {
            const WorkStopScope runner(outer);
            {
                const WorkStopScope job(inner);
                EXPECT_EQ(isWorkStopRequested(), each.outer || each.inner);
            }
            EXPECT_EQ(isWorkStopRequested(), each.outer) << "the job's flag ends with its scope";
        }
    }
}

} // namespace
} // namespace tk::qel::core
