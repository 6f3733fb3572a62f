// Base64 decoding through glib.
#include "../platformbase64.h"
#include <glib.h>

namespace VSTGUI
{

bool platformDecodeBase64(const std::string& text, std::vector<uint8_t>& bytes)
{
    gsize length = 0;
    guchar* decoded = g_base64_decode(text.c_str(), &length);
    if (!decoded)
        return false;
    // Copied out so glib's buffer can be freed at once; any earlier contents of bytes are
    // replaced.
    bytes.assign(decoded, decoded + length);
    g_free(decoded);
    return true;
}

} // namespace VSTGUI
