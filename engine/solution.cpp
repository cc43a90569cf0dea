// The outlined solution: for each grid row a line of letters with the side
// strokes of the circles (sln) and a line of strokes printed above it (uln),
// overstruck by the printer through backspaces.
#include <cstring>

#include "engine/engine.h"
#include "platform/console.h"
#include "state/state.h"

using namespace state;

namespace
{

// The longest line a matrix row holds, its NUL aside.
constexpr int LINE_MAX = MAT_WIDTH - 1;

// The pieces one cell adds to a line, collected before they are copied.
struct SolutionPieces {
    char text[64];
    int n = 0;
    void add(const char *piece)
    {
        std::size_t len = std::strlen(piece);
        std::memcpy(text + n, piece, len);
        n += static_cast<int>(len);
    }
};

// Appends n bytes to a line of length *len.
void solution_append(char *line, int *len, const char *text, int n)
{
    std::memcpy(line + *len, text, n);
    *len += n;
}

} // namespace

// Builds sln lines 1..vt and uln lines 1..vt + 1 from the marks of the
// trimmed grid.  Each cell's pieces return the print head to where they
// began, so a cell whose strokes would not fit in its line (with room kept
// for the letters of the cells after it) is written without its strokes.
void circle_words()
{
    for (int k = 1; k <= vt + 1; ++k) {
        char *u = mat_line(uln, k), *s = mat_line(sln, k);
        int un = 1, sn = 1;
        u[0] = s[0] = ' ';
        console_gotoxy(35, 14);
        console_cprintf("SOL %d", k);

        for (int x = 1; x <= hr; ++x) {
            const int e = ends[x][k], si = sides[x][k];
            const int eu = ends[x][k - 1], su = sides[x][k - 1];
            SolutionPieces up, before, after;
            if (e & END_FIRST_V)
                up.add("_\b");
            if (e & END_FIRST_DL) {
                up.add("/\\\b\b");
                before.add("\b/");
                after.add("/\b");
            }
            if ((e & END_FIRST_H) || (si & SIDE_H)) {
                up.add("___\b\b\b");
                before.add("___\b\b\b");
            }
            if (e & END_LAST_H) {
                after.add("\b_");
                up.add("_\b");
            }
            if ((e & END_LAST_V) && printer == 0)
                before.add("_\b");
            if (eu & END_LAST_DR)
                up.add("\\/\b\b");
            if ((eu & END_FIRST_V) || (su & SIDE_V))
                up.add("\b| |\b\b");
            if ((si & SIDE_DR) || (e & END_LAST_DR)) {
                before.add("\b\\");
                after.add("\\\b");
                up.add("\b\b\b\\  \\\b");
            }
            if (e & END_FIRST_DR) {
                up.add("\b/\\\b");
                before.add("\b\\");
                after.add("\\\b");
            }
            if ((si & SIDE_DL) || (e & END_LAST_DL)) {
                up.add("/  /\b\b\b\b");
                before.add("\b/");
                after.add("/\b");
            }
            if (eu & END_LAST_DL)
                up.add("\b\\/\b");

            const int reserve = 3 * (hr - x);
            if (k <= vt) {
                const unsigned char c = plot[x][k];
                if (masked && !in_shape[x][k]) {
                    solution_append(s, &sn, "   ", 3); // outside the shape
                } else if (!c) {
                    solution_append(s, &sn, "+  ", 3);
                } else {
                    if (e & END_FIRST_H)
                        before.add("\b[");
                    if ((e & END_FIRST_V) || (si & SIDE_V) || (e & END_LAST_V)) {
                        before.add("\b|");
                        after.add("|\b");
                    }
                    if (e & END_LAST_H)
                        after.add("]\b");
                    // A control byte would be a printer code: it prints as "?".
                    const char letter = c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
                    if (sn + before.n + 1 + after.n + 2 + reserve <= LINE_MAX) {
                        solution_append(s, &sn, before.text, before.n);
                        solution_append(s, &sn, &letter, 1);
                        solution_append(s, &sn, after.text, after.n);
                    } else {
                        solution_append(s, &sn, &letter, 1);
                    }
                    solution_append(s, &sn, "  ", 2);
                }
            }
            if (un + up.n + 3 + reserve <= LINE_MAX)
                solution_append(u, &un, up.text, up.n);
            solution_append(u, &un, "   ", 3);
        }
        u[un] = '\0';
        s[sn] = '\0';
        console_gotoxy(35, 14);
        console_cputs("    ");
        console_tick();
    }
}
