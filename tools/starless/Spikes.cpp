#include "tools/starless/Spikes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "tools/starless/Background.h"
#include "tools/starless/Classify.h"
#include "tools/starless/Median.h"

namespace kv::starless {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The light of a spike along (c, s) at distance r from (x, y): it may sit
// a pixel off the line.
float SpikeLine(const Plane& p, double x, double y, double c, double s, double r)
{
    float line = -1e30f;
    for (int side = -1; side <= 1; ++side)
        line = std::max(line, p.Bilinear(x + r * c - side * s, y + r * s + side * c));
    return line;
}

// How much a spike along (c, s) at distance r from (x, y) stands above the
// sky d px to either side of it.
float Contrast(const Plane& p, double x, double y, double c, double s, double r, double d)
{
    const float line = SpikeLine(p, x, y, c, s, r);
    const float beside = 0.5f * (p.Bilinear(x + r * c - d * s, y + r * s + d * c) + p.Bilinear(x + r * c + d * s, y + r * s - d * c));
    return line - beside;
}

} // namespace

Spikes FindSpikes(const Plane& smooth, const Parameters& k, const std::vector<Peak>& stars)
{
    // Light along rays from the edge of each saturated star's mask outward,
    // folded modulo 90 degrees into one profile; along each ray its median,
    // so a neighbour the ray crosses lifts only part of it, a spike all of
    // it. Rays are sampled inside the image only: mirrored at the edge, a
    // star's own light would line up with the axes.
    constexpr int kBins = 90;
    std::array<double, kBins> profile{};
    std::vector<float> along;
    const double reach = k.besideSpike + 1;
    int used = 0;
    for (const Peak& s : stars) {
        if (s.verdict != Verdict::SaturatedStar || s.plateau < k.spikePlateau)
            continue;
        const double r0 = s.maskRadius;
        for (int b = 0; b < 4 * kBins; ++b) {
            const double a = b * kPi / (2 * kBins);
            const double c = std::cos(a), sn = std::sin(a);
            along.clear();
            for (double r = r0; r < 2 * r0; r += 1.0) {
                const double x = s.cx + r * c, y = s.cy + r * sn;
                if (x >= reach && y >= reach && x <= smooth.w - 1 - reach && y <= smooth.h - 1 - reach)
                    along.push_back(Contrast(smooth, s.cx, s.cy, c, sn, r, k.besideSpike));
            }
            profile[static_cast<std::size_t>(b % kBins)] += MedianOf(along);
        }
        ++used;
    }
    if (used == 0)
        return {};
    // The bins a quarter turn of the fold away from the brightest give the
    // level and the noise (the spikes' flanks spread over the others).
    const int top = static_cast<int>(std::max_element(profile.begin(), profile.end()) - profile.begin());
    std::vector<double> rest, deviation;
    for (int b = 0; b < kBins; ++b) {
        const int apart = std::abs(b - top);
        if (std::min(apart, kBins - apart) >= kBins / 4)
            rest.push_back(profile[static_cast<std::size_t>(b)]);
    }
    const double median = MedianOf(rest);
    for (double v : rest)
        deviation.push_back(std::abs(v - median));
    const double spread = 1.4826 * MedianOf(deviation) + 1e-9;
    const double centre = profile[static_cast<std::size_t>(top)];
    if (centre - median < k.spikeSigmas * spread)
        return {};
    // Between bins: the vertex of a parabola through the brightest and its neighbours.
    const double before = profile[static_cast<std::size_t>((top + kBins - 1) % kBins)];
    const double after = profile[static_cast<std::size_t>((top + 1) % kBins)];
    const double curvature = before - 2 * centre + after;
    const double offset = curvature < 0 ? std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5) : 0.0;
    return {true, (top + offset) * kPi / (2 * kBins)};
}

std::vector<Peak> FollowSpikes(const Plane& smooth, const Parameters& k, const Spikes& spikes,
                               const KeptLight& clippedCores, std::vector<Peak> peaks)
{
    if (!spikes.found)
        return peaks;
    for (Peak& s : peaks) {
        if (s.verdict != Verdict::SaturatedStar)
            continue;
        const float sigma = s.noise * kSmoothNoise;
        const double r0 = s.maskRadius;
        for (int q = 0; q < 4; ++q) {
            const double a = spikes.angle + q * kPi / 2;
            const double c = std::cos(a), sn = std::sin(a);
            double length = 0;
            int quiet = 0;
            for (double r = r0 * 0.5; r < 1500 && quiet < k.spikeGap; r += 1.0) {
                if (clippedCores.Clearance(s.cx + r * c, s.cy + r * sn, 1.0) <= 0)
                    break;
                if (Contrast(smooth, s.cx, s.cy, c, sn, r, k.besideSpike) > k.spikeSigmas * sigma) {
                    length = r;
                    quiet = 0;
                } else {
                    ++quiet;
                }
            }
            s.spike[static_cast<std::size_t>(q)] =
                length > r0 ? static_cast<float>(k.spikeLengthFactor * length + k.spikeLengthMargin) : 0.0f;
        }
    }
    return peaks;
}

namespace {

// How many of the four arms of a cross at angle stand out along
// [from, to) from the peak. In a halo or a galaxy's envelope the light
// falls with distance the same way in every direction, and only a spike
// lifts one direction over the others: an arm stands out where the median
// over that stretch of its light above the light half-way between the
// arms, at the same distances, is above noise and above share of that
// light over the background. excesses, if given, receives each arm's
// median light above the light between the arms.
int ArmsShown(const Plane& smooth, const Peak& p, double angle, double from, double to, float noise, float share,
              float background, std::array<float, 4>* excesses = nullptr)
{
    int arms = 0;
    std::vector<float> above, between;
    for (int q = 0; q < 4; ++q) {
        const double a = angle + q * kPi / 2;
        const double c = std::cos(a), sn = std::sin(a);
        const double c1 = std::cos(a - kPi / 4), s1 = std::sin(a - kPi / 4);
        const double c2 = std::cos(a + kPi / 4), s2 = std::sin(a + kPi / 4);
        above.clear();
        between.clear();
        for (double r = from; r < to; r += 1.0) {
            const double x = p.cx + r * c, y = p.cy + r * sn;
            if (x < 0 || y < 0 || x > smooth.w - 1 || y > smooth.h - 1)
                continue;
            const float halfway = 0.5f * (smooth.Bilinear(p.cx + r * c1, p.cy + r * s1) +
                                          smooth.Bilinear(p.cx + r * c2, p.cy + r * s2));
            above.push_back(SpikeLine(smooth, p.cx, p.cy, c, sn, r) - halfway);
            between.push_back(halfway - background);
        }
        if (above.empty())
            continue;
        const float excess = MedianOf(above);
        if (excesses)
            (*excesses)[static_cast<std::size_t>(q)] = excess;
        arms += excess > noise && excess > share * MedianOf(between);
    }
    return arms;
}

} // namespace

std::vector<Peak> CrossedPlateaus(const Plane& smooth, const Parameters& k, double fwhm, std::vector<Peak> peaks)
{
    for (Peak& p : peaks) {
        if (p.verdict != Verdict::SaturatedWide || p.edgeFall < k.saturatedFall || p.height <= 0)
            continue;
        // Its own cross, at whichever angle: all four arms (a galaxy's long
        // axis shows two), and alike, as a star's spikes are (a galaxy's
        // centre may be brighter in four directions, but unevenly). Out to
        // twice as far as the far light is taken, or, where the halo
        // outshines the spikes near the plateau, farther.
        const double reach = FarReach(k, fwhm, p.plateau);
        for (int step = 0; step < k.crossAngles && !p.ownCross; ++step) {
            const double angle = step * kPi / (2 * k.crossAngles);
            for (const double out : {2.0, static_cast<double>(k.ownCrossReach)}) {
                std::array<float, 4> arms{};
                if (ArmsShown(smooth, p, angle, p.plateau + 1, p.plateau + out * reach,
                              k.spikeSigmas * p.noise * kSmoothNoise, k.spikeContrast, p.farLevel, &arms) == 4 &&
                    *std::min_element(arms.begin(), arms.end()) >= k.armsAlike * *std::max_element(arms.begin(), arms.end())) {
                    p.verdict = Verdict::SaturatedStar;
                    p.ownCross = true;
                    break;
                }
            }
        }
    }
    return peaks;
}

std::vector<Peak> DropExtendedPlateaus(const Plane& smooth, const Spikes& spikes, const Parameters& k, double fwhm,
                                       std::vector<Peak> peaks)
{
    // A cross beyond the plateau, out to twice as far as the far light was
    // taken: at least three arms (a galaxy's long axis can pass for two).
    const auto crossed = [&](const Peak& p) {
        const double reach = FarReach(k, fwhm, p.plateau);
        return spikes.found && ArmsShown(smooth, p, spikes.angle, p.plateau + 1, p.plateau + 2 * reach,
                                         k.spikeSigmas * p.noise * kSmoothNoise, k.spikeContrast, p.farLevel) >= k.crossArms;
    };
    // Plateaus are compared with others of about their size: radii within an octave.
    const auto sizeClass = [](const Peak& p) {
        return static_cast<int>(std::floor(std::log2(std::max(p.plateau, 0.25f))));
    };
    // Per size, how many of the plainly stellar plateaus (their far light
    // gone) there are, and how many of them show the cross.
    struct Plain {
        int stars = 0;
        int crossed = 0;
    };
    std::map<int, Plain> plain;
    if (spikes.found)
        for (const Peak& p : peaks)
            if (p.verdict == Verdict::SaturatedStar && p.farFall < k.saturatedStarFar) {
                Plain& size = plain[sizeClass(p)];
                ++size.stars;
                size.crossed += crossed(p);
            }
    const auto starsShowCross = [&](const Peak& p) {
        const auto it = plain.find(sizeClass(p));
        return it != plain.end() && it->second.stars >= k.spikedMinimum &&
               static_cast<float>(it->second.crossed) >= k.spikedShare * static_cast<float>(it->second.stars);
    };
    for (Peak& p : peaks) {
        // A plateau that shows a whole cross of its own is a star already.
        if (p.verdict != Verdict::SaturatedStar || p.ownCross || p.farFall < k.saturatedStarFar)
            continue;
        // As much light far out as a galaxy's envelope: only a cross tells a
        // bright star's halo. Less, but more than the plain stars of its
        // size hold, where those show the cross: a star's spikes are part of
        // its PSF, and this one shows none.
        if ((p.farFall >= k.saturatedFarFall || starsShowCross(p)) && !crossed(p))
            p.verdict = Verdict::SaturatedWide;
    }
    return peaks;
}

} // namespace kv::starless
