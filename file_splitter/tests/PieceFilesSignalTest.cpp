// A split over an older set, ended by a termination signal while it copies or
// at any step of its commit, taken by the committing thread or another one;
// and a split or a join over older files, which the window outlives served.
#include "ParvexTestSupport.h"

#include <condition_variable>
#include <sched.h>
#include <sys/wait.h>
#include <thread>

#include "file_splitter/PieceFiles.h"
#include "platform/base/PendingFile.h"

using namespace parvex::test;

namespace {

int gSignal, gCountdown;
bool gOtherThread;

void SignalHere() {
    if (gCountdown-- != 0) return;
    ::kill(::getpid(), gSignal);
    // Another thread takes it once nothing holds it pending; the child's
    // alarm ends a wait that never ends.
    sigset_t pending;
    while (gOtherThread && !::sigpending(&pending) && sigismember(&pending, gSignal)) ::sched_yield();
}

// Signal; step: -1 copying, then a backup and a rename per piece, the folder
// flushed, then the five backups dropped; another thread awake.
using Landing = std::tuple<int, int, bool>;
class SignalDuringSplit : public TempDirTest, public ::testing::WithParamInterface<Landing> {};

std::string LandingName(const ::testing::TestParamInfo<Landing>& info) {
    const auto [sig, step, otherThread] = info.param;
    const std::string what = step < 0    ? "Copying"
                             : step < 10 ? (step % 2 ? "Rename" : "Backup") + std::to_string(step / 2 + 1)
                             : step == 10 ? "FlushFolder"
                                          : "DropBackup" + std::to_string(step - 10);
    return (sig == SIGTERM ? "Term_" : sig == SIGINT ? "Int_" : "Hup_") + what + (otherThread ? "_Other" : "_Lone");
}

} // namespace

TEST_P(SignalDuringSplit, LeavesTheOldSetOrTheNewWhole) {
    const auto [sig, step, otherThread] = GetParam();
    const auto oldSource = MakeFile("old.dat", 20380, 1), newSource = MakeFile("new.dat", 20280, 2);
    parvex::SplitFile({Path("old.dat"), Path("a.brk"), oldSource.size(), 4096});  // five pieces, as the new
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A child the signal never ends is ended by SIGALRM, which fails the test.
        ::alarm(60);
        std::tie(gSignal, gCountdown, gOtherThread) = std::tuple(sig, std::max(step, 0), otherThread);
        if (otherThread) std::thread([] { for (;;) ::pause(); }).detach();
        parvex::CopyEvents events;
        if (step < 0) events.block = SignalHere;
        else  // the data flushes run side by side on the copying threads
            wb::detail::gCommitStepHook = [](wb::detail::CommitStep s, const std::string&) {
                if (s != wb::detail::CommitStep::FlushData) SignalHere();
            };
        try {
            parvex::SplitFile({Path("new.dat"), Path("a.brk"), newSource.size(), 4096}, events);
        } catch (...) {
        }
        // A handler may still be at work on the other thread: the signal is
        // to end this process.
        for (;;) ::pause();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.b01", "a.b02", "a.b03", "a.b04", "a.brk", "new.dat", "old.dat"}));
    parvex::FirstPiece first;
    ASSERT_EQ(parvex::ReadFirstPiece(Path("a.brk"), first), parvex::FirstPieceStatus::Ok);
    ASSERT_EQ(parvex::AssemblePieces(first, Path("joined.dat")), 0u);
    const auto joined = ReadBytes(Path("joined.dat"));
    EXPECT_TRUE(joined == oldSource || joined == newSource) << "joined neither source";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SignalDuringSplit,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT, SIGHUP), ::testing::Range(-1, 16),
                                            ::testing::Bool()),
                         LandingName);

namespace {
std::mutex gLock;
std::condition_variable gServed;
int gServes, gUnserved;
std::thread::id gWindowThread;
class CommitServed : public TempDirTest, public ::testing::WithParamInterface<bool> {};
} // namespace

TEST_P(CommitServed, FlushesAndCommitsOffTheWindowThread) {
    const bool join = GetParam();
    const auto older = MakeFile("old.dat", 20380, 1), source = MakeFile("new.dat", 20280, 2);
    SplitFile({Path(join ? "new.dat" : "old.dat"), Path("a.brk"), join ? source.size() : older.size(), 4096});
    FirstPiece first;  // five pieces of 4096 bytes, for either source
    ASSERT_EQ(parvex::ReadFirstPiece(Path("a.brk"), first), parvex::FirstPieceStatus::Ok);
    gServes = gUnserved = 0;
    parvex::CopyEvents events;
    events.serve = [] { std::lock_guard lock(gLock); ++gServes; gServed.notify_all(); };
    // A step on the window's thread leaves it unserved; any other step waits
    // until the window was served meanwhile.
    gWindowThread = std::this_thread::get_id();
    wb::detail::gCommitStepHook = [](wb::detail::CommitStep, const std::string&) {
        std::unique_lock lock(gLock);
        if (std::this_thread::get_id() == gWindowThread) return void(++gUnserved);
        const int before = gServes;
        gServed.wait(lock, [&] { return gServes > before; });
    };
    if (join) parvex::AssemblePieces(first, Path("old.dat"), events);
    else parvex::SplitFile({Path("new.dat"), Path("a.brk"), source.size(), 4096}, events);
    wb::detail::gCommitStepHook = nullptr;
    EXPECT_EQ(gUnserved, 0);
    if (!join) parvex::AssemblePieces(first, Path("old.dat"));
    EXPECT_EQ(ReadBytes(Path("old.dat")), source);
}

INSTANTIATE_TEST_SUITE_P(OverOlderFiles, CommitServed, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Join" : "Split"; });
