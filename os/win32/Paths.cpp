#include "os/Paths.h"

#include <windows.h>

#include "os/win32/TempPathQuery.h"

namespace kv::os {

namespace win32 {

std::wstring QueryTempPath(const TempPathFn& query)
{
    std::wstring buffer(MAX_PATH, L'\0');
    unsigned long length = query(MAX_PATH, buffer.data());
    // A path that grew between the two calls is asked for again too.
    for (int attempt = 0; attempt < 3 && length >= buffer.size(); ++attempt) {
        buffer.assign(length, L'\0');
        length = query(static_cast<unsigned long>(buffer.size()), buffer.data());
    }
    if (length >= buffer.size())
        return {};
    buffer.resize(length); // 0 on failure
    return buffer;
}

} // namespace win32

char16_t PathDelimiter()
{
    return u'\\';
}

bool IsFullPath(const std::u16string& path)
{
    const auto delimiter = [](char16_t c) { return c == u'\\' || c == u'/'; };
    if (!path.empty() && delimiter(path[0]))
        return true;
    // "C:tool" is relative to the drive's own current folder.
    const bool letter = path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    return letter && path[1] == u':' && delimiter(path[2]);
}

TempFolderQuery QueryUserTempFolder()
{
    const std::wstring path = win32::QueryTempPath([](unsigned long size, wchar_t* buffer) -> unsigned long {
        return ::GetTempPathW(size, buffer);
    });
    if (path.empty())
        return {u"", TempRefusal::NoPath};
    return {std::u16string(path.begin(), path.end()), TempRefusal::None};
}

} // namespace kv::os
