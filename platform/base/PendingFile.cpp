#include "platform/base/PendingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/PathText.h"

namespace wb {

void (*detail::gCommitStepHook)(detail::CommitStep, const std::string&) = nullptr;

namespace {

using detail::CommitStep;

void Step(CommitStep step, const std::string& path) {
    if (detail::gCommitStepHook) detail::gCommitStepHook(step, path);
}

std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld-%08x-%u", static_cast<long>(::getpid()), seed,
                  counter.fetch_add(1));
    return buf;
}

// A link is replaced at the file it points to, not turned into a plain file.
std::string ResolveLink(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes the renames in a folder survive a power cut. A folder this user
// may write but not read cannot be opened to flush; saving there goes on.
void FlushFolder(const std::string& folder, const std::string& target) {
    Step(CommitStep::FlushFolder, folder);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES) return;
        throw IoError(target, "Cannot flush", errno);
    }
    const int result = ::fsync(fd), err = errno;
    ::close(fd);
    // EINVAL: a file system that keeps no folder to flush.
    if (result != 0 && err != EINVAL) throw IoError(target, "Cannot flush", err);
}

} // namespace

void CheckReplaceable(const std::string& target) {
    if (target.empty() || target.back() == '/') throw IoError(target, "Cannot create", EISDIR);
    const std::string real = ResolveLink(target);
    if (DirectoryExists(real)) throw IoError(target, "Cannot create", EISDIR);
    if (Exists(real) && IsReadOnlyFile(real)) throw IoError(target, "Cannot replace", EACCES);
    // The temporary name is short and always fits; the rename would fail.
    const std::string folder = std::string(FolderPrefix(real));
    const long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const size_t nameLength = real.size() - folder.size();
    if ((nameMax > 0 && nameLength > static_cast<size_t>(nameMax)) || real.size() >= PATH_MAX)
        throw IoError(target, "Cannot create", ENAMETOOLONG);
}

PendingFile::PendingFile(const std::string& target) : target_(ResolveLink(target)) {
    CheckReplaceable(target);
    // A short hidden name, so a target near the name-length limit still fits.
    const std::string folder = std::string(FolderPrefix(target_));
    for (int attempt = 0;; ++attempt) {
        std::string candidate = folder + ".wbtmp-" + UniqueSuffix();
        // Listed before it exists, so no moment leaves it to a signal; the
        // name holds our process id, so it is no one else's file.
        cleanup_ = RemoveOnTermination(candidate);
        try {
            file_.Open(candidate, File::Mode::CreateNew);
            file_.ReportAs(target);
            temp_ = std::move(candidate);
            struct stat st;
            if (::stat(target_.c_str(), &st) == 0) ::chmod(temp_.c_str(), st.st_mode & 07777);
            return;
        } catch (const IoError& e) {
            cleanup_ = {};
            if (e.Errno() == EEXIST && attempt < 100) continue;
            throw IoError(target, "Cannot create", e.Errno() ? e.Errno() : EIO);
        }
    }
}

PendingFile::~PendingFile() { Discard(); }

PendingFile::PendingFile(PendingFile&& other) noexcept
    : file_(std::move(other.file_)), target_(std::move(other.target_)),
      temp_(std::move(other.temp_)), cleanup_(std::move(other.cleanup_)) {
    other.temp_.clear();
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        file_ = std::move(other.file_);
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
        cleanup_ = std::move(other.cleanup_);
        other.temp_.clear();
    }
    return *this;
}

void PendingFile::Finish() {
    if (!file_.IsOpen()) return;
    // Else a file system may show the new name with no data after a power
    // cut, and the old data gone. A new name loses nothing; it may wait.
    if (Exists(target_)) {
        Step(CommitStep::FlushData, target_);
        file_.Sync();
    }
    file_.Close();
}

void PendingFile::Commit() {
    PendingFile* self = this;
    CommitSet(&self, 1);
}

void CommitAll(std::vector<PendingFile>& files) {
    std::vector<PendingFile*> set;
    for (auto& f : files) set.push_back(&f);
    PendingFile::CommitSet(set.data(), set.size());
}

void PendingFile::CommitSet(PendingFile* const* files, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (files[i]->temp_.empty()) throw IoError(files[i]->target_, "Cannot replace", "nothing to commit");
        files[i]->Finish();
    }
    // Once one new file is in place, the backups are the old set's only copy:
    // a signal waits until every name is settled, and no backup is ever
    // listed for removal on termination.
    HoldTermination hold;
    struct Replaced {
        std::string target, former;  // former: where the old file waits, or empty
    };
    std::vector<Replaced> done;
    auto undo = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->former.empty()) ::unlink(it->target.c_str());
            else std::rename(it->former.c_str(), it->target.c_str());
        }
    };
    for (size_t i = 0; i < count; ++i) {
        PendingFile& f = *files[i];
        Replaced step{f.target_, {}};
        bool linked = false;
        struct stat st;
        if (::lstat(f.target_.c_str(), &st) == 0) {
            int err = S_ISDIR(st.st_mode) ? EISDIR : 0;
            if (!err) {
                // A second name keeps the old file whole until all are in place.
                step.former = std::string(FolderPrefix(f.target_)) + ".wbold-" + UniqueSuffix();
                Step(CommitStep::Backup, f.target_);
                linked = ::link(f.target_.c_str(), step.former.c_str()) == 0;
                if (!linked && std::rename(f.target_.c_str(), step.former.c_str()) != 0) err = errno;
            }
            if (err) {
                undo();
                throw IoError(f.target_, "Cannot replace", err);
            }
        }
        Step(CommitStep::Rename, f.target_);
        if (std::rename(f.temp_.c_str(), f.target_.c_str()) != 0) {
            const int err = errno;
            // A second link to the same file: renaming it back would do
            // nothing and leave it, hidden, beside the old file.
            if (linked) ::unlink(step.former.c_str());
            else if (!step.former.empty()) std::rename(step.former.c_str(), f.target_.c_str());
            undo();
            throw IoError(f.target_, "Cannot replace", err);
        }
        f.temp_.clear();
        f.cleanup_ = {};
        done.push_back(std::move(step));
    }
    // The backups go only once the new names are on the disk.
    std::vector<std::string> flushed;
    for (const auto& step : done) {
        const std::string folder = std::string(FolderPrefix(step.target));
        if (std::find(flushed.begin(), flushed.end(), folder) != flushed.end()) continue;
        flushed.push_back(folder);
        try {
            FlushFolder(folder, step.target);
        } catch (const IoError&) {
            undo();
            throw;
        }
    }
    for (const auto& step : done) {
        if (step.former.empty()) continue;
        Step(CommitStep::RemoveBackup, step.target);
        ::unlink(step.former.c_str());
    }
}

void PendingFile::Discard() noexcept {
    if (temp_.empty()) return;
    try {
        file_.Close();
    } catch (...) {
    }
    ::unlink(temp_.c_str());
    temp_.clear();
    cleanup_ = {};
}

} // namespace wb
