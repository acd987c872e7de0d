/*
 * Pins down when a Value notifies its listeners and what they hear: a set counts as a change only
 * if the new value compares unequal to the stored one, and a pass follows registration order.
 * RecordingValueListener keeps the values it hears and offers an onChange hook, through which the
 * later tests set values, change registrations or throw in the middle of a pass. LoggingListener
 * instead writes its name into a log shared by several listeners, which shows the order of calls
 * across them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/values/Value.h"
#include "support/RecordingValueListener.h"

namespace tk::qel::core {
namespace {

using test::RecordingValueListener;

// Appends its name to a shared log on every call, to check calling order
// across listeners and values.
template <typename T>
class LoggingListener : public IValue<T>::Listener {
public:
    LoggingListener(std::vector<std::string>& log, std::string name)
        : log_(log)
        , name_(std::move(name)) {}
    void valueChanged(T) override { log_.push_back(name_); }

private:
    // Held by reference, so the log must outlive the listener; sharing it is what makes the order
    // between listeners visible.
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Value, SettingTheStoredValueAgainCallsNobody) {
    Value<int> value(7);
    RecordingValueListener<int> listener;
    value.addListener(&listener);
    value.set(7);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(value.get(), 7);
}

TEST(Value, AChangeCallsEveryListenerOnceInRegistrationOrderWithTheNewValue) {
    Value<std::string> value("a");
    std::vector<std::string> log;
    LoggingListener<std::string> first(log, "first");
    LoggingListener<std::string> second(log, "second");
    LoggingListener<std::string> third(log, "third");
    RecordingValueListener<std::string> recorder;
    // Registered in neither declaration nor alphabetical order, so only true registration order
    // gives the expected log.
    value.addListener(&second);
    value.addListener(&first);
    value.addListener(&third);
    value.addListener(&recorder);

    value.set("b");
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "third"}));
    EXPECT_EQ(recorder.values, std::vector<std::string>{"b"});
    EXPECT_EQ(value.get(), "b");
}

TEST(Value, BuildingAndAddingCallNobody) {
    RecordingValueListener<float> listener;
    Value<float> value(1.0f);
    value.addListener(&listener);
    EXPECT_TRUE(listener.values.empty());
}

TEST(Value, ADuplicateRegistrationIsCalledOnceAndNullOrAbsentListenersChangeNothing) {
    Value<int> value(0);
    RecordingValueListener<int> listener;
    RecordingValueListener<int> neverAdded;
    value.addListener(&listener);
    value.addListener(&listener);
    value.addListener(nullptr);
    value.removeListener(&neverAdded);
    value.removeListener(nullptr);
    // The double registration yields one call, and the single removal below is enough to silence
    // the listener.
    value.set(1);
    EXPECT_EQ(listener.values, std::vector<int>{1});

    value.removeListener(&listener);
    value.set(2);
    EXPECT_EQ(listener.values, std::vector<int>{1});
}

TEST(Value, AFloatHoldingNaNNotifiesOnEverySetOfNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Value<float> value(nan);
    RecordingValueListener<float> listener;
    value.addListener(&listener);
    // NaN compares unequal even to itself, so each set counts as a change although the value
    // already holds NaN.
    value.set(nan);
    value.set(nan);
    ASSERT_EQ(listener.values.size(), 2u);
    // Checked with isnan because comparing the recorded vector with an expected one would fail on
    // NaN.
    EXPECT_TRUE(std::isnan(listener.values[1]));
}

TEST(Value, AFloatHoldingPlusZeroIgnoresMinusZeroAndKeepsPlusZero) {
    Value<float> value(0.0f);
    RecordingValueListener<float> listener;
    value.addListener(&listener);
    // -0.0f == 0.0f holds, so the set is no change and nothing is stored; the sign bit read below
    // would reveal an overwrite.
    value.set(-0.0f);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_FALSE(std::signbit(value.get()));
}

TEST(Value, AnEmptyOptionalTextDiffersFromAnEngagedEmptyText) {
    Value<std::optional<std::string>> value(std::nullopt);
    RecordingValueListener<std::optional<std::string>> listener;
    value.addListener(&listener);
    // Three sets make two reports: nullopt to "" is a change, "" to "" is not, and "" back to
    // nullopt is one again.
    value.set(std::string());
    value.set(std::string());
    value.set(std::nullopt);
    ASSERT_EQ(listener.values.size(), 2u);
    EXPECT_EQ(listener.values[0], std::optional<std::string>(""));
    EXPECT_EQ(listener.values[1], std::nullopt);
}

TEST(Value, CurvesDifferingInOneCoordinateOrFlagAreDifferentAndEqualCurvesAreNot) {
    // Builds a fresh vector on each call, so equal curves can only be recognised by their
    // contents.
    const auto makeCurve = [] {
        return std::vector<TrajectoryNode>{
            {{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.5f}, {0.1f, 0.0f, -0.5f}, false, false},
            {{0.5f, 0.2f, 0.5f}, {0.4f, 0.2f, 0.5f}, {0.6f, 0.2f, 0.5f}, true, false},
        };
    };
    Value<std::vector<TrajectoryNode>> value(makeCurve());
    RecordingValueListener<std::vector<TrajectoryNode>> listener;
    value.addListener(&listener);

    value.set(makeCurve());
    EXPECT_TRUE(listener.values.empty());

    auto lastCoordinate = makeCurve();
    // The next float above 0.5 is the smallest possible change, which a comparison with a
    // tolerance would miss.
    lastCoordinate[1].handleOut.z = std::nextafter(0.5f, 1.0f);
    value.set(lastCoordinate);
    EXPECT_EQ(listener.values.size(), 1u);

    // Starts from the curve the value now holds, so the flag is the only difference.
    auto flag = lastCoordinate;
    flag[1].handleOutCustomised = true;
    value.set(flag);
    EXPECT_EQ(listener.values.size(), 2u);

    Value<std::vector<MotionNode>> motion({{0.0f, 0.0f}, {1.0f, 1.0f}});
    RecordingValueListener<std::vector<MotionNode>> motionListener;
    motion.addListener(&motionListener);
    motion.set({{0.0f, 0.0f}, {1.0f, 1.0f}});
    motion.set({{0.0f, 0.0f}, {1.0f, 0.999f}});
    EXPECT_EQ(motionListener.values.size(), 1u);

    Value<std::vector<WidthNode>> width({{0.0f, 0.0f}, {1.0f, 0.0f}});
    RecordingValueListener<std::vector<WidthNode>> widthListener;
    width.addListener(&widthListener);
    width.set({{0.0f, 0.0f}, {1.0f, 0.0f}});
    // The remaining node is unchanged, so the difference lies in the length alone.
    width.set({{0.0f, 0.0f}});
    EXPECT_EQ(widthListener.values.size(), 1u);
}

TEST(Value, ASetFromInsideANotificationStartsNoSecondPassAndLaterListenersHearTheNewerValue) {
    Value<int> value(0);
    RecordingValueListener<int> a;
    RecordingValueListener<int> b;
    // Acts only on 1; otherwise the later set(3) would be turned back into 2 before b heard it.
    a.onChange = [&](const int& heard) {
        if (heard == 1)
            value.set(2);
    };
    value.addListener(&a);
    value.addListener(&b);

    value.set(1);
    EXPECT_EQ(value.get(), 2);
    // The inner set stores 2 but starts no pass of its own. So a, already called with 1, does not
    // hear 2, and b, whose turn comes later in the same pass, hears 2 and never 1.
    EXPECT_EQ(a.values, std::vector<int>{1});
    EXPECT_EQ(b.values, std::vector<int>{2});

    // The value is idle again: the next change notifies as usual.
    value.set(3);
    EXPECT_EQ(a.values, (std::vector<int>{1, 3}));
    EXPECT_EQ(b.values, (std::vector<int>{2, 3}));
}

TEST(Value, ASetOfAnotherValueFromAListenerNotifiesItsListenersBeforeThePassContinues) {
    std::vector<std::string> log;
    Value<int> x(0);
    Value<int> y(0);
    RecordingValueListener<int> xFirst;
    LoggingListener<int> xSecond(log, "x second");
    LoggingListener<int> yListener(log, "y listener");
    xFirst.onChange = [&](const int&) {
        log.push_back("x first begins");
        y.set(5);
        log.push_back("x first ends");
    };
    x.addListener(&xFirst);
    x.addListener(&xSecond);
    y.addListener(&yListener);

    x.set(1);
    // The rule against a second pass holds for each value separately: y is idle while x notifies,
    // so y's whole pass runs inside y.set, between the two entries of x's first listener.
    EXPECT_EQ(log, (std::vector<std::string>{"x first begins", "y listener", "x first ends",
                                             "x second"}));
}

TEST(Value, AListenerRemovedDuringAPassIsNotCalledAndOneAddedHearsOnlyTheNextChange) {
    Value<int> value(0);
    RecordingValueListener<int> remover;
    RecordingValueListener<int> removed;
    RecordingValueListener<int> added;
    remover.onChange = [&](const int&) {
        value.removeListener(&removed);
        value.addListener(&added);
    };
    // The remover has to come first, so that it acts before the turn of the listener it removes.
    value.addListener(&remover);
    value.addListener(&removed);

    value.set(1);
    EXPECT_TRUE(removed.values.empty());
    EXPECT_TRUE(added.values.empty());

    // The hook runs again here, but removing an absent listener and adding a registered one change
    // nothing, so the added listener hears 2 once.
    value.set(2);
    EXPECT_EQ(added.values, std::vector<int>{2});
}

TEST(Value, AListenerThatThrowsDoesNotSilenceTheValue) {
    Value<int> value(0);
    RecordingValueListener<int> listener;
    listener.onChange = [](const int& heard) {
        if (heard == 1)
            throw std::runtime_error("listener failed");
    };
    value.addListener(&listener);
    // The exception leaves through set in the middle of a pass. If the value still counted itself
    // as notifying afterwards, the next set would be taken for a nested one and call nobody.
    EXPECT_THROW(value.set(1), std::runtime_error);
    value.set(2);
    EXPECT_EQ(listener.values, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace tk::qel::core
