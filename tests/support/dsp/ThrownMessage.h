#pragma once

#include <string>

#include "dsp/base/DspException.h"

namespace tk::dsp::test {

// The message of the Exception (a DspException unless named) that call()
// throws, or "no exception".
template <class Exception = DspException, class Call>
std::string thrownMessage(Call&& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no exception";
}

} // namespace tk::dsp::test
