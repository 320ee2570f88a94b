#include "tools/starless/Masks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/starless/Classify.h"
#include "tools/starless/KeptLight.h"

namespace kv::starless {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far apart the rings compared are.
double RingStep(const Parameters& k, double fwhm)
{
    return std::max<double>(k.ringStepMin, k.ringStepFwhms * fwhm);
}

// Ring by ring outward from r, until the light no longer falls over the
// next two FWHMs by more than the noise of a ring's median more than it
// falls over the two after them (a sky that bends, vignetting or a nebula's
// slope, goes on falling around the star about as fast from one step to
// the next, while a star's wing falls ever more slowly), or until r reaches
// largest or the farthest ring read would reach clear.
double FollowLight(const Plane& luminance, const Parameters& k, double fwhm, const Peak& star, double r,
                   double largest, double clear)
{
    const double step = RingStep(k, fwhm);
    if (r >= largest || r + 2 * step + 1 > clear)
        return r;
    float here = RingMedian(luminance, star.cx, star.cy, r, r + 1);
    for (; r < largest && r + 2 * step + 1 <= clear; r += 1.0) {
        const float beyond = RingMedian(luminance, star.cx, star.cy, r + step, r + step + 1);
        const float farther = RingMedian(luminance, star.cx, star.cy, r + 2 * step, r + 2 * step + 1);
        const double ringNoise = 1.25 * star.noise / std::sqrt(std::max(1.0, 2 * kPi * r));
        const double threshold = k.maskSigmas * std::max<double>(ringNoise, k.ringNoiseFloor * star.noise);
        if (here - beyond < threshold || (here - beyond) - std::max(0.0f, beyond - farther) < threshold)
            break;
        here = RingMedian(luminance, star.cx, star.cy, r + 1, r + 2);
    }
    return r;
}

// Masks are no smaller than this.
double SmallestMask(const Parameters& k, double fwhm) { return std::max<double>(k.maskSmallest, fwhm); }

} // namespace

float SaturatedMaskRadius(const Plane& luminance, const Psf& psf, const Parameters& k, const Peak& star)
{
    const double fwhm = psf.Fwhm();
    const double r = FollowLight(luminance, k, fwhm, star, star.plateau, k.maskLargest,
                                 std::numeric_limits<double>::infinity());
    return static_cast<float>(std::max(SmallestMask(k, fwhm), r + k.maskMargin));
}

float MaskRadius(const Plane& luminance, const Psf& psf, const Parameters& k, const KeptLight& objects, const Peak& star)
{
    const double fwhm = psf.Fwhm();
    const double largest = std::min<double>(k.maskLargest, k.unsaturatedReach * fwhm);
    double r = 0;
    while (r < largest && star.height * psf.ProfileAt(r) >= k.maskSigmas * star.noise)
        r += Psf::kProfileStep;
    const double farthestRing = largest + 2 * RingStep(k, fwhm) + 1;
    r = FollowLight(luminance, k, fwhm, star, r, largest, objects.Clearance(star.cx, star.cy, farthestRing));
    return static_cast<float>(std::max(SmallestMask(k, fwhm), r + k.maskMargin));
}

Masks PaintMasks(const std::vector<Peak>& stars, const KeptLight& objects, double spikeAngle,
                 int32_t w, int32_t h, const Parameters& k)
{
    Masks masks{std::vector<uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0),
                std::vector<std::vector<std::size_t>>(stars.size())};
    std::vector<uint8_t>& mask = masks.fill;
    for (std::size_t index = 0; index < stars.size(); ++index) {
        const Peak& s = stars[index];
        const double reach = s.maskRadius;
        const int32_t r = static_cast<int32_t>(std::ceil(reach));
        const int32_t x0 = static_cast<int32_t>(std::lround(s.cx)), y0 = static_cast<int32_t>(std::lround(s.cy));
        for (int32_t y = std::max(0, y0 - r); y <= std::min(h - 1, y0 + r); ++y)
            for (int32_t x = std::max(0, x0 - r); x <= std::min(w - 1, x0 + r); ++x)
                if (std::hypot(x - s.cx, y - s.cy) <= reach) {
                    const std::size_t i = static_cast<std::size_t>(y) * w + x;
                    if (objects.Outshines(s, x, y))
                        masks.kept[index].push_back(i);
                    else
                        mask[i] = 1;
                }
        for (int q = 0; q < 4; ++q) {
            if (s.spike[static_cast<std::size_t>(q)] <= 0)
                continue;
            const double a = spikeAngle + q * kPi / 2;
            const double c = std::cos(a), sn = std::sin(a);
            for (double t = 0; t <= s.spike[static_cast<std::size_t>(q)]; t += 0.5)
                for (double across = -k.spikeHalfWidth; across <= k.spikeHalfWidth; across += 0.5) {
                    const int32_t x = static_cast<int32_t>(std::lround(s.cx + t * c - across * sn));
                    const int32_t y = static_cast<int32_t>(std::lround(s.cy + t * sn + across * c));
                    if (x >= 0 && y >= 0 && x < w && y < h)
                        mask[static_cast<std::size_t>(y) * w + x] = 1;
                }
        }
    }
    return masks;
}

} // namespace kv::starless
