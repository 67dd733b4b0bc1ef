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
// A step and the name it concerns, relative to the folder ("" is the folder).
using Seen = std::pair<Step, std::string>;
std::vector<Seen> gSeen;
std::string gFolder;
std::optional<Step> gFailAt;

void Record(Step step, const std::string& path) {
    gSeen.emplace_back(step, path.substr(gFolder.size()));
    if (gFailAt == step) throw wb::IoError(path, "Cannot flush", EIO);
}

struct OrderCase {
    const char* name;
    std::vector<std::string> existing, written;  // one written: Commit, more: CommitAll
    std::optional<Step> failAt;
    std::vector<Seen> steps;
};

class CommitOrder : public PendingFileTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    void TearDown() override { wb::detail::gCommitStepHook = nullptr; }
};

} // namespace

// Data reaches the disk before a name replaces the old one, and the backups
// go only after the folder holds the new names; a failed flush keeps the old.
TEST_P(CommitOrder, FlushesReplacedDataBeforeTheRenameAndTheFolderAfter) {
    const auto& c = GetParam();
    for (const auto& name : c.existing) wb::test::WriteBytes(Path(name), "old");
    std::vector<wb::PendingFile> files;
    for (const auto& name : c.written) files.emplace_back(Path(name)).Write("new", 3);
    gSeen.clear();
    gFolder = Path("");
    gFailAt = c.failAt;
    wb::detail::gCommitStepHook = Record;
    try {
        if (files.size() == 1) files[0].Commit();
        else wb::CommitAll(files);
        EXPECT_FALSE(c.failAt) << "a failed flush reported as done";
    } catch (const wb::IoError& e) {
        EXPECT_TRUE(c.failAt) << e.what();
    }
    files.clear();
    EXPECT_EQ(gSeen, c.steps);
    for (const auto& name : c.written)
        if (!c.failAt) EXPECT_EQ(Read(name), "new");
        else if (fs::exists(Path(name))) EXPECT_EQ(Read(name), "old");
    EXPECT_EQ(Entries(), c.failAt ? c.existing.size() : c.written.size());
}

INSTANTIATE_TEST_SUITE_P(
    Commits, CommitOrder,
    ::testing::Values(
        OrderCase{"Replaced", {"a"}, {"a"}, {},
                  {{Step::FlushData, "a"}, {Step::Backup, "a"}, {Step::Rename, "a"}, {Step::FlushFolder, ""},
                   {Step::RemoveBackup, "a"}}},
        OrderCase{"New", {}, {"a"}, {}, {{Step::Rename, "a"}, {Step::FlushFolder, ""}}},
        OrderCase{"SetOfReplacedAndNew", {"a"}, {"a", "b"}, {},
                  {{Step::FlushData, "a"}, {Step::Backup, "a"}, {Step::Rename, "a"}, {Step::Rename, "b"},
                   {Step::FlushFolder, ""}, {Step::RemoveBackup, "a"}}},
        OrderCase{"DataFlushFails", {"a"}, {"a"}, Step::FlushData, {{Step::FlushData, "a"}}},
        OrderCase{"FolderFlushFails", {"a"}, {"a"}, Step::FlushFolder,
                  {{Step::FlushData, "a"}, {Step::Backup, "a"}, {Step::Rename, "a"}, {Step::FlushFolder, ""}}},
        OrderCase{"SetFolderFlushFails", {"a"}, {"a", "b"}, Step::FlushFolder,
                  {{Step::FlushData, "a"}, {Step::Backup, "a"}, {Step::Rename, "a"}, {Step::Rename, "b"},
                   {Step::FlushFolder, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });
