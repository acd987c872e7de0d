#pragma once

namespace tk::qel::core {

// The level of a player's reverb send, as a linear amplitude factor.
// [message thread]
class ISend {
public:
    virtual ~ISend() = default;
    virtual void setSend(float level) = 0;
};

} // namespace tk::qel::core
