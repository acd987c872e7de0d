/*
 * Compares the lookups and the diffuse-field curve of an HRTF database with the embedded tables
 * they are computed from. Expected values come straight from table rows, from a reference triangle
 * search followed by the same weighted mix, or from a direct Fourier sum. Most tests share one
 * database per phase, built on first use; those that test construction, index sharing or slot
 * assignment build their own. A lookup returns pointers into a slot of the database that the
 * thread's next lookup overwrites, so results that must outlast it are copied first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/base/UnsupportedSampleRateException.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "dsp/hrtf/HrtfTableIndex.h"
#include "dsp/hrtf/SphericalTriangulation.h"
#include "resources/HrtfTables.h"
#include "support/dsp/ForwardingFactory.h"
#include "support/dsp/HrtfDirections.h"
#include "support/dsp/ReferenceLocate.h"

namespace tk::dsp {
namespace {

using test::hrtfDirections;
using test::hrtfTaps;

// Owns its samples, unlike Hrir, whose pointers refer to a slot that a later lookup rewrites.
struct Responses {
    std::vector<float> left, right;
    float delay;
};

// Must run before the same thread looks up again in that database, or it copies the newer
// response.
Responses copyOf(const Hrir& h) {
    return {std::vector<float>(h.left, h.left + h.length),
            std::vector<float>(h.right, h.right + h.length), h.delay};
}

// Exact, with no tolerance: the tests that use it expect the same arithmetic on the same inputs,
// on whichever thread or database it ran.
bool operator==(const Responses& a, const Responses& b) {
    return a.left == b.left && a.right == b.right && a.delay == b.delay;
}

// Sum of squares, accumulated in double so that small taps are not lost beside a large running
// sum.
double energy(const float* h, std::size_t n) {
    double e = 0.0;
    for (std::size_t t = 0; t < n; ++t)
        e += double(h[t]) * h[t];
    return e;
}

// The table's own arrays of one set.
struct Table {
    // Null for the measured set, which has no delay column; the tests then expect a delay of 0.
    const float* delay;
    const float* left;
    const float* right;
};

// Finds the blocks behind the two leading columns of one float per direction. The minimum-phase
// table has a third such column, the delays, before the left and right blocks. Tap t of direction
// i is at i * hrtfTaps + t in either block. The two byte sizes quoted further down differ by just
// that column: 18132120 - 18096912 = 35208 bytes, or 8802 floats.
Table tableOf(HrtfPhase phase) {
    if (phase == HrtfPhase::MinimumPhase) {
        const float* d = g_sadie_48k_minphase_data;
        return {d + 2 * hrtfDirections, d + 3 * hrtfDirections,
                d + 3 * hrtfDirections + hrtfDirections * hrtfTaps};
    }
    const float* d = g_sadie_48k_data;
    return {nullptr, d + 2 * hrtfDirections, d + 2 * hrtfDirections + hrtfDirections * hrtfTaps};
}

// Built on first use and kept: construction is the expensive part, and under
// CTest every test runs in a process of its own.
const Factory& sharedFactory() {
    static const Factory f;
    return f;
}

// A static in each branch, so a test that needs one phase does not pay for building the other.
const HrtfDatabase& database(HrtfPhase phase) {
    if (phase == HrtfPhase::MinimumPhase) {
        static const HrtfDatabase minimum(48000.0, HrtfPhase::MinimumPhase, sharedFactory());
        return minimum;
    }
    static const HrtfDatabase measured(48000.0, HrtfPhase::Measured, sharedFactory());
    return measured;
}

// The triangulation the database builds, for the reference lookups.
const SphericalTriangulation& triangulation() {
    // The tests use its vertex numbers as row numbers of the tables, so the points have to be in
    // table order.
    static const SphericalTriangulation t(test::hrtfDirectionPoints());
    return t;
}

const HrtfPhase phases[] = {HrtfPhase::Measured, HrtfPhase::MinimumPhase};

TEST(HrtfDatabase, RefusesEveryRateButExactly48000) {
    const Factory factory;
    // The two rates a thousandth away from 48000 would slip through a comparison that rounds or
    // allows a tolerance.
    for (double rate : {44100.0, 47999.999, 48000.001, 96000.0, 0.0}) {
        try {
            HrtfDatabase db(rate, HrtfPhase::MinimumPhase, factory);
            // Reached only if the constructor accepted the rate.
            ADD_FAILURE() << rate;
        } catch (const UnsupportedSampleRateException&) {
        }
    }
    try {
        HrtfDatabase db(44100.0, HrtfPhase::Measured, factory);
    } catch (const UnsupportedSampleRateException& e) {
        // The refused rate is printed with six decimals, the supported one as a whole number.
        EXPECT_EQ(std::string(e.what()),
                  "Unsupported sample rate: 44100.000000. Supported rate: 48000.");
    }
}

TEST(HrtfDatabase, ASizeWordThatDisagreesWithTheLayoutIsRefusedWithBothSizes) {
    const Factory factory;
    struct Case {
        HrtfPhase phase;
        const float* table;
        // The size in bytes that is claimed for `table`; the constructor compares it with the size
        // the phase's layout requires.
        std::uint32_t word;
        const char* message;
    };
    // The first case is one float short. The second offers the minimum-phase table, with its true
    // size, as a measured one, and is refused because the measured layout lacks the delay column.
    const Case cases[] = {
        {HrtfPhase::MinimumPhase, g_sadie_48k_minphase_data, g_sadie_48k_minphase_size - 4,
         "HRTF dataset size mismatch: expected 18132120 bytes, got 18132116 bytes."},
        {HrtfPhase::Measured, g_sadie_48k_minphase_data, g_sadie_48k_minphase_size,
         "HRTF dataset size mismatch: expected 18096912 bytes, got 18132120 bytes."},
        // Any phase other than 1 selects the measured layout.
        {static_cast<HrtfPhase>(7), g_sadie_48k_data, 0,
         "HRTF dataset size mismatch: expected 18096912 bytes, got 0 bytes."},
    };
    for (const Case& c : cases) {
        try {
            HrtfDatabase db(48000.0, c.phase, factory, c.table, c.word);
            ADD_FAILURE() << c.message;
        } catch (const HrtfDatasetSizeMismatchException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The rate is checked before the size.
    EXPECT_THROW(HrtfDatabase(96000.0, HrtfPhase::Measured, factory, g_sadie_48k_data, 0),
                 UnsupportedSampleRateException);
}

TEST(HrtfDatabase, TheFactoryBuildsEitherSetFor48kHz) {
    const Factory factory;
    const auto minimum = factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
    // A negative delay means that the right ear hears first, as it should for a source at 90
    // degrees, on the listener's right.
    EXPECT_LT(minimum->lookup(90.0f, 0.0f).delay, -10.0f);
    const auto measured = factory.createHrtfDatabase(static_cast<HrtfPhase>(3));
    EXPECT_EQ(database(HrtfPhase::Measured).lookup(90.0f, 0.0f).delay, 0.0f);
    EXPECT_EQ(database(HrtfPhase::Measured).lookup(90.0f, 0.0f).length, 256u);
}

// Counts the triangulations a database has built through it.
class TriangulationCounter final : public test::ForwardingFactory {
public:
    // Counts the call, then lets the base class build the real triangulation, so a database made
    // through this factory still works.
    std::unique_ptr<ISphericalTriangulation>
    createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const override {
        ++built;
        return ForwardingFactory::createSphericalTriangulation(points);
    }
    // Mutable because the factory's create methods are const. It is a plain int, which is enough
    // as the databases here are built on one thread.
    mutable int built = 0;
};

// What depends only on an embedded table is built once per process: every
// instance of the plug-in opens databases over the same index.
TEST(HrtfDatabase, DatabasesOverAnEmbeddedSetShareOneIndexBuiltOncePerProcess) {
    for (HrtfPhase phase : phases) {
        TriangulationCounter factory;
        const HrtfDatabase first(48000.0, phase, factory);
        const HrtfDatabase second(48000.0, phase, factory);
        // Stays 0 even for the first database, because the embedded index is not built through the
        // factory the database is given.
        EXPECT_EQ(factory.built, 0) << "a database triangulated the embedded set again";
        EXPECT_TRUE(copyOf(first.lookup(33.0f, 12.0f)) == copyOf(second.lookup(33.0f, 12.0f)));
        EXPECT_EQ(first.diffuseFieldMagnitude(300), second.diffuseFieldMagnitude(300));
    }
    // A table of its own gets an index of its own.
    TriangulationCounter factory;
    // The pointer is the embedded table's own, yet naming a table in the constructor is enough to
    // get a separate index, built through the given factory.
    const HrtfDatabase own(48000.0, HrtfPhase::Measured, factory, g_sadie_48k_data,
                           g_sadie_48k_size);
    EXPECT_EQ(factory.built, 1);
}

// Threads that open their first database at once all get the one index.
TEST(HrtfDatabase, TheSharedIndexIsBuiltOnceWhenManyThreadsAskAtOnce) {
    constexpr int kThreads = 8;
    // Sized before the threads start. Each one writes its own element, so no lock is needed, and
    // the results are read after the joins.
    std::array<std::shared_ptr<const HrtfTableIndex>, kThreads> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            seen[static_cast<std::size_t>(t)] = HrtfTableIndex::embedded(HrtfPhase::MinimumPhase);
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& index : seen) {
        ASSERT_NE(index, nullptr);
        // Compares addresses, not contents: two equal indexes built by racing threads would fail
        // here.
        EXPECT_EQ(index.get(), seen[0].get());
    }
    EXPECT_EQ(seen[0]->diffuseFieldMagnitude().size(), HrtfTableIndex::kMagnitudeBins);
}

TEST(HrtfDatabase, SlotCountFollowsTheHardwareThreadsAndIsAtLeastOne) {
    // std::thread::hardware_concurrency() may return 0 when the number is unknown; there must
    // still be one slot to look up in.
    EXPECT_EQ(HrtfDatabase::concurrencySlotCount(0), 1u);
    EXPECT_EQ(HrtfDatabase::concurrencySlotCount(1), 1u);
    EXPECT_EQ(HrtfDatabase::concurrencySlotCount(2), 2u);
    EXPECT_EQ(HrtfDatabase::concurrencySlotCount(64), 64u);
    EXPECT_EQ(HrtfDatabase::concurrencySlotCount(),
              HrtfDatabase::concurrencySlotCount(std::thread::hardware_concurrency()));
}

TEST(HrtfDatabase, AMeasuredDirectionReturnsItsOwnResponses) {
    for (HrtfPhase phase : phases) {
        const HrtfDatabase& db = database(phase);
        const Table table = tableOf(phase);
        std::size_t checked = 0;
        for (std::size_t i = 0; i < hrtfDirections; ++i) {
            // Directions left inside the hull are answered by their neighbours.
            if (triangulation().vertexTriangles()[i].empty())
                continue;
            // Counted so that the test cannot pass by skipping nearly everything; see the bound
            // after the loop.
            ++checked;
            // Callers count azimuth the other way round.
            const Hrir h = db.lookup(-test::hrtfAzimuth(i), test::hrtfElevation(i));
            ASSERT_EQ(h.length, hrtfTaps);
            // Near rather than equal, because even a direction of the table goes through the angle
            // conversion and the three-corner mix, where rounding can leave a neighbour a tiny
            // weight.
            for (std::size_t t = 0; t < hrtfTaps; ++t) {
                ASSERT_NEAR(h.left[t], table.left[i * hrtfTaps + t], 2e-6f) << i << " tap " << t;
                ASSERT_NEAR(h.right[t], table.right[i * hrtfTaps + t], 2e-6f) << i << " tap " << t;
            }
            ASSERT_NEAR(h.delay, table.delay ? table.delay[i] : 0.0f, 1e-4f) << i;
        }
        // Fewer than 40 directions may have been skipped as lying inside the hull.
        EXPECT_GT(checked, hrtfDirections - 40);
    }
}

TEST(HrtfDatabase, LookupMixesTheThreeCornersWithTheirBarycentricWeights) {
    // A fixed seed, so a failing direction turns up again on the next run.
    std::mt19937 rng(51);
    // Reaches a full turn below 0 and a full turn above 360, so azimuths that need wrapping are
    // covered too.
    std::uniform_real_distribution<float> azimuth(-360.0f, 720.0f);
    std::uniform_real_distribution<float> elevation(-90.0f, 90.0f);
    constexpr float pi = 3.1415927f;
    for (HrtfPhase phase : phases) {
        const HrtfDatabase& db = database(phase);
        const Table table = tableOf(phase);
        for (int k = 0; k < 1000; ++k) {
            const float az = azimuth(rng);
            const float el = elevation(rng);
            // Negated because callers count azimuth opposite to the table. The steps stay in
            // float: the results below are compared for equality, and a more precise angle could
            // change the last bits of the weights.
            const float a = az * -pi / 180.0f;
            const float e = el * pi / 180.0f;
            const auto r =
                test::referenceLocate(triangulation(), {std::cos(e) * std::cos(a),
                                                        std::cos(e) * std::sin(a), std::sin(e)});
            const auto& w = r.weights;
            const auto& i = r.indices;
            const Hrir h = db.lookup(az, el);
            for (std::size_t t = 0; t < hrtfTaps; ++t) {
                // The order of operations is part of the expected result. Corner 1 is multiplied
                // and rounded first, then corner 0 and corner 2 are added with one rounding each;
                // another order can differ in the last bit and fail the exact comparison. With
                // weights 0.5, 0.25, 0.25 and samples 4, 8, 0 the steps give 2, then 4, then 4.
                auto mix = [&](const float* ear) {
                    return std::fma(
                        w[2], ear[i[2] * hrtfTaps + t],
                        std::fma(w[0], ear[i[0] * hrtfTaps + t], w[1] * ear[i[1] * hrtfTaps + t]));
                };
                ASSERT_EQ(h.left[t], mix(table.left)) << az << " " << el;
                ASSERT_EQ(h.right[t], mix(table.right)) << az << " " << el;
            }
            // The delay is mixed with the same weights in the same order as the taps.
            const float delay =
                table.delay == nullptr
                    ? 0.0f
                    : std::fma(w[2], table.delay[i[2]],
                               std::fma(w[0], table.delay[i[0]], w[1] * table.delay[i[1]]));
            ASSERT_EQ(h.delay, delay) << az << " " << el;
        }
    }
}

TEST(HrtfDatabase, ThePolesReturnThePolesResponsesForEveryAzimuth) {
    for (HrtfPhase phase : phases) {
        const Table table = tableOf(phase);
        for (float elevation : {90.0f, -90.0f}) {
            // Searches for the pole's row by exact elevation. The loop has no other end, so it
            // relies on the table having a direction at exactly 90 and one at -90.
            std::size_t pole = 0;
            while (test::hrtfElevation(pole) != elevation)
                ++pole;
            // At a pole the azimuth has no meaning, so values between table directions, below 0
            // and beyond a full turn must lead to the same response.
            for (float azimuth : {0.0f, 13.7f, 90.0f, 180.0f, 271.0f, 359.9f, -45.0f, 1000.0f}) {
                const Hrir h = database(phase).lookup(azimuth, elevation);
                for (std::size_t t = 0; t < hrtfTaps; ++t) {
                    // A tolerance is needed since the cosine of 90 degrees does not come out as
                    // exactly 0 in float, which can give a little weight to a neighbouring
                    // direction.
                    ASSERT_NEAR(h.left[t], table.left[pole * hrtfTaps + t], 1e-5f)
                        << azimuth << " " << elevation;
                    ASSERT_NEAR(h.right[t], table.right[pole * hrtfTaps + t], 1e-5f)
                        << azimuth << " " << elevation;
                }
                EXPECT_NEAR(h.delay, table.delay ? table.delay[pole] : 0.0f, 1e-4f);
            }
        }
    }
}

TEST(HrtfDatabase, TheListenersRightIsLouderOnTheRightAndEarlierThere) {
    for (HrtfPhase phase : phases) {
        for (float elevation : {-30.0f, 0.0f, 40.0f}) {
            // 90 is the listener's right and 270 the left; the pair would show swapped ears or a
            // wrong sign of the azimuth.
            for (float azimuth : {90.0f, 270.0f}) {
                const Hrir h = database(phase).lookup(azimuth, elevation);
                const double left = energy(h.left, h.length);
                const double right = energy(h.right, h.length);
                const bool rightSide = azimuth == 90.0f;
                // Near ear over far ear, whichever side the source is on. An energy ratio of 4 is
                // about 6 dB.
                EXPECT_GT(rightSide ? right / left : left / right, 4.0)
                    << azimuth << " " << elevation;
                // The measured set keeps the arrival times in its responses and reports a delay of
                // 0, so the sign is checked for minimum phase alone.
                if (phase == HrtfPhase::MinimumPhase) {
                    EXPECT_GT(rightSide ? -h.delay : h.delay, 15.0f) << azimuth << " " << elevation;
                }
            }
        }
    }
}

TEST(HrtfDatabase, TheMeasuredSetHasNoDelayAnywhere) {
    std::mt19937 rng(52);
    std::uniform_real_distribution<float> azimuth(0.0f, 360.0f);
    std::uniform_real_distribution<float> elevation(-90.0f, 90.0f);
    for (int k = 0; k < 500; ++k)
        ASSERT_EQ(database(HrtfPhase::Measured).lookup(azimuth(rng), elevation(rng)).delay, 0.0f);
}

TEST(HrtfDatabase, ConcurrentLookupsEqualSerialOnes) {
    // No more threads than slots: with more, two of them would share a slot and overwrite each
    // other's response.
    const std::size_t threads = std::min<std::size_t>(4, HrtfDatabase::concurrencySlotCount());
    constexpr int perThread = 400;
    // A fresh database, so that every thread here takes its own slot.
    const HrtfDatabase shared(48000.0, HrtfPhase::MinimumPhase, sharedFactory());
    // The outer vectors get their full size here, so while the threads run each one appends to its
    // own inner vector and nothing shared is reallocated.
    std::vector<std::vector<std::array<float, 2>>> directions(threads);
    std::vector<std::vector<Responses>> expected(threads), actual(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        std::mt19937 rng(static_cast<unsigned>(60 + t));
        std::uniform_real_distribution<float> azimuth(0.0f, 360.0f);
        std::uniform_real_distribution<float> elevation(-90.0f, 90.0f);
        for (int k = 0; k < perThread; ++k) {
            directions[t].push_back({azimuth(rng), elevation(rng)});
            // Computed serially, in a different database of the same phase, so the slots under
            // test play no part in the expected values.
            expected[t].push_back(
                copyOf(database(HrtfPhase::MinimumPhase)
                           .lookup(directions[t].back()[0], directions[t].back()[1])));
        }
    }
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // The copy is made inside the loop because the next lookup on this thread reuses the
            // slot.
            for (const auto& d : directions[t])
                actual[t].push_back(copyOf(shared.lookup(d[0], d[1])));
        });
    for (auto& w : workers)
        w.join();
    for (std::size_t t = 0; t < threads; ++t)
        for (int k = 0; k < perThread; ++k)
            ASSERT_TRUE(actual[t][std::size_t(k)] == expected[t][std::size_t(k)])
                << "thread " << t << " lookup " << k;
}

TEST(HrtfDatabase, ResponsesStayInTheThreadsSlotUntilItsNextLookup) {
    // Kept as raw pointers on purpose: the test watches what happens to the memory behind them.
    const Hrir first = database(HrtfPhase::MinimumPhase).lookup(10.0f, 5.0f);
    const Responses kept = copyOf(first);
    Responses other;
    std::thread([&] {
        other = copyOf(database(HrtfPhase::MinimumPhase).lookup(200.0f, -20.0f));
    }).join();
    // With a single slot the other thread has just overwritten the response, so there is nothing
    // to compare.
    if (HrtfDatabase::concurrencySlotCount() > 1) {
        EXPECT_TRUE(copyOf(first) == kept); // another thread's lookup used another slot
    }
    const Hrir second = database(HrtfPhase::MinimumPhase).lookup(200.0f, -20.0f);
    // Pointer comparison: the thread gets its old buffer back, and `first` now shows the second
    // response.
    EXPECT_EQ(second.left, first.left); // same slot, next response
    // The same direction gives the same response from either thread's slot.
    EXPECT_TRUE(copyOf(second) == other);
}

// Threads remember their slot per database. A database built where a
// destroyed one lived must not hand a thread the slot it had in the old one:
// another thread may own that slot in the new one.
TEST(HrtfDatabase, ADatabaseBuiltWhereAnotherWasGivesEveryThreadItsOwnSlot) {
    if (HrtfDatabase::concurrencySlotCount() < 2)
        GTEST_SKIP() << "one slot: every thread shares it by design";
    const Factory factory;
    // An optional constructs its value inside itself, so emplacing after a reset puts the second
    // database at the address of the first.
    std::optional<HrtfDatabase> db;
    db.emplace(48000.0, HrtfPhase::Measured, factory);
    const void* firstAddress = &*db;
    db->lookup(0.0f, 0.0f); // this thread takes ordinal 0 of the first database
    db.reset();
    db.emplace(48000.0, HrtfPhase::Measured, factory);
    // The premise of the test: at a different address, a slot remembered by address could not be
    // mistaken for the new database's.
    ASSERT_EQ(static_cast<const void*>(&*db), firstAddress);

    const float* otherThreadsResponse = nullptr;
    // This thread comes first in the new database. If the main thread still used the ordinal 0 it
    // remembers from the old one, both would get the same buffer below.
    std::thread([&] { otherThreadsResponse = db->lookup(30.0f, 0.0f).left; }).join(); // ordinal 0
    EXPECT_NE(db->lookup(30.0f, 0.0f).left, otherThreadsResponse);
}

TEST(HrtfDatabase, DiffuseFieldMagnitudeOfNoValuesIsEmpty) {
    EXPECT_TRUE(database(HrtfPhase::Measured).diffuseFieldMagnitude(0).empty());
}

TEST(HrtfDatabase, DiffuseFieldMagnitudeIsTheUnitRmsPowerAverageOverAllResponses) {
    // 129 values are the bins from DC to Nyquist of a 256-tap response: 256 / 2 + 1.
    const std::vector<float> bins = database(HrtfPhase::Measured).diffuseFieldMagnitude(129);
    ASSERT_EQ(bins.size(), 129u);
    double meanSquare = 0.0;
    // The mean of the squares must be 1, which fixes the overall scale of the curve.
    for (float m : bins)
        meanSquare += double(m) * m / 129.0;
    EXPECT_NEAR(meanSquare, 1.0, 1e-5);

    // Ratios between bins from a direct transform in double.
    const Table table = tableOf(HrtfPhase::Measured);
    // Includes both ends, DC and Nyquist. Bins are 48000 / 256 = 187.5 Hz apart, so bin 32 is 6
    // kHz.
    const std::size_t probes[] = {0, 1, 32, 100, 128};
    std::vector<double> power(std::size(probes), 0.0);
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        for (const float* ear : {table.left, table.right}) {
            // Evaluates the Fourier sum directly for a few bins, independently of the transform
            // the library uses, and adds up the squared magnitudes over both ears and all
            // directions.
            for (std::size_t p = 0; p < std::size(probes); ++p) {
                std::complex<double> x;
                for (std::size_t t = 0; t < hrtfTaps; ++t)
                    x += double(ear[i * hrtfTaps + t]) *
                         std::polar(1.0, -2.0 * M_PI * double(probes[p] * t) / 256.0);
                power[p] += std::norm(x);
            }
        }
    }
    // Dividing by bin 0 cancels the normalisation and the number of responses. The square root
    // turns summed power into magnitude.
    for (std::size_t p = 1; p < std::size(probes); ++p)
        EXPECT_NEAR(bins[probes[p]] / bins[0], std::sqrt(power[p] / power[0]), 1e-4) << probes[p];

    // The minimum-phase set has the same magnitudes.
    const std::vector<float> minimum = database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(129);
    // The ratio may be off by 0.3 percent, as the two sets hold different samples and agree in
    // magnitude only approximately.
    for (std::size_t k = 0; k < 129; ++k)
        EXPECT_NEAR(minimum[k] / bins[k], 1.0f, 0.003f) << k;
}

TEST(HrtfDatabase, DiffuseFieldMagnitudeIsResampledLinearlyFromDcToNyquist) {
    const std::vector<float> bins = database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(129);
    // A single value has no Nyquist end to reach, so it is the DC bin.
    const std::vector<float> one = database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], bins[0]);
    // Two values are the two ends: DC and bin 128.
    const std::vector<float> two = database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(2);
    EXPECT_EQ(two, (std::vector<float>{bins[0], bins[128]}));
    const std::vector<float> fine = database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(257);
    ASSERT_EQ(fine.size(), 257u);
    // Value i lies at bin i * 128 / 256 = i / 2. Even values fall on a bin; odd ones are the
    // midpoint of two, so value 5 is half of bin 2 plus half of bin 3. The last, 256, is even and
    // reads bin 128, so bin 129 is not touched.
    for (std::size_t i = 0; i < 257; ++i) {
        if (i % 2 == 0)
            ASSERT_EQ(fine[i], bins[i / 2]) << i;
        else
            ASSERT_EQ(fine[i], std::fma(bins[i / 2], 0.5f, bins[i / 2 + 1] * 0.5f)) << i;
    }
    // The step is 128 / 4 = 32 bins. Values between the chosen bins are left out, not averaged in.
    const std::vector<float> coarse =
        database(HrtfPhase::MinimumPhase).diffuseFieldMagnitude(5); // every 32nd bin
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(coarse[i], bins[32 * i]);
}

} // namespace
} // namespace tk::dsp
