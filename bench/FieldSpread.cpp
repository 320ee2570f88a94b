/*
 * Bins the report's clean peaks into grid x grid zones by position, takes in each zone with enough
 * peaks a low quantile of width over the locus width at that height, and keeps the lowest, median
 * and highest zone figures.
 */
#include "bench/FieldSpread.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/starless/Median.h"

namespace kv::bench {

FieldSpread MeasureFieldSpread(const starless::RemovalReport& report, int32_t width, int32_t height, int grid,
                               int minimumPeaks)
{
    const starless::Parameters parameters;
    // Returns zero zones and zero figures whenever no PSF was measured.
    if (report.psf.sigma <= 0) // no point sources measured: no locus to compare with
        return {grid, minimumPeaks};
    std::vector<std::vector<double>> zones(static_cast<std::size_t>(grid * grid));
    for (const starless::Peak& p : report.peaks) {
        if (p.saturated || p.cut || p.width <= 0 || p.height <= 0 || p.significance < parameters.psfSigmas)
            continue;
        // Truncation then clamping: with width 2000 and grid 4, cx 1499.5 gives zone 2 and cx 2000
        // gives 4, clamped to 3.
        const int zx = std::clamp(static_cast<int>(p.cx * grid / width), 0, grid - 1);
        const int zy = std::clamp(static_cast<int>(p.cy * grid / height), 0, grid - 1);
        // Row-major zone index; a ratio of 1 puts the peak exactly on the locus.
        zones[static_cast<std::size_t>(zy * grid + zx)].push_back(p.width / report.psf.WidthAt(p.height));
    }
    std::vector<double> quartiles;
    for (auto& zone : zones)
        if (static_cast<int>(zone.size()) >= minimumPeaks)
            quartiles.push_back(starless::QuantileOf(zone, parameters.locusQuantile));
    FieldSpread spread{grid, minimumPeaks};
    spread.zones = static_cast<int>(quartiles.size());
    if (quartiles.empty())
        return spread;
    std::sort(quartiles.begin(), quartiles.end());
    spread.lowest = quartiles.front();
    // For an even count this takes the upper middle: of four zones, the third lowest.
    spread.median = quartiles[quartiles.size() / 2];
    spread.highest = quartiles.back();
    return spread;
}

std::string FormatFieldSpread(const FieldSpread& spread)
{
    char line[240];
    std::snprintf(line, sizeof line,
                  "PSF across the field (%d x %d zones, %d with %d peaks or more; lower quartile of width over the "
                  "locus): %.2f lowest, %.2f median, %.2f highest",
                  spread.grid, spread.grid, spread.zones, spread.minimumPeaks, spread.lowest, spread.median,
                  spread.highest);
    return line;
}

} // namespace kv::bench
