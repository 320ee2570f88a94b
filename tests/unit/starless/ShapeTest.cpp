// The shape of a peak's light: its elongation and long axis from weighted
// second moments, and the test that tells a pair of stars from one object
// drawn out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/starless/Shape.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int32_t kSide = 61;
constexpr double kCx = 30.3, kCy = 29.6;

// A Gaussian with sigmas a (along angle) and b (across it) at (cx, cy).
double Elliptical(double x, double y, double cx, double cy, double a, double b, double angle)
{
    const double dx = x - cx, dy = y - cy;
    const double u = dx * std::cos(angle) + dy * std::sin(angle), v = -dx * std::sin(angle) + dy * std::cos(angle);
    return std::exp(-0.5 * (u * u / (a * a) + v * v / (b * b)));
}

kv::starless::Plane Draw(const std::function<double(double, double)>& light)
{
    kv::starless::Plane plane(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            plane.v[plane.Index(x, y)] = static_cast<float>(light(x, y));
    return plane;
}

struct ShapeCase {
    const char* name;
    double a, b, angle;
};

class ShapeOfGaussian : public ::testing::TestWithParam<ShapeCase> {};

// A Gaussian weight of sigma w turns sigma s into s w / sqrt(s^2 + w^2); the
// elongation and axis of a noiseless elliptical Gaussian follow from that.
TEST_P(ShapeOfGaussian, IsItsWeightedMoments)
{
    const ShapeCase& c = GetParam();
    const double w = 2.5;
    const auto plane = Draw([&c](double x, double y) { return 1000 * Elliptical(x, y, kCx, kCy, c.a, c.b, c.angle); });
    const auto shape = kv::starless::ShapeOf(plane, kCx, kCy, w, 0, {});
    const double a2 = c.a * c.a * w * w / (c.a * c.a + w * w), b2 = c.b * c.b * w * w / (c.b * c.b + w * w);
    EXPECT_NEAR(shape.elongation, (a2 - b2) / (a2 + b2), 0.01);
    if (c.a > c.b) {
        const double off = std::remainder(shape.angle - c.angle, kPi);
        EXPECT_NEAR(off, 0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOfGaussian,
                         ::testing::Values(ShapeCase{"Round", 1.5, 1.5, 0}, ShapeCase{"TwiceAsLongAt30Degrees", 3.0, 1.5, kPi / 6},
                                           ShapeCase{"ThinAtMinus60Degrees", 2.4, 0.9, -kPi / 3},
                                           ShapeCase{"AlongY", 2.0, 1.2, kPi / 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// A neighbour's pixels are its own: a round star beside a brighter one
// stays round when the neighbour is named, and is drawn towards it when not.
TEST(ShapeOf, LeavesANeighboursPixelsOut)
{
    const double nx = kCx + 8, ny = kCy;
    const auto plane = Draw([&](double x, double y) {
        return 1000 * Elliptical(x, y, kCx, kCy, 1.3, 1.3, 0) + 3000 * Elliptical(x, y, nx, ny, 1.3, 1.3, 0);
    });
    EXPECT_LT(kv::starless::ShapeOf(plane, kCx, kCy, 2.5, 0, {{nx, ny}}).elongation, 0.02);
    EXPECT_GT(kv::starless::ShapeOf(plane, kCx, kCy, 2.5, 0, {}).elongation, 0.1);
}

// Light below the floor (the noise, the moat a band-pass leaves) is none:
// dark patches either side of a round star do not draw it out across them.
TEST(ShapeOf, CountsOnlyTheLightAboveTheFloor)
{
    const auto plane = Draw([](double x, double y) {
        return 1000 * Elliptical(x, y, kCx, kCy, 1.3, 1.3, 0) - 300 * Elliptical(x, y, kCx - 7, kCy, 1.5, 1.5, 0) -
               300 * Elliptical(x, y, kCx + 7, kCy, 1.5, 1.5, 0);
    });
    // (Counted as negative light, they would make it 0.66.)
    EXPECT_LT(kv::starless::ShapeOf(plane, kCx, kCy, 2.5, 0, {}).elongation, 0.05);
    // Above a higher floor, the star's light is still round.
    EXPECT_LT(kv::starless::ShapeOf(plane, kCx, kCy, 2.5, 100, {}).elongation, 0.05);
}

struct PairCase {
    const char* name;
    std::function<double(double, double)> light;
    bool twoStars;
};

class TwoStarsExplain : public ::testing::TestWithParam<PairCase> {};

TEST_P(TwoStarsExplain, TellsAPairFromOneObject)
{
    const PairCase& c = GetParam();
    const auto plane = Draw([&c](double x, double y) { return 100 + c.light(x, y); });
    const auto window = kv::starless::GatherWindow(plane, kCx, kCy, 8, {});
    const auto shape = kv::starless::ShapeOf(Draw(c.light), kCx, kCy, 2.5, 0, {});
    EXPECT_EQ(kv::starless::TwoStarsExplain(window, 1.3, shape.angle), c.twoStars);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TwoStarsExplain,
    ::testing::Values(
        PairCase{"EqualPair",
                 [](double x, double y) {
                     return 1000 * Elliptical(x, y, kCx - 1.5, kCy - 0.5, 1.3, 1.3, 0) + 1000 * Elliptical(x, y, kCx + 1.5, kCy + 0.5, 1.3, 1.3, 0);
                 },
                 true},
        PairCase{"UnequalPair",
                 [](double x, double y) {
                     return 2000 * Elliptical(x, y, kCx - 0.8, kCy + 1.2, 1.3, 1.3, 0) + 700 * Elliptical(x, y, kCx + 1.6, kCy - 2.4, 1.3, 1.3, 0);
                 },
                 true},
        PairCase{"DrawnOutGalaxy", [](double x, double y) { return 1500 * Elliptical(x, y, kCx, kCy, 3.5, 1.2, 0.4); }, false},
        PairCase{"ExponentialDisk",
                 [](double x, double y) {
                     const double u = (x - kCx) * 0.8 + (y - kCy) * 0.6, v = -(x - kCx) * 0.6 + (y - kCy) * 0.8;
                     return 1500 * std::exp(-std::hypot(u / 2.5, v / 1.0));
                 },
                 false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
