// The median or another quantile of a few values, found in place (the
// values are reordered).
#pragma once

#include <algorithm>
#include <array>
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

// The median of nine values (reordered), by a network of 19
// compare-exchanges: for a median per pixel, where a partial sort costs a
// second on a large picture.
template <class T>
T MedianOfNine(std::array<T, 9>& v)
{
    const auto order = [&v](int a, int b) {
        const T low = std::min(v[a], v[b]);
        v[b] = std::max(v[a], v[b]);
        v[a] = low;
    };
    order(1, 2), order(4, 5), order(7, 8), order(0, 1), order(3, 4), order(6, 7), order(1, 2), order(4, 5);
    order(7, 8), order(0, 3), order(5, 8), order(4, 7), order(3, 6), order(1, 4), order(2, 5), order(4, 7);
    order(4, 2), order(6, 4), order(4, 2);
    return v[4];
}

} // namespace kv::starless
