// Start-up, the title screen, the main menu, its dispatch and shutdown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/hershey.h"
#include "platform/paths.h"
#include "shell/shell.h"
#include "tests/support.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

namespace fs = std::filesystem;

// Drives the program's shell from start-up to quit with scripted keys and reads the result back
// from the screen and the global state. A test queues its keys in script first, then calls a
// screen routine, selection or shell_main. run() gives false when the code under test stops at a
// wait with no key left, which keeps that screen for inspection. The fixture gives each test an
// empty configuration directory and undoes directory and environment changes. shell_main leaves
// sln and uln null, so tests that start up repeatedly call state_alloc_matrices between rounds.
class ShellTest : public GridgenTest
{
  protected:
    // Start-up reads the user's saved defaults: give it an empty place.
    void SetUp() override
    {
        GridgenTest::SetUp();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/gridgen-config-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        config = tmpl;
        setenv("XDG_CONFIG_HOME", tmpl, 1);
    }

    void TearDown() override
    {
        fs::remove_all(config);
        unsetenv("XDG_CONFIG_HOME");
        // home is set only by in_temp_dir, so an empty one means the directory was never changed
        // or the test has already gone back.
        if (!home.empty()) {
            // Leave the directory before deleting it; otherwise the process would go on in one
            // that no longer exists.
            fs::current_path(home);
            fs::remove_all(temp);
        }
        unsetenv("GRIDGEN_DRIVE");
        GridgenTest::TearDown();
    }

    // Runs the rest of the test in a fresh empty directory.
    void in_temp_dir()
    {
        // Must come before the change of directory. A second call without going back would store
        // the first temporary directory as home, so loops return and clear home in each round.
        home = fs::current_path();
        char tmpl[] = "/tmp/gridgen-shell-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        temp = tmpl;
        fs::current_path(temp);
    }

    void write_file(const char *name, const std::string &text)
    {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the shell looks for it. The name is relative: call in_temp_dir first.
        std::ofstream(name, std::ios::binary) << text;
    }

    bool screen_blank()
    {
        for (int r = 1; r <= CONSOLE_ROWS; ++r)
            if (!screen_text(r).empty())
                return false;
        return true;
    }

    // Every cell of rows top..bottom has background bg.
    void expect_background(int top, int bottom, int bg)
    {
        // ASSERT leaves only this helper, at the first wrong cell, so one bad area gives one
        // failure instead of one per cell; the calling test goes on.
        for (int r = top; r <= bottom; ++r)
            for (int c = 1; c <= CONSOLE_COLS; ++c)
                ASSERT_EQ(bg, screen_cell(c, r).bg) << "column " << c << ", row " << r;
    }

    fs::path home, temp, config;
    // chr hands the chosen item from main_menu to selection. strobe comes back as "1" when
    // quitting is accepted, starts with '0' when it is declined, and is empty after the other
    // items tried here.
    char chr[3] = {};
    char strobe[3] = {};
};

// ---------------------------------------------------------------- main menu

TEST_F(ShellTest, MainMenuScreen)
{
    script.keys("0");
    main_menu(chr);
    EXPECT_EQ('0', chr[0]);

    EXPECT_EQ("              MAIN MENU", screen_at(22, 3, 23));
    EXPECT_EQ(WHITE, screen_cell(36, 3).fg);
    const char *items[] = {"<1> CREATE A NEW PUZZLE",   "<2> REGENERATE PUZZLE", "<3> EDIT PUZZLE",
                           "<4> PRINT CURRENT PUZZLE",  "<5> DISK STORAGE",      "<6> VIEW PUZZLE",
                           "<7> IMPORTANT INFORMATION", "<8> SPECIAL FEATURES",  "<0> QUIT"};
    for (int k = 0; k < 9; ++k) {
        // Items fill rows 5 to 13. In "<1> CREATE", "<" is at column 22, the digit at 23 and the
        // first letter at 26, which is why those three columns are checked for colour.
        int row = 5 + k;
        std::string item = items[k];
        EXPECT_EQ(item, screen_at(22, row, static_cast<int>(item.size())));
        EXPECT_EQ(LIGHTGRAY, screen_cell(22, row).fg);
        EXPECT_EQ(YELLOW, screen_cell(23, row).fg) << item;
        EXPECT_EQ(LIGHTGRAY, screen_cell(26, row).fg);
    }
    EXPECT_EQ("->", screen_at(19, 5, 2));

    // Box from column 17 to the widest line (the title, 23) + 3, shadow
    // to the right and below.
    EXPECT_EQ(0xB0, screen_cell(17, 2).ch);
    EXPECT_EQ(0xB0, screen_cell(48, 2).ch);
    EXPECT_EQ(0xB0, screen_cell(17, 14).ch);
    EXPECT_EQ(0xB0, screen_cell(48, 14).ch);
    // The shadow is the box moved one column right and one row down: the box covers columns 17 to
    // 48 and rows 2 to 14, so the shadow shows at column 49 from row 3 and at row 15 from column
    // 18.
    EXPECT_EQ(0xB1, screen_cell(49, 3).ch);
    EXPECT_EQ(0xB1, screen_cell(18, 15).ch);
    EXPECT_EQ(0xB1, screen_cell(49, 15).ch);
    EXPECT_EQ("", screen_text(16)); // the row over the hint stays free

    // The hint, without the mouse line.
    EXPECT_EQ("TYPE A NUMBER or SELECT AN OPTION WITH ARROW KEYS AND PRESS <ENTER>.",
              screen_text(17).substr(8));
    // The hint starts at column 9, which puts the word ENTER at columns 70 to 74 and its closing
    // bracket at 75: the word is yellow, the bracket white again.
    EXPECT_EQ(WHITE, screen_cell(9, 17).fg);
    EXPECT_EQ(YELLOW, screen_cell(70, 17).fg);
    EXPECT_EQ(YELLOW, screen_cell(74, 17).fg);
    EXPECT_EQ(WHITE, screen_cell(75, 17).fg);
    EXPECT_EQ("", screen_text(18));

    // The banner: rows 21 to 25 light grey, row 21 empty, the printed
    // sheet on row 25.
    expect_background(21, 25, LIGHTGRAY);
    expect_background(1, 20, BLUE);
    EXPECT_EQ("", screen_text(21));
    EXPECT_EQ("   PAPER:   SYSTEM        PRINT TO:      A PDF HERE", screen_text(25));
    EXPECT_EQ(LIGHTGREEN, screen_cell(4, 25).fg);
    EXPECT_EQ(LIGHTRED, screen_cell(13, 25).fg);
    struct Field {
        int x, y;
        const char *label, *value;
    };
    const Field fields[] = {
        {4, 22, "PRINTER: ", "STANDARD"},     {27, 22, "CHARACTER SET: ", "ENGLISH"},
        {52, 22, "AUTO WORD LIST: ", "OFF"},  {4, 23, "QUALITY: ", "DRAFT"},
        {27, 23, "DIFFICULTY:    ", "ADULT"}, {52, 23, "SPELL CHECKER:  ", "OFF"},
        {4, 24, "SORT:    ", "ON"},           {27, 24, "MOUSE:         ", "OFF"},
    };
    for (const Field &f : fields) {
        // A label's padding counts in its length, so x + n is the column of the value:
        // "DIFFICULTY:    " has 15 characters, and 27 + 15 = 42.
        int n = static_cast<int>(std::strlen(f.label)), m = static_cast<int>(std::strlen(f.value));
        EXPECT_EQ(f.label, screen_at(f.x, f.y, n));
        EXPECT_EQ(f.value, screen_at(f.x + n, f.y, m));
        EXPECT_EQ(LIGHTGREEN, screen_cell(f.x, f.y).fg) << f.label;
        EXPECT_EQ(LIGHTRED, screen_cell(f.x + n, f.y).fg) << f.label;
        EXPECT_EQ(LIGHTRED, screen_cell(f.x + n + m - 1, f.y).fg) << f.label;
    }
}

TEST_F(ShellTest, TheMouseHintAppearsOnlyWithTheMouse)
{
    // Setting the flag is enough here: main_menu is called without detect_mouse, so no device has
    // to be scripted.
    mouse_state = 1;
    script.keys("0");
    main_menu(chr);
    EXPECT_EQ("or POINT TO OPTION WITH MOUSE AND PRESS LEFT BUTTON.", screen_text(18).substr(13));
    EXPECT_EQ(WHITE, screen_cell(14, 18).fg);
    EXPECT_EQ("ON", screen_at(42, 24, 2));
}

TEST_F(ShellTest, BannerValueTextsFitTheirColumns)
{
    struct Case {
        i16 *setting;
        int value;
        // end is the first column of the next field, or 81, one past the last column of the
        // screen.
        int x, y, end; // the value starts at x and must end before column end
        const char *text;
    };
    const Case cases[] = {
        {&printer, 1, 13, 22, 27, "EPSON FX"},
        {&printer, 2, 13, 22, 27, "IBM PRO II"},
        {&printer, 3, 13, 22, 27, "IBM GRAPHICS"},
        {&printer, 4, 13, 22, 27, "EPSON LQ"},
        {&char_set, 2, 42, 22, 52, "FRENCH"},
        {&char_set, 3, 42, 22, 52, "SPANISH"},
        {&char_set, 4, 42, 22, 52, "GERMAN"},
        {&char_set, 5, 42, 22, 52, "ITALIAN"},
        {&auto_list_flag, 1, 68, 22, 81, "SMALL WORDS"},
        {&auto_list_flag, 2, 68, 22, 81, "BIG WORDS"},
        {&auto_list_flag, 3, 68, 22, 81, "UNRESTRICTED"},
        {&quality, 1, 13, 23, 27, "LETTER"},
        {&difficulty, 0, 42, 23, 52, "CHILD"},
        {&spell_dic, 1, 68, 23, 81, "ENGLISH"},
        {&spell_dic, 2, 68, 23, 81, "FRENCH"},
        {&spell_dic, 3, 68, 23, 81, "SPANISH"},
        {&spell_dic, 4, 68, 23, 81, "GERMAN"},
        {&spell_dic, 5, 68, 23, 81, "ITALIAN"},
        {&sort_flag, 0, 13, 24, 27, "OFF"},
    };
    for (const Case &c : cases) {
        // Each setting is put back after its check, so a case differs from the defaults in one
        // value only.
        i16 old = *c.setting;
        *c.setting = static_cast<i16>(c.value);
        show_settings();
        // Reads the field's full width, so remains of a longer value would show: "EPSON LQ" is
        // drawn after "IBM GRAPHICS" and must cover its last four letters.
        std::string shown = screen_at(c.x, c.y, c.end - c.x);
        // Drops the padding. For a field that is all blanks, npos + 1 wraps to 0 and gives an
        // empty string.
        EXPECT_EQ(c.text, shown.substr(0, shown.find_last_not_of(' ') + 1));
        *c.setting = old;
    }
    // A value out of range shows a mark, not stray memory.
    printer = 9;
    show_settings();
    EXPECT_EQ("? ", screen_at(13, 22, 2));
}

TEST_F(ShellTest, UnknownItemsAndCtrlCDoNothing)
{
    for (const char *key : {"9", "\x03"}) {
        console_textbackground(BLUE);
        // Starting from a cleared screen lets screen_blank prove that selection drew nothing.
        console_clrscr();
        std::strcpy(chr, key);
        std::strcpy(strobe, "");
        // An unchanged count of waits proves that no key was asked for.
        int waits = script.waits;
        EXPECT_TRUE(run([&] { selection(chr, strobe); })) << key;
        EXPECT_EQ(waits, script.waits) << key;
        EXPECT_TRUE(screen_blank()) << key;
        EXPECT_EQ('\0', strobe[0]);
    }
    // In the menu, Ctrl+C and "9" are passed over until a real item.
    script.keys("\x03"
                "9"
                "8");
    // The keys are separate literals because a hex escape takes all the hex digits that follow it:
    // written together, "\x0398" would be a single escape and not three keys.
    main_menu(chr);
    EXPECT_EQ('8', chr[0]);
    EXPECT_FALSE(script.pending());
}

TEST_F(ShellTest, RegenerateAndEditNeedAPuzzle)
{
    for (const char *key : {"2", "3"}) {
        // A mark that the refusal must leave as it is, checked below.
        i = 5;
        std::strcpy(chr, key);
        script.key(' ');
        ASSERT_TRUE(run([&] { selection(chr, strobe); })) << key;
        EXPECT_EQ("NO PUZZLE HAS BEEN CREATED OR LOADED INTO MEMORY!", screen_at(10, 12, 49));
        EXPECT_EQ("Press any key.", screen_at(30, 20, 14));
        EXPECT_EQ(WHITE, screen_cell(10, 12).fg);
        EXPECT_EQ(5, i) << key;
        EXPECT_EQ('\0', strobe[0]);
        EXPECT_FALSE(script.pending());
    }
}

// ---------------------------------------------------------------- quit

TEST_F(ShellTest, QuitWithNothingUnsavedEndsAtOnce)
{
    saved = 1;
    std::strcpy(chr, "0");
    ASSERT_TRUE(run([&] { selection(chr, strobe); }));
    EXPECT_STREQ("1", strobe);
    // No wait means that the question about unsaved work was not put.
    EXPECT_EQ(0, script.waits);
}

TEST_F(ShellTest, QuitWithAnUnsavedPuzzleAsks)
{
    // Together with prev = 1 this is the state that makes quitting ask first.
    saved = 0;
    prev = 1;
    std::strcpy(nam, "ANIMALS");
    std::strcpy(wd[1], "CAT");
    i = 1;
    std::strcpy(chr, "0");

    script.keys("0");
    selection(chr, strobe);
    EXPECT_EQ('0', strobe[0]);
    EXPECT_EQ("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  ARE YOU SURE YOU WANT TO QUIT?",
              screen_text(10).substr(3));
    EXPECT_EQ("<0> = NO", screen_at(4, 12, 8));
    EXPECT_EQ("<1> = YES", screen_at(4, 13, 9));
    // Declining must leave the puzzle and its unsaved mark as they were.
    EXPECT_STREQ("ANIMALS", nam);
    EXPECT_STREQ("CAT", wd[1]);
    EXPECT_EQ(1, prev);
    EXPECT_EQ(0, saved);

    script.keys("1");
    // Relies on chr still holding "0" after the declined quit, so the same question comes again.
    selection(chr, strobe);
    EXPECT_EQ('1', strobe[0]);
}

// ---------------------------------------------------------------- edit menu

TEST_F(ShellTest, EditPuzzleMenuAnswersLeaveTheLoopRunning)
{
    prev = 1;
    std::strcpy(chr, "3");
    struct Case {
        const char *keys;
        // Choosing item 1 or 2 clears create_flag even when the prompt that follows is cancelled;
        // "0" leaves it at 1.
        i16 create_flag_after;
    };
    // "1" cancels the name prompt with "/"; "2" answers the list editor's
    // question with "0 = NO".
    for (const Case &c : {Case{"1/", 0}, Case{"20", 0}, Case{"0", 1}}) {
        create_flag = 1;
        change = 0;
        // A non-empty start shows that selection itself empties strobe.
        std::strcpy(strobe, "x");
        script.keys(c.keys);
        ASSERT_TRUE(run([&] { selection(chr, strobe); })) << c.keys;
        // With "0" the menu is the last thing drawn; the other keys go on to a further prompt.
        if (c.keys[0] == '0') {
            EXPECT_EQ("    EDIT PUZZLE", screen_at(30, 10, 15));
            EXPECT_EQ("<1> CHANGE PUZZLE NAME", screen_at(30, 12, 22));
            EXPECT_EQ("<2> EDIT WORD LIST", screen_at(30, 13, 18));
            EXPECT_EQ("<0> RETURN TO MAIN MENU", screen_at(30, 14, 23));
        }
        EXPECT_EQ('\0', strobe[0]) << c.keys;
        EXPECT_EQ(c.create_flag_after, create_flag) << c.keys;
        EXPECT_EQ(1, prev);
    }
}

// ---------------------------------------------------------------- start-up

TEST_F(ShellTest, DetectMouseAsksWhenThereIsOne)
{
    script.mouse = true;
    for (char answer : {'1', '2'}) {
        script.key(answer);
        detect_mouse();
        // The order of answers matters: the first round leaves 1, so the second proves that "no"
        // writes 0 and does not merely keep it.
        EXPECT_EQ(answer == '1' ? 1 : 0, mouse_state);
        EXPECT_EQ("A MOUSE DEVICE HAS BEEN DETECTED.  DO YOU WISH TO USE IT?",
                  screen_at(5, 12, 57));
        EXPECT_EQ("<1> YES", screen_at(5, 14, 7));
        EXPECT_EQ("<2> NO", screen_at(5, 15, 6));
    }
}

TEST_F(ShellTest, DetectMouseWithoutOneShowsTheNotice)
{
    // Starts as if a mouse were in use, so the 0 below must come from detect_mouse.
    mouse_state = 1;
    script.key('x');
    detect_mouse();
    EXPECT_EQ(0, mouse_state);
    EXPECT_EQ("NO MOUSE DEVICE DETECTED.  PRESS ANY KEY", screen_at(20, 12, 40));
    EXPECT_FALSE(script.pending());
}

TEST_F(ShellTest, TitleScreen)
{
    script.key(' ');
    EXPECT_TRUE(title().ok());
    // title() leaves the screen cleared for text; look at what was shown
    // through a second run that stops at the key.
    ASSERT_FALSE(run([] { (void)title(); }));

    int blocks = 0;
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= CONSOLE_COLS; ++c) {
            ConsoleCell cell = screen_cell(c, r);
            EXPECT_EQ(BLUE, cell.bg);
            // In the PC character set these are the full block, the lower half and the upper half,
            // from which the big line is built on the text screen.
            if (cell.ch == 0xDB || cell.ch == 0xDC || cell.ch == 0xDF) {
                ++blocks;
                EXPECT_EQ(YELLOW, cell.fg);
            }
        }
    // A loose floor: it proves that the big line was drawn without fixing the shape of its
    // letters.
    EXPECT_GT(blocks, 150);
    // The big line is whole: something in its top and bottom rows, nothing
    // below it before the version line.
    EXPECT_NE("", screen_text(1));
    EXPECT_NE("", screen_text(11));
    EXPECT_EQ("VERSION 2.10", screen_text(13).substr(33));
    EXPECT_EQ(" NOW MORE THAN EVER, THE MOST ADVANCED PROGRAM OF ITS KIND!",
              screen_text(19).substr(10));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_text(23).substr(29));
    EXPECT_EQ(WHITE, screen_cell(34, 13).fg);
    for (int r : {14, 15, 16, 17, 18, 20, 21, 22, 24, 25})
        EXPECT_EQ("", screen_text(r)) << "row " << r;
    expect_background(1, 25, BLUE);
}

TEST_F(ShellTest, ALineTooHighMovesOntoTheScreenWhole)
{
    ASSERT_EQ(GRAPHICS_OK, graphics_open(data_path("bgi")));
    auto draw = [](int y) {
        // Without this the second picture would be drawn over the first and the comparison would
        // mean nothing.
        graphics_clear();
        graphics_text_style(GOTHIC_FONT, 5);
        graphics_user_char_size(4, 3, 4, 1);
        graphics_text(319, y, "ZORBLEX");
        std::vector<int> pixels;
        // Stored row by row, so pixel (x, y) is at y * GRAPHICS_WIDTH + x.
        for (int py = 0; py < GRAPHICS_HEIGHT; ++py)
            for (int px = 0; px < GRAPHICS_WIDTH; ++px)
                pixels.push_back(graphics_pixel(px, py));
        return pixels;
    };
    // The anchor of the title (a ninth of the height) and one above the
    // screen give the same picture: the line was moved, not cut.
    std::vector<int> at_anchor = draw(53), above = draw(-100);
    EXPECT_EQ(at_anchor, above);
    bool top_row = false;
    // Looks along pixel row 3. Some lit pixel there shows that the line reaches the top of the
    // screen, and that the two pictures are not equal merely by being empty.
    for (int px = 0; px < GRAPHICS_WIDTH; ++px)
        top_row = top_row || at_anchor[px * 1 + 3 * GRAPHICS_WIDTH] != 0;
    EXPECT_TRUE(top_row);
    graphics_close();
}

TEST_F(ShellTest, HersheyGlyphsSpanLines)
{
    HersheyFont font;
    std::string err;
    // Space, then "!" with a pen lift and a vertex list broken across lines.
    std::string text = "12345  1JZ\n"
                       "12346  6MWRFRT RRY\n"
                       "QZ\n";
    ASSERT_FALSE(hershey_parse(text, font, err)); // too few glyphs for a font
    EXPECT_EQ("Invalid font file", err);
    ASSERT_TRUE(hershey_load(data_path("bgi") + "/rowmans.jhf", font, err)) << err;
    // The glyph table starts at the space character, so "!" is entry 1.
    const HersheyGlyph &bang = font.glyph['!' - ' '];
    // A coordinate in this format is a letter's code less that of "R". In the sample above, M and
    // W give 77 - 82 = -5 and 87 - 82 = 5, and F gives 70 - 82 = -12.
    EXPECT_EQ(-5, bang.left);
    EXPECT_EQ(5, bang.right);
    // The pen lift divides the glyph into two strokes; it is not kept as a point.
    ASSERT_EQ(2u, bang.strokes.size());
    EXPECT_EQ(2u, bang.strokes[0].size());
    EXPECT_EQ(0, bang.strokes[0][0].x);
    EXPECT_EQ(-12, bang.strokes[0][0].y);
    EXPECT_EQ(-12, font.top);
    // y grows downwards, so the bottom is the larger number and a tail makes it larger still.
    EXPECT_LE(9, font.bottom); // the baseline, or a tail below it
    EXPECT_FALSE(hershey_load("no/such.jhf", font, err));
    EXPECT_EQ("Font file not found", err);
}

TEST_F(ShellTest, StartUpToMainMenuAndQuit)
{
    script.mouse = true;
    // The keys are taken in the order of start-up: mouse question, title, main menu.
    script.keys("1"); // use the mouse
    script.key(' ');  // the title
    script.keys("0"); // quit at once
    EXPECT_EQ(0, shell_main());
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(1, mouse_state);
    EXPECT_EQ(1, saved);
    EXPECT_EQ(7, maxletters);
    EXPECT_STREQ("zbdic.fd/", dicdir);
    EXPECT_EQ(nullptr, sln);
    EXPECT_EQ(nullptr, uln);
    EXPECT_TRUE(screen_blank());
    // Shutdown has to undo what the menu set: the cursor is shown again and the blue background is
    // gone.
    EXPECT_TRUE(console_screen().cursor_visible);
    expect_background(1, 25, BLACK);
}

TEST_F(ShellTest, TheMainMenuFollowsTheTitleWithTheCursorHidden)
{
    script.key(' '); // no mouse: the notice
    script.key(' '); // the title
    // No key is left for the main menu, so the run stops there with its screen intact.
    ASSERT_FALSE(run([] { shell_main(); }));
    EXPECT_EQ("              MAIN MENU", screen_at(22, 3, 23));
    EXPECT_FALSE(console_screen().cursor_visible);
    // The configuration directory is empty, so these are the fixed defaults.
    EXPECT_EQ(1, difficulty);
    EXPECT_EQ(1, sort_flag);
    EXPECT_EQ(1, char_set);
}

TEST_F(ShellTest, SavedDefaultsOverrideTheFixedOnesAtStartUp)
{
    // The file must be there before shell_main, which reads it during start-up.
    fs::create_directories(config / "gridgen");
    std::ofstream(config / "gridgen" / "defaults") << "difficulty = 0\nprinter = 3\n";
    script.key(' ');
    script.key(' ');
    ASSERT_FALSE(run([] { shell_main(); }));
    EXPECT_EQ("DIFFICULTY:    CHILD", screen_at(27, 23, 20));
    EXPECT_EQ("PRINTER: IBM GRAPHICS", screen_at(4, 22, 21));
    EXPECT_EQ(1, saved);
}

TEST_F(ShellTest, DiskPromptPassesWithTheDictionaryDisk)
{
    // disk_id is looked for in the current directory, so the test needs one of its own.
    in_temp_dir();
    write_file("disk_id", "TRUE\n");
    setenv("GRIDGEN_DRIVE", "A", 1);
    script.key(' ');  // no mouse
    script.key(' ');  // title
    script.key(' ');  // the prompt: one key
    script.keys("0"); // quit
    EXPECT_EQ(0, shell_main());
    EXPECT_FALSE(script.pending());
}

TEST_F(ShellTest, DiskPromptStaysWithoutTheDictionaryDisk)
{
    // The list type is spelled out because nullptr beside string literals leaves it undeducible.
    // The cases are an empty file, a wrong letter, a small "t" and no file.
    for (const char *content : std::initializer_list<const char *>{"", "F", "t", nullptr}) {
        in_temp_dir();
        if (content)
            write_file("disk_id", content);
        setenv("GRIDGEN_DRIVE", "B", 1);
        script.key(' ');
        script.key(' ');
        // The prompt takes all four keys and asks again after each; even "0" does not get through
        // to the menu as quit.
        script.keys("   0");
        ASSERT_FALSE(run([] { shell_main(); }));
        EXPECT_EQ("*** PLACE 'DICTIONARY DISK' IN DRIVE B:, THEN PRESS A KEY. ***",
                  screen_text(12));
        EXPECT_EQ(WHITE, screen_cell(1, 12).fg);
        fs::current_path(home);
        fs::remove_all(temp);
        // Tells TearDown that this round has already been cleaned up.
        home.clear();
        state_alloc_matrices();
    }
}

TEST_F(ShellTest, NoPromptFromAHardDisk)
{
    // Only the single letters A and B bring the prompt; "AB" and an empty value count as no floppy
    // drive.
    for (const char *drive : {"C", "D", "AB", ""}) {
        setenv("GRIDGEN_DRIVE", drive, 1);
        script.key(' ');
        script.key(' ');
        script.keys("0");
        EXPECT_EQ(0, shell_main()) << drive;
        // A prompt would have used up the "0" meant for the menu, and the run would not have ended
        // in a normal quit.
        EXPECT_FALSE(script.pending());
        state_alloc_matrices();
    }
}

TEST_F(ShellTest, MissingOrDamagedFontsAreAGraphicsError)
{
    struct Case {
        const char *font_text; // nullptr: no font file at all
        const char *message;
    };
    const Case cases[] = {
        {nullptr, "Graphics error - Font file not found (bgi/futural.jhf)"},
        {"12345  1JZ\n", "Graphics error - Invalid font file (bgi/futural.jhf)"},
    };
    for (const Case &c : cases) {
        in_temp_dir();
        // A bgi directory in the current one is used before the installed fonts, so an empty or
        // damaged one here is enough to make the title fail.
        fs::create_directory("bgi");
        if (c.font_text)
            write_file("bgi/futural.jhf", c.font_text);
        script.key(' '); // no mouse
        // The error takes the place of the title, so two keys are enough and the menu is never
        // reached.
        script.key(' '); // the error
        EXPECT_EQ(1, shell_main());
        EXPECT_FALSE(script.pending());
        EXPECT_EQ(c.message, screen_text(1));
        EXPECT_EQ(shell_exit_message, screen_text(1));
        // The failed start releases its memory just as a normal quit does.
        EXPECT_EQ(nullptr, sln);
        // The message is global and would otherwise carry over into the next round.
        shell_exit_message.clear();
        fs::current_path(home);
        fs::remove_all(temp);
        home.clear();
        state_alloc_matrices();
    }
}

} // namespace
