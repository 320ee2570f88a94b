// The noise a fill adds is each channel's own: a colour picture's channels
// differ in noise, and a sky a stretch has clipped to black has none, so its
// fills must stay black rather than speckled.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/common/Prng.h"
#include "tools/starless/StarRemover.h"

namespace {

constexpr int32_t kSide = 200;
constexpr double kStep = 257; // an 8-bit picture widened to 16 bits

struct ChannelSky {
    double level, noise;
};

struct FillCase {
    std::string name;
    std::array<ChannelSky, 3> sky;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

// Three channels of a sky with a grid of stars of one PSF, in 8-bit steps.
std::vector<std::vector<float>> MakeSky(const std::array<ChannelSky, 3>& sky)
{
    std::vector<std::vector<float>> channels;
    kv::Prng rng(7);
    for (const ChannelSky& c : sky) {
        std::vector<float> plane(static_cast<std::size_t>(kSide) * kSide);
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                double stars = 0;
                for (int sy = 0; sy < 6; ++sy)
                    for (int sx = 0; sx < 6; ++sx) {
                        const double dx = x - (20.0 + 32 * sx + 0.3 * sy), dy = y - (20.0 + 32 * sy - 0.2 * sx);
                        stars += (15000 + 1500 * ((sx + sy) % 5)) * std::exp(-(dx * dx + dy * dy) / (2 * 1.4 * 1.4));
                    }
                const double value = c.level + c.noise * rng.Normal() + stars;
                plane[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] =
                    static_cast<float>(kStep * std::round(std::clamp(value, 0.0, 65535.0) / kStep));
            }
        channels.push_back(std::move(plane));
    }
    return channels;
}

// The noise in the filled pixels: from the differences of horizontal
// neighbours that were both filled, as the sigma of Gaussian noise.
double FillNoise(const std::vector<float>& before, const std::vector<float>& after)
{
    std::vector<double> differences;
    for (std::size_t i = 0; i + 1 < before.size(); ++i)
        if ((i + 1) % kSide != 0 && before[i] != after[i] && before[i + 1] != after[i + 1])
            differences.push_back(std::abs(double(after[i + 1]) - double(after[i])));
    if (differences.empty())
        return -1;
    double squares = 0;
    for (double d : differences)
        squares += d * d;
    return std::sqrt(squares / double(differences.size()) / 2);
}

class FillNoiseTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillNoiseTest, IsEachChannelsOwn)
{
    const FillCase& c = GetParam();
    const std::vector<std::vector<float>> before = MakeSky(c.sky);
    std::vector<std::vector<float>> after = before;
    kv::starless::RemoveStars({after[0].data(), after[1].data(), after[2].data()}, kSide, kSide, {});
    for (std::size_t k = 0; k < 3; ++k) {
        const double noise = FillNoise(before[k], after[k]);
        ASSERT_GE(noise, 0) << "channel " << k << ": nothing was filled";
        // Quantised to steps of 257, noise under a step reads as less.
        const double expected = c.sky[k].noise;
        EXPECT_LE(noise, 1.3 * expected + 0.1 * kStep) << "channel " << k;
        EXPECT_GE(noise, 0.6 * expected) << "channel " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Fill, FillNoiseTest,
                         testing::Values(FillCase{"BlackSky", {{{0, 0}, {0, 0}, {0, 0}}}},
                                         FillCase{"RedNoisyOthersBlack", {{{4000, 900}, {0, 0}, {0, 0}}}},
                                         FillCase{"EachItsOwn", {{{4000, 500}, {5000, 1000}, {6000, 2000}}}}),
                         [](const auto& test) { return test.param.name; });

} // namespace
