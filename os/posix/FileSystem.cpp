/*
 * Answers questions about whole files with POSIX calls on paths converted to UTF-8. Finding files
 * left by earlier processes needs this process's start time, taken from /proc as the boot time
 * plus the start ticks after boot. A copy streams through a buffer into a FileWriter, which
 * creates or truncates the target.
 */
#include "os/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "os/File.h"
#include "os/Utf.h"

namespace kv::os {

namespace {

// When this process started, in seconds since the epoch (0 when unknown):
// the system's boot time plus the process's start in clock ticks after it.
long long ProcessStartSeconds()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')'); // the program's name may hold blanks
    if (close == std::string::npos)
        return 0;
    // Fields after the closing parenthesis begin at field 3, which is why the count starts at 3.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    // Field 22 holds the start in clock ticks after boot; e.g. 12345 ticks at 100 per second add
    // 123 seconds to btime.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            startTicks = std::stoull(field);
    std::ifstream system("/proc/stat");
    long long boot = 0;
    for (std::string line; std::getline(system, line);)
        if (line.rfind("btime ", 0) == 0)
            boot = std::stoll(line.substr(6));
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // Zero when either source failed, and FilesOlderThanThisProcess then lists nothing.
    return boot > 0 && ticks > 0 ? boot + static_cast<long long>(startTicks / static_cast<unsigned long long>(ticks)) : 0;
}

} // namespace

bool FileExists(const std::u16string& path)
{
    struct stat s{};
    // stat follows links, so a link to a regular file counts and a dangling link does not.
    return !path.empty() && ::stat(Utf16ToUtf8(path).c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool DeleteFileAt(const std::u16string& path)
{
    return ::unlink(Utf16ToUtf8(path).c_str()) == 0;
}

bool CopyFileOver(const std::u16string& from, const std::u16string& to)
{
    const int in = ::open(Utf16ToUtf8(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    FileWriter out;
    bool ok = out.Create(to);
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n <= 0) {
            // A read of 0 is a clean end and a negative one fails the copy; a failed Create skips
            // the loop but still closes the input.
            ok = n == 0;
            break;
        }
        ok = out.Write(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok;
}

bool MoveFileOver(const std::u16string& from, const std::u16string& to)
{
    return ::rename(Utf16ToUtf8(from).c_str(), Utf16ToUtf8(to).c_str()) == 0;
}

std::vector<std::u16string> FilesOlderThanThisProcess(const std::u16string& folder)
{
    std::vector<std::u16string> names;
    const long long started = ProcessStartSeconds();
    DIR* dir = started > 0 ? ::opendir(Utf16ToUtf8(folder).c_str()) : nullptr;
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat s {};
        // Without following links, a link reports as a link and fails S_ISREG; because the times
        // are whole seconds, a file written within the second of the start is not listed.
        if (::fstatat(::dirfd(dir), entry->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode) &&
            s.st_mtime < started)
            names.push_back(Utf8ToUtf16(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

} // namespace kv::os
