/*
 * Reads regular files through POSIX descriptors: a whole small file under a byte cap, or a file
 * kept open for positioned reads. Both check the opened descriptor with fstat and refuse anything
 * that is not a regular file.
 */
#include "os/FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/Utf.h"

namespace kv::os {
namespace {

// Closes the descriptor when it leaves scope, so every early return in ReadSmallFile releases it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> ReadSmallFile(const std::u16string& path, std::size_t maxBytes)
{
    // O_NONBLOCK: a FIFO planted at the path must not hang the open.
    const Descriptor fd(::open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        return std::nullopt;
    struct stat st {};
    // Refuses a file that is already too big before anything is allocated; growth after this point
    // is caught inside the loop.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        // End of file: the bytes gathered so far are the whole content, possibly empty.
        if (n == 0)
            return bytes;
        // The file may grow while it is read: the limit holds for what is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

RandomReader::~RandomReader() { Close(); }

void RandomReader::Close()
{
    if (handle_ != kInvalid)
        ::close(static_cast<int>(handle_));
    handle_ = kInvalid;
    size_ = 0;
}

bool RandomReader::Open(const std::u16string& path)
{
    Close();
    // O_NONBLOCK: a FIFO planted at the path must not hang the open.
    const int fd = ::open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    // A negative size would turn into a huge unsigned value, so it is refused as well.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

std::size_t RandomReader::ReadSome(uint64_t offset, void* buffer, std::size_t size)
{
    for (;;) {
        // pread leaves the descriptor's file position untouched, so reads at different offsets do
        // not disturb one another.
        const ssize_t n = ::pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and errors both give 0, and ReadAt treats either one as failure.
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

} // namespace kv::os
