// kelvoran-host without --plugin: it finds its plug-ins beside its own
// executable by the real host's naming convention, registers them and runs
// the one chosen by its reported name. Each case installs a copy of the host
// and some libraries, under given names, into a folder of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kv::test::ProcessResult;
using kv::test::TempFolder;

// The host's own prefix and the other bitness's, with the platform's suffix.
const std::string kOwn = sizeof(void*) == 8 ? "P64I" : "PI";
const std::string kOther = sizeof(void*) == 8 ? "PI" : "P64I";
const std::string kSuffix = KV_LIBRARY_SUFFIX;

// The name with its letters in alternating case: "P64IFake.dll" -> "p64iFaKe.DlL".
std::string MixedCase(const std::string& name)
{
    std::string out = name;
    bool upper = false;
    for (char& c : out)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Only ASCII letters take part and flip the toggle; digits and the dot are kept as
            // they are and skipped, so tracing "P64IFake.dll" through this loop gives
            // "p64IfAkE.dLl".
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
            upper = !upper;
        }
    return out;
}

// Which file Install puts in the installation folder: one of the three libraries built for the
// tests, or a few text bytes that only carry a library's name.
enum class Library { Fake, Incomplete, Real, NotALibrary };

// One file of a case: what to install and the name to give it, which decides whether the host
// takes it for a plug-in.
struct Installed {
    Library library;
    std::string name;
};

// One row of the table: the files installed, the host's arguments, and what the run must give
// back.
struct DiscoveryCase {
    const char* title;
    std::vector<Installed> files;
    std::vector<std::string> args;
    int exitCode;
    // Each entry must match a whole line, as checked in FindsRegistersAndChooses.
    std::vector<std::string> outHas; // lines standard output holds
    // Each entry need only appear somewhere in standard error.
    std::vector<std::string> errHas; // texts standard error holds
    // When true, standard error must be exactly empty; when false, it is checked only for the
    // texts in errHas.
    bool errEmpty;
};

// Lets googletest name a failing row by its title instead of dumping the struct's bytes.
void PrintTo(const DiscoveryCase& c, std::ostream* os)
{
    *os << c.title;
}

// Each row gets its own fresh installation and working folders, so libraries from one case never
// reach another.
class HostDiscovery : public ::testing::TestWithParam<DiscoveryCase> {
protected:
    // The library paths come from compile definitions. copy_file with default options fails on an
    // existing target, so two files of one case must not share a name.
    void Install(const Installed& file)
    {
        const fs::path to = install_.Path() / file.name;
        switch (file.library) {
        case Library::Fake: fs::copy_file(KV_FAKE_PLUGIN, to); break;
        case Library::Incomplete: fs::copy_file(KV_FAKE_INCOMPLETE, to); break;
        case Library::Real: fs::copy_file(KV_PLUGIN, to); break;
        // A file with a plug-in's name that cannot be loaded, for the "cannot load" skip line.
        case Library::NotALibrary: kv::test::WriteBytes(to, {'n', 'o', 't', ' ', 'a', ' ', 'D', 'L', 'L'}); break;
        }
    }

    // The host is copied beside the installed libraries because it looks for plug-ins next to its
    // own executable. Run copies it once per call, so it is called only once per test.
    ProcessResult Run(const std::vector<std::string>& args)
    {
        // The copy keeps the built host's file name.
        const fs::path host = install_.Path() / fs::path(KV_HOST_EXE).filename();
        fs::copy_file(KV_HOST_EXE, host);
        // The working folder is kept apart from the installation folder, so any plug-in found can
        // only have come from beside the executable.
        return kv::test::RunProgram(host, args, scratch_.Path());
    }

    TempFolder install_; // the host's installation folder
    TempFolder scratch_; // its working folder
};

TEST_P(HostDiscovery, FindsRegistersAndChooses)
{
    const DiscoveryCase& c = GetParam();
    for (const Installed& file : c.files)
        Install(file);
    // Every file is installed before the host starts.
    const ProcessResult r = Run(c.args);
    // Standard error is shown on failure, since it holds the host's reasons.
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    for (const std::string& line : c.outHas)
        EXPECT_NE(("\n" + r.out).find("\n" + line + "\n"), std::string::npos) << "no line '" << line << "' in:\n" << r.out;
    for (const std::string& text : c.errHas)
        EXPECT_NE(r.err.find(text), std::string::npos) << "no '" << text << "' in:\n" << r.err;
    if (c.errEmpty) {
        EXPECT_EQ(r.err, "");
    }
}

// The name the fake plug-in reports, as the expected lines show.
const std::string kFakeName = "Fake plug-in";
// --print-plugins makes the host print a "plug-in FILE: NAME" line for each registered plug-in and
// a "using FILE" line for the chosen one, which the rows below check.
const std::vector<std::string> kList = {"--print-plugins"};

INSTANTIATE_TEST_SUITE_P(
    Table, HostDiscovery,
    ::testing::Values(
        DiscoveryCase{"its own prefix",
                      {{Library::Fake, kOwn + "Fake" + kSuffix}},
                      kList,
                      0,
                      {"plug-in " + kOwn + "Fake" + kSuffix + ": " + kFakeName, "using " + kOwn + "Fake" + kSuffix},
                      {},
                      true},
        DiscoveryCase{"any case",
                      {{Library::Fake, MixedCase(kOwn + "Fake" + kSuffix)}},
                      kList,
                      0,
                      {"using " + MixedCase(kOwn + "Fake" + kSuffix)},
                      {},
                      true},
        DiscoveryCase{"the other bitness's prefix, the old name, a bare prefix, another suffix",
                      {{Library::Fake, kOther + "Fake" + kSuffix},
                       {Library::Fake, "kelvoran" + kSuffix},
                       {Library::Fake, kOwn + kSuffix},
                       {Library::Fake, kOwn + "Fake" + kSuffix + ".old"}},
                      kList,
                      1,
                      {},
                      {"no plug-in found in"},
                      false},
        DiscoveryCase{"a library without the exports is skipped with its line",
                      {{Library::Incomplete, kOwn + "Incomplete" + kSuffix}, {Library::Fake, kOwn + "Fake" + kSuffix}},
                      kList,
                      0,
                      {"using " + kOwn + "Fake" + kSuffix},
                      {"skipped " + kOwn + "Incomplete" + kSuffix + ": the plug-in has no export 'pi_activate'"},
                      false},
        DiscoveryCase{"a file that is no library is skipped with its line",
                      {{Library::NotALibrary, kOwn + "Junk" + kSuffix}, {Library::Fake, kOwn + "Fake" + kSuffix}},
                      kList,
                      0,
                      {"using " + kOwn + "Fake" + kSuffix},
                      {"skipped " + kOwn + "Junk" + kSuffix + ": cannot load"},
                      false},
        DiscoveryCase{"two plug-ins and no name: the run needs one",
                      {{Library::Real, kOwn + "Kelvoran" + kSuffix}, {Library::Fake, kOwn + "Fake" + kSuffix}},
                      kList,
                      1,
                      {},
                      {"2 plug-ins are registered ('Fake plug-in', 'Kelvoran 2.0'): choose one with --plugin-name"},
                      false},
        DiscoveryCase{"two plug-ins, chosen by the name the real one reports",
                      {{Library::Real, kOwn + "Kelvoran" + kSuffix}, {Library::Fake, kOwn + "Fake" + kSuffix}},
                      {"--plugin-name", "Kelvoran 2.0", "--print-plugins", "--print-log"},
                      0,
                      {"plug-in " + kOwn + "Fake" + kSuffix + ": " + kFakeName,
                       "plug-in " + kOwn + "Kelvoran" + kSuffix + ": Kelvoran 2.0", "using " + kOwn + "Kelvoran" + kSuffix,
                       "Kelvoran version 2.0."},
                      {},
                      true},
        DiscoveryCase{"two plug-ins, chosen by the fake one's name",
                      {{Library::Real, kOwn + "Kelvoran" + kSuffix}, {Library::Fake, kOwn + "Fake" + kSuffix}},
                      {"--plugin-name", kFakeName, "--print-plugins"},
                      0,
                      {"using " + kOwn + "Fake" + kSuffix},
                      {},
                      true},
        DiscoveryCase{"a name nobody reports",
                      {{Library::Fake, kOwn + "Fake" + kSuffix}},
                      {"--plugin-name", "Kelvoran 2.0"},
                      1,
                      {},
                      {"no plug-in reports the name 'Kelvoran 2.0' (registered: 'Fake plug-in')"},
                      false}));

} // namespace
