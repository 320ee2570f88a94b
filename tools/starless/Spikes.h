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

struct Spikes {
    bool found = false; // whether the saturated stars show spikes at all
    double angle = 0;
};

// Looks at the saturated stars (verdict SaturatedStar) only; sets nothing
// when no spikes stand out.
Spikes FindSpikes(const Plane& smooth, const Parameters& parameters, std::vector<Peak>& peaks);

// Where the saturated stars show spikes, a large plateau without them is
// no star (a galaxy's clipped core): its verdict becomes Spikeless.
void DropSpikeless(const Spikes& spikes, const Parameters& parameters, std::vector<Peak>& peaks);

} // namespace kv::starless
