// How much of a labelled object (a galaxy's core, a small galaxy, a knot of
// nebula) a remover kept: the object's core median above the median of a
// ring around it (2 to 3 radii), in the result against the input. Medians, so
// that the stars sitting on an object may go without counting against it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::bench {

struct Label {
    double x = 0, y = 0; // pixel centre, in the plane's own rows
    double radius = 0;   // of the core, px
    const char* what = "";
};

// input, result: luminance planes of width * height. The share kept (1 for
// all of it); none when the object does not stand above its ring in the
// input: the label marks no object there, and no share of it can be judged.
std::optional<double> KeptShare(const std::vector<float>& input, const std::vector<float>& result, int32_t width,
                                int32_t height, const Label& object);

} // namespace kv::bench
