#pragma once

namespace Vexa {

// The key numbers the framework's own widgets and debug keys react to, as key messages carry them.
enum FieldKey : int {
    kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyCtrl = 17, kKeyAlt = 18, kKeyEscape = 27, kKeyPageUp = 33,
    kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
    kKeyDelete = 46, kKeyF2 = 113, kKeyF3 = 114, kKeyF8 = 119, kKeyF10 = 121, kKeyF11 = 122,
};

} // namespace Vexa
