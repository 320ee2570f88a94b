/*
 * Reads files on Windows in two ways. ReadSmallFile loads a whole disk file into a string and
 * refuses it past a byte limit. RandomReader keeps one handle open, with the file's size, for
 * reads at any offset. Both open existing files for reading, shared only with other readers, and
 * reject anything that is not a disk file, such as a pipe or a device. FileHandle closes the
 * handle used by ReadSmallFile on every return path.
 */
#include "os/FileReader.h"

#include <windows.h>

#include "os/win32/Handles.h"

namespace kv::os {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle()
    {
        if (h_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

} // namespace

std::optional<std::string> ReadSmallFile(const std::u16string& path, std::size_t maxBytes)
{
    // Shared with readers, not with writers.
    const FileHandle file(::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE || ::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return std::nullopt;
    LARGE_INTEGER size{};
    // The size is checked before any read, so a large file is refused at once; with maxBytes 1000,
    // a 5000-byte file returns nullopt without being read.
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &n, nullptr))
            return std::nullopt;
        if (n == 0)
            return bytes;
        // Checked again for each chunk, because the file can grow after its size was taken.
        if (bytes.size() + n > maxBytes)
            return std::nullopt;
        bytes.append(buffer, n);
    }
}

RandomReader::~RandomReader() { Close(); }

void RandomReader::Close()
{
    if (handle_ != kInvalid)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kInvalid;
    size_ = 0;
}

bool RandomReader::Open(const std::u16string& path)
{
    Close();
    win32::UniqueHandle file(::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                                           FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsValid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0)
        return false;
    // The handle leaves UniqueHandle only after every check has passed, so a failed Open closes it
    // and leaves the reader closed with size 0.
    handle_ = reinterpret_cast<std::intptr_t>(file.Release());
    size_ = static_cast<uint64_t>(size.QuadPart);
    return true;
}

std::size_t RandomReader::ReadSome(uint64_t offset, void* buffer, std::size_t size)
{
    // A synchronous handle reads at the offset the OVERLAPPED names.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // At most 1 GiB per call, so callers may get a short count; 0 means failure or the end of the
    // file.
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD n = 0;
    return ::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, chunk, &n, &at) ? n : 0;
}

} // namespace kv::os
