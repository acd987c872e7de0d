/*
 * Drives a two-sided convolution block by block, the left and right responses gliding from the
 * last call's pair to the new one. The tests keep their own copy of the responses last handed
 * over, since the object carries them between calls and each block's expected output depends on
 * them. A slow direct convolution in double judges the numbers within a tolerance, while pairs of
 * instances fed alike must agree bit for bit, whether they share a workspace or have responses
 * written into them. The complex transform is held against the DFT sum, and sizes that do not fit
 * must throw fixed messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "dsp/convolution/ComplexFft.h"
#include "dsp/convolution/FftBuffer.h"
#include "dsp/convolution/PairedSmoothConvolution.h"
#include "dsp/convolution/SmoothConvolutionWorkspace.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

// Copies into a vector because EXPECT_EQ on the raw pointers would compare addresses, not samples.
// The caller must know that n samples are there to read.
std::vector<float> copyOf(const float* samples, std::size_t n) {
    return {samples, samples + n};
}

// Largest difference from the reference, relative to the reference's peak.
double relativeError(const std::vector<float>& got, const std::vector<double>& want) {
    // got needs at least want.size() samples, and further ones are not looked at. An all-zero want
    // makes the result 0/0, a NaN, which fails any EXPECT_LT, so callers need a reference that is
    // not silent.
    double worst = 0.0, peak = 0.0;
    for (std::size_t n = 0; n < want.size(); ++n) {
        worst = std::max(worst, std::fabs(double(got[n]) - want[n]));
        peak = std::max(peak, std::fabs(want[n]));
    }
    // A worst difference of 8e-6 against a peak of 8 gives 1e-6, so a loud and a quiet block are
    // held to the same relative precision.
    return worst / peak;
}

class PairedBlockSizes : public ::testing::TestWithParam<std::size_t> {};

// Block after block both sides equal their own gliding convolution, the
// responses carried from call to call, restarted by startFrom(), and the
// right side silent where no right response is given.
TEST_P(PairedBlockSizes, EachSideIsTheGlidingConvolutionOfItsOwnResponses) {
    const std::size_t t = GetParam();
    PairedSmoothConvolution convolution(t);
    const std::vector<float> silence(t, 0.0f);
    std::vector<float> left(t, 0.0f), right(t, 0.0f); // silent before the first call
    for (unsigned block = 0; block < 6; ++block) {
        // Blocks 0 to 2 form one chain that starts from silence. Here the test's responses and the
        // object's are replaced together, so block 3 glides from seeds 90 and 91 and not from
        // block 2's responses.
        if (block == 3) { // a restart from other responses
            left = test::seededNoise(t, 90, 0.5f);
            right = test::seededNoise(t, 91, 0.5f);
            convolution.startFrom(left.data(), right.data());
        }
        // The seeds run 10, 11, 12, 13, 10, 11, so blocks 4 and 5 bring back earlier signals while
        // the responses differ, which would expose a result kept for the signal alone.
        const auto x = test::seededNoise(t, 10 + block % 4); // the fourth repeats the first
        const auto nextLeft = test::seededNoise(t, 20 + block, 0.5f);
        // In block 4 the right side fades from block 3's response to silence, and in block 5 it
        // rises from silence again. Both references therefore stay non-zero, as relativeError()
        // needs.
        const bool rightSilent = block == 4;
        const auto nextRight = rightSilent ? silence : test::seededNoise(t, 40 + block, 0.5f);
        convolution.continueWith(x.data(), nextLeft.data(),
                                 rightSilent ? nullptr : nextRight.data());
        const std::size_t n = convolution.outputLength();
        // Fatal on a mismatch, because the comparisons below index the outputs by this length; t =
        // 2 gives 3 samples.
        ASSERT_EQ(n, 2 * t - 1);
        EXPECT_LT(relativeError(copyOf(convolution.left(), n),
                                test::directSmoothConvolution(x, left, nextLeft)),
                  2e-6)
            << "left, block " << block;
        EXPECT_LT(relativeError(copyOf(convolution.right(), n),
                                test::directSmoothConvolution(x, right, nextRight)),
                  2e-6)
            << "right, block " << block;
        // Follows what the object carries over, so it has to come after both comparisons, which
        // still need the old responses.
        left = nextLeft;
        right = nextRight;
    }
}

// 2 is the smallest size accepted; 3, 13 and 257 are not powers of two, so they cover sizes where
// a power-of-two transform would need padding.
INSTANTIATE_TEST_SUITE_P(Sizes, PairedBlockSizes, ::testing::Values(2, 3, 13, 256, 257));

// Convolutions that share a workspace (so that a block is transformed once)
// give the same bits as convolutions with workspaces of their own.
TEST(PairedSmoothConvolution, ASharedWorkspaceChangesNoBit) {
    const std::size_t t = 64;
    // Declared before the convolutions that use it, so it is destroyed after them.
    SmoothConvolutionWorkspace shared(t);
    PairedSmoothConvolution alone(t), first(t), second(t);
    first.useWorkspace(shared);
    second.useWorkspace(shared);
    PairedSmoothConvolution secondAlone(t);
    for (unsigned block = 0; block < 4; ++block) {
        // The signal alternates between seeds 5 and 6, so a spectrum left from the block before is
        // a wrong one, even though the same signal returns two blocks later.
        const auto x = test::seededNoise(t, 5 + block % 2);
        const auto l = test::seededNoise(t, 30 + block), r = test::seededNoise(t, 50 + block);
        const auto l2 = test::seededNoise(t, 70 + block), r2 = test::seededNoise(t, 80 + block);
        alone.continueWith(x.data(), l.data(), r.data());
        secondAlone.continueWith(x.data(), l2.data(), r2.data());
        // Both calls run before any output is read. If the second call overwrote the first one's
        // results through the shared workspace, the comparisons of first would fail.
        first.continueWith(x.data(), l.data(), r.data());
        second.continueWith(x.data(), l2.data(), r2.data());
        const std::size_t n = alone.outputLength();
        EXPECT_EQ(copyOf(first.left(), n), copyOf(alone.left(), n)) << block;
        EXPECT_EQ(copyOf(first.right(), n), copyOf(alone.right(), n)) << block;
        EXPECT_EQ(copyOf(second.left(), n), copyOf(secondAlone.left(), n)) << block;
        EXPECT_EQ(copyOf(second.right(), n), copyOf(secondAlone.right(), n)) << block;
    }
}

// Responses written where responseInputLeft()/Right() point give the same
// bits as responses handed over, and addPreviousTail() overlap-adds: each
// block's first T - 1 samples gain the last block's samples T .. 2T - 2
// (nothing before the first block), sample T - 1 and the tail stay.
TEST(PairedSmoothConvolution, WrittenResponsesAndTheAddedTailGiveTheOverlapAddedBlocks) {
    // With t = 16 a block's output has 31 samples, of which the last 15 reach into the next block.
    const std::size_t t = 16, n = 2 * t - 1;
    PairedSmoothConvolution handed(t), written(t);
    std::vector<float> lastLeft(n, 0.0f), lastRight(n, 0.0f);
    for (unsigned block = 0; block < 4; ++block) {
        const auto x = test::seededNoise(t, 60 + block);
        const auto l = test::seededNoise(t, 61 + block), r = test::seededNoise(t, 62 + block);
        // Both objects start from the responses that block 0 then continues with, so its glide
        // runs between equal ends.
        if (block == 0) {
            handed.startFrom(l.data(), r.data());
            std::copy(l.begin(), l.end(), written.responseInputLeft());
            std::copy(r.begin(), r.end(), written.responseInputRight());
            written.startFromWritten();
        }
        handed.continueWith(x.data(), l.data(), r.data());
        // Block 0 writes its responses a second time, so the test does not rely on what
        // startFromWritten() leaves in the input.
        std::copy(l.begin(), l.end(), written.responseInputLeft());
        std::copy(r.begin(), r.end(), written.responseInputRight());
        written.continueWithWritten(x.data());
        const auto left = copyOf(handed.left(), n), right = copyOf(handed.right(), n);
        ASSERT_EQ(copyOf(written.left(), n), left) << block;
        ASSERT_EQ(copyOf(written.right(), n), right) << block;

        // Comes after the plain outputs have been compared, since it changes them in place. handed
        // never adds a tail and so keeps supplying the plain samples.
        written.addPreviousTail();
        for (std::size_t i = 0; i < n; ++i) {
            // Sample 0 gains the last block's sample 16 and sample 14 gains its sample 30. Sample
            // 15 would need index 31, which does not exist.
            const bool overlapped = i < t - 1;
            EXPECT_EQ(written.left()[i], overlapped ? left[i] + lastLeft[t + i] : left[i])
                << block << " " << i;
            EXPECT_EQ(written.right()[i], overlapped ? right[i] + lastRight[t + i] : right[i])
                << block << " " << i;
        }
        // Keeps the block as it was before the tail was added. The vectors start as zeros, which
        // stands for nothing before the first block.
        lastLeft = left;
        lastRight = right;
    }
}

TEST(PairedSmoothConvolution, RefusesSmallBlocksAndWorkspacesOfAnotherSize) {
    // The messages name SmoothConvolutionProcessor although the paired class throws them; the
    // single processor's tests expect the same texts.
    EXPECT_EQ(test::thrownMessage([] { PairedSmoothConvolution tooSmall(1); }),
              "SmoothConvolutionProcessor requires a block size of at least two");
    PairedSmoothConvolution convolution(8);
    SmoothConvolutionWorkspace other(9);
    EXPECT_EQ(test::thrownMessage([&] { convolution.useWorkspace(other); }),
              "SmoothConvolutionProcessor workspace does not match block size");
}

// The forward transform against the DFT's definition in double, and the
// inverse as its unscaled inverse.
TEST(ComplexFft, ForwardIsTheDftAndInverseUndoesItTimesN) {
    for (std::size_t n : {2u, 8u, 16u, 512u}) {
        ComplexFft fft(n);
        FftBuffer re(n), im(n), outRe(n), outIm(n), backRe(n), backIm(n);
        const auto a = test::seededNoise(n, 1), b = test::seededNoise(n, 2);
        // The real and imaginary parts are independent noise, so the transform cannot pass by
        // handling real input only.
        std::copy(a.begin(), a.end(), re.data());
        std::copy(b.begin(), b.end(), im.data());
        fft.forward(re.data(), im.data(), outRe.data(), outIm.data());
        // The index product is reduced modulo n before it becomes an angle, which keeps the
        // reference exact: for n = 512, 511 * 511 = 261121 leaves 1, the same point on the circle.
        for (std::size_t k = 0; k < n; ++k) {
            std::complex<double> want = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                want += std::complex<double>(a[j], b[j]) *
                        std::polar(1.0, -2.0 * M_PI * double(k * j % n) / double(n));
            // The bound grows with the square root of n, as the size of a noise signal's bins
            // does; for n = 512 it is about 0.0023.
            ASSERT_NEAR(outRe.data()[k], want.real(), 1e-4 * std::sqrt(double(n))) << n << " " << k;
            ASSERT_NEAR(outIm.data()[k], want.imag(), 1e-4 * std::sqrt(double(n))) << n << " " << k;
        }
        fft.inverse(outRe.data(), outIm.data(), backRe.data(), backIm.data());
        for (std::size_t j = 0; j < n; ++j) {
            // The unscaled round trip returns n times the input, so the bound is scaled by n too
            // and amounts to 1e-4 per original sample.
            ASSERT_NEAR(backRe.data()[j], double(n) * a[j], 1e-4 * double(n)) << n << " " << j;
            ASSERT_NEAR(backIm.data()[j], double(n) * b[j], 1e-4 * double(n)) << n << " " << j;
        }
    }
    EXPECT_EQ(test::thrownMessage([] { ComplexFft tooSmall(1); }),
              "Complex FFT size must be at least two.");
}

} // namespace
} // namespace tk::dsp
