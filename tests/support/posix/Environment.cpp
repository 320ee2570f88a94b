#include "support/Environment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "os/Utf.h"

namespace kv::test {

ScopedEnvironment::ScopedEnvironment(const std::string& name, const std::u16string& value) : name_(name)
{
    if (const char* old = std::getenv(name.c_str()))
        previous_ = os::Utf8ToUtf16(old);
    ::setenv(name.c_str(), os::Utf16ToUtf8(value).c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (previous_)
        ::setenv(name_.c_str(), os::Utf16ToUtf8(*previous_).c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

// A temporary folder so deep that the plug-in's private folder still fits
// in a path, but no exchange file's name inside it does (ENAMETOOLONG, even
// for root).
UnwritableTemp UnwritableTempFor(const std::u16string& scratch)
{
    constexpr std::size_t kPathMax = 4096; // with its NUL
    constexpr std::size_t kExchangeName = 19; // "/Temp" + ten digits + ".tif"
    const std::string own = "/kelvoran-" + std::to_string(::geteuid());
    const std::size_t folderLength = kPathMax + 8 - kExchangeName; // the private folder's
    std::string temp = os::Utf16ToUtf8(scratch);
    while (temp.size() + own.size() < folderLength)
        temp += "/" + std::string(std::min<std::size_t>(200, folderLength - own.size() - temp.size() - 1), 'd');
    std::filesystem::create_directories(temp);
    return {os::Utf8ToUtf16(temp), scratch};
}

const char* const* TempVariables()
{
    static const char* const names[] = {"TMPDIR", nullptr};
    return names;
}

} // namespace kv::test

namespace kv::test {

void UseTemporaryFolder(const std::filesystem::path& folder)
{
    ::setenv("TMPDIR", folder.c_str(), 1);
}

} // namespace kv::test
