// Fitting a peak's profile: a round Gaussian of a given width plus a
// quadratic background, by linear least squares over a window around it.
// In: the luminance and a peak's centre. Out: the fit's height, the
// background under the centre and the residual sum of squares; the best width.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Plane.h"

namespace kv::starless {

// The pixels a fit uses, relative to the peak's centre.
struct FitWindow {
    std::vector<double> dx, dy, value;
    double radius = 0;
};

struct Neighbour {
    double x = 0, y = 0;
};

// The pixels within radius of (cx, cy) inside the image, less those nearer
// to one of the neighbours given (brighter peaks) than to the centre.
FitWindow GatherWindow(const Plane& image, double cx, double cy, double radius, const std::vector<Neighbour>& brighter);
FitWindow GatherWindow(const float* image, int32_t width, int32_t height, double cx, double cy, double radius,
                       const std::vector<Neighbour>& brighter);

// The background beneath the profile: a plane, a quadratic surface that also
// follows a dome (a galaxy's or a knot's core beneath a star), or that with a
// round quartic term, which follows a dome's shoulders as well.
enum class Beneath { Plane, Quadratic, Quartic };

struct ProfileFit {
    bool ok = false;
    double height = 0;    // of the (first) profile at its centre
    std::vector<double> amplitudes; // of each profile given
    double level = 0;     // of the background at the centre
    double curvature = 0; // quadratic: the background's mean second derivative at the centre (per px^2)
    double rss = 0;       // residual sum of squares
};

ProfileFit FitGaussian(const FitWindow& window, double sigma, Beneath beneath);

// A round Moffat profile of that FWHM and beta (its wings' power: a
// galaxy's light falls like beta near 1, a star's like 2 or steeper).
ProfileFit FitMoffat(const FitWindow& window, double fwhm, double beta, Beneath beneath);

// The same with any profiles (up to four): each shape holds its value at
// each of the window's pixels.
ProfileFit FitProfile(const FitWindow& window, const std::vector<std::vector<double>>& shapes, Beneath beneath);

struct WidthFit {
    double width = 0; // sigma of the best-fitting Gaussian, refined between the widths tried
    ProfileFit fit;   // at the best width tried
};

// Tries widths first, first * step, ... (count of them, none wider than
// the window allows) and returns the best.
WidthFit BestWidth(const FitWindow& window, double first, double step, int count, Beneath beneath);

} // namespace kv::starless
