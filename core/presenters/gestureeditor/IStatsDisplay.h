#pragma once

#include <string>

namespace tk::qel::core {

// The four rows of the statistics panel, each a ready-formatted text.
// [message thread]
class IStatsDisplay {
public:
    virtual ~IStatsDisplay() = default;
    virtual void setPathLength(const std::string& text) = 0;
    virtual void setTravel(const std::string& text) = 0;
    virtual void setSpeed(const std::string& text) = 0;
    virtual void setCentroid(const std::string& text) = 0;
};

} // namespace tk::qel::core
