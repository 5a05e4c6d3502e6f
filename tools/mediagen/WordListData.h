#pragma once
namespace mediagen {
// Lines of "WORD clue", newline separated.
extern const char* const kWordListText;
}  // namespace mediagen
