/*
 * Checks the exact message text of two exception types and the types they can be caught as, and
 * that a default-constructed channel view is empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dsp/base/BufferView.h"
#include "dsp/base/UnsupportedSampleRateException.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"

namespace tk::dsp {
namespace {

TEST(DspException, UnsupportedRateStatesTheRateWithSixDecimals) {
    // The rate keeps six decimals even when it is a whole number, and the comparison covers the
    // full text, closing full stop included.
    const UnsupportedSampleRateException e(44100.0);
    EXPECT_EQ(std::string(e.what()),
              "Unsupported sample rate: 44100.000000. Supported rate: 48000.");
}

TEST(DspException, SizeMismatchStatesBothSizesAsPlainIntegers) {
    const HrtfDatasetSizeMismatchException e(10, 12);
    EXPECT_EQ(std::string(e.what()),
              "HRTF dataset size mismatch: expected 10 bytes, got 12 bytes.");
}

TEST(DspException, BothSubclassesAreCaughtAsDspExceptionAndAsRuntimeError) {
    EXPECT_THROW(throw UnsupportedSampleRateException(96000.0), DspException);
    EXPECT_THROW(throw HrtfDatasetSizeMismatchException(1, 2), DspException);
    EXPECT_THROW(throw UnsupportedSampleRateException(96000.0), std::runtime_error);
    EXPECT_THROW(throw HrtfDatasetSizeMismatchException(1, 2), std::runtime_error);
}

TEST(BufferView, AnEmptyViewHasNoChannelPointers) {
    const BufferView view;
    EXPECT_EQ(view.numChannels, 0u);
    EXPECT_EQ(view.numFrames, 0u);
    // Goes over the whole pointer array, although no channel is in use, so a slot left
    // uninitialised would show up here.
    for (float* p : view.channels)
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(BufferView::maxChannels, 16u);
}

} // namespace
} // namespace tk::dsp
