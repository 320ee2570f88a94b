/*
 * Writes one float image as a FITS file: a header of 80-byte cards padded with spaces to a
 * 2880-byte block, then each value's bits in big-endian order, padded with zero bytes to a whole
 * block, both written through one stream.
 */
#include "bench/photos/Fits.h"

#include <cstring>
#include <fstream>
#include <string>

namespace kv::bench {

namespace {

constexpr std::size_t kBlock = 2880; // FITS files are made of blocks of this many bytes
constexpr std::size_t kCard = 80;

// Key cut or padded to 8 columns, then "= ", then the value right-aligned to end in column 30; a
// longer value runs on, and the card is cut or padded to 80.
std::string Card(const std::string& key, const std::string& value)
{
    std::string card = key;
    card.resize(8, ' ');
    card += "= ";
    // Values are right-aligned to column 30, as the standard's fixed format has them.
    if (value.size() < 20)
        card += std::string(20 - value.size(), ' ');
    card += value;
    card.resize(kCard, ' ');
    return card;
}

} // namespace

bool WriteFitsImage(const std::filesystem::path& path, const std::vector<float>& values, int32_t width, int32_t height)
{
    static_assert(sizeof(float) == 4 && sizeof(uint32_t) == 4);
    if (width <= 0 || height <= 0 || values.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    std::string header = Card("SIMPLE", "T") + Card("BITPIX", "-32") + Card("NAXIS", "2") +
                         Card("NAXIS1", std::to_string(width)) + Card("NAXIS2", std::to_string(height));
    std::string end = "END";
    end.resize(kCard, ' ');
    header += end;
    // Six cards make 480 bytes, rounded up to one 2880-byte block.
    header.resize((header.size() + kBlock - 1) / kBlock * kBlock, ' ');

    std::string data(values.size() * 4, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &values[i], 4);
        // FITS data are big-endian.
        data[4 * i] = static_cast<char>(bits >> 24);
        data[4 * i + 1] = static_cast<char>(bits >> 16);
        data[4 * i + 2] = static_cast<char>(bits >> 8);
        data[4 * i + 3] = static_cast<char>(bits);
    }
    // 1000 x 800 floats are 3,200,000 bytes, padded to 1112 blocks, 3,202,560 bytes.
    data.resize((data.size() + kBlock - 1) / kBlock * kBlock, '\0');

    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

} // namespace kv::bench
