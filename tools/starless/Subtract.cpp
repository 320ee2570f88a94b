#include "tools/starless/Subtract.h"

#include <algorithm>
#include <cmath>

#include "tools/starless/Median.h"
#include "tools/starless/Parallel.h"
#include "tools/starless/ProfileFit.h"

namespace kv::starless {

namespace {

// The star's model at each pixel of the window: a Gaussian of the PSF's
// width at its height; its derivatives along x and y (their amplitudes in a
// fit move the model by a fraction of a pixel, so a centre found to a
// quarter pixel leaves no dipole behind); and the measured profile's wings.
std::vector<std::vector<double>> ShapesOf(const FitWindow& window, const Psf& psf, double sigma)
{
    std::vector<std::vector<double>> shapes(4, std::vector<double>(window.value.size()));
    const double k = 0.5 / (sigma * sigma);
    for (std::size_t i = 0; i < window.value.size(); ++i) {
        const double dx = window.dx[i], dy = window.dy[i];
        const double g = std::exp(-k * (dx * dx + dy * dy));
        shapes[0][i] = g;
        shapes[1][i] = 2 * k * dx * g; // d/d(centre x)
        shapes[2][i] = 2 * k * dy * g;
        // The wings: what the measured profile holds beyond the Gaussian core.
        shapes[3][i] = std::max(0.0, psf.ProfileAt(std::hypot(dx, dy)) - g);
    }
    // A small disk may hold none of them (a sharp PSF's profile is its
    // core): a shape that is nothing there cannot be fitted.
    if (std::all_of(shapes[3].begin(), shapes[3].end(), [](double v) { return v < 1e-6; }))
        shapes.pop_back();
    return shapes;
}

// The star's model fitted to one channel over its disk, above a background
// of the form given, at the width given (0: the locus's at its height).
struct ChannelFit {
    FitWindow window;
    std::vector<std::vector<double>> shapes;
    ProfileFit fit;
};

ChannelFit FitChannel(const float* plane, int32_t width, int32_t height, const Psf& psf, const Peak& p,
                      Beneath beneath = Beneath::Quartic, double sigma = 0)
{
    ChannelFit c{GatherWindow(plane, width, height, p.cx, p.cy, p.maskRadius, {}), {}, {}};
    c.shapes = ShapesOf(c.window, psf, sigma > 0 ? sigma : psf.WidthAt(p.height));
    c.fit = FitProfile(c.window, c.shapes, beneath);
    return c;
}

// Takes light from a sample, within the 16-bit range.
void Take(float& value, double light) { value = static_cast<float>(std::clamp(value - light, 0.0, 65535.0)); }

// Whether a star is subtracted, and its model then: what it is fitted over
// and at what width (0: the locus's).
struct Taking {
    bool taken = false;
    Beneath beneath = Beneath::Quartic;
    double width = 0;
};

// Judged on the luminance: a faint star anywhere, and a star on a dome or
// in a bowl whose model explains it to the noise.
Taking HowTaken(const Plane& luminance, const Psf& psf, const Parameters& k, const Peak& p)
{
    if (p.saturated)
        return {};
    // A faint star's disk is small and its light little: a plane beneath is
    // all the fit can tell from the star itself.
    const bool faint = p.height < k.subtractFaint * p.noise;
    const FitWindow window = GatherWindow(luminance, p.cx, p.cy, p.maskRadius, {});
    const double locus = psf.WidthAt(p.height);
    const ProfileFit fit = FitProfile(window, ShapesOf(window, psf, locus), faint ? Beneath::Plane : Beneath::Quartic);
    // A model that cannot be fitted, or finds no star, is not taken away:
    // the star is masked and filled.
    if (!fit.ok || fit.height <= 0)
        return {};
    if (faint)
        return {true, Beneath::Plane, 0};
    // Only on a dome or a bowl (a galaxy's core, a knot) that a fill from the
    // ring around would flatten; elsewhere the fill leaves no residue of a
    // model that misses the star's own shape.
    const double variance = static_cast<double>(p.noise) * p.noise;
    const auto domed = [&](const ProfileFit& f) {
        return std::abs(f.curvature) * p.maskRadius * p.maskRadius >= k.subtractBend * p.noise;
    };
    if (!domed(fit) || fit.rss > k.subtractFit * variance * static_cast<double>(window.value.size()))
        return {};
    // A star a little wider than the locus on a flat sky: the quartic beneath
    // a model of the locus's width takes its broader wings for a dome. Its
    // own width, the best of those a star may have (in the detection's steps
    // up to the widest star), must see the dome too; the star is then
    // subtracted at that width.
    ProfileFit best = fit;
    double bestWidth = locus;
    for (double w = locus * k.widthStep; w <= k.widestStar * locus; w *= k.widthStep) {
        const ProfileFit wider = FitProfile(window, ShapesOf(window, psf, w), Beneath::Quartic);
        if (wider.ok && wider.rss < best.rss) {
            best = wider;
            bestWidth = w;
        }
    }
    if (best.height <= 0 || !domed(best))
        return {};
    // What lies beneath is what stays: a bowl beneath the star darker than
    // the sky around it is the model's misfit, not the sky (a sharp star
    // with a sharpened photograph's dark ring is fitted so), and would be
    // left as a hole.
    std::vector<float> ring;
    for (std::size_t i = 0; i < window.value.size(); ++i)
        if (std::hypot(window.dx[i], window.dy[i]) >= p.maskRadius - k.subtractBowlEdge)
            ring.push_back(static_cast<float>(window.value[i]));
    if (ring.empty() || best.level < QuantileOf(ring, k.subtractBowlQuantile) - k.subtractBowl * p.noise)
        return {};
    return {true, Beneath::Quartic, bestWidth};
}

} // namespace

std::vector<uint8_t> SubtractStars(const std::vector<float*>& channels, const Plane& luminance, const Psf& psf,
                                   const Parameters& k, const std::vector<Peak>& stars, int threads)
{
    std::vector<Taking> how(stars.size());
    ParallelFor(static_cast<int>(stars.size()), threads, [&](int s) {
        how[static_cast<std::size_t>(s)] = HowTaken(luminance, psf, k, stars[static_cast<std::size_t>(s)]);
    });
    // Each channel its own height of the model, subtracted inside the disk.
    ParallelFor(static_cast<int>(channels.size()), threads, [&](int c) {
        float* plane = channels[static_cast<std::size_t>(c)];
        for (std::size_t s = 0; s < stars.size(); ++s) {
            if (!how[s].taken)
                continue;
            const ChannelFit star =
                FitChannel(plane, luminance.w, luminance.h, psf, stars[s], how[s].beneath, how[s].width);
            if (!star.fit.ok)
                continue;
            const Peak& p = stars[s];
            for (std::size_t i = 0; i < star.window.value.size(); ++i) {
                const int32_t x = static_cast<int32_t>(std::lround(p.cx + star.window.dx[i]));
                const int32_t y = static_cast<int32_t>(std::lround(p.cy + star.window.dy[i]));
                double light = 0;
                for (std::size_t term = 0; term < star.shapes.size(); ++term)
                    light += star.fit.amplitudes[term] * star.shapes[term][i];
                Take(plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(luminance.w) + static_cast<std::size_t>(x)], light);
            }
        }
    });
    std::vector<uint8_t> taken(stars.size(), 0);
    for (std::size_t s = 0; s < stars.size(); ++s)
        taken[s] = how[s].taken;
    return taken;
}

void SubtractAt(float* plane, int32_t width, int32_t height, const Psf& psf, const Peak& star,
                const std::vector<std::size_t>& pixels)
{
    // The fit gives the star's height in this channel; the light taken is
    // the model the mask was judged with (StarLight) at that height: the
    // fitted wings, with the object in the disk, go astray.
    const ChannelFit fitted = FitChannel(plane, width, height, psf, star);
    if (!fitted.fit.ok || star.height <= 0)
        return;
    const double scale = fitted.fit.amplitudes[0] / star.height;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t at : pixels) {
        const double r = std::hypot(static_cast<double>(at % w) - star.cx, static_cast<double>(at / w) - star.cy);
        Take(plane[at], scale * StarLight(psf, star, r));
    }
}

} // namespace kv::starless
