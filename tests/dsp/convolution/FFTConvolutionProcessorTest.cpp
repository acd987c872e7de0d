/*
 * Feeds noise and sine blocks through the FFT convolver and compares each output sample with a
 * directly computed convolution. A response that is set takes effect at the next process call,
 * which fades from the old response to the new one over that single block. One helper streams
 * input through a fixed response; another changes the response once on the way and builds the two
 * references between which the fade runs. The tests for repeated, superseded and adopted responses
 * reuse that second helper for their expected output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::directConvolution;
using test::seededNoise;

// Largest absolute difference allowed per sample, since transforms round differently from a direct
// sum.
constexpr double kTolerance = 2e-5;

// Runs `x` through the processor block by block (x.size() a multiple of the block).
std::vector<float> runBlocks(IFFTConvolutionProcessor& p, const std::vector<float>& x,
                             std::size_t block) {
    std::vector<float> y(x.size());
    // Only whole blocks are processed; a shorter remainder would stay zero in y.
    for (std::size_t i = 0; i + block <= x.size(); i += block)
        p.process(x.data() + i, y.data() + i);
    return y;
}

// The processor is given response, while the reference is computed from effective, so a case also
// checks which samples count as tail.
struct Case {
    std::size_t blockSize;
    std::vector<float> response;
    std::vector<float> effective; // what is left after the < 1e-6 tail is dropped
};

// Sixteen pairs of block size and length come first, among them a response one sample longer than
// the largest block. The cases after them cover an empty response, a negligible tail and a
// response that is negligible throughout.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (std::size_t block : {1u, 7u, 64u, 256u})
        for (std::size_t length : {1u, 100u, 257u, 2000u}) {
            auto h = seededNoise(length, unsigned(block * 1000 + length), 0.05f);
            out.push_back({block, h, h});
        }
    out.push_back({32, {}, {}});
    auto h = seededNoise(300, 17, 0.1f);
    auto withTail = h;
    // These four samples are below 1e-6 in magnitude, so the 300 before them are what the output
    // must reflect.
    withTail.insert(withTail.end(), {9e-7f, -5e-7f, 1e-9f, 0.0f});
    out.push_back({32, withTail, h});
    // Nothing is left of this response once its tail is dropped, so the expected output is
    // silence.
    out.push_back({256, {4e-7f, -9e-7f}, {}});
    return out;
}

TEST(FFTConvolutionProcessor, MatchesDirectConvolutionForEveryBlockSizeAndResponseLength) {
    Factory factory;
    for (const auto& c : cases()) {
        SCOPED_TRACE("block " + std::to_string(c.blockSize) + ", length " +
                     std::to_string(c.response.size()));
        auto p = factory.createFFTConvolutionProcessor(c.blockSize);
        p->setImpulseResponse(c.response.data(), c.response.size());
        // The input grows with the block size: 2560 samples at a block of 64, enough to pass
        // through all 2000 samples of the longest response.
        const auto x = seededNoise(c.blockSize * 40, 5);
        const auto y = runBlocks(*p, x, c.blockSize);
        const auto want = directConvolution(x, c.effective);
        for (std::size_t i = 0; i < y.size(); ++i)
            ASSERT_NEAR(y[i], want[i], kTolerance) << "sample " << i;
    }
}

TEST(FFTConvolutionProcessor, ABlockSizeOfZeroIsRefusedAtConstruction) {
    Factory factory;
    // Caught by hand rather than with EXPECT_THROW, because the message is compared as well as the
    // type.
    try {
        factory.createFFTConvolutionProcessor(0);
        FAIL() << "no exception";
    } catch (const DspException& e) {
        EXPECT_STREQ(e.what(), "FFTConvolutionProcessor requires a block size of at least one");
    }
}

TEST(FFTConvolutionProcessor, OutputsSilenceWithoutAResponseAndAfterReset) {
    FFTConvolutionProcessor p(16);
    const auto x = seededNoise(64, 3);
    EXPECT_EQ(runBlocks(p, x, 16), std::vector<float>(64, 0.0f));

    const auto h = seededNoise(20, 4);
    p.setImpulseResponse(h.data(), h.size());
    // Makes sure the response is audible first; otherwise the silence after the reset would prove
    // nothing.
    ASSERT_NE(runBlocks(p, x, 16), std::vector<float>(64, 0.0f));
    // The reset drops the response along with the history, unlike NonUniformConvolver's, which
    // keeps its response.
    p.reset();
    EXPECT_EQ(runBlocks(p, x, 16), std::vector<float>(64, 0.0f));

    // The same response again after a reset is a new response: history starts empty.
    p.setImpulseResponse(h.data(), h.size());
    const auto y = runBlocks(p, x, 16);
    // The reference applies h at full weight from sample 0, so the first response after a reset
    // must not be faded in from silence.
    const auto want = directConvolution(x, h);
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(y[i], want[i], kTolerance);
}

// Block size B; the response changes from h1 to h2 before block k. The
// crossfade block mixes the old convolver (full history) with the new one
// (history from block k on) with weight i / B; afterwards only the new one.
struct CrossfadeRun {
    // y is the processor's output, oldRef the whole input through h1, and newRef the input from
    // the change onwards through h2.
    std::vector<float> y, oldRef, newRef;
};

// x must hold whole blocks, because the loop also enters a last partial block and process takes no
// length. The change must not lie past the end of x, or the copy below would start beyond it.
CrossfadeRun runWithChange(std::size_t block, std::size_t changeBlock, const std::vector<float>& h1,
                           const std::vector<float>& h2, const std::vector<float>& x) {
    FFTConvolutionProcessor p(block);
    p.setImpulseResponse(h1.data(), h1.size());
    CrossfadeRun run;
    run.y.assign(x.size(), 0.0f);
    for (std::size_t b = 0; b * block < x.size(); ++b) {
        // Set ahead of the process call for the same block, which makes changeBlock itself the
        // crossfade block.
        if (b == changeBlock)
            p.setImpulseResponse(h2.data(), h2.size());
        p.process(x.data() + b * block, run.y.data() + b * block);
    }
    const auto oldRef = directConvolution(x, h1);
    // Zeros before the change stand for the new convolver's empty history. With a block of 64 and
    // a change at 5, samples 0 to 319 are zero and the copy starts at 320.
    std::vector<float> xNew(x.size(), 0.0f);
    std::copy(x.begin() + static_cast<std::ptrdiff_t>(changeBlock * block), x.end(),
              xNew.begin() + static_cast<std::ptrdiff_t>(changeBlock * block));
    const auto newRef = directConvolution(xNew, h2);
    run.oldRef.assign(oldRef.begin(), oldRef.end());
    run.newRef.assign(newRef.begin(), newRef.end());
    return run;
}

TEST(FFTConvolutionProcessor, ANewResponseCrossfadesOverOneBlockWithoutDiscontinuity) {
    const std::size_t block = 64, change = 5;
    // A smooth input, so that any jump in the output stands out.
    std::vector<float> x(block * 12);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.05f * float(i));
    const auto h1 = seededNoise(150, 1, 0.1f);
    const auto h2 = seededNoise(90, 2, 0.1f);
    const auto run = runWithChange(block, change, h1, h2, x);

    for (std::size_t i = 0; i < x.size(); ++i) {
        double want = run.oldRef[i];
        if (i >= (change + 1) * block)
            want = run.newRef[i];
        else if (i >= change * block) {
            // With these numbers the weight is 0 at sample 320 and 63/64 at 383; it would reach 1
            // at 384, where the branch above takes over with the new response alone.
            const double w = double(i - change * block) / double(block);
            want = run.oldRef[i] + w * (run.newRef[i] - run.oldRef[i]);
        }
        ASSERT_NEAR(run.y[i], want, kTolerance) << "sample " << i;
    }
    // No jump at either edge of the crossfade block larger than the signal's own steps.
    double largestStep = 0.0;
    // Only samples before the change set the yardstick, so a jump caused by the fade cannot raise
    // its own limit.
    for (std::size_t i = 1; i < change * block; ++i)
        largestStep = std::max(largestStep, std::fabs(double(run.y[i]) - run.y[i - 1]));
    // Samples 320 and 384 are the first of the fade and the first after it, so each is compared
    // with its neighbour across an edge.
    for (std::size_t i : {change * block, (change + 1) * block})
        EXPECT_LE(std::fabs(double(run.y[i]) - run.y[i - 1]), 2.0 * largestStep) << "at " << i;
}

TEST(FFTConvolutionProcessor, TheSameResponseAgainStartsNoCrossfade) {
    const std::size_t block = 32;
    const auto h = seededNoise(100, 9, 0.1f);
    const auto x = seededNoise(block * 10, 10);
    const auto run = runWithChange(block, 4, h, h, x);
    // A fade would show from sample 129 on: the new convolver would lack the input before sample
    // 128, and its growing weight would pull the output away from oldRef.
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(run.y[i], run.oldRef[i], kTolerance) << "sample " << i;
}

TEST(FFTConvolutionProcessor, AResponseWaitingForItsCrossfadeIsReplacedByANewerOne) {
    const std::size_t block = 32, change = 3;
    const auto h1 = seededNoise(70, 1, 0.1f), h2 = seededNoise(70, 2, 0.1f),
               h3 = seededNoise(70, 3, 0.1f);
    const auto x = seededNoise(block * 8, 4);

    FFTConvolutionProcessor p(block);
    p.setImpulseResponse(h1.data(), h1.size());
    std::vector<float> y(x.size());
    for (std::size_t b = 0; b * block < x.size(); ++b) {
        // Both responses arrive between two process calls, so h2 must leave no trace and the
        // result must equal a direct change from h1 to h3.
        if (b == change) {
            p.setImpulseResponse(h2.data(), h2.size());
            p.setImpulseResponse(h3.data(), h3.size());
        }
        p.process(x.data() + b * block, y.data() + b * block);
    }
    const auto direct = runWithChange(block, change, h1, h3, x);
    // Tighter than kTolerance, because both outputs come from the same kind of processor and not
    // from a direct sum.
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], direct.y[i], 1e-6) << "sample " << i;
}

TEST(FFTConvolutionProcessor, AnAdoptedPreparedResponseBehavesAsASetOneAndReturnsWhatItDisplaced) {
    const std::size_t block = 16, change = 4;
    const auto h1 = seededNoise(40, 1, 0.1f), h2 = seededNoise(55, 2, 0.1f);
    const auto x = seededNoise(block * 9, 3);
    const auto reference = runWithChange(block, change, h1, h2, x);

    FFTConvolutionProcessor p(block);
    auto first = p.prepareImpulseResponse(h1.data(), h1.size());
    p.adoptImpulseResponse(first);
    std::vector<float> y(x.size());
    for (std::size_t b = 0; b * block < x.size(); ++b) {
        if (b == change) {
            // The prepared response is passed as a named object because adopting changes it:
            // afterwards it holds what the processor gave up, and the caller owns that.
            auto second = p.prepareImpulseResponse(h2.data(), h2.size());
            p.adoptImpulseResponse(second);
            EXPECT_FALSE(second.empty()) << "the displaced standby comes back to the caller";
            // Equal to h2, which is still waiting for its crossfade, so it must stay with the
            // caller.
            auto same = p.prepareImpulseResponse(h2.data(), h2.size());
            p.adoptImpulseResponse(same);
            EXPECT_FALSE(same.empty()) << "an equal response is not taken";
            // Adopting an empty object must not cancel the waiting change to h2; the comparison at
            // the end would reveal it.
            PreparedImpulseResponse nothing;
            p.adoptImpulseResponse(nothing);
        }
        p.process(x.data() + b * block, y.data() + b * block);
    }
    // Exact equality: preparing and adopting must give the very samples that setting the response
    // gives.
    EXPECT_EQ(y, reference.y);
}

} // namespace
} // namespace tk::dsp
