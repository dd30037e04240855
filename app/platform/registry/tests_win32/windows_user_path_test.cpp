// The user's PATH edited on the system's registry (wine's, under the test prefix), and reg.exe
// found in the system directory.
#include "platform/registry/system_reg_path.h"
#include "platform/registry/user_path_editor.h"
#include "platform/registry/windows_user_environment.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>

namespace qv {
namespace {

// Keeps the user's stored Path as it was before the test, value and kind.
class SavedUserPath {
public:
    // Read at construction, so the destructor can put back the value and kind the user had.
    SavedUserPath() : m_saved(m_environment.readPath()) {}
    ~SavedUserPath()
    {
        // When there was no original value, the test's value is deleted rather than written empty,
        // so a Path that did not exist stays absent.
        if (m_saved)
            m_environment.writePath(*m_saved);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path");
    }
    // Copies are disabled so the original is restored once, not once per copy.
    SavedUserPath(const SavedUserPath&) = delete;
    SavedUserPath& operator=(const SavedUserPath&) = delete;

private:
    WindowsUserEnvironment m_environment;
    std::optional<StoredText> m_saved;
};

TEST(WindowsUserPathTest, AppendsOnceAndKeepsTheExpandingKind)
{
    const SavedUserPath saved;
    WindowsUserEnvironment environment;
    // Holds a %NAME% reference and a non-ASCII letter, to check that the text round-trips through
    // UTF-8 and stays unexpanded.
    const std::string before = "%USERPROFILE%\\go\\bin;C:\\tools \u00e9";
    environment.writePath({before, true});
    const std::string bin = "C:\\Users\\ana\\.local\\bin";

    EXPECT_EQ(addToUserPath(environment, bin), UserPathChange::added);
    // A differently spelled form of the same directory is recognised, so the value is written only
    // once.
    EXPECT_EQ(addToUserPath(environment, "c:/users/ana/.local/bin/"), UserPathChange::alreadyPresent);
    EXPECT_EQ(environment.readPath(), (StoredText{before + ";" + bin, true}));

    // The system reads the stored kind back too: REG_EXPAND_SZ, unexpanded.
    DWORD type = 0;
    // RRF_NOEXPAND stops the system from expanding the value, and the null buffer asks only for
    // its type.
    ASSERT_EQ(
        RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"Path", RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
}

TEST(WindowsUserPathTest, APlainValueStaysPlainAndAMissingOneIsCreatedExpanding)
{
    const SavedUserPath saved;
    WindowsUserEnvironment environment;
    environment.writePath({"C:\\tools", false});
    EXPECT_EQ(addToUserPath(environment, "D:\\bin"), UserPathChange::added);
    EXPECT_EQ(environment.readPath(), (StoredText{"C:\\tools;D:\\bin", false}));

    // Deleting the value covers the other branch: readPath reports none, and the add then creates
    // the value of the expanding kind.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path");
    EXPECT_EQ(environment.readPath(), std::nullopt);
    EXPECT_EQ(addToUserPath(environment, "D:\\bin"), UserPathChange::added);
    EXPECT_EQ(environment.readPath(), (StoredText{"D:\\bin", true}));
}

TEST(SystemRegPathTest, NamesRegInTheSystemDirectory)
{
    wchar_t system[MAX_PATH];
    // The expected path is built separately from the same system call, and it must name an
    // existing file.
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0U);
    const std::wstring reg = systemRegPath();
    EXPECT_EQ(reg, std::wstring(system, length) + L"\\reg.exe");
    EXPECT_TRUE(std::filesystem::is_regular_file(reg));
}

}  // namespace
}  // namespace qv
