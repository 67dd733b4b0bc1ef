#include "effects_workbench/Waveformat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/base/File.h"
#include "platform/base/PendingFile.h"
#include "platform/base/RiffChunks.h"

namespace sonafex {

namespace {

constexpr uint16_t kExtensibleFormat = 0xFFFE;
constexpr int64_t kFormatStart = 20;  // body of the format chunk
constexpr int64_t kMinFormatBody = 16;
constexpr int32_t kMaxDataSize = std::numeric_limits<int32_t>::max();

} // namespace

SoundFile::SoundFile(const std::string& fileName) { Load(fileName); }

void SoundFile::Load(const std::string& fileName) {
    const std::string quoted = "\"" + fileName + "\"";
    try {
        wb::File in(fileName, wb::File::Mode::ReadDocument);

        unsigned char head[kFormatStart + kMinFormatBody];
        if (in.Read(head, sizeof head) != sizeof head) {
            loadProblem_ = "Cannot read " + quoted + ": the file ends inside its header";
            return;
        }
        const uint32_t formatSize = wb::GetLe32(head + 16);
        formatTag_ = wb::GetLe16(head + 20);
        channels_ = wb::GetLe16(head + 22);
        sampleRate_ = static_cast<int32_t>(wb::GetLe32(head + 24));
        byteRate_ = static_cast<int32_t>(wb::GetLe32(head + 28));
        blockAlign_ = wb::GetLe16(head + 32);
        bitsPerSample_ = wb::GetLe16(head + 34);
        // Frames are counted by block align and samples by channel: where the
        // two disagree, every effect would drop samples or invent them.
        if (bitsPerSample_ == 16 && blockAlign_ != channels_ * 2) {
            loadProblem_ = "Cannot read " + quoted + ": its block align of " +
                           std::to_string(blockAlign_) + " bytes does not fit " +
                           std::to_string(channels_) + " channel(s) of 16 bits";
            return;
        }

        if (formatTag_ == kExtensibleFormat && formatSize >= 40) {
            unsigned char sub[2];
            in.Seek(kFormatStart + 24);
            if (in.Read(sub, 2) == 2) subFormatTag_ = wb::GetLe16(sub);
        }

        // A longer format chunk is skipped by its stored size, with its pad byte.
        int64_t pos = kFormatStart + kMinFormatBody;
        if (formatSize > kMinFormatBody) pos = kFormatStart + formatSize + (formatSize & 1);

        wb::RiffChunkWalk walk(in, pos);
        std::optional<wb::RiffChunk> chunk;
        while ((chunk = walk.Next()) && !chunk->Is("data")) {}
        if (!chunk) {
            if (walk.Stopped() == wb::RiffChunkWalk::Stop::PastEnd)
                loadProblem_ = "Cannot read " + quoted + ": a chunk runs past the end of the file";
            else if (walk.HeaderBytes() >= 4)
                loadProblem_ = "Cannot read " + quoted + ": the file ends inside a chunk header";
            else
                loadProblem_ = "Cannot read " + quoted + ": the file has no data chunk";
            return;
        }
        // Take only what the file holds, however much the header promises.
        const int64_t held = chunk->present;
        // Sizes, frame counts and sample indexes are 32-bit signed throughout
        // the effects, so more sound than that is refused before anything is
        // allocated: cutting it would save a shorter file over the user's.
        if (held > kMaxDataSize) {
            loadProblem_ = "File " + quoted + " is too large: its sound data is " +
                           std::to_string(held) + " bytes, and the workbench takes at most " +
                           std::to_string(kMaxDataSize) + " bytes";
            return;
        }
        data_.assign(static_cast<size_t>((held + 1) / 2), 0);
        const size_t read = in.Read(data_.data(), static_cast<size_t>(held));
        wb::SwapLe16Samples(data_);
        dataSize_ = static_cast<int32_t>(read);
        if (static_cast<int64_t>(read) < chunk->size) {
            loadProblem_ = "Incomplete file " + quoted + ": its data chunk promises " +
                           std::to_string(chunk->size) + " bytes, but only " +
                           std::to_string(read) + " are present";
        }
    } catch (const wb::IoError& e) {
        loadProblem_ = e.what();
    }
}

int32_t SoundFile::GetFrameCount() const {
    if (blockAlign_ == 0 || dataSize_ <= 0) return 0;
    return dataSize_ / blockAlign_;
}

double SoundFile::GetSeconds() const {
    if (byteRate_ <= 0 || dataSize_ <= 0) return 0;
    return static_cast<double>(dataSize_ / byteRate_);
}

void SoundFile::UpdateBlockAlign() {
    blockAlign_ = static_cast<uint16_t>(channels_ * (bitsPerSample_ / 8));
}

void SoundFile::UpdateByteRate() {
    byteRate_ = static_cast<int32_t>(static_cast<int64_t>(blockAlign_) * sampleRate_);
}

void SoundFile::Save(const std::string& fileName) const {
    // Never more than the buffer holds, whatever the data size field says.
    const uint32_t bytes = static_cast<uint32_t>(
        std::clamp<int64_t>(dataSize_, 0, static_cast<int64_t>(data_.size()) * 2));
    const uint32_t pad = bytes & 1;
    const uint16_t tag =
        formatTag_ == kExtensibleFormat && subFormatTag_ != 0 ? subFormatTag_ : formatTag_;

    unsigned char head[44];
    std::memcpy(head, "RIFF", 4);
    wb::PutLe32(head + 4, 36 + bytes + pad);
    std::memcpy(head + 8, "WAVEfmt ", 8);
    wb::PutLe32(head + 16, 16);
    wb::PutLe16(head + 20, tag);
    wb::PutLe16(head + 22, channels_);
    wb::PutLe32(head + 24, static_cast<uint32_t>(sampleRate_));
    wb::PutLe32(head + 28, static_cast<uint32_t>(byteRate_));
    wb::PutLe16(head + 32, blockAlign_);
    wb::PutLe16(head + 34, bitsPerSample_);
    std::memcpy(head + 36, "data", 4);
    wb::PutLe32(head + 40, bytes);

    wb::PendingFile out(fileName);
    out.Write(head, sizeof head);
    if constexpr (std::endian::native == std::endian::big) {
        std::vector<int16_t> le(data_);
        wb::SwapLe16Samples(le);
        out.Write(le.data(), bytes);
    } else {
        out.Write(data_.data(), bytes);
    }
    if (pad) {
        const unsigned char zero = 0;
        out.Write(&zero, 1);
    }
    out.Commit();
}

} // namespace sonafex
