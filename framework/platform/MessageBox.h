#pragma once

#include <string>
#include <vector>

namespace Vexa {

// Flags and answers kept as the Windows values callers already use.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

// Shows a message box and returns the answer. Without a display (tests, CI) the text goes to
// stderr and the default answer (the first button) comes back at once: it never blocks.
int PlatformMessageBox(const std::string& text, const std::string& caption, unsigned flags);
// A box with buttons of the caller's naming; returns the index of the one pressed. Escape, closing
// the box, or no display at all (the text then goes to stderr) give escapeIndex.
int PlatformChoiceBox(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons,
                      int escapeIndex);

} // namespace Vexa
