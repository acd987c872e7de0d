/*
 * Formats the rejected rate into the text handed to the base exception.
 */
#include "dsp/base/UnsupportedSampleRateException.h"

#include <cstdio>
#include <string>

namespace tk::dsp {
namespace {
std::string formatMessage(double sampleRate) {
    // 44100 becomes "44100.000000"; a rate too long for the buffer is cut to 63 characters, still
    // terminated.
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.6f", sampleRate);
    return std::string("Unsupported sample rate: ") + rate + ". Supported rate: 48000.";
}
} // namespace

UnsupportedSampleRateException::UnsupportedSampleRateException(double sampleRate)
    : DspException(formatMessage(sampleRate)) {}

} // namespace tk::dsp
