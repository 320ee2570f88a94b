// The folder for the settings file and the temporary images.
#pragma once

#include <string>

#include "os/Paths.h"

namespace kv {

// The user's temporary folder ending in exactly one path delimiter, or empty
// when the system has none to offer or the one it has is refused.
std::u16string GetTempDirectory();

// The same, with the folder that was refused and why: folder ends in one
// delimiter whenever it is not empty.
os::TempFolderQuery QueryTempDirectory();

// path with one path delimiter appended unless it already ends in one; empty stays empty.
std::u16string IncludeTrailingPathDelimiter(const std::u16string& path);

} // namespace kv
