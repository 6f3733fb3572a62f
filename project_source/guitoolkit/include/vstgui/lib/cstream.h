#pragma once
#include "vstguibase.h"
#include <cstdio>
#include <string>

namespace VSTGUI
{

// Writes bytes as they are given: std::string output adds no length, no terminator and no
// newline translation.
class OutputStream
{
  public:
    virtual ~OutputStream() = default;
    virtual uint32_t writeRaw(const void* buffer, uint32_t size) = 0;
    bool operator<<(const std::string& str)
    {
        return writeRaw(str.data(), static_cast<uint32_t>(str.size())) == str.size();
    }
};

class InputStream
{
  public:
    virtual ~InputStream() = default;
    virtual uint32_t readRaw(void* buffer, uint32_t size) = 0;
};

// A file opened for reading and/or writing in binary mode.
class CFileStream : public OutputStream, public InputStream
{
  public:
    enum
    {
        kReadMode = 1 << 0,
        kWriteMode = 1 << 1,
        kTruncateMode = 1 << 2
    };

    CFileStream() = default;
    ~CFileStream() override;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // Returns false when the file cannot be opened (the stream stays closed).
    bool open(UTF8StringPtr path, int32_t mode);
    bool close();
    bool isOpen() const { return stream != nullptr; }
    uint32_t writeRaw(const void* buffer, uint32_t size) override;
    uint32_t readRaw(void* buffer, uint32_t size) override;

  private:
    FILE* stream{nullptr};
};

} // namespace VSTGUI
