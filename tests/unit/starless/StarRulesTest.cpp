// The rules that decide what is a star, each on a hand-made field: a sky of
// a level and noise with two dozen isolated stars of one PSF (so the PSF can
// be measured), and one thing of interest in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/Prng.h"
#include "tools/starless/StarRemover.h"

namespace {

constexpr int32_t kSide = 200;
constexpr double kPsfSigma = 1.3;
constexpr double kSky = 1000, kNoise = 10;
constexpr double kCentre = 100;

using Light = std::function<double(double x, double y)>;

double Gaussian(double dx, double dy, double sigma) { return std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)); }

struct Field {
    std::vector<float> image;  // sky, field stars, the subject
    std::vector<float> truth;  // the same without any star (noise kept)
    std::vector<std::pair<double, double>> stars; // every star placed, the subject's own included
};

// The field stars sit on a ring of positions well away from the middle;
// psfSigma is their width; whitePoint where the image is clipped.
Field MakeField(const Light& subject, const Light& subjectStars, const std::vector<std::pair<double, double>>& own,
                double psfSigma = kPsfSigma, double whitePoint = 65535)
{
    Field f;
    f.image.assign(static_cast<std::size_t>(kSide) * kSide, 0.0f);
    f.truth = f.image;
    f.stars = own;
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * 3.14159265358979 / 24;
        const double r = k % 2 == 0 ? 70 : 85;
        f.stars.push_back({kCentre + r * std::cos(a) + 0.3 * (k % 3), kCentre + r * std::sin(a) - 0.2 * (k % 5)});
    }
    kv::Prng rng(42);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            double stars = subjectStars(x, y);
            for (std::size_t s = own.size(); s < f.stars.size(); ++s) {
                const double height = 600 + 150 * static_cast<double>(s % 8);
                stars += height * Gaussian(x - f.stars[s].first, y - f.stars[s].second, psfSigma);
            }
            const double base = kSky + subject(x, y) + kNoise * rng.Normal();
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            f.truth[i] = static_cast<float>(std::round(std::clamp(base, 0.0, whitePoint)));
            f.image[i] = static_cast<float>(std::round(std::clamp(base + stars, 0.0, whitePoint)));
        }
    return f;
}

std::vector<float> Removed(const Field& f)
{
    std::vector<float> result = f.image;
    kv::starless::RemoveStars({result.data()}, kSide, kSide, {});
    return result;
}

// The median of plane over the ring [inner, outer) around the middle.
double MedianAround(const std::vector<float>& plane, double inner, double outer)
{
    std::vector<float> values;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - kCentre, y - kCentre);
            if (d >= inner && d < outer)
                values.push_back(plane[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)]);
        }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// How many pixels within radius of the middle differ from the input.
int ChangedNearMiddle(const std::vector<float>& before, const std::vector<float>& after, double radius)
{
    int changed = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            changed += std::hypot(x - kCentre, y - kCentre) <= radius && before[i] != after[i];
        }
    return changed;
}

// The most light above the star-free truth left within radius of (cx, cy).
double LightLeftNear(const Field& f, const std::vector<float>& result, double cx, double cy, double radius)
{
    double left = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if (std::hypot(x - cx, y - cy) < radius) {
                const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
                left = std::max(left, static_cast<double>(result[i] - f.truth[i]));
            }
    return left;
}

// The light of result over that of other within radius of (cx, cy), its edge included.
double LightOver(const std::vector<float>& plane, const std::vector<float>& other, double cx, double cy,
                 double radius)
{
    double sum = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if (std::hypot(x - cx, y - cy) <= radius) {
                const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
                sum += plane[i] - other[i];
            }
    return sum;
}

const Light kNothing = [](double, double) { return 0.0; };

// A Gaussian in the middle drawn out along the direction (c, s), with these
// widths (sigma, px) along and across it; 1 at its centre.
double DrawnOut(double x, double y, double c, double s, double along, double across)
{
    const double u = (x - kCentre) * c + (y - kCentre) * s, v = -(x - kCentre) * s + (y - kCentre) * c;
    return std::exp(-u * u / (2 * along * along) - v * v / (2 * across * across));
}

// What is not a star stays as it was, pixel for pixel.
struct KeptCase {
    const char* name;
    Light subject;
    double radius; // of the part that must come back unchanged
};

class NotAStar : public ::testing::TestWithParam<KeptCase> {};

TEST_P(NotAStar, ComesBackUnchanged)
{
    const KeptCase& c = GetParam();
    const Field f = MakeField(c.subject, kNothing, {});
    const std::vector<float> result = Removed(f);
    EXPECT_EQ(ChangedNearMiddle(f.image, result, c.radius), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NotAStar,
    ::testing::Values(
        // A small galaxy two PSF widths across: its profile is the PSF's twice over.
        KeptCase{"SmallGalaxy", [](double x, double y) { return 1500 * Gaussian(x - kCentre, y - kCentre, 2 * kPsfSigma); }, 5},
        // An elongated small galaxy: as narrow as a star across, three times as long.
        KeptCase{"EdgeOnGalaxy",
                 [](double x, double y) { return 1500 * DrawnOut(x, y, std::sqrt(0.5), std::sqrt(0.5), 3 * kPsfSigma, 1.2 * kPsfSigma); },
                 4},
        // A smaller one, only twice as long as a star is wide and narrower
        // across: a round fit makes it hardly wider than a star, but it is
        // drawn out where the stars are round.
        KeptCase{"SmallEdgeOnGalaxy",
                 [](double x, double y) { return 2000 * DrawnOut(x, y, 0.8, 0.6, 2.2 * kPsfSigma, 0.8 * kPsfSigma); },
                 4},
        // Its core clipped at full scale: a plateau drawn out as a star's never is.
        KeptCase{"ClippedEdgeOnCore",
                 [](double x, double y) { return 300000 * DrawnOut(x, y, 0.6, -0.8, 3.0, 1.2); },
                 5},
        // A small round galaxy whose best round Gaussian is only half as
        // wide again as the stars (as wide as a stretched photograph's
        // brightest stars): its light falls exponentially, and its wings
        // are heavier than any star's. The seeing softens its core.
        KeptCase{"SmallRoundGalaxy",
                 [](double x, double y) {
                     const double r = std::hypot(x - kCentre, y - kCentre);
                     return 3000 * std::exp(-(std::hypot(r, kPsfSigma) - kPsfSigma) / 1.6);
                 },
                 5},
        // A knot as wide, a little drawn out (along a filament, in a
        // galaxy's arm) where the stars are round: its wings are a
        // Gaussian's, but it is measurably wider and not round.
        KeptCase{"SlightlyDrawnOutKnot",
                 [](double x, double y) { return 3000 * DrawnOut(x, y, 0.6, 0.8, 1.65 * kPsfSigma, 1.3 * kPsfSigma); },
                 5},
        // A knot of nebula on a filament running through it.
        KeptCase{"NebulaKnot",
                 [](double x, double y) {
                     const double across = (x - kCentre) * 0.8 - (y - kCentre) * 0.6;
                     return 800 * std::exp(-across * across / (2 * 16.0)) + 1000 * Gaussian(x - kCentre, y - kCentre, 2.5 * kPsfSigma);
                 },
                 5},
        // A galaxy's core clipped at full scale: at its plateau's edge it
        // falls as fast as a saturated star, but its envelope still holds a
        // third of the clipped light three PSF widths farther out.
        KeptCase{"ClippedGalaxyCore",
                 [](double x, double y) {
                     const double r = std::hypot(x - kCentre, y - kCentre);
                     return 400000 * Gaussian(x - kCentre, y - kCentre, 1.5) + 50000 * std::exp(-r / 25);
                 },
                 6},
        // A galaxy's clipped centre, its envelope falling slowly, brighter in
        // four directions a quarter turn apart but unevenly (a bar and two
        // arms): close in it passes for a cross of spikes, but a star's
        // spikes are alike.
        KeptCase{"ClippedCentreWithUnequalArms",
                 [](double x, double y) {
                     const double r = std::hypot(x - kCentre, y - kCentre);
                     double light = 400000 * Gaussian(x - kCentre, y - kCentre, 1.5) + 90000 * std::exp(-r / 10);
                     constexpr double strength[4] = {40000, 24000, 24000, 64000};
                     for (int k = 0; k < 4; ++k) {
                         const double a = 0.1745 + k * 1.5707963267948966;
                         const double along = (x - kCentre) * std::cos(a) + (y - kCentre) * std::sin(a);
                         const double across = -(x - kCentre) * std::sin(a) + (y - kCentre) * std::cos(a);
                         if (along > 0)
                             light += strength[k] * std::exp(-along / 12) * std::exp(-across * across / (2 * 1.2 * 1.2));
                     }
                     return light;
                 },
                 6}),
    [](const auto& test) { return std::string(test.param.name); });

// A star on a galaxy's core goes and the core stays. A star a quarter wider
// than the field's (within what still counts as the PSF) on an empty sky
// goes too: beneath a model of the field's width, a quartic takes its
// broader wings for a dome, and subtracted so it left its wings behind.
// A bright star half as wide again (a stretched photograph's brightest
// stars are) goes as well: its wings fall as a star's, where a small
// galaxy's as wide fall exponentially (SmallRoundGalaxy above stays).
struct StarOnCase {
    const char* name;
    double galaxy; // the core's height beneath the star; 0 for an empty sky
    double width;  // the star's, in the field's PSF widths
    double height; // the star's
};

class StarOn : public ::testing::TestWithParam<StarOnCase> {};

TEST_P(StarOn, GoesAndWhatLiesBeneathStays)
{
    const StarOnCase& c = GetParam();
    const double width = c.width * kPsfSigma;
    const Light galaxy = [&c](double x, double y) { return c.galaxy * Gaussian(x - kCentre, y - kCentre, 9.0); };
    const Light star = [&](double x, double y) { return c.height * Gaussian(x - kCentre - 0.3, y - kCentre + 0.2, width); };
    const Field f = MakeField(galaxy, star, {{kCentre + 0.3, kCentre - 0.2}});
    const std::vector<float> result = Removed(f);
    // The star: its light at the centre is gone, to within a tenth of its
    // height, and nowhere near it is more than a twentieth of it left.
    const double left = MedianAround(result, 0, 2) - MedianAround(f.truth, 0, 2);
    EXPECT_LT(std::abs(left), 0.1 * c.height) << "star light left at the centre";
    EXPECT_LT(LightLeftNear(f, result, kCentre, kCentre, 6), std::max(0.05 * c.height, 5 * kNoise)) << "star light left within 6 px";
    // The core: its median above the ring two to three core radii out is kept.
    if (c.galaxy > 0) {
        const double core = MedianAround(f.truth, 0, 4) - MedianAround(f.truth, 8, 12);
        const double kept = MedianAround(result, 0, 4) - MedianAround(result, 8, 12);
        EXPECT_GT(kept, 0.9 * core);
        EXPECT_LT(kept, 1.1 * core);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, StarOn,
                         ::testing::Values(StarOnCase{"AGalaxysCore", 2500, 1.0, 3000}, StarOnCase{"AnEmptySkyAQuarterWider", 0, 1.25, 600},
                                           StarOnCase{"AnEmptySkyHalfWiderAndBright", 0, 1.45, 3000}),
                         [](const auto& test) { return std::string(test.param.name); });

// A bright star seven pixels from a small galaxy: the star's mask reaches
// over the galaxy's core, which lies where the star's own light has fallen
// into the noise. The core is left there (less the star's model), not filled
// from around: filled, half its light went (0.52 of it kept).
TEST(StarRules, AStarBesideASmallGalaxyGoesAndTheGalaxyStays)
{
    const double starX = kCentre + 7, starY = kCentre + 0.4, starHeight = 20000;
    const Light galaxy = [](double x, double y) { return 1500 * Gaussian(x - kCentre, y - kCentre, 2 * kPsfSigma); };
    const Light star = [&](double x, double y) { return starHeight * Gaussian(x - starX, y - starY, kPsfSigma); };
    const Field f = MakeField(galaxy, star, {{starX, starY}});
    const std::vector<float> result = Removed(f);
    // The star: at most 5 % of its light left where it was. (On the
    // galaxy's flank the fill carries a little of the galaxy's slope, so a
    // bound on single pixels would judge the fill, not the star.)
    const double starLight = starHeight * 2 * 3.14159265358979 * kPsfSigma * kPsfSigma;
    EXPECT_LT(std::abs(LightOver(result, f.truth, starX, starY, 3)), 0.05 * starLight) << "star light left";
    // The galaxy: its light within two pixels of its centre, against the truth's.
    const std::vector<float> sky(f.truth.size(), static_cast<float>(kSky));
    const double kept = LightOver(result, sky, kCentre, kCentre, 2), truth = LightOver(f.truth, sky, kCentre, kCentre, 2);
    EXPECT_NEAR(kept / truth, 1.0, 0.1) << "galaxy core light kept";
}

// A faint star on fine texture (a galaxy's disk grained at the pixel
// scale, three noise sigmas deep): its model misses it by less than the
// noise, so it is subtracted and what lay beneath it stays, grain and noise
// and all. A fill from around it would smooth the grain away and put noise
// of its own in place of the image's. The same with a sharp PSF, a
// photograph's stars a pixel or so across.
struct FaintCase {
    const char* name;
    double psfSigma;
    double grain;  // depth of the texture beneath, in noise sigmas
    double height; // the star's, under five noise sigmas as fitted
};

class FaintStar : public ::testing::TestWithParam<FaintCase> {};

TEST_P(FaintStar, GoesAndLeavesWhatLayBeneath)
{
    const FaintCase& c = GetParam();
    const double starX = kCentre + 0.2, starY = kCentre - 0.3;
    const Light grain = [&c](double x, double y) {
        const double twoPi = 2 * 3.14159265358979;
        return c.grain * kNoise * std::sin(twoPi * (x + y) / 3.2) * std::sin(twoPi * (x - y) / 3.6) *
               Gaussian(x - kCentre, y - kCentre, 10);
    };
    const Light star = [&](double x, double y) { return c.height * Gaussian(x - starX, y - starY, c.psfSigma); };
    const Field f = MakeField(grain, star, {{starX, starY}}, c.psfSigma);
    const std::vector<float> result = Removed(f);
    double squares = 0;
    int pixels = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if (std::hypot(x - starX, y - starY) <= 4) {
                const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
                squares += (result[i] - f.truth[i]) * (result[i] - f.truth[i]);
                ++pixels;
            }
    // Against the star-free truth: the star's light gone and the image's own
    // grain and noise kept leave much less than the noise (a fill, with noise
    // of its own, leaves at least 1.4 times it).
    EXPECT_LT(std::sqrt(squares / pixels), 0.5 * kNoise) << "RMS departure from the truth within 4 px of the star";
    EXPECT_LT(LightLeftNear(f, result, starX, starY, 2), 3 * kNoise) << "the star is still there";
}

INSTANTIATE_TEST_SUITE_P(Rules, FaintStar,
                         ::testing::Values(FaintCase{"OnTexture", kPsfSigma, 3, 40}, FaintCase{"SharpPsf", 0.6, 0, 30}),
                         [](const auto& test) { return std::string(test.param.name); });

// Two stars closer than the detection tells apart make one peak drawn out
// along the line between them; two PSFs explain it, and both go.
TEST(StarRules, TwoStarsTooCloseToTellApartGo)
{
    const std::vector<std::pair<double, double>> pair = {{kCentre - 1.6, kCentre - 0.5}, {kCentre + 1.6, kCentre + 0.5}};
    const Light stars = [&pair](double x, double y) {
        return 2500 * Gaussian(x - pair[0].first, y - pair[0].second, kPsfSigma) +
               1800 * Gaussian(x - pair[1].first, y - pair[1].second, kPsfSigma);
    };
    const Field f = MakeField(kNothing, stars, pair);
    const std::vector<float> result = Removed(f);
    EXPECT_LT(LightLeftNear(f, result, kCentre, kCentre, 4), 5 * kNoise) << "light of the pair left above the sky";
}

// Stars cut by the image's edge go like any other: a window the edge cuts
// short must not make a round star look drawn out, even where its centre
// lies on the edge's last pixel or just beyond it (the last two).
TEST(StarRules, StarsAtTheEdgeGo)
{
    const std::vector<std::pair<double, double>> atEdge = {
        {1.4, 60.3}, {kSide - 2.2, 140.6}, {50.7, 0.8}, {150.2, kSide - 1.7}, {3.1, 120.4}, {100.4, -0.8}, {kSide - 0.6, 30.5}};
    const Light stars = [&atEdge](double x, double y) {
        double light = 0;
        for (const auto& s : atEdge)
            light += 2500 * Gaussian(x - s.first, y - s.second, kPsfSigma);
        return light;
    };
    const Field f = MakeField(kNothing, stars, atEdge);
    const std::vector<float> result = Removed(f);
    for (const auto& s : atEdge)
        EXPECT_LT(LightLeftNear(f, result, s.first, s.second, 3), 5 * kNoise) << "star at (" << s.first << ", " << s.second << ")";
}

// A saturated star with diffraction spikes goes, spikes and all; so does
// one whose halo holds as much light far out as a galaxy's envelope, since
// it shows the spikes that the image's other saturated star shows; and so
// do they where the image was clipped below full scale (a photograph saved
// with its white point at 250 of 255), their plateaus flat there.
struct SpikedCase {
    const char* name;
    double halo;      // the halo's height at the centre
    double haloScale; // px
    double spikes;    // the spikes' height where they start
    double whitePoint = 65535;
};

// The light of a saturated star at (dx, dy) from its centre, with spikes at
// 30 degrees and every quarter turn on.
double SaturatedStarLight(double dx, double dy, double halo, double haloScale, double spikes)
{
    double light = 400000 * Gaussian(dx, dy, kPsfSigma) + 30000 * std::pow(1 + (dx * dx + dy * dy) / 9.0, -2.5) +
                   halo * std::exp(-std::hypot(dx, dy) / haloScale);
    for (int k = 0; k < 4; ++k) {
        const double a = 0.5235987755982988 + k * 1.5707963267948966;
        const double along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
        if (along > 0)
            light += spikes * std::exp(-along / 20) * std::exp(-across * across / (2 * 0.64));
    }
    return light;
}

class SaturatedStar : public ::testing::TestWithParam<SpikedCase> {};

TEST_P(SaturatedStar, WithSpikesGoes)
{
    const SpikedCase& c = GetParam();
    // The other saturated star, a plain one, 60 px off at 165 degrees: its
    // spikes pass the one in the middle 40 px away.
    const double otherX = kCentre - 57.96, otherY = kCentre + 15.53;
    const Light stars = [&c, otherX, otherY](double x, double y) {
        return SaturatedStarLight(x - kCentre, y - kCentre, c.halo, c.haloScale, c.spikes) +
               SaturatedStarLight(x - otherX, y - otherY, 0, 1, 4000);
    };
    const Field f = MakeField(kNothing, stars, {{kCentre, kCentre}, {otherX, otherY}}, kPsfSigma, c.whitePoint);
    const std::vector<float> result = Removed(f);
    double spike = 0, spikeLeft = 0;
    float brightest = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            const double d = std::hypot(x - kCentre, y - kCentre);
            if (d < 40)
                brightest = std::max(brightest, result[i]);
            if (d > 12 && d < 40) {
                spike += f.image[i] - f.truth[i];
                spikeLeft += result[i] - f.truth[i];
            }
        }
    // The fill follows the sky around the mask, which a broad halo still
    // lifts a little.
    EXPECT_LT(brightest, kSky + 10 * kNoise + 0.05 * c.halo) << "the star's core or a spike is still there";
    EXPECT_LT(spikeLeft, 0.1 * spike) << "of the light 12 to 40 px out, spikes and wings";
}

INSTANTIATE_TEST_SUITE_P(Rules, SaturatedStar,
                         ::testing::Values(SpikedCase{"Plain", 0, 1, 4000},
                                           // As in photographs: the spikes as bright as the halo beside them.
                                           SpikedCase{"BroadHalo", 45000, 20, 30000},
                                           SpikedCase{"PlainClippedAt250", 0, 1, 4000, 250 * 257},
                                           SpikedCase{"BroadHaloClippedAt250", 45000, 20, 30000, 250 * 257},
                                           // A stretch flattens the brightest stars: a third of the
                                           // plateau's light is still there 1.5 FWHMs past its edge,
                                           // as a galaxy's clipped core holds it. Its cross tells.
                                           SpikedCase{"HaloHeldPastTheEdge", 80000, 14, 30000},
                                           // Its halo outshines its spikes near the plateau (about a
                                           // sixth of it there), and they stand out beyond.
                                           SpikedCase{"HaloOutshinesItsSpikesNearThePlateau", 150000, 6, 4000}),
                         [](const auto& test) { return std::string(test.param.name); });

// A galaxy's clipped core among saturated stars that all show the cross of
// spikes: its envelope holds more light far out than theirs (though less
// than the halo of the brightest stars), and it shows no cross, so it is no
// star and stays; the stars go, spikes and all. So it does when one star's
// spike runs across it: on the spike's line the core stands out from the
// sky beside it as a spike does, and a strip filled across it would take
// the core.
struct CoreCase {
    const char* name;
    bool spikeAcross; // one more star, 40 px off, its spike pointing at the core
};

class ClippedGalaxyCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(ClippedGalaxyCore, AmongSpikedStarsStays)
{
    // Six stars of about the core's plateau size, 45 px out; none has a
    // spike pointing at the middle.
    std::vector<std::pair<double, double>> spiked;
    for (int k = 0; k < 6; ++k) {
        const double a = (60.0 * k + 15) * 3.14159265358979 / 180;
        spiked.push_back({kCentre + 45 * std::cos(a), kCentre + 45 * std::sin(a)});
    }
    // The spikes run at 30 degrees and every quarter turn on: from 210
    // degrees, one runs through the middle.
    if (GetParam().spikeAcross)
        spiked.push_back({kCentre + 40 * std::cos(3.665191429188092), kCentre + 40 * std::sin(3.665191429188092)});
    const Light galaxy = [](double x, double y) {
        const double r = std::hypot(x - kCentre, y - kCentre);
        return 300000 * Gaussian(x - kCentre, y - kCentre, 1.5) + 52000 * std::exp(-r / 8);
    };
    const Light stars = [&spiked](double x, double y) {
        double light = 0;
        for (const auto& s : spiked)
            light += SaturatedStarLight(x - s.first, y - s.second, 0, 1, 4000);
        return light;
    };
    const Field f = MakeField(galaxy, stars, spiked);
    const std::vector<float> result = Removed(f);
    EXPECT_EQ(ChangedNearMiddle(f.image, result, 6), 0) << "the galaxy's core";
    // The stars' clipped cores (64000 above the sky) are gone. The fill, a
    // smooth continuation across a hole on the galaxy's steeply curving
    // envelope, lies above it by several hundred: the bound is the star's
    // core, not the fill's quality there.
    for (const auto& s : spiked)
        EXPECT_LT(LightLeftNear(f, result, s.first, s.second, 6), 0.015 * 65535)
            << "the star at (" << s.first << ", " << s.second << ")";
}

INSTANTIATE_TEST_SUITE_P(Rules, ClippedGalaxyCore,
                         ::testing::Values(CoreCase{"NoSpikeTowardsIt", false}, CoreCase{"ASpikeAcrossIt", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A saturated star on a sky that bends (vignetting, darker away from the
// optical centre near it): its mask ends where its own light does, not
// where the sky stops falling, so the sky 35 to 50 px from it comes back
// bit for bit.
TEST(StarRules, ASaturatedStarOnABendingSkyKeepsToItsOwnLight)
{
    const Light vignetted = [](double x, double y) {
        return 3000 - 0.05 * ((x - kCentre - 20) * (x - kCentre - 20) + (y - kCentre - 10) * (y - kCentre - 10));
    };
    const Light star = [](double x, double y) { return SaturatedStarLight(x - kCentre, y - kCentre, 0, 1, 0); };
    const Field f = MakeField(vignetted, star, {{kCentre, kCentre}});
    const std::vector<float> result = Removed(f);
    int changed = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            const double d = std::hypot(x - kCentre, y - kCentre);
            changed += d > 35 && d < 50 && result[i] != f.image[i];
        }
    EXPECT_EQ(changed, 0);
    const std::size_t centre = static_cast<std::size_t>(kCentre) * kSide + static_cast<std::size_t>(kCentre);
    EXPECT_LT(result[centre] - f.truth[centre], 10 * kNoise) << "the star is still there";
}

// A bright star with a halo heavier than the field's PSF (scattered light,
// three hundredths of its height falling as a power law): its mask follows
// its own light out past where the PSF's model has fallen into the noise,
// so the halo goes with it and the fill is not lifted by it. Masked where
// the model falls into the noise, 16 % of its light was left.
TEST(StarRules, AStarsHeavierHaloGoesWithIt)
{
    const double height = 20000, halo = 0.03 * height, haloScale = 3 * kPsfSigma;
    const Light star = [&](double x, double y) {
        const double r2 = (x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre);
        return height * Gaussian(x - kCentre, y - kCentre, kPsfSigma) + halo * std::pow(1 + r2 / (haloScale * haloScale), -1.5);
    };
    const Field f = MakeField(kNothing, star, {{kCentre, kCentre}});
    const std::vector<float> result = Removed(f);
    const double left = LightOver(result, f.truth, kCentre, kCentre, 25), own = LightOver(f.image, f.truth, kCentre, kCentre, 25);
    EXPECT_LT(left / own, 0.06) << "share of the star's light within 25 px left";
}

// A star 8 px from a galaxy's exponential disk: around the star the
// galaxy's light falls too, and rings around the star would take that fall
// for the star's own wing. Its mask keeps to where the rings read no
// galaxy: grown over the disk, 28 % of the galaxy's light changed.
TEST(StarRules, AStarBesideAGalaxysDiskKeepsToItsOwnLight)
{
    const double starX = kCentre + 8, starY = kCentre + 0.4, starHeight = 20000;
    const Light galaxy = [](double x, double y) {
        const double r = std::hypot(x - kCentre, y - kCentre);
        return 1500 * std::exp(-r / 4.0);
    };
    const Light star = [&](double x, double y) { return starHeight * Gaussian(x - starX, y - starY, kPsfSigma); };
    const Field f = MakeField(galaxy, star, {{starX, starY}});
    const std::vector<float> result = Removed(f);
    double changed = 0, light = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double own = galaxy(x, y);
            if (own >= 0.5 * kNoise) {
                const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
                changed += result[i] - f.truth[i];
                light += own;
            }
        }
    EXPECT_LT(std::abs(changed / light), 0.05) << "share of the galaxy's light changed";
    const double starLight = starHeight * 2 * 3.14159265358979 * kPsfSigma * kPsfSigma;
    EXPECT_LT(std::abs(LightOver(result, f.truth, starX, starY, 4)), 0.05 * starLight) << "star light left";
}

// Every pixel outside the stars' masks comes back bit for bit: on a field of
// stars, a galaxy and a knot, nothing changes farther than 25 px from a star.
TEST(StarRules, PixelsAwayFromStarsAreBitIdentical)
{
    const Light things = [](double x, double y) {
        return 1500 * Gaussian(x - kCentre, y - kCentre, 2 * kPsfSigma) + 900 * Gaussian(x - kCentre - 30, y - kCentre, 4.0);
    };
    const Field f = MakeField(things, kNothing, {});
    const std::vector<float> result = Removed(f);
    int changed = 0, farAway = 0;
    std::string where;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            double nearest = 1e9;
            for (const auto& s : f.stars)
                nearest = std::min(nearest, std::hypot(x - s.first, y - s.second));
            if (nearest <= 25)
                continue;
            ++farAway;
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            if (result[i] != f.image[i] && ++changed <= 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    ASSERT_GT(farAway, 10000);
    EXPECT_EQ(changed, 0) << "changed at" << where;
    // And the stars themselves went.
    int starsLeft = 0;
    for (const auto& s : f.stars) {
        const std::size_t i = static_cast<std::size_t>(std::lround(s.second)) * kSide + static_cast<std::size_t>(std::lround(s.first));
        starsLeft += result[i] - f.truth[i] > 5 * kNoise;
    }
    EXPECT_EQ(starsLeft, 0);
}

// The grain a star must stand out of: noise that is not independent from
// pixel to pixel (a resampled photograph's) and a galaxy's mottled disk. The
// grain's own peaks are as sharp as stars but do not stand out of it: it
// comes back as it was, its RMS change within a quarter of its own spread
// (taken for stars and filled, it changed by its whole spread and more), and
// a star standing well out of it still goes.
struct GrainCase {
    const char* name;
    double smoothing; // sigma (px) of the Gaussian the white noise is smoothed with
    double spread;    // the grain's sigma after smoothing
    double disk;      // Gaussian radius of the galaxy's disk beneath, its grain fading with its light; 0: none
};

std::vector<double> MakeGrain(const GrainCase& c)
{
    std::vector<double> white(static_cast<std::size_t>(kSide) * kSide), grain(white.size(), 0.0);
    kv::Prng rng(6);
    for (double& v : white)
        v = rng.Normal();
    const int32_t reach = static_cast<int32_t>(std::ceil(3 * c.smoothing));
    // Smoothing white noise of sigma 1 with a unit-sum Gaussian of sigma s
    // leaves 1 / (2 sqrt(pi) s).
    const double scale = c.spread * 2 * std::sqrt(3.14159265358979) * c.smoothing / (2 * 3.14159265358979 * c.smoothing * c.smoothing);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            double sum = 0;
            for (int32_t dy = -reach; dy <= reach; ++dy)
                for (int32_t dx = -reach; dx <= reach; ++dx) {
                    const int32_t sx = std::clamp(x + dx, 0, kSide - 1), sy = std::clamp(y + dy, 0, kSide - 1);
                    sum += white[static_cast<std::size_t>(sy) * kSide + static_cast<std::size_t>(sx)] * Gaussian(dx, dy, c.smoothing);
                }
            double v = scale * sum;
            if (c.disk > 0) {
                const double r = std::hypot(x - kCentre, y - kCentre);
                v = (v + 1500) * std::exp(-r * r / (2 * c.disk * c.disk));
            }
            grain[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = v;
        }
    return grain;
}

std::ostream& operator<<(std::ostream& os, const GrainCase& c) { return os << c.name; }

class Grain : public ::testing::TestWithParam<GrainCase> {};

TEST_P(Grain, StaysAndAStarOnItGoes)
{
    const std::vector<double> grain = MakeGrain(GetParam());
    const Light subject = [&grain](double x, double y) {
        return grain[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)];
    };
    constexpr double starHeight = 20000;
    const double starX = kCentre + 0.3, starY = kCentre - 0.2;
    const Light star = [&](double x, double y) { return starHeight * Gaussian(x - starX, y - starY, kPsfSigma); };
    const Field f = MakeField(subject, star, {{starX, starY}});
    const std::vector<float> result = Removed(f);
    // The grain within 50 px of the middle, away from every star.
    double changed = 0;
    int judged = 0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            double nearest = 1e9;
            for (const auto& s : f.stars)
                nearest = std::min(nearest, std::hypot(x - s.first, y - s.second));
            if (nearest <= 10 || std::hypot(x - kCentre, y - kCentre) > 50)
                continue;
            ++judged;
            const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
            changed += (result[i] - f.image[i]) * (result[i] - f.image[i]);
        }
    ASSERT_GT(judged, 5000);
    EXPECT_LT(std::sqrt(changed / judged), 0.25 * GetParam().spread) << "the grain's RMS change";
    // The star: gone to within a twentieth of its height at its centre (the
    // fill there holds no grain of its own).
    const double left = MedianAround(result, 0, 2) - MedianAround(f.truth, 0, 2);
    EXPECT_LT(std::abs(left), 0.05 * starHeight) << "star light left at the centre";
}

// A star cluster is no grain: its stars only add light, with nothing as deep
// below the field's level between them. A hundred stars of the PSF, 15 to
// 300 noise sigmas high and at least 9 px apart, crowd the middle (where
// they were taken for the grain, 6 of them stayed); every one goes.
TEST(StarRules, AClustersStarsAllGo)
{
    std::vector<std::pair<double, double>> cluster;
    std::vector<double> heights;
    kv::Prng rng(9);
    for (int tries = 0; cluster.size() < 100 && tries < 100000; ++tries) {
        const double r = 60 * std::sqrt(rng.Uniform()), a = rng.Uniform(0, 2 * 3.14159265358979);
        const double x = kCentre + r * std::cos(a), y = kCentre + r * std::sin(a);
        if (std::none_of(cluster.begin(), cluster.end(), [&](const auto& s) { return std::hypot(s.first - x, s.second - y) < 9; })) {
            cluster.push_back({x, y});
            heights.push_back(150 * std::pow(20.0, rng.Uniform())); // many faint, few bright
        }
    }
    ASSERT_EQ(cluster.size(), 100u);
    const Light stars = [&](double x, double y) {
        double sum = 0;
        for (std::size_t s = 0; s < cluster.size(); ++s)
            sum += heights[s] * Gaussian(x - cluster[s].first, y - cluster[s].second, kPsfSigma);
        return sum;
    };
    const Field f = MakeField(kNothing, stars, cluster);
    const std::vector<float> result = Removed(f);
    // A star left is a bump on what the result holds around it: the cluster's
    // fill may stand a little above the truth all over (its stars' far wings
    // overlap), which is no star.
    int left = 0;
    std::string where;
    for (std::size_t s = 0; s < cluster.size(); ++s) {
        const auto [cx, cy] = cluster[s];
        double centre = 0;
        int inCentre = 0;
        std::vector<double> ring;
        for (int32_t y = static_cast<int32_t>(cy) - 7; y <= static_cast<int32_t>(cy) + 7; ++y)
            for (int32_t x = static_cast<int32_t>(cx) - 7; x <= static_cast<int32_t>(cx) + 7; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
                const double d = std::hypot(x - cx, y - cy), over = result[i] - f.truth[i];
                if (d <= 1) {
                    centre += over;
                    ++inCentre;
                } else if (d >= 3 && d <= 6) {
                    ring.push_back(over);
                }
            }
        std::nth_element(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2), ring.end());
        const double bump = centre / inCentre - ring[ring.size() / 2];
        if (bump > 0.25 * heights[s] && ++left <= 5)
            where += " (" + std::to_string(std::lround(cx)) + ", " + std::to_string(std::lround(cy)) + ") of " +
                     std::to_string(std::lround(heights[s]));
    }
    EXPECT_EQ(left, 0) << "stars left, among them" << where;
}

INSTANTIATE_TEST_SUITE_P(Rules, Grain,
                         ::testing::Values(GrainCase{"CorrelatedSkyNoise", 1.0, 56, 0},
                                           GrainCase{"AGalaxysMottledDisk", 1.5, 300, 35}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
