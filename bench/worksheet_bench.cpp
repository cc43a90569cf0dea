// The worksheet of a 25 x 99 puzzle of 200 words with its answer key: the
// page geometry alone, and the whole PDF.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

namespace
{

// A full grid with 200 words in all four directions, both ways round.
Puzzle worksheet_bench_puzzle()
{
    Puzzle p;
    p.title = "ANIMALS OF THE FARM AND THE FOREST";
    p.resize(25, 99);
    for (int k = 0; k < p.cols * p.rows; ++k) {
        p.letters[static_cast<std::size_t>(k)] = static_cast<unsigned char>('A' + (k * 7) % 26);
        p.filler[static_cast<std::size_t>(k)] = k % 4 == 0;
    }
    const int sx[4] = {1, 0, 1, -1}, sy[4] = {0, 1, 1, 1};
    for (int k = 0; k < 200; ++k) {
        const int d = k % 4, len = 3 + k % 8;
        int x = 1 + (k * 11) % (p.cols - len), y = 1 + (k * 13) % (p.rows - len);
        if (d == 3)
            x += len - 1;
        PuzzleWord w{"", "", x, y, sx[d], sy[d]};
        if (k % 2)
            w = PuzzleWord{"", "", x + (len - 1) * sx[d], y + (len - 1) * sy[d], -sx[d], -sy[d]};
        for (int c = 0; c < len; ++c)
            w.shown += static_cast<char>('A' + (k + c * 5) % 26);
        w.placed = w.shown;
        p.words.push_back(w);
    }
    return p;
}

void worksheet_bench_layout(benchmark::State &state)
{
    const Puzzle p = worksheet_bench_puzzle();
    for (auto _ : state)
        benchmark::DoNotOptimize(worksheet_layout(p, WorksheetOptions{}));
}

void worksheet_bench_pdf(benchmark::State &state)
{
    const Puzzle p = worksheet_bench_puzzle();
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state)
        if (Status s = worksheet_write_pdf(p, WorksheetOptions{}, fd); !s.ok())
            state.SkipWithError(s.why().c_str());
    ::close(fd);
}

} // namespace

BENCHMARK(worksheet_bench_layout)->Unit(benchmark::kMillisecond);
BENCHMARK(worksheet_bench_pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
