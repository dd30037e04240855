/*
 * Reads and writes HKCU\Environment\Path through the registry API, converting between UTF-8 and
 * wide text at the boundary. Each call opens the key through the Key guard with only the access it
 * needs. Every failure becomes a RegistryError naming the step and the status. announceChange
 * broadcasts WM_SETTINGCHANGE so that running programs learn the environment changed.
 */
#ifdef _WIN32

#include "platform/registry/windows_user_environment.h"

#include <windows.h>

#include <vector>

namespace qv {
namespace {

constexpr wchar_t kEnvironmentKey[] = L"Environment";
constexpr wchar_t kPathName[] = L"Path";

std::wstring toWide(const std::string& text)
{
    // Empty text returns at once, because a zero length from the conversion would otherwise read
    // as a failure.
    if (text.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // With MB_ERR_INVALID_CHARS, malformed UTF-8 yields 0 instead of replacement characters, so
    // bad text is refused rather than written altered.
    if (length <= 0)
        throw RegistryError("the PATH text is not valid UTF-8");
    // The first call only measured the output; this second call fills it, with no terminator
    // added.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string toUtf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

[[noreturn]] void fail(const char* what, LSTATUS status)
{
    throw RegistryError(std::string(what) + " HKCU\\Environment\\Path failed, error " + std::to_string(status));
}

// Closes the handle on every exit path, including the throws from fail. The constructor throws
// when the key cannot be opened, so an unopened key is never closed.
class Key {
public:
    explicit Key(REGSAM access)
    {
        const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, kEnvironmentKey, 0, access, &m_key);
        if (status != ERROR_SUCCESS)
            fail("opening", status);
    }
    ~Key() { RegCloseKey(m_key); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

}  // namespace

std::optional<StoredText> WindowsUserEnvironment::readPath()
{
    const Key key(KEY_QUERY_VALUE);
    // The value may grow between the size query and the read; ask again until it fits.
    for (;;) {
        DWORD type = 0;
        DWORD bytes = 0;
        // The first query passes no buffer, so it learns only the value's type and its size in
        // bytes.
        LSTATUS status = RegQueryValueExW(key.get(), kPathName, nullptr, &type, nullptr, &bytes);
        if (status == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (status != ERROR_SUCCESS)
            fail("reading", status);
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw RegistryError("HKCU\\Environment\\Path is not a text value");
        // One extra wide character of room means a terminator is present even when the stored
        // value has none.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key.get(), kPathName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            fail("reading", status);
        // size now holds the bytes actually read. Stored text usually includes its terminating
        // NUL, so trailing NULs are stripped.
        std::wstring text(buffer.data(), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return StoredText{toUtf8(text), type == REG_EXPAND_SZ};
    }
}

void WindowsUserEnvironment::writePath(const StoredText& value)
{
    const Key key(KEY_SET_VALUE);
    const std::wstring text = toWide(value.text);
    // The byte count includes the terminating NUL that c_str supplies.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(key.get(), kPathName, 0, value.expandable ? REG_EXPAND_SZ : REG_SZ,
                                          reinterpret_cast<const BYTE*>(text.c_str()), bytes);
    if (status != ERROR_SUCCESS)
        fail("writing", status);
}

void WindowsUserEnvironment::announceChange()
{
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG and the 5000 ms timeout stop a hung window from blocking this call; the
    // outcome is ignored.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        5000, &result);
}

}  // namespace qv

#endif
