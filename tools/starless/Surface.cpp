/*
 * Fits the six-term quadratic a0 + a1·u + a2·v + a3·u² + a4·uv + a5·v² to samples by least squares
 * through its normal equations, with u and v taken about a chosen centre and scaled by 1/8. At
 * evaluates the same terms with the same scaling, and the fit also reports the root-mean-square
 * residual of its samples.
 */
#include "tools/starless/Surface.h"

#include <cmath>
#include <utility>

#include "tools/starless/LinearSolve.h"

namespace kv::starless {

namespace {

constexpr int kTerms = 6;
// Coordinates scaled to about unit size keep the normal equations well conditioned.
constexpr double kScale = 1.0 / 8.0;

std::array<double, kTerms> Terms(double u, double v) { return {1.0, u, v, u * u, u * v, v * v}; }

} // namespace

double QuadraticSurface::At(double x, double y) const
{
    const auto t = Terms((x - cx) * kScale, (y - cy) * kScale);
    double sum = 0;
    for (int k = 0; k < kTerms; ++k)
        sum += a[k] * t[k];
    return sum;
}

std::optional<QuadraticSurface> FitQuadratic(double cx, double cy, const std::vector<SurfaceSample>& samples)
{
    // Fewer than 24 samples (four a term) give no surface, before any sums are formed.
    if (samples.size() < 4 * kTerms)
        return std::nullopt;
    std::array<std::array<double, kTerms>, kTerms> m{};
    std::array<double, kTerms> b{};
    // m gathers the sum of t·tᵀ and b the sum of t·value; a sample at (cx + 8, cy) gives t = (1,
    // 1, 0, 1, 0, 0).
    for (const SurfaceSample& s : samples) {
        const auto t = Terms((s.x - cx) * kScale, (s.y - cy) * kScale);
        for (int r = 0; r < kTerms; ++r) {
            b[r] += t[r] * s.value;
            for (int c = 0; c < kTerms; ++c)
                m[r][c] += t[r] * t[c];
        }
    }
    // On success b holds the solution and becomes the coefficients; a system too near singular,
    // such as samples all on one line, fails and gives none.
    if (!SolveLinear(m, b, kTerms, 1e-9))
        return std::nullopt;
    QuadraticSurface surface;
    surface.cx = cx;
    surface.cy = cy;
    surface.a = b;
    double squares = 0;
    for (const SurfaceSample& s : samples) {
        const double e = s.value - surface.At(s.x, s.y);
        squares += e * e;
    }
    surface.rms = std::sqrt(squares / static_cast<double>(samples.size()));
    return surface;
}

} // namespace kv::starless
