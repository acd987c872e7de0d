#pragma once

#include <stdexcept>

namespace tk::dsp {

// Every failure of a DSP component: a fixed English message per failure.
class DspException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tk::dsp
