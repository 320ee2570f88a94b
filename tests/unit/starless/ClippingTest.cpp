#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/starless/Clipping.h"

namespace {

// A plane of a smooth ramp below 30000 with some samples set to top.
struct ClipCase {
    const char* name;
    float top;      // the value set
    int atTop;      // how many samples hold it
    float expected; // the level from which a sample counts as clipped
};

class ClipLevel : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipLevel, IsTheWhitePointWhereSamplesPileUp)
{
    const ClipCase& c = GetParam();
    std::vector<float> plane(4000);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = static_cast<float>(i % 3000) * 10.0f;
    for (int k = 0; k < c.atTop; ++k)
        plane[static_cast<std::size_t>(k) * 97] = c.top;
    const std::vector<float> levels = kv::starless::ClipLevels({plane.data()}, plane.size(), kv::starless::Parameters{});
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clipping, ClipLevel,
    ::testing::Values(
        // Clipped at full scale: the fixed level, a margin below it.
        ClipCase{"AtFullScale", 65535, 40, 65000},
        // Saved with its white point at 250 of 255: as far below that.
        ClipCase{"At250Of255", 250 * 257, 40, 250 * 257 - 535},
        // A tail that merely ends: one sample at the top is no white point.
        ClipCase{"ATailThatEnds", 250 * 257, 1, 65000},
        // A pile low in the range is a dark image's top, not a white point.
        ClipCase{"LowInTheRange", 29990, 40, 65000}),
    [](const auto& test) { return std::string(test.param.name); });

// A black image: every sample at its maximum of 0, and none clipped.
TEST(Clipping, ABlackImageIsNotClipped)
{
    const std::vector<float> black(1000, 0.0f);
    EXPECT_EQ(kv::starless::ClipLevels({black.data()}, black.size(), kv::starless::Parameters{})[0], 65000.0f);
}

} // namespace
