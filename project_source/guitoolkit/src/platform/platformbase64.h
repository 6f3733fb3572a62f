#pragma once
// Internal: base64 decoding, supplied per platform (glib on Linux, CryptStringToBinary on
// Windows). White space inside the text is skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI
{

// False when the text is not base64.
bool platformDecodeBase64(const std::string& text, std::vector<uint8_t>& bytes);

} // namespace VSTGUI
