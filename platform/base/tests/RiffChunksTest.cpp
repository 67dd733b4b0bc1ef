#include "platform/base/RiffChunks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/TempDir.h"
#include "platform/testing/Bytes.h"

namespace {

std::string Head(const char* id, uint32_t size) {
    unsigned char le[4];
    wb::PutLe32(le, size);
    return std::string(id, 4) + std::string(reinterpret_cast<char*>(le), 4);
}

struct WalkCase {
    const char* name;
    std::string bytes;
    int64_t start;
    const char* walk;  // id size@offset/present for each chunk, then why it stopped
};

class RiffChunkWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RiffChunkWalkTest, YieldsEachChunkAndStopsAtTheEnd) {
    wb::TempDir dir;
    wb::test::WriteBytes(dir / "f", GetParam().bytes);
    wb::File in(dir / "f", wb::File::Mode::Read);
    wb::RiffChunkWalk walk(in, GetParam().start);
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        const auto c = walk.Next();
        if (!c) break;
        seen += std::string(c->id, 4) + " " + std::to_string(c->size) + "@" + std::to_string(c->offset) +
                "/" + std::to_string(c->present) + " ";
    }
    const char* stops[] = {"walking", "end", "inside header", "past end"};
    seen += stops[static_cast<int>(walk.Stopped())];
    if (walk.Stopped() == wb::RiffChunkWalk::Stop::InsideHeader) seen += "+" + std::to_string(walk.HeaderBytes());
    EXPECT_EQ(seen, GetParam().walk);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RiffChunkWalkTest,
    ::testing::Values(
        WalkCase{"OddSizeStepsOverItsPad", "RIFF" + Head("LIST", 3) + "abc" + '\0' + Head("data", 0), 4,
                 "LIST 3@4/3 data 0@16/0 end"},
        WalkCase{"ChunkRunsPastTheEnd", Head("junk", 100) + "abcd", 0, "junk 100@0/4 past end"},
        WalkCase{"LargeSizeNeverStepsBack", Head("aaaa", 4) + "xxxx" + Head("bbbb", 0xFFFFFFF4u), 0,
                 "aaaa 4@0/4 bbbb 4294967284@12/0 past end"},
        WalkCase{"FileEndsInsideAHeader", Head("LIST", 0) + "data\x04", 0, "LIST 0@0/0 inside header+5"},
        WalkCase{"StartBeyondTheEnd", "RIFF", 6, "past end"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
