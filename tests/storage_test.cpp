// Puzzle files and the disk storage menu: the file layout both ways, the
// refusal of damaged files, safe saving, the name entry, listing, deleting
// and the text export.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "platform/files.h"
#include "platform/random.h"
#include "storage/storage.h"
#include "tests/shaped_fixture.h"
#include "tests/support.h"

using namespace state;

namespace fs = std::filesystem;

namespace
{

// Every test runs in a fresh empty directory, left again afterwards.
class StorageTest : public GridgenTest
{
  protected:
    // The base SetUp runs first, and the directory change comes after it. From then on bare names
    // such as ABC.puz, and the listing of "." in files(), refer to the scratch directory.
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("storage");
    }

    // A trimmed puzzle of 5 columns and 4 rows: CAT across row 1, R0D2
    // across row 3 (a digit word, with "0" inside), a two-letter word down
    // column 1 that starts with the foreign letter 0x80.  w is longest
    // first, wd alphabetical.
    void make_puzzle()
    {
        // Word rows count from 1, so row 0 stays unused. Both lists hold the same three words in
        // different orders, which lets a test notice when the two are swapped on the way to or
        // from a file.
        std::strcpy(nam, "ANIMALS");
        i = 3;
        std::strcpy(w[1], "R0D2");
        std::strcpy(w[2], "CAT");
        std::strcpy(w[3], "\x80"
                          "A");
        std::strcpy(wd[1], "CAT");
        std::strcpy(wd[2], "R0D2");
        std::strcpy(wd[3], "\x80"
                           "A");
        hr = 5;
        vt = 4;
        // The first and the last letter of a word carry an ends mark and the letters between them
        // a sides mark. CAT therefore gets END_FIRST_H, SIDE_H, END_LAST_H, while the two-letter
        // word at the bottom has two ends and no side.
        put(1, 1, 'C', END_FIRST_H, 0);
        put(2, 1, 'A', 0, SIDE_H);
        put(3, 1, 'T', END_LAST_H, 0);
        put(2, 3, 'R', END_FIRST_H, 0);
        put(3, 3, '0', 0, SIDE_H);
        put(4, 3, 'D', 0, SIDE_H);
        put(5, 3, '2', END_LAST_H, 0);
        put(1, 3, 0x80, END_FIRST_V, 0);
        put(1, 4, 'A', END_LAST_V, 0);
        sides[4][4] = SIDE_ABOVE_DR; // a mark under a word, in an empty cell
        // These eight settings appear after the "*" of the first line as "2 2 0 3 0 1 0 1", in the
        // order printer, character set, automatic list, dictionary, difficulty, sorting, mouse,
        // quality.
        printer = 2;
        char_set = 2;
        auto_list_flag = 0;
        spell_dic = 3;
        difficulty = 0;
        sort_flag = 1;
        mouse_state = 0;
        quality = 1;
        prev = 1;
        // The puzzle counts as present but unsaved. A load started from here asks a question
        // first, so tests that want to go straight to the name entry set saved to 1 or call
        // state_reset.
        saved = 0;
    }
    // The column is the first index and the row the second, both counted from 1, the same order as
    // in the matrices themselves.
    void put(int x, int y, unsigned char c, i16 e, i16 s)
    {
        plot[x][y] = c;
        ends[x][y] = e;
        sides[x][y] = s;
    }

    // The puzzle in memory in the file layout.
    std::string written()
    {
        std::string out;
        // The real writer runs here with its output caught in a string, so tests get the exact
        // bytes without a file on disk. The check is not fatal: after a failure the caller still
        // receives whatever text was left in out.
        EXPECT_TRUE(files_render(puzfile_write, out).ok());
        return out;
    }

    static void write_file(const std::string &name, const std::string &text)
    {
        // Binary mode keeps CR LF as given, and writing a std::string passes zero bytes through,
        // which the damaged-file cases need. The stream is a temporary, so the file is flushed and
        // closed by the end of this statement and can be read on the next.
        std::ofstream(name, std::ios::binary) << text;
    }
    static std::string read_file(const std::string &name)
    {
        // A file that cannot be opened yields an empty string rather than an error, so a
        // comparison with the expected text fails on its own.
        std::ifstream in(name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Directories are listed as well as files. The iterator gives no fixed order, hence the sort;
    // it goes by bytes, which puts capitals before small letters, so ABCD.puz comes before
    // abc.puz.
    static std::vector<std::string> files()
    {
        std::vector<std::string> out;
        for (const auto &e : fs::directory_iterator("."))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Runs the load of ABC.puz; true when it ended by itself.
    bool load_abc(bool ack)
    {
        // Keys are queued before the run. A refused load waits for one more key after its message,
        // which ack supplies; a successful load takes no such key. A wrong guess shows up as a run
        // that did not end or as a key still pending.
        script.keys("ABC\r");
        if (ack)
            script.keys("x");
        return run(load_puzzle);
    }

    fs::path dir;
};

// What a refused load must leave as it was.
struct Snapshot {
    // The members are plain arrays and i16 values because operator== compares raw bytes. A pointer
    // or a std::string added here would compare addresses instead of contents.
    char nam[TEXT_LEN], w[WORD_ROWS][TEXT_LEN], wd[WORD_ROWS][TEXT_LEN];
    unsigned char plot[GRID_X][GRID_Y];
    i16 ends[GRID_X][GRID_Y], sides[GRID_X][GRID_Y];
    i16 i, hr, vt, max1, saved, prev;
    i16 settings[8];

    // Members and program variables share their names, so the "::" is what reaches the program's
    // copy. Without it, each memcpy and assignment would copy a member onto itself.
    void take()
    {
        std::memcpy(nam, ::nam, sizeof nam);
        std::memcpy(w, ::w, sizeof w);
        std::memcpy(wd, ::wd, sizeof wd);
        std::memcpy(plot, ::plot, sizeof plot);
        std::memcpy(ends, ::ends, sizeof ends);
        std::memcpy(sides, ::sides, sizeof sides);
        i = ::i, hr = ::hr, vt = ::vt, max1 = ::max1, saved = ::saved, prev = ::prev;
        // The order matches the settings on the first line of a puzzle file, so "setting 3" in a
        // failure message means the fourth number there. These names have no member of the same
        // name and need no "::".
        i16 s[8] = {printer,    char_set,  auto_list_flag, spell_dic,
                    difficulty, sort_flag, mouse_state,    quality};
        std::memcpy(settings, s, sizeof s);
    }
    // Whole arrays are compared, including cells outside the puzzle's size and word rows past the
    // last word. A refused load that wrote even one stray cell is therefore noticed.
    bool operator==(const Snapshot &o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

// Splits a file into its lines; each must end in CR LF.
std::vector<std::string> crlf_lines(const std::string &text)
{
    // Empty lines are kept as empty strings: "A\r\n\r\nB\r\n" gives "A", "", "B". Callers index
    // the result by line number and depend on that.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        EXPECT_NE(std::string::npos, end) << "a line without CR LF at byte " << pos;
        // Leaving the loop matters here: npos + 2 wraps round to 1, so the search would start over
        // near the beginning and run without end.
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// ---------------------------------------------------------------- file layout

TEST_F(StorageTest, TheWriterWritesTheLayoutLineForLine)
{
    make_puzzle();
    std::vector<std::string> lines = crlf_lines(written());
    // Two heading lines, two lines for each of 3 words, then 75 lines (25 columns of letter, ends
    // and sides) for each of 5 rows: 2 + 6 + 375 = 383. One row more than the puzzle has is
    // written. The check is fatal because the indexing below relies on the count.
    ASSERT_EQ(2u + 2 * 3 + 75 * (4 + 1), lines.size());
    EXPECT_EQ("ANIMALS*2 2 0 3 0 1 0 1", lines[0]);
    // The second line holds the word count, the columns and the rows.
    EXPECT_EQ("3 5 4", lines[1]);
    // Words come in pairs, first the entry of w and then the entry of wd with the same number, not
    // one whole list after the other.
    EXPECT_EQ("R0D2", lines[2]);
    EXPECT_EQ("CAT", lines[3]);
    EXPECT_EQ("CAT", lines[4]);
    EXPECT_EQ("R0D2", lines[5]);
    // Row 1: C with the first-letter mark, then A, T, two empty cells.
    const char *row1[] = {"C", "1", "0", "A", "0", "1", "T", "16", "0", "0", "0", "0"};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(row1[k], lines[8 + k]) << "matrix line " << k;
    // Row 3, column 3: the digit 0 of R0D2, written like an empty cell.
    std::size_t cell = 8 + 3 * (25 * 2 + 2);
    // The index is 8 + 3 * 52 = 164: two full rows of 25 cells and two cells of row 3 come first.
    // The letter and the ends line equal those of an empty cell, and the sides mark on the third
    // line is what tells the digit apart.
    EXPECT_EQ("0", lines[cell]);
    EXPECT_EQ("0", lines[cell + 1]);
    EXPECT_EQ("1", lines[cell + 2]);
}

TEST_F(StorageTest, SaveThenLoadGivesThePuzzleBack)
{
    make_puzzle();
    assemble_solution(); // the grid is trimmed already: nothing moves
    Snapshot before;
    before.take();
    // Both matrices are copied whole, since the reset and the load below work on the same memory.
    // Line k of a copy starts at (k - 1) * MAT_WIDTH.
    std::vector<char> sol(sln, sln + MAT_LINES * MAT_WIDTH), up(uln, uln + MAT_LINES * MAT_WIDTH);

    // ABC and Enter give the name, and the x answers the wait after "saved."
    script.keys("ABC\rx");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(1, saved);
    EXPECT_STREQ("ABC.asc", asc_name);
    EXPECT_EQ((std::vector<std::string>{"ABC.puz"}), files());

    // Another puzzle in memory, then the load.
    state_reset();
    ASSERT_TRUE(state_alloc_matrices());
    // Other values go where the load must write, and a Q into a cell that is empty in the saved
    // puzzle. Anything the load failed to replace or clear would then differ in the checks below.
    std::strcpy(nam, "OTHER");
    i = 1;
    std::strcpy(w[1], "XYZ");
    std::strcpy(wd[1], "XYZ");
    hr = vt = 3;
    plot[2][2] = 'Q';
    ASSERT_TRUE(load_abc(false));
    EXPECT_FALSE(script.pending());

    EXPECT_STREQ("ANIMALS", nam);
    EXPECT_EQ(3, i);
    EXPECT_EQ(5, hr);
    EXPECT_EQ(4, vt);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_STREQ(before.w[k], w[k]) << "w " << k;
        EXPECT_STREQ(before.wd[k], wd[k]) << "wd " << k;
    }
    // The file does not hold this number. The load works it out from the words: 4, the length of
    // R0D2.
    EXPECT_EQ(4, max1);
    Snapshot after;
    after.take();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(before.settings[k], after.settings[k]) << "setting " << k;
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 5; ++x) {
            // The comparison covers the marks as well as the letters, because the solution and the
            // digits are worked out from them.
            EXPECT_EQ(before.plot[x][y], plot[x][y]) << "plot " << x << "," << y;
            EXPECT_EQ(before.ends[x][y], ends[x][y]) << "ends " << x << "," << y;
            EXPECT_EQ(before.sides[x][y], sides[x][y]) << "sides " << x << "," << y;
        }
    }
    EXPECT_EQ('0', plot[3][3]);  // the digit word is whole
    EXPECT_EQ(0x80, plot[1][3]); // the foreign letter is unchanged
    EXPECT_EQ(0, plot[4][4]);    // a mark from above alone is no letter
    for (int k = 1; k <= vt; ++k)
        EXPECT_STREQ(&sol[(k - 1) * MAT_WIDTH], mat_line(sln, k)) << "solution line " << k;
    // The upper matrix has one line more than the puzzle has rows, 5 for 4.
    for (int k = 1; k <= vt + 1; ++k)
        EXPECT_STREQ(&up[(k - 1) * MAT_WIDTH], mat_line(uln, k)) << "upper line " << k;
    EXPECT_EQ(1, saved);
    EXPECT_EQ(1, prev);
    EXPECT_STREQ("ABC.asc", asc_name);
}

TEST_F(StorageTest, SaveThenLoadKeepsTheGridLetterForLetter)
{
    // A puzzle made as word entry makes it, saved, then loaded twice with
    // the generator elsewhere each time: the filler is the puzzle's own.
    std::strcpy(nam, "FARM");
    // Here the program's own generator fills the grid, unlike in make_puzzle, so there is real
    // filler between the words to compare.
    puzzle_list_to_state({"HORSE", "SHEEP", "GOAT", "DUCK", "LLAMA", "DONKEY", "COW"});
    remake();
    ASSERT_EQ(1, prev);
    // Rows 1 to vt are copied as strings; the end pointer is one past the last row. A copy is
    // needed because each load overwrites the grid lines.
    const std::vector<std::string> made(pln + 1, pln + vt + 1);
    // The file becomes abc.puz, while load_abc types ABC. The load still finds it, as no ABC.puz
    // exists and one name matches when case is ignored.
    script.keys("abc\rx");
    ASSERT_TRUE(run(save_puzzle));
    for (std::uint64_t seed : {5u, 6u}) {
        // Row 1 is blanked so that a load which leaves the old lines standing cannot pass. The
        // seed is different in each round, so filler drawn afresh from the generator would show as
        // a changed grid.
        std::strcpy(pln[1], "");
        rnd_seed(seed);
        ASSERT_TRUE(load_abc(false)) << seed;
        EXPECT_EQ(made, std::vector<std::string>(pln + 1, pln + vt + 1)) << "load " << seed;
    }
}

TEST_F(StorageTest, CellsReadByTheirMarks)
{
    // A letter counts with or without marks, a digit when its own ends or sides mark puts it
    // inside a word. SIDE_ABOVE_V speaks of the cell above, so the "0" that carries it stays
    // empty, and the bare "5" reads as empty too.
    struct Cell {
        const char *ch;
        int e, s;
        int want;
        const char *why;
    } cells[] = {
        {"A", 1, 0, 'A', "a letter"},
        {"0", 0, 0, 0, "the mark of an empty cell"},
        {"0", 0, SIDE_H, '0', "a digit 0 inside a word"},
        {"7", END_LAST_V, 0, '7', "a digit at a word's end"},
        {"5", 0, 0, 0, "an unmarked digit, as before"},
        {"0", 0, SIDE_ABOVE_V, 0, "only a mark from the cell above"},
        {"Q", 0, 0, 'Q', "an unmarked letter, as before"},
        {"\x99", END_FIRST_DR, 0, 0x99, "a foreign letter"},
    };
    // The size line gives 1 word, 8 columns and 1 row. A row still needs its 25 cells in the file,
    // so columns 9 to 25 are filled with empty ones. No extra row follows, which the parser
    // accepts.
    std::string text = "T*0 1 0 0 1 1 0 0\r\n1 8 1\r\nA\r\nA\r\n";
    for (int x = 1; x <= 25; ++x) {
        if (x <= 8)
            text += std::string(cells[x - 1].ch) + "\r\n" + std::to_string(cells[x - 1].e) +
                    "\r\n" + std::to_string(cells[x - 1].s) + "\r\n";
        else
            text += "0\r\n0\r\n0\r\n";
    }
    static PuzFile f;
    Status status = puzfile_parse(text.data(), text.size(), f);
    // The parser is called directly, without menu or screen, so its reason is printed if the text
    // is turned down.
    ASSERT_TRUE(status) << status.why();
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(cells[x - 1].want, f.puzzle.letter(x, 1)) << cells[x - 1].why;
}

TEST_F(StorageTest, AnOldLayoutFileLoadsWithTheSettingsUnchanged)
{
    // No "*", 201 word pairs, 26 columns per row; AB across row 1, CD down
    // column 3.
    std::string text = "OLD PUZZLE\r\n2 3 2\r\nAB\r\nAB\r\nCD\r\nCD\r\n";
    // Words 3 to 201 are blank pairs, 199 of them. They must be stepped over for the matrix to
    // begin at the right line.
    for (int k = 3; k <= 201; ++k)
        text += "\r\n\r\n";
    auto cell = [](const char *c, int e, int s) {
        return std::string(c) + "\r\n" + std::to_string(e) + "\r\n" + std::to_string(s) + "\r\n";
    };
    for (int y = 1; y <= 2; ++y) {
        for (int x = 1; x <= 25; ++x) {
            if (y == 1 && x == 1)
                text += cell("A", END_FIRST_H, 0);
            else if (y == 1 && x == 2)
                text += cell("B", END_LAST_H, 0);
            else if (x == 3)
                text += cell(y == 1 ? "C" : "D", y == 1 ? END_FIRST_V : END_LAST_V, 0);
            else
                text += cell("0", 0, 0);
        }
        // If this cell were not skipped, row 2 would begin with it and be shifted by one column.
        // The check of plot[1][2] below would then find the Z.
        text += cell("Z", 1, 1); // the 26th column, skipped
    }
    write_file("ABC.puz", text);
    state_reset();
    // The file holds no settings, so values unlike the defaults are put in memory to show that
    // they survive the load.
    printer = 3;
    char_set = 4;
    quality = 1;
    sort_flag = 0;
    ASSERT_TRUE(load_abc(false));
    EXPECT_STREQ("OLD PUZZLE", nam);
    EXPECT_EQ(3, printer);
    EXPECT_EQ(4, char_set);
    EXPECT_EQ(1, quality);
    EXPECT_EQ(0, sort_flag);
    // The test did not set this one: 1 is what state_reset left.
    EXPECT_EQ(1, difficulty);
    EXPECT_EQ(2, i);
    EXPECT_STREQ("CD", wd[2]);
    EXPECT_EQ('A', plot[1][1]);
    EXPECT_EQ('D', plot[3][2]);
    EXPECT_EQ(0, plot[1][2]); // not the skipped Z
    EXPECT_EQ(0, ends[1][2]);
    EXPECT_EQ(1, prev);
}

TEST_F(StorageTest, AShortSettingsTextChangesOnlyWhatItReaches)
{
    make_puzzle();
    std::string text = written();
    // Only the first line is replaced; words and grid stay good. The 4 goes to the printer and the
    // 3 to the character set, the x stops the reading, and the last 1 is not taken for a later
    // setting.
    text.replace(0, text.find("\r\n"), "ANIMALS*4 3 x 1");
    write_file("ABC.puz", text);
    state_reset();
    // A reader that stepped over the x might put the 1 here, so the value 2 shows that it was left
    // alone.
    spell_dic = 2;
    ASSERT_TRUE(load_abc(false));
    EXPECT_EQ(4, printer);
    EXPECT_EQ(3, char_set);
    EXPECT_EQ(0, auto_list_flag); // reading stopped at the x
    EXPECT_EQ(2, spell_dic);
    EXPECT_EQ(1, difficulty);
    EXPECT_EQ(1, sort_flag);
    EXPECT_EQ(0, quality);
    EXPECT_STREQ("ANIMALS", nam);
}

TEST_F(StorageTest, TheTitleAndTheSettingsAsAnEditorMayLeaveThem)
{
    make_puzzle();
    const std::string text = written();
    // The body starts with the line end of the old first line, so any new first line can be put
    // straight in front of it.
    const std::string body = text.substr(text.find("\r\n"));
    // Byte-order marks before the title are no part of it, however many:
    // one left in the title would be written back and dropped at the next
    // load.
    for (const char *marks : {"\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF"}) {
        // Three bytes, EF BB BF, are the UTF-8 byte-order mark; the second round has it twice. The
        // settings after the title must still be read, which the set 2 below shows.
        write_file("ABC.puz", marks + std::string("ANIMALS*1 2 0 0 1 1 0 0") + body);
        state_reset();
        ASSERT_TRUE(load_abc(false));
        EXPECT_STREQ("ANIMALS", nam);
        EXPECT_EQ(2, char_set);
    }
    // A file that names the standard printer and no set does not keep the
    // French set of memory beside it; one that names both keeps both.
    write_file("ABC.puz", "ANIMALS*0" + body);
    state_reset();
    char_set = 2;
    // Memory holds printer 1 with set 2. The file changes the printer to 0, and the set then
    // becomes 1 rather than staying at 2.
    printer = 1;
    ASSERT_TRUE(load_abc(false));
    EXPECT_EQ(0, printer);
    EXPECT_EQ(1, char_set);
    write_file("ABC.puz", "ANIMALS*0 2" + body);
    state_reset();
    ASSERT_TRUE(load_abc(false));
    EXPECT_EQ(0, printer);
    EXPECT_EQ(2, char_set);
}

TEST_F(StorageTest, LfLineEndsAreReadToo)
{
    make_puzzle();
    std::string text = written(), lf;
    // Dropping every CR is enough, since the puzzle's own text contains none.
    for (char c : text)
        if (c != '\r')
            lf += c;
    write_file("ABC.puz", lf);
    state_reset();
    ASSERT_TRUE(load_abc(false));
    EXPECT_STREQ("ANIMALS", nam);
    EXPECT_STREQ("R0D2", w[1]);
    EXPECT_EQ('2', plot[5][3]);
}

TEST_F(StorageTest, TheMouseStaysOffWithoutAMouse)
{
    for (bool has_mouse : {false, true}) {
        make_puzzle();
        // The file asks for the mouse in both rounds. The text is rendered before state_reset
        // clears the puzzle, and make_puzzle builds it again for the second round.
        mouse_state = 1;
        std::string text = written();
        write_file("ABC.puz", text);
        state_reset();
        // The script plays the machine here. Without a mouse the 1 in the file is loaded as 0, so
        // a puzzle saved elsewhere does not switch on a device that is absent.
        script.mouse = has_mouse;
        ASSERT_TRUE(load_abc(false));
        EXPECT_EQ(has_mouse ? 1 : 0, mouse_state) << "mouse present: " << has_mouse;
    }
}

// ---------------------------------------------------------------- refusals

TEST_F(StorageTest, DamagedFilesAreRefusedAndMemoryKept)
{
    make_puzzle();
    const std::string good = written();
    auto with_line = [&](int n, const std::string &text) {
        std::vector<std::string> lines = crlf_lines(good);
        lines[n] = text;
        std::string out;
        for (const std::string &l : lines)
            out += l + "\r\n";
        return out;
    };
    // The cut comes right after the CR LF of line n. With 8 + 75 + 40 lines, row 1 is whole and
    // row 2 has 13 full cells (39 lines) plus the letter of the next, so column 14 is the one that
    // ends early.
    auto first_lines = [&](int n) {
        std::size_t pos = 0;
        for (int k = 0; k < n; ++k)
            pos = good.find("\r\n", pos) + 2;
        return good.substr(0, pos);
    };
    // Each case spoils one thing in an otherwise good file. Texts with a zero byte give their
    // length to std::string, which would otherwise stop at the zero, and literals are split after
    // \x1b where a following D would be read as another hex digit.
    struct Case {
        std::string file;
        // The reason is compared as the beginning of the message, so some are cut short. A count
        // of 99999999999 is reported as 1000000, which shows that an overlong number cannot wrap
        // round into the permitted range.
        const char *reason;
    } cases[] = {
        {"", "the file is empty"},
        {good.substr(0, good.find("3 5 4")), "the file ends early (size line)"},
        {good.substr(0, good.find("R0D2") + 6), "the file ends early (word 1)"},
        {first_lines(8 + 75 + 40), "the file ends early (row 2, column 14)"},
        {first_lines(8 + 75 * 3), "the file ends early (row 4, column 1)"},
        {with_line(1, "3 5 500"), "the row count 500 is out of range 1 to 99"},
        {with_line(1, "3 5 0"), "the row count 0 is out of range 1 to 99"},
        {with_line(1, "0 5 4"), "the word count 0 is out of range 1 to 201"},
        {with_line(1, "202 5 4"), "the word count 202 is out of range 1 to 201"},
        {with_line(1, "3 26 4"), "the column count 26 is out of range 1 to 25"},
        {with_line(1, "3 0 4"), "the column count 0 is out of range 1 to 25"},
        {with_line(1, "99999999999 5 4"), "the word count 1000000 is out of range"},
        {with_line(1, "3 five 4"), "line 2 holds text where the grid size is needed"},
        {with_line(9, "one"), "line 10 holds text where a number is needed"},
        {with_line(10, ""), "line 11 holds text where a number is needed"},
        {with_line(9, "-1"), "line 10: the mark -1 is out of range 0 to 255"},
        {with_line(9, "256"), "line 10: the mark 256 is out of range 0 to 255"},
        {with_line(8, ""), "line 9: a word cell without its letter"},
        {with_line(0, "ANIMALS*9 1 0 0 1 1 1 0"), "the printer setting 9 is out of range 0 to 4"},
        {with_line(0, "ANIMALS*0 0"), "the character set setting 0 is out of range 1 to 5"},
        {with_line(0, "ANIMALS*0 1 0 0 1 1 1 2"), "the print quality setting 2 is out of range"},
        {with_line(0, std::string(61, 'T') + "*0 1 0 0 1 1 1 0"),
         "the title is longer than 60 characters"},
        {with_line(2, std::string(66, 'W')), "word 1 is longer than 65 characters"},
        {with_line(3, ""), "word 1 is empty"},
        // Control bytes would reach the printer as its codes.
        {with_line(0, "HEL\x1b"
                      "DLO*0 1 0 0 1 1 1 0"),
         "the title holds the control code 27 at character 4"},
        {with_line(0, "AB\f\f\f\f"), "the title holds the control code 12 at character 3"},
        {with_line(0, "A\tB*0 1 0 0 1 1 1 0"), "the title holds the control code 9 at character 2"},
        {with_line(2, "R0D\x7f"), "word 1 holds the control code 127 at character 4"},
        {with_line(3, std::string("C\0T", 3)), "word 1 holds the control code 0 at character 2"},
        {with_line(5, "R0D2\r"), "word 2 holds the control code 13 at character 5"},
        {with_line(4, std::string("CA\0\x1bT", 5)),
         "word 2 holds the control code 0 at character 3"},
        {with_line(0, std::string("AN\0IMALS*0 1 0 0 1 1 1 0", 24)),
         "the title holds the control code 0 at character 3"},
        {"T*0 1 0 0 1 1 0 0\r\n1 2 1\r\nAB\r\nAB\r\n" +
             [] {
                 // Fifty empty cells make two rows of 25. The size line asks for 2 columns and 1
                 // row, so the layout is complete and the word AB is listed, yet no cell holds a
                 // letter.
                 std::string s;
                 for (int k = 0; k < 50; ++k)
                     s += "0\r\n0\r\n0\r\n";
                 return s;
             }(),
         "the grid holds no letter"},
    };
    for (const Case &c : cases) {
        make_puzzle();
        // With saved at 1 the load asks no question about losing a puzzle. It has to be set before
        // the snapshot, or the comparison would report a change the load did not make.
        saved = 1;
        Snapshot before, after;
        before.take();
        write_file("ABC.puz", c.file);
        ASSERT_TRUE(load_abc(true)) << c.reason;
        EXPECT_FALSE(script.pending()) << c.reason;
        after.take();
        EXPECT_TRUE(before == after) << "memory changed: " << c.reason;
        EXPECT_EQ("Cannot load from ABC.puz!", screen_text(12)) << c.reason;
        EXPECT_EQ(WHITE, screen_cell(1, 12).fg);
        // "The file is damaged: " has 21 characters, so the comparison takes those and as many
        // more as the expected reason has.
        EXPECT_EQ("The file is damaged: " + std::string(c.reason),
                  screen_text(14).substr(0, 21 + std::strlen(c.reason)))
            << c.reason;
        EXPECT_EQ("Press any key.", screen_at(30, 24, 14));
    }
}

TEST_F(StorageTest, AMissingFileIsReportedWithTheReason)
{
    make_puzzle();
    saved = 1;
    Snapshot before, after;
    before.take();
    ASSERT_TRUE(load_abc(true));
    after.take();
    EXPECT_TRUE(before == after);
    // Snapshot does not cover the file name, so it is checked by itself.
    EXPECT_STREQ("ABC", flname); // the name just typed stays
    EXPECT_EQ("Cannot load from ABC.puz!", screen_text(12));
    EXPECT_EQ("No such file or directory: neither ABC.puz nor ABC.json is here.", screen_text(14));
}

// ---------------------------------------------------------------- puzzle documents

// The rows from r1 to r2 as one text, as a long message is broken over
// them between words.
std::string rows_text(int r1, int r2)
{
    // Empty rows are skipped and the others joined by one blank: "A B", "" and "C" give "A B C".
    // The result does not depend on where the message was broken.
    std::string out;
    for (int r = r1; r <= r2; ++r)
        if (std::string row = screen_text(r); !row.empty())
            out += (out.empty() ? "" : " ") + row;
    return out;
}

// A document is loaded exactly as it is, its shape and message, filler and
// size, nothing trimmed or filled again; saved, it gives the same bytes,
// in a .json file whatever ending is typed, and the screen says why.
TEST_F(StorageTest, ADocumentLoadsAsItIsAndSavesTheSameBytes)
{
    const Puzzle heart = shaped_heart();
    const std::string json = shaped_document(heart);
    write_file("heart.json", json);
    // This file is there for the listing at the end; its content is not a puzzle and it is not
    // loaded.
    write_file("old.puz", "x");
    // A heart without a mask would take the path of an ordinary puzzle and prove nothing, so the
    // test stops here if the fixture gives none.
    ASSERT_FALSE(heart.mask.empty());

    // No ending is typed. There is no heart.puz here, so the name finds heart.json.
    script.keys("heart\r");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(1, saved);
    EXPECT_STREQ("heart", flname);
    EXPECT_STREQ("heart.asc", asc_name);
    EXPECT_EQ(heart.cols, hr);
    EXPECT_EQ(heart.rows, vt);
    EXPECT_EQ(1, masked);
    EXPECT_STREQ("HAPPY FARMING", hidden_msg);
    EXPECT_STREQ("Farm animals", puz_theme);
    EXPECT_EQ(1u, puz_seed);
    // Turning the program's variables back into a document must give the bytes that were loaded,
    // which covers words, mask, message and filler at once.
    EXPECT_EQ(json, shaped_document(puzzle_from_state()));
    // The solution leaves the cells outside the shape blank: only the
    // message's cells show "+".
    int plus = 0;
    // The whole width of each line is counted, so a "+" drawn outside the shape would raise the
    // total as well.
    for (int k = 1; k <= vt; ++k)
        plus += static_cast<int>(std::count(mat_line(sln, k), mat_line(sln, k) + MAT_WIDTH, '+'));
    EXPECT_EQ(12, plus) << "the letters of HAPPY FARMING";

    struct Save {
        const char *typed, *file;
    } saves[] = {{"again", "again.json"}, {"other.puz", "other.json"}, {"x.json", "x.json"}};
    for (const Save &c : saves) {
        // Each name is new in this directory, so no question about replacing a file comes up; the
        // blank answers the wait after the message.
        script.keys(std::string(c.typed) + "\r ");
        ASSERT_TRUE(run(save_puzzle)) << c.typed;
        // The 7 is the length of " saved.", added to that of the file name.
        EXPECT_EQ(std::string(c.file) + " saved.", screen_at(30, 12, 7 + std::strlen(c.file)));
        EXPECT_EQ("THE PUZZLE HAS A SHAPE OR A HIDDEN MESSAGE, WHICH A .puz FILE CANNOT",
                  screen_text(15).substr(4));
        EXPECT_EQ(json, read_file(c.file)) << c.typed;
    }
    // The typed .puz ending is exchanged for .json, neither kept nor followed by a second one.
    EXPECT_FALSE(fs::exists("other.puz"));
    EXPECT_FALSE(fs::exists("other.json.puz"));

    // The text export: the shape's outside cells blank, "+" only in the
    // message's cells, the message under the solution.
    script.keys("3heart\r ");
    ASSERT_TRUE(run(disk_storage));
    const std::string text = read_file("heart.asc");
    EXPECT_EQ(12, std::count(text.begin(), text.end(), '+'));
    EXPECT_NE(std::string::npos, text.find("The leftover letters spell a secret message.\n"));
    EXPECT_NE(std::string::npos, text.find("SECRET MESSAGE: HAPPY FARMING\n"));
    // Each cell is its letter and two blanks, and a cell outside the shape is three blanks, so the
    // columns stay in line. The expected rows come from the fixture, not from the program's
    // variables.
    for (int y = 1; y <= heart.rows; ++y) {
        std::string row;
        for (int x = 1; x <= heart.cols; ++x)
            row +=
                std::string(1, heart.in_mask(x, y) ? static_cast<char>(heart.letter(x, y)) : ' ') +
                "  ";
        EXPECT_NE(std::string::npos, text.find("  " + row + "\n")) << "row " << y << " of " << text;
    }

    // The listing offers documents beside puzzle files, and a second load
    // is the same puzzle.
    state_reset();
    script.keys("heart.json\r");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ(json, shaped_document(puzzle_from_state()));
    // Leaving with "/" keeps the listing on the screen, where it can be read row by row.
    script.keys("/");
    ASSERT_TRUE(run(load_puzzle));
    std::string listing = rows_text(3, 8);
    for (const char *name : {"heart.json", "again.json", "old.puz", "x.json"})
        EXPECT_NE(std::string::npos, listing.find(name)) << name << " in " << listing;
}

// A word that reads the same both ways keeps the way it was placed: the
// grid's marks alone cannot tell it, the document can.
TEST_F(StorageTest, APalindromeKeepsItsWay)
{
    Puzzle p;
    p.title = "TWO WAYS";
    p.resize(4, 3);
    // ANNA and BOB read the same from either end; M, C, D and E are filler. The blank at the end
    // of the last row is the cell taken out of the mask below.
    const char *rows[] = {"ANNA", "BOBM", "CDE "};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x)
            p.letters[p.at(x, y)] = static_cast<unsigned char>(rows[y - 1][x - 1]);
    p.mask.assign(12, true);
    p.mask[p.at(4, 3)] = false;
    // Both words run right to left: ANNA starts in column 4 of row 1, BOB in column 3 of row 2,
    // each with a step of -1. A reader that worked the way out from the letters could just as well
    // report the forward one.
    p.words = {{"ANNA", "ANNA", 4, 1, -1, 0}, {"BOB", "BOB", 3, 2, -1, 0}};
    const std::string json = shaped_document(p);
    // This makes sure that the document records the direction at all; otherwise the comparisons
    // below could pass with the direction lost on both sides.
    ASSERT_NE(std::string::npos, json.find("\"direction\": \"back\""));
    write_file("two.json", json);
    script.keys("two\r");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ(json, shaped_document(puzzle_from_state()));
    script.keys("again\r ");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(json, read_file("again.json"));
}

// A puzzle of every cell is saved as a puzzle file as ever, unless the
// name typed ends in .json; and a .puz comes back the size it was saved,
// empty edges and all.
TEST_F(StorageTest, AnOrdinaryPuzzleIsSavedAsAPuzzleFileAndKeepsItsSize)
{
    make_puzzle();
    hr = 6; // an empty column and row at the edges, as a fixed size has
    vt = 5;
    // The variant that keeps the size is used, because assemble_solution would trim the empty edge
    // away.
    assemble_solution_kept();
    assemble_puzzle();
    // The bytes are taken before the save and serve twice: against the file now, and against a
    // fresh rendering after the load.
    const std::string bytes = written();
    script.keys("plain\r ");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(bytes, read_file("plain.puz"));
    EXPECT_EQ("", screen_text(15)) << "no word of documents";

    state_reset();
    script.keys("plain\r");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ(6, hr);
    EXPECT_EQ(5, vt);
    EXPECT_EQ(bytes, written());

    const std::string json = shaped_document(puzzle_from_state());
    // The ending typed is enough to choose the document form, even for a puzzle that a .puz file
    // can hold.
    script.keys("plain.json\r ");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(json, read_file("plain.json"));
}

// A document that is no puzzle of these menus is refused whole, with the
// reason, and the puzzle in memory stays.
TEST_F(StorageTest, ADocumentIsRefusedWholeWithTheReason)
{
    const std::string heart = shaped_document(shaped_heart());
    // The placing itself succeeds at 30 columns. Such a puzzle makes a valid document, and the
    // 25-column limit of the menus is what refuses it.
    PlaceOptions wide;
    wide.directions = PLACE_LEVEL_1;
    wide.cols = 30;
    wide.rows = 4;
    wide.fixed = true;
    Puzzle p;
    p.title = "WIDE";
    ASSERT_TRUE(place_make({"CAT", "DOG"}, wide, p).ok());
    std::string moved = heart;
    // The first "x" in the document is replaced up to its comma, which moves the start of word 1
    // while the grid stays. The letters along the word's path then no longer spell it.
    const std::size_t x = moved.find("\"x\": ");
    moved.replace(x, moved.find(',', x) - x, "\"x\": 1");
    struct Case {
        const char *what;
        std::string bytes, reason;
    } cases[] = {
        {"not JSON", "{\"format\": ", "the document is no JSON: "},
        {"another format", "{\"format\": \"x\"}", "this is no puzzle document"},
        {"wider than the menus", shaped_document(p),
         "the puzzle is 30 columns by 4 rows; the menus hold at most 25 columns and 99 rows."},
        {"a word out of its place", moved, "word 1 ("},
        {"over 1 MB", std::string(DOCUMENT_MOST_BYTES + 1, ' '),
         "the document is larger than 1 MB."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make_puzzle();
        saved = 1;
        write_file("bad.json", c.bytes);
        // The snapshot comes after saved is set and before any key is used, so a difference can
        // come from the load alone.
        Snapshot before, after;
        before.take();
        script.keys("bad\rx");
        ASSERT_TRUE(run(load_puzzle));
        after.take();
        EXPECT_TRUE(before == after) << "memory changed";
        // The shape and the message are not in Snapshot. They are checked here because a document
        // refused halfway could have left them set.
        EXPECT_EQ(0, masked);
        EXPECT_STREQ("", hidden_msg);
        EXPECT_EQ("Cannot load from bad.json!", screen_text(12));
        // The fixed part, "The puzzle document is refused: ", has 32 characters. The message can
        // run over rows 14 to 16, so the rows are joined before comparing.
        EXPECT_EQ("The puzzle document is refused: " + c.reason,
                  rows_text(14, 16).substr(0, 32 + c.reason.size()));
    }
}

TEST_F(StorageTest, AShapedPuzzleIsSavedUnderTheNameTyped)
{
    // A puzzle that needs a document turns a .puz ending into .json but leaves one already typed
    // as .json or .JSON as it is. An unknown ending such as .v2 counts as part of the name, giving
    // farm.v2.json.
    struct Case {
        const char *typed;
        bool document;
        const char *file;
    } cases[] = {
        {"farm", false, "farm.puz"},       {"farm.puz", false, "farm.puz"},
        {"farm.json", false, "farm.json"}, {"farm", true, "farm.json"},
        {"farm.puz", true, "farm.json"},   {"farm.JSON", true, "farm.JSON"},
        {"farm.v2", true, "farm.v2.json"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.file, docfile_save_name(c.typed, c.document)) << c.typed << " " << c.document;
}

TEST_F(StorageTest, LoadingOverAnUnsavedPuzzleAsksFirst)
{
    make_puzzle(); // saved 0
    // The 0 means no: the load returns at once without asking for a name, and the puzzle in memory
    // is unchanged.
    script.keys("0");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  IF YOU LOAD ANOTHER PUZZLE, THE",
              screen_text(7));
    EXPECT_EQ("ONE IN MEMORY WILL BE LOST!", screen_text(8));
    EXPECT_STREQ("ANIMALS", nam);
    EXPECT_FALSE(script.pending());

    write_file("ABC.puz", written());
    // The answer is queued before the keys of load_abc, because the question comes ahead of the
    // name entry.
    script.keys("1");
    ASSERT_TRUE(load_abc(false));
    EXPECT_EQ(1, saved);
}

// ---------------------------------------------------------------- saving

TEST_F(StorageTest, SavingShowsTheNameAndSaved)
{
    make_puzzle();
    script.keys("ABC\rx");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ("ABC.puz saved.", screen_at(30, 12, 14));
    EXPECT_EQ(YELLOW, screen_cell(30, 12).fg);
    EXPECT_EQ(WHITE, screen_cell(38, 12).fg);
    EXPECT_EQ("*** Press any key ***", screen_at(30, 24, 21));
    EXPECT_EQ(written(), read_file("ABC.puz"));
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file must have mode 0644, as any newly created file would.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(static_cast<int>(0666 & ~mask),
              static_cast<int>(fs::status("ABC.puz").permissions() & fs::perms::mask));
}

// Saving over a file keeps its mode; a file the user may not write is
// left as it is, and the screen says why.
TEST_F(StorageTest, SavingKeepsTheModeAndSparesAProtectedFile)
{
    for (mode_t mode : {0600, 0444, 0}) {
        SCOPED_TRACE(mode);
        make_puzzle();
        saved = 0;
        write_file("ABC.puz", "the old file\r\n");
        ASSERT_EQ(0, chmod("ABC.puz", mode));
        // The 1 agrees to the replacement and the x answers the message that follows, which comes
        // whether the save worked or not.
        script.keys("ABC\r1x"); // yes, replace it
        ASSERT_TRUE(run(save_puzzle));
        struct stat st;
        // The mode is read before the chmod below changes it. That chmod is needed because a file
        // of mode 0 might not be readable for the check of its contents.
        ASSERT_EQ(0, stat("ABC.puz", &st));
        EXPECT_EQ(mode, st.st_mode & 07777);
        chmod("ABC.puz", 0600);
        if (mode == 0600) {
            EXPECT_EQ("ABC.puz saved.", screen_at(30, 12, 14));
            EXPECT_EQ(written(), read_file("ABC.puz"));
            EXPECT_EQ(1, saved);
        } else {
            EXPECT_EQ("Cannot save to ABC.puz!", screen_text(12));
            EXPECT_EQ("The file is write-protected.", screen_text(14));
            EXPECT_EQ("the old file\r\n", read_file("ABC.puz"));
            EXPECT_EQ(0, saved);
        }
        // A temporary file left behind by either outcome would show up here.
        EXPECT_EQ(std::vector<std::string>{"ABC.puz"}, files());
        fs::remove("ABC.puz");
    }
}

TEST_F(StorageTest, SavingWithoutAPuzzleOrCancelledWritesNothing)
{
    // The key answers the notice. No name was queued, so an entry that opened all the same would
    // find nothing to read.
    script.keys("x");
    run(save_puzzle); // no puzzle: the notice, no entry
    EXPECT_TRUE(files().empty());

    make_puzzle();
    std::strcpy(flname, "OLD");
    script.keys("ab/");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_TRUE(files().empty());
    // Leaving with "/" throws the typed "ab" away and keeps the earlier name.
    EXPECT_STREQ("OLD", flname);
    EXPECT_EQ(0, saved);
}

TEST_F(StorageTest, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    struct Place {
        const char *name;
        const char *reason;
    } places[] = {
        {"a full disk", "File too large."},
        {"a directory in the way", "Is a directory."},
        {"a directory no one can write", "No such file or directory."},
    };
    for (const Place &p : places) {
        make_puzzle();
        saved = 0;
        fs::path here = fs::current_path();
        struct rlimit old_limit;
        getrlimit(RLIMIT_FSIZE, &old_limit);
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. When it
        // is ignored, the write fails with an error the program can report.
        auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        // The pointers are compared, not the texts. That works because p refers to an element of
        // places itself.
        if (p.reason == places[0].reason) {
            write_file("ABC.puz", "the old file\r\n");
            struct rlimit small = old_limit;
            // At 64 bytes the limit is far below the length of the puzzle file, so the write stops
            // partway, as on a full disk.
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
        } else if (p.reason == places[1].reason) {
            fs::create_directory("ABC.puz");
            // The file inside shows afterwards that the directory was neither emptied nor
            // replaced.
            write_file("ABC.puz/inside", "kept");
        } else {
            // No ordinary file can be created in /proc, whoever runs the test, so permission bits
            // play no part.
            fs::current_path("/proc");
        }
        // Only a file in the way is asked about.
        script.keys(p.reason == places[0].reason ? "ABC\r1x" : "ABC\rx");
        bool ended = run(save_puzzle);
        // Limit, signal handler and directory are put back before the first check. A fatal check
        // leaves the test at once and would otherwise hand the changed state to the tests after
        // it.
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
        fs::current_path(here);
        ASSERT_TRUE(ended) << p.name;

        EXPECT_EQ("Cannot save to ABC.puz!", screen_text(12)) << p.name;
        EXPECT_EQ(p.reason, screen_text(14)) << p.name;
        EXPECT_EQ("Press any key.", screen_at(30, 24, 14)) << p.name;
        EXPECT_EQ(0, saved) << p.name;
        // The export name is set by a successful save, so a failed one must leave it empty.
        EXPECT_STREQ("", asc_name) << p.name;
        if (p.reason == places[0].reason) {
            EXPECT_EQ("the old file\r\n", read_file("ABC.puz"));
        } else if (p.reason == places[1].reason) {
            EXPECT_EQ("kept", read_file("ABC.puz/inside"));
        }
        // No temporary file is left behind.
        for (const std::string &f : files())
            EXPECT_EQ("ABC.puz", f) << p.name;
        fs::remove_all("ABC.puz");
    }
}

TEST_F(StorageTest, TheWriterReportsAWriteError)
{
    make_puzzle();
    // Each write that reaches /dev/full fails for want of space. A text this short can sit in the
    // stream's buffer, so the writer has to flush before it can tell; an error first met in fclose
    // would come too late for its result.
    std::FILE *full = std::fopen("/dev/full", "w");
    ASSERT_NE(nullptr, full);
    EXPECT_FALSE(puzfile_write(full));
    std::fclose(full);
}

// ---------------------------------------------------------------- name entry

// Names as typed on Linux: case kept, digits and blanks in, Enter ends.
TEST_F(StorageTest, TheNameEntry)
{
    // Sixty-four characters are the most a name takes: with "yz" typed after them, both keys are
    // refused and the bell rings twice.
    const std::string long_name(64, 'x');
    struct Case {
        std::string keys;
        int result;
        // The file has its ending added unless one was typed, in any case: Farm.PUZ stays as it
        // is. The name kept for the next entry is without it, and blanks at either end are dropped
        // from both.
        std::string file, flname;
        int bells; // one for every refused key
    } cases[] = {
        {"farm animals\r", 0x0D, "farm animals.puz", "farm animals", 0},
        {"week3\r", 0x0D, "week3.puz", "week3", 0},
        {"Farm.PUZ\r", 0x0D, "Farm.PUZ", "Farm", 0},
        {"my_list-2.v1\r", 0x0D, "my_list-2.v1.puz", "my_list-2.v1", 0},
        {"  ab  \r", 0x0D, "ab.puz", "ab", 0},
        {".x\r", 0x0D, "x.puz", "x", 1},                // no leading dot
        {"a!b*c\r", 0x0D, "abc.puz", "abc", 2},         // no other signs
        {"caf\xC3\xA9\r", 0x0D, "cafe.puz", "cafe", 0}, // é by its base letter
        {"abc\b\r", 0x0D, "ab.puz", "ab", 0},
        {"\b\r\rab\r", 0x0D, "ab.puz", "ab", 3}, // nothing typed: no name
        {long_name + "yz\r", 0x0D, long_name + ".puz", long_name, 2},
        {"ab/", '/', "", "OLD", 0},
        {"/", '/', "", "OLD", 0},
    };
    for (const Case &c : cases) {
        // A known old name and a bell count of 0 start each case, so the expected values do not
        // depend on the case before.
        std::strcpy(flname, "OLD");
        script.bells = 0;
        script.typed(c.keys);
        int result = 0;
        std::string file;
        ASSERT_TRUE(run([&] {
            result = enter_filename(StorageAsk{"to save", ".puz", "puzzle", false, true}, file);
        })) << c.keys;
        EXPECT_EQ(c.result, result) << c.keys;
        // After "/" no file was chosen, so the content of file is not checked.
        if (result == 0x0D) {
            EXPECT_EQ(c.file, file) << c.keys;
        }
        EXPECT_STREQ(c.flname.c_str(), flname) << c.keys;
        EXPECT_EQ(c.bells, script.bells) << c.keys;
        EXPECT_FALSE(script.pending()) << c.keys;
    }
    script.keys("ab");
    // Enter is missing from the script, so the run stops in the middle of the entry with the
    // prompt and the typed letters still on the screen.
    EXPECT_FALSE(run([] {
        std::string file;
        enter_filename(StorageAsk{"to save", ".puz", "puzzle", false, true}, file);
    }));
    EXPECT_EQ("Enter filename to save (.puz is added):", screen_text(21));
    EXPECT_EQ(" ab\xB4", screen_bytes(1, 22, 4));
    EXPECT_EQ("<ENTER> DONE  </> GET OUT", screen_text(24));
}

// A typed name finds its file exactly, else the one file that matches it
// ignoring case and accents: old capitals and the command line's names
// load alike.
TEST_F(StorageTest, ATypedNameFindsItsFile)
{
    // Pairs that differ in case are created on purpose, so the test needs a file system that tells
    // case apart. An exact match settles exact and EXACT, while twin fits neither Twin.puz nor
    // TWIN.puz exactly and is turned down.
    for (const char *f :
         {"FARMANIM.puz", "week3.puz", "Caf\xC3\xA9.puz", "Twin.puz", "TWIN.puz", "exact.puz",
          "EXACT.puz", "heart.json", "Star.JSON", "both.puz", "both.json"})
        write_file(f, "x");
    struct Case {
        const char *typed, *file, *why;
        bool json; // documents are looked for too
    } cases[] = {
        {"farmanim", "FARMANIM.puz", "", false},
        {"week3", "week3.puz", "", false},
        {"WEEK3.puz", "week3.puz", "", false},
        {"cafe", "Caf\xC3\xA9.puz", "", false},
        {"exact", "exact.puz", "", false},
        {"EXACT", "EXACT.puz", "", false},
        {"twin", "",
         "Several files match it ignoring case: TWIN.puz, Twin.puz; type the name exactly", false},
        {"nothing", "", "No such file or directory", false},
        {"heart", "", "No such file or directory", false},
        // With the documents: either ending, the one typed, never both.
        {"heart", "heart.json", "", true},
        {"heart.json", "heart.json", "", true},
        {"star", "Star.JSON", "", true},
        {"farmanim", "FARMANIM.puz", "", true},
        {"heart.puz", "", "No such file or directory", true},
        {"both", "", "Both both.puz, both.json are here: type the name with its ending", true},
        {"both.json", "both.json", "", true},
        {"nothing", "", "No such file or directory: neither nothing.puz nor nothing.json is here",
         true},
    };
    for (const Case &c : cases) {
        std::string file;
        // Without the last argument a .json file is not considered, so heart is missing in one
        // round and found in another.
        Status found = storage_resolve(c.typed, ".puz", file, c.json ? ".json" : nullptr);
        // A found file has an empty reason, so this one check covers success and refusal alike.
        EXPECT_EQ(c.why, found.why()) << c.typed;
        if (found) {
            EXPECT_EQ(c.file, file) << c.typed;
        }
    }
}

// Loading and deleting pick from the list, newest first: by the arrows, by
// a number, by a click.
TEST_F(StorageTest, ThePickList)
{
    const char *names[] = {"old.puz", "middle.puz", "new.puz", "NOTES.txt"};
    for (int k = 0; k < 4; ++k) {
        write_file(names[k], "x");
        // Files written in quick succession could share a time, so each gets its own, 100 seconds
        // after the one before. NOTES.txt is the newest but has the wrong ending and must not take
        // the first place.
        struct timespec times[2] = {{1000000000 + k * 100, 0}, {1000000000 + k * 100, 0}};
        utimensat(AT_FDCWD, names[k], times, 0);
    }
    // A directory with the right ending is not listed either; the total checked below stays at 3.
    fs::create_directory("dir.puz");
    const StorageAsk ask{"to load", ".puz", "puzzle", true, true};
    struct Case {
        const char *what;
        // The list is 1 new, 2 middle, 3 old. The first Down reaches new and the second middle,
        // End goes to old, and the click on row 4 hits the second entry because the list starts on
        // row 3.
        std::function<void()> input;
        std::string file;
    } cases[] = {
        {"Enter alone: the newest is not pointed at yet", [&] { script.keys("\r"); }, ""},
        {"Down twice",
         [&] {
             script.ext(SCAN_DOWN);
             script.ext(SCAN_DOWN);
             script.keys("\r");
         },
         "middle.puz"},
        {"End",
         [&] {
             script.ext(SCAN_END);
             script.keys("\r");
         },
         "old.puz"},
        {"a number", [&] { script.keys("3\r"); }, "old.puz"},
        {"a click", [&] { script.click(10, 4); }, "middle.puz"},
    };
    for (const Case &c : cases) {
        c.input();
        std::string file;
        bool ended = run([&] { enter_filename(ask, file); });
        // Enter with nothing typed or pointed at is refused and the entry goes on waiting, so an
        // unfinished run is the right outcome for the case without a file.
        EXPECT_EQ(!c.file.empty(), ended) << c.what;
        EXPECT_EQ(c.file, file) << c.what;
    }
    EXPECT_EQ("PUZZLE FILES IN THIS DIRECTORY, NEWEST FIRST:", screen_text(1));
    EXPECT_EQ("    1 new.puz", screen_at(1, 3, 13));
    EXPECT_EQ("    3 old.puz", screen_at(1, 5, 13));
    EXPECT_EQ("3 puzzle files", screen_text(19));

    // A file named by the number is taken before the list's third.
    write_file("3.puz", "x");
    script.keys("3\r");
    // The same key gave old.puz a moment ago. Now that 3.puz exists, a name that finds a file goes
    // before the position in the list.
    std::string file;
    ASSERT_TRUE(run([&] { enter_filename(ask, file); }));
    EXPECT_EQ("3.puz", file);
}

TEST_F(StorageTest, AnEmptyDirectorySaysSo)
{
    script.keys("/");
    std::string file;
    enter_filename(StorageAsk{"to delete", ".puz", "puzzle", false, true}, file);
    EXPECT_EQ("No puzzle files in this directory.", screen_text(3));
}

// Saving over a file asks first, no under the pointer; no leaves the file
// as it was and asks for a name again.
TEST_F(StorageTest, SavingOverAFileAsksFirst)
{
    make_puzzle();
    write_file("farm.puz", "the old file\r\n");
    script.keys("farm\r");
    // The script ends at the question, so the run does not finish and the question can be read
    // from the screen.
    EXPECT_FALSE(run(save_puzzle));
    EXPECT_EQ("REPLACE farm.puz?", screen_at(31, 10, 17));
    EXPECT_EQ("-> <0> = NO", screen_at(28, 12, 11));

    // The 0 declines, which leads back to the name entry, and "/" then leaves it.
    script.keys("farm\r0/");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ("the old file\r\n", read_file("farm.puz"));
    EXPECT_EQ(0, saved);

    // FARM is another file: no question.
    script.keys("FARM\rx");
    // Saving takes the typed name by its exact case, unlike loading, where FARM would have found
    // farm.puz.
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(written(), read_file("FARM.puz"));
    EXPECT_EQ("the old file\r\n", read_file("farm.puz"));
}

TEST_F(StorageTest, DeleteRemovesExactlyTheNamedFile)
{
    // The neighbours are close to ABC.puz in different ways: a longer name, another ending, small
    // letters, no name at all before the ending, and a shorter name. A loose match would delete
    // one of them too.
    for (const char *f : {"ABC.puz", "ABCD.puz", "ABC.asc", "abc.puz", ".puz", "AB.puz"})
        write_file(f, "x");
    script.keys("4");       // the menu item
    script.keys("ABC\r1 "); // deletes ABC.puz, once asked
    script.keys("\r");      // an empty name: refused, nothing deleted
    script.keys("zz\r ");   // no such file: said so
    script.keys("/");
    ASSERT_TRUE(run(disk_storage));
    EXPECT_FALSE(script.pending());
    // The list is in byte order: a dot sorts before the letters, so AB.puz comes before ABC.asc.
    EXPECT_EQ((std::vector<std::string>{".puz", "AB.puz", "ABC.asc", "ABCD.puz", "abc.puz"}),
              files());
    EXPECT_STREQ("zz", flname);
    // The last listing no longer shows it.
    EXPECT_EQ("    1 AB.puz", screen_at(1, 3, 12));
    EXPECT_EQ("    2 ABCD.puz", screen_at(1, 4, 14));
    EXPECT_EQ("    3 abc.puz", screen_at(1, 5, 13));
    // Three entries are all the listing shows: ABC.asc has another ending, and the file named just
    // .puz is left out though it still exists.
    EXPECT_EQ("", screen_text(6));
}

TEST_F(StorageTest, DeletingAsksFirstAndSaysSo)
{
    write_file("ABC.puz", "x");
    // Each run starts at the menu and stops at the wait after its keys.
    script.keys("4ABC\r");
    // The run ends without an answer, which proves that the question is waiting and lets the next
    // check see the file still in place.
    EXPECT_FALSE(run(disk_storage));
    EXPECT_EQ("DELETE ABC.puz?", screen_at(32, 10, 15));
    EXPECT_EQ("-> <0> = NO", screen_at(29, 12, 11)) << "no is the default";
    EXPECT_EQ("<1> = YES", screen_at(32, 13, 9));
    EXPECT_TRUE(fs::exists("ABC.puz")) << "nothing is deleted before the answer";

    // No keeps the file, and the next name is asked for.
    script.keys("4abc\r0");
    EXPECT_FALSE(run(disk_storage));
    EXPECT_TRUE(fs::exists("ABC.puz"));
    EXPECT_EQ("Enter filename to delete (.puz or .json):", screen_text(21));

    // Yes deletes it and says so.
    script.keys("4abc\r1"); // abc finds ABC.puz: no other file matches
    EXPECT_FALSE(run(disk_storage));
    EXPECT_FALSE(fs::exists("ABC.puz"));
    EXPECT_EQ("ABC.puz deleted.", screen_at(30, 12, 16));
    EXPECT_EQ(YELLOW, screen_cell(30, 12).fg);
    EXPECT_EQ(WHITE, screen_cell(38, 12).fg);
    EXPECT_EQ("*** Press any key ***", screen_at(30, 24, 21));

    // A document goes the same way, by its name without the ending.
    write_file("heart.json", "{}");
    // The name without an ending finds heart.json because deleting looks for both kinds of file.
    script.keys("4heart\r1");
    EXPECT_FALSE(run(disk_storage));
    EXPECT_FALSE(fs::exists("heart.json"));
    EXPECT_EQ("heart.json deleted.", screen_at(30, 12, 19));
}

TEST_F(StorageTest, WhatCannotBeDeletedIsSaidAndNotAsked)
{
    fs::create_directory("DIR.puz");
    // The keys hold no answer and no key for the wait. If the question were asked, the screen
    // would show it here instead of the reason.
    struct Case {
        const char *keys, *head, *reason;
    } cases[] = {
        {"4DIR\r", "Cannot delete DIR.puz!", "Is a directory."},
        {"4NOFILE\r", "Cannot delete NOFILE.puz!",
         "No such file or directory: neither NOFILE.puz nor NOFILE.json is here."},
    };
    for (const Case &c : cases) {
        script.keys(c.keys);
        EXPECT_FALSE(run(disk_storage));
        EXPECT_EQ(c.head, screen_text(12));
        EXPECT_EQ(c.reason, screen_text(14));
        EXPECT_EQ("Press any key.", screen_at(30, 24, 14));
    }
    EXPECT_TRUE(fs::is_directory("DIR.puz"));
}

TEST_F(StorageTest, TheMenuAndItsReturn)
{
    script.keys("0");
    ASSERT_TRUE(run(disk_storage));
    EXPECT_FALSE(script.pending());
    EXPECT_EQ("      DISK STORAGE MENU:", screen_at(25, 10, 24));
    EXPECT_EQ("<1> SAVE PUZZLE", screen_at(25, 12, 15));
    EXPECT_EQ("<3> PRINT PUZZLE TO ASCII FILE", screen_at(25, 14, 30));
    EXPECT_EQ("<4> DELETE A PUZZLE FILE FROM DISK", screen_at(25, 15, 34));
    EXPECT_EQ("<0> RETURN TO MAIN MENU", screen_at(25, 16, 23));
}

// ---------------------------------------------------------------- export

TEST_F(StorageTest, TheExportIsPlainText)
{
    make_puzzle();
    script.keys("3OUT\rx");
    ASSERT_TRUE(run(disk_storage));
    EXPECT_FALSE(script.pending());
    EXPECT_EQ("OUT.asc saved.", screen_at(30, 12, 14));
    EXPECT_STREQ("OUT.asc", asc_name);
    std::string text = read_file("OUT.asc");
    // These four checks name the codes a printed page may contain, so a failure says which one got
    // through; the loop further down covers the other control codes.
    EXPECT_EQ(std::string::npos, text.find('\x1b')) << "a printer control sequence";
    EXPECT_EQ(std::string::npos, text.find('\b')) << "a backspace";
    EXPECT_EQ(std::string::npos, text.find('\f')) << "a form feed";
    EXPECT_EQ(std::string::npos, text.find('\r')) << "LF line ends only";
    // tbpuz 30 for 5 columns, then the two blanks every grid line starts with.
    std::string margin(32, ' ');
    // The heading and the grid have margins of their own, 27 blanks for the first and 32 for the
    // second.
    EXPECT_NE(std::string::npos, text.find(std::string(27, ' ') + "SOLUTION: ANIMALS\n"));
    // The foreign letter (code page 437 0x80) as UTF-8.
    EXPECT_NE(std::string::npos,
              text.find(margin + "C  A  T  +  +  \n\n" + margin + "+  +  +  +  +  \n\n" + margin +
                        "\xC3\x87  R  0  D  2  \n\n" + margin + "A  +  +  +  +  \n"));
    // The bytes are read as unsigned, so those of the UTF-8 letter, which are above 0x7F, count as
    // text and not as negative control codes.
    for (unsigned char c : text)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "control byte " << int(c);
    EXPECT_EQ((std::vector<std::string>{"OUT.asc"}), files());
}

// The conversion needs no puzzle, screen or directory, so it is tested without the fixture. CR,
// form feed, backspace and escape vanish, a tab stays, and two line feeds in a row remain two.
TEST(TextExport, PrinterPagesAsUtf8WithLineFeeds)
{
    struct Row {
        std::string pages, text;
    } rows[] = {
        {"TITLE\r\n\n", "TITLE\n\n"},
        {"A\r\nB\r\n", "A\nB\n"},
        {"\x80\x90\x8A\xA5\x97", "\xC3\x87\xC3\x89\xC3\xA8\xC3\x91\xC3\xB9"}, // ÇÉèÑù
        {"X\fY\bZ\x1b", "XYZ"},
        {"A\tB", "A\tB"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.text, export_text_utf8(r.pages)) << r.pages;
}

TEST_F(StorageTest, TheExportNeedsAPuzzleAndAName)
{
    // The x answers the notice that there is no puzzle; an empty directory afterwards means that
    // no export was begun.
    script.keys("3x");
    run(disk_storage); // the no-puzzle notice, no entry
    EXPECT_TRUE(files().empty());

    make_puzzle();
    std::strcpy(flname, "OLD");
    script.keys("3/");
    ASSERT_TRUE(run(disk_storage));
    EXPECT_TRUE(files().empty());
    EXPECT_STREQ("OLD", flname);
}

TEST_F(StorageTest, AFailedExportSaysWhy)
{
    make_puzzle();
    fs::create_directory("OUT.asc");
    // After the name a single x is enough: a directory in the way is reported at once, without the
    // question whether to replace it.
    script.keys("3OUT\rx");
    ASSERT_TRUE(run(disk_storage));
    EXPECT_EQ("Cannot save to OUT.asc!", screen_text(12));
    EXPECT_EQ("Is a directory.", screen_text(14));
    // The name of the export is recorded after a successful write, so it is still empty here.
    EXPECT_STREQ("", asc_name);
    EXPECT_TRUE(fs::is_directory("OUT.asc"));
}

} // namespace
