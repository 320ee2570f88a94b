// The pixel noise, estimated per tile and interpolated, and the smoothings
// the detection works on.
#pragma once

#include <vector>

#include "tools/starless/Plane.h"

namespace kv::starless {

// The pixel noise (sigma) per tile of a plane, read between the tiles'
// centres bilinearly.
struct NoiseGrid {
    int32_t tilesX = 1, tilesY = 1;
    double stepX = 1, stepY = 1; // tile side in pixels
    std::vector<float> sigma{0.0f}; // tilesX * tilesY, row by row
    float At(int32_t x, int32_t y) const;
};

// tile: side of the tiles in pixels; no tile's noise is below floor.
NoiseGrid MeasureNoise(const float* values, int32_t width, int32_t height, int32_t tile, float floor, int threads);

// The grain a star must stand out of, per tile: its spread (sigma) as the
// depths of smooth (the image smoothed with sigma 1 px) below its local
// level show it, since texture and noise go as far below that level as
// above while stars only add light; but no more than the differences of
// band (the band-passed image) two pixels apart show, over fineShare (the
// share of a star-coarse grain's spread they keep); 0 where that is less
// than coarser times the tile's own pixel noise (from image, at least floor)
// as the band carries it. It is the grain of noise correlated from pixel to
// pixel (a resampled photograph's) and of a galaxy's or a nebula's texture;
// the smooth light of a galaxy's envelope or a star's halo hardly raises it,
// a field of resolved stars, however dense, hardly does, and white noise,
// however strong (a bright star's own), does not count.
NoiseGrid MeasureGrain(const Plane& band, const Plane& smooth, const Plane& image, float floor, int32_t tile,
                       float fineShare, float coarser, int threads);

struct Background {
    Plane noise;     // pixel noise (sigma) per tile, interpolated bilinearly
    float floor = 0; // the least noise there is taken to be (one step of the data)
    NoiseGrid grain; // the grain stars must stand out of (MeasureGrain)
};

// tile: side of the estimation tiles in pixels. The noise is at least one
// step of the data: the least a peak can be told apart by.
Background EstimateNoise(const Plane& image, int32_t tile, int threads);

// Gaussian smoothing with sigma 1 pixel (7 taps), edges clamped. Noise of
// independent pixels is scaled by kSmoothNoise.
Plane SmoothSigma1(const Plane& image, int threads);
constexpr float kSmoothNoise = 0.2821f; // 1 / (2 sqrt(pi) sigma) for sigma 1

// A wide Gaussian (sigma about 3.5) made of three box passes of radius 3.
Plane WideSmooth(const Plane& image, int threads);
// Noise of independent pixels in (SmoothSigma1 - WideSmooth of it).
constexpr float kBandNoise = 0.251f;
// ... and in the differences of that band two pixels apart, over the band's
// own (measured on white noise).
constexpr float kBandLag2 = 1.25f;

} // namespace kv::starless
