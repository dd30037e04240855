#ifdef _WIN32

#include "platform/token_vault/dpapi_seal.h"

#include <windows.h>

#include <dpapi.h>

namespace qv {
namespace {

// DPAPI takes its inputs as non-const blobs but does not write to them.
DATA_BLOB blobOf(std::string_view bytes)
{
    return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

// Moves the system's output into the result and wipes and frees the system's copy.
SealResult takeOutput(DATA_BLOB& out)
{
    SealResult result{true, std::string(reinterpret_cast<const char*>(out.pbData), out.cbData), 0};
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}

}  // namespace

SealResult dpapiSeal(std::string_view plain, std::string_view entropy)
{
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB salt = blobOf(entropy);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"Quarvello", &salt, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {false, {}, GetLastError()};
    return takeOutput(out);
}

SealResult dpapiOpen(std::string_view sealed, std::string_view entropy)
{
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB salt = blobOf(entropy);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &salt, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {false, {}, GetLastError()};
    return takeOutput(out);
}

}  // namespace qv

#endif
