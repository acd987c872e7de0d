/*
 * Checks that a synchronizer pushes converted values into a target's setters, at construction and
 * after each change, and stops once destroyed. The runtime test reads the pushes from the call log
 * of ThreeSetterTarget, while the concepts and static assertions check at compile time that lists
 * of the wrong length are refused.
 */
#include "core/values/ValueGroupSynchronizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/values/Value.h"

namespace tk::qel::core {
namespace {

// Records every setter call as (setter, value), in order.
class ThreeSetterTarget {
public:
    void setA(float v) { calls.emplace_back("a", v); }
    void setB(float v) { calls.emplace_back("b", v); }
    void setC(float v) { calls.emplace_back("c", v); }
    std::vector<std::pair<std::string, float>> calls;
};

using Group = ValueGroupSynchronizer<float, ThreeSetterTarget, 3>;

// The lists as a synchronizer's constructor writes them: a forgotten setter
// or value must not compile (padded with a null, it would be called). A
// concept, so that a call that does not compile reads as false.
template <typename G>
concept TakesThreeAndThree = requires(IValue<float>* v, ThreeSetterTarget& t) {
    // G has to stay a template parameter: only in a dependent expression does an ill-formed call
    // make the concept false instead of stopping the build.
    G({v, v, v}, t, {&ThreeSetterTarget::setA, &ThreeSetterTarget::setB, &ThreeSetterTarget::setC},
      &G::asIs);
};
template <typename G>
concept TakesASetterShort = requires(IValue<float>* v, ThreeSetterTarget& t) {
    G({v, v, v}, t, {&ThreeSetterTarget::setA, &ThreeSetterTarget::setB}, &G::asIs);
};
template <typename G>
concept TakesAValueShort = requires(IValue<float>* v, ThreeSetterTarget& t) {
    G({v, v}, t, {&ThreeSetterTarget::setA, &ThreeSetterTarget::setB, &ThreeSetterTarget::setC},
      &G::asIs);
};
template <typename G>
concept TakesASetterTooMany = requires(IValue<float>* v, ThreeSetterTarget& t) {
    G({v, v, v}, t,
      {&ThreeSetterTarget::setA, &ThreeSetterTarget::setB, &ThreeSetterTarget::setC,
       &ThreeSetterTarget::setA},
      &G::asIs);
};
// Guards the three negative checks below, which would also hold if the call failed to compile for
// some unrelated reason.
static_assert(TakesThreeAndThree<Group>, "a whole group is taken");
static_assert(!TakesASetterShort<Group>, "a group with a setter missing compiles");
static_assert(!TakesAValueShort<Group>, "a group with a value missing compiles");
static_assert(!TakesASetterTooMany<Group>, "a group with a setter too many compiles");

// Doubling makes a value that skipped the conversion visible in the log.
float twice(float v) {
    return 2.0f * v;
}

TEST(ValueGroupSynchronizer, EachSetterGetsItsOwnConvertedValueAtConstructionAndOnEveryChange) {
    Value<float> a(1.0f);
    Value<float> b(2.0f);
    Value<float> c(3.0f);
    ThreeSetterTarget target;
    using Calls = std::vector<std::pair<std::string, float>>;
    {
        const Group group(
            {&a, &b, &c}, target,
            {&ThreeSetterTarget::setA, &ThreeSetterTarget::setB, &ThreeSetterTarget::setC}, twice);
        EXPECT_EQ(target.calls, (Calls{{"a", 2.0f}, {"b", 4.0f}, {"c", 6.0f}}));

        target.calls.clear();
        b.set(5.0f);
        // One change sends the whole group again: b goes from 2 to 5 and arrives as 10, while a
        // and c arrive unchanged as 2 and 6.
        EXPECT_EQ(target.calls, (Calls{{"a", 2.0f}, {"b", 10.0f}, {"c", 6.0f}}));
        target.calls.clear();
    }
    // The values and the target outlive the group, so a registration left behind on c would show
    // up as a call here.
    c.set(7.0f);
    EXPECT_TRUE(target.calls.empty()) << "pushed after destruction";
}

} // namespace
} // namespace tk::qel::core
