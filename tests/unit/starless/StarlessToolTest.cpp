// starnet++.exe (the stand-in star remover) and sky, run as programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempFolder.h"
#include "tools/host/TiffDecoder.h"
#include "tools/sky/Sky.h"
#include "tools/sky/SkyFiles.h"

namespace {

namespace fs = std::filesystem;
using kv::test::ProcessResult;
using kv::test::TempFolder;

// Each test gets two temporary folders: scratch_ is the working directory the tool runs in, and
// files_ holds its inputs and outputs, so checks on files_ see only what the test put there or the
// tool wrote.
class StarlessTool : public ::testing::Test {
protected:
    // Runs the KV_STARLESS_EXE program with args from the scratch folder; the result carries its
    // exit code, standard output and standard error.
    ProcessResult Tool(const std::vector<std::string>& args) { return kv::test::RunProgram(KV_STARLESS_EXE, args, scratch_.Path()); }
    std::string Path(const std::string& name) const { return (files_ / name).string(); }

    // The seed is fixed at 3, so each run writes the same sky; a failed ASSERT_TRUE here ends only
    // this helper, not the calling test.
    void WriteSky(const std::string& name, bool color, int32_t w = 200, int32_t h = 150)
    {
        const kv::sky::Sky sky = kv::sky::GenerateSky(kv::sky::SkyOptions{w, h, color, 3, true});
        ASSERT_TRUE(kv::sky::WriteSkyTiff(sky.image, sky.width, sky.height, files_ / name));
    }

    TempFolder scratch_;
    TempFolder files_;
};

// A refused run: its arguments, the exit code it must end with (2 for argument errors, 1 for file
// errors in the cases below), and a text its standard error must contain.
struct FailureCase {
    const char* name;
    std::vector<std::string> args; // "IN" / "OUT" / "DIR" stand for files in the test folder
    int exitCode;
    const char* message;
};

class StarlessToolFailure : public StarlessTool, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StarlessToolFailure, SaysWhyExitsNonZeroAndLeavesNoOutput)
{
    // Every case gets the same files: a valid 64 by 64 input, a text file named .tif and an empty
    // folder; the tokens below become their paths, and any other argument, such as "wide" or "0",
    // is passed as it stands.
    WriteSky("in.tif", false, 64, 64);
    kv::test::WriteBytes(files_ / "text.tif", {'h', 'e', 'l', 'l', 'o', ' ', 't', 'i', 'f', 'f', '\n'});
    fs::create_directory(files_ / "folder");
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args) {
        if (a == "IN")
            args.push_back(Path("in.tif"));
        else if (a == "TEXT")
            args.push_back(Path("text.tif"));
        else if (a == "MISSING")
            args.push_back(Path("missing.tif"));
        else if (a == "DIR")
            args.push_back(Path("folder"));
        else if (a == "OUT")
            args.push_back(Path("out.tif"));
        else if (a == "OUT_IN_MISSING_DIR")
            args.push_back(Path("no-such-folder/out.tif"));
        else
            args.push_back(a);
    }
    // Both streams go into the failure message, so a wrong exit code shows what the tool printed.
    const ProcessResult r = Tool(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.out << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // A refused run must leave files_ as the test made it: no output, no folder created for it,
    // the folder given as output still a folder, and no file with ".partial" in its name.
    EXPECT_FALSE(fs::exists(files_ / "out.tif"));
    EXPECT_FALSE(fs::exists(files_ / "no-such-folder"));
    EXPECT_TRUE(fs::is_directory(files_ / "folder"));
    for (const auto& entry : fs::directory_iterator(files_.Path()))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

// The "0" stride gets the same message as a word, and for the non-UTF-8 path only the "ERROR: "
// prefix and exit code 1 are checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarlessToolFailure,
    ::testing::Values(FailureCase{"NoArguments", {}, 2, "usage: starnet++.exe"},
                      FailureCase{"OneArgument", {"IN"}, 2, "usage: starnet++.exe"},
                      FailureCase{"FourArguments", {"IN", "OUT", "256", "x"}, 2, "usage: starnet++.exe"},
                      FailureCase{"StrideNotANumber", {"IN", "OUT", "wide"}, 2, "stride must be a whole number"},
                      FailureCase{"StrideTooSmall", {"IN", "OUT", "0"}, 2, "stride must be a whole number"},
                      FailureCase{"MissingInput", {"MISSING", "OUT"}, 1, "cannot read the input file"},
                      FailureCase{"InputIsAFolder", {"DIR", "OUT"}, 1, "cannot read the input file"},
                      FailureCase{"InputIsNotATiff", {"TEXT", "OUT"}, 1, "cannot use the input file"},
                      FailureCase{"OutputFolderMissing", {"IN", "OUT_IN_MISSING_DIR"}, 1, "cannot write the output file"},
                      FailureCase{"OutputIsAFolder", {"IN", "DIR"}, 1, "cannot write the output file"},
                      // Under Windows the tool gets this in its ANSI code page,
                      // which is no UTF-8: still its error line and code.
                      FailureCase{"InputPathOutsideUtf8", {"C:\\adv \xC3\xBCn\xC3\xAF\\in.tif", "OUT"}, 1, "ERROR: "}),
    [](const auto& test) { return std::string(test.param.name); });

// The parameter picks the sky: false a grey one, true an RGB one; the instantiation names them
// Grey and Rgb.
class StarlessToolRun : public StarlessTool, public ::testing::WithParamInterface<bool> {};

// The console output in the order the plug-in's log and gauge expect it, and
// an output of the input's size and channels.
TEST_P(StarlessToolRun, PrintsSetupProgressAndWritesTheResult)
{
    const bool color = GetParam();
    WriteSky("in.tif", color);
    // A stale out.tif is written first, so the run must replace an existing output rather than
    // refuse it.
    kv::test::WriteBytes(files_ / "out.tif", {'o', 'l', 'd'}); // replaced
    const ProcessResult r = Tool({Path("in.tif"), Path("out.tif"), "64"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");

    const std::string channels = color ? "3" : "1";
    // Twelve tiles is the count expected for 200 by 150 at stride 64; each progress line ends in a
    // carriage return, not a newline, and at least one must come between the tile count and
    // "Writing output image".
    const std::regex format("Reading input image\\.\\.\\.\nWidth: 200, height: 150, channels: " + channels +
                            "\nTotal number of tiles: 12\n((\\d{1,3})% finished\r)+Writing output image\\.\\.\\.\nDone: \\d+ stars removed\\.\n");
    EXPECT_TRUE(std::regex_match(r.out, format)) << r.out;
    std::vector<int> percents;
    const std::regex progress("(\\d+)% finished\r");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), progress); it != std::sregex_iterator(); ++it)
        percents.push_back(std::stoi((*it)[1]));
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // greater_equal finds the first pair where a percent is not below the next, so none found
    // means strictly rising: 0, 50, 100 passes, 0, 50, 50 fails.
    EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<int>()) == percents.end());

    kv::host::HostImage in, out;
    std::string error;
    ASSERT_TRUE(kv::host::DecodeTiff(kv::test::ReadBytes(files_ / "in.tif"), in, error)) << error;
    ASSERT_TRUE(kv::host::DecodeTiff(kv::test::ReadBytes(files_ / "out.tif"), out, error)) << error;
    EXPECT_EQ(out.Width(), 200);
    EXPECT_EQ(out.Height(), 150);
    EXPECT_EQ(out.Channels(), in.Channels());
    // Stars were taken away: the brightest value fell, most pixels stayed.
    const float* a = in.Plane(0);
    const float* b = out.Plane(0);
    std::size_t same = 0;
    for (std::size_t i = 0; i < in.PixelCount(); ++i)
        same += a[i] == b[i];
    EXPECT_GT(same, in.PixelCount() / 2);
    EXPECT_LT(*std::max_element(b, b + out.PixelCount()), *std::max_element(a, a + in.PixelCount()));
    EXPECT_FALSE(fs::exists(files_ / "out.tif.partial"));
}

INSTANTIATE_TEST_SUITE_P(GreyAndColour, StarlessToolRun, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Rgb" : "Grey"; });

// The sky program is run twice into the same folder: first with "blue" as the colour argument,
// which must be refused with a usage line and exit code 2 and write nothing, then with "rgb".
TEST(SkyTool, WritesImageTruthAndStarListAndRefusesBadArguments)
{
    TempFolder scratch, files;
    const auto file = [&](const char* name) { return (files.Path() / name).string(); };
    const ProcessResult bad = kv::test::RunProgram(KV_SKY_EXE, {"100", "80", "blue", "1", file("i.tif"), file("t.tif"), file("s.txt")}, scratch.Path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("usage: sky"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(files.Path() / "i.tif"));

    const ProcessResult ok = kv::test::RunProgram(KV_SKY_EXE, {"100", "80", "rgb", "1", file("i.tif"), file("t.tif"), file("s.txt")}, scratch.Path());
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // Both image and truth must be 128 bytes longer than 6 bytes per pixel: 128 + 100 * 80 * 6 =
    // 48128.
    EXPECT_EQ(fs::file_size(files.Path() / "i.tif"), 128u + 100u * 80u * 6u);
    EXPECT_EQ(fs::file_size(files.Path() / "t.tif"), 128u + 100u * 80u * 6u);
    const std::vector<uint8_t> list = kv::test::ReadBytes(files.Path() / "s.txt");
    const std::string text(list.begin(), list.end());
    // rfind from position 0 only matches at the start, so the list must begin with this header;
    // more than two newlines means at least two lines follow it.
    EXPECT_EQ(text.rfind("# x y peak fwhm", 0), 0u) << text.substr(0, 80);
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 2);
}

} // namespace
