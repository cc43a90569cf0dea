// The peak memory of a puzzle book: 1,000 puzzles taken one at a time and
// written as one PDF to /dev/null, each book in a process of its own, with
// the peak resident set size (getrusage's ru_maxrss) it reached.  Target:
// under 100 MB for each.
//
//   build/bin/book_rss [COUNT]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "worksheet/worksheet.h"

namespace
{

// A puzzle as book --random N makes them: a grid of cols x rows of
// letters, n words of 3 to 10 letters in all eight ways; different for
// every k.
Puzzle book_rss_puzzle(int k, int cols, int rows, int n)
{
    Puzzle p;
    p.title = "WORD SEARCH";
    p.resize(cols, rows);
    std::uint64_t seed = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(k + 1);
    auto next = [&](int below) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<int>(seed % static_cast<std::uint64_t>(below));
    };
    for (std::size_t c = 0; c < p.letters.size(); ++c) {
        p.letters[c] = static_cast<unsigned char>('A' + next(26));
        p.filler[c] = next(3) == 0;
    }
    for (int e = 0; e < n; ++e) {
        const int len = 3 + next(8), dx = next(3) - 1, dy = dx == 0 ? 1 - 2 * next(2) : next(3) - 1;
        int x = 1 + next(cols), y = 1 + next(rows);
        x = std::min(std::max(x, dx < 0 ? len : 1), dx > 0 ? cols - len + 1 : cols);
        y = std::min(std::max(y, dy < 0 ? len : 1), dy > 0 ? rows - len + 1 : rows);
        PuzzleWord w;
        for (int c = 0; c < len; ++c)
            w.shown += static_cast<char>('A' + next(26));
        w.placed = w.shown;
        w.x = x;
        w.y = y;
        w.dx = dx;
        w.dy = dy;
        p.words.push_back(w);
    }
    return p;
}

struct Book {
    const char *name;
    WorksheetForm form;
    int cols, rows, words;
};

// Makes and writes one book; prints its figures.  Runs in a child.
int book_rss_run(const Book &b, int count)
{
    const auto start = std::chrono::steady_clock::now();
    WorksheetOptions o;
    o.form = b.form;
    WorksheetBook book(o);
    for (int k = 0; k < count; ++k)
        if (Status s = book.add(std::to_string(k + 1), book_rss_puzzle(k, b.cols, b.rows, b.words));
            !s) {
            std::fprintf(stderr, "%s\n", s.why().c_str());
            return 1;
        }
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    const int fd = ::open("/dev/null", O_WRONLY);
    const Status s = book.write(fd);
    ::close(fd);
    if (!s) {
        std::fprintf(stderr, "%s\n", s.why().c_str());
        return 1;
    }
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-34s %5d pages  %6.1f s  peak %6.1f MB (%5.1f MB once the puzzles were in)\n",
                b.name, book.page_count(), seconds, after.ru_maxrss / 1024.0,
                before.ru_maxrss / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const Book books[] = {
        {"200 words (25 x 35), standard", WorksheetForm::STANDARD, 25, 35, 200},
        {"200 words (25 x 35), large print", WorksheetForm::LARGE, 25, 35, 200},
        {"30 words (16 x 16), standard", WorksheetForm::STANDARD, 16, 16, 30},
        {"30 words (16 x 16), large print", WorksheetForm::LARGE, 16, 16, 30},
    };
    std::printf("books of %d puzzles to /dev/null (target: under 100 MB each)\n", count);
    int status = 0;
    for (const Book &b : books) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const int done = book_rss_run(b, count);
            std::fflush(stdout);
            std::_Exit(done);
        }
        int wstatus = 0;
        if (child < 0 || waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus) ||
            WEXITSTATUS(wstatus) != 0)
            status = 1;
    }
    return status;
}
