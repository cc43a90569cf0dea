// The worksheet of a 25 x 99 puzzle of 200 words with its answer key: the
// page geometry alone, and the whole PDF; and the same puzzle in the shape
// of a heart with a hidden message, its outline drawn and its message's
// cells tinted.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "engine/place.h"
#include "engine/shapes.h"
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

// The puzzle in a heart: the cells outside it blank, and the message's
// letters in the first of the leftover cells.
Puzzle worksheet_bench_shaped()
{
    Puzzle p = worksheet_bench_puzzle();
    Shape heart;
    if (!shape_named("heart", heart).ok())
        return p;
    const ShapeMask mask = shape_mask(heart, p.cols, p.rows);
    p.mask = mask.cells;
    p.message = "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE";
    const std::string letters = place_message_letters(p.message);
    std::size_t next = 0;
    for (std::size_t k = 0; k < p.letters.size(); ++k)
        if (!p.mask[k])
            p.letters[k] = ' ';
        else if (p.filler[k] && next < letters.size())
            p.letters[k] = static_cast<unsigned char>(letters[next++]);
    return p;
}

void worksheet_bench_layout(benchmark::State &state, Puzzle (*make)())
{
    const Puzzle p = make();
    for (auto _ : state)
        benchmark::DoNotOptimize(worksheet_layout(p, WorksheetOptions{}));
}

void worksheet_bench_pdf(benchmark::State &state, Puzzle (*make)())
{
    const Puzzle p = make();
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state)
        if (Status s = worksheet_write_pdf(p, WorksheetOptions{}, fd); !s.ok())
            state.SkipWithError(s.why().c_str());
    ::close(fd);
}

} // namespace

BENCHMARK_CAPTURE(worksheet_bench_layout, full, worksheet_bench_puzzle)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worksheet_bench_pdf, full, worksheet_bench_puzzle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worksheet_bench_layout, heart, worksheet_bench_shaped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worksheet_bench_pdf, heart, worksheet_bench_shaped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
