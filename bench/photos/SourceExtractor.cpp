/*
 * Counts how many bright stars a remover took out of an image, using the source-extractor program.
 * MeasureStarsGone writes the input and result planes as FITS files and then calls ExtractSources
 * three times. The first pass runs on the input with a seeing of 3 px, and PsfWidth takes the PSF
 * width from it. The other two passes run on the input and the result with that width. Each call
 * rewrites the same set-up files in the folder and reads back the catalogue written beside its
 * FITS file.
 */
#include "bench/photos/SourceExtractor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/photos/Fits.h"

namespace kv::bench {

namespace {

namespace fs = std::filesystem;

constexpr double kBrightSigmas = 20;   // flux over its error for a "bright" detection
constexpr double kStarClass = 0.8;     // CLASS_STAR from which a detection is a star
constexpr double kWidestStar = 1.5;    // times the PSF's FWHM
constexpr double kMatchRadius = 3;     // px: a result detection this near is the star
constexpr double kFluxShare = 0.25;    // of the star's flux: a detection holding this much is the star left
constexpr int kSaturated = 4;          // SExtractor's flag for a saturated detection

const char* const kShare = "/usr/share/source-extractor/";

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

bool WriteSetup(const fs::path& folder, std::string& error)
{
    std::ofstream params(folder / "judge.param");
    params << "X_IMAGE\nY_IMAGE\nFLUX_AUTO\nFLUXERR_AUTO\nFWHM_IMAGE\nCLASS_STAR\nFLAGS\n";
    std::ofstream config(folder / "judge.sex");
    config << "CATALOG_TYPE ASCII_HEAD\n"
           << "PARAMETERS_NAME " << (folder / "judge.param").string() << "\n"
           << "DETECT_TYPE CCD\nDETECT_MINAREA 5\nDETECT_THRESH 3\nANALYSIS_THRESH 3\n"
           << "FILTER Y\nFILTER_NAME " << kShare << "default.conv\n"
           << "DEBLEND_NTHRESH 32\nDEBLEND_MINCONT 0.005\nCLEAN Y\nCLEAN_PARAM 1.0\n"
           << "PHOT_AUTOPARAMS 2.5, 3.5\nSATUR_LEVEL 65000\nMAG_ZEROPOINT 0\nGAIN 0\nPIXEL_SCALE 1.0\n"
           << "STARNNW_NAME " << kShare << "default.nnw\n"
           << "BACK_SIZE 64\nBACK_FILTERSIZE 3\nBACKPHOTO_TYPE LOCAL\n"
           << "CHECKIMAGE_TYPE NONE\nVERBOSE_TYPE QUIET\n";
    // The streams are checked only after every write, so a failed open and a failed write both
    // report here.
    if (!params || !config) {
        error = "cannot write the Source Extractor set-up in " + folder.string();
        return false;
    }
    return true;
}

bool ReadCatalogue(const fs::path& path, std::vector<Detection>& found, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "no catalogue " + path.string();
        return false;
    }
    found.clear();
    std::string line;
    while (std::getline(in, line)) {
        // In ASCII_HEAD catalogues the '#' lines are the column header.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Detection d;
        // The fields follow judge.param's column order. A row that does not parse into all seven
        // values is skipped without an error.
        if (fields >> d.x >> d.y >> d.flux >> d.fluxError >> d.fwhm >> d.classStar >> d.flags)
            found.push_back(d);
    }
    return true;
}

bool BrightClean(const Detection& d)
{
    // All flags must be zero here, which is stricter than the star test below, where only the
    // saturated bit rejects. For example, flux 2000 with error 100 passes at exactly 20 sigmas.
    return d.flags == 0 && d.fluxError > 0 && d.flux >= kBrightSigmas * d.fluxError && d.fwhm > 0;
}

} // namespace

bool ExtractSources(const fs::path& folder, const fs::path& fits, double seeing, std::vector<Detection>& found,
                    std::string& error)
{
    if (!WriteSetup(folder, error))
        return false;
    const fs::path catalogue = fs::path(fits).replace_extension(".cat");
    std::error_code ec;
    // The catalogue is removed first so that a stale one from an earlier pass is not read if this
    // run writes none. In that case ReadCatalogue reports the catalogue missing.
    fs::remove(catalogue, ec);
    std::ostringstream command;
    command << "source-extractor " << Quoted(fits) << " -c " << Quoted(folder / "judge.sex") << " -CATALOG_NAME "
            << Quoted(catalogue) << " -SEEING_FWHM " << seeing << " > /dev/null 2>&1";
    // Any non-zero status counts as failure, including the shell not finding the program.
    if (std::system(command.str().c_str()) != 0) {
        error = "source-extractor failed on " + fits.string();
        return false;
    }
    return ReadCatalogue(catalogue, found, error);
}

double PsfWidth(const std::vector<Detection>& firstPass)
{
    std::vector<double> widths;
    for (const Detection& d : firstPass)
        if (BrightClean(d))
            widths.push_back(d.fwhm);
    if (widths.empty())
        return 0;
    std::sort(widths.begin(), widths.end());
    // For example, 10 widths give quarter 2, and widths[1] is the middle of the two sharpest. With
    // 1 to 7 widths, quarter is 1 and the sharpest width itself is returned.
    const std::size_t quarter = std::max<std::size_t>(1, widths.size() / 4);
    return widths[quarter / 2];
}

bool MeasureStarsGone(const fs::path& folder, const std::vector<float>& input, const std::vector<float>& result,
                      int32_t width, int32_t height, StarsGone& figures, std::string& error)
{
    const fs::path inFits = folder / "input.fits", outFits = folder / "result.fits";
    if (!WriteFitsImage(inFits, input, width, height) || !WriteFitsImage(outFits, result, width, height)) {
        error = "cannot write the FITS files in " + folder.string();
        return false;
    }
    std::vector<Detection> first, before, after;
    if (!ExtractSources(folder, inFits, 3.0, first, error))
        return false;
    // The figures are reset only after the first pass succeeds, so an earlier failure leaves the
    // caller's figures as they were.
    figures = {};
    figures.psfFwhm = PsfWidth(first);
    if (figures.psfFwhm <= 0) {
        error = "no bright clean detection to measure the PSF on";
        return false;
    }
    if (!ExtractSources(folder, inFits, figures.psfFwhm, before, error) ||
        !ExtractSources(folder, outFits, figures.psfFwhm, after, error))
        return false;
    for (const Detection& star : before) {
        // A star must look point-like, be no wider than 1.5 PSF widths, be unsaturated and be at
        // least 20 sigmas bright.
        if (star.classStar < kStarClass || star.fwhm > kWidestStar * figures.psfFwhm || (star.flags & kSaturated) ||
            star.fluxError <= 0 || star.flux < kBrightSigmas * star.fluxError)
            continue;
        ++figures.bright;
        const bool left = std::any_of(after.begin(), after.end(), [&](const Detection& d) {
            // For example, a star of flux 4000 counts as left if the result has a detection within
            // 3 px holding at least 1000 of flux.
            return std::hypot(d.x - star.x, d.y - star.y) <= kMatchRadius && d.flux >= kFluxShare * star.flux;
        });
        if (left)
            figures.left.push_back(star);
        else
            ++figures.gone;
    }
    return true;
}

} // namespace kv::bench
