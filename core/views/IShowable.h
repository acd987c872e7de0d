#pragma once

namespace tk::qel::core {

// An element that can be shown or hidden. [message thread]
class IShowable {
public:
    virtual ~IShowable() = default;
    virtual void setVisible(bool visible) = 0;
};

} // namespace tk::qel::core
