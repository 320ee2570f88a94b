// Diffraction spikes of the saturated stars.
// In: the smoothed luminance, the saturated stars with their mask radius,
// the clipped cores kept as galaxies' or nebulae's.
// Out: the spikes' angle (radians, modulo 90 degrees; they come in crosses)
// and, per star, how far each of its four spikes reaches.
#pragma once

#include <vector>

#include "tools/starless/KeptLight.h"
#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Plane.h"

namespace kv::starless {

struct Spikes {
    bool found = false; // whether the saturated stars show spikes at all
    double angle = 0;
};

// The spikes' angle, from the saturated stars (verdict SaturatedStar) with
// their mask radius; not found when no spikes stand out.
Spikes FindSpikes(const Plane& smooth, const Parameters& parameters, const std::vector<Peak>& peaks);

// The peaks with each saturated star's four spikes followed from its mask's
// edge while they stand out (Peak::spike), and not into the light of the
// clipped cores given (a galaxy's or a nebula's): on a spike's line such a
// core stands out from the sky beside it as the spike does, its clipped
// pixels hold no spike to tell, and a strip filled across it takes the
// core. As they were where no spikes were found.
std::vector<Peak> FollowSpikes(const Plane& smooth, const Parameters& parameters, const Spikes& spikes,
                               const KeptLight& clippedCores, std::vector<Peak> peaks);

// A clipped plateau judged a galaxy's core for its slowly falling edge is
// a star when it shows a cross of spikes of its own, all four arms at one
// angle: a stretched photograph flattens and widens its brightest stars,
// and where those are all the image's spiked stars, no angle is known
// before. fwhm: the PSF's, px. Returns the peaks with those verdicts changed.
std::vector<Peak> CrossedPlateaus(const Plane& smooth, const Parameters& parameters, double fwhm, std::vector<Peak> peaks);

// A clipped plateau whose light far beyond its edge has not fallen as a
// star's wings do is a galaxy's or a nebula's clipped core (SaturatedWide)
// unless it shows the cross of spikes the image's saturated stars show:
// the brightest stars' halos hold as much light that far out. So is one
// holding less, but more than the plain stars of its size, where most of
// those show the cross. And one whose edge falls slowly (judged
// SaturatedWide by Classify) is a star when it shows the cross: a
// stretched photograph flattens and widens its brightest stars.
// Returns the peaks with those plateaus' verdicts changed. fwhm: the PSF's, px.
std::vector<Peak> DropExtendedPlateaus(const Plane& smooth, const Spikes& spikes, const Parameters& parameters,
                                       double fwhm, std::vector<Peak> peaks);

} // namespace kv::starless
