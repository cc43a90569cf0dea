// The command line, run as the real program: outputs of make, print and
// show, the same puzzle as the menus, and every way input can be bad.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "shell/shell.h"
#include "state/state.h"
#include "tests/support.h"

using namespace state;

extern char **environ;

namespace
{

namespace fs = std::filesystem;

struct Result {
    int status = -1; // the exit status; -1 when the program did not exit
    std::string out, err;
};

// Runs program (looked up in PATH) with args and input on its standard
// input, in the current directory.
Result spawn(const std::string &program, const std::vector<std::string> &args,
             const std::string &input = "")
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Result result;
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return result;
    }
    // Small inputs: the pipe holds them whole.
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0)
        ADD_FAILURE() << "cannot write the input";
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *into[2] = {&result.out, &result.err};
    int open_fds = 2;
    while (open_fds > 0 && poll(fds, 2, 30000) > 0) {
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            ssize_t got = read(fds[k].fd, buf, sizeof buf);
            if (got > 0) {
                into[k]->append(buf, static_cast<std::size_t>(got));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open_fds;
            }
        }
    }
    for (pollfd &p : fds)
        if (p.fd >= 0)
            close(p.fd);
    int wstatus;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus))
        result.status = WEXITSTATUS(wstatus);
    return result;
}

// Runs build/bin/gridgen.
Result gridgen(const std::vector<std::string> &args, const std::string &input = "")
{
    return spawn(GRIDGEN_BINARY, args, input);
}

// The text of page page of a PDF (every page when page is 0).
std::string pdf_text(const std::string &path, int page = 0)
{
    std::vector<std::string> args;
    if (page > 0)
        args = {"-f", std::to_string(page), "-l", std::to_string(page)};
    args.insert(args.end(), {"-layout", path, "-"});
    return spawn("pdftotext", args).out;
}

// The number of pages of a PDF, as pdfinfo counts them.
int pdf_pages(const std::string &path)
{
    std::string info = spawn("pdfinfo", {path}).out;
    std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// True when text holds label ("3. TITLE") not as the end of a longer
// number ("13. TITLE").
bool has_label(const std::string &text, const std::string &label)
{
    for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
        if (at == 0 || text[at - 1] < '0' || text[at - 1] > '9')
            return true;
    return false;
}

// The letters of a worksheet page's grid, as pdftotext reads them: the
// lines between the title and the word list, without blanks.
std::string grid_letters(const std::string &page)
{
    std::string letters;
    std::vector<std::string> lines;
    std::stringstream in(page);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (std::size_t k = 1; k < lines.size() && lines[k].find("WORD LIST") == std::string::npos;
         ++k)
        for (char c : lines[k])
            if (c != ' ')
                letters += c;
    return letters;
}

std::string read_file(const fs::path &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The lines of text, without their ends.
std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

// A list as a teacher's editor might save it: a title line, comments,
// an empty line, CR LF ends, small letters, a blank and a hyphen inside.
const char FARM[] = "# title: Farm animals\r\n"
                    "cow\r\n"
                    "# the big ones\r\n"
                    "horse\r\n"
                    "\r\n"
                    "ice cream\r\n"
                    "T-shirt\r\n"
                    "sheep\r\n";
const char *const FARM_WORDS[] = {"COW", "HORSE", "ICE CREAM", "T-SHIRT", "SHEEP"};

class CliTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("cli");
        unsetenv("GRIDGEN_SEED");
    }

    fs::path dir;
};

// ---------------------------------------------------------------- make, print, show

TEST_F(CliTest, MakeFromAFileAndFromStandardInputToEachOutput)
{
    write_file("farm.txt", FARM);
    Result from_file = gridgen({"make", "--words", "farm.txt", "--seed", "41", "-o", "file.puz",
                                "-o", "file.txt", "-o", "file.prn", "-o", "file.pdf"});
    ASSERT_EQ(0, from_file.status) << from_file.err;
    EXPECT_EQ("", from_file.err);
    Result from_stdin =
        gridgen({"make", "--words", "-", "--title", "Farm animals", "--seed", "41", "-o",
                 "stdin.puz", "-o", "stdin.txt", "-o", "stdin.prn", "-o", "stdin.pdf"},
                FARM);
    ASSERT_EQ(0, from_stdin.status) << from_stdin.err;

    // The same words, title and seed: the same puzzle, whichever way in.
    std::string puz = read_file("file.puz");
    EXPECT_EQ(puz, read_file("stdin.puz"));
    EXPECT_EQ(read_file("file.txt"), read_file("stdin.txt"));
    EXPECT_EQ(read_file("file.prn"), read_file("stdin.prn"));
    EXPECT_EQ(pdf_text("file.pdf"), pdf_text("stdin.pdf"));

    // The puzzle file: title and the default settings (standard printer,
    // English, typed list, no spell check, adult, sorted, no mouse, draft),
    // the word count and each word as listed.
    std::vector<std::string> lines = lines_of(puz);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ("FARM ANIMALS*0 1 0 0 1 1 0 0\r", lines[0]);
    EXPECT_EQ("5 ", lines[1].substr(0, 2));
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, puz.find(std::string("\r\n") + word + "\r\n")) << word;

    // The text export: the puzzle page, the list and the solution.
    std::string txt = read_file("file.txt");
    EXPECT_NE(std::string::npos, txt.find("FARM ANIMALS"));
    EXPECT_NE(std::string::npos, txt.find("WORD LIST: FARM ANIMALS"));
    EXPECT_NE(std::string::npos, txt.find("SOLUTION: FARM ANIMALS"));
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, txt.find(word)) << word;

    // The worksheet: the puzzle with its list, then the answer key.
    EXPECT_EQ(2, pdf_pages("file.pdf"));
    std::string sheet = pdf_text("file.pdf", 1);
    EXPECT_NE(std::string::npos, sheet.find("FARM ANIMALS"));
    EXPECT_NE(std::string::npos, sheet.find("WORD LIST: FARM ANIMALS"));
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, sheet.find(word)) << word;
    EXPECT_NE(std::string::npos, pdf_text("file.pdf", 2).find("SOLUTION: FARM ANIMALS"));

    // The printer bytes: the title struck twice for bold, the solution page
    // and its closing line spacing.
    std::string prn = read_file("file.prn");
    EXPECT_NE(std::string::npos, prn.find("FARM ANIMALS" + std::string(12, '\b') + "FARM ANIMALS"));
    EXPECT_NE(std::string::npos, prn.find("SOLUTION: FARM ANIMALS"));
    EXPECT_NE(std::string::npos, prn.find("\f\x1b\x33\x1e"));
}

TEST_F(CliTest, PrinterSettingsShapeThePrinterBytes)
{
    write_file("words.txt", "abc\ndef\n");
    Result res =
        gridgen({"make", "--words", "words.txt", "--printer", "1", "--letter-quality", "--charset",
                 "german", "--no-solution", "--seed", "3", "-o", "a.prn", "-o", "a.puz"});
    ASSERT_EQ(0, res.status) << res.err;
    std::string prn = read_file("a.prn");
    // Epson FX: letter quality on, foreign letters on, 23/216 inch.
    EXPECT_EQ(std::string("\x1bx\x01\x1bt\x01\x1b\x36\x1b\x33\x17", 11), prn.substr(0, 11));
    EXPECT_EQ(std::string::npos, prn.find("SOLUTION:"));
    // Off again after the copy and after the final no.
    std::string off = std::string("\x1bt\x00\x1bx\x00", 6);
    EXPECT_EQ(off + off, prn.substr(prn.size() - 12));
    EXPECT_EQ("WORDS*1 4 0 0 1 1 0 1\r", lines_of(read_file("a.puz"))[0]);
}

TEST_F(CliTest, PrintWritesTheOutputsOfASavedPuzzle)
{
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "--words", "farm.txt", "--seed", "5", "-o", "farm.puz"}).status);
    Result res = gridgen({"print", "farm.puz", "--seed", "9", "-o", "again.puz", "-o", "text.txt"});
    ASSERT_EQ(0, res.status) << res.err;
    // Loaded as the disk menu loads it: saving it again gives the same file.
    EXPECT_EQ(read_file("farm.puz"), read_file("again.puz"));
    std::string txt = read_file("text.txt");
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, txt.find(word)) << word;
    ASSERT_EQ(0, gridgen({"print", "farm.puz", "--no-solution", "-o", "sheet.pdf"}).status);
    EXPECT_EQ(1, pdf_pages("sheet.pdf"));
    EXPECT_EQ(std::string::npos, pdf_text("sheet.pdf").find("SOLUTION"));
    // The printer named on the command line, not the file's standard one.
    ASSERT_EQ(0, gridgen({"print", "farm.puz", "--printer", "2", "-o", "farm.prn"}).status);
    EXPECT_EQ(std::string("\x1b\x33\x17"), read_file("farm.prn").substr(0, 3));

    Result damaged = gridgen({"print", "farm.txt", "-o", "x.txt"});
    EXPECT_EQ(1, damaged.status);
    EXPECT_NE(std::string::npos, damaged.err.find("farm.txt: the file is damaged")) << damaged.err;
    EXPECT_FALSE(fs::exists("x.txt"));
}

TEST_F(CliTest, AReprintIsTheSameSheet)
{
    // The saved puzzle's filler is its own, whatever seed the print has.
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "--words", "farm.txt", "--seed", "11", "-o", "a.pdf", "-o",
                          "a.puz", "-o", "a.txt"})
                     .status);
    Result res = gridgen({"print", "a.puz", "--seed", "12", "-o", "b.pdf", "-o", "b.txt"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(read_file("a.txt"), read_file("b.txt"));
    const std::string sheet = pdf_text("a.pdf");
    EXPECT_NE(std::string::npos, sheet.find("FARM ANIMALS")) << sheet;
    EXPECT_EQ(sheet, pdf_text("b.pdf"));
}

TEST_F(CliTest, ShowIsPlainTextWhenPiped)
{
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "--words", "farm.txt", "--seed", "5", "-o", "farm.puz"}).status);
    std::vector<std::string> puz = lines_of(read_file("farm.puz"));
    int cols = 0, rows = 0;
    std::sscanf(puz[1].c_str(), "%*d %d %d", &cols, &rows);
    ASSERT_GT(rows, 0);

    for (bool solution : {false, true}) {
        Result res =
            solution ? gridgen({"show", "farm.puz", "--solution"}) : gridgen({"show", "farm.puz"});
        ASSERT_EQ(0, res.status) << res.err;
        EXPECT_EQ(std::string::npos, res.out.find('\x1b')) << "colour in a pipe";
        std::vector<std::string> lines = lines_of(res.out);
        ASSERT_GT(lines.size(), static_cast<std::size_t>(rows + 4));
        EXPECT_EQ(solution ? "SOLUTION: FARM ANIMALS" : "FARM ANIMALS", lines[0]);
        EXPECT_EQ("", lines[1]);
        // The grid: one letter a cell, two blanks between; the solution
        // shows "+" where no word lies.
        for (int y = 0; y < rows; ++y) {
            const std::string &row = lines[static_cast<std::size_t>(2 + y)];
            ASSERT_EQ(static_cast<std::size_t>(3 * cols - 2), row.size()) << row;
            for (int x = 0; x < cols; ++x) {
                char c = row[static_cast<std::size_t>(3 * x)];
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || (solution && c == '+')) << row;
            }
        }
        EXPECT_EQ("WORD LIST: FARM ANIMALS", lines[static_cast<std::size_t>(3 + rows)]);
        for (const char *word : FARM_WORDS)
            EXPECT_NE(std::string::npos, res.out.find(word, res.out.find("WORD LIST"))) << word;
    }
}

// ---------------------------------------------------------------- the menus' puzzle

TEST_F(CliTest, MakeWritesTheBytesOfTheMenus)
{
    // The menus, driven through the scripted back end with the same seed:
    // start-up, a typed list, a print to a raw file, the text export, a
    // save as FARM.puz, quit.
    fs::create_directories("config");
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("GRIDGEN_SEED", "20261221", 1);
    setenv("GRIDGEN_PRINTER", "raw:menus.prn", 1);
    script.key(' '); // no mouse: the notice
    script.key(' '); // the title screen
    script.keys("1");
    script.keys("Farm animals\r1");
    for (const char *word : {"cow", "horse", "ice cream", "T-shirt", "sheep"})
        script.keys(std::string(word) + "\r");
    script.keys("/");
    script.keys("4110 ");     // print: a copy, with the solution, no more; the report
    script.keys("53FARM\r "); // disk storage, export, the name, the notice
    script.keys("51FARM\r "); // disk storage, save, the name, the notice
    script.keys("0");         // quit: nothing unsaved
    EXPECT_EQ(0, shell_main());
    unsetenv("GRIDGEN_SEED");
    unsetenv("GRIDGEN_PRINTER");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(script.pending());
    ASSERT_TRUE(fs::exists("FARM.puz"));
    ASSERT_TRUE(fs::exists("FARM.asc"));
    ASSERT_TRUE(fs::exists("menus.prn"));

    write_file("farm.txt", FARM);
    Result res = gridgen({"make", "--words", "farm.txt", "--seed", "20261221", "-o", "cli.puz",
                          "-o", "cli.txt", "-o", "cli.prn"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(read_file("FARM.puz"), read_file("cli.puz"));
    EXPECT_EQ(read_file("FARM.asc"), read_file("cli.txt"));
    EXPECT_EQ(read_file("menus.prn"), read_file("cli.prn"));
}

// ---------------------------------------------------------------- book

TEST_F(CliTest, BookOfListsHasContentsPuzzlesAndKeysAtTheBack)
{
    write_file("farm.txt", FARM);
    write_file("pets.txt", "cat\ndog\nbird\nfish\n");
    write_file("bugs.txt", "# title: Small bugs\nant\nbee\nwasp\nfly\n");
    Result res =
        gridgen({"book", "farm.txt", "pets.txt", "bugs.txt", "--seed", "2", "-o", "book.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    const char *const titles[] = {"1. FARM ANIMALS", "2. PETS", "3. SMALL BUGS"};

    // The contents, one page for each puzzle, and the three small keys
    // together on the last page.
    ASSERT_EQ(5, pdf_pages("book.pdf"));
    std::string contents = pdf_text("book.pdf", 1);
    EXPECT_NE(std::string::npos, contents.find("CONTENTS"));
    EXPECT_NE(std::string::npos, contents.find("ANSWER KEYS"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(std::string::npos, contents.find(titles[k])) << titles[k];
        std::string page = pdf_text("book.pdf", 2 + k);
        EXPECT_NE(std::string::npos, page.find(titles[k])) << titles[k];
        EXPECT_EQ(std::string::npos, page.find(titles[(k + 1) % 3])) << titles[k];
    }
    std::string keys = pdf_text("book.pdf", 5);
    EXPECT_NE(std::string::npos, keys.find("ANSWER KEYS"));
    for (const char *title : titles)
        EXPECT_NE(std::string::npos, keys.find(title)) << title;

    // Puzzle 2 is made with the seed + 1: make gives the same grid.
    ASSERT_EQ(0, gridgen({"make", "--words", "pets.txt", "--seed", "3", "-o", "pets.pdf"}).status);
    std::string grid = grid_letters(pdf_text("book.pdf", 3));
    EXPECT_GE(grid.size(), 16u) << "at least CAT, DOG, BIRD and FISH";
    EXPECT_EQ(grid_letters(pdf_text("pets.pdf", 1)), grid);

    // A class set: two different puzzles of each list, labelled A and B.
    res = gridgen(
        {"book", "pets.txt", "bugs.txt", "--variants", "2", "--seed", "2", "-o", "class.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    ASSERT_EQ(6, pdf_pages("class.pdf"));
    const char *const labels[] = {"1A. PETS", "1B. PETS", "2A. SMALL BUGS", "2B. SMALL BUGS"};
    std::string class_keys = pdf_text("class.pdf", 6);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(std::string::npos, pdf_text("class.pdf", 2 + k).find(labels[k])) << labels[k];
        EXPECT_NE(std::string::npos, class_keys.find(labels[k])) << labels[k];
    }
    std::string a = pdf_text("class.pdf", 2), b = pdf_text("class.pdf", 3);
    a.erase(a.find(labels[0]), std::strlen(labels[0]));
    b.erase(b.find(labels[1]), std::strlen(labels[1]));
    EXPECT_NE(a, b) << "the variants of a list are different puzzles";
}

TEST_F(CliTest, BookOfRandomPuzzlesCountsItsPages)
{
    Result res =
        gridgen({"book", "--random", "30", "--count", "12", "--seed", "5", "-o", "random.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    int pages = pdf_pages("random.pdf");
    // The contents says where the keys begin: after the twelve puzzles.
    std::string contents = pdf_text("random.pdf", 1);
    std::size_t at = contents.find("ANSWER KEYS");
    ASSERT_NE(std::string::npos, at) << contents;
    int keys_start = std::atoi(contents.c_str() + contents.find_first_of("0123456789", at));
    EXPECT_EQ(14, keys_start);
    EXPECT_GT(pages, keys_start - 1);
    EXPECT_LT(pages - keys_start + 1, 12) << "several keys to a page";

    // Puzzle k on page k + 1; its key on a key page, in order.
    int key_page = keys_start;
    for (int k = 1; k <= 12; ++k) {
        std::string label = std::to_string(k) + ". WORD SEARCH";
        EXPECT_TRUE(has_label(pdf_text("random.pdf", k + 1), label)) << label;
        while (key_page <= pages && !has_label(pdf_text("random.pdf", key_page), label))
            ++key_page;
        EXPECT_LE(key_page, pages) << "no key labelled " << label;
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(CliTest, BadInputNamesFileAndLineAndWritesNothing)
{
    std::string many, huge;
    for (int k = 1; k <= 202; ++k)
        many += "WORD" + std::to_string(k) + "\n";
    // Four words longer than 25 letters cannot all stand upright.
    for (char c : {'A', 'B', 'C', 'D', 'E'})
        huge += std::string(60, c) + "\n";
    struct Case {
        const char *file;
        std::string text; // empty: the file is not made
        const char *message;
    } cases[] = {
        {"missing.txt", "", "missing.txt: No such file or directory"},
        {"empty.txt", "# title: Nothing\n\n# no words yet\n",
         "empty.txt:3: the list holds no words"},
        {"many.txt", many, "many.txt:202: more than 201 words"},
        {"long.txt", "short\n" + std::string(66, 'a') + "\n",
         "long.txt:2: the word has 66 characters; at most 65 fit"},
        {"twice.txt", "cat\ndog\nCat\n", "twice.txt:3: CAT is already in the list (line 1)"},
        {"accent.txt", "cafe\ncaf\xC3\xA9\n",
         "accent.txt:2: '\xC3\xA9' is not a letter of the English character set (--charset french "
         "has it)"},
        {"binary.txt", "cat\nd\xC3\x28g\n", "binary.txt:2: not UTF-8 text"},
        {"blank.txt", "cat\n dog\n", "blank.txt:2: a word cannot begin with a blank or a hyphen"},
        {"huge.txt", huge, "huge.txt: the words do not fit in the largest puzzle"},
    };
    Result res;
    for (const Case &c : cases) {
        if (!c.text.empty())
            write_file(c.file, c.text);
        res = gridgen({"make", "--words", c.file, "-o", "out.puz", "-o", "out.txt"});
        EXPECT_EQ(1, res.status) << c.file;
        EXPECT_NE(std::string::npos, res.err.find(std::string("gridgen: ") + c.message))
            << c.file << ": " << res.err;
        EXPECT_FALSE(fs::exists("out.puz")) << c.file;
        EXPECT_FALSE(fs::exists("out.txt")) << c.file;
    }

    // An output that cannot be written keeps the others from being written.
    write_file("good.txt", "cat\ndog\n");
    res = gridgen({"make", "--words", "good.txt", "-o", "out.puz", "-o", "no/such/dir/out.txt"});
    EXPECT_EQ(1, res.status);
    EXPECT_NE(std::string::npos, res.err.find("no/such/dir/out.txt: No such file or directory"))
        << res.err;
    EXPECT_FALSE(fs::exists("out.puz"));
    EXPECT_EQ(std::vector<fs::path>{}, [&] {
        std::vector<fs::path> hidden;
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.')
                hidden.push_back(e.path());
        return hidden;
    }()) << "temporary files left behind";

    // Standard input is named as such, and every fault of a file is told.
    res = gridgen({"make", "--words", "-", "-o", "out.puz"}, "ok\n-no\nok\n");
    EXPECT_EQ(1, res.status);
    EXPECT_EQ("gridgen: (standard input):2: a word cannot begin with a blank or a hyphen\n"
              "gridgen: (standard input):3: OK is already in the list (line 1)\n",
              res.err);
    EXPECT_FALSE(fs::exists("out.puz"));
}

TEST_F(CliTest, ForeignLettersNeedTheirCharacterSet)
{
    write_file("fr.txt", "gar\xC3\xA7on\nCAF\xC3\x89\n");
    Result res = gridgen({"make", "--words", "fr.txt", "--charset", "French", "-o", "fr.puz"});
    ASSERT_EQ(0, res.status) << res.err;
    std::string puz = read_file("fr.puz");
    EXPECT_NE(std::string::npos, puz.find("\r\nGAR\x80ON\r\n")) << "code page 437 cedilla";
    EXPECT_NE(std::string::npos, puz.find("\r\nCAF\x90\r\n"));

    res = gridgen({"make", "--words", "fr.txt", "--charset", "spanish", "-o", "es.puz"});
    EXPECT_EQ(1, res.status);
    EXPECT_NE(std::string::npos,
              res.err.find("fr.txt:1: '\xC3\xA7' is not a letter of the Spanish character set "
                           "(--charset french has it)"))
        << res.err;
}

TEST_F(CliTest, SpellWarningsNeverAsk)
{
    write_file("sp.txt", "helo\nworld\n");
    // No input to answer a question with: a question would end the run.
    Result res = gridgen({"make", "--words", "sp.txt", "--spell", "english", "-o", "sp.puz"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos,
              res.err.find("sp.txt:1: warning: HELO is not in the English dictionary"))
        << res.err;
    EXPECT_NE(std::string::npos, res.err.find("HELLO"));
    EXPECT_EQ(std::string::npos, res.err.find("WORLD"));
    EXPECT_TRUE(fs::exists("sp.puz"));
}

// ---------------------------------------------------------------- usage

TEST_F(CliTest, HelpAndVersionExitZero)
{
    Result help = gridgen({"--help"});
    EXPECT_EQ(0, help.status);
    for (const char *command : {"make", "print", "show", "book"})
        EXPECT_NE(std::string::npos, help.out.find(command)) << command;
    Result make_help = gridgen({"make", "--help"});
    EXPECT_EQ(0, make_help.status);
    EXPECT_NE(std::string::npos, make_help.out.find("--words"));
    Result version = gridgen({"--version"});
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("gridgen 2.10\n", version.out);
}

TEST_F(CliTest, UsageFaultsExitTwoAndWriteNothing)
{
    write_file("w.txt", "cat\n");
    const std::vector<std::string> cases[] = {
        {"frob"},
        {"make", "-o", "out.puz"},
        {"make", "--words", "w.txt"},
        {"make", "--words", "w.txt", "-o", "out.doc"},
        {"make", "--words", "w.txt", "--random", "5", "-o", "out.puz"},
        {"make", "--random", "201", "-o", "out.puz"},
        {"make", "--random", "5", "--seed", "-1", "-o", "out.puz"},
        {"make", "--words", "w.txt", "--letter-quality", "-o", "out.puz"},
        {"make", "--words", "w.txt", "--charset", "french", "-o", "out.prn"},
        {"book", "w.txt", "-o", "out.puz"},
        {"show"},
    };
    for (const std::vector<std::string> &args : cases) {
        Result res = gridgen(args);
        std::string shown;
        for (const std::string &a : args)
            shown += a + " ";
        EXPECT_EQ(2, res.status) << shown;
        EXPECT_NE("", res.err) << shown;
        EXPECT_FALSE(fs::exists("out.puz") || fs::exists("out.prn") || fs::exists("out.doc"))
            << shown;
    }

    // A GRIDGEN_PAPER that names no paper stops a PDF, not a puzzle file.
    setenv("GRIDGEN_PAPER", "a5", 1);
    Result res = gridgen({"make", "--words", "w.txt", "-o", "out.pdf"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("GRIDGEN_PAPER")) << res.err;
    EXPECT_FALSE(fs::exists("out.pdf"));
    EXPECT_EQ(0, gridgen({"make", "--words", "w.txt", "-o", "out.puz"}).status);
    unsetenv("GRIDGEN_PAPER");
    fs::remove("out.puz");

    // A GRIDGEN_SEED that is no seed is refused unless --seed stands in.
    setenv("GRIDGEN_SEED", "-1", 1);
    res = gridgen({"make", "--words", "w.txt", "-o", "out.puz"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("GRIDGEN_SEED")) << res.err;
    EXPECT_FALSE(fs::exists("out.puz"));
    EXPECT_EQ(0, gridgen({"make", "--words", "w.txt", "--seed", "4", "-o", "out.puz"}).status);
    unsetenv("GRIDGEN_SEED");
}

} // namespace
