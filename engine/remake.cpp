// Grid sizing and word placement: the words longest first, a grid sized from
// their letters, blind random placement that grows the grid when a word will
// not fit, then trimming, the solution and the filled puzzle.  Where the
// placed words cross to spell a listed word a second time or a rude word,
// no fill can mend it: the words are placed again, the generator going on,
// for a bounded number of rounds, and the best placement is kept.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/random.h"
#include "state/state.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

// Attempts between two presents of the screen while one word is placed.
constexpr unsigned TICK_EVERY = 4096;

// Seconds a word may take before the patience notice appears.
constexpr long PATIENCE = 4;

// The place of each word of the round being placed: its first cell as
// written and the step, in the order of w.
struct RemakePlace {
    int x, y, dx, dy;
};
RemakePlace remake_places[WORD_ROWS];

// The direction code (0..3) of a place's step.
int remake_code(const RemakePlace &at)
{
    return at.dy == 0 ? 0 : at.dx == 0 ? 1 : at.dx > 0 ? 2 : 3;
}
// Where the word being placed again lay.
RemakePlace remake_lifted;
// Words that found no other place when placed again, in this remake.
unsigned char remake_stuck[WORD_ROWS];

// Set while words are placed again: a word then turns to the next direction
// whenever it does not fit, and where the grid cannot grow (the first word,
// or the last row reached) it gives up, without a word on the screen.
bool remake_again = false;

// A placement kept while the next round is placed: grid, marks and the
// words as placement left them.
struct RemakeKept {
    i16 hr, vt;
    unsigned char plot[GRID_X][GRID_Y];
    i16 ends[GRID_X][GRID_Y], sides[GRID_X][GRID_Y];
    char w[WORD_ROWS][TEXT_LEN];
    RemakePlace places[WORD_ROWS];
};
RemakeKept remake_kept;

RemakeRounds remake_last;

// Largest s with s * s <= n.
int isqrt(int n)
{
    int s = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (s > 0 && s * s > n)
        --s;
    while ((s + 1) * (s + 1) <= n)
        ++s;
    return s;
}

// Reverses the first len characters of word.
void reverse_word(char *word, int len) { std::reverse(word, word + len); }

bool word_4_to_6() { return j >= 4 && j <= 6; }

// The direction after k, cyclically in 1..dirs: (k mod dirs) + 1.
i16 next_direction(int k) { return static_cast<i16>(k >= dirs ? 1 : k + 1); }

// The patience notice of a word that takes long to place.
void remake_notice()
{
    console_gotoxy(15, 23);
    console_textcolor(YELLOW);
    console_cputs("==> THE PROGRAM IS ");
    console_textcolor(WHITE);
    console_cputs("NOT");
    console_textcolor(YELLOW);
    console_cputs(" HUNG UP!  PLEASE BE PATIENT . . .");
    console_textcolor(LIGHTGRAY);
    console_present();
}

// The placement forms of words 1..i as they were handed to remake, put back
// when no puzzle is made.
char remake_words[WORD_ROWS][TEXT_LEN];

// The grid cannot hold the words: no puzzle is made.  A puzzle that was in
// memory no longer matches the sizes (nor, after an edit, the list), so it
// is given up whole rather than left half-replaced; this is so already
// while the message waits for its key.  The list stays as it was typed, to
// be shortened in the list editor.
void remake_give_up()
{
    if (prev) {
        prev = 0;
        saved = 1;
    }
    std::memcpy(w[1], remake_words[1], static_cast<std::size_t>(i) * TEXT_LEN);
    list_kept = 1;
    dialog_wait_key();
}

// One placement attempt in the direction of d.
void remake_attempt()
{
    switch (d) {
    case 1:
        horizontal();
        break;
    case 2:
        vertical();
        break;
    case 3:
        leftdiag();
        break;
    default:
        rightdiag();
        break;
    }
}

// Places word j, growing the grid while it will not fit; false when the grid
// reached its row limit, or, placing again, when the word does not fit.
bool remake_place_word()
{
    long start = console_seconds();
    bool notice = false;
    unsigned attempts = 0;
    // Both readings of the word, so that turning it round after every adult
    // attempt is one copy.
    char straight[TEXT_LEN], turned[TEXT_LEN];
    std::memcpy(straight, w[j], TEXT_LEN);
    std::memcpy(turned, w[j], TEXT_LEN);
    reverse_word(turned, l);
    bool reversed = false;
    ct = 0;
    do {
        sw = 0;
        do {
            if (!notice && console_seconds() - start > PATIENCE) {
                remake_notice();
                notice = true;
            }
            remake_attempt();
            if (difficulty) {
                reversed = !reversed;
                std::memcpy(w[j], reversed ? turned : straight, TEXT_LEN);
            }
            ++sw;
            if (++attempts % TICK_EVERY == 0)
                console_tick();
        } while (sw < 2 && no == 1);
        ++ct;
        if (remake_again && ct == 4 * hr * vt && no == 1 && (j == 1 || vt >= MAX_ROWS))
            return false;
        if (ct == 4 * hr * vt && no == 1 && j != 1) {
            if (hr < MAX_COLS && expand % 2 == 0)
                ++hr;
            else
                ++vt;
            if (vt >= 100) {
                beep();
                console_clrscr();
                console_textcolor(WHITE);
                console_gotoxy(10, 12);
                console_cprintf("THE PROGRAM MAXIMUM OF %d PUZZLE ", 100);
                console_cputs("LINES HAS BEEN REACHED.");
                console_gotoxy(15, 13);
                console_cputs("THE PUZZLE WILL NOT BE CREATED. PRESS ANY KEY.");
                console_textcolor(LIGHTGRAY);
                return false;
            }
            ++expand;
            ct = 0;
        }
        if (no == 1 && (!word_4_to_6() || remake_again))
            d = next_direction(d);
    } while (no == 1);
    return true;
}

// Writes word j where it fits, with the marks of direction code, and notes
// its place.  A word placed again does not go back where it lay.  Kept out
// of line: the attempts' loop around it is the hot part of placement.
[[gnu::noinline]] void remake_fits(int x1, int y1, int a1, int a2, int code)
{
    if (remake_again && remake_lifted.x == x1 && remake_lifted.y == y1 && remake_lifted.dx == a1 &&
        remake_lifted.dy == a2) {
        no = 1;
        return;
    }
    dir = static_cast<i16>(code);
    remake_places[j] = RemakePlace{x1, y1, a1, a2};
    place_word(&x1, &y1, a1, a2);
}

// The proposed start and the fit test of one attempt; writes the word when
// it fits.
void remake_try(int x, int y, int a1, int a2, int code)
{
    int x1, y1;
    find_place(&x, &y, &x1, &y1, a1, a2);
    if (no != 1)
        remake_fits(x1, y1, a1, a2, code);
}

// Places words 1..i in the grid as sized: false when one will not fit.
bool remake_place_all()
{
    expand = 0;
    d1 = static_cast<i16>(rnd_range(dirs));
    ch = static_cast<i16>(rnd_range(2));
    erase_plot();
    erase_ends();
    erase_sides();
    for (v = 1; v <= dirs; ++v)
        dird[v] = 0;

    for (j = 1; j <= i; ++j) {
        console_gotoxy(15, 23);
        console_clreol();
        l = static_cast<i16>(std::strlen(w[j]));
        cn = 0;
        d1 = next_direction(d1);
        if (word_4_to_6())
            for (v = 1; v <= dirs; ++v)
                if (dird[v] == 0)
                    d1 = v;
        d = d1;
        if (difficulty) {
            ch = static_cast<i16>(ch % 2 + 1);
            if (ch == 2)
                reverse_word(w[j], l);
        }
        console_gotoxy(39, 21);
        console_cprintf("%d", j);
        console_tick();

        if (!remake_place_word())
            return false;
        dird[d] = 1;
        console_gotoxy(35, 21);
        console_cputs("          ");
    }
    return true;
}

// What the words placed cross to spell on their own cells; runs gets the
// runs found.  changed, when given, holds the cells that are all that
// changed since the last call, the grid's size the same.
FillCrossings remake_crossings(std::vector<FillRun> &runs,
                               const std::vector<std::size_t> *changed = nullptr)
{
    // Built in place round after round: only the word cells and the words'
    // places are read.
    static Puzzle p;
    p.settings.char_set = char_set;
    p.cols = hr;
    p.rows = vt;
    p.letters.resize(static_cast<std::size_t>(hr) * static_cast<std::size_t>(vt));
    p.filler.resize(p.letters.size());
    for (int y = 1; y <= vt; ++y)
        for (int x = 1; x <= hr; ++x) {
            p.letters[p.at(x, y)] = plot[x][y];
            p.filler[p.at(x, y)] = plot[x][y] == 0;
        }
    p.words.resize(static_cast<std::size_t>(i));
    for (int k = 1; k <= i; ++k) {
        PuzzleWord &word = p.words[static_cast<std::size_t>(k - 1)];
        const RemakePlace &at = remake_places[k];
        word.placed = w[k];
        word.x = at.x;
        word.y = at.y;
        word.dx = at.dx;
        word.dy = at.dy;
    }
    return fill_crossings(p, &runs, changed);
}

// Copies the columns 0..hr + 1 of a grid array, rows 0..vt + 1: all that
// placement writes.
template <class T> void remake_copy_grid(T (&to)[GRID_X][GRID_Y], const T (&from)[GRID_X][GRID_Y])
{
    const int last = std::min<int>(hr + 1, GRID_X - 1);
    const std::size_t rows = static_cast<std::size_t>(std::min<int>(vt + 2, GRID_Y));
    for (int x = 0; x <= last; ++x)
        std::memcpy(to[x], from[x], rows * sizeof from[x][0]);
}

// Empties columns 0..hr + 1, rows 0..vt + 1 of the grid and its marks.
void remake_clear_grid()
{
    const int last = std::min<int>(hr + 1, GRID_X - 1);
    const std::size_t rows = static_cast<std::size_t>(std::min<int>(vt + 2, GRID_Y));
    for (int x = 0; x <= last; ++x) {
        std::memset(plot[x], 0, rows * sizeof plot[x][0]);
        std::memset(ends[x], 0, rows * sizeof ends[x][0]);
        std::memset(sides[x], 0, rows * sizeof sides[x][0]);
    }
}

void remake_keep()
{
    remake_kept.hr = hr;
    remake_kept.vt = vt;
    remake_copy_grid(remake_kept.plot, plot);
    remake_copy_grid(remake_kept.ends, ends);
    remake_copy_grid(remake_kept.sides, sides);
    std::memcpy(remake_kept.w[1], w[1], static_cast<std::size_t>(i) * TEXT_LEN);
    std::memcpy(remake_kept.places + 1, remake_places + 1,
                static_cast<std::size_t>(i) * sizeof remake_places[0]);
}

void remake_take_kept()
{
    // The grid may have grown since: what lies beyond the kept size goes.
    remake_clear_grid();
    hr = remake_kept.hr;
    vt = remake_kept.vt;
    remake_copy_grid(plot, remake_kept.plot);
    remake_copy_grid(ends, remake_kept.ends);
    remake_copy_grid(sides, remake_kept.sides);
    std::memcpy(w[1], remake_kept.w[1], static_cast<std::size_t>(i) * TEXT_LEN);
    std::memcpy(remake_places + 1, remake_kept.places + 1,
                static_cast<std::size_t>(i) * sizeof remake_places[0]);
}

// The words to lift out so that no run of runs is left whole
// (fill_words_to_lift), as indexes of w.
std::vector<int> remake_words_to_lift(const std::vector<FillRun> &runs)
{
    static std::vector<FillRun> words;
    static std::vector<unsigned char> stuck;
    words.resize(static_cast<std::size_t>(i));
    stuck.resize(static_cast<std::size_t>(i));
    for (int k = 1; k <= i; ++k) {
        const RemakePlace &at = remake_places[k];
        words[static_cast<std::size_t>(k - 1)] =
            FillRun{at.x, at.y, at.dx, at.dy, static_cast<int>(std::strlen(w[k]))};
        stuck[static_cast<std::size_t>(k - 1)] = remake_stuck[k];
    }
    std::vector<int> out = fill_words_to_lift(runs, words, stuck, hr, vt);
    for (int &k : out)
        ++k;
    return out;
}

// The cells of word k where it lies, as indexes of a grid hr wide, added
// to cells.
void remake_cells_of(int k, std::vector<std::size_t> &cells)
{
    const RemakePlace &at = remake_places[k];
    const int len = static_cast<int>(std::strlen(w[k]));
    for (int n = 0; n < len; ++n)
        cells.push_back(static_cast<std::size_t>(at.y + n * at.dy - 1) *
                            static_cast<std::size_t>(hr) +
                        static_cast<std::size_t>(at.x + n * at.dx - 1));
}

// Takes the words of lift out of the grid: their letters and the marks of
// their direction go from their cells (and from the cells below, where
// inner letters mark them), and every other word through those cells, or
// above them, is written again there with its own letters and marks.
void remake_take_out(const std::vector<int> &lift)
{
    static bool touched[GRID_X][GRID_Y];
    static std::vector<std::pair<int, int>> cells;
    cells.clear();
    auto touch = [](int x, int y) {
        if (!touched[x][y]) {
            touched[x][y] = true;
            cells.emplace_back(x, y);
        }
    };
    for (int k : lift) {
        const RemakePlace &at = remake_places[k];
        const int len = static_cast<int>(std::strlen(w[k]));
        for (int n = 0; n < len; ++n) {
            touch(at.x + n * at.dx, at.y + n * at.dy);
            touch(at.x + n * at.dx, at.y + n * at.dy + 1);
        }
    }
    // The words to write again, with their letters as they lie.
    static std::vector<int> again;
    static char letters[WORD_ROWS][TEXT_LEN];
    again.clear();
    std::size_t next = 0;
    for (int k = 1; k <= i; ++k) {
        if (next < lift.size() && lift[next] == k) {
            ++next;
            continue;
        }
        const RemakePlace &at = remake_places[k];
        const int len = static_cast<int>(std::strlen(w[k]));
        bool through = false;
        for (int n = 0; n < len && !through; ++n)
            through = touched[at.x + n * at.dx][at.y + n * at.dy] ||
                      touched[at.x + n * at.dx][at.y + n * at.dy + 1];
        if (!through)
            continue;
        again.push_back(k);
        for (int n = 0; n < len; ++n)
            letters[k][n] = static_cast<char>(plot[at.x + n * at.dx][at.y + n * at.dy]);
    }
    for (int k : lift) {
        const RemakePlace &at = remake_places[k];
        const int len = static_cast<int>(std::strlen(w[k]));
        const int code = remake_code(at);
        const i16 first = static_cast<i16>(0x01 << code), last = static_cast<i16>(0x10 << code);
        for (int n = 0; n < len; ++n) {
            const int x = at.x + n * at.dx, y = at.y + n * at.dy;
            plot[x][y] = 0;
            ends[x][y] = static_cast<i16>(ends[x][y] & ~(first | last));
            sides[x][y] = static_cast<i16>(sides[x][y] & ~first);
            if (code > 0)
                sides[x][y + 1] = static_cast<i16>(sides[x][y + 1] & ~last);
        }
    }
    for (const auto &[x, y] : cells)
        touched[x][y] = false;
    // place_word writes w[j]: the letters as they lie stand in for it.
    for (int k : again) {
        j = static_cast<i16>(k);
        const RemakePlace at = remake_places[j];
        char kept[TEXT_LEN];
        l = static_cast<i16>(std::strlen(w[j]));
        std::memcpy(kept, w[j], static_cast<std::size_t>(l));
        std::memcpy(w[j], letters[j], static_cast<std::size_t>(l));
        dir = static_cast<i16>(remake_code(at));
        int x = at.x, y = at.y;
        place_word(&x, &y, at.dx, at.dy);
        std::memcpy(w[j], kept, static_cast<std::size_t>(l));
    }
}

// Lifts the words of lift out of the grid and places them again, longest first,
// each from a random direction and reading, the generator going on; false
// when one of them found no place.  changed gets the cells the lifted words
// left and took.
bool remake_place_again(const std::vector<int> &lift, const char (&sorted)[WORD_ROWS][TEXT_LEN],
                        std::vector<std::size_t> &changed)
{
    changed.clear();
    for (int k : lift)
        remake_cells_of(k, changed);
    remake_take_out(lift);
    remake_again = true;
    bool placed = true;
    for (int k : lift) {
        j = static_cast<i16>(k);
        remake_lifted = remake_places[j];
        std::memcpy(w[j], sorted[j], TEXT_LEN);
        l = static_cast<i16>(std::strlen(w[j]));
        cn = 0;
        d = static_cast<i16>(rnd_range(dirs));
        if (difficulty && rnd_range(2) == 2)
            reverse_word(w[j], l);
        if (!remake_place_word()) {
            remake_stuck[j] = static_cast<unsigned char>(std::min(remake_stuck[j] + 1, 15));
            placed = false;
            break;
        }
        remake_cells_of(k, changed);
    }
    remake_again = false;
    return placed;
}

// A line of the placing screen, row 18, centred.
void remake_say(int color, const char *text)
{
    console_gotoxy(1, 18);
    console_clreol();
    console_gotoxy(41 - static_cast<int>(std::strlen(text)) / 2, 18);
    console_textcolor(color);
    console_cputs(text);
    console_textcolor(LIGHTGRAY);
}

// Places the words as sized; then, while they cross to spell what they
// should not, lifts out the words of each such run and places them again,
// round after round, and leaves the best placement in the grid.  False
// when the first placement could not place them (the message is shown).
bool remake_rounds_place()
{
    static char sorted[WORD_ROWS][TEXT_LEN];
    std::memcpy(sorted[1], w[1], static_cast<std::size_t>(i) * TEXT_LEN);
    remake_last = RemakeRounds{};
    std::memset(remake_stuck, 0, sizeof remake_stuck);
    if (!remake_place_all())
        return false;
    static std::vector<FillRun> runs;
    FillCrossings found = remake_crossings(runs);
    remake_last.rounds = 1;
    remake_last.answers = found.answers;
    remake_last.rude = found.rude;
    int best = found.count();
    bool best_in_grid = true;
    for (int round = 2; round <= remake_round_limit && best > 0; ++round) {
        char line[64];
        std::snprintf(line, sizeof line, "*** STRAY WORD: PLACING AGAIN (%d OF %d) ***", round,
                      remake_round_limit);
        remake_say(LIGHTGRAY, line);
        console_tick();
        if (best_in_grid)
            remake_keep();
        best_in_grid = false;
        remake_last.rounds = round;
        const std::vector<int> lifted = remake_words_to_lift(runs);
        const i16 was_hr = hr, was_vt = vt;
        static std::vector<std::size_t> changed;
        if (!remake_place_again(lifted, sorted, changed)) {
            // Back to the best, and its runs, for the next round.
            remake_take_kept();
            best_in_grid = true;
            remake_crossings(runs);
            continue;
        }
        // Where the grid grew, every cell has a new index: all is read.
        found = remake_crossings(runs, hr == was_hr && vt == was_vt ? &changed : nullptr);
        // Words that brought no better placement are lifted last.
        if (found.count() >= best)
            for (int k : lifted)
                remake_stuck[k] = static_cast<unsigned char>(std::min(remake_stuck[k] + 1, 15));
        if (found.count() < best) {
            best = found.count();
            best_in_grid = true;
            remake_last.answers = found.answers;
            remake_last.rude = found.rude;
        }
    }
    if (!best_in_grid)
        remake_take_kept();
    if (!remake_last.clean()) {
        char line[80];
        std::snprintf(line, sizeof line,
                      "*** STRAY WORDS IN EVERY PLACEMENT: THE BEST OF %d IS KEPT ***",
                      remake_last.rounds);
        remake_say(YELLOW, line);
        console_delay(2000);
    }
    return true;
}

} // namespace

int remake_round_limit = REMAKE_ROUNDS;

const RemakeRounds &remake_rounds() { return remake_last; }

// The side of a square grid for n letters: the square root of n times 1.2,
// truncated as the extended-precision product of the double nearest 1.2
// truncates it (a whole-number product comes out one lower).
int remake_root_size(int n)
{
    int s = isqrt(n);
    if (s > 0 && s * s == n && s % 5 == 0)
        return 6 * s / 5 - 1;
    return isqrt(36 * n) / 5;
}

// The rows of a grid 25 wide for q = letters / 25, truncated the same way.
int remake_line_size(int q)
{
    if (q > 0 && q % 5 == 0)
        return 6 * q / 5 - 1;
    return 6 * q / 5;
}

void remake_start_size(int letters, int longest, int &cols, int &rows)
{
    cols = MAX_COLS;
    rows = longest;
    if (longest < 26)
        cols = rows = longest;
    if (cols * rows < letters && isqrt(letters) > longest) {
        cols = rows = remake_root_size(letters);
        if (cols > MAX_COLS) {
            cols = MAX_COLS;
            rows = remake_line_size(letters / 25);
        }
    }
}

// Makes a new puzzle from words 1..i - 1.
void remake()
{
    dirs = difficulty ? 4 : 2;
    --i;
    // Its grid is of every cell, without a message, its places read back.
    masked = 0;
    hidden_msg[0] = '\0';
    puz_seed = 0;
    std::memset(word_at, 0, sizeof word_at);

    count = max = max1 = 0;
    for (j = 1; j <= i; ++j) {
        l = static_cast<i16>(std::strlen(w[j]));
        l2 = static_cast<i16>(std::strlen(wd[j]));
        count = static_cast<i16>(count + l);
        max = std::max(max, l);
        max1 = std::max(max1, l2);
    }

    if (i > 0)
        std::memcpy(remake_words[1], w[1], static_cast<std::size_t>(i) * TEXT_LEN);
    sort_by_size();
    console_clrscr();
    console_gotoxy(1, 12);
    console_cprintf("*** %d *** WORDS.", i);
    console_gotoxy(33, 20);
    console_cputs("*** FIGURING ***");
    console_tick();

    int cols, rows;
    remake_start_size(count, max, cols, rows);
    hr = static_cast<i16>(cols);
    vt = static_cast<i16>(rows);

    if (vt >= 100) {
        // Below the word count, and no longer "figuring".
        beep();
        console_gotoxy(1, 20);
        console_clreol();
        console_textcolor(WHITE);
        console_gotoxy(10, 14);
        console_cprintf("THE PROGRAM MAXIMUM OF %d PUZZLE LINES HAS BEEN REACHED.\r\n", 101);
        console_gotoxy(15, 15);
        console_cputs("THE PUZZLE WILL NOT BE CREATED.  PRESS ANY KEY.");
        console_textcolor(LIGHTGRAY);
        remake_give_up();
        return;
    }

    if (!remake_rounds_place()) {
        remake_give_up();
        return;
    }

    assemble_solution();
    assemble_puzzle();
    if (sort_flag)
        sort_word_list();
    prev = 1;
    saved = 0;
    list_kept = 0;
}

// Sorts words 1..i of w longest first; equal lengths keep their order.
void sort_by_size()
{
    console_clrscr();
    console_gotoxy(30, 12);
    console_cputs("*** SORTING BY SIZE ***");
    // A stable sort gives exactly the order of the exchange sort the list
    // is defined by, without its quadratic copying.
    int order[WORD_ROWS], len[WORD_ROWS];
    for (int k = 1; k <= i; ++k) {
        order[k] = k;
        len[k] = static_cast<int>(std::strlen(w[k]));
    }
    std::stable_sort(order + 1, order + i + 1, [&](int a, int b) { return len[a] > len[b]; });
    static char sorted[WORD_ROWS][TEXT_LEN];
    for (int k = 1; k <= i; ++k)
        std::memcpy(sorted[k], w[order[k]], TEXT_LEN);
    for (int k = 1; k <= i; ++k)
        std::memcpy(w[k], sorted[k], TEXT_LEN);
    console_clrscr();
}

// Sorts words 1..i of wd alphabetically, byte by byte as unsigned values, for
// the printed word list.
void sort_word_list()
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cputs("*** ALPHABETICAL SORTING ***");
    int order[WORD_ROWS];
    for (int k = 1; k <= i; ++k)
        order[k] = k;
    // strcmp compares as unsigned char: code page 437 letters sort after Z.
    std::stable_sort(order + 1, order + i + 1,
                     [](int a, int b) { return std::strcmp(wd[a], wd[b]) < 0; });
    static char sorted[WORD_ROWS][TEXT_LEN];
    for (int k = 1; k <= i; ++k)
        std::memcpy(sorted[k], wd[order[k]], TEXT_LEN);
    for (int k = 1; k <= i; ++k)
        std::memcpy(wd[k], sorted[k], TEXT_LEN);
    console_gotoxy(1, 12);
    console_cputs("                            ");
}

// Empties the letters of columns 1..26, rows 1..101; column 0 and row 0 stay.
void erase_plot()
{
    for (int x = 1; x < GRID_X; ++x)
        std::memset(&plot[x][1], 0, sizeof plot[x] - sizeof plot[x][0]);
}

// Clears the end marks of columns 1..26, rows 1..101.
void erase_ends()
{
    for (int x = 1; x < GRID_X; ++x)
        std::memset(&ends[x][1], 0, sizeof ends[x] - sizeof ends[x][0]);
}

// Clears the inner-letter marks of columns 1..26, rows 1..101.
void erase_sides()
{
    for (int x = 1; x < GRID_X; ++x)
        std::memset(&sides[x][1], 0, sizeof sides[x] - sizeof sides[x][0]);
}

// One attempt left to right.
void horizontal()
{
    int x = rnd_range(hr - l + 1);
    int y = rnd_range(vt);
    remake_try(x, y, 1, 0, 0);
}

// One attempt top to bottom.
void vertical()
{
    int x = rnd_range(hr);
    int y = rnd_range(vt - l + 1);
    remake_try(x, y, 0, 1, 1);
}

// One attempt down and to the right.
void leftdiag()
{
    int x = rnd_range(hr - l + 1);
    int y = rnd_range(vt - l + 1);
    remake_try(x, y, 1, 1, 2);
}

// One attempt down and to the left: never from the rightmost column nor the
// top row.
void rightdiag()
{
    int x = hr - rnd_range(hr - l);
    int y = rnd_range(vt - l) + 1;
    remake_try(x, y, -1, 1, 3);
}

// The fit test of word j from (x, y) by steps (a1, a2): no = 0 when it fits.
// In adult mode a later word must cross an earlier one until its fit tests
// reach four times the cells of the grid.
void find_place(int *x, int *y, int *x1, int *y1, int a1, int a2)
{
    *x1 = *x;
    *y1 = *y;
    if (cn < 32767) // the count stays at its limit rather than wrapping
        ++cn;
    // The cells lie on a line, so the word is inside the grid when its first
    // and last cells are; a word that is not fails as it would at its first
    // cell outside.
    const int last_x = *x + (l - 1) * a1, last_y = *y + (l - 1) * a2;
    if (l > 0 && (*x < 1 || *x > hr || *y < 1 || *y > vt || last_x < 1 || last_x > hr ||
                  last_y < 1 || last_y > vt)) {
        no = 1;
        return;
    }
    const unsigned char *word = reinterpret_cast<const unsigned char *>(w[j]);
    const unsigned char *cell = &plot[*x][*y];
    const int stride = a1 * GRID_Y + a2;
    bool crossed = false;
    for (int k = 0; k < l; ++k, cell += stride) {
        if (*cell == word[k]) {
            if (!difficulty) {
                no = 1;
                return;
            }
            crossed = true;
        } else if (*cell != 0) {
            no = 1;
            return;
        }
    }
    *x += l * a1;
    *y += l * a2;
    no = 0;
    if (difficulty && j != 1 && !crossed && cn < 4 * hr * vt)
        no = 1;
}

// Writes word j from (x1, y1) by steps (a1, a2) with the marks of direction
// dir.
void place_word(int *x1, int *y1, int a1, int a2)
{
    const i16 first = static_cast<i16>(0x01 << dir), last = static_cast<i16>(0x10 << dir);
    for (int k = 1; k <= l; ++k) {
        int x = *x1, y = *y1;
        if (k == 1)
            ends[x][y] |= first;
        if (k == l)
            ends[x][y] |= last;
        if (k != 1 && k != l) {
            sides[x][y] |= first;
            if (dir > 0)
                sides[x][y + 1] |= last;
        }
        plot[x][y] = static_cast<unsigned char>(w[j][k - 1]);
        *x1 += a1;
        *y1 += a2;
    }
}
