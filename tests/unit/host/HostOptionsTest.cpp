/*
 * Checks how ParseOptions turns the host's argument words into a HostOptions or into a one-line
 * error message. A run is read from the parsed result's options, which is empty on refusal, with
 * the reason in error. The tests cover a full scripted run, the defaults when options are absent,
 * discovery without --plugin, the optional on/off word after --eight-bit, values taken literally,
 * help on its own, the limits of --raw, and a table of refused lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/host/Options.h"

namespace {

using kv::host::HostOptions;
using kv::host::ParseOptions;

// Splits at whitespace, so lines built with it cannot carry a value holding a space or an empty
// value; ValuesAreTakenAsTheyAre passes its words directly for that reason.
std::vector<std::string> Split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

TEST(HostOptions, FullScriptedRun)
{
    // --raw takes four words: width, height, channels and the file.
    const auto parsed = ParseOptions(Split("--plugin p.so --raw 3 2 3 in.raw --folder C:/sn --eight-bit --start "
                                           "--save out.tif --save-raw out.raw --print-log --print-state --commands"));
    // The parser's message is shown if the line is refused.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const HostOptions& o = *parsed.options;
    EXPECT_EQ(o.plugin, "p.so");
    ASSERT_TRUE(o.raw);
    EXPECT_EQ(o.raw->width, 3);
    EXPECT_EQ(o.raw->height, 2);
    EXPECT_EQ(o.raw->channels, 3);
    EXPECT_EQ(o.raw->file, "in.raw");
    EXPECT_FALSE(o.image);
    EXPECT_EQ(o.folder, "C:/sn");
    // eightBit is an optional bool; comparing with true needs it to be both given and on.
    EXPECT_EQ(o.eightBit, true);
    EXPECT_TRUE(o.start && o.printLog && o.printState && o.printCommands);
    EXPECT_FALSE(o.interactive || o.help);
    EXPECT_EQ(o.save, "out.tif");
    EXPECT_EQ(o.saveRaw, "out.raw");
}

TEST(HostOptions, MinimalRunAndDefaults)
{
    // Only --plugin is given, so every other field must keep its default.
    const auto parsed = ParseOptions({"--plugin", "lib.so"});
    ASSERT_TRUE(parsed.options);
    const HostOptions& o = *parsed.options;
    // Optional fields test false when their option was not given.
    EXPECT_FALSE(o.image || o.raw || o.folder || o.save || o.saveRaw);
    EXPECT_FALSE(o.eightBit);
    // Every flag defaults to false.
    EXPECT_FALSE(o.start || o.printLog || o.printState || o.printCommands || o.printPlugins || o.interactive ||
                 o.help);
    EXPECT_FALSE(o.pluginName);
}

// Without --plugin the host finds its plug-ins itself; a scripted run may
// name the one it wants by the name the plug-in reports.
TEST(HostOptions, NoPluginPathMeansThePlugInsBesideTheHost)
{
    // --start alone is accepted: no plug-in path is needed, and plugin is then an empty string
    // rather than an absent value.
    const auto none = ParseOptions({"--start"});
    ASSERT_TRUE(none.options) << none.error;
    EXPECT_EQ(none.options->plugin, "");
    EXPECT_FALSE(none.options->pluginName);

    const auto named = ParseOptions({"--plugin-name", "Kelvoran 2.0", "--print-plugins"});
    ASSERT_TRUE(named.options) << named.error;
    // pluginName keeps the reported name whole, space included.
    EXPECT_EQ(named.options->pluginName, "Kelvoran 2.0");
    EXPECT_TRUE(named.options->printPlugins);
}

// One line and what it must give: eightBit empty means --eight-bit was not given at all.
struct EightBitLine {
    std::string line;
    std::optional<bool> eightBit;
    bool start;
};

void PrintTo(const EightBitLine& e, std::ostream* os)
{
    *os << '"' << e.line << '"';
}

// Each row is one command line fed to ParseOptions.
class HostOptionsEightBit : public ::testing::TestWithParam<EightBitLine> {};

TEST_P(HostOptionsEightBit, SetsTheBoxAsAsked)
{
    const auto parsed = ParseOptions(Split(GetParam().line));
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Checks both the box state and that --start is still read, so the on/off word never swallows
    // a following option.
    EXPECT_EQ(parsed.options->eightBit, GetParam().eightBit);
    EXPECT_EQ(parsed.options->start, GetParam().start);
}

// Without a following on or off, --eight-bit means on, and the option may come before or after
// --start.
INSTANTIATE_TEST_SUITE_P(Table, HostOptionsEightBit,
                         ::testing::Values(EightBitLine{"--start", std::nullopt, true},
                                           EightBitLine{"--eight-bit", true, false},
                                           EightBitLine{"--eight-bit --start", true, true},
                                           EightBitLine{"--eight-bit on --start", true, true},
                                           EightBitLine{"--eight-bit off --start", false, true},
                                           EightBitLine{"--start --eight-bit off", false, true}));

// A value is taken as given, even when it looks like an option or is empty.
TEST(HostOptions, ValuesAreTakenAsTheyAre)
{
    // A value that looks like an option, an empty folder and a path with spaces.
    const auto parsed = ParseOptions({"--plugin", "my lib.so", "--image", "--start", "--folder", ""});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->plugin, "my lib.so");
    // "--start" is the value of --image here, so start must stay false.
    EXPECT_EQ(parsed.options->image, "--start");
    EXPECT_FALSE(parsed.options->start);
    // An empty folder counts as given, unlike a missing --folder.
    EXPECT_EQ(parsed.options->folder, "");
}

TEST(HostOptions, HelpNeedsNothingElse)
{
    // Both spellings are accepted with no plug-in or image.
    for (const char* flag : {"--help", "-h"}) {
        const auto parsed = ParseOptions({flag});
        ASSERT_TRUE(parsed.options) << flag;
        EXPECT_TRUE(parsed.options->help);
    }
}

TEST(HostOptions, GreyRawAndLargestSides)
{
    // 65535 is the largest side accepted; 65536 is refused in the table below.
    const auto parsed = ParseOptions(Split("--plugin p --raw 65535 1 1 f"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->raw->width, 65535);
    EXPECT_EQ(parsed.options->raw->channels, 1);
}

struct BadLine {
    const char* line;
    // Only this part has to appear in the message.
    const char* error; // a part of the message
};

void PrintTo(const BadLine& b, std::ostream* os)
{
    *os << '"' << b.line << '"';
}

class HostOptionsRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(HostOptionsRefused, WithAMessage)
{
    // Every refusal must leave options empty, carry the expected text and stay on one line.
    const auto parsed = ParseOptions(Split(GetParam().line));
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// "--eight-bit of" shows that a word after --eight-bit other than on or off is read as the next
// option and refused as unknown. "--eight-bit off --eight-bit" counts as given twice.
INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsRefused,
    ::testing::Values(BadLine{"--plugin p --plugin-name q", "cannot be used together"},
                      BadLine{"--plugin-name", "--plugin-name needs a value"},
                      BadLine{"--eight-bit off --eight-bit", "--eight-bit given twice"},
                      BadLine{"--eight-bit of", "unknown option 'of'"},
                      BadLine{"--plugin", "--plugin needs a value"},
                      BadLine{"--plugin a --plugin b", "--plugin given twice"},
                      BadLine{"--plugin p --frobnicate", "unknown option '--frobnicate'"},
                      BadLine{"--plugin p start", "unknown option 'start'"},
                      BadLine{"--plugin p --folder", "--folder needs a value"},
                      BadLine{"--plugin p --save", "--save needs a value"},
                      BadLine{"--plugin p --start --start", "--start given twice"},
                      BadLine{"--plugin p --raw 3 2 3", "--raw needs WIDTH HEIGHT CHANNELS FILE"},
                      BadLine{"--plugin p --raw 0 2 1 f", "WIDTH and HEIGHT"},
                      BadLine{"--plugin p --raw 3 -2 1 f", "WIDTH and HEIGHT"},
                      BadLine{"--plugin p --raw 65536 2 1 f", "WIDTH and HEIGHT"},
                      BadLine{"--plugin p --raw 3x 2 1 f", "WIDTH and HEIGHT"},
                      BadLine{"--plugin p --raw 3 2 2 f", "CHANNELS must be 1 or 3"},
                      BadLine{"--plugin p --raw 3 2 4 f", "CHANNELS must be 1 or 3"},
                      BadLine{"--plugin p --raw 3 2 1 f --raw 3 2 1 g", "--raw given twice"},
                      BadLine{"--plugin p --image a.tif --raw 3 2 1 f", "cannot be used together"},
                      BadLine{"--plugin p --save out.tif", "need an image"},
                      BadLine{"--plugin p --save-raw out.raw", "need an image"},
                      BadLine{"--plugin p --interactive --start", "--interactive cannot be used with --start"}));

} // namespace
