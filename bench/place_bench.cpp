// Time to make one puzzle with the second placement routine (placement,
// marks and the checked fill) from the fixed English lists of 20 and 50
// words, in a square, a heart and a star started at 15 x 15 and grown as
// the words need, at levels 2 and 3 (and 1 in the square, the directions
// of the faithful child puzzle).  Each puzzle is one repetition, so that
// the median is of single puzzles; the counters give the size the grids
// came out at.  A shape is drawn once a size: the first puzzle of a run
// draws its sizes, the others find them drawn.
// Placement checks what the placed words spell across each other and
// places them again, a few rounds at most: the counters say how many
// puzzles were placed more than once ("again", a share), the placements a
// puzzle took ("rounds", the mean) and how many kept a crossing that
// spells a listed word again or a rude word ("unclean", a share).  The
// runs named place-once/ place once, kept whatever the words spell, for
// the time without the rounds.
//
// Usage: place_bench [benchmark flags] [LIST.txt | DIR]...
// Without lists, words-20.txt and words-50.txt are read from bench/words.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_words.h"
#include "engine/place.h"
#include "platform/random.h"

namespace
{

namespace fs = std::filesystem;

const std::vector<std::string> bench_lists = {"words-20", "words-50"};

// The first seed of a run; its puzzles take seeds one after another, so
// that the repetitions are different puzzles, and a run placed once takes
// the seeds of the same run with rounds.
constexpr std::uint64_t bench_first_seed = 20261220;

void bench_place(benchmark::State &state, std::vector<std::string> words, std::string shape,
                 unsigned directions, int rounds, std::shared_ptr<std::uint64_t> seed)
{
    PlaceOptions o;
    o.directions = directions;
    o.cols = o.rows = 15;
    o.rounds = rounds;
    if (!shape.empty() && !shape_named(shape, o.shape).ok()) {
        state.SkipWithError("no such shape");
        return;
    }
    long cells = 0, in_mask = 0, made = 0, placements = 0, again = 0, unclean = 0;
    for (auto _ : state) {
        Puzzle p;
        rnd_seed((*seed)++);
        if (!place_make(words, o, p).ok())
            continue;
        ++made;
        placements += place_rounds().rounds;
        again += place_rounds().rounds > 1;
        unclean += !place_rounds().clean();
        cells += p.cols * p.rows;
        int n = 0;
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x)
                n += p.in_mask(x, y);
        in_mask += n;
        benchmark::DoNotOptimize(p.letters.data());
    }
    state.counters["made"] = static_cast<double>(made);
    state.counters["cells"] = made ? static_cast<double>(cells) / made : 0;
    state.counters["in_mask"] = made ? static_cast<double>(in_mask) / made : 0;
    state.counters["rounds"] = made ? static_cast<double>(placements) / made : 0;
    state.counters["again"] = made ? static_cast<double>(again) / made : 0;
    state.counters["unclean"] = made ? static_cast<double>(unclean) / made : 0;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<BenchWords> lists;
    for (int a = 1; a < argc; ++a) {
        fs::path p = argv[a];
        if (fs::is_directory(p))
            bench_words_add_dir(p, bench_lists, lists);
        else if (fs::is_regular_file(p))
            lists.push_back(bench_words_read(p));
        else
            std::fprintf(stderr, "place_bench: %s: no such word list\n", argv[a]);
    }
    if (argc < 2)
        bench_words_add_dir(bench_words_dir(), bench_lists, lists);

    // Level 1 in the square too: the directions of the faithful child
    // puzzle, as level 3 has those of the adult one.
    const unsigned levels[] = {0, PLACE_LEVEL_1, PLACE_LEVEL_2, PLACE_LEVEL_3};
    for (const BenchWords &list : lists)
        for (const char *shape : {"square", "heart", "star"})
            for (int level = std::strcmp(shape, "square") == 0 ? 1 : 2; level <= 3; ++level)
                for (int rounds : {PLACE_ROUNDS, 1})
                    benchmark::RegisterBenchmark(
                        (std::string(rounds > 1 ? "place/" : "place-once/") + list.name + "/" +
                         shape + "/level" + std::to_string(level))
                            .c_str(),
                        bench_place, list.words, std::string(shape), levels[level], rounds,
                        std::make_shared<std::uint64_t>(bench_first_seed))
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1)
                        ->Repetitions(101)
                        ->ReportAggregatesOnly(true);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
