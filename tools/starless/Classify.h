// Classification: is a peak a point source? A star has the image's PSF at
// its height; anything measurably wider stays, whatever is near it.
// In: a peak with its best width, the PSF, the luminance. Out: the peak
// with its verdict and, at the PSF's width, its height and the level
// beneath it; for a clipped plateau, how far its light falls at its edge
// and far beyond.
#pragma once

#include "tools/starless/Detection.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

Peak Classify(const DetectionInput& in, const PeakIndex& index, const Psf& psf, double radius, Peak p);

// How far beyond a clipped plateau its far light is taken (px): a star's
// wings have gone into the background there, a galaxy's envelope has not.
double FarReach(const Parameters& parameters, double fwhm, float plateau);

// The median of the image over the ring [inner, outer) around (cx, cy), inside the image.
float RingMedian(const Plane& image, double cx, double cy, double inner, double outer);

} // namespace kv::starless
