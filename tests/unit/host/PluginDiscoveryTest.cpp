// The naming convention by which the host takes a library for a plug-in, and
// the choice of the plug-in a scripted run uses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/host/PluginDiscovery.h"

namespace {

using kv::host::ChoosePlugin;
using kv::host::FollowsConvention;
using kv::host::PluginFileConvention;

const PluginFileConvention k64{"P64I", ".DLL"};
const PluginFileConvention k32{"PI", ".DLL"};

struct NameCase {
    std::string file;
    bool in64;
    bool in32;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.file << '"';
}

class PluginFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PluginFileName, FollowsTheConventionOfEachBitness)
{
    EXPECT_EQ(FollowsConvention(GetParam().file, k64), GetParam().in64);
    EXPECT_EQ(FollowsConvention(GetParam().file, k32), GetParam().in32);
}

INSTANTIATE_TEST_SUITE_P(Table, PluginFileName,
                         ::testing::Values(NameCase{"P64IKelvoran.dll", true, false},
                                           NameCase{"PIKelvoran.dll", false, true},
                                           NameCase{"P64IGAUSS.DLL", true, false},
                                           NameCase{"PIGAUSS.DLL", false, true},
                                           NameCase{"p64igauss.Dll", true, false},
                                           NameCase{"pigauss.dll", false, true},
                                           NameCase{"kelvoran.dll", false, false},
                                           NameCase{"P64I.DLL", false, false},
                                           NameCase{"PI.DLL", false, false},
                                           NameCase{"P64IKelvoran.dll.bak", false, false},
                                           NameCase{"P64IKelvoran.exe", false, false},
                                           NameCase{"XPIKelvoran.dll", false, false},
                                           NameCase{"P6", false, false},
                                           NameCase{"", false, false}));

struct ChoiceCase {
    const char* title;
    std::vector<std::string> names;
    std::optional<std::string> wanted;
    std::optional<std::size_t> chosen;
    std::string error; // a part of it
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.title;
}

class PluginChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PluginChoice, TakesTheNamedOrTheOnlyOne)
{
    const ChoiceCase& c = GetParam();
    std::string error;
    EXPECT_EQ(ChoosePlugin(c.names, c.wanted, error), c.chosen);
    if (c.chosen)
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PluginChoice,
    ::testing::Values(ChoiceCase{"the only one", {"Kelvoran 2.0"}, std::nullopt, 0, ""},
                      ChoiceCase{"the only one, named", {"Kelvoran 2.0"}, "Kelvoran 2.0", 0, ""},
                      ChoiceCase{"named among several", {"Gauss", "Kelvoran 2.0", "Sharpen"}, "Kelvoran 2.0", 1, ""},
                      ChoiceCase{"none", {}, std::nullopt, std::nullopt, "no plug-in is registered"},
                      ChoiceCase{"several, none named", {"Gauss", "Kelvoran 2.0"}, std::nullopt, std::nullopt,
                                 "2 plug-ins are registered ('Gauss', 'Kelvoran 2.0'): choose one with --plugin-name"},
                      ChoiceCase{"a name nobody reports", {"Gauss"}, "Kelvoran 2.0", std::nullopt,
                                 "no plug-in reports the name 'Kelvoran 2.0' (registered: 'Gauss')"},
                      ChoiceCase{"names match exactly", {"Kelvoran 2.0"}, "kelvoran 2.0", std::nullopt,
                                 "no plug-in reports the name"},
                      ChoiceCase{"two report the name", {"Kelvoran 2.0", "Kelvoran 2.0"}, "Kelvoran 2.0",
                                 std::nullopt, "several plug-ins report the name 'Kelvoran 2.0'"}));

} // namespace
