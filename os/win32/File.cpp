/*
 * Writes files on Windows through a FileWriter that holds one native handle stored as an integer.
 * Create makes or truncates a file, CreateNew makes one only where nothing has that name, Write
 * sends a buffer in pieces, and Close or the destructor releases the handle. Each open closes any
 * earlier handle first, so one writer never holds two.
 */
#include "os/File.h"

#include <windows.h>

namespace kv::os {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows strings are UTF-16");

namespace {
HANDLE AsHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
} // namespace

FileWriter::~FileWriter() { Close(); }

bool FileWriter::Create(const std::u16string& path)
{
    Close();
    // Share mode 0 keeps any other open of the file out while this handle is held.
    HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool FileWriter::CreateNew(const std::u16string& path)
{
    Close();
    // CREATE_NEW fails on any existing name; the reparse-point flag keeps a
    // link from being followed in any case.
    HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool FileWriter::Write(const void* data, std::size_t bytes)
{
    if (!IsOpen())
        return false;
    auto* p = static_cast<const char*>(data);
    while (bytes > 0) {
        // WriteFile takes a DWORD count, so buffers above 1 GiB (0x40000000) go in pieces; a 3 GiB
        // buffer needs at least three calls.
        const DWORD chunk = bytes > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes);
        DWORD written = 0;
        // A call that writes zero bytes counts as failure, so the loop cannot repeat without
        // making progress.
        if (!::WriteFile(AsHandle(handle_), p, chunk, &written, nullptr) || written == 0)
            return false;
        p += written;
        bytes -= written;
    }
    return true;
}

void FileWriter::Close()
{
    if (IsOpen())
        ::CloseHandle(AsHandle(handle_));
    handle_ = kInvalid;
}

} // namespace kv::os
