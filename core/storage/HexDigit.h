#pragma once

namespace tk::qel::core {

// The value of one hexadecimal digit of either case (0 to 15); -1 for any
// other character. [any thread]
int hexDigitValue(char c);

} // namespace tk::qel::core
