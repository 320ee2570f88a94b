// The POSIX temporary folder: a private folder of this user's own, and
// refused when anything about it could let another account in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "os/TempDirectory.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a fresh folder for one test.
class TempDirectoryTest : public ::testing::Test {
protected:
    // Remembers any TMPDIR already set, so TearDown can put it back, or unset it when there was
    // none.
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR"))
            saved_ = old;
        ::setenv("TMPDIR", base_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (saved_)
            ::setenv("TMPDIR", saved_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // The private folder is base_/kelvoran-<effective uid>.
    fs::path Expected() const { return base_.Path() / ("kelvoran-" + std::to_string(::geteuid())); }
    // Text form with exactly one '/' appended.
    std::u16string ExpectedText() const { return Expected().u16string() + u'/'; }

    TempFolder base_;
    std::optional<std::string> saved_;
};

TEST_F(TempDirectoryTest, CreatesPrivateFolderWithOneTrailingDelimiter)
{
    const std::u16string dir = GetTempDirectory();
    EXPECT_EQ(dir, ExpectedText());
    ASSERT_GE(dir.size(), 2u);
    // The character before the last is not '/', so there is exactly one delimiter at the end.
    EXPECT_NE(dir[dir.size() - 2], u'/');
    struct stat st {};
    // lstat, so a link at that name would be seen as a link and not followed.
    ASSERT_EQ(::lstat(Expected().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The permission bits must be exactly 0700: owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    // Asked again, the same folder is used.
    EXPECT_EQ(GetTempDirectory(), ExpectedText());
}

TEST_F(TempDirectoryTest, TrailingSlashesInTmpdirDoNotDouble)
{
    ::setenv("TMPDIR", (base_.Path().string() + "//").c_str(), 1);
    // A TMPDIR ending in "//" still gives one delimiter before and after the private folder's
    // name.
    EXPECT_EQ(GetTempDirectory(), ExpectedText());
}

TEST_F(TempDirectoryTest, SymlinkIsRefused)
{
    fs::create_directory(base_ / "elsewhere");
    fs::permissions(base_ / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
    // The target is owner-only, so only the link itself can be the reason for the refusal.
    fs::create_directory_symlink(base_ / "elsewhere", Expected());
    EXPECT_EQ(GetTempDirectory(), u"");
}

TEST_F(TempDirectoryTest, FolderOpenToOthersIsRefused)
{
    // Each mode grants group or others at least one bit; even 0710 and 0701, which grant only
    // execute, are refused.
    for (const auto mode : {fs::perms(0777), fs::perms(0755), fs::perms(0710), fs::perms(0701)}) {
        fs::create_directory(Expected());
        fs::permissions(Expected(), mode, fs::perm_options::replace);
        EXPECT_EQ(GetTempDirectory(), u"") << std::oct << static_cast<unsigned>(mode);
        // Removed so that each mode is tried on a freshly created folder.
        fs::remove(Expected());
    }
}

TEST_F(TempDirectoryTest, PlainFileOfThatNameIsRefused)
{
    { std::ofstream(Expected()) << "planted"; }
    EXPECT_EQ(GetTempDirectory(), u"");
}

TEST_F(TempDirectoryTest, FolderOfAnotherOwnerIsRefused)
{
    // Only root can give a folder to another account, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a folder for another account needs root";
    fs::create_directory(Expected());
    fs::permissions(Expected(), fs::perms(0700), fs::perm_options::replace);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(Expected().c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(GetTempDirectory(), u"");
}

TEST_F(TempDirectoryTest, MissingBaseGivesEmpty)
{
    ::setenv("TMPDIR", (base_.Path() / "absent").c_str(), 1);
    // The base is not created either: a missing TMPDIR folder gives an empty result.
    EXPECT_EQ(GetTempDirectory(), u"");
}

// The refused folder is named with the reason, so that Start can say which
// folder is wrong and why.
TEST_F(TempDirectoryTest, ARefusedFolderIsNamedWithItsReason)
{
    const struct {
        const char* name;
        std::function<void()> plant;
        os::TempRefusal refusal;
    } cases[] = {
        {"link", [&] { fs::create_directory_symlink(base_.Path(), Expected()); }, os::TempRefusal::NotAFolder},
        {"file", [&] { std::ofstream(Expected()) << "planted"; }, os::TempRefusal::NotAFolder},
        {"open", [&] {
             fs::create_directory(Expected());
             fs::permissions(Expected(), fs::perms(0750), fs::perm_options::replace);
         },
         os::TempRefusal::OpenToOthers},
        {"usable", [] {}, os::TempRefusal::None},
    };
    for (const auto& c : cases) {
        c.plant();
        // Even a refused query names the folder, so Start can put it in its line.
        const os::TempFolderQuery query = QueryTempDirectory();
        EXPECT_EQ(query.refusal, c.refusal) << c.name;
        EXPECT_EQ(query.folder, ExpectedText()) << c.name;
        // fs::remove deletes the link or the empty folder itself, never the link's target, so
        // base_ survives the link case.
        fs::remove(Expected());
    }
    ::setenv("TMPDIR", (base_.Path() / "absent").c_str(), 1);
    const os::TempFolderQuery missing = QueryTempDirectory();
    // The folder cannot be made under a missing base, yet its name is still given, built from that
    // base.
    EXPECT_EQ(missing.refusal, os::TempRefusal::CannotMake);
    EXPECT_EQ(missing.folder, (base_.Path() / "absent" / ("kelvoran-" + std::to_string(::geteuid()))).u16string() + u'/');
}

TEST(IncludeTrailingPathDelimiter, AppendsOnlyWhenMissing)
{
    const struct {
        std::u16string in, out;
    } cases[] = {{u"", u""}, {u"/tmp", u"/tmp/"}, {u"/tmp/", u"/tmp/"}, {u"/", u"/"}, {u"a b", u"a b/"}};
    // Only a missing '/' is added: empty input stays empty, "/" stays as it is, and spaces are
    // kept.
    for (const auto& c : cases)
        EXPECT_EQ(IncludeTrailingPathDelimiter(c.in), c.out);
}

} // namespace
} // namespace kv::test
