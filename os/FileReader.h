// Reads a whole small file, opened read-only and shared with other readers
// only (nobody may write it while it is read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv::os {

// The file's bytes, or nothing when it does not exist, is not a regular file,
// cannot be opened or read, or holds more than maxBytes (so that a damaged or
// hostile file cannot make the caller allocate without bound).
std::optional<std::string> ReadSmallFile(const std::u16string& path, std::size_t maxBytes);

// A regular file opened read-only (shared with other readers only), read at
// any offset. Closed by the destructor.
class RandomReader {
public:
    RandomReader() = default;
    ~RandomReader();
    RandomReader(const RandomReader&) = delete;
    RandomReader& operator=(const RandomReader&) = delete;

    // False when the path names no regular file or it cannot be opened.
    bool Open(const std::u16string& path);
    // The file's size when it was opened.
    uint64_t Size() const { return size_; }
    // Exactly size bytes from offset, or false (past the end, a failed read).
    bool ReadAt(uint64_t offset, void* buffer, std::size_t size);

private:
    void Close();
    // One system read of at most size bytes at offset (the backend's part);
    // 0 on failure or at the end.
    std::size_t ReadSome(uint64_t offset, void* buffer, std::size_t size);

    static constexpr std::intptr_t kInvalid = -1;
    std::intptr_t handle_ = kInvalid;
    uint64_t size_ = 0;
};

} // namespace kv::os
