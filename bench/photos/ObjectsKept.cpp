/*
 * Scores a label by contrast, the median over its core disk less the median over a ring from 2 to
 * 3 radii, and returns the result's contrast as a share of the input's, or nothing when the input
 * shows no positive contrast.
 */
#include "bench/photos/ObjectsKept.h"

#include <algorithm>
#include <cmath>

namespace kv::bench {

namespace {

// The median of the plane over the pixels whose distance from the label's
// centre lies in [inner, outer) (a disk for inner 0), inside the image.
double MedianWithin(const std::vector<float>& plane, int32_t width, int32_t height, const Label& at, double inner,
                    double outer)
{
    std::vector<float> values;
    // The box around the outer circle, clipped to the image; pixels outside it never count.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(at.x - outer)));
    const int32_t x1 = std::min(width - 1, static_cast<int32_t>(std::ceil(at.x + outer)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(at.y - outer)));
    const int32_t y1 = std::min(height - 1, static_cast<int32_t>(std::ceil(at.y + outer)));
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const double r = std::hypot(x - at.x, y - at.y);
            if (r >= inner && r < outer)
                values.push_back(plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
        }
    // A label wholly off the image yields 0 for both medians, so its contrast is 0 and KeptShare
    // returns none.
    if (values.empty())
        return 0;
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

double Contrast(const std::vector<float>& plane, int32_t width, int32_t height, const Label& object)
{
    return MedianWithin(plane, width, height, object, 0, object.radius) -
           MedianWithin(plane, width, height, object, 2 * object.radius, 3 * object.radius);
}

} // namespace

std::optional<double> KeptShare(const std::vector<float>& input, const std::vector<float>& result, int32_t width,
                                int32_t height, const Label& object)
{
    const double before = Contrast(input, width, height, object);
    if (before <= 0)
        return std::nullopt;
    // Not bounded to [0, 1]: input contrast 40 and result 38 give 0.95; a brightened core gives
    // more than 1.
    return Contrast(result, width, height, object) / before;
}

} // namespace kv::bench
