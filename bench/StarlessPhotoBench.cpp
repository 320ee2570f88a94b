// The stand-in star remover on real photographs, judged by tools it does not
// use: Source Extractor for the stars gone, hand-labelled objects for what
// must stay. First both measures are checked on a generated sky, with its
// star-free truth as the "result" (it must score 100 % on both) and the
// untouched input (0 % of stars gone). Then, per photograph: converted by
// ImageMagick to a 16-bit RGB TIFF as a host hands it over, run through the
// tool from file to file, and the figures printed.
//
// Run from anywhere: bench_starless_photos [work folder [picture ...]]. Named
// pictures of the package are judged instead of the set, on their stars only
// (they carry no labels): a quick look beyond the set. Needs the packages
// source-extractor, stellarium-data and imagemagick.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/FieldSpread.h"
#include "bench/photos/ObjectsKept.h"
#include "bench/photos/Photographs.h"
#include "bench/photos/SourceExtractor.h"
#include "tools/host/TiffDecoder.h"
#include "tools/sky/Sky.h"
#include "tools/sky/SkyFiles.h"
#include "tools/starless/StarRemover.h"

namespace {

namespace fs = std::filesystem;
using kv::bench::Label;

constexpr double kGoneTarget = 0.90;
constexpr double kKeptTarget = 0.90;

struct Planes {
    int32_t width = 0, height = 0;
    std::vector<std::vector<float>> channels;
};

std::vector<float> Luminance(const Planes& image)
{
    return kv::sky::Luminance(image.channels);
}

bool ReadTiff(const fs::path& path, Planes& planes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kv::host::HostImage image;
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path.string();
        return false;
    }
    if (!kv::host::DecodeTiff(bytes, image, error))
        return false;
    planes.width = image.Width();
    planes.height = image.Height();
    planes.channels.clear();
    const std::vector<intptr_t> codes = image.IsColor() ? std::vector<intptr_t>{2, 0, 3} : std::vector<intptr_t>{0};
    for (intptr_t code : codes)
        planes.channels.emplace_back(image.Plane(code), image.Plane(code) + image.PixelCount());
    return true;
}

double ChangedShare(const Planes& a, const Planes& b)
{
    const std::size_t n = a.channels[0].size();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < a.channels.size(); ++c)
            if (a.channels[c][i] != b.channels[c][i]) {
                ++changed;
                break;
            }
    return double(changed) / double(n);
}

// Both measures on a generated sky, with its truth as the result.
bool Validate(const fs::path& folder)
{
    const kv::sky::Sky sky = kv::sky::GenerateSky({1000, 800, true, 12, true});
    const std::vector<float> input = kv::sky::Luminance(sky.image), truth = kv::sky::Luminance(sky.truth);
    std::string error;
    kv::bench::StarsGone byTruth, byInput;
    if (!kv::bench::MeasureStarsGone(folder, input, truth, sky.width, sky.height, byTruth, error) ||
        !kv::bench::MeasureStarsGone(folder, input, input, sky.width, sky.height, byInput, error)) {
        std::printf("validation: %s\n", error.c_str());
        return false;
    }
    std::printf("validation on a generated sky (1000 x 800 rgb, seed 12), PSF FWHM %.2f px, %d bright stars:\n"
                "  truth as result: %.1f %% of stars gone; untouched input: %.1f %% gone\n",
                byTruth.psfFwhm, byTruth.bright, 100 * byTruth.Fraction(), 100 * byInput.Fraction());
    double lowest = 1e9, highest = -1e9;
    int objects = 0;
    for (const kv::sky::ExtendedObject& o : sky.objects) {
        if (o.kind != "galaxy")
            continue;
        const Label label{o.centerX, o.centerY, std::max(2.0, o.scale), "galaxy"};
        // A galaxy that does not stand out in the input shows as 0 %.
        const double kept = kv::bench::KeptShare(input, truth, sky.width, sky.height, label).value_or(0);
        lowest = std::min(lowest, kept);
        highest = std::max(highest, kept);
        ++objects;
    }
    std::printf("  truth as result: %d galaxies kept %.1f %% to %.1f %%\n", objects, 100 * lowest, 100 * highest);
    return true;
}

// The verdicts on the peaks inside a label, and their widths against the PSF.
std::string PeaksWithin(const kv::starless::RemovalReport& report, const Label& label)
{
    std::string text;
    for (const kv::starless::Peak& p : report.peaks)
        if (std::hypot(p.cx - label.x, p.cy - label.y) <= label.radius) {
            char one[160];
            if (p.saturated)
                std::snprintf(one, sizeof one, " [%s: plateau %.1f, edge %.2f, far %.2f, elongation %.2f]",
                              kv::starless::kVerdictNames[static_cast<std::size_t>(p.verdict)], p.plateau, p.edgeFall, p.farFall,
                              p.elongation);
            else
                std::snprintf(one, sizeof one, " [%s: width %.2f, height %.0f, gain %.0f, elongation %.2f]",
                              kv::starless::kVerdictNames[static_cast<std::size_t>(p.verdict)], p.width, p.height, p.widerGain,
                              p.elongation);
            text += one;
        }
    return text;
}

bool Judge(const kv::bench::Photograph& photo, const fs::path& folder, bool& met)
{
    const fs::path source = fs::path(kv::bench::kStellariumFolder) / photo.file;
    const fs::path input = folder / "photo-in.tif";
    const std::string convert = "convert '" + source.string() + "' -alpha off -colorspace sRGB -type TrueColor -depth 16 -compress none '" +
                                input.string() + "' > /dev/null 2>&1";
    if (std::system(convert.c_str()) != 0) {
        std::printf("%s: cannot convert %s\n", photo.file, source.string().c_str());
        return false;
    }
    Planes before, after;
    std::string error;
    if (!ReadTiff(input, before, error)) {
        std::printf("%s: %s\n", photo.file, error.c_str());
        return false;
    }
    // The tool's own call, on the planes as the tool decodes them.
    after = before;
    std::vector<float*> planes;
    for (auto& c : after.channels)
        planes.push_back(c.data());
    const kv::starless::RemovalReport report = kv::starless::RemoveStars(planes, after.width, after.height, {});
    // KV_KEEP_RESULTS: the results are kept in the work folder to look at
    // (written bottom row first, as the planes hold them).
    if (std::getenv("KV_KEEP_RESULTS"))
        kv::sky::WriteSkyTiff(after.channels, after.width, after.height,
                              folder / (std::string(photo.file) + ".result.tif"));
    const std::vector<float> lumBefore = Luminance(before), lumAfter = Luminance(after);
    kv::bench::StarsGone stars;
    if (!kv::bench::MeasureStarsGone(folder, lumBefore, lumAfter, before.width, before.height, stars, error)) {
        std::printf("%s: %s\n", photo.file, error.c_str());
        return false;
    }
    const bool starsMet = stars.Fraction() >= kGoneTarget;
    // Counted as not met where the judge finds no star to count: such a
    // photograph cannot show whether the stars go.
    std::printf("%s (%d x %d): %s\n  stars gone %.1f %% (%d of %d bright unsaturated, PSF FWHM %.2f px) %s; pixels changed %.1f %%\n",
                photo.file, before.width, before.height, photo.why, 100 * stars.Fraction(), stars.gone, stars.bright,
                stars.psfFwhm, stars.bright == 0 ? "NOT JUDGED (no bright unsaturated star)" : starsMet ? "met" : "NOT MET",
                100 * ChangedShare(before, after));
    met = met && starsMet;
    std::printf("  PSF sigma %.2f px from %d stars, elongation %.2f; %d peaks:", report.psf.sigma, report.psf.stars,
                report.psf.elongation, report.candidates);
    for (std::size_t v = 0; v < kv::starless::kVerdicts; ++v)
        std::printf("%s %d %s", v == 0 ? "" : ",", report.verdicts[v], kv::starless::kVerdictNames[v]);
    std::printf("\n  %s\n",
                kv::bench::FormatFieldSpread(kv::bench::MeasureFieldSpread(report, before.width, before.height)).c_str());
    // The stars left, with what became of the peaks there.
    for (const kv::bench::Detection& d : stars.left) {
        const Label at{d.x - 1, d.y - 1, 2.0, ""};
        std::printf("  left: star at (%.0f, %.0f), FWHM %.2f px;%s\n", d.x - 1, before.height - d.y, d.fwhm,
                    PeaksWithin(report, at).c_str());
    }
    for (const kv::bench::PictureLabel& l : photo.labels) {
        if (l.radius <= 0)
            continue;
        // The decoder puts the file's last row in plane row 0.
        const Label label{l.x, before.height - 1 - l.y, l.radius, l.what};
        const std::optional<double> kept = kv::bench::KeptShare(lumBefore, lumAfter, before.width, before.height, label);
        if (!kept) {
            // Counted as not met: the list of labels needs mending, not the remover.
            std::printf("  NOT JUDGED  %s at (%g, %g) r %g: its core does not stand above its ring in the input, "
                        "so the label marks no object\n",
                        l.what, l.x, l.y, l.radius);
            met = false;
            continue;
        }
        std::printf("  kept %6.1f %%  %s at (%g, %g) r %g %s;%s\n", 100 * *kept, l.what, l.x, l.y, l.radius,
                    *kept >= kKeptTarget ? "met" : "NOT MET", PeaksWithin(report, label).c_str());
        met = met && *kept >= kKeptTarget;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kelvoran-starless-photos";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!Validate(folder))
        return 1;
    const bool named = argc > 2;
    std::vector<kv::bench::Photograph> photographs(std::begin(kv::bench::kPhotographs), std::end(kv::bench::kPhotographs));
    if (named) {
        photographs.clear();
        for (int i = 2; i < argc; ++i)
            photographs.push_back({argv[i], "named on the command line (stars only)", {}});
    }
    bool met = true;
    for (const kv::bench::Photograph& photo : photographs)
        if (!Judge(photo, folder, met)) {
            // A named picture the judge cannot read (no clean star to
            // measure the PSF on) is reported and passed over; the set's
            // photographs are all measurable, so there it is an error.
            if (!named)
                return 1;
            met = false;
        }
    std::printf("targets (stars gone >= %.0f %%, every object kept >= %.0f %%): %s\n", 100 * kGoneTarget,
                100 * kKeptTarget, met ? "met on every photograph" : "NOT MET");
    return met ? 0 : 2;
}
