// A minimal FITS writer: one 2-D image of 32-bit floats, rows in the order
// given (FITS counts rows from the bottom, so plane row 0 becomes FITS y = 1).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv::bench {

// values: width * height, row after row. False if the file cannot be written.
bool WriteFitsImage(const std::filesystem::path& path, const std::vector<float>& values, int32_t width, int32_t height);

} // namespace kv::bench
