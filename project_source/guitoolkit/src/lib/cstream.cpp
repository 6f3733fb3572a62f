/*
 * Wraps a C stdio FILE handle. open maps the read, write and truncate flags to a binary fopen
 * mode; readRaw and writeRaw pass bytes straight through; close releases the handle, and the
 * destructor calls it too.
 */
#include "vstgui/lib/cstream.h"
#include <string>

namespace VSTGUI
{

CFileStream::~CFileStream()
{
    close();
}

bool CFileStream::open(UTF8StringPtr path, int32_t mode)
{
    // Fails if a stream is already open, so the object must be closed before it is reused; a null
    // or empty path also fails.
    if (stream || !path || !*path)
        return false;
    // Binary modes: bytes are written as given, with no newline translation.
    const bool read = (mode & kReadMode) != 0, write = (mode & kWriteMode) != 0,
               truncate = (mode & kTruncateMode) != 0;
    const char* fmode = nullptr;
    if (write && truncate)
        fmode = read ? "w+b" : "wb";
    else if (write)
        fmode = read ? "r+b" : "r+b";
    else if (read)
        fmode = "rb";
    // A mode with neither the read nor the write bit, for example only kTruncateMode, leaves fmode
    // null and opens nothing.
    if (!fmode)
        return false;
    stream = std::fopen(path, fmode);
    if (!stream && write && !truncate)
        stream = std::fopen(path, read ? "w+b" : "wb"); // writing without truncation creates the file
    return stream != nullptr;
}

bool CFileStream::close()
{
    if (!stream)
        return false;
    // The handle is dropped even when fclose reports an error, so a second close returns false.
    const bool ok = std::fclose(stream) == 0;
    stream = nullptr;
    return ok;
}

uint32_t CFileStream::writeRaw(const void* buffer, uint32_t size)
{
    if (!stream || !buffer)
        return 0;
    return static_cast<uint32_t>(std::fwrite(buffer, 1, size, stream));
}

uint32_t CFileStream::readRaw(void* buffer, uint32_t size)
{
    if (!stream || !buffer)
        return 0;
    return static_cast<uint32_t>(std::fread(buffer, 1, size, stream));
}

} // namespace VSTGUI
