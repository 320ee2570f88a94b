/*
 * Checks the synthetic sky generator and its files. Write generates a sky, writes its image and
 * truth as TIFFs and reads the bytes straight back, so one temporary folder can be reused for
 * several calls. The tests compare those bytes and star lists across seeds, check the generated
 * stars and objects, and check how per-seed variation and a shared PSF change the stars. The last
 * test decodes a written TIFF with the host decoder and matches it sample by sample against the
 * sky's planes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/Files.h"
#include "support/TempFolder.h"
#include "tools/host/TiffDecoder.h"
#include "tools/sky/Sky.h"
#include "tools/sky/SkyFiles.h"

namespace {

using kv::sky::GenerateSky;
using kv::sky::Sky;
using kv::sky::SkyOptions;

// The bytes of both TIFFs and the star list text, so that two generations can be compared.
struct SkyFiles {
    std::vector<uint8_t> image, truth;
    std::string stars;
};

SkyFiles Write(const SkyOptions& options, const kv::test::TempFolder& folder)
{
    // Both files go to fixed names in the folder, so each call overwrites the previous call's
    // files; they are read back before returning, which keeps earlier results intact.
    const Sky sky = GenerateSky(options);
    EXPECT_TRUE(kv::sky::WriteSkyTiff(sky.image, sky.width, sky.height, folder / "image.tif"));
    EXPECT_TRUE(kv::sky::WriteSkyTiff(sky.truth, sky.width, sky.height, folder / "truth.tif"));
    return {kv::test::ReadBytes(folder / "image.tif"), kv::test::ReadBytes(folder / "truth.tif"), kv::sky::StarListText(sky)};
}

class SkySeed : public ::testing::TestWithParam<bool> {};

TEST_P(SkySeed, TheSameSeedGivesTheSameFilesByteForByteAndAnotherDoesNot)
{
    kv::test::TempFolder folder;
    // The fourth field is the seed, changed below, and the third picks three channels over one, as
    // the size check shows.
    const SkyOptions options{300, 200, GetParam(), 42, true};
    const SkyFiles first = Write(options, folder);
    const SkyFiles again = Write(options, folder);
    SkyOptions other = options;
    other.seed = 43;
    const SkyFiles different = Write(other, folder);

    // 128 bytes plus two per sample per channel: 300 x 200 x 2 x 3 + 128 = 360128 for colour,
    // 120128 for grey.
    ASSERT_EQ(first.image.size(), 128u + 300u * 200u * 2u * (GetParam() ? 3u : 1u));
    EXPECT_TRUE(first.image == again.image);
    EXPECT_TRUE(first.truth == again.truth);
    EXPECT_EQ(first.stars, again.stars);
    EXPECT_FALSE(first.image == different.image);
    EXPECT_FALSE(first.truth == different.truth);
    EXPECT_NE(first.stars, different.stars);
}

INSTANTIATE_TEST_SUITE_P(GreyAndColour, SkySeed, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Rgb" : "Grey"; });

// The sky looks like a processed image and holds every kind of object.
TEST(Sky, HoldsTheObjectsItDescribes)
{
    const Sky sky = GenerateSky(SkyOptions{800, 600, true, 5, true});
    const std::vector<float> truth = kv::sky::Luminance(sky.truth);
    std::vector<float> sorted = truth;
    // nth_element places the median at the middle index without a full sort; with an even count
    // this takes the upper of the two middle values.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    EXPECT_GT(median, 4000.0f);
    EXPECT_LT(median, 9000.0f);
    EXPECT_GT(*std::max_element(truth.begin(), truth.end()), 10000.0f);

    int saturated = 0, spiked = 0, moffat = 0, gaussian = 0;
    double narrowest = 1e9, widest = 0;
    for (const auto& s : sky.stars) {
        saturated += s.saturated;
        spiked += s.spikes;
        (s.beta > 0 ? moffat : gaussian) += 1;
        narrowest = std::min(narrowest, s.fwhm);
        widest = std::max(widest, s.fwhm);
    }
    EXPECT_GT(saturated, 0);
    EXPECT_GT(spiked, 0);
    EXPECT_GT(moffat, 0);
    EXPECT_GT(gaussian, 0);
    EXPECT_GT(widest, 1.4 * narrowest);

    int galaxies = 0, small = 0, nebulae = 0;
    for (const auto& o : sky.objects) {
        galaxies += o.kind == "galaxy";
        // Galaxies of scale up to 4.5 count as small; at least one must exist.
        small += o.kind == "galaxy" && o.scale <= 4.5;
        nebulae += o.kind == "nebula";
    }
    EXPECT_GE(galaxies, 3);
    EXPECT_GE(small, 1);
    EXPECT_EQ(nebulae, 1);

}

// Varied skies differ in their look from seed to seed: the noise, the
// stars' widths and how many there are.
TEST(Sky, VariedSkiesDifferInSeeingNoiseAndDensity)
{
    std::vector<double> noise, medianWidth, stars;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // The sixth field turns on per-seed variation; the plain sky below omits it.
        SkyOptions options{300, 200, false, seed, false, true};
        const Sky sky = GenerateSky(options);
        std::vector<double> widths;
        for (const auto& s : sky.stars)
            widths.push_back(s.fwhm);
        std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
        noise.push_back(sky.noiseSigma);
        medianWidth.push_back(widths[widths.size() / 2]);
        stars.push_back(static_cast<double>(sky.stars.size()));
    }
    // The largest value over the smallest, so noise sigmas of 20 and 40 across seeds give 2.
    const auto spread = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end()) / *std::min_element(v.begin(), v.end());
    };
    EXPECT_GT(spread(noise), 1.5);
    EXPECT_GT(spread(medianWidth), 1.3);
    EXPECT_GT(spread(stars), 1.5);
    // A plain sky keeps the fixed look.
    EXPECT_EQ(GenerateSky(SkyOptions{300, 200, false, 3, false}).noiseSigma, 30.0);
}

// With one PSF a sky's stars are the same ones in the same places, but
// their width is the sky's at their brightness and their profile is one.
TEST(Sky, OnePsfKeepsTheStarsAndSharesTheirShape)
{
    for (const bool varied : {false, true}) {
        SkyOptions options{400, 300, true, 21, true, varied};
        const Sky own = GenerateSky(options);
        options.sharedPsf = true;
        const Sky shared = GenerateSky(options);
        ASSERT_EQ(own.stars.size(), shared.stars.size());
        double ownSpread = 0;
        for (std::size_t i = 0; i < own.stars.size(); ++i) {
            const kv::sky::Star &a = own.stars[i], &b = shared.stars[i];
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.peak, b.peak);
            EXPECT_EQ(b.beta, shared.stars[0].beta) << i;
            // The width at a star's brightness, over the brightest one's: the
            // same ratio for every star with one PSF.
            const double factor = (1 + 0.1 * std::log10(a.peak / 60)) / (1 + 0.1 * std::log10(own.stars[0].peak / 60));
            // With one PSF each width is the first star's scaled by this factor: peaks of 6000 and
            // 60000 give 1.2 / 1.3, about 0.923.
            EXPECT_NEAR(b.fwhm / shared.stars[0].fwhm, factor, 1e-9) << i;
            // Without a shared PSF, the largest departure of any star from that ratio must exceed
            // 20%, showing each star draws its own width.
            ownSpread = std::max(ownSpread, std::abs(a.fwhm / own.stars[0].fwhm / factor - 1));
        }
        EXPECT_GT(ownSpread, 0.2) << "each star its own width by default";
        // The truth image excludes the stars' shapes, so switching to a shared PSF must leave it
        // identical.
        EXPECT_EQ(own.truth, shared.truth) << "only the stars change";
    }
}

// The files are read back as written: the first file row is the sky's row 0,
// and red, green and blue land in the host's planes 2, 0 and 3.
TEST(Sky, FilesKeepRowsAndChannels)
{
    kv::test::TempFolder folder;
    const Sky sky = GenerateSky(SkyOptions{96, 64, true, 9, true});
    ASSERT_TRUE(kv::sky::WriteSkyTiff(sky.image, sky.width, sky.height, folder / "image.tif"));
    kv::host::HostImage read;
    std::string error;
    ASSERT_TRUE(kv::host::DecodeTiff(kv::test::ReadBytes(folder / "image.tif"), read, error)) << error;
    ASSERT_EQ(read.Width(), 96);
    ASSERT_EQ(read.Height(), 64);
    // Host plane codes for red, green and blue, in the sky's channel order.
    const intptr_t codes[3] = {2, 0, 3};
    // The host plane's row 63 - y holds sky row y, so the decoder's planes run bottom-up while the
    // file's first row is sky row 0.
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 96; ++x)
                ASSERT_EQ(read.Plane(codes[c])[static_cast<std::size_t>(63 - y) * 96 + x],
                          sky.image[static_cast<std::size_t>(c)][static_cast<std::size_t>(y) * 96 + x])
                    << c << " " << x << " " << y;
}

} // namespace
