// Base64 decoding through crypt32 (CryptStringToBinary).
#include "../platformbase64.h"
#include <windows.h>

#include <wincrypt.h>

namespace VSTGUI
{

bool platformDecodeBase64(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.size() > 0x7FFFFFFF)
        return false;
    const auto length = static_cast<DWORD>(text.size());
    DWORD size = 0;
    // CRYPT_STRING_BASE64 takes the text with or without line breaks and white space.
    if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr))
        return false;
    bytes.resize(size);
    if (size == 0)
        return true;
    if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr,
                              nullptr))
        return false;
    bytes.resize(size);
    return true;
}

} // namespace VSTGUI
