// The median or another quantile of a few values, found in place (the
// values are reordered).
#pragma once

#include <algorithm>
#include <vector>

namespace kv::starless {

// The upper median; 0 for no values.
template <class T>
T MedianOf(std::vector<T>& values)
{
    if (values.empty())
        return T{};
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

// The q-quantile (0..1): the value at q of the way from the least to the
// greatest; values must not be empty.
template <class T>
T QuantileOf(std::vector<T>& values, double q)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace kv::starless
