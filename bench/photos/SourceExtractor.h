// The stars a remover left, judged by Source Extractor (the `source-extractor`
// program) on the luminance of its input and of its result.
//
// A first pass finds the image's PSF width (the sharpest of the bright, clean
// detections), a second runs with that seeing so that CLASS_STAR means what it
// should. The bright unsaturated stars of the input (CLASS_STAR >= 0.8, FWHM
// no more than 1.5 times the PSF's) count as gone when the result holds no
// detection within 3 px with a quarter of their flux.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::bench {

struct Detection {
    double x = 0, y = 0; // FITS pixel coordinates (the first pixel is 1, 1)
    double flux = 0, fluxError = 0;
    double fwhm = 0;
    double classStar = 0;
    int flags = 0;
};

// Runs source-extractor on a FITS image with the given seeing (pixels),
// working in folder. False, with error set, when it cannot run or its
// catalogue cannot be read.
bool ExtractSources(const std::filesystem::path& folder, const std::filesystem::path& fits, double seeing,
                    std::vector<Detection>& found, std::string& error);

// The PSF's FWHM in pixels from a first pass: the median of the sharpest
// quarter of the clean detections at least 20 sigmas bright; 0 for none.
double PsfWidth(const std::vector<Detection>& firstPass);

struct StarsGone {
    double psfFwhm = 0;
    int bright = 0; // bright unsaturated stars of the input
    int gone = 0;
    std::vector<Detection> left; // the bright stars still there
    double Fraction() const { return bright > 0 ? double(gone) / bright : 0; }
};

// input and result: luminance planes of width * height. Writes its FITS files
// and catalogues into folder.
bool MeasureStarsGone(const std::filesystem::path& folder, const std::vector<float>& input,
                      const std::vector<float>& result, int32_t width, int32_t height, StarsGone& figures,
                      std::string& error);

} // namespace kv::bench
