/*
 * Command-line driver for star removal. It takes an input TIFF, an output TIFF and an optional
 * tile stride, then decodes the input and hands its float planes to RemoveStars, which changes
 * them in place. The result is written as a 16-bit TIFF to a ".partial" sibling and then renamed
 * to the output. RunStarless wraps RunSteps so that any exception ends as an error line and
 * kExitFailed. Problems are reported through the error callback with kExitUsage or kExitFailed,
 * while status lines and progress go to the console.
 */
#include "tools/starless/ToolRun.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "image/uImage.h"
#include "tools/host/TiffDecoder.h"
#include "tools/starless/StarRemover.h"

namespace kv::starless {

namespace {

constexpr const char* kUsage = "usage: starnet++.exe <input.tif> <output.tif> [stride]";

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8)
{
    // The string's bytes are passed as UTF-8 code units, so a non-ASCII name reaches the file
    // system as given.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Reading to the end sets eof, which is normal here; only bad() counts as a failed read.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string PartialName(const std::string& output) { return output + ".partial"; }

namespace {

int RunSteps(const std::vector<std::string>& args, Console& console,
             const std::function<void(const std::string&)>& error)
{
    if (args.size() < 2 || args.size() > 3) {
        error(kUsage);
        return kExitUsage;
    }
    // from_chars must consume the whole argument, so "256x" or " 256" is refused, as is any value
    // outside 16..4096; without a third argument kTileSide is used.
    int32_t stride = kTileSide;
    if (args.size() == 3) {
        const std::string& s = args[2];
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), stride);
        if (ec != std::errc() || end != s.data() + s.size() || stride < 16 || stride > 4096) {
            error("stride must be a whole number from 16 to 4096, not \"" + s + "\"");
            error(kUsage);
            return kExitUsage;
        }
    }
    const fs::path input = PathOf(args[0]);
    const fs::path output = PathOf(args[1]);
    // The output is first written under a separate name, e.g. out.tif as out.tif.partial, and
    // renamed only after a complete write, so a failure never leaves a truncated file under the
    // output's name.
    const fs::path partial = PathOf(PartialName(args[1]));

    console.Line("Reading input image...");
    std::vector<uint8_t> bytes;
    std::error_code ec;
    // The error_code overload of is_directory does not throw, and a directory is refused before
    // any attempt to open it.
    if (fs::is_directory(input, ec) || !ReadFile(input, bytes)) {
        error("cannot read the input file " + args[0]);
        return kExitFailed;
    }
    host::HostImage image;
    std::string problem;
    if (!host::DecodeTiff(bytes, image, problem)) {
        error("cannot use the input file " + args[0] + ": " + problem);
        return kExitFailed;
    }
    // The encoded bytes are freed before the image is processed.
    bytes = {};
    const int32_t w = image.Width(), h = image.Height();
    console.Line("Width: " + std::to_string(w) + ", height: " + std::to_string(h) +
                 ", channels: " + std::to_string(image.Channels()));
    console.Line("Total number of tiles: " + std::to_string(TileCount(w, h, stride)));

    std::vector<float*> channels;
    if (image.IsColor())
        channels = {image.Plane(2), image.Plane(0), image.Plane(3)};
    else
        channels = {image.Plane(0)};
    // A thread count of 0 lets RemoveStars use one thread per core. The planes are changed in
    // place, so the image written below holds the result.
    const RemovalReport report = RemoveStars(channels, w, h, [&](int p) { console.Progress(p); }, 0, stride);

    console.Line("Writing output image...");
    const bool written = WriteTiff16(image.Plane(0), image.Plane(2), image.Plane(3), 1.0f, w, h, image.IsColor(),
                                     partial.u16string());
    if (!written) {
        fs::remove(partial, ec);
        error("cannot write the output file " + args[1]);
        return kExitFailed;
    }
    // If the rename fails, the partial file is removed and the run fails, just as when the write
    // fails.
    fs::rename(partial, output, ec);
    if (ec) {
        fs::remove(partial, ec);
        error("cannot write the output file " + args[1]);
        return kExitFailed;
    }
    console.Line("Done: " + std::to_string(report.stars) + " stars removed.");
    return kExitOk;
}

} // namespace

int RunStarless(const std::vector<std::string>& args, Console& console,
                const std::function<void(const std::string&)>& error)
{
    // Whatever goes wrong (a path that is no UTF-8, memory), the tool ends
    // with its error line and its exit code, not with an abort.
    try {
        return RunSteps(args, console, error);
    } catch (const std::exception& e) {
        error(std::string("stopped: ") + e.what());
    } catch (...) {
        error("stopped by an unknown error");
    }
    return kExitFailed;
}

} // namespace kv::starless
