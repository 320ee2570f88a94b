// A classical star remover for float planes. A star is a point source: it
// has the image's own PSF. Peaks are found, the PSF is measured on the
// image's own stars, only the peaks whose profile is the PSF's at their
// height are removed (masked and filled from their surroundings); every
// pixel outside the masks comes back as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

struct RemovalReport {
    int tiles = 0;      // detection work units
    int candidates = 0; // peaks examined
    int stars = 0;      // peaks taken for stars
    std::array<int, kVerdicts> verdicts{}; // peaks per verdict (Peaks.h)
    Psf psf;            // measured on the image's own stars (sigma 0: none)
    double maskedFraction = 0;
    std::vector<Peak> peaks; // every peak examined, with its verdict
};

// Side of the square tiles the detection works in, by default. The tiles are
// units of work and progress only: the result does not depend on their size.
constexpr int32_t kTileSide = 256;
int TileCount(int32_t width, int32_t height, int32_t tileSide = kTileSide);

// channels: one (grey) or three planes of width * height samples on the 16-bit
// scale (0 .. 65535), changed in place. progress(percent) is called with
// rising values from 0 to 100, from any of the working threads but never two
// at once. threads: 0 for one per core. tileSide: at least 16.
RemovalReport RemoveStars(const std::vector<float*>& channels, int32_t width, int32_t height,
                          const std::function<void(int)>& progress, int threads = 0, int32_t tileSide = kTileSide,
                          const Parameters& parameters = {});

} // namespace kv::starless
