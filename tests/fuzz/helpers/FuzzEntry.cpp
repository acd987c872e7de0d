// The libFuzzer entry of one fuzz program; QEL_FUZZ_TARGET names the target
// function of FuzzTargets.h it runs (tools/fuzz.sh builds one program each).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tk::qel::fuzz::QEL_FUZZ_TARGET(data, size);
}
