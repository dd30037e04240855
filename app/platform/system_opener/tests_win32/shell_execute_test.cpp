// ShellExecuteW on the system's own implementation. Only refusals are tried: a target that opens
// would start another program.
#include "platform/system_opener/shell_execute.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace qv {
namespace {

TEST(ShellOpenTest, AMissingTargetIsReportedWithTheSystemsCode)
{
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0U);
    const std::wstring missing = std::wstring(temp) + L"qz-missing-\u00e9 & x\\nothing.txt";
    const int code = shellOpen(missing, temp);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) << code;
}

}  // namespace
}  // namespace qv
