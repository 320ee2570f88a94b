// The light of the peaks judged no star (a galaxy's core, a knot), so that a
// star's mask can leave them be.
// In: the kept peaks with their fit (height, own width, or clipped plateau),
// the PSF. Out: whether at a pixel one of them outshines a given star, and
// how near a point their light comes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/starless/Parameters.h"
#include "tools/starless/Peaks.h"
#include "tools/starless/Psf.h"

namespace kv::starless {

class KeptLight {
public:
    KeptLight(const std::vector<Peak>& kept, const Psf& psf, const Parameters& parameters, int32_t width,
              int32_t height);

    // Whether at (x, y), where the unsaturated star's own light is below the
    // noise, a kept peak's light stands above both (a saturated star's halo
    // is measured, not modelled: never).
    bool Outshines(const Peak& star, int32_t x, int32_t y) const;

    // How near (cx, cy) a kept peak's light still stands at its guard level
    // (the distance to its edge there; 0 inside), looking no farther than
    // within: within where none comes nearer.
    double Clearance(double cx, double cy, double within) const;

private:
    static constexpr int32_t kCell = 32;
    const std::vector<Peak>& kept_;
    const Psf& psf_;
    const Parameters& parameters_;
    int32_t columns_, rows_;
    std::vector<double> reach_; // per kept peak: where its light falls to its guard level
    std::vector<std::vector<std::size_t>> cells_; // per cell of kCell px: the kept peaks reaching into it
};

} // namespace kv::starless
