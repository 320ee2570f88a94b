// The settings writer never writes through a link at either of its names: a
// link someone planted in the temporary folder cannot make it create or
// overwrite a file elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/LibAutosave.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

const std::vector<uint8_t> kVictim = Bytes("someone else's file\n");
const std::vector<uint8_t> kOld = Bytes("\xEF\xBB\xBF" "UAO%old\r\n");
const std::vector<uint8_t> kNew = Bytes("\xEF\xBB\xBF" "UAO%new\r\n");

struct LinkCase {
    const char* name;
    // Plants links in folder; "elsewhere" is the folder the links point into.
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> plant;
    bool saved;                                 // SaveToFile's answer
    std::optional<std::vector<uint8_t>> target; // elsewhere/target afterwards (nullopt: absent)
    std::optional<std::vector<uint8_t>> ini;    // the settings file read through its name afterwards
};

TEST(SettingsLinks, NothingIsWrittenThroughALink)
{
    const LinkCase cases[] = {
        // The target would be created outside the temporary folder.
        {"dangling settings link",
         [](const fs::path& folder, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "target", folder / "Kelvoran2.ini");
         },
         false, std::nullopt, std::nullopt},
        // The new file's name links to someone else's file.
        {"link at the new file's name",
         [](const fs::path& folder, const fs::path& elsewhere) {
             WriteBytes(folder / "Kelvoran2.ini", kOld);
             WriteBytes(elsewhere / "target", kVictim);
             fs::create_symlink(elsewhere / "target", folder / "Kelvoran2.ini.new");
         },
         true, kVictim, kNew},
        // A dangling link at the new file's name: not followed either.
        {"dangling link at the new file's name",
         [](const fs::path& folder, const fs::path& elsewhere) {
             WriteBytes(folder / "Kelvoran2.ini", kOld);
             fs::create_symlink(elsewhere / "target", folder / "Kelvoran2.ini.new");
         },
         true, std::nullopt, kNew},
    };
    for (const LinkCase& c : cases) {
        TempFolder folder;
        TempFolder elsewhere;
        c.plant(folder.Path(), elsewhere.Path());
        TAutosaver saver;
        saver.Lines = {u"UAO%new"};
        EXPECT_EQ(saver.SaveToFile(folder.File("Kelvoran2.ini")), c.saved) << c.name;
        const fs::path target = elsewhere / "target";
        EXPECT_EQ(fs::exists(target) ? std::optional(ReadBytes(target)) : std::nullopt, c.target) << c.name;
        const fs::path ini = folder / "Kelvoran2.ini";
        EXPECT_EQ(fs::exists(ini) ? std::optional(ReadBytes(ini)) : std::nullopt, c.ini) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "Kelvoran2.ini.new"))) << c.name;
    }
}

} // namespace
} // namespace kv::test
