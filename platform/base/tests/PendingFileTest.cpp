#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/base/PendingFile.h"
#include "platform/base/TempDir.h"
#include "platform/testing/Bytes.h"

namespace fs = std::filesystem;

namespace {

class PendingFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string Read(const std::string& name) const { return wb::test::ReadText(Path(name)); }
    size_t Entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()));
    }
    wb::TempDir dir_{"pending"};
};

} // namespace

TEST_F(PendingFileTest, TargetChangesOnlyOnCommit) {
    wb::test::WriteBytes(Path("t.txt"), "old");
    {
        wb::PendingFile f(Path("t.txt"));
        f.Stream().Write("new", 3);
        EXPECT_EQ(Read("t.txt"), "old");
        EXPECT_EQ(Entries(), 2u);
        f.Commit();
    }
    EXPECT_EQ(Read("t.txt"), "new");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(PendingFileTest, DroppedOrDiscardedLeavesNoTrace) {
    wb::test::WriteBytes(Path("t.txt"), "old");
    {
        wb::PendingFile f(Path("t.txt"));
        f.Stream().Write("partial", 7);
    }
    wb::PendingFile g(Path("u.txt"));
    g.Finish();
    g.Discard();
    EXPECT_EQ(Read("t.txt"), "old");
    EXPECT_EQ(Entries(), 1u);
    EXPECT_THROW(g.Commit(), wb::IoError);
}

TEST_F(PendingFileTest, MovedFilesKeepOneOwner) {
    std::vector<wb::PendingFile> files;
    for (int i = 0; i < 3; ++i) {
        files.emplace_back(Path("f" + std::to_string(i)));
        files.back().Stream().Write("x", 1);
    }
    for (auto& f : files) f.Commit();
    files.clear();
    EXPECT_EQ(Entries(), 3u);
}

TEST_F(PendingFileTest, UnusableFolderOrTargetNamesTheTarget) {
    try {
        wb::PendingFile f(Path("missing/t.txt"));
        FAIL();
    } catch (const wb::IoError& e) {
        EXPECT_EQ(e.FileName(), Path("missing/t.txt"));
        EXPECT_EQ(e.Errno(), ENOENT);
    }
    EXPECT_THROW(wb::PendingFile(""), wb::IoError);
    EXPECT_THROW(wb::PendingFile(Path("") + "/"), wb::IoError);
    fs::create_directory(Path("sub"));
    EXPECT_THROW(wb::PendingFile(Path("sub")), wb::IoError);  // a folder is never replaced
    EXPECT_TRUE(fs::is_directory(Path("sub")));
}

namespace {
using Step = wb::detail::CommitStep;
constexpr Step D = Step::FlushData, B = Step::Backup, R = Step::Rename, F = Step::FlushFolder, X = Step::RemoveBackup;
using Seen = std::vector<std::pair<Step, std::string>>;  // the folder's name is ""
Seen gSeen;
std::optional<Step> gFailAt;
// a is there before (replaced) or not; a set commits a and b together.
struct OrderCase { const char* name; bool replaced, set; std::optional<Step> failAt; Seen steps; };
class CommitOrder : public PendingFileTest, public ::testing::WithParamInterface<OrderCase> {};
} // namespace

TEST_P(CommitOrder, FlushesReplacedDataBeforeTheRenameAndTheFolderAfter) {
    const auto& c = GetParam();
    if (c.replaced) wb::test::WriteBytes(Path("a"), "old");
    std::vector<wb::PendingFile> files;
    for (const char* name : {"a", "b"})
        if (*name == 'a' || c.set) files.emplace_back(Path(name)).Write("new", 3);
    gSeen.clear(), gFailAt = c.failAt;
    wb::detail::gCommitStepHook = [](Step step, const std::string& path) {
        gSeen.emplace_back(step, path.substr(path.rfind('/') + 1));
        if (gFailAt == step) throw wb::IoError(path, "Cannot flush", EIO);
    };
    bool failed = false;
    try { c.set ? wb::CommitAll(files) : files[0].Commit(); } catch (const wb::IoError&) { failed = true; }
    wb::detail::gCommitStepHook = nullptr;
    files.clear();
    EXPECT_EQ(failed, c.failAt.has_value());
    EXPECT_EQ(gSeen, c.steps);
    EXPECT_EQ(Read("a"), failed ? "old" : "new");
    EXPECT_EQ(Entries(), c.set && !failed ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Commits, CommitOrder, ::testing::Values(
    OrderCase{"Replaced", true, false, {}, {{D, "a"}, {B, "a"}, {R, "a"}, {F, ""}, {X, "a"}}},
    OrderCase{"New", false, false, {}, {{R, "a"}, {F, ""}}},
    OrderCase{"ReplacedAndNew", true, true, {}, {{D, "a"}, {B, "a"}, {R, "a"}, {R, "b"}, {F, ""}, {X, "a"}}},
    OrderCase{"DataFlushFails", true, false, D, {{D, "a"}}},
    OrderCase{"FolderFlushFails", true, true, F, {{D, "a"}, {B, "a"}, {R, "a"}, {R, "b"}, {F, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });
