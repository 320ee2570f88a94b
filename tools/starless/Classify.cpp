#include "tools/starless/Classify.h"

#include <algorithm>
#include <cmath>

#include "tools/starless/Median.h"
#include "tools/starless/Shape.h"

namespace kv::starless {

namespace {

// Drawn out farther than the image's stars are.
bool DrawnOut(const Psf& psf, const Parameters& k, float elongation)
{
    return elongation > psf.elongation + k.elongationMargin;
}

// A clipped plateau: a star's edge falls to nearly nothing within a
// PSF FWHM or two (its true peak lies far above the clip), a galaxy's or a
// nebula's clipped core falls slowly.
Peak JudgePlateau(const DetectionInput& in, const PeakIndex& index, const Psf& psf, Peak p)
{
    const auto judged = [&p](Verdict verdict) {
        p.verdict = verdict;
        return p;
    };
    const Parameters& k = in.parameters;
    const double fwhm = psf.Fwhm();
    const double edge = p.plateau + k.saturatedReach * fwhm;
    const float level = RingMedian(in.luminance, p.cx, p.cy, p.plateau + k.plateauLevelFrom * fwhm,
                                   p.plateau + k.plateauLevelTo * fwhm);
    const float top = RingMedian(in.luminance, p.cx, p.cy, 0, std::max(1.0f, p.plateau));
    const float at = RingMedian(in.luminance, p.cx, p.cy, edge, edge + 1);
    p.level = level;
    p.height = top - level;
    if (top <= level)
        return judged(Verdict::SaturatedWide);
    p.edgeFall = (at - level) / (top - level);
    // Farther out a star's wings have gone into the background, while a
    // galaxy's envelope or a nebula's glow still holds a good part of the
    // core's light. A larger plateau is a brighter star, whose wings reach
    // farther: the reach grows with it. Its background is taken farther
    // still, beyond a galaxy's envelope. The verdict waits for the spikes.
    const double reach = FarReach(k, fwhm, p.plateau);
    const float atFar = RingMedian(in.luminance, p.cx, p.cy, p.plateau + reach, p.plateau + reach + 1);
    const float farLevel = RingMedian(in.luminance, p.cx, p.cy, p.plateau + k.farLevelReach * reach,
                                      p.plateau + k.farLevelReach * reach + 2);
    p.farLevel = farLevel;
    p.farFall = top > farLevel ? (atFar - farLevel) / (top - farLevel) : 1.0f;
    // An edge that falls slowly is a galaxy's core, or a star the stretch
    // has flattened: its cross of spikes tells (CrossedPlateaus).
    if (p.edgeFall >= k.saturatedFall)
        return judged(Verdict::SaturatedWide);
    // A star's clipped core is as round as its PSF; an inclined galaxy's is drawn out.
    p.elongation = static_cast<float>(PeakShape(in.band, index, k, p, psf.sigma).elongation);
    if (DrawnOut(psf, k, p.elongation))
        return judged(Verdict::Elongated);
    return judged(Verdict::SaturatedStar);
}

// The least residual sum of squares of a profile over FWHMs from narrowest
// to widest: a coarse pass, then finer steps around its best.
template <typename Fit>
double LeastResidual(const Fit& fit, double narrowest, double widest)
{
    double least = 1e300, at = narrowest;
    const auto tryWidth = [&](double fwhm) {
        const ProfileFit f = fit(fwhm);
        if (f.ok && f.rss < least) {
            least = f.rss;
            at = fwhm;
        }
    };
    for (double fwhm = narrowest; fwhm <= widest; fwhm *= 1.2)
        tryWidth(fwhm);
    for (double step : {1.1, 1.05}) {
        const double centre = at;
        tryWidth(centre / step);
        tryWidth(centre * step);
    }
    return least;
}

// Whether the peak's wings fall as a star's: the profiles of a star's
// wings (Moffat of beta starWings and steeper, and the Gaussian) fit it at
// least as well as heavier ones, each at its best width.
bool StarWings(const FitWindow& window, const Parameters& k, double locus)
{
    const double narrowest = kFwhm * locus, widest = k.wingWidest * narrowest;
    double star = LeastResidual([&](double fwhm) { return FitGaussian(window, fwhm / kFwhm, Beneath::Plane); }, narrowest, widest);
    double heavier = 1e300;
    for (double beta : k.wingBetas) {
        const double least =
            LeastResidual([&](double fwhm) { return FitMoffat(window, fwhm, beta, Beneath::Plane); }, narrowest, widest);
        double& side = beta >= k.starWings ? star : heavier;
        side = std::min(side, least);
    }
    return star <= heavier;
}

// A peak a little wider than the locus that is a star all the same: bright
// enough for its shape to be measured, as round as the image's stars
// typically are (a knot in a galaxy's arm or on a filament is drawn out a
// little), and with wings that fall as a star's do.
bool StarShaped(const DetectionInput& in, const PeakIndex& index, const Psf& psf, const FitWindow& window, double locus,
                const Peak& p)
{
    const Parameters& k = in.parameters;
    return p.width <= k.widestStarShaped * locus && p.significance >= k.psfSigmas &&
           PeakShape(in.band, index, k, p, locus).elongation <= psf.elongation && StarWings(window, k, locus);
}

} // namespace

double FarReach(const Parameters& parameters, double fwhm, float plateau)
{
    return std::max(parameters.saturatedFarReach * fwhm, static_cast<double>(plateau));
}

float RingMedian(const Plane& image, double cx, double cy, double inner, double outer)
{
    std::vector<float> values;
    const int32_t r = static_cast<int32_t>(std::ceil(outer));
    const int32_t x0 = static_cast<int32_t>(std::lround(cx)), y0 = static_cast<int32_t>(std::lround(cy));
    for (int32_t y = std::max(0, y0 - r); y <= std::min(image.h - 1, y0 + r); ++y)
        for (int32_t x = std::max(0, x0 - r); x <= std::min(image.w - 1, x0 + r); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d >= inner && d < outer)
                values.push_back(image.At(x, y));
        }
    return MedianOf(values);
}

Peak Classify(const DetectionInput& in, const PeakIndex& index, const Psf& psf, double radius, Peak p)
{
    const Parameters& k = in.parameters;
    if (p.saturated)
        return JudgePlateau(in, index, psf, p);
    if (p.width <= 0) {
        p.verdict = Verdict::Unmeasured;
        return p;
    }
    const FitWindow window = GatherWindow(in.luminance, p.cx, p.cy, radius, index.Brighter(p));
    const double locus = psf.WidthAt(p.height);
    const ProfileFit asStar = FitGaussian(window, locus, Beneath::Plane);
    const ProfileFit best = FitGaussian(window, p.width, Beneath::Plane);
    if (!asStar.ok || !best.ok) {
        p.verdict = Verdict::Unmeasured;
        return p;
    }
    p.height = static_cast<float>(asStar.height);
    p.level = static_cast<float>(asStar.level);
    const double variance = std::max(static_cast<double>(p.noise) * p.noise, 1e-6);
    p.widerGain = static_cast<float>((asStar.rss - best.rss) / variance);
    if (asStar.height < k.faintestStar * p.noise) {
        p.verdict = Verdict::Faint;
        return p;
    }
    if (p.width > k.widestStar * locus && p.widerGain > k.widerEvidence && !StarShaped(in, index, psf, window, locus, p)) {
        p.verdict = Verdict::Wider;
        return p;
    }
    p.verdict = Verdict::Star;
    // Where the edge cuts its light, a star's shape is not its whole light's
    // and cannot tell it from an inclined galaxy.
    if (p.significance >= k.psfSigmas && !p.cut) {
        const Shape shape = PeakShape(in.band, index, k, p, locus);
        p.elongation = static_cast<float>(shape.elongation);
        // Drawn out: an inclined galaxy, unless it is two stars too close to tell apart.
        if (DrawnOut(psf, k, p.elongation) && !TwoStarsExplain(window, locus, shape.angle))
            p.verdict = Verdict::Elongated;
    }
    // The grain's own peaks are as sharp as stars; a star stands out of it.
    if (p.verdict == Verdict::Star && p.inGrain)
        p.verdict = Verdict::InGrain;
    return p;
}

} // namespace kv::starless
