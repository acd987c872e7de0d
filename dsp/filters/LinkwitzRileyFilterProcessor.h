#pragma once

#include <memory>
#include <vector>

#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"

namespace tk::dsp {

class IBiquadFilterProcessor;
class IFactory;

// Two cascaded Butterworth low-pass sections (Q 1/sqrt(2)) give the low band,
// two high-pass sections the high band: LR4 = Butterworth squared. Starts at
// 1000 Hz. process() is const for its callers but advances the sections' state;
// one object serves one signal on one thread.
class LinkwitzRileyFilterProcessor final : public ILinkwitzRileyFilterProcessor {
public:
    LinkwitzRileyFilterProcessor(float sampleRate, const IFactory& factory);
    ~LinkwitzRileyFilterProcessor() override;

    void setCrossOverFrequency(float frequencyHz) override;
    void process(const std::vector<float>& input, std::vector<float>& low,
                 std::vector<float>& high) const override;

private:
    float crossOver_ = 1000.0f;
    std::unique_ptr<IBiquadFilterProcessor> lowPass1_;
    std::unique_ptr<IBiquadFilterProcessor> lowPass2_;
    std::unique_ptr<IBiquadFilterProcessor> highPass1_;
    std::unique_ptr<IBiquadFilterProcessor> highPass2_;
};

} // namespace tk::dsp
