/*
 * Sets each channel's clip level in one pass: its maximum and the count of samples equal to it
 * decide whether a pile at the top lowers the fixed saturation level.
 */
#include "tools/starless/Clipping.h"

#include <algorithm>

namespace kv::starless {

namespace {

// The 16-bit full scale the fixed saturation level keeps its margin below.
constexpr float kFullScale = 65535.0f;

} // namespace

std::vector<float> ClipLevels(const std::vector<const float*>& channels, std::size_t count,
                              const Parameters& parameters)
{
    std::vector<float> levels;
    for (const float* c : channels) {
        float top = 0;
        std::size_t atTop = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (c[i] > top) {
                top = c[i];
                atTop = 0;
            }
            // A new maximum resets the tally to zero and this line then counts it, so only samples
            // equal to the final maximum are tallied.
            atTop += c[i] == top;
        }
        const float margin = kFullScale - parameters.saturation;
        const bool whitePoint = atTop >= parameters.clipPile && top >= parameters.clipLowest;
        levels.push_back(whitePoint ? std::min(parameters.saturation, top - margin) : parameters.saturation);
    }
    return levels;
}

} // namespace kv::starless
