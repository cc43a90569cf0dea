// Grid sizing and word placement: the words longest first, a grid sized from
// their letters, blind random placement that grows the grid when a word will
// not fit, then trimming, the solution and the filled puzzle.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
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
// reached its row limit.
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
        if (no == 1 && !word_4_to_6())
            d = next_direction(d);
    } while (no == 1);
    return true;
}

// The proposed start and the fit test of one attempt; writes the word when
// it fits.
void remake_try(int x, int y, int a1, int a2, int code)
{
    int x1, y1;
    find_place(&x, &y, &x1, &y1, a1, a2);
    if (no != 1) {
        dir = static_cast<i16>(code);
        place_word(&x1, &y1, a1, a2);
    }
}

} // namespace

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

// Makes a new puzzle from words 1..i - 1.
void remake()
{
    dirs = difficulty ? 4 : 2;
    --i;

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

    hr = MAX_COLS;
    vt = max;
    if (max < 26)
        hr = vt = max;
    if (hr * vt < count && isqrt(count) > max) {
        hr = vt = static_cast<i16>(remake_root_size(count));
        if (hr > MAX_COLS) {
            hr = MAX_COLS;
            vt = static_cast<i16>(remake_line_size(count / 25));
        }
    }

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

        if (!remake_place_word()) {
            remake_give_up();
            return;
        }
        dird[d] = 1;
        console_gotoxy(35, 21);
        console_cputs("          ");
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
