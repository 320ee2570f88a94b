// Masks: how far each star's light reaches, and the pixels that covers.
// In: the stars (peaks taken for stars, with their fit), the light of the
// peaks kept (judged no star), the PSF, the luminance, the spikes' angle.
// Out: each star's mask radius, the mask plane (1 for a pixel to fill, 0 for
// one that comes back as it was) and per star the pixels of its disk left to
// a kept object.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/KeptLight.h"
#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

// A saturated star: where its own light, ring by ring, stops falling.
float SaturatedMaskRadius(const Plane& luminance, const Psf& psf, const Parameters& parameters, const Peak& star);
// An unsaturated star: where its PSF model at its height falls to the noise,
// and on while its own light, ring by ring, still falls (a star's wings may
// be heavier than the PSF's typical ones), as far as the rings read no kept
// object's light: there the object's fall would be taken for the star's.
float MaskRadius(const Plane& luminance, const Psf& psf, const Parameters& parameters, const KeptLight& objects,
                 const Peak& star);

// The disk of each star and the strips of its spikes. Within an unsaturated
// star's disk the pixels where a kept object (a galaxy's core, a knot)
// outshines the star's faint outskirts are not filled (KeptLight.h): a fill
// from around the star would take that object's light away with it.
struct Masks {
    std::vector<uint8_t> fill;                  // 1 for a pixel to fill
    std::vector<std::vector<std::size_t>> kept; // per star: the pixels of its disk left to a kept object
};
Masks PaintMasks(const std::vector<Peak>& stars, const KeptLight& objects, double spikeAngle,
                 int32_t width, int32_t height, const Parameters& parameters);

} // namespace kv::starless
