// FreeImage linked at build time (the native build). Linux FreeImage's
// wide-character functions expect a 4-byte wchar_t and do not work there, so
// the byte-string ones take the path in UTF-8, the system's file name encoding.
#include <FreeImage.h>
#include <tiffio.h>

#include "image/FreeImageBinding.h"
#include "os/Utf.h"

namespace kv::image {

namespace {

// libtiff's default handlers print to stderr, and Debian's FreeImage asks it
// for tags it does not know on every load ("TIFFFieldWithTag: Internal error,
// unknown tag ..."). The host's console is not ours: the handlers are off
// while FreeImage reads, and the previous ones come back afterwards.
class QuietTiff {
public:
    QuietTiff() : error_(TIFFSetErrorHandler(nullptr)), warning_(TIFFSetWarningHandler(nullptr)) {}
    ~QuietTiff()
    {
        TIFFSetErrorHandler(error_);
        TIFFSetWarningHandler(warning_);
    }
    QuietTiff(const QuietTiff&) = delete;
    QuietTiff& operator=(const QuietTiff&) = delete;

private:
    TIFFErrorHandler error_;
    TIFFErrorHandler warning_;
};

const FreeImageFunctions kFunctions = {
    [](const std::u16string& fileName, int32_t size) -> int32_t {
        const QuietTiff quiet;
        return FreeImage_GetFileType(os::Utf16ToUtf8(fileName).c_str(), size);
    },
    [](const std::u16string& fileName) -> int32_t {
        return FreeImage_GetFIFFromFilename(os::Utf16ToUtf8(fileName).c_str());
    },
    [](int32_t format) { return FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format)) != FALSE; },
    [](int32_t format, const std::u16string& fileName, int32_t flags) {
        const QuietTiff quiet;
        return FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(format), os::Utf16ToUtf8(fileName).c_str(), flags);
    },
    [](FIBITMAP* bitmap) -> uint32_t { return FreeImage_GetWidth(bitmap); },
    [](FIBITMAP* bitmap) -> uint32_t { return FreeImage_GetHeight(bitmap); },
    [](FIBITMAP* bitmap) -> int32_t { return FreeImage_GetImageType(bitmap); },
    [](FIBITMAP* bitmap) -> uint8_t* { return FreeImage_GetBits(bitmap); },
    [](FIBITMAP* bitmap) { FreeImage_Unload(bitmap); },
};

} // namespace

// FreeImage's message handler is the process's, not the plug-in's: it is
// left as the host set it (or unset, when FreeImage prints nothing).
const FreeImageFunctions* FreeImage() { return &kFunctions; }

std::u16string BindingProblem() { return {}; }

} // namespace kv::image
