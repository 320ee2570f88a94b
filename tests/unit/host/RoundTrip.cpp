/*
 * Runs one Start press of the reference host as a separate process and turns its printed output
 * back into structured results. The constructor prepares three folders: the user's temporary
 * folder (which the temporary-folder variables are pointed at), the files folder around it, and
 * the tool folder holding the scripted tool copied in as starnet++.exe. Press builds the command
 * line with PressArguments, which writes the input planes to in.raw. It runs the host and splits
 * standard output into gauge lines, callback commands and log lines, then decodes out.raw into the
 * result image.
 */
#include "RoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "image/uImage.h"
#include "support/Files.h"
#include "tools/host/RawPlanes.h"

namespace kv::test {

namespace fs = std::filesystem;

namespace {

// Splits on '\n' only: a final newline adds no empty line, and a '\r' stays in the line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// cmd.exe's exit code for a command it could not start.
constexpr int kInterpreterCannotStart = 9009;

// Digits only, so a signed or empty line is not taken for a callback command.
bool IsNumber(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The path's UTF-8 bytes in a std::string, which keeps non-ASCII folders intact on the host's
// command line.
std::string Utf8(const fs::path& p)
{
    const auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace

RoundTrip::RoundTrip(const std::string& tempName)
{
    // tempName may hold a '/', as in "Jörg/Temp", and create_directories then makes each level.
    temp_ = files_.Path() / fs::path(std::u8string(tempName.begin(), tempName.end()));
    fs::create_directories(temp_);
    // TempVariables is walked up to its null entry; every variable it names is set to temp_ for as
    // long as this object keeps it in environment_.
    for (const char* const* name = TempVariables(); *name; ++name)
        environment_.push_back(std::make_unique<ScopedEnvironment>(*name, temp_.u16string()));
    fs::copy_file(KV_SCRIPTED_TOOL, tool_.Path() / "starnet++.exe");
}

std::string RoundTrip::ToolFolder() const
{
    // Appending an empty path adds the trailing delimiter that the header promises.
    return Utf8(tool_.Path() / "");
}

void RoundTrip::Script(const std::string& lines) const
{
    // Binary mode writes the script's '\n' unchanged on every system.
    std::ofstream(tool_.Path() / "tool-script.txt", std::ios::binary) << lines;
}

std::vector<std::string> RoundTrip::PressArguments(const host::HostImage& image, const std::string& folder,
                                                   bool eightBit, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {"--plugin", KV_PLUGIN, "--folder", folder};
    // With an empty image no --raw is given, so the host has no image open.
    if (!image.Empty()) {
        WriteBytes(File("in.raw"), host::EncodeRawPlanes(image));
        args.insert(args.end(), {"--raw", std::to_string(image.Width()), std::to_string(image.Height()),
                                 std::to_string(image.Channels()), Utf8(File("in.raw")), "--save-raw",
                                 Utf8(File("out.raw"))});
    }
    if (eightBit)
        args.push_back("--eight-bit");
    // The host prints the log, the commands and the gauge in this order; Press relies on it when
    // splitting the output.
    args.insert(args.end(), {"--start", "--print-log", "--commands", "--print-gauge"});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::string ExitLine(int code)
{
    return "ERROR: Starnet++ ended with code " + std::to_string(code) + "; the image is unchanged.";
}

PressResult RoundTrip::Press(const host::HostImage& image, const std::string& folder, bool eightBit,
                             const std::vector<std::string>& extra, const fs::path& workingFolder)
{
    const std::vector<std::string> args = PressArguments(image, folder, eightBit, extra);
    PressResult r;
    r.process = RunProgram(KV_HOST_EXE, args, workingFolder.empty() ? files_.Path() : workingFolder);
    // Under Wine, on a loaded machine, the command interpreter now and then
    // fails to create the tool's process that it has just found (about one
    // press in four hundred, with two Wine test suites side by side): it
    // says it cannot recognise the command and ends with code 9009, and the
    // press leaves the image unchanged, as it should. The tool never ran, so the
    // press is made once more; a plug-in that hands the interpreter a
    // command it cannot run fails the second time too.
    if (r.process.out.find(ExitLine(kInterpreterCannotStart)) != std::string::npos) {
        std::fprintf(stderr, "the interpreter could not start the tool; pressing once more\n");
        r.process = RunProgram(KV_HOST_EXE, args, workingFolder.empty() ? files_.Path() : workingFolder);
    }
    // EXPECT rather than ASSERT, so a failing run's output is still parsed and shown.
    EXPECT_EQ(r.process.exitCode, 0) << r.process.err;
    // Printed in this order: the log, the commands (the first is always 16),
    // the gauge lines, "after start N".
    std::vector<std::string> lines = Lines(r.process.out);
    // Walks back from the end while lines are gauge or "after start" lines; inserting at the front
    // keeps the gauge in its printed order.
    while (!lines.empty() && (lines.back().rfind("gauge ", 0) == 0 || lines.back().rfind("after start ", 0) == 0)) {
        const std::string& line = lines.back();
        if (line.rfind("after start ", 0) == 0)
            r.startEnabledAfter = line == "after start 1";
        else {
            GaugeLine g;
            int enabled = 0;
            // Fields that sscanf cannot read keep their defaults; ticks and paints are parsed but
            // GaugeLine's == ignores them.
            std::sscanf(line.c_str(), "gauge %d start %d ticks %d paints %d", &g.value, &enabled, &g.ticks, &g.paints);
            g.startEnabled = enabled != 0;
            r.gauge.insert(r.gauge.begin(), g);
        }
        lines.pop_back();
    }
    // Commands are the trailing run of numeric lines, starting at its first "16". For "Opening",
    // "7", "16", "1", "0", first steps back to the "7", then forward to the "16", so "7" stays in
    // the log. Without any "16", first ends at size(): no commands, and every line is log.
    std::size_t first = lines.size();
    while (first > 0 && IsNumber(lines[first - 1]))
        --first;
    while (first < lines.size() && lines[first] != "16")
        ++first;
    for (std::size_t i = first; i < lines.size(); ++i)
        r.commands.push_back(std::stoi(lines[i]));
    r.log.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    // out.raw is read only when an image was given, at the input's size.
    if (!image.Empty()) {
        std::string error;
        EXPECT_TRUE(host::DecodeRawPlanes(ReadBytes(File("out.raw")), image.Width(), image.Height(), image.Channels(),
                                          r.image, error))
            << error;
    }
    return r;
}

std::vector<fs::path> RoundTrip::LeftOverImages() const
{
    std::vector<fs::path> found;
    // Recursive, with ".tif" compared exactly as written.
    for (const auto& entry : fs::recursive_directory_iterator(temp_))
        if (entry.path().extension() == ".tif")
            found.push_back(entry.path());
    return found;
}

host::HostImage PatternImage(int32_t width, int32_t height, int channels, float peak, float offset)
{
    host::HostImage image(width, height, channels);
    // Plane codes in channel order: grey uses code 0 only.
    const intptr_t codes[] = {0, 2, 3};
    for (int c = 0; c < channels; ++c) {
        float* plane = image.Plane(codes[c]);
        // Each value is (offset + 1000·c + 7·x + 13·y) mod 9000; for c = 1, x = 2, y = 3 with no
        // offset that is 1053.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                plane[static_cast<std::size_t>(y) * width + x] =
                    std::fmod(offset + 1000.0f * static_cast<float>(c) + 7.0f * static_cast<float>(x) +
                                  13.0f * static_cast<float>(y),
                              9000.0f);
    }
    // Set after the loop, so the peak replaces plane 0's computed first value.
    image.Plane(0)[0] = peak;
    return image;
}

std::vector<uint8_t> ExchangeBytes(const host::HostImage& image, float factor)
{
    TempFolder folder;
    const auto file = folder / "exchange.tif";
    EXPECT_TRUE(WriteTiff16(image.Plane(0), image.Plane(2), image.Plane(3), factor, image.Width(), image.Height(),
                            image.IsColor(), file.u16string()));
    return ReadBytes(file);
}

} // namespace kv::test
