#pragma once

namespace tk::qel::core {

// A level (a player's or the master's) as a linear amplitude factor.
// [message thread]
class IGain {
public:
    virtual ~IGain() = default;
    virtual void setGain(float gain) = 0;
};

} // namespace tk::qel::core
