#include "tools/starless/Background.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/starless/Median.h"
#include "tools/starless/Parallel.h"

namespace kv::starless {

namespace {

// Noise from the absolute differences of horizontal neighbours: for Gaussian
// noise their median is 0.6745 * sqrt(2) sigma; smooth structure barely moves it.
float NoiseFromDifferences(std::vector<float>& differences)
{
    return 1.4826f * MedianOf(differences) / 1.41421356f;
}

// The spreads of the grain are taken from the 30th percentile of absolute
// deviations or depths, which a bright star's light filling part of a tile
// hardly moves; for Gaussian values it is this many sigmas.
constexpr float kLowerQuantileSigma = 0.3853f;

// The smallest difference between horizontal neighbours that is not 0.
float DataStep(const Plane& image)
{
    float step = 0;
    for (std::size_t i = 1; i < image.v.size(); ++i) {
        const float d = std::abs(image.v[i] - image.v[i - 1]);
        if (d > 0 && (step == 0 || d < step))
            step = d;
    }
    return step;
}

} // namespace

float NoiseGrid::At(int32_t x, int32_t y) const
{
    const double gy = std::clamp((y + 0.5) / stepY - 0.5, 0.0, double(tilesY - 1));
    const int32_t ty = std::min(static_cast<int32_t>(gy), tilesY - 1);
    const int32_t ty1 = std::min(ty + 1, tilesY - 1);
    const float ay = static_cast<float>(gy - ty);
    const double gx = std::clamp((x + 0.5) / stepX - 0.5, 0.0, double(tilesX - 1));
    const int32_t tx = std::min(static_cast<int32_t>(gx), tilesX - 1);
    const int32_t tx1 = std::min(tx + 1, tilesX - 1);
    const float ax = static_cast<float>(gx - tx);
    const auto g = [&](int32_t i, int32_t j) { return sigma[static_cast<std::size_t>(j) * tilesX + i]; };
    const float top = g(tx, ty) * (1 - ax) + g(tx1, ty) * ax;
    const float bottom = g(tx, ty1) * (1 - ax) + g(tx1, ty1) * ax;
    return top * (1 - ay) + bottom * ay;
}

namespace {

// A grid of tiles, equal shares of the image (their centres lie a share
// apart), each given measure(x0, y0, x1, y1) of its own pixels.
template <class Measure>
NoiseGrid PerTile(int32_t width, int32_t height, int32_t tile, int threads, const Measure& measure)
{
    NoiseGrid grid;
    grid.tilesX = std::max(1, (width + tile / 2) / tile);
    grid.tilesY = std::max(1, (height + tile / 2) / tile);
    grid.stepX = double(width) / grid.tilesX;
    grid.stepY = double(height) / grid.tilesY;
    grid.sigma.assign(static_cast<std::size_t>(grid.tilesX) * grid.tilesY, 0.0f);
    ParallelFor(grid.tilesY, threads, [&](int ty) {
        std::vector<float> scratch;
        for (int32_t tx = 0; tx < grid.tilesX; ++tx) {
            const int32_t x0 = tx * width / grid.tilesX, x1 = (tx + 1) * width / grid.tilesX;
            const int32_t y0 = ty * height / grid.tilesY, y1 = (ty + 1) * height / grid.tilesY;
            scratch.clear();
            grid.sigma[static_cast<std::size_t>(ty) * grid.tilesX + tx] = measure(x0, y0, x1, y1, scratch);
        }
    });
    return grid;
}

// Appends to out the absolute differences of the samples lag pixels apart
// along the rows of [x0, x1) x [y0, y1).
void RowDifferences(const float* values, int32_t width, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t lag,
                    std::vector<float>& out)
{
    for (int32_t y = y0; y < y1; ++y) {
        const float* row = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = x0; x + lag < x1; ++x)
            out.push_back(std::abs(row[x + lag] - row[x]));
    }
}

// The grain's spread is read below the local level only: texture and noise
// go as far below it as above, a star only adds light. The level at a pixel
// is the median of the 3 x 3 samples kLevelStep apart around it (between
// the stars of a resolved cluster); for grain of any coarseness from white
// noise to smoothed with sigma 2 px, the spread of the depths below it is
// kLevelSpread times the band's (measured: 1.12 to 1.17).
constexpr int32_t kLevelStep = 4;
constexpr float kLevelSpread = 1.15f;

// Appends how far below its local level each sample of smooth in
// [x0, x1) x [y0, y1) lies; samples at or above it add nothing.
void DepthsBelowLevel(const Plane& smooth, int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::vector<float>& out)
{
    std::array<float, 9> around;
    for (int32_t y = y0; y < y1; ++y) {
        const bool rowsInside = y >= kLevelStep && y + kLevelStep < smooth.h;
        const float* row = smooth.v.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(smooth.w);
        for (int32_t x = x0; x < x1; ++x) {
            if (rowsInside && x >= kLevelStep && x + kLevelStep < smooth.w) {
                std::size_t k = 0;
                for (int32_t j = -1; j <= 1; ++j) {
                    const float* at = row + static_cast<std::ptrdiff_t>(j) * kLevelStep * smooth.w + x;
                    around[k++] = at[-kLevelStep];
                    around[k++] = at[0];
                    around[k++] = at[kLevelStep];
                }
            } else {
                std::size_t k = 0;
                for (int32_t j = -1; j <= 1; ++j)
                    for (int32_t i = -1; i <= 1; ++i)
                        around[k++] = smooth.Clamped(x + i * kLevelStep, y + j * kLevelStep);
            }
            const float depth = MedianOfNine(around) - row[x];
            if (depth > 0)
                out.push_back(depth);
        }
    }
}

} // namespace

NoiseGrid MeasureNoise(const float* values, int32_t width, int32_t height, int32_t tile, float floor, int threads)
{
    return PerTile(width, height, tile, threads,
                   [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::vector<float>& differences) {
                       RowDifferences(values, width, x0, y0, x1, y1, 1, differences);
                       return std::max(NoiseFromDifferences(differences), floor);
                   });
}

NoiseGrid MeasureGrain(const Plane& band, const Plane& smooth, const Plane& image, float floor, int32_t tile,
                       float fineShare, float coarser, int threads)
{
    return PerTile(band.w, band.h, tile, threads,
                   [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::vector<float>& values) {
                       RowDifferences(image.v.data(), image.w, x0, y0, x1, y1, 1, values);
                       const float noise = std::max(NoiseFromDifferences(values), floor) * kBandNoise;
                       values.clear();
                       DepthsBelowLevel(smooth, x0, y0, x1, y1, values);
                       // Nothing below the level (a sky clipped flat): no grain.
                       if (values.size() < 16)
                           return 0.0f;
                       const float below = QuantileOf(values, 0.3) / kLowerQuantileSigma / kLevelSpread;
                       // The same seen in differences two pixels apart: smooth
                       // light (a galaxy's envelope, a star's halo) hardly
                       // shows there, grain as coarse as a star does.
                       values.clear();
                       RowDifferences(band.v.data(), band.w, x0, y0, x1, y1, 2, values);
                       const float fine = QuantileOf(values, 0.3) / kLowerQuantileSigma / kBandLag2 / fineShare;
                       const float grain = std::min(below, fine);
                       // What the tile's own pixel noise explains is no grain.
                       return grain >= coarser * noise ? grain : 0.0f;
                   });
}

Background EstimateNoise(const Plane& image, int32_t tile, int threads)
{
    // Where the sky is clipped to one value there is no noise to measure:
    // one step of the data (an 8-bit picture widened to 16 bits moves in
    // steps of 257) is then the least anything can be told apart by.
    const float floor = std::max(1e-3f, DataStep(image));
    const NoiseGrid grid = MeasureNoise(image.v.data(), image.w, image.h, tile, floor, threads);
    Background b;
    b.floor = floor;
    b.noise = Plane(image.w, image.h);
    ParallelRows(image.h, threads, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < image.w; ++x)
                b.noise.v[b.noise.Index(x, y)] = grid.At(x, y);
    });
    return b;
}

Plane SmoothSigma1(const Plane& image, int threads)
{
    constexpr float k[7] = {0.004433f, 0.054006f, 0.242036f, 0.399050f, 0.242036f, 0.054006f, 0.004433f};
    Plane tmp(image.w, image.h), out(image.w, image.h);
    ParallelRows(image.h, threads, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < image.w; ++x) {
                float s = 0;
                if (x >= 3 && x + 3 < image.w) {
                    const float* p = &image.v[image.Index(x - 3, y)];
                    for (int i = 0; i < 7; ++i)
                        s += k[i] * p[i];
                } else {
                    for (int i = 0; i < 7; ++i)
                        s += k[i] * image.Clamped(x + i - 3, y);
                }
                tmp.v[tmp.Index(x, y)] = s;
            }
    });
    ParallelRows(image.h, threads, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            const float* rows[7];
            for (int i = 0; i < 7; ++i)
                rows[i] = &tmp.v[tmp.Index(0, std::clamp(y + i - 3, 0, image.h - 1))];
            float* o = &out.v[out.Index(0, y)];
            for (int32_t x = 0; x < image.w; ++x) {
                float s = 0;
                for (int i = 0; i < 7; ++i)
                    s += k[i] * rows[i][x];
                o[x] = s;
            }
        }
    });
    return out;
}

namespace {

// One box pass of radius r along rows (horizontal) or columns, edges clamped.
void BoxPass(const Plane& in, Plane& out, int r, bool horizontal, int threads)
{
    const int32_t w = in.w, h = in.h;
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    if (horizontal) {
        ParallelRows(h, threads, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                const float* src = &in.v[in.Index(0, y)];
                float* dst = &out.v[out.Index(0, y)];
                double sum = 0;
                for (int i = -r; i <= r; ++i)
                    sum += src[std::clamp(i, 0, w - 1)];
                for (int32_t x = 0; x < w; ++x) {
                    dst[x] = static_cast<float>(sum) * scale;
                    sum += src[std::min(x + r + 1, w - 1)] - src[std::max(x - r, 0)];
                }
            }
        });
    } else {
        ParallelRows(h, threads, [&](int32_t y0, int32_t y1) {
            std::vector<double> sum(static_cast<std::size_t>(w), 0.0);
            for (int i = y0 - r; i <= y0 + r; ++i) {
                const float* src = &in.v[in.Index(0, std::clamp(i, 0, h - 1))];
                for (int32_t x = 0; x < w; ++x)
                    sum[static_cast<std::size_t>(x)] += src[x];
            }
            for (int32_t y = y0; y < y1; ++y) {
                float* dst = &out.v[out.Index(0, y)];
                const float* add = &in.v[in.Index(0, std::min(y + r + 1, h - 1))];
                const float* sub = &in.v[in.Index(0, std::max(y - r, 0))];
                for (int32_t x = 0; x < w; ++x) {
                    dst[x] = static_cast<float>(sum[static_cast<std::size_t>(x)]) * scale;
                    sum[static_cast<std::size_t>(x)] += add[x] - sub[x];
                }
            }
        });
    }
}

} // namespace

Plane WideSmooth(const Plane& image, int threads)
{
    Plane a(image.w, image.h), b(image.w, image.h);
    BoxPass(image, a, 3, true, threads);
    BoxPass(a, b, 3, true, threads);
    BoxPass(b, a, 3, true, threads);
    BoxPass(a, b, 3, false, threads);
    BoxPass(b, a, 3, false, threads);
    BoxPass(a, b, 3, false, threads);
    return b;
}

} // namespace kv::starless
