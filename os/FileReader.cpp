/*
 * Reads an exact span of the opened file, repeating the backend's partial reads until every byte
 * has arrived.
 */
#include "os/FileReader.h"

namespace kv::os {

bool RandomReader::ReadAt(uint64_t offset, void* buffer, std::size_t size)
{
    // Comparing size with size_ - offset avoids the overflow of offset + size, and offset <= size_
    // keeps that subtraction from wrapping.
    if (handle_ == kInvalid || offset > size_ || size > size_ - offset)
        return false;
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        const std::size_t n = ReadSome(offset, p, size);
        if (n == 0)
            return false;
        p += n;
        offset += n;
        size -= n;
    }
    return true;
}

} // namespace kv::os
