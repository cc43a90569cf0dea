// The special features menu and the saved defaults.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer.h"
#include "settings/settings.h"
#include "tests/support.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

class SettingsTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        config = enter_scratch_dir("settings");
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("GRIDGEN_PRINTER");
        unsetenv("GRIDGEN_PAPER");
        GridgenTest::TearDown();
    }
    std::string read_defaults()
    {
        std::ifstream in(config + "/gridgen/defaults");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write_defaults(const std::string &text)
    {
        mkdir((config + "/gridgen").c_str(), 0700);
        std::ofstream(config + "/gridgen/defaults") << text;
    }
    std::string config;
};

TEST_F(SettingsTest, StandardPrinterAllowsOnlyEnglish)
{
    // Only where the bytes go to the standard printer.
    ::setenv("GRIDGEN_PRINTER", "raw:/dev/null", 1);
    printer = 0;
    script.keys("2");
    EXPECT_FALSE(run([] { choose_char_set(); }));
    EXPECT_EQ(2, char_set); // taken for the moment, then asked again
    EXPECT_EQ("ONLY ENGLISH IS ALLOWED WITH A STANDARD PRINTER!", screen_at(17, 24, 48));
    EXPECT_EQ(YELLOW, screen_cell(22, 24).fg);
    EXPECT_EQ(WHITE, screen_cell(17, 24).fg);
    EXPECT_EQ("CHOOSE CHARACTER SET:", screen_at(30, 10, 21));
    script.keys("1");
    choose_char_set();
    EXPECT_EQ(1, char_set);
    EXPECT_EQ("", screen_text(24));
}

TEST_F(SettingsTest, OtherPrintersTakeAnySetAtOnce)
{
    printer = 4;
    script.keys("5");
    choose_char_set();
    EXPECT_EQ(5, char_set);
    EXPECT_FALSE(script.pending());
}

TEST_F(SettingsTest, AutomaticListOnWithASizeOffWithItsMessage)
{
    script.keys("32");
    EXPECT_FALSE(run([] { special_features(); }));
    EXPECT_EQ(2, auto_list_flag);

    script.keys("3");
    EXPECT_FALSE(run([] { special_features(); }));
    EXPECT_EQ(0, auto_list_flag);
    EXPECT_EQ("AUTOMATIC WORD LIST TURNED OFF.  PRESS ANY KEY", screen_at(17, 12, 46));

    script.keys(" 33");
    EXPECT_FALSE(run([] { special_features(); }));
    EXPECT_EQ(3, auto_list_flag);
}

TEST_F(SettingsTest, TogglesAndTheMenuLayout)
{
    script.keys("5565");
    EXPECT_FALSE(run([] { special_features(); }));
    EXPECT_EQ(0, difficulty);
    EXPECT_EQ(0, sort_flag);
    EXPECT_EQ("          SPECIAL FEATURES:", screen_at(23, 3, 27));
    EXPECT_EQ("<7> MAKE CURRENT SETTINGS BE DEFAULT", screen_at(23, 11, 36));
    EXPECT_EQ("<8> PRINTED SHEET", screen_at(23, 12, 17));
    EXPECT_EQ("<0> RETURN TO MAIN MENU", screen_at(23, 13, 23));
    script.keys("0");
    special_features();
}

TEST_F(SettingsTest, SpellCheckDictionary)
{
    script.keys("440");
    special_features();
    EXPECT_EQ(4, spell_dic);
}

TEST_F(SettingsTest, PrinterAdviceAndQuality)
{
    script.keys("1");
    EXPECT_FALSE(run([] { choose_printer(); }));
    EXPECT_EQ(1, printer);
    // The quality question follows for printers that have letter quality.
    EXPECT_EQ("CHOOSE PRINT QUALITY:", screen_at(30, 10, 21));
    script.keys("11");
    choose_printer();
    EXPECT_EQ(1, quality);

    script.keys("4");
    choose_printer();
    EXPECT_EQ(4, printer);
    EXPECT_EQ(0, quality);
    const char *rows[] = {
        " Printers other than STANDARD ASCII would allow you to have \"smooth\" circling ",
        " on solution sheets instead of \"rough\" circling.  Also these other printers   ",
        " allow puzzles with character sets other than ENGLISH.  Nearly all dot matrix ",
        " printers, regardless of brand name, are compatible with one or more of the   ",
        " printers listed.  More download memory may need to be added to LQ printers to",
        " obtain smooth circling, but such a modification will not be necessary to get ",
        " the extra character sets.  Most NLQ printers won't have this restriction.    ",
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(rows[k], screen_at(2, 18 + k, 78));
        EXPECT_EQ(BLACK, screen_cell(2, 18 + k).fg);
        EXPECT_EQ(CYAN, screen_cell(79, 18 + k).bg);
        EXPECT_EQ(BLUE, screen_cell(80, 18 + k).bg);
    }
    EXPECT_EQ("     CHOOSE PRINTER:", screen_at(25, 7, 20));
}

TEST_F(SettingsTest, StandardPrinterSetsEnglishBack)
{
    ::setenv("GRIDGEN_PRINTER", "dotmatrix:/dev/null", 1);
    printer = 1;
    char_set = 3;
    script.keys("0");
    EXPECT_FALSE(run([] { choose_printer(); })); // at the message
    EXPECT_EQ(0, printer);
    EXPECT_EQ(1, char_set);
    EXPECT_EQ(0, quality);
    // Broken between words, on two rows of the screen.
    EXPECT_EQ("CHARACTER SET CHANGED TO ENGLISH:", screen_text(12).substr(9));
    EXPECT_EQ("ONLY ENGLISH IS ALLOWED WITH A STANDARD PRINTER!", screen_text(13).substr(9));
    EXPECT_EQ(YELLOW, screen_cell(35, 12).fg);
    EXPECT_EQ(YELLOW, screen_cell(41, 13).fg);
    EXPECT_EQ(WHITE, screen_cell(50, 13).fg);
}

// The worksheet prints every letter: with it, any set goes with any
// printer, the standard one too.
TEST_F(SettingsTest, TheWorksheetTakesAnySet)
{
    // Nothing named in the environment: a PDF here, the worksheet.
    printer = 0;
    char_set = 1;
    script.keys("2");
    ASSERT_TRUE(run([] { choose_char_set(); }));
    EXPECT_EQ(2, char_set);
    for (const char *dest : {"", "pdf:/tmp/x.pdf", "lp"}) {
        ::setenv("GRIDGEN_PRINTER", dest, 1);
        printer = 0;
        char_set = 1;
        script.keys("2");
        ASSERT_TRUE(run([] { choose_char_set(); })) << dest;
        EXPECT_EQ(2, char_set) << dest;
        printer = 1;
        script.keys("0");
        ASSERT_TRUE(run([] { choose_printer(); })) << dest;
        EXPECT_EQ(2, char_set) << dest;
    }
}

TEST_F(SettingsTest, DefaultsSurviveARestart)
{
    printer = 2;
    quality = 1;
    char_set = 4;
    auto_list_flag = 1;
    spell_dic = 3;
    difficulty = 0;
    sort_flag = 0;
    script.keys(" ");
    settings_save_defaults();
    EXPECT_NE(std::string::npos, screen_dump().find(config + "/gridgen/defaults"));
    EXPECT_EQ("# gridgen default settings\nprinter = 2\nquality = 1\nchar_set = 4\n"
              "auto_list_flag = 1\nspell_dic = 3\ndifficulty = 0\nsort_flag = 0\n",
              read_defaults());

    state_reset();
    settings_load_defaults();
    EXPECT_EQ(2, printer);
    EXPECT_EQ(1, quality);
    EXPECT_EQ(4, char_set);
    EXPECT_EQ(1, auto_list_flag);
    EXPECT_EQ(3, spell_dic);
    EXPECT_EQ(0, difficulty);
    EXPECT_EQ(0, sort_flag);
    EXPECT_FALSE(script.pending());
}

TEST_F(SettingsTest, ADamagedFileKeepsTheFixedDefaultsForWhatIsInvalid)
{
    write_defaults("printer = 9\nquality=1\nchar_set = two\ncolour = 3\n"
                   "garbage line\n  difficulty   =   0  \nsort_flag = 1x\nspell_dic =\n\x01\xff\n");
    settings_load_defaults();
    EXPECT_EQ(0, printer);
    EXPECT_EQ(1, quality);
    EXPECT_EQ(1, char_set);
    EXPECT_EQ(0, difficulty);
    EXPECT_EQ(1, sort_flag);
    EXPECT_EQ(0, spell_dic);
    EXPECT_EQ(0, script.waits); // nothing to say about it
}

// A line too long to be a setting is passed over whole: no part of it is
// read as a line of its own, however it ends.
TEST_F(SettingsTest, ALongLineIsSkippedWhole)
{
    struct Case {
        std::size_t length; // of the line, its LF not counted
        int printer;        // what printer becomes
    } cases[] = {{255, 4}, {256, 0}, {1000, 0}, {70000, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        state_reset();
        std::string tail = "printer = 4";
        std::string line = std::string(c.length - tail.size(), ' ') + tail;
        if (c.length > 256)
            line = "# a long comment" + line.substr(16);
        write_defaults(line + "\nquality = 1\n");
        settings_load_defaults();
        EXPECT_EQ(c.printer, printer);
        EXPECT_EQ(c.length > 64 * 1024 ? 0 : 1, quality); // past the size limit: not read
        EXPECT_EQ(0, script.waits);
    }
    // Cut at the size limit, the last line is not whole either.
    state_reset();
    write_defaults("quality = 1\n" + std::string(64 * 1024 - 12 - 12, '#') + "\nprinter = 42\n");
    settings_load_defaults();
    EXPECT_EQ(1, quality);
    EXPECT_EQ(0, printer);
}

TEST_F(SettingsTest, NoFileIsNoMessage)
{
    settings_load_defaults();
    EXPECT_EQ(0, script.waits);
    EXPECT_EQ(1, char_set);
}

TEST_F(SettingsTest, AnUnreadableFileIsReported)
{
    mkdir((config + "/gridgen").c_str(), 0700);
    mkdir((config + "/gridgen/defaults").c_str(), 0700); // a directory cannot be read as text
    script.keys(" ");
    settings_load_defaults();
    EXPECT_EQ("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", screen_text(10));
    EXPECT_EQ("Is a directory", screen_text(14));
}

TEST_F(SettingsTest, APipeInPlaceOfTheFileDoesNotHoldUpStartUp)
{
    mkdir((config + "/gridgen").c_str(), 0700);
    ASSERT_EQ(0, mkfifo((config + "/gridgen/defaults").c_str(), 0600));
    script.keys(" ");
    settings_load_defaults();
    EXPECT_EQ("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", screen_text(10));
    EXPECT_EQ("Not a plain file", screen_text(14));
}

// A saved defaults file keeps its mode; a write-protected one is not
// replaced; a new one is private to the user, as before.
TEST_F(SettingsTest, SavingKeepsTheModeOfTheFile)
{
    std::string path = config + "/gridgen/defaults";
    for (mode_t mode : {0600, 0644, 0444, 0}) {
        SCOPED_TRACE(mode);
        write_defaults("printer = 2\n");
        ASSERT_EQ(0, chmod(path.c_str(), mode));
        printer = 3;
        script.keys(" ");
        settings_save_defaults();
        struct stat st;
        ASSERT_EQ(0, stat(path.c_str(), &st));
        EXPECT_EQ(mode, st.st_mode & 07777);
        if (mode & 0200) {
            EXPECT_EQ("THE CURRENT SETTINGS ARE NOW THE DEFAULTS.  THEY ARE KEPT IN",
                      screen_text(10));
            EXPECT_NE(std::string::npos, read_defaults().find("printer = 3\n"));
        } else {
            EXPECT_EQ("CANNOT SAVE THE DEFAULT SETTINGS TO", screen_text(10));
            EXPECT_EQ("The file is write-protected", screen_text(14));
            chmod(path.c_str(), 0600);
            EXPECT_EQ("printer = 2\n", read_defaults());
        }
        unlink(path.c_str());
    }
    script.keys(" ");
    settings_save_defaults();
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
}

TEST_F(SettingsTest, AFailedSaveSaysWhy)
{
    std::ofstream(config + "/plain") << "x";
    setenv("XDG_CONFIG_HOME", (config + "/plain").c_str(), 1);
    script.keys(" ");
    settings_save_defaults();
    EXPECT_EQ("CANNOT SAVE THE DEFAULT SETTINGS TO", screen_text(10));
    EXPECT_EQ("Not a directory", screen_text(14));
}

// The printed sheet is chosen in its own menu, kept by item 7, and read
// back at the next start; the environment still goes before it.
TEST_F(SettingsTest, ThePrintedSheetIsChosenAndKept)
{
    EXPECT_EQ(1, sheet_name_line) << "the name line is on unless set off";
    EXPECT_EQ(0, sheet_lower) << "small letters are off unless set on";
    script.keys("8"    // PRINTED SHEET
                "13"   // paper: Letter
                "22"   // form: large print
                "32"   // answer key: in its own file
                "44"); // print to: a raw: device
    script.typed("/dev/null\r");
    script.keys("5"     // name and date line: off
                "666"); // small letters: on, off, on
    EXPECT_FALSE(run([] { special_features(); }));
    EXPECT_EQ("<5> NAME AND DATE LINE: OFF", screen_text(9).substr(16, 27));
    EXPECT_EQ("<6> SMALL LETTERS: ON", screen_text(10).substr(16, 21));
    script.keys("80" // back to the special features
                "7 0");
    ASSERT_TRUE(run([] { special_features(); }));
    const std::string text = read_defaults();
    for (const char *line :
         {"\nsheet = large\n", "\npaper = letter\n", "\nanswer_key = own\n", "\nname_line = off\n",
          "\nlowercase = on\n", "\ndestination = raw:/dev/null\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << " in " << text;

    state_reset();
    printer_set_destination("");
    settings_load_defaults();
    EXPECT_EQ(2, sheet_paper);
    EXPECT_EQ(1, sheet_large);
    EXPECT_EQ(1, sheet_key);
    EXPECT_EQ(0, sheet_name_line);
    EXPECT_EQ(1, sheet_lower);
    EXPECT_STREQ("raw:/dev/null", sheet_dest);
    EXPECT_EQ("raw:/dev/null", printer_destination_text());
    EXPECT_FALSE(printer_prints_worksheet());
    ::setenv("GRIDGEN_PRINTER", "pdf:/tmp/x.pdf", 1);
    EXPECT_EQ("pdf:/tmp/x.pdf", printer_destination_text());
    EXPECT_TRUE(printer_prints_worksheet());
    ::unsetenv("GRIDGEN_PRINTER");

    // The banner shows them on its free row.
    show_settings();
    EXPECT_EQ("   PAPER:   LETTER, LARGE PRINT TO:      raw:/dev/null", screen_text(25));
    WorksheetPaper paper;
    ASSERT_TRUE(settings_paper(paper));
    EXPECT_EQ(WorksheetPaper::LETTER, paper);
    ::setenv("GRIDGEN_PAPER", "a4", 1);
    ASSERT_TRUE(settings_paper(paper));
    EXPECT_EQ(WorksheetPaper::A4, paper);
    ::unsetenv("GRIDGEN_PAPER");

    // A destination no menu could give is passed over; the sheet's lines
    // a file does not name are as at the first start.
    write_defaults("destination = nowhere\npaper = a5\nname_line = off\nlowercase = yes\n");
    settings_load_defaults();
    EXPECT_STREQ("", sheet_dest);
    EXPECT_EQ(0, sheet_paper);
    EXPECT_EQ(0, sheet_name_line);
    EXPECT_EQ(0, sheet_lower);
    write_defaults("printer = 1\n");
    settings_load_defaults();
    EXPECT_EQ(1, sheet_name_line);
    EXPECT_EQ(0, sheet_lower);
}

// A queue name too long to keep is refused, never cut to the name of some
// other queue; a short one is taken.
TEST_F(SettingsTest, APrinterQueueTooLongToKeepIsRefused)
{
    const std::string bin = config + "/bin";
    mkdir(bin.c_str(), 0700);
    {
        std::ofstream lpstat(bin + "/lpstat");
        lpstat << "#!/bin/sh\n[ \"$1\" = -e ] && printf '%s\\noffice\\n' "
               << std::string(SHEET_DEST_LEN, 'q') << "\n";
    }
    chmod((bin + "/lpstat").c_str(), 0700);
    const char *path = std::getenv("PATH");
    const std::string old_path = path ? path : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    for (const char *keys : {"8421", "8422"}) { // printed sheet, print to a queue: 1st, 2nd
        script.keys(keys);
        EXPECT_FALSE(run([] { special_features(); }));
        EXPECT_STREQ(keys[3] == '1' ? "" : "lp:office", sheet_dest) << keys;
    }
    setenv("PATH", old_path.c_str(), 1);
}

} // namespace
