// Definitions of the shared puzzle state and its reset.
#include "state/state.h"

#include <cstdlib>
#include <cstring>

using namespace state;

namespace state
{

// Gives the shared variables their storage and start-up values. The tables have a fixed size,
// while sln and uln are on the heap and start out null, which the functions below test. Defaults
// that are not zero, such as difficulty 1, hold only once state_reset has run; it wipes the
// matrices but keeps them allocated.
char wd[WORD_ROWS][TEXT_LEN];
char w[WORD_ROWS][TEXT_LEN];
i16 i;
char nam[TEXT_LEN];
i16 len_title;

i16 hr, vt;
unsigned char plot[GRID_X][GRID_Y];
i16 ends[GRID_X][GRID_Y];
i16 sides[GRID_X][GRID_Y];
char pln[GRID_Y][TEXT_LEN];
char *sln;
char *uln;

i16 j, l, count, max, max1, l2, dirs, d1, d, dird[5], dir, ch, sw, no, ct, cn, expand, v;

i16 masked;
unsigned char in_shape[GRID_X][GRID_Y];
unsigned char made_shape[GRID_X][GRID_Y];
char hidden_msg[MESSAGE_LEN];
char puz_theme[TEXT_LEN];
std::uint64_t puz_seed;
i16 word_at[WORD_ROWS][4];

i16 difficulty, char_set, printer, quality, sort_flag, auto_list_flag, spell_dic, mouse_state,
    maxletters;
char dicdir[14];

i16 prev, saved, change, create_flag, edit_flag, ed_list_flag, sol_flag, list_kept;

FILE *fp;
i16 tbpuz;
i16 sheet_paper;
i16 sheet_large;
i16 sheet_key;
char sheet_dest[SHEET_DEST_LEN];
i16 sheet_name_line;
i16 sheet_lower;

char flname[FLNAME_LEN];
char asc_name[FLNAME_LEN + 4];

char menu[MENU_LINES][MENU_WIDTH];
char blank[76];
i16 st, z;
i16 mouseh, mousev, button, mouse_flag, old_index;

} // namespace state

bool state_alloc_matrices()
{
    // Only a null matrix is allocated, so a second call keeps the contents, and a call after a
    // partial failure tries just the one still lacking.
    if (!sln)
        sln = static_cast<char *>(std::calloc(MAT_LINES, MAT_WIDTH));
    if (!uln)
        uln = static_cast<char *>(std::calloc(MAT_LINES, MAT_WIDTH));
    return sln && uln;
}

void state_free_matrices()
{
    // free accepts null, so this also cleans up after a half-failed allocation. The pointers must
    // become null again, or state_reset would write to freed memory.
    std::free(sln);
    std::free(uln);
    sln = uln = nullptr;
}

void state_reset_sheet()
{
    sheet_paper = sheet_large = sheet_key = sheet_lower = 0;
    sheet_name_line = 1;
    std::memset(sheet_dest, 0, sizeof sheet_dest);
}

void state_reset()
{
    std::memset(wd, 0, sizeof wd);
    std::memset(w, 0, sizeof w);
    std::memset(nam, 0, sizeof nam);
    std::memset(plot, 0, sizeof plot);
    std::memset(ends, 0, sizeof ends);
    std::memset(sides, 0, sizeof sides);
    std::memset(pln, 0, sizeof pln);
    // sln is a pointer, so sizeof would give the pointer's size; the product 101 * 400 = 40400
    // bytes is the whole matrix.
    if (sln)
        std::memset(sln, 0, MAT_LINES * MAT_WIDTH);
    if (uln)
        std::memset(uln, 0, MAT_LINES * MAT_WIDTH);
    i = len_title = hr = vt = 0;
    j = l = count = max = max1 = l2 = dirs = d1 = d = dir = ch = sw = no = ct = cn = expand = v = 0;
    std::memset(dird, 0, sizeof dird);
    masked = 0;
    std::memset(in_shape, 0, sizeof in_shape);
    std::memset(made_shape, 0, sizeof made_shape);
    std::memset(hidden_msg, 0, sizeof hidden_msg);
    std::memset(puz_theme, 0, sizeof puz_theme);
    puz_seed = 0;
    std::memset(word_at, 0, sizeof word_at);

    difficulty = 1;
    char_set = 1;
    printer = 0;
    quality = 0;
    sort_flag = 1;
    auto_list_flag = 0;
    spell_dic = 0;
    mouse_state = 0;
    maxletters = 7;
    std::strcpy(dicdir, "zbdic.fd/");
    state_reset_sheet();

    prev = change = create_flag = edit_flag = ed_list_flag = sol_flag = list_kept = 0;
    saved = 1;

    // The stream is forgotten here, not closed; whoever opened it has to close it first.
    fp = nullptr;
    tbpuz = 0;
    std::memset(flname, 0, sizeof flname);
    std::memset(asc_name, 0, sizeof asc_name);

    std::memset(menu, 0, sizeof menu);
    // 75 blanks and the NUL fill blank's 76 bytes exactly.
    std::memset(blank, ' ', 75);
    blank[75] = '\0';
    st = z = 0;
    mouseh = mousev = button = mouse_flag = 0;
    old_index = 100;
}
