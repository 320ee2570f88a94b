/*
 * Turns the band-passed luminance into measured peaks in stages that run in order. FindPeaks keeps
 * pixels that beat their in-image neighbours and reach detectSigmas band sigmas, giving each a
 * light-weighted centre, significance and clip flags. MeasurePlateaus floods each clipped peak's
 * connected clipped pixels, recentres the peak there and drops maxima lying on a larger plateau.
 * PeakIndex buckets the survivors into a coarse grid for neighbour lookups, and MeasureWidth fits
 * widths with only more significant neighbours passed on. PeakIndex keeps a reference to the peak
 * vector it was built from, so that vector must outlive it unchanged.
 */
#include "tools/starless/Detection.h"

#include <algorithm>
#include <cmath>

namespace kv::starless {

namespace {

// On a row of three equal pixels only the leftmost passes, since the other two each see an equal
// neighbour to their left.
bool IsMaximum(const Plane& p, int32_t x, int32_t y)
{
    const float v = p.At(x, y);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            // Beyond the edge there is nothing to compare with (a clamped
            // sample would be the pixel itself, and its tie would lose it).
            if ((dx == 0 && dy == 0) || x + dx < 0 || y + dy < 0 || x + dx >= p.w || y + dy >= p.h)
                continue;
            const float n = p.At(x + dx, y + dy);
            // Ties go to the first in reading order, so a flat top gives one peak.
            if (n > v || (n == v && (dy < 0 || (dy == 0 && dx < 0))))
                return false;
        }
    return true;
}

// Any single channel at or above its own level makes the pixel clipped; with no channels nothing
// is clipped.
bool Clipped(const DetectionInput& in, std::size_t i)
{
    for (std::size_t c = 0; c < in.channels.size(); ++c)
        if (in.channels[c][i] >= in.clipLevels[c])
            return true;
    return false;
}

} // namespace

std::vector<Peak> FindPeaks(const DetectionInput& in, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    std::vector<Peak> peaks;
    const Plane& band = in.band;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const float noise = in.background.noise.At(x, y);
            const float sigma = noise * kBandNoise;
            // A zero or negative noise estimate skips the pixel, which also keeps the significance
            // below from dividing by zero.
            if (sigma <= 0 || band.At(x, y) < in.parameters.detectSigmas * sigma || !IsMaximum(band, x, y))
                continue;
            Peak p;
            p.x = x;
            p.y = y;
            p.noise = noise;
            // Measured in band sigmas: a band value of 12 with sigma 2 gives 6.
            p.significance = band.At(x, y) / sigma;
            // The grain's own peaks are as sharp as stars: a star stands out
            // of it as far as out of the noise. Such a peak is judged as the
            // others are (a galaxy's core in the grain is still kept) but is
            // never taken for a star.
            p.inGrain = band.At(x, y) < in.parameters.grainSigmas * in.background.grain.At(x, y);
            // The centre of the band's light over the 3 x 3 pixels.
            double sw = 0, sx = 0, sy = 0;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    // Negative band values weigh nothing, so a dark neighbour cannot push the
                    // centre away from the light.
                    const double v = std::max(0.0f, band.Clamped(x + dx, y + dy));
                    sw += v;
                    sx += v * dx;
                    sy += v * dy;
                }
            // If all nine weights are zero the centre stays on the pixel. Example: weight 1 at dx
            // = -1, 4 at the centre and 3 at dx = +1 give sx = 2 and sw = 8, so cx = x + 0.25.
            p.cx = x + (sw > 0 ? sx / sw : 0);
            p.cy = y + (sw > 0 ? sy / sw : 0);
            // The loop conditions stop at the first clipped pixel of the 3 x 3.
            for (int32_t dy = -1; dy <= 1 && !p.saturated; ++dy)
                for (int32_t dx = -1; dx <= 1 && !p.saturated; ++dx) {
                    const int32_t px = std::clamp(x + dx, 0, band.w - 1), py = std::clamp(y + dy, 0, band.h - 1);
                    p.saturated = Clipped(in, band.Index(px, py));
                }
            peaks.push_back(p);
        }
    return peaks;
}

std::vector<Peak> MeasurePlateaus(const DetectionInput& in, std::vector<Peak> peaks)
{
    const int32_t w = in.band.w, h = in.band.h;
    // One mark buffer shared by all floods; it is cleared after each flood, so peaks on the same
    // plateau each flood all of it and their sizes compare equal below.
    std::vector<uint8_t> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // Largest plateaus first, so the maxima on a plateau's top fall inside it.
    std::vector<std::size_t> order;
    std::vector<std::vector<std::size_t>> plateaus(peaks.size());
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        Peak& p = peaks[k];
        if (!p.saturated)
            continue;
        // The clipped pixels connected to the peak's 3 x 3.
        std::vector<std::size_t>& pixels = plateaus[k];
        std::vector<std::size_t> stack;
        // The seeds are the whole 3 x 3 because FindPeaks calls a peak saturated when any of those
        // pixels is clipped, so the maximum's own pixel may be unclipped.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = p.x + dx, y = p.y + dy;
                if (x >= 0 && y >= 0 && x < w && y < h)
                    stack.push_back(in.band.Index(x, y));
            }
        std::vector<uint8_t>& mark = seen;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            // Unclipped pixels end the flood; it spreads to the four side neighbours only.
            if (mark[i] || !Clipped(in, i))
                continue;
            mark[i] = 1;
            pixels.push_back(i);
            const int32_t x = static_cast<int32_t>(i % w), y = static_cast<int32_t>(i / w);
            if (x > 0) stack.push_back(i - 1);
            if (x < w - 1) stack.push_back(i + 1);
            if (y > 0) stack.push_back(i - w);
            if (y < h - 1) stack.push_back(i + w);
        }
        for (std::size_t i : pixels)
            mark[i] = 0;
        // A peak whose flood finds nothing keeps its FindPeaks centre, gets no plateau and takes
        // no part in the ownership pass.
        if (pixels.empty())
            continue;
        double sx = 0, sy = 0;
        for (std::size_t i : pixels) {
            sx += static_cast<double>(i % w);
            sy += static_cast<double>(i / w);
        }
        const double count = static_cast<double>(pixels.size());
        p.cx = sx / count;
        p.cy = sy / count;
        // The radius of a disc with the plateau's area: 50 pixels give sqrt(50 / pi), about 3.99.
        p.plateau = static_cast<float>(std::sqrt(count / 3.14159265358979));
        order.push_back(k);
    }
    // Ties in size come out in no fixed order, so of two peaks sharing one plateau it is
    // unspecified which is kept.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return plateaus[a].size() > plateaus[b].size(); });
    // A maximum on a larger (or equal) plateau's top, or at its centre, is that plateau's.
    std::vector<uint8_t> drop(peaks.size(), 0);
    // Holds k + 1 so that 0 stays free for pixels of no plateau.
    std::vector<uint32_t> owner(seen.size(), 0);
    for (std::size_t k : order) {
        if (drop[k])
            continue;
        for (std::size_t i : plateaus[k])
            owner[i] = static_cast<uint32_t>(k + 1);
        // Drops another clipped peak whose plateau is no larger and whose maximum's pixel lies on
        // this plateau, or whose centre is within this radius plus one pixel.
        for (std::size_t j : order)
            if (j != k && !drop[j] && plateaus[j].size() <= plateaus[k].size() &&
                (owner[in.band.Index(peaks[j].x, peaks[j].y)] == k + 1 ||
                 std::hypot(peaks[j].cx - peaks[k].cx, peaks[j].cy - peaks[k].cy) <= peaks[k].plateau + 1))
                drop[j] = 1;
        // Unclipped maxima whose centre falls within the plateau's radius are dropped as well.
        for (std::size_t j = 0; j < peaks.size(); ++j)
            if (!peaks[j].saturated && std::hypot(peaks[j].cx - peaks[k].cx, peaks[j].cy - peaks[k].cy) <= peaks[k].plateau)
                drop[j] = 1;
    }
    std::size_t kept = 0;
    // Compacts in place, keeping the peaks' order.
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (!drop[k])
            peaks[kept++] = peaks[k];
    peaks.resize(kept);
    return peaks;
}

// Cells are at least 8 px and at least 2 * reach wide, so Near scans only the 3 x 3 block of cells
// around a peak's pixel; reach 5.3 gives cells of 11 px.
PeakIndex::PeakIndex(const std::vector<Peak>& peaks, int32_t width, int32_t height, double reach)
    : peaks_(peaks), reach_(reach), cell_(std::max<int32_t>(8, static_cast<int32_t>(std::ceil(2 * reach))))
{
    cellsX_ = (width + cell_ - 1) / cell_;
    cellsY_ = (height + cell_ - 1) / cell_;
    cells_.resize(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_));
    for (std::size_t k = 0; k < peaks.size(); ++k)
        cells_[static_cast<std::size_t>(peaks[k].y / cell_) * cellsX_ + peaks[k].x / cell_].push_back(k);
}

std::vector<Neighbour> PeakIndex::Near(const Peak& p, bool brighterOnly) const
{
    std::vector<Neighbour> out;
    const int32_t gx = p.x / cell_, gy = p.y / cell_;
    for (int32_t y = std::max(0, gy - 1); y <= std::min(cellsY_ - 1, gy + 1); ++y)
        for (int32_t x = std::max(0, gx - 1); x <= std::min(cellsX_ - 1, gx + 1); ++x)
            for (std::size_t k : cells_[static_cast<std::size_t>(y) * cellsX_ + x]) {
                const Peak& q = peaks_[k];
                // The peak itself (a copy of it, too: one peak to a maximum's pixel).
                if ((q.x == p.x && q.y == p.y) || (brighterOnly && q.significance <= p.significance))
                    continue;
                // Distances are taken between centres, which after MeasurePlateaus may lie off the
                // maximum's pixel.
                if (std::hypot(q.cx - p.cx, q.cy - p.cy) <= 2 * reach_)
                    out.push_back({q.cx, q.cy});
            }
    return out;
}

std::vector<Neighbour> PeakIndex::Brighter(const Peak& p) const { return Near(p, true); }

std::vector<Neighbour> PeakIndex::Others(const Peak& p) const { return Near(p, false); }

// With fitWindowSigmas 3 and a PSF sigma of 1.5 the radius is 4.5 unless fitWindowMin is larger.
double WindowRadius(const Parameters& parameters, double psfSigma)
{
    return std::max<double>(parameters.fitWindowMin, parameters.fitWindowSigmas * psfSigma);
}

Peak MeasureWidth(const DetectionInput& in, const PeakIndex& index, double radius, Peak p)
{
    // Only more significant neighbours are handed to GatherWindow; fainter ones stay in this
    // peak's window.
    const FitWindow window = GatherWindow(in.luminance, p.cx, p.cy, radius, index.Brighter(p));
    const WidthFit best =
        BestWidth(window, in.parameters.firstWidth, in.parameters.widthStep, in.parameters.widths, Beneath::Plane);
    p.width = static_cast<float>(best.width);
    p.height = static_cast<float>(best.fit.height);
    p.level = static_cast<float>(best.fit.level);
    // A window reaching past any edge marks the peak cut: cx 3.2 with radius 5 is cut.
    p.cut = p.cx < radius || p.cy < radius || p.cx > in.luminance.w - 1 - radius || p.cy > in.luminance.h - 1 - radius;
    return p;
}

} // namespace kv::starless
