#include "tools/starless/StarRemover.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "tools/starless/Background.h"
#include "tools/starless/Classify.h"
#include "tools/starless/Clipping.h"
#include "tools/starless/Detection.h"
#include "tools/starless/Holes.h"
#include "tools/starless/Inpaint.h"
#include "tools/starless/KeptLight.h"
#include "tools/starless/Masks.h"
#include "tools/starless/Parallel.h"
#include "tools/starless/Psf.h"
#include "tools/starless/Spikes.h"
#include "tools/starless/Subtract.h"

namespace kv::starless {

namespace {

// Passes rising percentages on, one caller at a time.
class ProgressGate {
public:
    explicit ProgressGate(const std::function<void(int)>& sink) : sink_(sink) {}
    void Report(int percent)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (percent <= last_)
            return;
        last_ = percent;
        if (sink_)
            sink_(percent);
    }

private:
    const std::function<void(int)>& sink_;
    std::mutex mutex_;
    int last_ = -1;
};

Plane LuminanceOf(const std::vector<float*>& channels, int32_t width, int32_t height, int threads)
{
    Plane luminance(width, height);
    const float share = 1.0f / static_cast<float>(channels.size());
    ParallelRows(height, threads, [&](int32_t y0, int32_t y1) {
        for (std::size_t i = static_cast<std::size_t>(y0) * width; i < static_cast<std::size_t>(y1) * width; ++i) {
            float sum = 0;
            for (const float* c : channels)
                sum += c[i];
            luminance.v[i] = sum * share;
        }
    });
    return luminance;
}

// The peaks with the best width, fitted within radius, of every unclipped
// one at least that significant.
std::vector<Peak> MeasureWidths(const DetectionInput& in, const std::vector<Peak>& peaks, double radius,
                                float significance, int threads)
{
    const PeakIndex index(peaks, in.luminance.w, in.luminance.h, radius);
    std::vector<Peak> measured = peaks;
    ParallelFor(static_cast<int>(peaks.size()), threads, [&](int k) {
        const Peak& p = peaks[static_cast<std::size_t>(k)];
        if (!p.saturated && p.significance >= significance)
            measured[static_cast<std::size_t>(k)] = MeasureWidth(in, index, radius, p);
    });
    return measured;
}

} // namespace

int TileCount(int32_t width, int32_t height, int32_t tileSide)
{
    return static_cast<int>(((width + tileSide - 1) / tileSide) * ((height + tileSide - 1) / tileSide));
}

RemovalReport RemoveStars(const std::vector<float*>& channels, int32_t width, int32_t height,
                          const std::function<void(int)>& progress, int threads, int32_t tileSide,
                          const Parameters& parameters)
{
    RemovalReport report;
    ProgressGate gate(progress);
    gate.Report(0);
    if (threads <= 0)
        threads = DefaultThreads();
    report.tiles = TileCount(width, height, tileSide);
    if (width <= 0 || height <= 0 || channels.empty()) {
        gate.Report(100);
        return report;
    }
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

    // Background: the noise, and the band-passed image the peaks stand out in.
    const Plane luminance = LuminanceOf(channels, width, height, threads);
    Background background = EstimateNoise(luminance, parameters.noiseTile, threads);
    // Each channel's own noise, for its fills: the channels of a colour
    // picture differ in noise, and one clipped to black has none to add.
    std::vector<NoiseGrid> channelNoise(channels.size());
    ParallelFor(static_cast<int>(channels.size()), threads, [&](int c) {
        channelNoise[static_cast<std::size_t>(c)] =
            MeasureNoise(channels[static_cast<std::size_t>(c)], width, height, parameters.noiseTile, 0.0f, 1);
    });
    const Plane smooth = SmoothSigma1(luminance, threads);
    Plane band = WideSmooth(smooth, threads);
    ParallelRows(height, threads, [&](int32_t y0, int32_t y1) {
        for (std::size_t i = static_cast<std::size_t>(y0) * width; i < static_cast<std::size_t>(y1) * width; ++i)
            band.v[i] = smooth.v[i] - band.v[i];
    });
    background.grain = MeasureGrain(band, smooth, luminance, background.floor, parameters.grainTile,
                                    parameters.grainFineShare, parameters.grainCoarser, threads);
    gate.Report(5);

    // Detection, tile by tile.
    const std::vector<const float*> readOnly(channels.begin(), channels.end());
    const std::vector<float> clipLevels = ClipLevels(readOnly, n, parameters);
    const DetectionInput input{luminance, band, background, readOnly, clipLevels, parameters};
    const int32_t tilesX = (width + tileSide - 1) / tileSide;
    std::vector<std::vector<Peak>> found(static_cast<std::size_t>(report.tiles));
    std::atomic<int> done{0};
    ParallelFor(report.tiles, threads, [&](int t) {
        const int32_t x0 = (t % tilesX) * tileSide, y0 = (t / tilesX) * tileSide;
        found[static_cast<std::size_t>(t)] = FindPeaks(input, x0, y0, std::min(width, x0 + tileSide), std::min(height, y0 + tileSide));
        gate.Report(5 + 35 * ++done / report.tiles);
    });
    std::vector<Peak> peaks;
    for (const auto& tile : found)
        peaks.insert(peaks.end(), tile.begin(), tile.end());
    found = {};
    peaks = MeasurePlateaus(input, std::move(peaks));
    report.candidates = static_cast<int>(peaks.size());

    // The bright peaks' widths with an assumed PSF, the PSF's width from
    // them, then every peak's width in windows of that size (the width is not taken again: in a
    // wider window the knots and cores of a nebulous field would widen it).
    peaks = MeasureWidths(input, peaks, WindowRadius(parameters, parameters.firstSigma), parameters.psfSigmas, threads);
    float sigma = TypicalWidth(peaks, parameters);
    if (sigma <= 0)
        sigma = parameters.firstSigma;
    // Sharp peaks this wide are knots of nebula, not stars: a field without
    // point sources, where nothing is removed.
    const bool pointSources = sigma <= parameters.widestPsf;
    const double radius = WindowRadius(parameters, std::min(sigma, parameters.widestPsf));
    peaks = MeasureWidths(input, peaks, radius, 0, threads);
    gate.Report(55);
    const Psf psf = MeasurePsf(luminance, band, peaks, parameters, sigma);

    // Classification.
    if (pointSources) {
        const PeakIndex index(peaks, width, height, radius);
        std::vector<Peak> classified(peaks.size());
        ParallelFor(static_cast<int>(peaks.size()), threads, [&](int k) {
            const std::size_t i = static_cast<std::size_t>(k);
            classified[i] = Classify(input, index, psf, radius, peaks[i]);
        });
        peaks = std::move(classified);
    }
    peaks = CrossedPlateaus(smooth, parameters, psf.Fwhm(), std::move(peaks));
    // Masks: the saturated stars' first (their spikes are followed from the
    // masks' edges), then, once the peaks kept are known, the others'.
    ParallelFor(static_cast<int>(peaks.size()), threads, [&](int k) {
        Peak& p = peaks[static_cast<std::size_t>(k)];
        if (p.verdict == Verdict::SaturatedStar)
            p.maskRadius = SaturatedMaskRadius(luminance, psf, parameters, p);
    });
    const Spikes spikes = FindSpikes(smooth, parameters, peaks);
    peaks = DropExtendedPlateaus(smooth, spikes, parameters, psf.Fwhm(), peaks);
    std::vector<Peak> kept;
    for (const Peak& p : peaks)
        if (Kept(p.verdict))
            kept.push_back(p);
    const KeptLight objects(kept, psf, parameters, width, height);
    std::vector<Peak> clippedCores;
    for (const Peak& p : kept)
        if (p.verdict == Verdict::SaturatedWide)
            clippedCores.push_back(p);
    peaks = FollowSpikes(smooth, parameters, spikes, KeptLight(clippedCores, psf, parameters, width, height), peaks);
    ParallelFor(static_cast<int>(peaks.size()), threads, [&](int k) {
        Peak& p = peaks[static_cast<std::size_t>(k)];
        if (p.verdict == Verdict::Star)
            p.maskRadius = MaskRadius(luminance, psf, parameters, objects, p);
    });
    std::vector<Peak> stars;
    for (const Peak& p : peaks) {
        ++report.verdicts[static_cast<std::size_t>(p.verdict)];
        if (Removed(p.verdict))
            stars.push_back(p);
    }
    report.stars = static_cast<int>(stars.size());
    gate.Report(65);
    // The stars their model explains are subtracted; the others are masked and filled.
    const std::vector<uint8_t> subtracted = SubtractStars(channels, luminance, psf, parameters, stars, threads);
    std::vector<Peak> masked_;
    for (std::size_t s = 0; s < stars.size(); ++s)
        if (!subtracted[s])
            masked_.push_back(stars[s]);
    const Masks masks = PaintMasks(masked_, objects, spikes.angle, width, height, parameters);
    const std::vector<uint8_t>& mask = masks.fill;
    // Where a kept object outshines a star's outskirts, the star's model is
    // subtracted there instead of filling.
    ParallelFor(static_cast<int>(channels.size()), threads, [&](int c) {
        for (std::size_t s = 0; s < masked_.size(); ++s)
            if (!masks.kept[s].empty())
                SubtractAt(channels[static_cast<std::size_t>(c)], width, height, psf, masked_[s], masks.kept[s]);
    });
    std::vector<std::size_t> masked;
    for (std::size_t i = 0; i < n; ++i)
        if (mask[i])
            masked.push_back(i);
    report.maskedFraction = double(masked.size()) / double(n);
    const std::vector<Hole> holes =
        FindHoles(mask, masked, width, height, parameters.largestSurfaceHole, parameters.surfaceRing);
    gate.Report(75);

    // Fill, one channel per thread.
    std::atomic<int> filled{0};
    ParallelFor(static_cast<int>(channels.size()), threads, [&](int c) {
        const std::size_t k = static_cast<std::size_t>(c);
        Inpaint(channels[k], width, height, mask, masked, holes, channelNoise[k], parameters, 0x5EED0000u + k);
        gate.Report(75 + 25 * ++filled / static_cast<int>(channels.size()));
    });
    report.peaks = std::move(peaks);
    report.psf = psf;
    gate.Report(100);
    return report;
}

} // namespace kv::starless
