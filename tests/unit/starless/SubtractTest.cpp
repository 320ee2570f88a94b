// The subtraction of a star's model, on a hand-made PSF whose profile is no
// wider than the Gaussian core the model takes: the model is then the core
// alone, and it must still be fitted and taken away.
#include <gtest/gtest.h>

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
