/*
 * Whole-file questions and changes on Windows through the wide-character API. It answers whether a
 * path is a regular file, deletes files, copies and moves them over an existing target, and lists
 * a folder's files last written before the current process started. Failure is reported as false
 * or an empty list.
 */
#include "os/FileSystem.h"

#include <windows.h>

#include "os/win32/Handles.h"

namespace kv::os {

namespace {
const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
} // namespace

bool FileExists(const std::u16string& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // Without a reparse point the attributes alone decide, and a folder is not a file.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // A link: what counts is its target, reached by opening it.
    const win32::UniqueHandle target(::CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // Access 0 with FILE_FLAG_BACKUP_SEMANTICS lets a link to a folder be opened and judged. A
    // link whose target is missing fails to open and counts as absent.
    BY_HANDLE_FILE_INFORMATION info{};
    return target.IsValid() && ::GetFileInformationByHandle(target.Get(), &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFileAt(const std::u16string& path) { return ::DeleteFileW(Wide(path)) != FALSE; }

bool CopyFileOver(const std::u16string& from, const std::u16string& to)
{
    return ::CopyFileW(Wide(from), Wide(to), FALSE) != FALSE;
}

bool MoveFileOver(const std::u16string& from, const std::u16string& to)
{
    return ::MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

std::vector<std::u16string> FilesOlderThanThisProcess(const std::u16string& folder)
{
    std::vector<std::u16string> names;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return names;
    std::u16string pattern = folder;
    // A separator is added only when one is missing, so "C:\tmp" and "C:\tmp\" both search
    // "C:\tmp\*"; an empty folder gives "*".
    if (!pattern.empty() && pattern.back() != u'\\' && pattern.back() != u'/')
        pattern += u'\\';
    pattern += u'*';
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(Wide(pattern), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const DWORD skip = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        // Folders, links and devices are skipped, and only write times strictly earlier than the
        // process's creation time qualify.
        if ((found.dwFileAttributes & skip) == 0 && ::CompareFileTime(&found.ftLastWriteTime, &created) < 0)
            names.emplace_back(reinterpret_cast<const char16_t*>(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

} // namespace kv::os
