// Every tuning number of the star remover, with its default and the reason
// for it. An experiment is a different value here, not an edit of a stage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv::starless {

struct Parameters {
    // Background: tiles the pixel noise is estimated on; small enough to
    // follow vignetting, large enough for a robust median.
    int32_t noiseTile = 64;
    // Detection: a peak of the band-passed image counts from this many of its
    // noise sigmas (lower and noise peaks crowd the fits; higher loses the
    // faint stars an eye still sees).
    float detectSigmas = 3.5f;
    // A star stands out of the grain around it as far: this many of the
    // grain's sigmas (Background.h MeasureGrain), measured on tiles this
    // wide (small enough to follow a galaxy's disk, a thousand pixels for a
    // robust quantile). Where the grain is coarser than the pixel noise
    // (noise correlated from pixel to pixel, a galaxy's or a nebula's
    // texture) its own peaks are as sharp as stars.
    float grainSigmas = 3.5f;
    int32_t grainTile = 32;
    // Differences two pixels apart keep this share of the spread of grain as
    // coarse as a star's PSF (grain smoothed with sigma 1.5 px: 0.72, over
    // the white noise's share).
    float grainFineShare = 0.72f;
    // The grain counts where it is at least this many times what the tile's
    // own pixel noise gives the band: coarser than white noise with faint
    // stars sprinkled on it.
    float grainCoarser = 2.0f;
    // A sample at or above this is clipped (16-bit full scale less a margin
    // for rounding in the host's conversions)...
    float saturation = 65000.0f;
    // ... or at or above a lower white point the channel shows: at least
    // this many of its samples at its maximum (clipping piles them there; a
    // tail that merely ends holds one or two), that maximum no lower than
    // this (a pile low in the range is a dark or flat image's top, not a
    // white point).
    std::size_t clipPile = 16;
    float clipLowest = 32768.0f;
    // Profile fits: window radius in PSF sigmas (the core and the start of
    // the wings; a quadratic background over it follows a galaxy's or a
    // nebula's dome beneath a star), and no smaller than this many pixels.
    float fitWindowSigmas = 5.0f;
    int32_t fitWindowMin = 5;
    // The PSF's sigma assumed for the bright peaks' first fits, before it is
    // measured (px): its window (fitWindowSigmas of it) holds the core of a
    // star a few pixels wide.
    float firstSigma = 1.5f;
    // The widths tried: from the first, each this factor wider than the one
    // before (fine enough for a refined minimum, few enough to stay fast).
    float firstWidth = 0.5f;
    float widthStep = 1.15f;
    int widths = 22;
    // PSF: measured on unsaturated peaks at least this many sigmas high (the
    // width of fainter ones is too noisy), with no brighter peak nearer than
    // two fit windows.
    float psfSigmas = 20.0f;
    // The sharp edge of the bright peaks' widths wider than this (sigma, px;
    // FWHM 7 px) is no PSF but knots of nebula: the field has no stars.
    float widestPsf = 3.0f;
    // The stellar locus: peaks are binned by height in steps of this factor;
    // a bin needs this many peaks to give its own width, the rest take their
    // neighbours' (a stretched photograph's stars widen with brightness).
    float locusStep = 2.0f;
    int locusMinimum = 5;
    // The locus is this quantile of a bin's widths (the sharp edge of the
    // cloud: galaxies and blends only widen), and grows by at most this
    // factor from one bin to the next.
    float locusQuantile = 0.25f;
    // Peaks fainter than this many sigmas are too noisy to place the locus.
    float locusSigmas = 10.0f;
    float locusGrowth = 1.15f;
    // The PSF's profile is measured out to this many of its sigmas plus this
    // many px: past the core into the wings, with outer rings enough to give
    // the floor a nebula's slope leaves under them.
    float profileSigmas = 10.0f;
    float profileMargin = 5.0f;
    // A peak is a point source while its best width is no more than this
    // factor of the stellar locus at its height (noise and a PSF varying
    // across the field stay inside; a galaxy two PSF widths across does not)...
    float widestStar = 1.35f;
    // ... or while the wider fit is no better than the PSF's by more than
    // this many noise variances (a faint peak's best width is noise).
    float widerEvidence = 50.0f;
    // A peak wider than that is a star all the same up to this factor while
    // it is bright enough for its shape to be measured (psfSigmas), as round
    // as the image's stars typically are (their median elongation), and its
    // wings fall as a star's do: the Moffat profiles of this beta and
    // steeper (and the Gaussian) fit it at least as well as heavier ones (a
    // star's PSF is 2 to 5 or a Gaussian; a small galaxy's light,
    // exponential beneath the PSF, fits 1 to 1.5). Some of a photograph's
    // brightest stars and a field's own spread of widths reach this far; a
    // galaxy this small is told by its wings, a knot in an arm by its shape.
    float widestStarShaped = 1.6f;
    float starWings = 2.0f;
    // The wings are told by fitting Moffat profiles of these betas, and a
    // Gaussian, each at its best FWHM between the locus's and this many
    // times it (room for every profile's best width, which differs from one
    // profile to the next).
    std::array<float, 5> wingBetas = {1.0f, 1.5f, 2.0f, 3.0f, 5.0f};
    float wingWidest = 2.25f;
    // Shape: a peak is a point source only while its light is no more drawn
    // out than the bright isolated stars' typically are (their median
    // elongation) plus this margin (their own spread, from noise, neighbours
    // and coarse sampling, reaches 0.2 to 0.4 at their 90th percentile on
    // real photographs), measured with a Gaussian weight this many times the
    // stellar locus wide (the core and the start of the wings), on peaks as
    // significant as those the PSF is measured on (a fainter one's shape is
    // noise)...
    float elongationMargin = 0.3f;
    float elongationWeight = 1.5f;
    // ... over the light this many band noise sigmas above the background.
    float elongationFloor = 2.0f;
    // Peaks whose PSF fit is lower than this many noise sigmas are left alone.
    float faintestStar = 2.0f;
    // A clipped peak's background: the ring from this many to this many PSF
    // FWHMs beyond its plateau, where a star's light has gone and the sky
    // is still the one beneath it.
    float plateauLevelFrom = 3.0f;
    float plateauLevelTo = 4.0f;
    // Saturated peaks are stars when their light, this many PSF FWHMs beyond
    // the clipped plateau, has fallen below this share of the plateau's
    // height over that background (a galaxy's clipped core falls slowly, a
    // star's edge fast)...
    float saturatedReach = 1.5f;
    float saturatedFall = 0.25f;
    // ... and when their light this many FWHMs beyond the plateau (or one
    // plateau radius, whichever is farther) has fallen below this share,
    // unless they show spikes: on real photographs 95 % of the saturated
    // stars hold less than 0.1 to 0.2 there, the clipped cores of galaxies
    // and nebulae 0.3 to 0.6, the brightest stars' halos 0.25 to 0.35 (but
    // those show spikes where the image has them).
    float saturatedFarReach = 3.0f;
    float saturatedFarFall = 0.25f;
    // ... over the background this many times farther out still, beyond a
    // galaxy's envelope.
    float farLevelReach = 4.0f;
    // Below this share there, a clipped peak is plainly a star (about 90 %
    // of the saturated stars on a dark sky hold less than a tenth). Where
    // most (this share, of at least this many) of the plain stars with a
    // plateau of about its size (within an octave) show the image's cross of
    // spikes, a clipped peak holding more far out must show it too: a
    // star's spikes are part of its PSF, a galaxy's clipped core has none.
    float saturatedStarFar = 0.12f;
    float spikedShare = 0.5f;
    int spikedMinimum = 5;
    // The spikes' angle is found on plateaus of at least this radius (px):
    // the smallest saturated stars' spikes are too faint to see, and their
    // hundreds would drown the few that show them.
    float spikePlateau = 2.0f;
    // Masks reach to where the star's model falls to this many noise sigmas,
    // plus a margin for the PSF's wings beyond the fitted core.
    float maskSigmas = 0.5f;
    float maskMargin = 2.0f;
    float maskLargest = 400.0f; // px: no mask radius beyond this
    // ... and no smaller than one PSF FWHM or this many px.
    float maskSmallest = 1.5f;
    // A star's light is followed outward by comparing rings this many PSF
    // FWHMs apart (at least this many px: a wing must fall measurably
    // between them), a ring's median trusted to no better than this share of
    // the pixel noise (neighbours and the sky's grain).
    float ringStepFwhms = 2.0f;
    float ringStepMin = 3.0f;
    float ringNoiseFloor = 0.25f;
    // Within an unsaturated star's mask, where its own light is below this
    // many noise sigmas and a kept peak's (a galaxy's core, a knot) stands
    // above it and above that level, the pixel is not filled but has the
    // star's model subtracted: a fill from around the star would take the
    // object's light with it.
    float guardSigmas = 1.0f;
    // An unsaturated star's light reaches no farther than this many PSF
    // FWHMs (a Moffat wing of beta 2.5 falls 60 dB within about 5).
    float unsaturatedReach = 6.0f;
    // A star is subtracted (rather than masked and filled) when the
    // background beneath it bends by at least this many noise sigmas across
    // its mask (a fill from the ring would flatten that) and its PSF model
    // over that background leaves residuals of at most this many noise
    // variances a pixel.
    double subtractBend = 60.0;
    double subtractFit = 1.5;
    // ... and the background beneath it lies no more than this many noise
    // sigmas below this quantile (the lower quartile: the darker sky, not
    // the darkest noise) of the sky in the disk's outermost this many px.
    double subtractBowl = 3.0;
    double subtractBowlQuantile = 0.25;
    double subtractBowlEdge = 1.0;
    // A star whose PSF fit stands lower than this many noise sigmas is
    // subtracted wherever it is: a model that misses its shape by a fifth
    // leaves a noise sigma at most, and the grain beneath it (a galaxy's
    // arms, a nebula's texture) stays, where a fill would smooth it away.
    float subtractFaint = 5.0f;
    // Spikes: followed while they stand this many noise sigmas out, and
    // masked as a strip this many px to either side.
    float spikeSigmas = 3.0f;
    float spikeHalfWidth = 3.0f;
    // A spike is compared with the sky this many px to either side (clear of
    // its own light, near enough to share its background); followed across
    // gaps of fewer than this many px (noise, a star beside it); and masked
    // to this factor of where it was last seen plus this many px (its faint
    // end lies under the noise).
    float besideSpike = 5.0f;
    int spikeGap = 4;
    double spikeLengthFactor = 1.15;
    double spikeLengthMargin = 3.0;
    // Within a halo or a galaxy's envelope, an arm of a cross stands out
    // when it lifts the light by at least this share of the light between
    // the arms (a star's spikes double it; a galaxy's uneven light lifts
    // one direction by a tenth).
    float spikeContrast = 0.25f;
    // A cross shows at least this many arms (a galaxy's long axis can pass
    // for two).
    int crossArms = 3;
    // A plateau's own cross is looked for at this many angles over a
    // quarter turn (2 degrees apart: a spike 1 px wide 20 px out).
    int crossAngles = 45;
    // ... out to twice as far as the far light is taken, or to this many
    // times (a widened star's halo outshines its spikes near the plateau,
    // and they stand out beyond it), its weakest arm at least this share of
    // its strongest (a star's spikes are alike; a galaxy's centre, knotty or
    // barred, may be brighter in four directions, but unevenly).
    float ownCrossReach = 4.0f;
    float armsAlike = 0.5f;
    // Fill: holes up to this many pixels get a quadratic surface fitted to
    // a ring this wide around them where it follows the ring (it keeps a
    // galaxy's or a filament's curvature that a smooth continuation
    // flattens); larger holes take the continuation.
    std::size_t largestSurfaceHole = 2000;
    int32_t surfaceRing = 4;
    // ... and follows it when the ring's RMS departure from it is within
    // this many noise sigmas (a filament's crest is not a quadratic).
    double surfaceFit = 2.2;
    // The pyramid's fill is relaxed this many passes towards Laplace's
    // solution, which smooths its blocks into the known border.
    int relaxPasses = 10;
};

} // namespace kv::starless
