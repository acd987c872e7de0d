/*
 * Checks freshly made values through one shared helper that takes ownership of a value, reads it,
 * attaches a recording listener and then sets it twice. The first test passes values of different
 * types through that helper; the second drives two separately made floats through the same
 * sequence and compares what their listeners heard. Listeners are registered by address and die
 * before the values do, so they are removed by hand at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "core/factory/Factory.h"
#include "core/factory/IValueFactory.h"
#include "support/RecordingValueListener.h"

namespace tk::qel::core {
namespace {

using test::RecordingValueListener;

// A value from the factory holds its initial value, has no listeners and
// behaves as an observable value: an equal set is silent, a change notifies.
template <typename T>
void expectFreshValue(std::unique_ptr<IValue<T>> value, const T& initial, const T& other) {
    // A null value ends the helper here, before it is dereferenced. The assertion returns from the
    // helper alone, so the calling test goes on to its next value.
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->get() == initial);
    RecordingValueListener<T> listener;
    value->addListener(&listener);
    value->set(initial);
    EXPECT_TRUE(listener.values.empty());
    value->set(other);
    ASSERT_EQ(listener.values.size(), 1u);
    EXPECT_TRUE(listener.values[0] == other);
    value->removeListener(&listener);
}

TEST(Factory, EveryValueOperationMakesAValueHoldingItsInitialValue) {
    const IValueFactory& factory = valueFactory();
    expectFreshValue<bool>(factory.createBoolValue(true), true, false);
    expectFreshValue<std::optional<std::string>>(
        factory.createOptionalStringValue(std::string("room")), std::string("room"), std::nullopt);
    expectFreshValue<std::optional<int>>(factory.createOptionalIntValue(std::nullopt), std::nullopt,
                                         0);
    expectFreshValue<std::optional<std::size_t>>(factory.createOptionalSizeTValue(std::nullopt),
                                                 std::nullopt, 0u);
    expectFreshValue<float>(factory.createFloatValue(-3.5f), -3.5f, 0.0f);
    expectFreshValue<std::string>(factory.createStringValue("Bee"), "Bee", "");
    expectFreshValue<int>(factory.createIntValue(60), 60, 61);
    expectFreshValue<std::vector<TrajectoryNode>>(
        factory.createTrajectoryValue(makeInitialTrajectory()), makeInitialTrajectory(), {});
    expectFreshValue<std::vector<MotionNode>>(factory.createMotionValue(makeInitialMotion()),
                                              makeInitialMotion(), {{0.0f, 0.5f}});
    expectFreshValue<std::vector<WidthNode>>(
        factory.createStereoWidthValue(makeInitialStereoWidth()), makeInitialStereoWidth(), {});
}

TEST(Factory, ValuesFromTwoFactoriesBehaveAlike) {
    const auto first = valueFactory().createFloatValue(1.0f);
    const auto second = valueFactory().createFloatValue(1.0f);
    RecordingValueListener<float> a;
    RecordingValueListener<float> b;
    first->addListener(&a);
    second->addListener(&b);
    // Both values start at 1, so setting 1 is silent, 2 and -0 notify, 0 compares equal to the
    // held -0 and is silent, and the final 2 notifies again.
    for (float v : {1.0f, 2.0f, -0.0f, 0.0f, 2.0f}) {
        first->set(v);
        second->set(v);
    }
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.values, (std::vector<float>{2.0f, -0.0f, 2.0f}));
    first->removeListener(&a);
    second->removeListener(&b);
}

} // namespace
} // namespace tk::qel::core
