// How often a made puzzle hides what it should not, and what the checks
// cost: for each word list, adult and child, it makes puzzles from seeds
// 1..N (1,000 unless told) and prints, as tables, the share of puzzles with
// a listed word readable a second time through a filler cell and through
// word cells alone, and with a rude word through a filler cell and of word
// cells alone; the same for the unchecked first fill of the same grids; the
// redraw rounds; the crossings of the placed words (fill_crossings: a
// listed word again, a rude word of 4 letters or more or of the worst of 3)
// in the first placement and in the one kept, and the placement rounds; the
// fill check's added time against the time of the whole remake; and the
// time of a remake placed once against one with its rounds.
//
// Usage: fill_quality [--puzzles N] [LIST.txt | DIR]...
// Without lists it reads words-{20,50,100,200}.txt (English) and
// words-fr.txt (French, character set 2) from bench/words/.  A list is one
// word a line, UTF-8; a file whose name ends in -fr.txt is French.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_words.h"
#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/puzzle.h"
#include "keyboard/charset.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "state/state.h"

using namespace state;

namespace
{

const std::vector<std::string> fill_quality_lists = {"words-20", "words-50", "words-100",
                                                     "words-200", "words-fr"};

namespace fs = std::filesystem;
using fill_quality_clock = std::chrono::steady_clock;

// Presents nowhere and answers every wait with Enter.
class FillQualityBackend : public ConsoleBackend
{
  public:
    void present(const ConsoleScreen &) override {}
    ConsoleEvent wait_event() override
    {
        ConsoleEvent ev;
        ev.key = 13;
        return ev;
    }
};

// The figures of one list and mode.
struct FillQualityRow {
    int made = 0;
    int first_answer = 0, first_rude = 0; // unchecked first fill, through filler
    int filler_answer = 0, word_answer = 0, filler_rude = 0, word_rude = 0, inner_rude = 0;
    long rounds = 0;
    int most_rounds = 0, gave_up = 0;
    double remake_s = 0, mend_s = 0, cold_s = 0;
    // The crossings of the placed words, of the first placement (one round)
    // and of the one kept; placement rounds; time placed once, the check's.
    int first_cross_answer = 0, first_cross_rude = 0, cross_answer = 0, cross_rude = 0;
    long places = 0;
    int most_places = 0, placed_again = 0, not_clean = 0;
    double once_s = 0, cross_s = 0;
};

// Puts the list in place as word entry leaves it, then makes puzzles.
FillQualityRow fill_quality_run(const BenchWords &list, int mode, int puzzles)
{
    FillQualityRow row;
    // The list as word entry leaves it, the rounds bounded by limit.
    auto load = [&](int limit) {
        state_reset();
        state_alloc_matrices();
        difficulty = static_cast<i16>(mode);
        char_set = static_cast<i16>(list.set);
        sort_flag = 0;
        puzzle_list_to_state(list.words);
        remake_round_limit = limit;
    };
    // One puzzle first, not counted: the obscenity lists are built once a
    // run, and no row should carry that.
    load(REMAKE_ROUNDS);
    remake();
    // Placed once, as before the crossings were checked: the first
    // placement of each seed, and its time.
    for (int seed = 1; seed <= puzzles; ++seed) {
        load(1);
        rnd_seed(static_cast<std::uint64_t>(seed));
        auto t0 = fill_quality_clock::now();
        remake();
        auto t1 = fill_quality_clock::now();
        if (prev != 1)
            continue;
        row.once_s += std::chrono::duration<double>(t1 - t0).count();
        FillCrossings first = fill_crossings(puzzle_from_state());
        row.first_cross_answer += first.answers > 0;
        row.first_cross_rude += first.rude > 0;
    }
    for (int seed = 1; seed <= puzzles; ++seed) {
        load(REMAKE_ROUNDS);
        rnd_seed(static_cast<std::uint64_t>(seed));
        auto t0 = fill_quality_clock::now();
        remake();
        auto t1 = fill_quality_clock::now();
        if (prev != 1)
            continue;
        ++row.made;
        row.remake_s += std::chrono::duration<double>(t1 - t0).count();
        const RemakeRounds &placed = remake_rounds();
        row.places += placed.rounds;
        row.most_places = std::max(row.most_places, placed.rounds);
        row.placed_again += placed.rounds > 1;
        row.not_clean += !placed.clean();

        Puzzle grid = puzzle_from_state();
        auto c0 = fill_quality_clock::now();
        FillCrossings crossed = fill_crossings(grid);
        auto c1 = fill_quality_clock::now();
        row.cross_s += std::chrono::duration<double>(c1 - c0).count();
        row.cross_answer += crossed.answers > 0;
        row.cross_rude += crossed.rude > 0;
        FillFindings f = fill_findings(grid);
        row.filler_answer += f.filler_answers > 0;
        row.word_answer += f.word_answers > 0;
        row.filler_rude += f.filler_rude > 0;
        row.word_rude += f.word_rude > 0;
        row.inner_rude += f.inner_rude > 0;

        // The same grid filled again from another seed: its first fill
        // unchecked, then the check timed alone.
        rnd_seed(static_cast<std::uint64_t>(seed) + 1000003);
        const FillRates rates = fill_rates(grid);
        for (int y = 1; y <= grid.rows; ++y)
            fill_draw_row(grid, rates, y);
        FillFindings first = fill_findings(grid);
        row.first_answer += first.filler_answers > 0;
        row.first_rude += first.filler_rude > 0;
        Puzzle spare = grid;
        auto t2 = fill_quality_clock::now();
        int rounds = fill_mend(grid, rates);
        auto t3 = fill_quality_clock::now();
        row.mend_s += std::chrono::duration<double>(t3 - t2).count();

        // Once more with the list's words to be built first, as the first
        // puzzle of a new list has them: a check of another list in between.
        Puzzle other = spare;
        other.words.push_back(PuzzleWord{"QQQ", "QQQ"});
        fill_mend(other, rates);
        auto t4 = fill_quality_clock::now();
        fill_mend(spare, rates);
        auto t5 = fill_quality_clock::now();
        row.cold_s += std::chrono::duration<double>(t5 - t4).count();
        row.rounds += rounds;
        row.most_rounds = std::max(row.most_rounds, rounds);
        row.gave_up += rounds == FILL_ROUNDS;
    }
    state_free_matrices();
    return row;
}

std::string fill_quality_share(int n, int of)
{
    char s[16];
    std::snprintf(s, sizeof s, "%.1f%%", of ? 100.0 * n / of : 0.0);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    int puzzles = 1000;
    std::vector<BenchWords> lists;
    bool given = false;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--puzzles") == 0 && a + 1 < argc) {
            puzzles = std::max(1, std::atoi(argv[++a]));
            continue;
        }
        given = true;
        fs::path p = argv[a];
        if (fs::is_directory(p))
            bench_words_add_dir(p, fill_quality_lists, lists);
        else if (fs::is_regular_file(p))
            lists.push_back(bench_words_read(p));
        else
            std::fprintf(stderr, "fill_quality: %s: no such word list\n", argv[a]);
    }
    if (!given)
        bench_words_add_dir(bench_words_dir(), fill_quality_lists, lists);

    static FillQualityBackend backend;
    console_set_backend(&backend);
    struct Done {
        std::string name;
        int mode;
        FillQualityRow row;
    };
    std::vector<Done> done;
    for (const BenchWords &list : lists) {
        if (list.words.empty())
            continue;
        for (int mode : {1, 0}) {
            std::string name = list.name + " (" + std::to_string(list.words.size()) + ")";
            done.push_back({name, mode, fill_quality_run(list, mode, puzzles)});
            std::fprintf(stderr, "fill_quality: %s %s done\n", name.c_str(),
                         mode ? "adult" : "child");
        }
    }

    std::printf("Puzzles with ..., of %d per row (seeds 1..%d).  \"First fill\": the unchecked "
                "fill of the same grids.\n\n",
                puzzles, puzzles);
    std::printf("| list | mode | first fill: 2nd answer via filler | first fill: rude via filler "
                "| 2nd answer via filler | 2nd answer, word cells alone | rude via filler | "
                "rude across word cells alone | rude inside a listed word | rounds mean / max "
                "|\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Done &made : done) {
        const FillQualityRow &r = made.row;
        const int n = r.made;
        std::string gave_up = r.gave_up ? " (" + std::to_string(r.gave_up) + " gave up)" : "";
        std::printf(
            "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %.2f / %d%s |\n", made.name.c_str(),
            made.mode ? "adult" : "child", fill_quality_share(r.first_answer, n).c_str(),
            fill_quality_share(r.first_rude, n).c_str(),
            fill_quality_share(r.filler_answer, n).c_str(),
            fill_quality_share(r.word_answer, n).c_str(),
            fill_quality_share(r.filler_rude, n).c_str(),
            fill_quality_share(r.word_rude, n).c_str(), fill_quality_share(r.inner_rude, n).c_str(),
            n ? static_cast<double>(r.rounds) / n : 0.0, r.most_rounds, gave_up.c_str());
        if (n < puzzles)
            std::printf("| (%s: %d of %d puzzles could not be made) |\n", made.name.c_str(),
                        puzzles - n, puzzles);
    }

    std::printf(
        "\nThe checks' time against the whole remake (placement and its rounds, "
        "trimming, solution, checked fill), per puzzle.  \"New list\": the list's words "
        "not yet built, as for the first puzzle of a list.  \"Placed once\": the same "
        "remake with one placement, as before the rounds (its crossings checked once).\n\n");
    std::printf("| list | mode | remake ms | check ms | added | check ms, new list | added, new "
                "list | placed once ms | with rounds / placed once | crossing check ms "
                "|\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Done &made : done) {
        const FillQualityRow &r = made.row;
        const int n = std::max(1, r.made);
        const double remake = r.remake_s > 0 ? r.remake_s : 1;
        std::printf("| %s | %s | %.3f | %.3f | %.1f%% | %.3f | %.1f%% | %.3f | %.3f | %.4f |\n",
                    made.name.c_str(), made.mode ? "adult" : "child", 1000.0 * r.remake_s / n,
                    1000.0 * r.mend_s / n, 100.0 * r.mend_s / remake, 1000.0 * r.cold_s / n,
                    100.0 * r.cold_s / remake, 1000.0 * r.once_s / n,
                    r.once_s > 0 ? r.remake_s / r.once_s : 0.0, 1000.0 * r.cross_s / n);
    }

    std::printf("\nThe crossings of the placed words on their own cells (fill_crossings: a listed "
                "word again, not inside a longer one; a rude word of 4 letters or more, or of the "
                "worst of 3, not inside a listed word), in the first placement and in the one "
                "kept after the placement rounds (at most %d).\n\n",
                REMAKE_ROUNDS);
    std::printf("| list | mode | first placement: 2nd answer | first placement: rude | kept: 2nd "
                "answer | kept: rude | placed again | rounds mean / max | none clean "
                "|\n|---|---|---|---|---|---|---|---|---|\n");
    for (const Done &made : done) {
        const FillQualityRow &r = made.row;
        const int n = r.made;
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %.3f / %d | %s |\n", made.name.c_str(),
                    made.mode ? "adult" : "child",
                    fill_quality_share(r.first_cross_answer, n).c_str(),
                    fill_quality_share(r.first_cross_rude, n).c_str(),
                    fill_quality_share(r.cross_answer, n).c_str(),
                    fill_quality_share(r.cross_rude, n).c_str(),
                    fill_quality_share(r.placed_again, n).c_str(),
                    n ? static_cast<double>(r.places) / n : 0.0, r.most_places,
                    fill_quality_share(r.not_clean, n).c_str());
    }

    console_set_backend(nullptr);
    return 0;
}
