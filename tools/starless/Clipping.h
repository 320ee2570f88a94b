// Where each channel is clipped.
// In: the channels. Out: per channel, the level from which a sample counts
// as clipped.
// A photograph's white point need not be full scale: processed and saved
// with its brightest cores at 250 of 255, say, its saturated stars are flat
// there, and a fixed level near full scale would take their plateaus for
// wide objects. Clipping shows in the data as a pile of samples at the
// channel's very top; a tail that merely ends holds one or two there.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/starless/Parameters.h"

namespace kv::starless {

// Per channel: the fixed saturation level, or, where at least clipPile of
// its samples sit at its maximum (itself at least clipLowest) and that lies
// lower, the maximum less the same margin the fixed level keeps below full
// scale.
std::vector<float> ClipLevels(const std::vector<const float*>& channels, std::size_t count,
                              const Parameters& parameters);

} // namespace kv::starless
