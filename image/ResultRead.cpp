/*
 * Loads the tool's result file into the host's float planes only after checking, in order, that
 * the file exists, FreeImage is bound, the TIFF is whole, and the bitmap has a 16-bit type, the
 * host image's size and the host's grey or colour kind. Each failed check returns its own
 * ResultRead before BitmapToPlanes, the only step that writes the planes; a bad_alloc during the
 * checks or the load becomes Unreadable.
 */
#include "image/ResultRead.h"

#include <new>

#include "image/FreeImageBinding.h"
#include "image/TiffExtent.h"
#include "image/uImage.h"
#include "os/FileSystem.h"

namespace kv {

ResultRead LoadResultPlanes(const std::u16string& fileName, float* plane1, float* plane2, float* plane3, float factor,
                            int32_t width, int32_t height)
{
    using namespace kv::image;
    try {
        if (!os::FileExists(fileName))
            return ResultRead::NoFile;
        const FreeImageFunctions* fi = FreeImage();
        if (fi == nullptr)
            return ResultRead::NoFreeImage;
        // FreeImage loads a file whose strip is cut short and fills the
        // missing rows with 0: the file is checked before it is loaded.
        if (CheckTiffExtent(fileName) == TiffExtent::CutShort)
            return ResultRead::CutShort;
        const FreeImageBitmap bitmap = LoadImageFile(fileName, 0);
        if (!bitmap)
            return ResultRead::Unreadable;
        const int32_t type = fi->GetImageType(bitmap.get());
        if (type != FIT_UINT16 && type != FIT_INT16 && type != FIT_RGB16 && type != FIT_RGBA16)
            return ResultRead::WrongType;
        // width and height are checked for 1 or more before the casts, since a negative value cast
        // to uint32_t becomes a huge number.
        if (width < 1 || height < 1 || fi->GetWidth(bitmap.get()) != static_cast<uint32_t>(width) ||
            fi->GetHeight(bitmap.get()) != static_cast<uint32_t>(height))
            return ResultRead::WrongSize;
        const bool greyResult = type == FIT_UINT16 || type == FIT_INT16;
        if (greyResult && plane1 != plane2)
            return ResultRead::GreyForColour;
        const int64_t samples = static_cast<int64_t>(width) * height;
        // 50000 x 50000 gives 2500000000, above INT32_MAX, so Unreadable comes before the
        // narrowing cast.
        if (samples > INT32_MAX ||
            !BitmapToPlanes(bitmap.get(), plane1, plane2, plane3, factor, static_cast<int32_t>(samples)))
            return ResultRead::Unreadable;
        return ResultRead::Done;
    } catch (const std::bad_alloc&) {
        return ResultRead::Unreadable;
    }
}

} // namespace kv
