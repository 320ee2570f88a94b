// How round a peak's light is, and whether light drawn out is a pair of
// stars or one object. A star's light has the PSF's shape, round or nearly
// so across the field; an inclined galaxy's is drawn out along its disk
// however small it is; two stars closer than the detection tells apart are
// drawn out too, but two PSFs explain them.
#pragma once

#include <cmath>
#include <vector>

#include "tools/starless/Detection.h"
#include "tools/starless/Plane.h"
#include "tools/starless/ProfileFit.h"

namespace kv::starless {

struct Shape {
    double elongation = 0; // (a^2 - b^2) / (a^2 + b^2) of the second moments: 0 round, towards 1 a line
    double angle = 0;      // of the long axis, radians from the x axis
};

// The shape of the light around (cx, cy) in the band-passed image. Each
// pixel is weighted by a Gaussian of weightSigma (out to three of them), so
// that the noise far out adds little; pixels nearer to one of the others
// given than to the centre are theirs and left out. The band-pass has taken
// the background's slopes away; only the light above floor counts (as an
// isophote does), so that the noise around the peak and the dark moat the
// band-pass leaves around a star add nothing. Round where no light stands out.
Shape ShapeOf(const Plane& band, double cx, double cy, double weightSigma, double floor,
              const std::vector<Neighbour>& others);

// A peak's width in the band-passed image (its sigma-1 smoothing widens it).
inline double BandWidth(double sigma) { return std::sqrt(sigma * sigma + 1.0); }

// The shape of a peak's light as every stage measures it: for a star of
// width sigma (px) there, weighted out to its plateau (if clipped) and
// elongationWeight times its band width beyond, over the light
// elongationFloor band noise sigmas above the background, every neighbour's
// pixels left to it.
Shape PeakShape(const Plane& band, const PeakIndex& index, const Parameters& parameters, const Peak& p, double sigma);

// Whether two round Gaussians of width sigma on the long axis fit the
// window's light (over a plane) at least as well as one Gaussian drawn out
// along it does.
bool TwoStarsExplain(const FitWindow& window, double sigma, double angle);

} // namespace kv::starless
