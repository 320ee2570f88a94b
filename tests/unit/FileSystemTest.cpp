// The whole-file questions and changes of the process layer, on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "os/FileSystem.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Only a regular file counts: a folder, a missing name and the empty path all give false.
TEST(FileExists, OnlyAFileCounts)
{
    kv::test::TempFolder folder;
    kv::test::WriteBytes(folder / "file", Bytes("x"));
    std::filesystem::create_directory(folder / "folder");
    EXPECT_TRUE(kv::os::FileExists(folder.File("file")));
    EXPECT_FALSE(kv::os::FileExists(folder.File("folder")));
    EXPECT_FALSE(kv::os::FileExists(folder.File("missing")));
    EXPECT_FALSE(kv::os::FileExists(u""));
    // This check runs only where a device path is available; otherwise it is skipped.
    if (const auto device = kv::test::FullDevicePath()) {
        EXPECT_FALSE(kv::os::FileExists(*device)) << "a device is no file";
    }
}

TEST(MoveFileOver, ReplacesTheTargetWithTheSource)
{
    kv::test::TempFolder folder;
    kv::test::WriteBytes(folder / "new", Bytes("new"));
    kv::test::WriteBytes(folder / "old", Bytes("old, and longer"));
    ASSERT_TRUE(kv::os::MoveFileOver(folder.File("new"), folder.File("old")));
    // The target takes the source's shorter content, so none of the old, longer bytes remain.
    EXPECT_EQ(kv::test::ReadBytes(folder / "old"), Bytes("new"));
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));
}

TEST(MoveFileOver, AMissingSourceLeavesTheTargetAlone)
{
    kv::test::TempFolder folder;
    kv::test::WriteBytes(folder / "old", Bytes("old"));
    // A failed move must return false and leave the target's bytes unchanged.
    EXPECT_FALSE(kv::os::MoveFileOver(folder.File("missing"), folder.File("old")));
    EXPECT_EQ(kv::test::ReadBytes(folder / "old"), Bytes("old"));
}

// Files written before this process started, and only those: the ones an
// earlier process left.
TEST(FilesOlderThanThisProcess, NamesOnlyFilesWrittenBeforeTheProcessStarted)
{
    kv::test::TempFolder folder;
    // An hour back is well before this test process started, so the two touched files count as
    // older, while new.tif keeps a write time after the start.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"old-1.tif", "old-2.tif", "new.tif"})
        kv::test::WriteBytes(folder / name, Bytes("x"));
    for (const char* name : {"old-1.tif", "old-2.tif"})
        std::filesystem::last_write_time(folder / name, anHourAgo);
    std::vector<std::u16string> names = kv::os::FilesOlderThanThisProcess(folder.Path().u16string());
    // The order of a folder listing is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"old-1.tif", u"old-2.tif"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_EQ(kv::os::FilesOlderThanThisProcess(folder.File("missing")), std::vector<std::u16string>{});
}

} // namespace
