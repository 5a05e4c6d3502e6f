#pragma once

namespace Vexa {

// The key numbers the text fields and lists react to, as key messages carry them.
enum FieldKey : int {
    kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyEscape = 27, kKeyPageUp = 33, kKeyPageDown = 34,
    kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46,
};

} // namespace Vexa
