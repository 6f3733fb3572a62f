// WAV files on Windows, where the cross-build has no libsndfile: the RIFF chunks are found and
// written by the system's multimedia I/O (winmm mmio); this file only interprets the format record.
// Reads PCM (8, 16, 24, 32 bits) and IEEE float (32, 64 bits), plain or extensible; writes 32-bit
// float, as the libsndfile build does.

#include "wavfile.h"

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace WavFile
{
namespace
{
// mmioOpenW needs UTF-16, so the UTF-8 path is converted. The first call's length includes the
// terminator, which is then trimmed. A failed conversion gives an empty string, which leaves
// MmioFile without a handle.
std::wstring widen(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

// Closes the file on every path out of read and write.
class MmioFile
{
  public:
    MmioFile(const std::string& path, DWORD mode)
    {
        std::wstring wide = widen(path);
        if (!wide.empty())
            handle = mmioOpenW(wide.data(), nullptr, mode | MMIO_ALLOCBUF);
    }
    ~MmioFile()
    {
        if (handle)
            mmioClose(handle, 0);
    }
    MmioFile(const MmioFile&) = delete;
    MmioFile& operator=(const MmioFile&) = delete;

    HMMIO get() const { return handle; }

  private:
    HMMIO handle = nullptr;
};

struct SampleFormat
{
    bool isFloat = false;
    int bitsPerSample = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
};

// A record shorter than 16 bytes is refused. A 16-byte record fills only part of WAVEFORMATEX, and
// the copy leaves cbSize zero. The block alignment must match the channel count and sample width,
// so stereo 24-bit must have 6.
bool parseFormat(const std::vector<char>& record, SampleFormat& format)
{
    if (record.size() < 16)
        return false;
    WAVEFORMATEX header{};
    // memcpy avoids reading a struct through the unaligned char buffer.
    std::memcpy(&header, record.data(), std::min(record.size(), sizeof(header)));
    WORD tag = header.wFormatTag;
    if (tag == WAVE_FORMAT_EXTENSIBLE)
    {
        if (record.size() < sizeof(WAVEFORMATEXTENSIBLE))
            return false;
        WAVEFORMATEXTENSIBLE extensible{};
        std::memcpy(&extensible, record.data(), sizeof(extensible));
        // The sub-format GUID carries the plain format tag in its first 16 bits.
        tag = static_cast<WORD>(extensible.SubFormat.Data1 & 0xFFFF);
    }
    format.isFloat = tag == WAVE_FORMAT_IEEE_FLOAT;
    format.bitsPerSample = header.wBitsPerSample;
    format.channels = header.nChannels;
    format.sampleRate = static_cast<int>(header.nSamplesPerSec);
    format.blockAlign = header.nBlockAlign;
    const bool knownFloat = format.isFloat && (format.bitsPerSample == 32 || format.bitsPerSample == 64);
    const bool knownPcm = tag == WAVE_FORMAT_PCM && format.bitsPerSample >= 8 && format.bitsPerSample <= 32 &&
                          format.bitsPerSample % 8 == 0;
    return (knownFloat || knownPcm) && format.channels > 0 && format.sampleRate > 0 &&
           format.blockAlign == format.channels * (format.bitsPerSample / 8);
}

float decodeSample(const unsigned char* bytes, const SampleFormat& format)
{
    if (format.isFloat)
    {
        if (format.bitsPerSample == 32)
        {
            float value;
            std::memcpy(&value, bytes, sizeof(value));
            return value;
        }
        double value;
        std::memcpy(&value, bytes, sizeof(value));
        return static_cast<float>(value);
    }
    // Worked values: 0 becomes -1.0 and 255 becomes 0.9921875.
    if (format.bitsPerSample == 8) // unsigned, centred on 128
        return (static_cast<int>(bytes[0]) - 128) / 128.0f;
    // Little-endian signed integer, left-aligned in 32 bits so one scale serves every width.
    uint32_t word = 0;
    const int byteCount = format.bitsPerSample / 8;
    for (int i = 0; i < byteCount; ++i)
        word |= static_cast<uint32_t>(bytes[i]) << (8 * (4 - byteCount + i));
    return static_cast<float>(static_cast<int32_t>(word) / 2147483648.0);
}

// mmioRead takes a LONG, so larger chunks are refused. The whole chunk is read into memory.
bool readChunk(HMMIO file, MMCKINFO& chunk, std::vector<char>& bytes)
{
    if (chunk.cksize > static_cast<DWORD>(std::numeric_limits<LONG>::max()))
        return false;
    bytes.resize(chunk.cksize);
    const LONG size = static_cast<LONG>(chunk.cksize);
    return size == 0 || mmioRead(file, bytes.data(), size) == size;
}
} // namespace

// The search order is the RIFF WAVE form, then its fmt chunk, then the data chunk, both chunks
// searched for inside the RIFF form.
bool read(const std::string& path, AudioData& audio, std::string& error)
{
    MmioFile file(path, MMIO_READ);
    if (!file.get())
    {
        error = path + ": cannot open the file";
        return false;
    }
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(file.get(), &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
    {
        error = path + ": not a WAV file";
        return false;
    }
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    std::vector<char> record;
    SampleFormat format;
    if (mmioDescend(file.get(), &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR ||
        !readChunk(file.get(), chunk, record) || !parseFormat(record, format))
    {
        error = path + ": unsupported or missing sample format";
        return false;
    }
    // Ascending out of fmt moves the position past it before the data chunk is searched for.
    mmioAscend(file.get(), &chunk, 0);
    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    std::vector<char> data;
    if (mmioDescend(file.get(), &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR ||
        !readChunk(file.get(), chunk, data))
    {
        error = path + ": no audio in the file";
        return false;
    }
    const size_t bytesPerSample = static_cast<size_t>(format.bitsPerSample / 8);
    // Integer division drops any trailing partial frame.
    const size_t frames = data.size() / static_cast<size_t>(format.blockAlign);
    audio.sampleRate = format.sampleRate;
    audio.channels = format.channels;
    audio.samples.resize(frames * static_cast<size_t>(format.channels));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // Samples keep the file's interleaved order.
    for (size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = decodeSample(bytes + i * bytesPerSample, format);
    return true;
}

// Checks that the channel count fits a WORD and that the data fits well within a LONG before
// anything is created.
bool write(const std::string& path, const AudioData& audio, std::string& error)
{
    const size_t dataBytes = audio.samples.size() * sizeof(float);
    if (audio.channels <= 0 || audio.channels > 0xFFFF || audio.sampleRate <= 0 ||
        dataBytes > static_cast<size_t>(std::numeric_limits<LONG>::max() / 2))
    {
        error = path + ": cannot store this audio as WAV";
        return false;
    }
    MmioFile file(path, MMIO_CREATE | MMIO_WRITE);
    if (!file.get())
    {
        error = path + ": cannot create the file";
        return false;
    }
    WAVEFORMATEX header{};
    header.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    header.nChannels = static_cast<WORD>(audio.channels);
    header.nSamplesPerSec = static_cast<DWORD>(audio.sampleRate);
    header.wBitsPerSample = 32;
    header.nBlockAlign = static_cast<WORD>(audio.channels * 4);
    // Worked example: 48000 Hz stereo has an 8-byte block and 384000 bytes per second.
    header.nAvgBytesPerSec = header.nSamplesPerSec * header.nBlockAlign;
    header.cbSize = 0;
    const auto frameCount = static_cast<DWORD>(audio.frames());

    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    MMCKINFO chunk{};
    // ok is chained, so the first failed step skips every later one.
    bool ok = mmioCreateChunk(file.get(), &riff, MMIO_CREATERIFF) == MMSYSERR_NOERROR;
    // A float file carries a fact chunk with its frame count, as WAV readers expect.
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ok = ok && mmioCreateChunk(file.get(), &chunk, 0) == MMSYSERR_NOERROR &&
         mmioWrite(file.get(), reinterpret_cast<const char*>(&header), sizeof(header)) ==
             static_cast<LONG>(sizeof(header)) &&
         mmioAscend(file.get(), &chunk, 0) == MMSYSERR_NOERROR;
    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('f', 'a', 'c', 't');
    ok = ok && mmioCreateChunk(file.get(), &chunk, 0) == MMSYSERR_NOERROR &&
         mmioWrite(file.get(), reinterpret_cast<const char*>(&frameCount), sizeof(frameCount)) ==
             static_cast<LONG>(sizeof(frameCount)) &&
         mmioAscend(file.get(), &chunk, 0) == MMSYSERR_NOERROR;
    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // Ascending out of each chunk fills in its size, and the final RIFF ascent completes the form.
    // An empty data chunk skips the write.
    ok = ok && mmioCreateChunk(file.get(), &chunk, 0) == MMSYSERR_NOERROR &&
         (dataBytes == 0 || mmioWrite(file.get(), reinterpret_cast<const char*>(audio.samples.data()),
                                      static_cast<LONG>(dataBytes)) == static_cast<LONG>(dataBytes)) &&
         mmioAscend(file.get(), &chunk, 0) == MMSYSERR_NOERROR &&
         mmioAscend(file.get(), &riff, 0) == MMSYSERR_NOERROR;
    if (!ok)
    {
        error = path + ": could not write every frame";
        return false;
    }
    return true;
}
} // namespace WavFile
