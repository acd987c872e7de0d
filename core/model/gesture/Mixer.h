#pragma once

#include <array>
#include <memory>

#include "core/model/settings/MixParameter.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IValueFactory;

// A gesture's mixer strip, every level in dB and 0 at construction: gain, the
// three equaliser bands and the send to the shared room reverb, one value per
// MixParameter (declared in kMixSettings). The model does not limit them; the
// controls that edit them do. [message thread]
class Mixer {
public:
    explicit Mixer(const IValueFactory& factory);

    // Does not check the parameter.
    IValue<float>& getValue(MixParameter parameter) { return *values_[indexOf(parameter)]; }
    const IValue<float>& getValue(MixParameter parameter) const {
        return *values_[indexOf(parameter)];
    }

    IValue<float>& getGainValue() { return getValue(MixParameter::Gain); }
    const IValue<float>& getGainValue() const { return getValue(MixParameter::Gain); }
    IValue<float>& getLowValue() { return getValue(MixParameter::Low); }
    const IValue<float>& getLowValue() const { return getValue(MixParameter::Low); }
    IValue<float>& getMidValue() { return getValue(MixParameter::Mid); }
    const IValue<float>& getMidValue() const { return getValue(MixParameter::Mid); }
    IValue<float>& getHighValue() { return getValue(MixParameter::High); }
    const IValue<float>& getHighValue() const { return getValue(MixParameter::High); }
    IValue<float>& getSendValue() { return getValue(MixParameter::Send); }
    const IValue<float>& getSendValue() const { return getValue(MixParameter::Send); }

private:
    std::array<std::unique_ptr<IValue<float>>, kMixParameterCount> values_;
};

} // namespace tk::qel::core
