#pragma once

#include <memory>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IValueFactory;

// The part of the imported sound a gesture plays: trim start and end as
// ratios 0..1 of the sound (0 and 1 at construction), fade in and fade out as
// ratios of the kept part (0). [message thread]
class Segment {
public:
    explicit Segment(const IValueFactory& factory);

    IValue<float>& getTrimStartValue() { return *trimStart_; }
    const IValue<float>& getTrimStartValue() const { return *trimStart_; }
    IValue<float>& getTrimEndValue() { return *trimEnd_; }
    const IValue<float>& getTrimEndValue() const { return *trimEnd_; }
    IValue<float>& getFadeInValue() { return *fadeIn_; }
    const IValue<float>& getFadeInValue() const { return *fadeIn_; }
    IValue<float>& getFadeOutValue() { return *fadeOut_; }
    const IValue<float>& getFadeOutValue() const { return *fadeOut_; }

private:
    std::unique_ptr<IValue<float>> trimStart_;
    std::unique_ptr<IValue<float>> trimEnd_;
    std::unique_ptr<IValue<float>> fadeIn_;
    std::unique_ptr<IValue<float>> fadeOut_;
};

} // namespace tk::qel::core
