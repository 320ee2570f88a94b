#include "os/AnsiText.h"

#include "os/Utf.h"

namespace kv::os {

// The systems this backend serves speak UTF-8 on their consoles.
std::u16string DecodeAnsi(std::string_view bytes) { return Utf8ToUtf16(bytes); }

std::u16string PathForAnsiProgram(const std::u16string& path) { return path; }

} // namespace kv::os
