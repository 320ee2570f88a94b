/*
 * Models the light of each kept peak, either a Gaussian of its own width or, for a clipped core, a
 * flat plateau with a Gaussian fall beyond it, and finds where that light drops to guardSigmas
 * times the peak's noise. Each object with a positive reach is registered in every grid cell its
 * reach box touches. Outshines then asks, for an unclipped star at a pixel, whether some
 * registered object's light there beats both the star's own light and that object's guard level.
 * Clearance returns the distance from a point to the nearest edge of any registered object's
 * reach, capped at within.
 */
#include "tools/starless/KeptLight.h"

#include <algorithm>
#include <cmath>

namespace kv::starless {

namespace {

// A kept peak's light at distance r: a Gaussian of its own best width; a
// clipped core flat over its plateau, falling beyond over a plateau's radius
// (a galaxy's envelope falls slowly).
double ObjectLight(const Psf& psf, const Peak& object, double r)
{
    if (object.saturated) {
        // Inside the plateau beyond is zero, so the light stays at full height; the fall's scale
        // is never narrower than the PSF.
        const double beyond = std::max(0.0, r - object.plateau), scale = std::max<double>(psf.sigma, object.plateau);
        return object.height * std::exp(-0.5 * beyond * beyond / (scale * scale));
    }
    // The width floor keeps the division finite for a zero width.
    const double width = std::max(object.width, 1e-3f);
    return object.height * std::exp(-0.5 * r * r / (width * width));
}

// Where that light falls to the level that counts (0 where it never stands above it).
double ObjectReach(const Psf& psf, const Peak& object, double level)
{
    if (object.height <= level)
        return 0;
    // Height 100 over a level of 10 gives sqrt(2 ln 10), about 2.15, so a width of 2 reaches about
    // 4.3 px.
    const double falls = std::sqrt(2 * std::log(object.height / level));
    if (object.saturated)
        return object.plateau + falls * std::max<double>(psf.sigma, object.plateau);
    return falls * object.width;
}

} // namespace

KeptLight::KeptLight(const std::vector<Peak>& kept, const Psf& psf, const Parameters& parameters, int32_t w, int32_t h)
    : kept_(kept), psf_(psf), parameters_(parameters), columns_(w / kCell + 1), rows_(h / kCell + 1),
      reach_(kept.size()), cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))
{
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Peak& o = kept[i];
        const double reach = reach_[i] = ObjectReach(psf, o, parameters.guardSigmas * o.noise);
        // Objects that never stand above their guard level join no cell, so they neither outshine
        // a star nor limit clearance.
        if (reach <= 0)
            continue;
        // The reach box is clipped to the image before being turned into cell indices.
        const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(o.cx - reach))) / kCell;
        const int32_t x1 = std::min(w - 1, static_cast<int32_t>(std::ceil(o.cx + reach))) / kCell;
        const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(o.cy - reach))) / kCell;
        const int32_t y1 = std::min(h - 1, static_cast<int32_t>(std::ceil(o.cy + reach))) / kCell;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)].push_back(i);
    }
}

bool KeptLight::Outshines(const Peak& star, int32_t x, int32_t y) const
{
    // Clipped stars are never outshone.
    if (star.saturated)
        return false;
    const auto& cell = cells_[static_cast<std::size_t>(y / kCell) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x / kCell)];
    if (cell.empty())
        return false;
    const double own = StarLight(psf_, star, std::hypot(x - star.cx, y - star.cy));
    // Where the star's own light still reaches its guard level, the pixel stays with the star
    // whatever lies near it.
    if (own >= parameters_.guardSigmas * star.noise)
        return false;
    for (std::size_t i : cell) {
        const Peak& o = kept_[i];
        const double light = ObjectLight(psf_, o, std::hypot(x - o.cx, y - o.cy));
        // An object must both beat the star's light and stand at or above its own guard level
        // there.
        if (light > own && light >= parameters_.guardSigmas * o.noise)
            return true;
    }
    return false;
}

double KeptLight::Clearance(double cx, double cy, double within) const
{
    double nearest = within;
    const auto cell = [](double v) { return static_cast<int32_t>(std::floor(v)) / kCell; };
    const int32_t x0 = cell(std::max(0.0, cx - within)), x1 = std::min(columns_ - 1, cell(cx + within));
    const int32_t y0 = cell(std::max(0.0, cy - within)), y1 = std::min(rows_ - 1, cell(cy + within));
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            for (std::size_t i : cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)])
                nearest = std::min(nearest, std::max(0.0, std::hypot(kept_[i].cx - cx, kept_[i].cy - cy) - reach_[i]));
    return nearest;
}

} // namespace kv::starless
