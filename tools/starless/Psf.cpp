#include "tools/starless/Psf.h"

#include <algorithm>
#include <cmath>

#include "tools/starless/Median.h"
#include "tools/starless/Shape.h"

namespace kv::starless {

namespace {

// A peak the PSF can be measured on: unclipped, fitted, and whole.
bool Measured(const Peak& p) { return !p.saturated && !p.cut && p.width > 0 && p.height > 0; }

// The radial profile of one star: the median of 0.5 px rings above the
// median of a ring beyond, over its height above that median. Medians, so
// that neighbours in the rings do not lift the wings.
std::vector<float> StarProfile(const Plane& image, const Peak& p, double reach)
{
    const std::size_t bins = static_cast<std::size_t>(reach / Psf::kProfileStep) + 1;
    std::vector<std::vector<float>> rings(bins);
    std::vector<float> far;
    const int32_t r = static_cast<int32_t>(std::ceil(reach + 3));
    for (int32_t y = static_cast<int32_t>(p.cy) - r; y <= static_cast<int32_t>(p.cy) + r; ++y)
        for (int32_t x = static_cast<int32_t>(p.cx) - r; x <= static_cast<int32_t>(p.cx) + r; ++x) {
            if (x < 0 || y < 0 || x >= image.w || y >= image.h)
                return {};
            const double d = std::hypot(x - p.cx, y - p.cy);
            if (d >= reach && d < reach + 3)
                far.push_back(image.At(x, y));
            else if (d < reach) {
                const std::size_t b = static_cast<std::size_t>(d / Psf::kProfileStep + 0.5);
                if (b < bins)
                    rings[b].push_back(image.At(x, y));
            }
        }
    const float level = MedianOf(far);
    const double top = p.height + p.level - level;
    std::vector<float> profile(bins, 0.0f);
    if (top <= 0)
        return {};
    for (std::size_t b = 0; b < bins; ++b)
        profile[b] = rings[b].empty() ? -1.0f : static_cast<float>((MedianOf(rings[b]) - level) / top);
    return profile;
}

} // namespace

float Psf::WidthAt(float height) const
{
    if (locusHeight.empty())
        return sigma;
    if (height <= locusHeight.front())
        return locusWidth.front();
    if (height >= locusHeight.back())
        return locusWidth.back();
    const auto it = std::upper_bound(locusHeight.begin(), locusHeight.end(), height);
    const std::size_t i = static_cast<std::size_t>(it - locusHeight.begin());
    const double t = std::log(height / locusHeight[i - 1]) / std::log(locusHeight[i] / locusHeight[i - 1]);
    return static_cast<float>(locusWidth[i - 1] + t * (locusWidth[i] - locusWidth[i - 1]));
}

float Psf::ProfileAt(double r) const
{
    if (profile.empty()) // a Gaussian of the typical width
        return static_cast<float>(std::exp(-0.5 * r * r / (sigma * sigma)));
    const double t = r / kProfileStep;
    const std::size_t i = static_cast<std::size_t>(t);
    if (i + 1 < profile.size())
        return static_cast<float>(profile[i] + (t - static_cast<double>(i)) * (profile[i + 1] - profile[i]));
    // Beyond the table: the power law through its last two quarters.
    const std::size_t n = profile.size();
    const double r1 = static_cast<double>(n / 2) * kProfileStep, r2 = static_cast<double>(n - 1) * kProfileStep;
    const double p1 = profile[n / 2], p2 = profile[n - 1];
    if (p2 <= 0 || p1 <= 2 * p2) // no wing that still falls
        return 0.0f;
    const double slope = std::log(p1 / p2) / std::log(r2 / r1);
    return static_cast<float>(p2 * std::pow(r / r2, -slope));
}

double StarLight(const Psf& psf, const Peak& star, double r)
{
    const double width = std::max(star.width, psf.WidthAt(star.height));
    return star.height * std::max<double>(psf.ProfileAt(r), std::exp(-0.5 * r * r / (width * width)));
}

float TypicalWidth(const std::vector<Peak>& peaks, const Parameters& parameters)
{
    std::vector<float> widths;
    for (const Peak& p : peaks)
        if (Measured(p) && p.significance >= parameters.psfSigmas)
            widths.push_back(p.width);
    if (widths.empty())
        return 0;
    // The sharp edge of the cloud: galaxies, knots and blends only widen.
    return QuantileOf(widths, parameters.locusQuantile);
}

Psf MeasurePsf(const Plane& luminance, const Plane& band, const std::vector<Peak>& peaks, const Parameters& parameters,
               float sigma)
{
    Psf psf;
    psf.sigma = sigma;
    if (sigma <= 0)
        return psf;
    // The stellar locus: per bin of height, the sharper part of the widths.
    std::vector<std::pair<float, float>> measured; // height, width
    for (const Peak& p : peaks)
        if (Measured(p) && p.significance >= parameters.locusSigmas)
            measured.push_back({p.height, p.width});
    std::sort(measured.begin(), measured.end());
    for (std::size_t i = 0; i < measured.size();) {
        const double top = measured[i].first * parameters.locusStep;
        std::vector<float> widths, heights;
        std::size_t j = i;
        for (; j < measured.size() && measured[j].first < top; ++j) {
            widths.push_back(measured[j].second);
            heights.push_back(measured[j].first);
        }
        if (static_cast<int>(widths.size()) >= parameters.locusMinimum) {
            psf.locusHeight.push_back(MedianOf(heights));
            psf.locusWidth.push_back(QuantileOf(widths, parameters.locusQuantile));
        }
        i = j;
    }
    // Point sources do not narrow with brightness, and widen only slowly:
    // a bin of bright peaks may be mostly galaxies' cores, one of faint
    // peaks mostly the crests of nebula.
    if (!psf.locusWidth.empty())
        psf.locusWidth[0] = std::min(psf.locusWidth[0], parameters.locusGrowth * sigma);
    for (std::size_t i = 1; i < psf.locusWidth.size(); ++i)
        psf.locusWidth[i] = std::clamp(psf.locusWidth[i], psf.locusWidth[i - 1], parameters.locusGrowth * psf.locusWidth[i - 1]);

    // The profile: the median over the bright isolated stars of the typical width.
    const double reach = parameters.profileSigmas * sigma + parameters.profileMargin;
    std::vector<std::vector<float>> profiles;
    std::vector<float> elongations;
    const PeakIndex index(peaks, band.w, band.h, WindowRadius(parameters, sigma));
    for (const Peak& p : peaks)
        if (Measured(p) && p.significance >= parameters.psfSigmas && p.width <= parameters.widestStar * sigma) {
            std::vector<float> one = StarProfile(luminance, p, reach);
            if (one.empty())
                continue;
            profiles.push_back(std::move(one));
            elongations.push_back(static_cast<float>(PeakShape(band, index, parameters, p, psf.WidthAt(p.height)).elongation));
        }
    psf.stars = static_cast<int>(profiles.size());
    if (!elongations.empty())
        psf.elongation = MedianOf(elongations);
    if (profiles.size() < 3)
        return psf;
    const std::size_t bins = profiles.front().size();
    psf.profile.assign(bins, 0.0f);
    std::vector<float> at;
    for (std::size_t b = 0; b < bins; ++b) {
        at.clear();
        for (const auto& one : profiles)
            if (one[b] > -1.0f)
                at.push_back(one[b]);
        // A ring no star's pixels fell in (near the centre) takes the one before.
        psf.profile[b] = at.empty() ? psf.profile[b > 0 ? b - 1 : 0] : MedianOf(at);
    }
    // The outermost rings hold what the level beyond missed (a slope of
    // nebula): that floor is no star's light.
    std::vector<float> outer(psf.profile.end() - 4, psf.profile.end());
    const float floor = MedianOf(outer);
    for (float& v : psf.profile)
        v -= floor;
    // A profile falls from its centre: at most what it was nearer in, never below 0.
    psf.profile[0] = 1.0f;
    for (std::size_t b = 1; b < bins; ++b)
        psf.profile[b] = std::clamp(psf.profile[b], 0.0f, psf.profile[b - 1]);
    return psf;
}

} // namespace kv::starless
