/*
 * Decides from a TIFF's own header and first directory whether the strips or tiles it lists all
 * lie inside the file. The header gives the byte order and the classic or BigTIFF layout, Layout
 * decodes every number, the directory's entries for strip (else tile) offsets and byte counts are
 * picked out, ReadArray expands each into numbers, and every start plus length is compared with
 * the file size. A read past the end gives CutShort; an unknown header, type or oversized table
 * gives Unchecked.
 */
#include "image/TiffExtent.h"

#include <cstdint>
#include <vector>

#include "os/FileReader.h"

namespace kv {

namespace {

constexpr uint16_t kStripOffsets = 273;
constexpr uint16_t kStripByteCounts = 279;
constexpr uint16_t kTileOffsets = 324;
constexpr uint16_t kTileByteCounts = 325;
// More entries or strips than any image the reader takes (24000 rows, or
// 24000 x 24000 pixels in tiles of 16 x 16) needs: not a file to check.
constexpr uint64_t kMaxEntries = 4096;
// 4194304 parts: 24000 x 24000 pixels in 16 x 16 tiles need 1500 x 1500 = 2250000.
constexpr uint64_t kMaxParts = 1u << 22;

// The layout of one of the two TIFF kinds in one byte order.
struct Layout {
    bool bigEndian = false;
    bool big = false; // BigTIFF: 8-byte counts and offsets, 20-byte entries

    uint64_t Number(const uint8_t* p, std::size_t bytes) const
    {
        uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(p[bigEndian ? bytes - 1 - i : i]) << (8 * i);
        return value;
    }
    std::size_t CountBytes() const { return big ? 8 : 2; } // the directory's entry count
    std::size_t EntryBytes() const { return big ? 20 : 12; }
    std::size_t FieldBytes() const { return big ? 8 : 4; } // an entry's count and its value or offset
};

struct Entry {
    uint16_t type = 0;
    uint64_t count = 0;
    const uint8_t* value = nullptr; // the entry's value field, FieldBytes() long
};

std::size_t TypeBytes(uint16_t type)
{
    switch (type) {
    case 3: // SHORT
        return 2;
    case 4: // LONG
        return 4;
    case 16: // LONG8 (BigTIFF)
        return 8;
    default:
        // Only the integer types that offsets and byte counts use; 0 makes ReadArray answer
        // Unknown.
        return 0;
    }
}

enum class ArrayRead { Done, Outside, Unknown };

// The numbers of an offsets or byte-counts entry, stored in the entry itself
// when they fit there and elsewhere in the file otherwise.
ArrayRead ReadArray(os::RandomReader& file, const Layout& layout, const Entry& entry, std::vector<uint64_t>& out)
{
    const std::size_t size = TypeBytes(entry.type);
    if (size == 0 || entry.count == 0 || entry.count > kMaxParts)
        return ArrayRead::Unknown;
    // With count at most 4194304 and size at most 8, total stays within 32 MiB.
    const std::size_t total = static_cast<std::size_t>(entry.count) * size;
    std::vector<uint8_t> bytes(total);
    // Values that fit in the entry's own field (two SHORTs in classic TIFF's 4 bytes, say) are
    // stored there; otherwise the field holds their offset.
    if (total <= layout.FieldBytes()) {
        bytes.assign(entry.value, entry.value + total);
    } else {
        const uint64_t at = layout.Number(entry.value, layout.FieldBytes());
        if (!file.ReadAt(at, bytes.data(), total))
            return ArrayRead::Outside;
    }
    out.resize(static_cast<std::size_t>(entry.count));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = layout.Number(bytes.data() + i * size, size);
    return ArrayRead::Done;
}

} // namespace

TiffExtent CheckTiffExtent(const std::u16string& fileName)
{
    os::RandomReader file;
    uint8_t header[16];
    // A file shorter than the 8-byte header is left to FreeImage, not called cut short.
    if (!file.Open(fileName) || !file.ReadAt(0, header, 8))
        return TiffExtent::Unchecked;
    Layout layout;
    if (header[0] == 'I' && header[1] == 'I')
        layout.bigEndian = false;
    else if (header[0] == 'M' && header[1] == 'M')
        layout.bigEndian = true;
    else
        return TiffExtent::Unchecked;
    const uint64_t magic = layout.Number(header + 2, 2);
    if (magic != 42 && magic != 43)
        return TiffExtent::Unchecked;
    layout.big = magic == 43;
    // BigTIFF's header is 16 bytes, with its directory offset at byte 8.
    if (layout.big && !file.ReadAt(0, header, 16))
        return TiffExtent::CutShort;
    const uint64_t directory = layout.big ? layout.Number(header + 8, 8) : layout.Number(header + 4, 4);

    uint8_t countBytes[8];
    if (!file.ReadAt(directory, countBytes, layout.CountBytes()))
        return TiffExtent::CutShort;
    const uint64_t entries = layout.Number(countBytes, layout.CountBytes());
    if (entries > kMaxEntries)
        return TiffExtent::Unchecked;
    // At most 4096 entries of 20 bytes: 81920 bytes.
    std::vector<uint8_t> table(static_cast<std::size_t>(entries) * layout.EntryBytes());
    if (!file.ReadAt(directory + layout.CountBytes(), table.data(), table.size()))
        return TiffExtent::CutShort;

    Entry offsets[2];    // strips, tiles
    Entry byteCounts[2]; // strips, tiles
    for (std::size_t i = 0; i < entries; ++i) {
        const uint8_t* e = table.data() + i * layout.EntryBytes();
        const uint64_t tag = layout.Number(e, 2);
        Entry entry;
        entry.type = static_cast<uint16_t>(layout.Number(e + 2, 2));
        entry.count = layout.Number(e + 4, layout.FieldBytes());
        // Classic entries hold a tag, a type, a 4-byte count and a 4-byte value; BigTIFF widens
        // both of the last to 8. value points into table, which outlives every use.
        entry.value = e + 4 + layout.FieldBytes();
        if (tag == kStripOffsets)
            offsets[0] = entry;
        else if (tag == kStripByteCounts)
            byteCounts[0] = entry;
        else if (tag == kTileOffsets)
            offsets[1] = entry;
        else if (tag == kTileByteCounts)
            byteCounts[1] = entry;
    }
    // An entry left default has a null value, so strips win whenever StripOffsets is present.
    const int kind = offsets[0].value != nullptr ? 0 : 1;
    std::vector<uint64_t> starts;
    std::vector<uint64_t> lengths;
    for (auto [entry, numbers] : {std::pair{&offsets[kind], &starts}, std::pair{&byteCounts[kind], &lengths}}) {
        if (entry->value == nullptr)
            return TiffExtent::Unchecked;
        const ArrayRead read = ReadArray(file, layout, *entry, *numbers);
        if (read == ArrayRead::Outside)
            return TiffExtent::CutShort;
        if (read == ArrayRead::Unknown)
            return TiffExtent::Unchecked;
    }
    if (starts.size() != lengths.size())
        return TiffExtent::Unchecked;
    const uint64_t size = file.Size();
    for (std::size_t i = 0; i < starts.size(); ++i)
        if (starts[i] > size || lengths[i] > size - starts[i])
            return TiffExtent::CutShort;
    return TiffExtent::Whole;
}

} // namespace kv
