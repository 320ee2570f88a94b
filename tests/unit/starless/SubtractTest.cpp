// The subtraction of a star's model, on a hand-made PSF whose profile is no
// wider than the Gaussian core the model takes: the model is then the core
// alone, and it must still be fitted and taken away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/common/Prng.h"
#include "tools/starless/Subtract.h"

namespace {

using kv::starless::Peak;
using kv::starless::Plane;
using kv::starless::Psf;

TEST(Subtract, AFaintStarIsTakenWhereTheProfileHoldsNoWings)
{
    constexpr int32_t kSide = 40;
    constexpr double kNoise = 10, kSky = 1000, kHeight = 40, kWidth = 0.9;
    const double starX = 20.3, starY = 19.6;
    // The measured profile is sharper than the locus at this height: beyond
    // the Gaussian of the locus width it holds nothing.
    Psf psf;
    psf.sigma = 0.6f;
    psf.locusHeight = {static_cast<float>(kHeight)};
    psf.locusWidth = {static_cast<float>(kWidth)};
    for (int b = 0; b < 20; ++b) {
        const double r = static_cast<double>(b) * Psf::kProfileStep;
        psf.profile.push_back(static_cast<float>(std::exp(-0.5 * r * r / (0.6 * 0.6))));
    }
    Plane image(kSide, kSide), truth(kSide, kSide);
    kv::Prng rng(7);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double sky = std::round(kSky + kNoise * rng.Normal());
            const double dx = x - starX, dy = y - starY;
            truth.v[truth.Index(x, y)] = static_cast<float>(sky);
            image.v[image.Index(x, y)] =
                static_cast<float>(sky + kHeight * std::exp(-0.5 * (dx * dx + dy * dy) / (kWidth * kWidth)));
        }
    Peak star;
    star.cx = starX;
    star.cy = starY;
    star.noise = static_cast<float>(kNoise);
    star.height = static_cast<float>(kHeight);
    star.maskRadius = 4;
    Plane result = image;
    const std::vector<uint8_t> taken =
        kv::starless::SubtractStars({result.v.data()}, image, psf, kv::starless::Parameters{}, {star}, 1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], 1) << "a faint star is subtracted, not left to the fill";
    double left = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if (std::hypot(x - starX, y - starY) <= 2)
                left = std::max(left, static_cast<double>(result.v[result.Index(x, y)] - truth.v[truth.Index(x, y)]));
    EXPECT_LT(left, 2 * kNoise) << "the star's light left within 2 px";
}

} // namespace

// A bright, sharp star with the dark ring a sharpened photograph leaves
// around it, on a noisy sky: over a quartic sky its model fits it best by
// carving the sky beneath into a bowl far below the sky around. Taking that
// model away would leave the bowl, clipped at 0, as a black hole; the star
// is left to the mask and fill instead. Either way nothing near it may end
// darker than the darkest of the input there.
TEST(Subtract, LeavesNoHoleBelowTheSkyAround)
{
    constexpr int32_t kSide = 40;
    constexpr double kNoise = 1000, kSky = 4200;
    const double starX = 20.4, starY = 20.0;
    Psf psf;
    psf.sigma = 0.63f;
    psf.locusHeight = {50000.0f};
    psf.locusWidth = {0.79f};
    psf.profile = {1.0f, 0.82f, 0.36f, 0.08f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Light integrated over each pixel: a Gaussian of this sigma, along x or y.
    const auto share = [](double from, double to, double sigma) {
        return 0.5 * (std::erf(to / (sigma * std::sqrt(2.0))) - std::erf(from / (sigma * std::sqrt(2.0))));
    };
    Plane image(kSide, kSide);
    kv::Prng rng(11);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double ax = x - 0.5 - starX, bx = x + 0.5 - starX, ay = y - 0.5 - starY, by = y + 0.5 - starY;
            const double star = 145000 * share(ax, bx, 0.65) * share(ay, by, 0.65) - 130000 * share(ax, bx, 1.0) * share(ay, by, 1.0);
            image.v[image.Index(x, y)] = static_cast<float>(std::round(std::max(0.0, kSky + kNoise * rng.Normal() + star)));
        }
    Peak star;
    star.cx = starX;
    star.cy = starY;
    star.noise = static_cast<float>(kNoise);
    star.height = 36000;
    star.maskRadius = 4;
    Plane result = image;
    kv::starless::SubtractStars({result.v.data()}, image, psf, kv::starless::Parameters{}, {star}, 1);
    // The darkest 3 x 3 mean within the star's disk (a hole is a dip of
    // several pixels; a single pixel's noise averages out).
    const auto darkest = [&](const Plane& plane) {
        double least = 1e30;
        for (int32_t y = 17; y <= 23; ++y)
            for (int32_t x = 18; x <= 23; ++x) {
                double mean = 0;
                for (int32_t j = -1; j <= 1; ++j)
                    for (int32_t i = -1; i <= 1; ++i)
                        mean += plane.v[plane.Index(x + i, y + j)] / 9.0;
                least = std::min(least, mean);
            }
        return least;
    };
    EXPECT_GT(darkest(result), darkest(image) - 2 * kNoise) << "a hole where the star was subtracted";
}
