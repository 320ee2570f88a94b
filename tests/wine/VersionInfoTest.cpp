// The version resource of every Windows binary, read back as Explorer reads
// it (GetFileVersionInfoW, VerQueryValueW): the project's one version, the
// product's name, the file's own name and its bitness.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row per built binary, with where it is and the file name its resource must carry.
struct Binary {
    const char* title;
    const wchar_t* path;
    const wchar_t* fileName; // what OriginalFilename must say
};

// Makes gtest print a failing parameter by its title instead of its raw bytes.
void PrintTo(const Binary& b, std::ostream* os)
{
    *os << b.title;
}

// The string of that name in the resource's US English, Unicode block.
std::wstring StringValue(const std::vector<char>& info, const std::wstring& name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
    // An absent key, a null value or a zero length all become the text "(missing)", so a failed
    // comparison shows readable text.
    if (!::VerQueryValueW(info.data(), key.c_str(), &value, &length) || value == nullptr || length == 0)
        return L"(missing)";
    // The returned length counts the terminating null, and length - 1 drops it.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// Each char becomes one wchar_t, so only ASCII text comes through unchanged.
std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class VersionInfo : public ::testing::TestWithParam<Binary> {};

TEST_P(VersionInfo, CarriesTheProjectsVersion)
{
    const Binary& b = GetParam();
    DWORD ignored = 0;
    // A size of zero means no version resource could be read; GetLastError then tells why.
    const DWORD size = ::GetFileVersionInfoSizeW(b.path, &ignored);
    ASSERT_GT(size, 0u) << "no version resource (error " << ::GetLastError() << ")";
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(b.path, 0, size, info.data()));

    // Both string versions must equal the build's one version exactly.
    const std::wstring version = Wide(KV_VERSION);
    EXPECT_EQ(StringValue(info, L"FileVersion"), version);
    EXPECT_EQ(StringValue(info, L"ProductVersion"), version);
    EXPECT_EQ(StringValue(info, L"ProductName"), L"Kelvoran");
    EXPECT_EQ(StringValue(info, L"OriginalFilename"), b.fileName);
    EXPECT_NE(StringValue(info, L"LegalCopyright").find(L"Copyright"), std::wstring::npos);
    // The bitness is the test's own, so each binary must be built for the same pointer width as
    // the test.
    const std::wstring bitness = sizeof(void*) == 8 ? L"64-bit" : L"32-bit";
    EXPECT_NE(StringValue(info, L"FileDescription").find(bitness), std::wstring::npos)
        << "FileDescription: " << std::string(StringValue(info, L"FileDescription").begin(),
                                              StringValue(info, L"FileDescription").end());

    // The numbers Windows compares, from the same version.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path yields the fixed block of numbers rather than a string.
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Without the fixed block's signature the other fields are not read.
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Major sits in the high word and minor in the low word of the most significant dword.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), KV_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), KV_VERSION_MINOR);
    // The product's major and minor must match the file's.
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
}

// Each instance is named by its title, so a failure reads as, for example,
// Binaries/VersionInfo.CarriesTheProjectsVersion/Host.
INSTANTIATE_TEST_SUITE_P(Binaries, VersionInfo,
                         ::testing::Values(Binary{"Plugin", KV_PLUGIN_PATH, KV_PLUGIN_FILE_W},
                                           Binary{"Host", KV_HOST_PATH, L"kelvoran-host.exe"},
                                           Binary{"StandInTool", KV_TOOL_PATH, L"starnet++.exe"},
                                           Binary{"Sky", KV_SKY_PATH, L"sky.exe"}),
                         [](const auto& param) { return std::string(param.param.title); });

} // namespace
