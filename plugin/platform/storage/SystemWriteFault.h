#pragma once

#include "core/platform/WriteFault.h"

namespace tk::qel {

// The write fault an errno value of a failed write, rename, create or flush
// stands for; 0 is none.
core::WriteFault writeFaultOfErrno(int error);

} // namespace tk::qel
