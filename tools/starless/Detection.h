// Detection: the peaks of the band-passed luminance and how wide each is.
// In: the luminance, its band-passed image, the noise map, the channels (for
// clipping). Out: the peaks, each with its centre, significance, whether it
// is clipped (and its plateau) and its best-fitting width and height.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Background.h"
#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"
#include "tools/starless/ProfileFit.h"

namespace kv::starless {

struct DetectionInput {
    const Plane& luminance;
    const Plane& band; // the luminance smoothed with sigma 1 less a wide smoothing: stars stand out, slopes vanish
    const Background& background;
    const std::vector<const float*>& channels;
    const std::vector<float>& clipLevels; // per channel: a sample at or above it is clipped (Clipping.h)
    const Parameters& parameters;
};

// The peaks in [x0, x1) x [y0, y1), with centre, significance, noise and clipping.
std::vector<Peak> FindPeaks(const DetectionInput& in, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The peaks with each clipped one's plateau measured (its radius, and its
// centre at the plateau's); a clipped peak inside a larger plateau is
// dropped (a plateau's flat top gives several maxima).
std::vector<Peak> MeasurePlateaus(const DetectionInput& in, std::vector<Peak> peaks);

// The peaks near each peak (within twice the reach), whose pixels its
// measures leave to them: the brighter ones for a fit, all for its shape.
class PeakIndex {
public:
    PeakIndex(const std::vector<Peak>& peaks, int32_t width, int32_t height, double reach);
    std::vector<Neighbour> Brighter(const Peak& p) const;
    std::vector<Neighbour> Others(const Peak& p) const;

private:
    std::vector<Neighbour> Near(const Peak& p, bool brighterOnly) const;

    const std::vector<Peak>& peaks_;
    double reach_;
    int32_t cell_, cellsX_, cellsY_;
    std::vector<std::vector<std::size_t>> cells_;
};

// The fit window of a peak at the given PSF width.
double WindowRadius(const Parameters& parameters, double psfSigma);

// The peak with its best-fitting width within radius, the height and level
// of that fit, and whether the image's edge cuts the window.
Peak MeasureWidth(const DetectionInput& in, const PeakIndex& index, double radius, Peak p);

} // namespace kv::starless
