#pragma once

#include <memory>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IValueFactory;

// A gesture's mixer strip, every level in dB and 0 at construction: gain, the
// three equaliser bands and the send to the shared room reverb. The model does
// not limit them; the controls that edit them do. Message thread only.
class Mixer {
public:
    explicit Mixer(const IValueFactory& factory);

    IValue<float>& getGainValue() { return *gain_; }
    const IValue<float>& getGainValue() const { return *gain_; }
    IValue<float>& getLowValue() { return *low_; }
    const IValue<float>& getLowValue() const { return *low_; }
    IValue<float>& getMidValue() { return *mid_; }
    const IValue<float>& getMidValue() const { return *mid_; }
    IValue<float>& getHighValue() { return *high_; }
    const IValue<float>& getHighValue() const { return *high_; }
    IValue<float>& getSendValue() { return *send_; }
    const IValue<float>& getSendValue() const { return *send_; }

private:
    std::unique_ptr<IValue<float>> gain_;
    std::unique_ptr<IValue<float>> low_;
    std::unique_ptr<IValue<float>> mid_;
    std::unique_ptr<IValue<float>> high_;
    std::unique_ptr<IValue<float>> send_;
};

} // namespace tk::qel::core
