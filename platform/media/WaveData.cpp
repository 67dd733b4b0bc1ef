#include "platform/media/WaveData.h"

#include <cstring>
#include <stdexcept>

#include "platform/base/File.h"
#include "platform/base/RiffChunks.h"

namespace wb::media {

WaveData ReadWaveData(const std::string& fileName) {
    File in(fileName, File::Mode::ReadDocument);
    unsigned char riff[12];
    if (in.Read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        throw std::runtime_error(fileName + " is not a wave file");

    WaveData wave;
    unsigned bits = 0;
    bool haveFormat = false;
    RiffChunkWalk walk(in, 12);
    while (const auto chunk = walk.Next()) {
        if (chunk->Is("fmt ") && chunk->size >= 16) {
            unsigned char fmt[16];
            if (in.Read(fmt, 16) != 16) break;
            const uint16_t tag = GetLe16(fmt);
            wave.channels = GetLe16(fmt + 2);
            wave.rate = GetLe32(fmt + 4);
            bits = GetLe16(fmt + 14);
            haveFormat = tag == 1 || tag == 0xFFFE;
        } else if (chunk->Is("data")) {
            if (!haveFormat || bits != 16 || wave.channels == 0 || wave.rate == 0)
                throw std::runtime_error(fileName + " holds no 16-bit PCM sound");
            const int64_t bytes = chunk->present / 2 * 2;
            wave.samples.resize(static_cast<size_t>(bytes / 2));
            in.Read(wave.samples.data(), static_cast<size_t>(bytes));
            SwapLe16Samples(wave.samples);
            wave.samples.resize(wave.Frames() * wave.channels);
            return wave;
        }
    }
    throw std::runtime_error(fileName + " holds no 16-bit PCM sound");
}

} // namespace wb::media
