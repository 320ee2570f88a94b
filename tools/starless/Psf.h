// The image's PSF, measured on its own stars.
// In: the luminance, its band-pass and the peaks with their best widths and heights.
// Out: the stellar locus (the width of point sources at each height: in a
// stretched photograph bright stars are wider), the radial profile of the
// bright isolated ones, normalised to 1 at the centre, and how round they are.
#pragma once

#include <vector>

#include "tools/starless/Detection.h"

namespace kv::starless {

// FWHM over sigma of a Gaussian.
inline constexpr double kFwhm = 2.3548;

struct Psf {
    float sigma = 0; // Gaussian width of the bright, isolated, unsaturated stars; 0 if none
    int stars = 0;   // how many gave it
    std::vector<float> locusHeight, locusWidth; // rising heights
    std::vector<float> profile;                 // at radii 0, 0.5, 1, ... px
    float elongation = 0; // the bright isolated stars' typical elongation (Shape.h): their median
    static constexpr float kProfileStep = 0.5f;

    double Fwhm() const { return kFwhm * sigma; }
    // The width of a point source of that height (sigma where the locus is unknown).
    float WidthAt(float height) const;
    // The profile at radius r, its outer part continued as a power law.
    float ProfileAt(double r) const;
};

// An unsaturated star's light above its background at distance r from its
// centre: the PSF's profile at its height, or a Gaussian of its own width
// where that is wider (a star a little wider than the locus).
double StarLight(const Psf& psf, const Peak& star, double r);

// The sigma of the bright isolated unsaturated peaks; 0 for none.
float TypicalWidth(const std::vector<Peak>& peaks, const Parameters& parameters);

// band: the band-passed luminance, whose sigma-1 smoothing samples even a
// sharp star finely enough for its shape to be measured.
Psf MeasurePsf(const Plane& luminance, const Plane& band, const std::vector<Peak>& peaks, const Parameters& parameters,
               float sigma);

} // namespace kv::starless
