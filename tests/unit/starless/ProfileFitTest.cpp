// The profile fit: a round Gaussian over a plane or a quadratic background.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/starless/ProfileFit.h"

namespace {

using kv::starless::Beneath;

struct WidthCase {
    const char* name;
    double sigma, height;
    double slopeX, slopeY, curvature; // the background's
    Beneath beneath;
};

class BestWidthOf : public ::testing::TestWithParam<WidthCase> {};

// A noiseless Gaussian on a background the model holds: the width, the height
// and the level come back.
TEST_P(BestWidthOf, IsTheGaussiansOwn)
{
    const WidthCase& c = GetParam();
    kv::starless::Plane image(41, 41);
    for (int32_t y = 0; y < 41; ++y)
        for (int32_t x = 0; x < 41; ++x) {
            const double dx = x - 20.3, dy = y - 19.6;
            image.v[image.Index(x, y)] = static_cast<float>(500 + c.slopeX * dx + c.slopeY * dy + c.curvature * (dx * dx + dy * dy) +
                                                            c.height * std::exp(-(dx * dx + dy * dy) / (2 * c.sigma * c.sigma)));
        }
    const auto window = kv::starless::GatherWindow(image, 20.3, 19.6, 5 * c.sigma, {});
    const auto best = kv::starless::BestWidth(window, 0.5, 1.15, 22, c.beneath);
    EXPECT_NEAR(best.width, c.sigma, 0.03 * c.sigma);
    const auto fit = kv::starless::FitGaussian(window, c.sigma, c.beneath);
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.height, c.height, 0.01 * c.height);
    EXPECT_NEAR(fit.level, 500, 1.0);
    EXPECT_NEAR(fit.curvature, 2 * c.curvature, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestWidthOf,
    ::testing::Values(WidthCase{"SharpOnFlatSky", 0.9, 3000, 0, 0, 0, Beneath::Plane},
                      WidthCase{"TypicalOnASlope", 1.5, 800, 12, -7, 0, Beneath::Plane},
                      WidthCase{"WideOnASlope", 3.0, 400, -5, 3, 0, Beneath::Plane},
                      WidthCase{"OnADome", 1.4, 1000, 2, 1, -0.8, Beneath::Quadratic}),
    [](const auto& test) { return std::string(test.param.name); });

// A noiseless Moffat profile on a slope: the fit at its own FWHM and beta
// gives back its height and level and leaves nothing, and one with wings
// half again heavier or lighter fits worse.
class MoffatOf : public ::testing::TestWithParam<double> {};

TEST_P(MoffatOf, FitsAtItsOwnFwhmAndBeta)
{
    const double beta = GetParam(), fwhm = 3.0, height = 2000;
    const double alpha = fwhm / (2 * std::sqrt(std::pow(2.0, 1.0 / beta) - 1));
    kv::starless::Plane image(41, 41);
    for (int32_t y = 0; y < 41; ++y)
        for (int32_t x = 0; x < 41; ++x) {
            const double dx = x - 20.4, dy = y - 19.7;
            image.v[image.Index(x, y)] =
                static_cast<float>(500 + 4 * dx - 3 * dy + height * std::pow(1 + (dx * dx + dy * dy) / (alpha * alpha), -beta));
        }
    const auto window = kv::starless::GatherWindow(image, 20.4, 19.7, 8, {});
    const auto own = kv::starless::FitMoffat(window, fwhm, beta, Beneath::Plane);
    ASSERT_TRUE(own.ok);
    EXPECT_NEAR(own.height, height, 0.005 * height);
    EXPECT_NEAR(own.level, 500, 1.0);
    for (double other : {beta / 1.5, beta * 1.5}) {
        const auto fit = kv::starless::FitMoffat(window, fwhm, other, Beneath::Plane);
        ASSERT_TRUE(fit.ok);
        EXPECT_GT(fit.rss, 100 * own.rss + 1.0) << "beta " << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Betas, MoffatOf, ::testing::Values(1.2, 2.5, 4.5));

// The pixels nearer a brighter neighbour are left to it.
TEST(GatherWindow, LeavesANeighboursPixelsToIt)
{
    kv::starless::Plane image(21, 21, 1.0f);
    const auto all = kv::starless::GatherWindow(image, 10, 10, 5, {});
    const auto shared = kv::starless::GatherWindow(image, 10, 10, 5, {{16, 10}});
    EXPECT_LT(shared.value.size(), all.value.size());
    for (std::size_t i = 0; i < shared.dx.size(); ++i)
        EXPECT_LE(shared.dx[i], 3.0) << "a pixel nearer the neighbour at +6 px was kept";
}

} // namespace
