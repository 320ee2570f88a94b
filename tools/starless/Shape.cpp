/*
 * Measures how drawn out the light around a peak is, and whether that light is two stars rather
 * than one. ShapeOf takes Gaussian-weighted second moments of the light above a floor, using
 * pixels gathered by GatherWindow. PeakShape picks that weight width and floor from a peak and its
 * neighbours. TwoStarsExplain compares FitProfile's best single stretched Gaussian with pairs of
 * round Gaussians placed along the given angle.
 */
#include "tools/starless/Shape.h"

#include <algorithm>
#include <cmath>

#include "tools/starless/Psf.h"

namespace kv::starless {

Shape ShapeOf(const Plane& band, double cx, double cy, double weightSigma, double floor,
              const std::vector<Neighbour>& others)
{
    const FitWindow window = GatherWindow(band, cx, cy, 3 * weightSigma, others);
    double sum = 0, xx = 0, yy = 0, xy = 0;
    const double k = -0.5 / (weightSigma * weightSigma);
    for (std::size_t i = 0; i < window.value.size(); ++i) {
        const double dx = window.dx[i], dy = window.dy[i];
        // Pixels at or below floor add nothing, so the noise and the band-pass's dark moat cannot
        // pull the moments either way.
        const double light = std::max(0.0, window.value[i] - floor) * std::exp(k * (dx * dx + dy * dy));
        sum += light;
        xx += light * dx * dx;
        yy += light * dy * dy;
        xy += light * dx * dy;
    }
    // With no light above the floor, the default Shape (elongation 0, angle 0) is returned, which
    // reads as round.
    if (sum <= 0 || xx + yy <= 0)
        return {};
    // For example, light lying only along the x axis gives yy = xy = 0, so the elongation is xx/xx
    // = 1 and the angle is 0.
    return {std::hypot(xx - yy, 2 * xy) / (xx + yy), 0.5 * std::atan2(2 * xy, xx - yy)};
}

Shape PeakShape(const Plane& band, const PeakIndex& index, const Parameters& parameters, const Peak& p, double sigma)
{
    return ShapeOf(band, p.cx, p.cy, p.plateau + parameters.elongationWeight * BandWidth(sigma),
                   parameters.elongationFloor * p.noise * kBandNoise, index.Others(p));
}

bool TwoStarsExplain(const FitWindow& window, double sigma, double angle)
{
    const std::size_t n = window.value.size();
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<double> along(n), across(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Rotates each offset so that along runs with the long axis at angle and across is
        // perpendicular to it.
        along[i] = window.dx[i] * c + window.dy[i] * s;
        across[i] = -window.dx[i] * s + window.dy[i] * c;
    }
    // One profile drawn out: its short axis about the PSF's, its long one up
    // to four times that.
    double drawnOut = -1;
    std::vector<double> shape(n);
    // Tries 5 short-axis widths times 6 axis ratios, 30 fits in all, and keeps the smallest
    // residual with a positive height.
    for (double b : {0.7, 0.85, 1.0, 1.2, 1.45})
        for (double ratio : {1.25, 1.6, 2.0, 2.5, 3.2, 4.0}) {
            const double sb = b * sigma, sa = ratio * sb;
            for (std::size_t i = 0; i < n; ++i)
                shape[i] = std::exp(-0.5 * (along[i] * along[i] / (sa * sa) + across[i] * across[i] / (sb * sb)));
            const ProfileFit f = FitProfile(window, {shape}, Beneath::Plane);
            if (f.ok && f.height > 0 && (drawnOut < 0 || f.rss < drawnOut))
                drawnOut = f.rss;
        }
    if (drawnOut < 0)
        return false;
    // Two stars on the long axis, one each side of the centre of light, up
    // to two FWHMs from it.
    // The second star's profile at each offset is made once, when first
    // needed (a pair is usually found within the first few).
    const double fwhm = kFwhm * sigma, step = 0.25 * fwhm;
    const double k = -0.5 / (sigma * sigma);
    const auto profile = [&](double t, std::vector<double>& out) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double u = along[i] - t;
            out[i] = std::exp(k * (u * u + across[i] * across[i]));
        }
    };
    std::vector<double> first;
    std::vector<std::vector<double>> seconds;
    for (double t1 = 0; t1 <= 2 * fwhm + 1e-9; t1 += step) {
        profile(-t1, first);
        std::size_t j = 0;
        // Each second offset's profile is stored in seconds[j] and reused for every t1.
        for (double t2 = step; t2 <= 2 * fwhm + 1e-9; t2 += step, ++j) {
            if (j == seconds.size())
                profile(t2, seconds.emplace_back());
            const ProfileFit f = FitProfile(window, {first, seconds[j]}, Beneath::Plane);
            // The first pair with both amplitudes positive that fits at least as well as the
            // stretched profile decides the answer.
            if (f.ok && f.amplitudes[0] > 0 && f.amplitudes[1] > 0 && f.rss <= drawnOut)
                return true;
        }
    }
    return false;
}

} // namespace kv::starless
