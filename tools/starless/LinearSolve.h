// Input: a small dense system a x = b (the normal equations of a fit).
// Output: x in place of b, by Gaussian elimination with partial pivoting.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace kv::starless {

// Solves the first `terms` rows and columns; a is spoilt. False when a pivot
// is smaller than `smallest` in size (the system is singular for the fit).
template <std::size_t N>
bool SolveLinear(std::array<std::array<double, N>, N>& a, std::array<double, N>& b, int terms, double smallest)
{
    for (int c = 0; c < terms; ++c) {
        int pivot = c;
        for (int r = c + 1; r < terms; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        if (std::abs(a[pivot][c]) < smallest)
            return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < terms; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < terms; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int c = terms - 1; c >= 0; --c) {
        for (int k = c + 1; k < terms; ++k)
            b[c] -= a[c][k] * b[k];
        b[c] /= a[c][c];
    }
    return true;
}

} // namespace kv::starless
