#pragma once
// Reading and writing audio files as interleaved 32-bit float samples: through libsndfile
// (wavfile.cpp), or on Windows through the system's RIFF I/O (wavfile_win.cpp, WAV only).

#include <string>
#include <vector>

struct AudioData
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved, frames() * channels values

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

namespace WavFile
{
// Any format libsndfile reads (on Windows: PCM or float WAV); false with a reason in error on failure.
bool read(const std::string& path, AudioData& audio, std::string& error);
// A WAV file of 32-bit float samples.
bool write(const std::string& path, const AudioData& audio, std::string& error);
} // namespace WavFile
