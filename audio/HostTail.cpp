/*
 * Works out how long the output rings on once notes end. hostTailSeconds reduces a room to its
 * loudest usable send, and reverbTailSeconds turns that, the RT60 and the room's sides into
 * release plus onset plus decay, capped.
 */
#include "audio/HostTail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/engine/EngineConstants.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "dsp/spatial/RoomGeometry.h"

namespace tk::qel::audio {
namespace {
// The decay of the reverb per RT60, and its response's whole decay (96 dB:
// the product is exact in float).
constexpr double kDecayPerRT60Db = 60.0;
constexpr double kResponseDecayDb =
    static_cast<float>(kDecayPerRT60Db) * dsp::ReverbTailIRGenerator::kLengthInRT60;
} // namespace

double reverbTailSeconds(float rt60Seconds, float widthMetres, float heightMetres,
                         float depthMetres, float loudestSendDb) {
    // A send of -36 dB leaves 96 - 36 = 60 dB to fall, which takes exactly one RT60.
    const double above = static_cast<double>(loudestSendDb) + kResponseDecayDb;
    // The comparisons are negated so that NaN also ends here.
    if (!(above > 0.0) || !(rt60Seconds > 0.0f))
        return 0.0;
    // The min holds sends above 0 dB to the response's own length.
    const double decay =
        static_cast<double>(rt60Seconds) * std::min(above, kResponseDecayDb) / kDecayPerRT60Db;
    // The geometry takes depth before height, unlike this function's parameters.
    const dsp::RoomGeometry geometry =
        dsp::RoomGeometry::of(dsp::RoomGeometry::sanitizedSide(widthMetres),
                              dsp::RoomGeometry::sanitizedSide(depthMetres),
                              dsp::RoomGeometry::sanitizedSide(heightMetres));
    const double onset = 0.001 * static_cast<double>(geometry.onsetMilliseconds());
    const double tail = static_cast<double>(core::kReleaseSeconds) + onset + decay;
    // std::min would hand back a NaN sum unchanged, so non-finite sums go to the cap explicitly.
    return std::isfinite(tail) ? std::min(tail, kMaxHostTailSeconds) : kMaxHostTailSeconds;
}

double hostTailSeconds(const core::Room& room) {
    // Minus infinity stays if no gesture qualifies, which yields a tail of 0.
    float loudest = -std::numeric_limits<float>::infinity();
    for (const auto& gesture : room.getGestures()) {
        const float send = gesture->getMixer().getSendValue().get();
        // A gesture without a sound sends nothing; a NaN send is no level.
        if (!gesture->getSoundfileValue().get().empty() && !std::isnan(send))
            loudest = std::max(loudest, send);
    }
    return reverbTailSeconds(room.getRT60Value().get(), room.getWidthValue().get(),
                             room.getHeightValue().get(), room.getDepthValue().get(), loudest);
}

} // namespace tk::qel::audio
