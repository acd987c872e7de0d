#pragma once

#include <string>

#include "dsp/base/DspException.h"

namespace tk::dsp::test {

// The message of the DspException that call() throws, or "no exception".
template <class Call>
std::string thrownMessage(Call&& call) {
    try {
        call();
    } catch (const DspException& e) {
        return e.what();
    }
    return "no exception";
}

} // namespace tk::dsp::test
