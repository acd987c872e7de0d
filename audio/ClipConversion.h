#pragma once

#include <vector>

#include "core/model/sound/AudioClip.h"

namespace tk::qel::audio {

// Sample-rate conversion of a whole channel (very-high quality, linear
// phase), fed to the converter in blocks so that its memory stays that of
// the input and the result. The result holds exactly round(destinationRate * n /
// sourceRate) samples (halves away from zero), time-aligned with the input
// (sample i of the result sits at input time i * sourceRate /
// destinationRate) and flushed: the filter's tail is included up to that
// length. Equal rates return a copy (made in blocks, stopping as the
// conversion does); an empty input returns an empty vector.
// Throws InvalidSampleRateException "Resampler sample rates must be positive"
// when a rate is not greater than 0, and std::runtime_error when the work
// running on this thread is asked to stop (core/platform/WorkStopScope.h),
// between blocks. Allocates freely: for the message thread
// (imports), never the audio thread.
std::vector<float> resampleChannel(const std::vector<float>& samples, double sourceRate,
                                   double destinationRate);

// Every channel of the clip converted with resampleChannel; the result has
// the clip's channel count at destinationRate. Equal rates return a copy.
// Throws InvalidSampleRateException as above.
core::AudioClip resampleClip(const core::AudioClip& clip, double destinationRate);

} // namespace tk::qel::audio
