/*
 * Opens files for writing through POSIX descriptors, either truncating whatever is there or
 * insisting on a fresh name, and writes buffers whole by looping over partial writes. Each open
 * first closes the descriptor already held.
 */
#include "os/File.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "os/Utf.h"

namespace kv::os {

FileWriter::~FileWriter() { Close(); }

bool FileWriter::Create(const std::u16string& path)
{
    Close();
    // Follows a symbolic link at the path and truncates its target; the mode 0666 is narrowed by
    // the umask.
    const int fd = ::open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    handle_ = fd;
    return true;
}

bool FileWriter::CreateNew(const std::u16string& path)
{
    Close();
    // O_EXCL with O_CREAT fails on any existing name, a dangling link too.
    const int fd = ::open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    handle_ = fd;
    return true;
}

bool FileWriter::Write(const void* data, std::size_t bytes)
{
    if (!IsOpen())
        return false;
    auto* p = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(static_cast<int>(handle_), p, bytes);
        // An interrupted write is retried; a zero or failed write returns false and leaves the
        // bytes already written in place.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

void FileWriter::Close()
{
    if (IsOpen())
        ::close(static_cast<int>(handle_));
    handle_ = kInvalid;
}

} // namespace kv::os
