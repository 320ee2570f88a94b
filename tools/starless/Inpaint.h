// Filling masked pixels from the pixels around them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Background.h"
#include "tools/starless/Holes.h"
#include "tools/starless/Parameters.h"

namespace kv::starless {

// Replaces every masked pixel of plane (width * height values) by a smooth
// continuation of the unmasked pixels around it (a pull-push pyramid, then
// relaxation towards the solution of Laplace's equation), plus noise of
// noise(x, y), the plane's own, so the filled pixels look like the sky beside
// them (and a sky clipped to black stays black).
// In the holes given (FindHoles) a quadratic surface fitted to the ring
// around takes the place of that continuation where it follows the ring to
// within the parameters' surfaceFit noise sigmas: on the curved flank of a filament or a
// galaxy it keeps the curvature that Laplace's solution flattens.
// masked lists the masked pixel indices in rising order. seed fixes the noise.
void Inpaint(float* plane, int32_t width, int32_t height, const std::vector<uint8_t>& mask,
             const std::vector<std::size_t>& masked, const std::vector<Hole>& holes, const NoiseGrid& noise,
             const Parameters& parameters, uint64_t seed);

} // namespace kv::starless
