// Diffraction spikes of the saturated stars.
// In: the smoothed luminance, the saturated stars with their mask radius.
// Out: the spikes' angle (radians, modulo 90 degrees; they come in crosses)
// and, per star, how far each of its four spikes reaches.
#pragma once

#include <vector>

#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"

namespace kv::starless {

// Returns the angle; sets nothing when no spikes stand out.
double FindSpikes(const Plane& smooth, const Parameters& parameters, std::vector<Peak>& stars);

} // namespace kv::starless
