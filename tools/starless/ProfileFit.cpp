#include "tools/starless/ProfileFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::starless {

namespace {

constexpr int kTerms = 7; // the Gaussian, then 1, x, y, x^2, xy, y^2 (a plane uses the first four)

// Solves the symmetric system a * x = b in place (Gaussian elimination with
// partial pivoting); false when it is singular.
bool Solve(std::array<std::array<double, kTerms>, kTerms>& a, std::array<double, kTerms>& b, int terms)
{
    for (int c = 0; c < terms; ++c) {
        int pivot = c;
        for (int r = c + 1; r < terms; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        if (std::abs(a[pivot][c]) < 1e-12)
            return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < terms; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < terms; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int c = terms - 1; c >= 0; --c) {
        for (int k = c + 1; k < terms; ++k)
            b[c] -= a[c][k] * b[k];
        b[c] /= a[c][c];
    }
    return true;
}

} // namespace

FitWindow GatherWindow(const Plane& image, double cx, double cy, double radius, const std::vector<Neighbour>& brighter)
{
    FitWindow w;
    w.radius = radius;
    const int32_t r = static_cast<int32_t>(std::ceil(radius));
    const int32_t x0 = static_cast<int32_t>(std::lround(cx)), y0 = static_cast<int32_t>(std::lround(cy));
    for (int32_t y = std::max(0, y0 - r); y <= std::min(image.h - 1, y0 + r); ++y)
        for (int32_t x = std::max(0, x0 - r); x <= std::min(image.w - 1, x0 + r); ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 > radius * radius)
                continue;
            bool theirs = false;
            for (const Neighbour& n : brighter)
                if ((x - n.x) * (x - n.x) + (y - n.y) * (y - n.y) < d2) {
                    theirs = true;
                    break;
                }
            if (theirs)
                continue;
            w.dx.push_back(dx);
            w.dy.push_back(dy);
            w.value.push_back(image.At(x, y));
        }
    return w;
}

ProfileFit FitGaussian(const FitWindow& window, double sigma, Beneath beneath)
{
    ProfileFit out;
    const int terms = beneath == Beneath::Plane ? 4 : kTerms;
    const std::size_t n = window.value.size();
    if (n < 2 * static_cast<std::size_t>(terms) || sigma <= 0)
        return out;
    // The background's terms in units of the window's radius keep the system well scaled.
    const double unit = 1.0 / std::max(1.0, window.radius);
    std::array<std::array<double, kTerms>, kTerms> a{};
    std::array<double, kTerms> b{};
    std::array<double, kTerms> t{};
    const double k = -0.5 / (sigma * sigma);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = window.dx[i] * unit, y = window.dy[i] * unit;
        t = {std::exp(k * (window.dx[i] * window.dx[i] + window.dy[i] * window.dy[i])), 1, x, y, x * x, x * y, y * y};
        for (int r = 0; r < terms; ++r) {
            for (int c = r; c < terms; ++c)
                a[r][c] += t[r] * t[c];
            b[r] += t[r] * window.value[i];
        }
    }
    for (int r = 0; r < terms; ++r)
        for (int c = 0; c < r; ++c)
            a[r][c] = a[c][r];
    if (!Solve(a, b, terms))
        return out;
    double rss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = window.dx[i] * unit, y = window.dy[i] * unit;
        const double g = std::exp(k * (window.dx[i] * window.dx[i] + window.dy[i] * window.dy[i]));
        const double model = b[0] * g + b[1] + b[2] * x + b[3] * y + b[4] * x * x + b[5] * x * y + b[6] * y * y;
        const double e = window.value[i] - model;
        rss += e * e;
    }
    out.ok = true;
    out.height = b[0];
    out.level = b[1];
    // d2/dx2 of b4 u^2 with u = x * unit is 2 b4 unit^2; the mean of both axes.
    out.curvature = (b[4] + b[6]) * unit * unit;
    out.rss = rss;
    return out;
}

WidthFit BestWidth(const FitWindow& window, double first, double step, int count, Beneath beneath)
{
    WidthFit best;
    std::vector<double> widths, rss;
    double s = first;
    // Wider than that a Gaussian is a dome the quadratic takes as well.
    for (int i = 0; i < count && s <= 0.75 * window.radius; ++i, s *= step) {
        const ProfileFit f = FitGaussian(window, s, beneath);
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
