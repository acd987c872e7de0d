#pragma once

namespace tk::qel::core {

// The live reverb's room size, in metres. [message thread]
class IReverbDimensions {
public:
    virtual ~IReverbDimensions() = default;
    virtual void setWidth(float metres) = 0;
    virtual void setHeight(float metres) = 0;
    virtual void setDepth(float metres) = 0;
};

} // namespace tk::qel::core
