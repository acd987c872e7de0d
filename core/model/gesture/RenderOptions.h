#pragma once

#include <memory>

#include "core/model/gesture/RenderOptionsData.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IValueFactory;

// A gesture's render switches as observable values: direct sound and first-
// and second-order reflections on, third and fourth order off, Doppler 100 %
// at construction. [message thread]
class RenderOptions {
public:
    explicit RenderOptions(const IValueFactory& factory);

    IValue<bool>& getDirectValue() { return *direct_; }
    const IValue<bool>& getDirectValue() const { return *direct_; }
    IValue<bool>& getFirstOrderReflectionsValue() { return *firstOrder_; }
    const IValue<bool>& getFirstOrderReflectionsValue() const { return *firstOrder_; }
    IValue<bool>& getSecondOrderReflectionsValue() { return *secondOrder_; }
    const IValue<bool>& getSecondOrderReflectionsValue() const { return *secondOrder_; }
    IValue<bool>& getThirdOrderReflectionsValue() { return *thirdOrder_; }
    const IValue<bool>& getThirdOrderReflectionsValue() const { return *thirdOrder_; }
    IValue<bool>& getFourthOrderReflectionsValue() { return *fourthOrder_; }
    const IValue<bool>& getFourthOrderReflectionsValue() const { return *fourthOrder_; }
    IValue<float>& getDopplerValue() { return *doppler_; }
    const IValue<float>& getDopplerValue() const { return *doppler_; }

    // The six current values as one record.
    RenderOptionsData get() const;
    // Sets the six values in field order; each one that changes notifies its
    // own listeners at once, so one call may notify up to six times.
    void set(const RenderOptionsData& options);

private:
    std::unique_ptr<IValue<bool>> direct_;
    std::unique_ptr<IValue<bool>> firstOrder_;
    std::unique_ptr<IValue<bool>> secondOrder_;
    std::unique_ptr<IValue<bool>> thirdOrder_;
    std::unique_ptr<IValue<bool>> fourthOrder_;
    std::unique_ptr<IValue<float>> doppler_;
};

} // namespace tk::qel::core
