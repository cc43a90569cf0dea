// Time to make one puzzle (placement, trimming, solution and filling) from
// the fixed English word lists, adult and child, and the worst case of four
// words longer than the grid is wide, which ends at the row limit.
//
// Usage: remake_bench [benchmark flags] [--terminal] [LIST.txt | DIR]...
// Without lists the files words-{20,50,100,200}.txt are read from the
// bench/words folder of the source tree.  With --terminal the screen goes to
// the terminal back end (run it in an 80 x 25 terminal, for instance tmux)
// and progress is drawn there at its bounded rate.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_words.h"
#include "engine/engine.h"
#include "engine/puzzle.h"
#include "platform/backend.h"
#include "platform/random.h"
#include "platform/terminal.h"
#include "state/state.h"

using namespace state;

namespace
{

namespace fs = std::filesystem;

const std::vector<std::string> bench_lists = {"words-20", "words-50", "words-100", "words-200"};

// Shows the screen on the terminal, or nowhere, and answers every wait with
// Enter, so the limit stop's key wait returns at once.
class BenchBackend : public ConsoleBackend
{
  public:
    void present(const ConsoleScreen &screen) override
    {
        ++presents;
        if (shown)
            shown->present(screen);
    }
    ConsoleEvent wait_event() override
    {
        ConsoleEvent ev;
        ev.key = 13;
        return ev;
    }
    void restore() override
    {
        if (shown)
            shown->restore();
    }
    ConsoleBackend *shown = nullptr;
    long presents = 0;
};

BenchBackend backend;

// Puts the list in place as word entry leaves it, the words as typed.
void bench_load(const std::vector<std::string> &words, int mode)
{
    state_reset();
    state_alloc_matrices();
    difficulty = static_cast<i16>(mode);
    puzzle_list_to_state(words);
    --i; // raised again before every remake
    rnd_seed(20261220);
}

// One puzzle per iteration, as "2 REGENERATE PUZZLE" makes it.
void bench_remake(benchmark::State &state, std::vector<std::string> words, int mode)
{
    console_set_backend(&backend);
    bench_load(words, mode);
    long cells = 0, puzzles = 0;
    for (auto _ : state) {
        ++i;
        remake();
        cells += hr * vt;
        ++puzzles;
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / puzzles);
    state.counters["made"] = prev;
    state.counters["presents"] = benchmark::Counter(static_cast<double>(backend.presents),
                                                    benchmark::Counter::kAvgIterations);
    backend.presents = 0;
    console_set_backend(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<BenchWords> lists;
    bool given = false;
    for (int a = 1; a < argc; ++a) {
        fs::path p = argv[a];
        if (std::strcmp(argv[a], "--terminal") == 0) {
            backend.shown = terminal_start();
            if (!backend.shown) {
                std::perror("remake_bench: --terminal");
                return 1;
            }
            continue;
        }
        given = true;
        if (fs::is_directory(p))
            bench_words_add_dir(p, bench_lists, lists);
        else if (fs::is_regular_file(p))
            lists.push_back(bench_words_read(p));
        else
            std::fprintf(stderr, "remake_bench: %s: no such word list\n", argv[a]);
    }
    if (!given)
        bench_words_add_dir(bench_words_dir(), bench_lists, lists);

    for (const BenchWords &list : lists) {
        if (list.words.empty())
            continue;
        for (int mode : {1, 0})
            benchmark::RegisterBenchmark(
                ("remake/" + list.name + (mode ? "/adult" : "/child")).c_str(), bench_remake,
                list.words, mode)
                ->Unit(benchmark::kMicrosecond);
    }
    std::vector<std::string> longest;
    for (char c : {'A', 'B', 'C', 'D'})
        longest.push_back(std::string(30, c) + "XY");
    for (int mode : {1, 0})
        benchmark::RegisterBenchmark(mode ? "remake/four-over-25/adult"
                                          : "remake/four-over-25/child",
                                     bench_remake, longest, mode)
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    backend.restore();
    benchmark::Shutdown();
    return 0;
}
