#include "platform/base/RiffChunks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wb {

uint16_t GetLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t GetLe32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void SwapLe16Samples(std::span<int16_t> samples) {
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& s : samples) {
            auto u = static_cast<uint16_t>(s);
            s = static_cast<int16_t>(static_cast<uint16_t>(u << 8 | u >> 8));
        }
    }
}

bool RiffChunk::Is(const char (&name)[5]) const { return std::memcmp(id, name, 4) == 0; }

RiffChunkWalk::RiffChunkWalk(File& in, int64_t start) : in_(in), size_(in.Size()), pos_(start) {}

std::optional<RiffChunk> RiffChunkWalk::Next() {
    if (stop_ != Stop::None) return std::nullopt;
    if (pos_ > size_) {
        stop_ = Stop::PastEnd;
        return std::nullopt;
    }
    in_.Seek(pos_);
    unsigned char head[8];
    headerBytes_ = in_.Read(head, 8);
    if (headerBytes_ < 8) {
        stop_ = headerBytes_ == 0 ? Stop::End : Stop::InsideHeader;
        return std::nullopt;
    }
    RiffChunk chunk;
    std::memcpy(chunk.id, head, 4);
    chunk.size = GetLe32(head + 4);
    chunk.offset = pos_;
    chunk.present = std::clamp<int64_t>(size_ - chunk.Body(), 0, chunk.size);
    pos_ = chunk.Body() + chunk.size + (chunk.size & 1);
    return chunk;
}

} // namespace wb
