// Throughput of a split plus a join of a 1 GiB file, and of the same work done
// by the system's split -b and cat, in one run on the same file: fresh, and
// over the files of an earlier run, which Parvex flushes before it replaces
// them (so the system's tools end with a sync there); and how long the GUI
// event loop goes unserved at most while a 1 GiB split runs, fresh or over
// an earlier set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "file_splitter/PieceFiles.h"
#include "platform/base/File.h"
#include "platform/gui/EventLoop.h"
#include "platform/gui/ScreenInfo.h"
#include "platform/gui/Timer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSize = 1ull << 30;
constexpr uint64_t kPiece = 16ull << 20;  // 65 pieces with the header

struct Workspace {
    fs::path dir;
    std::string source;
    Workspace() {
        const char* base = std::getenv("PARVEX_BENCH_DIR");
        dir = fs::path(base ? base : fs::temp_directory_path().string()) /
              ("parvex-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        source = (dir / "source.bin").string();
        wb::File file(source, wb::File::Mode::CreateNew);
        std::vector<uint64_t> block(1 << 17);
        std::mt19937_64 rng(42);
        for (uint64_t done = 0; done < kSize; done += block.size() * 8) {
            for (auto& w : block) w = rng();
            file.Write(block.data(), block.size() * 8);
        }
        file.Close();
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Clean() {
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path() != source) fs::remove_all(entry.path());
    }
};

Workspace& Work() {
    static Workspace work;
    return work;
}

// Seconds per iteration of each contender, over all rounds, for the medians.
std::map<std::string, std::vector<double>>& Times() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

class Stopwatch {
public:
    explicit Stopwatch(const char* name) : name_(name), start_(std::chrono::steady_clock::now()) {}
    void Pause() { Times()[name_].push_back(Elapsed()); }
    void Resume() { start_ = std::chrono::steady_clock::now(); }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    const char* name_;
    std::chrono::steady_clock::time_point start_;
};

// Joins the set that begins at `first` into `joined`; false, with the
// benchmark marked as failed, when that does not rebuild the file.
bool JoinOrSkip(benchmark::State& state, const std::string& first, const std::string& joined,
                const parvex::CopyEvents& events = {}) {
    parvex::FirstPiece piece;
    if (parvex::ReadFirstPiece(first, piece) == parvex::FirstPieceStatus::Ok &&
        parvex::AssemblePieces(piece, joined, events) == 0)
        return true;
    state.SkipWithError("join failed");
    return false;
}

// The system's split -b and cat, doing the same work in the workspace.
bool SystemSplitCatOrSkip(benchmark::State& state, const fs::path& dir) {
    const std::string cmd = "cd '" + dir.string() + "' && split -b " + std::to_string(kPiece) +
                            " source.bin piece. && cat piece.* > joined.bin";
    if (std::system(cmd.c_str()) == 0) return true;
    state.SkipWithError("split or cat failed");
    return false;
}

void BM_ParvexSplitJoin(benchmark::State& state) {
    Workspace& w = Work();
    const std::string first = (w.dir / "piece.brk").string();
    const std::string joined = (w.dir / "joined.bin").string();
    Stopwatch watch("parvex");
    for (auto _ : state) {
        watch.Resume();
        parvex::SplitFile({w.source, first, kSize, kPiece});
        if (!JoinOrSkip(state, first, joined)) break;
        watch.Pause();
        state.PauseTiming();
        w.Clean();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize * 2));
}

void BM_SystemSplitCat(benchmark::State& state) {
    Workspace& w = Work();
    Stopwatch watch("split+cat");
    for (auto _ : state) {
        watch.Resume();
        if (!SystemSplitCatOrSkip(state, w.dir)) break;
        watch.Pause();
        state.PauseTiming();
        w.Clean();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize * 2));
}

// A split as the window runs it, serving the event loop; a timer of 10 ms
// notes the longest time between two of its ticks (and from the start to
// the first, and from the last to the end).
std::map<std::string, std::vector<double>>& Gaps() {
    static std::map<std::string, std::vector<double>> gaps;
    return gaps;
}

class ServedLoop {
public:
    ServedLoop() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        wb::gui::EnsureGuiApplication();
        timer_.SetInterval(10);
        timer_.SetOnTimer([this](wb::Persistent*) { Note(); });
        events.serve = [] { wb::gui::ServeWindows(); };
    }
    ~ServedLoop() { timer_.SetEnabled(false); }
    void Start() {
        longest_ = 0;
        last_ = Clock::now();
    }
    double Longest() {
        Note();
        return longest_;
    }
    parvex::CopyEvents events;

private:
    using Clock = std::chrono::steady_clock;
    void Note() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    wb::gui::Timer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

void BM_ParvexSplitServed(benchmark::State& state) {
    Workspace& w = Work();
    const std::string first = (w.dir / "piece.brk").string();
    ServedLoop loop;
    for (auto _ : state) {
        loop.Start();
        parvex::SplitFile({w.source, first, kSize, kPiece}, loop.events);
        const double longest = loop.Longest();
        state.PauseTiming();
        Gaps()["split, fresh"].push_back(longest);
        state.counters["longest_gap_ms"] = longest;
        w.Clean();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void Sync() { ::sync(); }

// The same split and join over the pieces and the rebuilt file of an earlier
// run, as the window runs them.
void BM_ParvexSplitJoinOver(benchmark::State& state) {
    Workspace& w = Work();
    const std::string first = (w.dir / "piece.brk").string();
    const std::string joined = (w.dir / "joined.bin").string();
    ServedLoop loop;
    Stopwatch watch("parvex over");
    for (auto _ : state) {
        state.PauseTiming();
        parvex::SplitFile({w.source, first, kSize, kPiece});
        if (!JoinOrSkip(state, first, joined)) break;
        Sync();
        state.ResumeTiming();
        watch.Resume();
        loop.Start();
        parvex::SplitFile({w.source, first, kSize, kPiece}, loop.events);
        const double longest = loop.Longest();
        loop.Start();
        if (!JoinOrSkip(state, first, joined, loop.events)) break;
        const double joinLongest = loop.Longest();
        watch.Pause();
        state.PauseTiming();
        Gaps()["split over an earlier set"].push_back(longest);
        Gaps()["join over an earlier file"].push_back(joinLongest);
        state.counters["longest_gap_ms"] = longest;
        w.Clean();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize * 2));
}

void BM_SystemSplitCatSyncOver(benchmark::State& state) {
    Workspace& w = Work();
    Stopwatch watch("split+cat+sync over");
    for (auto _ : state) {
        state.PauseTiming();
        if (!SystemSplitCatOrSkip(state, w.dir)) break;
        Sync();
        state.ResumeTiming();
        watch.Resume();
        if (!SystemSplitCatOrSkip(state, w.dir)) break;
        Sync();
        watch.Pause();
        state.PauseTiming();
        w.Clean();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize * 2));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

// Wall-clock time: the system tools run in child processes. The two
// alternate round by round, so page-cache write-back weighs on both alike;
// the summary gives the medians over all rounds.
int main(int argc, char** argv) {
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_ParvexSplitJoin", BM_ParvexSplitJoin)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark("BM_SystemSplitCat", BM_SystemSplitCat)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark("BM_ParvexSplitServed", BM_ParvexSplitServed)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark("BM_ParvexSplitJoinOver", BM_ParvexSplitJoinOver)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        benchmark::RegisterBenchmark("BM_SystemSplitCatSyncOver", BM_SystemSplitCatSyncOver)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double mib = 2.0 * kSize / (1 << 20);
    auto ratio = [&](const char* what, const char* ours, const char* theirs) {
        if (Times()[ours].empty() || Times()[theirs].empty()) return;
        const double a = Median(Times()[ours]), b = Median(Times()[theirs]);
        std::printf("median of %zu rounds, %s: parvex %.0f MiB/s, %s %.0f MiB/s, ratio %.2fx\n",
                    Times()[ours].size(), what, mib / a, theirs, mib / b, b / a);
    };
    ratio("fresh", "parvex", "split+cat");
    ratio("over an earlier run", "parvex over", "split+cat+sync over");
    for (auto& [what, gaps] : Gaps())
        if (!gaps.empty())
            std::printf("event loop unserved during a 1 GiB %s: at most %.1f ms"
                        " (median of the rounds' longest %.1f ms)\n",
                        what.c_str(), *std::max_element(gaps.begin(), gaps.end()), Median(gaps));
    return 0;
}
