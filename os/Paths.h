// System paths: the path delimiter and the user's temporary folder.
#pragma once

#include <string>

namespace kv::os {

char16_t PathDelimiter();

// True when path names one place whatever the current folder is: POSIX, it
// begins with "/"; Windows, with a drive and its root (C:\) or a
// delimiter (the current drive's root, or a network share).
bool IsFullPath(const std::u16string& path);

// Why the user's temporary folder cannot be used.
enum class TempRefusal {
    None,         // it can be used
    NoPath,       // the system names no temporary folder
    CannotMake,   // it does not exist and cannot be made (its parent is missing or closed)
    NotAFolder,   // a link, a file or anything else that is not a folder of its own
    OtherOwner,   // it belongs to another account
    OpenToOthers, // other accounts may enter or change it
};

struct TempFolderQuery {
    std::u16string folder; // the folder looked at (also when refused; empty for NoPath)
    TempRefusal refusal = TempRefusal::None;
};

// The user's temporary folder as the system reports it (with or without a
// trailing delimiter), and whether it is safe to use.
// Windows: the temporary-path query. POSIX: a folder of this user's own
// inside $TMPDIR (else /tmp), made with mode 0700; refused when it is not a
// real folder (a symlink, say), is owned by another account, or is open to
// others.
TempFolderQuery QueryUserTempFolder();

} // namespace kv::os
