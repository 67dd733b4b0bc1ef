#pragma once
// The little-endian fields and the chunk layout of RIFF files (WAVE). Only the
// layout lives here: which chunks a reader wants, and what it makes of a file
// that breaks off, stay with each reader.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/File.h"

namespace wb {

uint16_t GetLe16(const unsigned char* p);
uint32_t GetLe32(const unsigned char* p);
void PutLe16(unsigned char* p, uint16_t v);
void PutLe32(unsigned char* p, uint32_t v);
// 16-bit samples between file order and the machine's; one step serves both
// ways, and nothing is done on a little-endian machine.
void SwapLe16Samples(std::span<int16_t> samples);

struct RiffChunk {
    char id[4];
    uint32_t size;    // as stored; never signed, so a large one cannot step back
    int64_t offset;   // of its header
    int64_t present;  // bytes of the body the file holds: less than size when it runs past the end

    int64_t Body() const { return offset + 8; }
    bool Is(const char (&name)[5]) const;  // exact, case and all
};

// Walks chunk headers from one offset to the end of the file, stepping over
// each body and the pad byte after an odd-sized one.
class RiffChunkWalk {
public:
    enum class Stop {
        None,          // still walking
        End,           // the file ends where the next header would begin
        InsideHeader,  // the file ends inside the next header
        PastEnd,       // the last chunk stepped over (or the start) lies beyond the end
    };

    // Reads through `in`, whose size is taken now.
    RiffChunkWalk(File& in, int64_t start);

    // The next chunk, with the file left at its body (the caller may move it:
    // every call seeks); nothing once the walk has stopped.
    std::optional<RiffChunk> Next();
    Stop Stopped() const { return stop_; }
    // How many of the 8 header bytes were there when the walk stopped inside one.
    size_t HeaderBytes() const { return headerBytes_; }

private:
    File& in_;
    int64_t size_;
    int64_t pos_;
    Stop stop_ = Stop::None;
    size_t headerBytes_ = 0;
};

} // namespace wb
