// How the width of the image's point sources varies across the field, from
// what the star remover measured: the image cut into zones, in each the
// lower quartile (the locus's own quantile) of the peaks' widths over the
// stellar locus at their height. A PSF that varies across the field shows as
// zones apart; so do zones where galaxies or nebula crowd the peaks.
#pragma once

#include <cstdint>
#include <string>

#include "tools/starless/StarRemover.h"

namespace kv::bench {

struct FieldSpread {
    int grid = 0;         // grid x grid zones
    int minimumPeaks = 0; // a zone is judged with at least this many peaks
    int zones = 0;        // zones judged
    double lowest = 0;   // the sharpest zone's quartile over the locus
    double median = 0;
    double highest = 0;
};

// grid x grid zones; a zone counts with at least minimumPeaks unclipped,
// whole peaks as significant as those the PSF is measured on.
FieldSpread MeasureFieldSpread(const starless::RemovalReport& report, int32_t width, int32_t height, int grid = 4,
                               int minimumPeaks = 20);

// "PSF across the field (4 x 4 zones, ...): lowest, median and highest".
std::string FormatFieldSpread(const FieldSpread& spread);

} // namespace kv::bench
