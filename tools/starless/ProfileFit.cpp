/*
 * Fits a peak's light in a disk of pixels by least squares, as a sum of fixed profile shapes plus
 * a polynomial background. GatherWindow collects each pixel's offset from the centre and its
 * value, dropping pixels that lie nearer a brighter neighbour. FitProfile accumulates and solves
 * the normal equations with SolveLinear, then reports the amplitudes, the level, the curvature and
 * the residual sum of squares. FitGaussian and FitMoffat each build one shape over the window
 * before calling FitProfile. BestWidth steps Gaussian widths geometrically and refines the best
 * one on the logarithm of the width.
 */
#include "tools/starless/ProfileFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/starless/LinearSolve.h"

namespace kv::starless {

namespace {

// Up to four profiles (a star, its shifts, its wings), then the background's
// terms 1, x, y (a plane), x^2, xy, y^2 (a quadratic), r^4 (a quartic).
constexpr int kTerms = 11;

} // namespace

FitWindow GatherWindow(const Plane& image, double cx, double cy, double radius, const std::vector<Neighbour>& brighter)
{
    // Reads the Plane's values row-major, with w and h as its width and height.
    return GatherWindow(image.v.data(), image.w, image.h, cx, cy, radius, brighter);
}

FitWindow GatherWindow(const float* image, int32_t width, int32_t height, double cx, double cy, double radius,
                       const std::vector<Neighbour>& brighter)
{
    FitWindow w;
    w.radius = radius;
    // Scans the disk's bounding square, clipped to the image. For example, radius 2.5 scans 3 px
    // to either side of the rounded centre, and the corners beyond the radius are skipped.
    const int32_t r = static_cast<int32_t>(std::ceil(radius));
    const int32_t x0 = static_cast<int32_t>(std::lround(cx)), y0 = static_cast<int32_t>(std::lround(cy));
    for (int32_t y = std::max(0, y0 - r); y <= std::min(height - 1, y0 + r); ++y)
        for (int32_t x = std::max(0, x0 - r); x <= std::min(width - 1, x0 + r); ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 > radius * radius)
                continue;
            // A pixel goes to a brighter neighbour only when it is strictly nearer to it than to
            // the centre, so ties stay in the window.
            bool theirs = false;
            for (const Neighbour& n : brighter)
                if ((x - n.x) * (x - n.x) + (y - n.y) * (y - n.y) < d2) {
                    theirs = true;
                    break;
                }
            if (theirs)
                continue;
            // dx, dy and value stay parallel, so every shape passed to FitProfile must follow this
            // pixel order.
            w.dx.push_back(dx);
            w.dy.push_back(dy);
            w.value.push_back(image[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
        }
    return w;
}

ProfileFit FitProfile(const FitWindow& window, const std::vector<std::vector<double>>& shapes, Beneath beneath)
{
    ProfileFit out;
    const int profiles = static_cast<int>(shapes.size());
    // The background takes 3 terms for a plane and 6 for a quadratic; any other Beneath value
    // gives 7, with the quartic term.
    const int background = beneath == Beneath::Plane ? 3 : beneath == Beneath::Quadratic ? 6 : 7;
    const int terms = profiles + background;
    const std::size_t n = window.value.size();
    // Returns ok false with no profile, with more than kTerms terms, or with fewer than two pixels
    // per term. For example, one profile over a quadratic is 7 terms and needs 14 pixels.
    if (profiles < 1 || terms > kTerms || n < 2 * static_cast<std::size_t>(terms))
        return out;
    for (const auto& shape : shapes)
        if (shape.size() != n)
            return out;
    // The background's terms in units of the window's radius keep the system well scaled.
    const double unit = 1.0 / std::max(1.0, window.radius);
    // Fills t in the order profiles, 1, x, y, then x^2, xy, y^2, then r^4. The solved coefficients
    // in b follow this same order, which is why the level is b[profiles] and the curvature reads
    // b[profiles + 3] and b[profiles + 5].
    const auto termsAt = [&](std::size_t i, std::array<double, kTerms>& t) {
        const double x = window.dx[i] * unit, y = window.dy[i] * unit;
        std::size_t k = 0;
        for (; k < static_cast<std::size_t>(profiles); ++k)
            t[k] = shapes[k][i];
        t[k++] = 1;
        t[k++] = x;
        t[k++] = y;
        if (background >= 6) {
            t[k++] = x * x;
            t[k++] = x * y;
            t[k++] = y * y;
        }
        if (background >= 7)
            t[k] = (x * x + y * y) * (x * x + y * y);
    };
    std::array<std::array<double, kTerms>, kTerms> a{};
    std::array<double, kTerms> b{};
    std::array<double, kTerms> t{};
    // Only the upper triangle is summed here; the loop after it mirrors it into the lower one.
    for (std::size_t i = 0; i < n; ++i) {
        termsAt(i, t);
        for (int r = 0; r < terms; ++r) {
            for (int c = r; c < terms; ++c)
                a[r][c] += t[r] * t[c];
            b[r] += t[r] * window.value[i];
        }
    }
    for (int r = 0; r < terms; ++r)
        for (int c = 0; c < r; ++c)
            a[r][c] = a[c][r];
    // A pivot below 1e-12 fails the fit. This happens, for instance, when a shape is nearly
    // constant over the window and so duplicates the level term.
    if (!SolveLinear(a, b, terms, 1e-12))
        return out;
    // The residuals are recomputed from the solved coefficients, because SolveLinear leaves a
    // spoilt.
    double rss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        termsAt(i, t);
        double model = 0;
        for (int k = 0; k < terms; ++k)
            model += b[static_cast<std::size_t>(k)] * t[static_cast<std::size_t>(k)];
        const double e = window.value[i] - model;
        rss += e * e;
    }
    out.ok = true;
    // height is the first profile's amplitude.
    out.height = b[0];
    out.amplitudes.assign(b.begin(), b.begin() + profiles);
    out.level = b[static_cast<std::size_t>(profiles)];
    // d2/dx2 of b u^2 with u = x * unit is 2 b unit^2; the mean of both axes.
    if (background >= 6)
        out.curvature = (b[static_cast<std::size_t>(profiles + 3)] + b[static_cast<std::size_t>(profiles + 5)]) * unit * unit;
    out.rss = rss;
    return out;
}

ProfileFit FitGaussian(const FitWindow& window, double sigma, Beneath beneath)
{
    if (sigma <= 0)
        return {};
    // k = -1/(2 sigma^2), so each shape is 1 at zero offset and the fitted height is the
    // Gaussian's peak.
    const double k = -0.5 / (sigma * sigma);
    std::vector<double> shape(window.value.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        shape[i] = std::exp(k * (window.dx[i] * window.dx[i] + window.dy[i] * window.dy[i]));
    return FitProfile(window, {shape}, beneath);
}

ProfileFit FitMoffat(const FitWindow& window, double fwhm, double beta, Beneath beneath)
{
    if (fwhm <= 0 || beta <= 0)
        return {};
    // Chooses alpha so the profile falls to one half at r = fwhm/2. For example, beta 1 gives
    // alpha = fwhm/2.
    const double alpha = fwhm / (2 * std::sqrt(std::pow(2.0, 1.0 / beta) - 1));
    const double inverse = 1.0 / (alpha * alpha);
    std::vector<double> shape(window.value.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        shape[i] = std::pow(1 + (window.dx[i] * window.dx[i] + window.dy[i] * window.dy[i]) * inverse, -beta);
    return FitProfile(window, {shape}, beneath);
}

WidthFit BestWidth(const FitWindow& window, double first, double step, int count, Beneath beneath)
{
    WidthFit best;
    std::vector<double> widths, rss;
    double s = first;
    // Wider than that a Gaussian is a dome the quadratic takes as well.
    for (int i = 0; i < count && s <= 0.75 * window.radius; ++i, s *= step) {
        const ProfileFit f = FitGaussian(window, s, beneath);
        // A failed fit ends the search and keeps the best found so far; width 0 means none had a
        // positive height.
        if (!f.ok)
            return best;
        widths.push_back(s);
        rss.push_back(f.rss);
        // A dip (negative height) is no peak's profile.
        if (f.height > 0 && (best.width == 0 || f.rss < best.fit.rss)) {
            best.fit = f;
            best.width = s;
        }
    }
    // Between widths: the vertex of a parabola through the best and its
    // neighbours, on the logarithm of the width.
    for (std::size_t i = 1; i + 1 < widths.size(); ++i)
        if (widths[i] == best.width) {
            const double curvature = rss[i - 1] - 2 * rss[i] + rss[i + 1];
            if (curvature > 0) {
                const double offset = std::clamp(0.5 * (rss[i - 1] - rss[i + 1]) / curvature, -0.5, 0.5);
                best.width = widths[i] * std::pow(step, offset);
            }
        }
    return best;
}

} // namespace kv::starless
