// The stand-in star remover on generated skies: its quality against the
// truth (2000 x 1500 colour and 1000 x 800 grey, plain and varied over
// several seeds) and its speed (6000 x 4000 and
// 2000 x 1500 colour, the method alone and the tool from file to file).
// Quality figures are printed one per line and written to the results file
// (starless-results.txt in the working folder, or the path in
// KV_STARLESS_RESULTS).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/FieldSpread.h"
#include "tools/sky/Quality.h"
#include "tools/sky/Sky.h"
#include "tools/sky/SkyFiles.h"
#include "tools/starless/StarRemover.h"
#include "tools/starless/ToolRun.h"

namespace {

using kv::sky::GenerateSky;
using kv::sky::QualityFigures;
using kv::sky::Sky;
using kv::sky::SkyOptions;

std::vector<float*> Pointers(std::vector<std::vector<float>>& channels)
{
    std::vector<float*> p;
    for (auto& c : channels)
        p.push_back(c.data());
    return p;
}

struct Target {
    const char* name;
    double value;
    double limit;
    bool absolute; // compare |value|
};

// judged: the figures are set against their targets; otherwise they are
// printed as information.
std::string QualityReport(const char* label, const SkyOptions& options, double& seconds, bool judged = true)
{
    Sky sky = GenerateSky(options);
    std::vector<std::vector<float>> result = sky.image;
    const auto start = std::chrono::steady_clock::now();
    const kv::starless::RemovalReport removal = kv::starless::RemoveStars(Pointers(result), sky.width, sky.height, {});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const QualityFigures q = kv::sky::MeasureQuality(sky, result);

    std::ostringstream out;
    out << "== " << label << " (seed " << options.seed << "): " << removal.stars << " stars found of " << q.stars
        << " placed, " << removal.candidates << " peaks examined, " << 100 * removal.maskedFraction
        << " % of pixels filled, " << seconds << " s\n";
    out << "peaks by verdict:";
    for (std::size_t v = 0; v < kv::starless::kVerdicts; ++v)
        out << (v == 0 ? " " : ", ") << removal.verdicts[v] << " " << kv::starless::kVerdictNames[v];
    out << "; PSF sigma " << removal.psf.sigma << " px from " << removal.psf.stars << " stars, elongation "
        << removal.psf.elongation << "\n"
        << kv::bench::FormatFieldSpread(kv::bench::MeasureFieldSpread(removal, sky.width, sky.height)) << "\n";
    // What became of the stars still visible: the verdict on the nearest peak within 2 px.
    {
        std::array<int, kv::starless::kVerdicts + 1> fate{};
        for (int index : q.visibleStars) {
            const kv::sky::Star& star = sky.stars[static_cast<std::size_t>(index)];
            const kv::starless::Peak* nearest = nullptr;
            double best = 2.0;
            for (const kv::starless::Peak& p : removal.peaks) {
                const double d = std::hypot(p.cx - star.x, p.cy - star.y);
                if (d <= best) {
                    best = d;
                    nearest = &p;
                }
            }
            ++fate[nearest != nullptr ? static_cast<std::size_t>(nearest->verdict) : kv::starless::kVerdicts];
            if (std::getenv("KV_LIST_VISIBLE") && nearest != nullptr)
                std::fprintf(stderr, "visible %.1f %.1f peak %.0f fwhm %.2f beta %.1f: %s width %.2f height %.0f mask %.1f gain %.0f\n", star.x, star.y, star.peak, star.fwhm, star.beta,
                             kv::starless::kVerdictNames[static_cast<std::size_t>(nearest->verdict)], nearest->width, nearest->height, nearest->maskRadius, nearest->widerGain);
        }
        if (std::getenv("KV_LIST_VISIBLE"))
            for (const kv::sky::ExtendedObject& o : sky.objects)
                for (const kv::starless::Peak& p : removal.peaks)
                    if (o.kind == "galaxy" && std::hypot(p.cx - o.centerX, p.cy - o.centerY) <= 3)
                        std::fprintf(stderr, "galaxy %.0f %.0f scale %.1f: %s width %.2f height %.0f gain %.0f\n", o.centerX, o.centerY, o.scale,
                                     kv::starless::kVerdictNames[static_cast<std::size_t>(p.verdict)], p.width, p.height, p.widerGain);
        out << "visible stars by the verdict on their peak:";
        for (std::size_t v = 0; v < kv::starless::kVerdicts; ++v)
            out << (v == 0 ? " " : ", ") << fate[v] << " " << kv::starless::kVerdictNames[v];
        out << ", " << fate[kv::starless::kVerdicts] << " no peak\n";
    }
    out << kv::sky::FormatQuality(q);
    const Target targets[] = {
        {"stars_visible_fraction", q.visibleFraction, 0.02, false},
        {"star_flux_left", q.fluxLeft, 0.05, true},
        {"untouched_sky_rms", q.untouchedRms, 0.0005, false},
        {"worst_object_change", q.worstObjectChange, 0.05, false},
        {"holes", double(q.holes), 0.0, false},
    };
    {
        char line[200];
        std::snprintf(line, sizeof line, "figure stars_detectable_fraction: %.5g (no target; stricter than visible)\n",
                      q.detectableFraction);
        out << line;
    }
    for (const Target& t : targets) {
        const bool met = (t.absolute ? std::abs(t.value) : t.value) <= t.limit;
        char line[200];
        const char* verdict = judged ? (met ? "met" : "NOT MET") : (met ? "within" : "beyond");
        std::snprintf(line, sizeof line, "%s %s: %.5g (limit %s%.5g) %s\n", judged ? "target" : "information", t.name,
                      t.value, t.absolute ? "+-" : "<= ", t.limit, verdict);
        out << line;
    }
    return out.str();
}

void BM_RemoveStars(benchmark::State& state)
{
    const SkyOptions options{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true, 7, false};
    const Sky sky = GenerateSky(options);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<float>> work = sky.image;
        state.ResumeTiming();
        const auto report = kv::starless::RemoveStars(Pointers(work), sky.width, sky.height, {});
        benchmark::DoNotOptimize(report.stars);
    }
}

// The whole tool: read the TIFF, remove the stars, write the TIFF.
void BM_ToolFileToFile(benchmark::State& state)
{
    const SkyOptions options{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true, 7, false};
    const auto folder = std::filesystem::temp_directory_path();
    const auto input = folder / "kelvoran-bench-starless-in.tif";
    const auto output = folder / "kelvoran-bench-starless-out.tif";
    {
        const Sky sky = GenerateSky(options);
        if (!kv::sky::WriteSkyTiff(sky.image, sky.width, sky.height, input)) {
            state.SkipWithError("cannot write the input");
            return;
        }
    }
    kv::starless::Console quiet([](std::string_view) {}, [] {});
    for (auto _ : state) {
        const int code = kv::starless::RunStarless({input.string(), output.string()}, quiet, [](const std::string&) {});
        if (code != 0)
            state.SkipWithError("the tool failed");
    }
    std::filesystem::remove(input);
    std::filesystem::remove(output);
}

BENCHMARK(BM_RemoveStars)->Args({6000, 4000})->Args({2000, 1500})->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ToolFileToFile)->Args({6000, 4000})->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The plain skies, then varied ones of several seeds (seeing, noise,
    // vignetting, density, nebula and galaxies drawn from the seed), so that
    // a method tuned to one sky shows.
    // Then the same skies with every star given the sky's one PSF (same
    // stars, same places): how much of what is left comes of the stars' own
    // spread of widths and profiles. Information only; the targets are
    // judged on the first.
    double seconds = 0;
    std::string text;
    for (const bool onePsf : {false, true}) {
        if (onePsf)
            text += "== information: the same skies, each star with its sky's one PSF\n";
        const std::string suffix = onePsf ? ", one PSF" : "";
        const auto sky = [onePsf](int32_t w, int32_t h, bool color, uint64_t seed, bool varied) {
            SkyOptions options{w, h, color, seed, true, varied};
            options.sharedPsf = onePsf;
            return options;
        };
        text += QualityReport(("2000 x 1500 rgb" + suffix).c_str(), sky(2000, 1500, true, 11, false), seconds, !onePsf);
        text += QualityReport(("1000 x 800 grey" + suffix).c_str(), sky(1000, 800, false, 12, false), seconds, !onePsf);
        for (uint64_t seed : {21, 31, 41})
            text += QualityReport(("2000 x 1500 rgb, varied" + suffix).c_str(), sky(2000, 1500, true, seed, true),
                                  seconds, !onePsf);
        for (uint64_t seed : {22, 32, 42})
            text += QualityReport(("1000 x 800 grey, varied" + suffix).c_str(), sky(1000, 800, false, seed, true),
                                  seconds, !onePsf);
    }
    std::cout << text << std::flush;
    const char* path = std::getenv("KV_STARLESS_RESULTS");
    std::ofstream results(path != nullptr ? path : "starless-results.txt");
    results << text;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
