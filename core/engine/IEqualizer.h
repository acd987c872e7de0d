#pragma once

namespace tk::qel::core {

// A player's three-band equaliser. Gains are linear amplitude factors.
// [message thread]
class IEqualizer {
public:
    virtual ~IEqualizer() = default;
    // 250 Hz low shelf.
    virtual void setLowGain(float gain) = 0;
    // 1 kHz peak.
    virtual void setMidGain(float gain) = 0;
    // 4 kHz high shelf.
    virtual void setHighGain(float gain) = 0;
};

} // namespace tk::qel::core
