#pragma once

namespace tk::qel::core {

// A progress bar. [message thread]
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    // A ratio; the bar clamps it to 0..1.
    virtual void setProgress(float progress) = 0;
};

} // namespace tk::qel::core
