// Fuzzes a puzzle file through the whole program: loaded, assembled,
// printed and saved.  The printout holds no control byte but its own
// layout codes, the saved file reads back as the puzzle in memory, and
// loading it (assembly included) gives the same puzzle again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/print.h"
#include "engine/puzzle.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/script.h"
#include "state/state.h"
#include "storage/storage.h"
#include "tests/fuzz/fuzz.h"

using namespace state;

namespace
{

PuzFile loaded, again;

// The puzzle in memory as the user sees it: title, words, and the part of
// the grid between its outermost letters.  Trimming may leave some empty
// columns or rows at the left or top edge and cut them on the next load.
struct Grid {
    std::string text;
    void take()
    {
        text = std::string(nam) + '\n' + std::to_string(i) + '\n';
        for (int k = 1; k <= i; ++k)
            text += std::string(w[k]) + '\n' + wd[k] + '\n';
        int x0 = hr + 1, x1 = 0, y0 = vt + 1, y1 = 0;
        for (int y = 1; y <= vt; ++y)
            for (int x = 1; x <= hr; ++x)
                if (plot[x][y]) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                text += std::to_string(plot[x][y]) + ',' + std::to_string(ends[x][y]) + ',' +
                        std::to_string(sides[x][y]) + (x == x1 ? '\n' : ' ');
    }
    bool operator==(const Grid &o) const { return text == o.text; }
};

void chain_fuzz_fail(const char *what) { fuzz_fail("chain_fuzz", what); }

// What write puts on its stream, as a string.
std::string chain_fuzz_capture(const std::function<bool(std::FILE *)> &write)
{
    std::string text;
    if (!files_render(write, text))
        chain_fuzz_fail("writing to memory failed");
    return text;
}

// Loads text as load_puzzle does: parsed, made the puzzle, assembled.
bool chain_fuzz_load(const std::string &text, PuzFile &f)
{
    Status parsed = puzfile_parse(text.data(), text.size(), f);
    if (!parsed.ok()) {
        if (parsed.why() == "unknown error")
            chain_fuzz_fail("refused without a reason");
        return false;
    }
    state_reset();
    state_alloc_matrices();
    puzfile_commit(f);
    assemble_solution();
    assemble_puzzle();
    return true;
}

// The pages on a file: only line ends, backspaces and form feeds below
// the blank, and the one code that puts the line spacing back at the end.
void chain_fuzz_check_pages(const std::string &pages)
{
    static const std::string spacing_back = "\x1b"
                                            "3\x1e";
    if (pages.size() < spacing_back.size() || pages.compare(pages.size() - 3, 3, spacing_back) != 0)
        chain_fuzz_fail("the solution page does not end with its spacing code");
    for (std::size_t k = 0; k + 3 < pages.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(pages[k]);
        bool layout = c == '\r' || c == '\n' || c == '\b' || c == '\f';
        if ((c < 0x20 && !layout) || c == 0x7F)
            chain_fuzz_fail("a control byte from the puzzle reached the printout");
    }
}

// The file as read back against the puzzle in memory it was written from.
void chain_fuzz_compare(const PuzFile &f)
{
    const Puzzle p = puzzle_grid_from_state();
    if (f.puzzle.title != p.title)
        chain_fuzz_fail("title changed");
    if (f.puzzle.words.size() != p.words.size() || f.puzzle.cols != p.cols ||
        f.puzzle.rows != p.rows)
        chain_fuzz_fail("size changed");
    for (int k = 1; k <= i; ++k)
        if (f.w[k - 1] != w[k] || f.wd[k - 1] != wd[k])
            chain_fuzz_fail("word changed");
    if (f.puzzle.letters != p.letters || f.puzzle.ends != p.ends || f.puzzle.sides != p.sides)
        chain_fuzz_fail("grid changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ScriptBackend script;
    console_reset();
    console_set_backend(&script);
    if (!chain_fuzz_load(std::string(reinterpret_cast<const char *>(data), size), loaded)) {
        console_set_backend(nullptr);
        return 0;
    }
    // The printout, as the text export writes it.
    tbpuz = static_cast<i16>((76 - 3 * hr) / 2);
    chain_fuzz_check_pages(chain_fuzz_capture([](std::FILE *out) {
        const Puzzle p = puzzle_from_state();
        print_puzzle(out, p);
        print_word_list(out, p);
        print_solution(out);
        return true;
    }));

    std::string file_text = chain_fuzz_capture(puzfile_write);
    if (Status parsed = puzfile_parse(file_text.data(), file_text.size(), again); !parsed.ok()) {
        std::fprintf(stderr, "chain_fuzz: %s\n", parsed.why().c_str());
        chain_fuzz_fail("the saved file was refused");
    }
    chain_fuzz_compare(again);

    // Loaded again, it is the same puzzle: the same words, in the same
    // places to each other.
    static Grid before;
    before.take();
    if (!chain_fuzz_load(file_text, again))
        chain_fuzz_fail("the saved file was refused on its second load");
    static Grid after;
    after.take();
    if (!(before == after))
        chain_fuzz_fail("the puzzle changed on its second load");
    console_set_backend(nullptr);
    return 0;
}
