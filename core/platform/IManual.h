#pragma once

namespace tk::qel::core {

// The embedded user manual. [message thread]
class IManual {
public:
    virtual ~IManual() = default;
    // Writes the manual out and opens it with the system's default
    // application; no failure is reported.
    virtual void open() = 0;
};

} // namespace tk::qel::core
