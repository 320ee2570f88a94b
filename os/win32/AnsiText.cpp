/*
 * Bridges UTF-16 and the Windows ANSI code page: it decodes bytes in that code page and finds a
 * path spelling that a program limited to it can open. When a path does not survive a round trip
 * through the code page, the folder's short form is tried with the file name appended.
 */
#include "os/AnsiText.h"

#include <windows.h>

namespace kv::os {

std::u16string DecodeAnsi(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const UINT codePage = ::GetACP();
    const int size = static_cast<int>(bytes.size());
    // With no output buffer, this first call only measures the count of UTF-16 units needed.
    const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::u16string text(static_cast<std::size_t>(n), u'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), n);
    return text;
}

namespace {

// True when text comes back unchanged from the ANSI code page, with no
// character replaced by a default or a best fit on the way.
bool SurvivesAnsi(const std::u16string& text)
{
    if (text.empty())
        return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    const int length = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &lossy);
    // WC_NO_BEST_FIT_CHARS sends unmappable characters to the default character, so they set lossy
    // instead of becoming look-alikes.
    if (n <= 0 || lossy)
        return false;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), n, nullptr, &lossy);
    // Decoding back and comparing catches any change that lossy does not report.
    return !lossy && DecodeAnsi(bytes) == text;
}

std::u16string ShortPath(const std::u16string& path)
{
    const auto* wide = reinterpret_cast<const wchar_t*>(path.c_str());
    const DWORD needed = ::GetShortPathNameW(wide, nullptr, 0);
    if (needed == 0)
        return {};
    std::u16string buffer(needed, u'\0');
    const DWORD n = ::GetShortPathNameW(wide, reinterpret_cast<wchar_t*>(buffer.data()), needed);
    // n >= needed means the buffer was too small for the result, and empty is returned.
    if (n == 0 || n >= needed)
        return {};
    buffer.resize(n);
    return buffer;
}

} // namespace

std::u16string PathForAnsiProgram(const std::u16string& path)
{
    if (SurvivesAnsi(path))
        return path;
    // The folder exists (the output file does not yet): its short form, then the name.
    const auto slash = path.find_last_of(u"\\/");
    // A bare name has no folder to shorten, so there is nothing to fall back on.
    if (slash == std::u16string::npos)
        return {};
    std::u16string folder = ShortPath(path.substr(0, slash + 1));
    if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/')
        folder += u'\\';
    // Only the folder is shortened, so the file name must itself survive the code page or the
    // result is empty.
    const std::u16string shortPath = folder.empty() ? folder : folder + path.substr(slash + 1);
    return !shortPath.empty() && SurvivesAnsi(shortPath) ? shortPath : std::u16string();
}

} // namespace kv::os
