// A split over an older set and a join over an older file: the flushes and
// the commit run off the window's thread, which goes on being served.
#include "ParvexTestSupport.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "file_splitter/PieceFiles.h"
#include "platform/base/PendingFile.h"

using namespace parvex::test;
using Step = wb::detail::CommitStep;

namespace {

struct Watch {
    std::mutex lock;
    std::condition_variable servedCv;
    int serves = 0;
    std::thread::id caller;
    std::vector<Step> steps;
    bool onCaller = false, waited = false, servedMeanwhile = false;
} gWatch;

// The first rename waits until the window is served, which it can only be
// when the commit runs on another thread.
void Observe(Step step, const std::string&) {
    std::unique_lock lock(gWatch.lock);
    gWatch.steps.push_back(step);
    gWatch.onCaller |= std::this_thread::get_id() == gWatch.caller;
    if (step != Step::Rename || gWatch.waited) return;
    gWatch.waited = true;
    const int before = gWatch.serves;
    gWatch.servedMeanwhile =
        gWatch.servedCv.wait_for(lock, std::chrono::seconds(5), [&] { return gWatch.serves > before; });
}

class CommitServed : public TempDirTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override { wb::detail::gCommitStepHook = nullptr; }
};

} // namespace

TEST_P(CommitServed, FlushesAndRenamesOffTheWindowThread) {
    const bool join = GetParam();
    const auto older = MakeFile("old.dat", 20380, 1), source = MakeFile("new.dat", 20280, 2);
    SplitFile({Path("old.dat"), Path("a.brk"), older.size(), 4096});  // five pieces, as the new
    FirstPiece first;
    if (join) {
        SplitFile({Path("new.dat"), Path("a.brk"), source.size(), 4096});
        ASSERT_EQ(ReadFirstPiece(Path("a.brk"), first), FirstPieceStatus::Ok);
    }
    gWatch.caller = std::this_thread::get_id();
    gWatch.steps.clear();
    gWatch.onCaller = gWatch.waited = gWatch.servedMeanwhile = false;
    CopyEvents events;
    events.serve = [] {
        std::lock_guard lock(gWatch.lock);
        ++gWatch.serves;
        gWatch.servedCv.notify_all();
    };
    wb::detail::gCommitStepHook = Observe;
    if (join) EXPECT_EQ(AssemblePieces(first, Path("old.dat"), events), 0u);
    else SplitFile({Path("new.dat"), Path("a.brk"), source.size(), 4096}, events);
    wb::detail::gCommitStepHook = nullptr;

    EXPECT_TRUE(gWatch.servedMeanwhile);
    EXPECT_FALSE(gWatch.onCaller);
    EXPECT_EQ(std::count(gWatch.steps.begin(), gWatch.steps.end(), Step::FlushData), join ? 1 : 5);
    if (!join) {
        ASSERT_EQ(ReadFirstPiece(Path("a.brk"), first), FirstPieceStatus::Ok);
        ASSERT_EQ(AssemblePieces(first, Path("joined.dat")), 0u);
    }
    EXPECT_EQ(ReadBytes(Path(join ? "old.dat" : "joined.dat")), source);
}

INSTANTIATE_TEST_SUITE_P(OverOlderFiles, CommitServed, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Join" : "Split"; });
