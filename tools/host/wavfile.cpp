/*
 * Reads any file libsndfile understands into interleaved floats and writes 32-bit float WAV. Both
 * report failures through error, prefixed with the path.
 */
#include "wavfile.h"

#include <sndfile.h>

namespace WavFile
{
bool read(const std::string& path, AudioData& audio, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        // sf_strerror(nullptr) reports why the last sf_open failed.
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // A file with zero frames passes and yields empty samples.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)
    {
        sf_close(file);
        error = path + ": no audio in the file";
        return false;
    }
    audio.sampleRate = info.samplerate;
    audio.channels = info.channels;
    audio.samples.assign(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels), 0.0f);
    const sf_count_t frames = sf_readf_float(file, audio.samples.data(), info.frames);
    // Shrinks the buffer to the frames actually read when there are fewer than the header
    // promised.
    audio.samples.resize(static_cast<size_t>(frames < 0 ? 0 : frames) * static_cast<size_t>(info.channels));
    sf_close(file);
    return true;
}

bool write(const std::string& path, const AudioData& audio, std::string& error)
{
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = audio.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // No PEAK chunk: it records the time of writing, so the same samples would make a new file.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const auto frames = static_cast<sf_count_t>(audio.frames());
    const sf_count_t written = sf_writef_float(file, audio.samples.data(), frames);
    sf_close(file);
    // The frame count is compared only after the file is closed.
    if (written != frames)
    {
        error = path + ": could not write every frame";
        return false;
    }
    return true;
}
} // namespace WavFile
