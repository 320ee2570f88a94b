// CheckTiffExtent on TIFF files made byte by byte (both byte orders, classic
// TIFF and BigTIFF, strips and tiles, value arrays inside the entry and
// elsewhere) and on the writer's own files, whole and cut at every place
// that matters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image/TiffExtent.h"
#include "image/uImage.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

using kv::TiffExtent;

struct Layout {
    bool bigEndian = false;
    bool big = false;   // BigTIFF
    bool tiles = false; // tile tags instead of strip tags
    int parts = 1;      // strips or tiles
    uint16_t type = 4;  // of the offsets and byte counts: 3 SHORT, 4 LONG, 16 LONG8
};

constexpr std::size_t kPartBytes = 6;

class Bytes {
public:
    explicit Bytes(bool bigEndian) : bigEndian_(bigEndian) {}
    void Put(uint64_t value, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            data.push_back(static_cast<uint8_t>(value >> (8 * (bigEndian_ ? n - 1 - i : i))));
    }
    std::vector<uint8_t> data;

private:
    bool bigEndian_;
};

std::size_t TypeSize(uint16_t type) { return type == 3 ? 2 : type == 4 ? 4 : 8; }

// Header, directory (offsets and byte counts), the value arrays that do not
// fit in their entries, then the parts' data at the end of the file.
// Where each region starts is given back, for the cuts.
struct Made {
    std::vector<uint8_t> bytes;
    std::size_t directory = 0, arrays = 0, data = 0;
};

Made MakeTiff(const Layout& l)
{
    const std::size_t field = l.big ? 8 : 4;
    const std::size_t header = l.big ? 16 : 8;
    const std::size_t directoryBytes = (l.big ? 8 : 2) + 2 * (l.big ? 20 : 12) + field;
    const std::size_t arrayBytes = l.parts * TypeSize(l.type);
    const bool inlineArrays = arrayBytes <= field;
    Made made;
    made.directory = header;
    made.arrays = header + directoryBytes;
    made.data = made.arrays + (inlineArrays ? 0 : 2 * arrayBytes);

    Bytes b(l.bigEndian);
    b.data = {static_cast<uint8_t>(l.bigEndian ? 'M' : 'I'), static_cast<uint8_t>(l.bigEndian ? 'M' : 'I')};
    b.Put(l.big ? 43 : 42, 2);
    if (l.big) {
        b.Put(8, 2);
        b.Put(0, 2);
    }
    b.Put(made.directory, field);
    b.Put(2, l.big ? 8 : 2);
    const uint16_t tags[2] = {static_cast<uint16_t>(l.tiles ? 324 : 273), static_cast<uint16_t>(l.tiles ? 325 : 279)};
    for (int t = 0; t < 2; ++t) {
        b.Put(tags[t], 2);
        b.Put(l.type, 2);
        b.Put(static_cast<uint64_t>(l.parts), field);
        if (inlineArrays) {
            const std::size_t start = b.data.size();
            for (int p = 0; p < l.parts; ++p)
                b.Put(t == 0 ? made.data + p * kPartBytes : kPartBytes, TypeSize(l.type));
            b.data.resize(start + field, 0);
        } else {
            b.Put(made.arrays + t * arrayBytes, field);
        }
    }
    b.Put(0, field); // no next directory
    if (!inlineArrays)
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < l.parts; ++p)
                b.Put(t == 0 ? made.data + p * kPartBytes : kPartBytes, TypeSize(l.type));
    EXPECT_EQ(b.data.size(), made.data);
    b.data.resize(made.data + l.parts * kPartBytes, 0x55);
    made.bytes = b.data;
    return made;
}

struct LayoutCase {
    const char* name;
    Layout layout;
};

TEST(TiffExtent, WholeFilesPassAndEveryCutIsFound)
{
    const LayoutCase cases[] = {
        {"one strip, II", {false, false, false, 1, 4}},
        {"three strips, MM, arrays elsewhere", {true, false, false, 3, 4}},
        {"two strips, SHORT arrays in the entry", {false, false, false, 2, 3}},
        {"four tiles, MM", {true, false, true, 4, 4}},
        {"BigTIFF, two tiles, LONG8", {false, true, true, 2, 16}},
        {"BigTIFF, MM, one strip, LONG", {true, true, false, 1, 4}},
        {"BigTIFF, three strips, arrays elsewhere", {false, true, false, 3, 16}},
    };
    kv::test::TempFolder folder;
    const auto path = folder / "t.tif";
    for (const LayoutCase& c : cases) {
        const Made made = MakeTiff(c.layout);
        kv::test::WriteBytes(path, made.bytes);
        EXPECT_EQ(kv::CheckTiffExtent(path.u16string()), TiffExtent::Whole) << c.name;
        // Cut inside the directory, inside the value arrays (where there are
        // any), inside the first part, and by the last byte.
        std::vector<std::size_t> cuts = {made.directory + 3, made.data + 1, made.bytes.size() - 1};
        if (made.arrays != made.data)
            cuts.push_back(made.arrays + 1);
        for (std::size_t cut : cuts) {
            std::vector<uint8_t> bytes = made.bytes;
            bytes.resize(cut);
            kv::test::WriteBytes(path, bytes);
            EXPECT_EQ(kv::CheckTiffExtent(path.u16string()), TiffExtent::CutShort) << c.name << ", cut at " << cut;
        }
    }
}

TEST(TiffExtent, WhatIsNoTiffIsLeftToFreeImage)
{
    kv::test::TempFolder folder;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', 'y'}},
        {"PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}},
        {"TIFF byte order, wrong magic", {'I', 'I', 41, 0, 8, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        kv::test::WriteBytes(folder / "f.tif", c.bytes);
        EXPECT_EQ(kv::CheckTiffExtent(folder.File("f.tif")), TiffExtent::Unchecked) << c.name;
    }
    EXPECT_EQ(kv::CheckTiffExtent(folder.File("missing.tif")), TiffExtent::Unchecked);
    // A folder of that name is no file.
    std::filesystem::create_directory(folder / "dir.tif");
    EXPECT_EQ(kv::CheckTiffExtent(folder.File("dir.tif")), TiffExtent::Unchecked);
}

TEST(TiffExtent, TheWritersFilesWholeAndCut)
{
    kv::test::TempFolder folder;
    const std::vector<float> plane(6 * 5, 1000.0f);
    for (bool colour : {false, true}) {
        ASSERT_TRUE(WriteTiff16(plane.data(), plane.data(), plane.data(), 1.0f, 6, 5, colour, folder.File("w.tif")));
        EXPECT_EQ(kv::CheckTiffExtent(folder.File("w.tif")), TiffExtent::Whole) << colour;
        std::vector<uint8_t> bytes = kv::test::ReadBytes(folder / "w.tif");
        bytes.pop_back();
        kv::test::WriteBytes(folder / "w.tif", bytes);
        EXPECT_EQ(kv::CheckTiffExtent(folder.File("w.tif")), TiffExtent::CutShort) << colour;
    }
}

} // namespace
