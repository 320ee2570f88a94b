// Whether a TIFF file holds all the image data its directory points to.
// FreeImage loads a file whose strips are cut short and fills the missing
// rows with 0; the file itself tells it before anything is loaded.
#pragma once

#include <string>

namespace kv {

enum class TiffExtent {
    Whole,    // the first directory and every strip or tile it names lie inside the file
    CutShort, // the directory, a value array it points to, or a strip or tile ends past the file's end
    Unchecked,  // no file, no TIFF header, or a directory this check does not read (left to FreeImage)
};

// Reads the header and the first directory (classic TIFF and BigTIFF, either
// byte order) and the strip or tile offsets and byte counts it names.
TiffExtent CheckTiffExtent(const std::u16string& fileName);

} // namespace kv
