// Text that a console program writes, in the system's 8-bit encoding.
#pragma once

#include <string>
#include <string_view>

namespace kv::os {

// Decodes bytes from the system's ANSI code page (Windows: the code page
// GetACP reports; POSIX: UTF-8, invalid bytes replaced by U+FFFD).
std::u16string DecodeAnsi(std::string_view bytes);

// path in a form that a program reading its arguments in the ANSI code page
// receives intact: path itself when it survives the round trip through that
// code page; otherwise (Windows) the short 8.3 form of its folder followed by
// its own name; empty when neither survives (short names are off, say).
// POSIX: path itself, the system's encoding holding every character.
std::u16string PathForAnsiProgram(const std::u16string& path);

} // namespace kv::os
