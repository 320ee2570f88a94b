// Subtraction: a star on a dome or in a bowl (a galaxy's core, a knot),
// whose PSF model over a smooth background explains its light to the noise,
// and a faint star anywhere (its model misses it by less than the noise),
// are taken away by subtracting that model, channel by channel: what lies
// beneath stays as it was, grain and noise and all, where a fill from the
// ring around would flatten it.
// In: the stars with their mask radius, the PSF, the luminance, the channels.
// Out: the channels with those stars subtracted inside their disks, and for
// each star whether it was (its disk then needs no fill).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

std::vector<uint8_t> SubtractStars(const std::vector<float*>& channels, const Plane& luminance, const Psf& psf,
                                   const Parameters& parameters, const std::vector<Peak>& stars, int threads);

// The star's light (StarLight, Psf.h) at its height in one channel, from a
// fit over its disk, subtracted at the pixels given (indices): those
// of its disk a kept object outshines, which are not filled.
void SubtractAt(float* plane, int32_t width, int32_t height, const Psf& psf, const Peak& star,
                const std::vector<std::size_t>& pixels);

} // namespace kv::starless
