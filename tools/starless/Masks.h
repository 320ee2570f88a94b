// Masks: how far each star's light reaches, and the pixels that covers.
// In: the stars (peaks taken for stars, with their fit), the PSF, the
// luminance, the spikes' angle. Out: each star's mask radius and the mask
// plane (1 for a pixel to fill, 0 for one that comes back as it was).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

// An unsaturated star: where its PSF model at its height falls to the noise.
// A saturated star: where its own light, ring by ring, stops falling.
float MaskRadius(const Plane& luminance, const Psf& psf, const Parameters& parameters, const Peak& star);

// The disk of each star and the strips of its spikes.
std::vector<uint8_t> PaintMasks(const std::vector<Peak>& stars, double spikeAngle, int32_t width, int32_t height,
                                const Parameters& parameters);

} // namespace kv::starless
