// What the stages pass on about each peak: where it is, how its profile fits,
// and what was decided about it and why.
#pragma once

#include <array>
#include <cstdint>

namespace kv::starless {

// Why a peak was taken for a star or left alone. Only Star and SaturatedStar
// are removed.
enum class Verdict : uint8_t {
    Star,          // its profile is the PSF's at its height
    SaturatedStar, // a clipped plateau whose edge falls as a star's does
    Faint,         // its PSF fit stands lower than the faintest star
    Wider,         // measurably wider than the PSF at its height: a galaxy, a knot
    Elongated,     // drawn out where the stars are round: an inclined galaxy
    SaturatedWide, // a clipped plateau that falls slowly and shows no spikes: a galaxy's or a nebula's core
    Unmeasured,    // too few pixels around it to fit (at the image's edge)
    InGrain,       // it does not stand out of the grain around it: a galaxy's texture, correlated noise
};
inline constexpr int kVerdicts = 8;
inline constexpr std::array<const char*, kVerdicts> kVerdictNames = {
    "star", "saturated star", "faint", "wider than the PSF", "elongated", "saturated but wide", "unmeasured",
    "in the grain"};

inline bool Removed(Verdict v) { return v == Verdict::Star || v == Verdict::SaturatedStar; }
// An object measured and judged no star (not noise, not unmeasured).
inline bool Kept(Verdict v) { return v == Verdict::Wider || v == Verdict::Elongated || v == Verdict::SaturatedWide; }

struct Peak {
    int32_t x = 0, y = 0;    // the band-passed image's local maximum
    double cx = 0, cy = 0;   // the centre of its light, between pixels
    float significance = 0;  // band peak over its noise
    float noise = 0;         // pixel noise there
    bool saturated = false;
    // The best-fitting Gaussian width (sigma, px) over a quadratic background,
    // and by how much (in noise variances) it fits better than the PSF's width.
    float width = 0;
    float widerGain = 0;
    bool cut = false; // the image's edge cut its fit window: its width is not its whole profile's
    bool inGrain = false; // it does not stand out of the grain around it (Parameters::grainSigmas)
    float elongation = 0; // of its light (Shape.h), where measured
    // The fit at the PSF's width: height of the star and the background
    // under its centre.
    float height = 0;
    float level = 0;
    float plateau = 0; // saturated: radius of the clipped plateau, px
    float edgeFall = 0; // saturated: the light beyond the plateau's edge as a share of the plateau's height
    float farFall = 0;  // saturated: the same, farther out...
    float farLevel = 0; // ... over the background there
    bool ownCross = false; // saturated: it shows all four arms of a cross of its own
    Verdict verdict = Verdict::Unmeasured;
    float maskRadius = 0;
    std::array<float, 4> spike{}; // mask length along each spike direction, 0 for none
};

} // namespace kv::starless
