// The command line, run as the real program: outputs of make, print and
// show, the same puzzle as the menus, and every way input can be bad.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "shell/cli.h"
#include "shell/shell.h"
#include "state/state.h"
#include "tests/support.h"

using namespace state;

// POSIX leaves this declaration to the program. Passing environ to posix_spawnp is what carries
// the setenv and unsetenv calls of the tests into the child, among them GRIDGEN_SEED,
// GRIDGEN_PAPER and DICPATH.
extern char **environ;

// Built with AddressSanitizer (gcc says so one way, clang another).
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN true
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN true
#endif
#endif
#ifndef UNDER_ASAN
// Defined as true or false in either kind of build, so that the test of books without memory can
// ask with a plain if, after the part of it that runs in both.
#define UNDER_ASAN false
#endif

namespace
{

namespace fs = std::filesystem;

// spawn gives this back unchanged when a pipe or the start of the program fails, so a comparison
// of status with 0, 1 or 2 fails then, although out and err are merely empty.
struct Result {
    int status = -1; // the exit status; -1 when the program did not exit
    std::string out, err;
};

// Runs program (looked up in PATH) with args and input on its standard
// input, in the current directory; standard output goes to out_file when
// it is given.  A program still running after 30 s is killed.
Result spawn(const std::string &program, const std::vector<std::string> &args,
             const std::string &input = "", const char *out_file = nullptr)
{
    // Each pair is the read end, then the write end. The child uses in[0], out[1] and err[1]; this
    // process keeps in[1], out[0] and err[0].
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    // The actions run in the child in the order they are added: copy the pipe ends onto 0, 1 and
    // 2, then close the originals. This needs pipe numbers above 2, so descriptors 0 to 2 must be
    // open in the test process. A child that kept in[1] would hold its own standard input open and
    // wait for an end that does not come.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&fa, fd);
    // Added after the closes, so descriptor 1 changes from the pipe to the file and result.out
    // stays empty. O_WRONLY without O_CREAT needs a file that is there already, such as /dev/full.
    if (out_file)
        posix_spawn_file_actions_addopen(&fa, 1, out_file, O_WRONLY, 0);
    // argv points into these strings, so the vector is filled completely before the first pointer
    // is taken; a later insert could move them. The program's name comes first, as argv[0].
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    // posix_spawnp returns the error number itself instead of setting errno; pid may be used when
    // it returns 0.
    int spawned = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The child has its own copies of these ends. As long as this process held out[1] or err[1]
    // open, the reads below would not reach end of file, even after the child had gone.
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
    // Small inputs: the pipe holds them whole.  A program that reads none
    // may have gone already.
    signal(SIGPIPE, SIG_IGN);
    // With SIGPIPE ignored, writing to a child that has already gone fails with EPIPE instead of
    // killing the test, and that is accepted. The input goes out in one call before any output is
    // read, so it must stay within what a pipe can buffer.
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0 && errno != EPIPE)
        ADD_FAILURE() << "cannot write the input";
    // This is the end of the child's standard input: without it a run that reads its words from
    // "-" would wait for more. It is closed for an empty input as well.
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *into[2] = {&result.out, &result.err};
    int open_fds = 2;
    // Both streams are read as they fill. Reading one to its end first could lock up: the child
    // would block on the other pipe once that was full, while this process waited for it.
    while (open_fds > 0) {
        // The 30 s start afresh with each poll, so they measure a stretch without output or end of
        // stream, not the length of the whole run.
        if (poll(fds, 2, 30000) <= 0) {
            ADD_FAILURE() << program << " still runs after 30 s";
            kill(pid, SIGKILL);
            break;
        }
        for (int k = 0; k < 2; ++k) {
            // A stream that has ended can report POLLHUP without POLLIN. It must be read all the
            // same: the read then returns 0, and the branch below closes it.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            ssize_t got = read(fds[k].fd, buf, sizeof buf);
            if (got > 0) {
                into[k]->append(buf, static_cast<std::size_t>(got));
            } else {
                close(fds[k].fd);
                // poll skips entries with a negative descriptor, so the array keeps its shape and
                // index k goes on matching into[k].
                fds[k].fd = -1;
                --open_fds;
            }
        }
    }
    // After a timeout the loop is left early, with one or both read ends still open.
    for (pollfd &p : fds)
        if (p.fd >= 0)
            close(p.fd);
    int wstatus;
    // Reaps the child in either case, also after SIGKILL. A child ended by a signal has no exit
    // status, so status keeps its -1 and the caller's comparison fails.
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
    // For page 2 the call is pdftotext -f 2 -l 2 -layout PATH -, where the last argument sends the
    // text to standard output. The exit status is dropped: a file that cannot be read gives an
    // empty text, so a check that something is absent needs another beside it to show that the PDF
    // is there.
    std::vector<std::string> args;
    if (page > 0)
        args = {"-f", std::to_string(page), "-l", std::to_string(page)};
    args.insert(args.end(), {"-layout", path, "-"});
    return spawn("pdftotext", args).out;
}

// The number of pages of a PDF, as pdfinfo counts them.
int pdf_pages(const std::string &path)
{
    // From a line such as "Pages:   5" the number is read 6 characters on, the length of the
    // label; atoi passes over the blanks. Without such a line, as for a file that is no PDF, the
    // result is -1.
    std::string info = spawn("pdfinfo", {path}).out;
    std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// True when text holds label ("3. TITLE") not as the end of a longer
// number ("13. TITLE").
bool has_label(const std::string &text, const std::string &label)
{
    // In "13. PETS 3. PETS" the label "3. PETS" is found at 1 first, behind the digit 1, and
    // passed over; the search goes on from 2 and accepts the one at 9.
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
    // A file that cannot be opened gives an empty string, so two absent files would compare equal:
    // check the exit status or fs::exists before comparing. Binary mode keeps CR LF as it is.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const fs::path &path, const std::string &text)
{
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before a child is started to read it.
    std::ofstream(path, std::ios::binary) << text;
}

// The lines of text, without their ends.
std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    // Lines are split at LF alone, so the CR of a CR LF stays at the end of its line: the first
    // line of a puzzle file is expected as "... 0 0\r". A final LF adds no empty line.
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
// FARM's words in the form in which they are listed: capitals, with the blank and the hyphen kept.
// The placement form drops both, so ICE CREAM takes 8 cells of the grid.
const char *const FARM_WORDS[] = {"COW", "HORSE", "ICE CREAM", "T-SHIRT", "SHEEP"};

class CliTest : public GridgenTest
{
  protected:
    // The children inherit the environment, so a GRIDGEN_SEED set outside would reach each run
    // that is given no --seed; it is cleared before each test. A test that sets a variable must
    // unset it again, as nothing here does it for the others.
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("cli");
        unsetenv("GRIDGEN_SEED");
    }

    // The scratch directory, used to build XDG_CONFIG_HOME and to list what a run left behind;
    // elsewhere the tests use names relative to it, which the children share as their current
    // directory.
    fs::path dir;
};

// ---------------------------------------------------------------- make, print, show

TEST_F(CliTest, MakeFromAFileAndFromStandardInputToEachOutput)
{
    write_file("farm.txt", FARM);
    // One run writes four outputs, the kind of each told by its ending. They hold one puzzle, so
    // the comparisons below cover each writer with the same content.
    Result from_file = gridgen({"make", "--words", "farm.txt", "--seed", "41", "-o", "file.puz",
                                "-o", "file.txt", "-o", "file.prn", "-o", "file.pdf"});
    ASSERT_EQ(0, from_file.status) << from_file.err;
    // Each file written is named, with what it holds.
    EXPECT_EQ("gridgen: wrote file.puz: puzzle file\n"
              "gridgen: wrote file.txt: text export\n"
              "gridgen: wrote file.prn: printer bytes for the standard ASCII printer\n"
              "gridgen: wrote file.pdf: 2 pages, puzzle and key\n",
              from_file.err);
    // --title repeats what the list's own title line says, so the result does not depend on which
    // of the two counts.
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
    // After the title and "*" come the settings in the order PuzFile names them: printer 0,
    // char_set 1, auto_list_flag 0, spell_dic 0, difficulty 1, sort_flag 1, mouse_state 0, quality
    // 0.
    EXPECT_EQ("FARM ANIMALS*0 1 0 0 1 1 0 0\r", lines[0]);
    // The second line starts with the number of words; the columns and rows follow it, which is
    // where the test of show reads them.
    EXPECT_EQ("5 ", lines[1].substr(0, 2));
    // The line ends on both sides ask for the word on a line of its own in its listed form; the
    // placement form has no blank and would not match ICE CREAM.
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
    // Page 1 is read by itself: over the whole file the title could be matched on the key's page
    // instead.
    std::string sheet = pdf_text("file.pdf", 1);
    EXPECT_NE(std::string::npos, sheet.find("FARM ANIMALS"));
    EXPECT_NE(std::string::npos, sheet.find("WORD LIST: FARM ANIMALS"));
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, sheet.find(word)) << word;
    EXPECT_NE(std::string::npos, pdf_text("file.pdf", 2).find("SOLUTION: FARM ANIMALS"));

    // The printer bytes: the title struck twice for bold, the solution page
    // and its closing line spacing.
    std::string prn = read_file("file.prn");
    // 12 backspaces take the printer back over the 12 characters of FARM ANIMALS, so the second
    // strike lands on the first. A title of another length needs another count.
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
    // Each off string has 6 bytes, two of them NUL, hence the explicit length in its constructor:
    // without it the string would end at the first NUL. Two of them make the last 12 bytes.
    EXPECT_EQ(off + off, prn.substr(prn.size() - 12));
    // Printer 1 comes first, then set 4 for German, and quality 1 is last. The title WORDS comes
    // from the file's name, as the list gives none.
    EXPECT_EQ("WORDS*1 4 0 0 1 1 0 1\r", lines_of(read_file("a.puz"))[0]);
}

TEST_F(CliTest, PrintWritesTheOutputsOfASavedPuzzle)
{
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "--words", "farm.txt", "--seed", "5", "-o", "farm.puz"}).status);
    // 9 differs from the seed 5 with which the puzzle was made, so equal files show that the seed
    // of a print changes nothing in what is saved.
    Result res = gridgen({"print", "farm.puz", "--seed", "9", "-o", "again.puz", "-o", "text.txt"});
    ASSERT_EQ(0, res.status) << res.err;
    // Loaded as the disk menu loads it: saving it again gives the same file.
    EXPECT_EQ(read_file("farm.puz"), read_file("again.puz"));
    std::string txt = read_file("text.txt");
    for (const char *word : FARM_WORDS)
        EXPECT_NE(std::string::npos, txt.find(word)) << word;
    ASSERT_EQ(0, gridgen({"print", "farm.puz", "--no-solution", "-o", "sheet.pdf"}).status);
    // The count also proves that sheet.pdf can be read, which the check of absence below relies
    // on: an unreadable file would hold no "SOLUTION" either.
    EXPECT_EQ(1, pdf_pages("sheet.pdf"));
    EXPECT_EQ(std::string::npos, pdf_text("sheet.pdf").find("SOLUTION"));
    // The printer named on the command line, not the file's standard one.
    ASSERT_EQ(0, gridgen({"print", "farm.puz", "--printer", "2", "-o", "farm.prn"}).status);
    EXPECT_EQ(std::string("\x1b\x33\x17"), read_file("farm.prn").substr(0, 3));

    // The first number after "*" is the printer, and 9 is none it accepts, which is why the
    // message must name the printer.
    write_file("bad.puz", "FARM*9 1\r\n");
    Result damaged = gridgen({"print", "bad.puz", "-o", "x.txt"});
    // Status 1 is for trouble with a file, such as damage in it, and 2 for what was asked on the
    // command line; the tests below keep the two apart.
    EXPECT_EQ(1, damaged.status);
    EXPECT_NE(std::string::npos, damaged.err.find("bad.puz: the file is damaged: the printer"))
        << damaged.err;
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
    // Two PDFs that could not be read would both give an empty text and compare equal, so the
    // title is looked for before the comparison.
    EXPECT_NE(std::string::npos, sheet.find("FARM ANIMALS")) << sheet;
    EXPECT_EQ(sheet, pdf_text("b.pdf"));
}

TEST_F(CliTest, ShowIsPlainTextWhenPiped)
{
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "--words", "farm.txt", "--seed", "5", "-o", "farm.puz"}).status);
    std::vector<std::string> puz = lines_of(read_file("farm.puz"));
    int cols = 0, rows = 0;
    // %*d passes over the word count; the next two numbers are columns and rows. If the line does
    // not read so, rows stays 0 and the next check stops the test.
    std::sscanf(puz[1].c_str(), "%*d %d %d", &cols, &rows);
    ASSERT_GT(rows, 0);

    for (bool solution : {false, true}) {
        Result res =
            solution ? gridgen({"show", "farm.puz", "--solution"}) : gridgen({"show", "farm.puz"});
        ASSERT_EQ(0, res.status) << res.err;
        // spawn gives the program a pipe as its standard output. Besides being unwanted there, an
        // escape sequence would upset the positions counted in the rows below.
        EXPECT_EQ(std::string::npos, res.out.find('\x1b')) << "colour in a pipe";
        std::vector<std::string> lines = lines_of(res.out);
        // The title, an empty line, the rows, an empty line and the "WORD LIST" line make rows +
        // 4, and at least one line of words must follow. ASSERT, because lines is indexed below.
        ASSERT_GT(lines.size(), static_cast<std::size_t>(rows + 4));
        EXPECT_EQ(solution ? "SOLUTION: FARM ANIMALS" : "FARM ANIMALS", lines[0]);
        EXPECT_EQ("", lines[1]);
        // The grid: one letter a cell, two blanks between; the solution
        // shows "+" where no word lies.
        for (int y = 0; y < rows; ++y) {
            const std::string &row = lines[static_cast<std::size_t>(2 + y)];
            // One letter a cell and two blanks in each gap: 15 columns give 15 + 2 * 14 = 43
            // characters, which is 3 * 15 - 2. Cell x, counted from 0, is at 3 * x.
            ASSERT_EQ(static_cast<std::size_t>(3 * cols - 2), row.size()) << row;
            for (int x = 0; x < cols; ++x) {
                char c = row[static_cast<std::size_t>(3 * x)];
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || (solution && c == '+')) << row;
            }
        }
        EXPECT_EQ("WORD LIST: FARM ANIMALS", lines[static_cast<std::size_t>(3 + rows)]);
        // The search starts at the word list, so text above it does not count. If that heading
        // were absent, the start would be npos and the search would fail as well.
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
    // Points the menus at a new, empty directory, so that settings kept in the home directory of
    // whoever runs the test stay out of the puzzle.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // The menus are started without a command line here, so the seed reaches them through this
    // variable; make gets the same number with --seed below.
    setenv("GRIDGEN_SEED", "20261221", 1);
    setenv("GRIDGEN_PRINTER", "raw:menus.prn", 1);
    // The whole dialogue is queued before shell_main starts and is then taken key by key, so the
    // order must follow what the menus ask. A new question in a menu needs its key at the right
    // place here, or the keys after it answer the wrong questions.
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
    // Called in this process rather than spawned, since the scripted keys live here.
    EXPECT_EQ(0, shell_main());
    // Cleared before the command line is run, as a child would inherit them; what it writes must
    // come from its own arguments.
    unsetenv("GRIDGEN_SEED");
    unsetenv("GRIDGEN_PRINTER");
    unsetenv("XDG_CONFIG_HOME");
    // A key left over would mean that the menus took another path than the script and ended early.
    EXPECT_FALSE(script.pending());
    // ASSERT, because an absent file reads as an empty string and would make the comparisons below
    // meaningless.
    ASSERT_TRUE(fs::exists("FARM.puz"));
    ASSERT_TRUE(fs::exists("FARM.asc"));
    ASSERT_TRUE(fs::exists("menus.prn"));

    write_file("farm.txt", FARM);
    Result res = gridgen({"make", "--words", "farm.txt", "--seed", "20261221", "-o", "cli.puz",
                          "-o", "cli.txt", "-o", "cli.prn"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(read_file("FARM.puz"), read_file("cli.puz"));
    // The menus' export ends in .asc and the command line's in .txt, but the two must hold the
    // same bytes.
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
    // The numbers are places in the book. Titles 1 and 3 come from title lines inside the lists, 2
    // from the name pets.txt.
    const char *const titles[] = {"1. FARM ANIMALS", "2. PETS", "3. SMALL BUGS"};

    // The contents, one page for each puzzle, and the three small keys
    // together on the last page.
    ASSERT_EQ(5, pdf_pages("book.pdf"));
    std::string contents = pdf_text("book.pdf", 1);
    EXPECT_NE(std::string::npos, contents.find("CONTENTS"));
    EXPECT_NE(std::string::npos, contents.find("ANSWER KEYS"));
    // Page 1 is the contents, so puzzle k, counted from 0, is on page 2 + k: pages 2 to 4, with
    // the keys on page 5.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(std::string::npos, contents.find(titles[k])) << titles[k];
        std::string page = pdf_text("book.pdf", 2 + k);
        EXPECT_NE(std::string::npos, page.find(titles[k])) << titles[k];
        // (k + 1) % 3 picks the title of another puzzle, 1, 2 and then 0, to show that the page
        // has not run together with it.
        EXPECT_EQ(std::string::npos, page.find(titles[(k + 1) % 3])) << titles[k];
    }
    std::string keys = pdf_text("book.pdf", 5);
    EXPECT_NE(std::string::npos, keys.find("ANSWER KEYS"));
    for (const char *title : titles)
        EXPECT_NE(std::string::npos, keys.find(title)) << title;

    // Puzzle 2 is made with the seed + 1: make gives the same grid (a
    // book's pages have no name line).
    ASSERT_EQ(0, gridgen({"make", "--words", "pets.txt", "--seed", "3", "--no-name-line", "-o",
                          "pets.pdf"})
                     .status);
    // Page 3 holds puzzle 2. The book started from seed 2, so this puzzle has seed 3, the one
    // given to make above.
    std::string grid = grid_letters(pdf_text("book.pdf", 3));
    // A lower bound on the length, since two pages read as empty text would be equal on the next
    // line.
    EXPECT_GE(grid.size(), 16u) << "at least CAT, DOG, BIRD and FISH";
    EXPECT_EQ(grid_letters(pdf_text("pets.pdf", 1)), grid);

    // A class set: two different puzzles of each list, labelled A and B.
    res = gridgen(
        {"book", "pets.txt", "bugs.txt", "--variants", "2", "--seed", "2", "-o", "class.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    // The contents, two lists times two variants on pages 2 to 5, and one page of keys make 6.
    ASSERT_EQ(6, pdf_pages("class.pdf"));
    const char *const labels[] = {"1A. PETS", "1B. PETS", "2A. SMALL BUGS", "2B. SMALL BUGS"};
    std::string class_keys = pdf_text("class.pdf", 6);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(std::string::npos, pdf_text("class.pdf", 2 + k).find(labels[k])) << labels[k];
        EXPECT_NE(std::string::npos, class_keys.find(labels[k])) << labels[k];
    }
    std::string a = pdf_text("class.pdf", 2), b = pdf_text("class.pdf", 3);
    // The labels 1A and 1B differ in any case, so they are cut out and the rest of the pages is
    // compared. erase throws if the label was not found.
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
    // Takes the first number after the "ANSWER KEYS" entry, the page it points to. One page of
    // contents and twelve puzzles come before it: 1 + 12 + 1 = 14.
    int keys_start = std::atoi(contents.c_str() + contents.find_first_of("0123456789", at));
    EXPECT_EQ(14, keys_start);
    EXPECT_GT(pages, keys_start - 1);
    // pages - 14 + 1 is the number of key pages. Fewer than 12 pages for 12 keys means that at
    // least two share one.
    EXPECT_LT(pages - keys_start + 1, 12) << "several keys to a page";

    // Puzzle k on page k + 1; its key on a key page, in order.
    int key_page = keys_start;
    // Puzzle 1 is on page 2, behind the contents. has_label is needed here: "1. WORD SEARCH" is
    // also the end of "11. WORD SEARCH".
    for (int k = 1; k <= 12; ++k) {
        std::string label = std::to_string(k) + ". WORD SEARCH";
        EXPECT_TRUE(has_label(pdf_text("random.pdf", k + 1), label)) << label;
        // key_page is not set back between labels, so the keys must come in order. It also stays
        // where it is after a match, because the next key can be on the same page. Past the last
        // page the search stops, and the check below reports the label.
        while (key_page <= pages && !has_label(pdf_text("random.pdf", key_page), label))
            ++key_page;
        EXPECT_LE(key_page, pages) << "no key labelled " << label;
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(CliTest, BadInputNamesFileAndLineAndWritesNothing)
{
    std::string many, huge, letters;
    // One word more than the 201 a list can hold, so the fault must be told for the last line,
    // 202.
    for (int k = 1; k <= 202; ++k)
        many += "WORD" + std::to_string(k) + "\n";
    // Four words longer than 25 letters cannot all stand upright.
    for (char c : {'A', 'B', 'C', 'D', 'E'})
        huge += std::string(60, c) + "\n";
    // 40 letters and a number of one or two digits: 9 * 41 + 51 * 42 = 2511 characters, against
    // the 25 * 99 = 2475 cells of the largest grid. The numbers also keep the words apart, as a
    // repeated word would be another fault.
    for (int k = 1; k <= 60; ++k)
        letters += std::string(40, 'A') + std::to_string(k) + "\n";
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
        {"accent.txt", "cafe\ncaf\xC3\xA9\n", "accent.txt:2: CAFE is already in the list (line 1)"},
        {"binary.txt", "caf\xC3\xA9\nd\xC3\x28g\n",
         "binary.txt:2: not UTF-8 text (byte 0xC3 at column 2): save the file as UTF-8"},
        {"hyphen.txt", "cat\n-dog\n", "hyphen.txt:2: a word cannot begin with a hyphen"},
        {"huge.txt", huge,
         "huge.txt: four words of 25 letters or more do not fit: the fourth longest must go down "
         "and to the left, where at most 24 letters fit"},
        {"letters.txt", letters,
         "letters.txt: the words have 2511 letters: too many for the largest puzzle (25 columns, "
         "99 rows)"},
    };
    Result res;
    for (const Case &c : cases) {
        if (!c.text.empty())
            write_file(c.file, c.text);
        // Two outputs of different kinds are named, so that a fault in the words is seen to stop
        // each of them.
        res = gridgen({"make", "--words", c.file, "-o", "out.puz", "-o", "out.txt"});
        EXPECT_EQ(1, res.status) << c.file;
        EXPECT_NE(std::string::npos, res.err.find(std::string("gridgen: ") + c.message))
            << c.file << ": " << res.err;
        // Nothing is removed between the cases: a file written by one would be found by the checks
        // of those after it as well.
        EXPECT_FALSE(fs::exists("out.puz")) << c.file;
        EXPECT_FALSE(fs::exists("out.txt")) << c.file;
    }

    // An output that cannot be written keeps the others from being written.
    write_file("good.txt", "cat\ndog\n");
    // out.puz is named first and could be written on its own, so its absence shows that it was not
    // put in place before the second output was tried.
    res = gridgen({"make", "--words", "good.txt", "-o", "out.puz", "-o", "no/such/dir/out.txt"});
    EXPECT_EQ(1, res.status);
    EXPECT_NE(std::string::npos, res.err.find("no/such/dir/out.txt: No such file or directory"))
        << res.err;
    EXPECT_FALSE(fs::exists("out.puz"));
    // The lambda collects the names that begin with a dot, by which this check knows a temporary
    // file. Comparing with an empty vector, instead of counting, lets a failure print the names.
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
    EXPECT_EQ("gridgen: (standard input):2: a word cannot begin with a hyphen\n"
              "gridgen: (standard input):3: OK is already in the list (line 1)\n",
              res.err);
    EXPECT_FALSE(fs::exists("out.puz"));
}

TEST_F(CliTest, ForeignLettersNeedTheirCharacterSet)
{
    // C3 A7 is ç and C3 89 is É in UTF-8. In the puzzle file each becomes one byte of code page
    // 437, 0x80 for Ç and 0x90 for É.
    write_file("fr.txt", "gar\xC3\xA7on\nCAF\xC3\x89\n");
    Result res = gridgen({"make", "--words", "fr.txt", "--charset", "French", "-o", "fr.puz"});
    ASSERT_EQ(0, res.status) << res.err;
    std::string puz = read_file("fr.puz");
    EXPECT_NE(std::string::npos, puz.find("\r\nGAR\x80ON\r\n")) << "code page 437 cedilla";
    EXPECT_NE(std::string::npos, puz.find("\r\nCAF\x90\r\n"));
    // Made for the standard printer, which cannot print those letters:
    // print refuses its bytes, as make does, unless another printer is named.
    res = gridgen({"print", "fr.puz", "-o", "fr.prn"});
    // 2 and not 1: the file is sound, but what was asked cannot be done with its printer. make was
    // given no --printer, so the file says 0.
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos,
              res.err.find("gridgen: print: fr.puz is for the standard printer (--printer 0), "
                           "which has only the English letters: give --printer 1 to 4 for the "
                           "french set"))
        << res.err;
    EXPECT_FALSE(fs::exists("fr.prn"));
    res = gridgen({"print", "fr.puz", "--printer", "1", "-o", "fr.prn"});
    ASSERT_EQ(0, res.status) << res.err;
    // ESC t 1 switches the foreign letters on. It is the first code here because no letter quality
    // was asked for, whose ESC x 1 comes before it in the bytes of the German test.
    EXPECT_EQ(std::string("\x1bt\x01", 3), read_file("fr.prn").substr(0, 3));

    // A letter another set holds is folded, and said so.
    res = gridgen({"make", "--words", "fr.txt", "--charset", "spanish", "-o", "es.puz"});
    // Folding a letter is told as a note and not a fault: the status stays 0 and the puzzle is
    // made with the folded word.
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos,
              res.err.find("fr.txt:1: note: gar\xC3\xA7on is typed as GARCON (the Spanish set "
                           "lacks a letter of it)"))
        << res.err;
    EXPECT_NE(std::string::npos, read_file("es.puz").find("\r\nGARCON\r\n"));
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
    // The message also offers a near word, and WORLD, which the dictionary holds, must not appear
    // in it at all. Both checks need an English dictionary on the machine.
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
    // The pages of the commands: the options grouped, each with its
    // values, and none of the parser's own text.
    Result make_help = gridgen({"make", "--help"});
    EXPECT_EQ(0, make_help.status);
    // Parts are looked for instead of the whole page, so the wording between them can change. The
    // line ends around a heading ask for it on a line of its own.
    for (const char *part : {"Usage: gridgen make WORDFILE", "\nWords:\n", "\nPuzzle:\n",
                             "\nOutputs:\n", "\nSheet (.pdf):\n", "--words FILE",
                             "--word-size SIZE", "small (3 to 5 letters)", "--key FILE.pdf"})
        EXPECT_NE(std::string::npos, make_help.out.find(part)) << part;
    for (const char *command : {"print", "show", "book"}) {
        Result page = gridgen({command, "--help"});
        EXPECT_EQ(0, page.status) << command;
        // 0 is a position here: the usage line must open the page, with nothing of the parser's
        // before it.
        EXPECT_EQ(0u, page.out.find(std::string("Usage: gridgen ") + command)) << page.out;
        // "help show" and "show --help" are two ways to one page and must not drift apart.
        EXPECT_EQ(page.out, gridgen({"help", command}).out) << command;
        for (const std::string &text : {make_help.out, page.out})
            for (const char *raw : {"Needs:", "{", "REQUIRED", "Excludes:"})
                EXPECT_EQ(std::string::npos, text.find(raw)) << command << ": " << raw;
    }
    EXPECT_NE(std::string::npos, gridgen({"book", "--help"}).out.find("at most 1000"));
    Result version = gridgen({"--version"});
    EXPECT_EQ(0, version.status);
    // The whole output is compared, so a new version number has to be changed here too.
    EXPECT_EQ("gridgen 2.10\n", version.out);
}

// The usage faults and the defaults, in order: each case may rely on the
// files the ones before it wrote.
TEST_F(CliTest, UsageFaultsAndDefaults)
{
    write_file("farm.txt", FARM);
    write_file("w.txt", "cat\ndog\n");
    write_file("keep.txt", "keep me\n");
    // farm.puz is made from w.txt, not from farm.txt. Its name is what counts later: printing it
    // without -o starts from farm.pdf, like the makes of farm.txt.
    ASSERT_EQ(0, gridgen({"make", "w.txt", "--seed", "1", "-o", "farm.puz", "--quiet"}).status);
    const std::string farm_puz = read_file("farm.puz");
    // The default names show why the order matters: the first make writes farm.pdf, the second
    // finds it there and takes farm-2.pdf, and print farm.puz then takes farm-3.pdf. A case moved
    // or put between them can change these names.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;      // a line standard error holds
        const char *made;     // a file the run writes
        const char *not_made; // a file it must not write
    } cases[] = {
        // No -o: STEM.pdf here, and never over a file that is there.
        {{"make", "farm.txt", "--seed", "1"},
         0,
         "gridgen: wrote farm.pdf: 2 pages, puzzle and key",
         "farm.pdf",
         nullptr},
        {{"make", "farm.txt", "--seed", "1"},
         0,
         "gridgen: wrote farm-2.pdf",
         "farm-2.pdf",
         nullptr},
        {{"make", "-", "--title", "Pets and more", "--seed", "1"},
         0,
         "gridgen: wrote pets-and-more.pdf",
         "pets-and-more.pdf",
         nullptr},
        {{"print", "farm.puz", "--seed", "1"},
         0,
         "gridgen: wrote farm-3.pdf",
         "farm-3.pdf",
         nullptr},
        {{"book", "w.txt", "--seed", "1"}, 0, "gridgen: wrote book.pdf", "book.pdf", nullptr},
        {{"make", "w.txt", "--quiet", "-o", "quiet.puz"}, 0, "", "quiet.puz", nullptr},
        // The nearest name of what was mistyped.
        {{"make", "--word", "farm.txt"},
         2,
         "gridgen: make: unknown option --word (did you mean --words?)",
         nullptr,
         nullptr},
        {{"book", "w.txt", "--varaints", "2"},
         2,
         "gridgen: book: unknown option --varaints (did you mean --variants?)",
         nullptr,
         nullptr},
        {{"mkae", "farm.txt"},
         2,
         "gridgen: mkae is no command: use make, print, show, book or themes (did you mean make?)",
         nullptr,
         nullptr},
        // A word list where a puzzle file is wanted.
        {{"show", "farm.txt"},
         1,
         "gridgen: farm.txt looks like a word list, not a puzzle file; make a puzzle with: "
         "gridgen make farm.txt",
         nullptr,
         nullptr},
        // Each -o takes one name; a name after it is no output.
        {{"make", "farm.txt", "-o", "out.pdf", "keep.txt"},
         2,
         "gridgen: make: keep.txt was not expected: make takes one word file; give each output "
         "with its own -o",
         nullptr,
         "out.pdf"},
        {{"print", "farm.puz", "-o", "out.pdf", "keep.txt"},
         2,
         "gridgen: print: keep.txt was not expected",
         nullptr,
         "out.pdf"},
        {{"book", "-o", "term.pdf", "w.txt", "farm.txt", "--seed", "1"},
         0,
         "gridgen: wrote term.pdf: 4 pages, 2 puzzles and their keys",
         "term.pdf",
         nullptr},
        // No output is an input, and no file is named twice.
        {{"make", "keep.txt", "-o", "keep.txt"},
         2,
         "gridgen: make: keep.txt is an input: writing it would destroy it",
         nullptr,
         nullptr},
        {{"make", "--words", "keep.txt", "-o", "./keep.txt"},
         2,
         "gridgen: make: ./keep.txt is an input (keep.txt)",
         nullptr,
         nullptr},
        {{"print", "farm.puz", "-o", "farm.puz"}, 2, "farm.puz is an input", nullptr, nullptr},
        {{"book", "w.txt", "-o", "w.txt"}, 2, "w.txt is an input", nullptr, nullptr},
        {{"make", "w.txt", "-o", "out.puz", "-o", "./out.puz"},
         2,
         "gridgen: make: ./out.puz is named twice as an output (as out.puz)",
         nullptr,
         "out.puz"},
        {{"make", "w.txt", "-o", "twice.pdf", "--key", "twice.pdf"},
         2,
         "twice.pdf is named twice",
         nullptr,
         "twice.pdf"},
        // The words, once.
        {{"make", "-o", "out.puz"},
         2,
         "gridgen: make: give the words: a word file, --words FILE, --random N or --theme NAME",
         nullptr,
         "out.puz"},
        {{"make", "w.txt", "--random", "5", "-o", "out.puz"},
         2,
         "give one word list",
         nullptr,
         "out.puz"},
        {{"book", "-", "-"},
         2,
         "gridgen: book: - (standard input) is named twice",
         nullptr,
         nullptr},
        {{"make", "/dev/stdin", "-o", "out.puz"},
         1,
         "gridgen: /dev/stdin: not a plain file (for standard input or a pipe, give -",
         nullptr,
         "out.puz"},
        // Values, in plain words.
        {{"make", "--random", "5.0", "-o", "out.puz"},
         2,
         "gridgen: make: --random: give a whole number from 1 to 200, not \"5.0\"",
         nullptr,
         "out.puz"},
        {{"make", "--random", "201"},
         2,
         "--random: give a whole number from 1 to 200, not 201",
         nullptr,
         nullptr},
        {{"make", "w.txt", "--charset", "klingon"},
         2,
         "--charset: give one of english, french, german, italian, spanish, not \"klingon\"",
         nullptr,
         nullptr},
        {{"make", "--random", "5", "--seed", "-1", "-o", "out.puz"},
         2,
         "--seed must be a whole number from 0 to 18446744073709551615, not \"-1\"",
         nullptr,
         "out.puz"},
        {{"make", "w.txt", "-o", "out.doc"},
         2,
         "out.doc: the name must end in .pdf, .puz, .txt, .asc, .prn, .json or .html",
         nullptr,
         "out.doc"},
        {{"make", "w.txt", "--letter-quality", "-o", "out.puz"},
         2,
         "--letter-quality needs --printer 1, 2 or 3",
         nullptr,
         "out.puz"},
        {{"make", "w.txt", "--charset", "french", "-o", "out.prn"},
         2,
         "the standard printer (--printer 0) has only the English letters: give --printer 1 to 4 "
         "for the french set",
         nullptr,
         "out.prn"},
        {{"make", "w.txt", "--key", "key.txt"},
         2,
         "--key key.txt: the key's file must end in .pdf",
         nullptr,
         "w.pdf"},
        {{"make", "w.txt", "--key", "key.pdf", "--key-only"},
         2,
         "--key and --key-only cannot be given together",
         nullptr,
         "key.pdf"},
        {{"make", "--child", "--adult", "w.txt"},
         2,
         "--child and --adult cannot be given together",
         nullptr,
         nullptr},
        {{"make", "w.txt", "--word-size", "big"},
         2,
         "gridgen: make: --word-size needs --random",
         nullptr,
         nullptr},
        {{"make", "w.txt", "-o"}, 2, "gridgen: make: --output needs a value", nullptr, nullptr},
        // Books: one PDF, at most 1000 puzzles, seeds that do not wrap.
        {{"book", "w.txt", "-o", "out.puz"}, 2, "a book is one file", nullptr, "out.puz"},
        {{"book", "--random", "5", "--count", "100", "--variants", "11"},
         2,
         "100 puzzles of 11 variants make 1100 puzzles; a book holds at most 1000",
         nullptr,
         nullptr},
        {{"book", "w.txt", "--variants", "2", "--seed", "18446744073709551615"},
         2,
         "--seed: the book's 2 puzzles take the seeds from it on, one each: give at most "
         "18446744073709551614",
         nullptr,
         nullptr},
        {{"show"},
         2,
         "gridgen: show: give the puzzle file: gridgen show FILE.puz",
         nullptr,
         nullptr},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &arg : c.args)
            shown += arg + " ";
        // Two words wait on standard input in each case. The make that reads "-" takes its puzzle
        // from them, and the others may exit without reading, which spawn accepts.
        Result res = gridgen(c.args, "ant\nbee\n");
        EXPECT_EQ(c.status, res.status) << shown << "\n" << res.err;
        // An empty string would be found in any output, so a case without a message is compared as
        // a whole: with --quiet nothing may be printed.
        if (c.err.empty()) {
            EXPECT_EQ("", res.err) << shown;
        } else {
            EXPECT_NE(std::string::npos, res.err.find(c.err)) << shown << "\n" << res.err;
        }
        // A fault in the command line must also point to the help; status 1, for trouble with a
        // file, does not ask for that.
        if (c.status == 2) {
            EXPECT_NE(std::string::npos, res.err.find("--help' for more information")) << shown;
        }
        if (c.made) {
            EXPECT_TRUE(fs::exists(c.made)) << shown;
        }
        if (c.not_made) {
            EXPECT_FALSE(fs::exists(c.not_made)) << shown;
        }
        // The inputs are compared after each case and not once at the end, so that a failure names
        // the run that changed them.
        EXPECT_EQ("keep me\n", read_file("keep.txt")) << shown;
        EXPECT_EQ(farm_puz, read_file("farm.puz")) << shown;
    }
    // A GRIDGEN_PAPER that names no paper stops a PDF, not a puzzle file.
    setenv("GRIDGEN_PAPER", "a5", 1);
    Result res = gridgen({"make", "--words", "w.txt", "-o", "out.pdf"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("GRIDGEN_PAPER")) << res.err;
    EXPECT_FALSE(fs::exists("out.pdf"));
    EXPECT_EQ(0, gridgen({"make", "--words", "w.txt", "-o", "out.puz"}).status);
    unsetenv("GRIDGEN_PAPER");
    // The run just before wrote out.puz; if it stayed, the check below that a refused run writes
    // none would find it.
    fs::remove("out.puz");

    // A GRIDGEN_SEED that is no seed is refused unless --seed stands in,
    // and one that a book would wrap is refused by its name.
    setenv("GRIDGEN_SEED", "-1", 1);
    res = gridgen({"make", "--words", "w.txt", "-o", "out.puz"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("GRIDGEN_SEED")) << res.err;
    EXPECT_FALSE(fs::exists("out.puz"));
    // GRIDGEN_SEED still holds -1 here. --seed 4 takes its place, so the bad value does no harm.
    EXPECT_EQ(0, gridgen({"make", "--words", "w.txt", "--seed", "4", "-o", "out.puz"}).status);
    // This is 2^64 - 1, the largest seed and good for one puzzle. The second puzzle of the book
    // would need one more, which wraps to 0.
    setenv("GRIDGEN_SEED", "18446744073709551615", 1);
    res = gridgen({"book", "w.txt", "farm.txt", "-o", "wrap.pdf"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("GRIDGEN_SEED: the book's 2 puzzles")) << res.err;
    unsetenv("GRIDGEN_SEED");
}

TEST_F(CliTest, TextExportAsAscAndTheKeyInItsOwnFile)
{
    write_file("farm.txt", FARM);
    // farm.txt is the input and may not be an output, so the export that ends in .txt is called
    // farm.txt.txt.
    Result res = gridgen(
        {"make", "farm.txt", "--seed", "6", "-o", "farm.asc", "-o", "farm.txt.txt", "--quiet"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(read_file("farm.txt.txt"), read_file("farm.asc"));
    EXPECT_NE(std::string::npos, read_file("farm.asc").find("WORD LIST: FARM ANIMALS"));

    // Two files: the sheet without the key, and the key alone.
    res = gridgen({"make", "farm.txt", "--seed", "6", "-o", "sheet.pdf", "--key", "key.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    // The line end belongs to the text sought: with the key in the sheet, the line would go on
    // with "and key".
    EXPECT_NE(std::string::npos, res.err.find("gridgen: wrote sheet.pdf: 1 page, puzzle\n"))
        << res.err;
    EXPECT_NE(std::string::npos, res.err.find(", key\n")) << res.err;
    EXPECT_EQ(1, pdf_pages("sheet.pdf"));
    EXPECT_EQ(std::string::npos, pdf_text("sheet.pdf").find("SOLUTION"));
    EXPECT_NE(std::string::npos, pdf_text("key.pdf").find("SOLUTION: FARM ANIMALS"));
    // Without -o, the default sheet leaves its key to the key's file.
    res = gridgen({"make", "farm.txt", "--seed", "6", "--key", "farm-key.pdf"});
    // No farm.pdf is there yet, so the sheet gets the plain default name. It has one page because
    // --key has taken the solution out of it.
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("gridgen: wrote farm.pdf: 1 page, puzzle\n"))
        << res.err;
    EXPECT_EQ(std::string::npos, pdf_text("farm.pdf").find("SOLUTION"));
    // The default name is never the key's.
    fs::remove("farm.pdf");
    // farm.pdf has just been removed, so nothing on disk is in the way. The default name moves on
    // to farm-2.pdf because the key is about to be written to the other one.
    res = gridgen({"make", "farm.txt", "--seed", "6", "--key", "farm.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("gridgen: wrote farm-2.pdf: 1 page, puzzle\n"))
        << res.err;
    res = gridgen({"make", "farm.txt", "--seed", "6", "--key-only", "-o", "only.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("gridgen: wrote only.pdf: ")) << res.err;
    EXPECT_NE(std::string::npos, res.err.find(", key\n")) << res.err;
}

// What the sheet options of the command line hand to the worksheet.
TEST(CliSheet, OptionsHandedToTheWorksheet)
{
    struct Case {
        const char *what;
        CliOutputArgs args;
        bool names_by_default; // make and print; false for books
        // Per output, in order: sheet, solution, name line, instructions,
        // lower case.
        std::vector<std::array<bool, 5>> want;
    };
    // Builds the arguments of one row: the outputs first, then change sets the options, so that a
    // row shows just what differs from the defaults.
    auto with = [](std::vector<std::string> outputs, auto change) {
        CliOutputArgs a;
        a.outputs = std::move(outputs);
        change(a);
        return a;
    };
    // With --key a third output follows the two that were named: a.pdf loses its solution, a.puz
    // keeps the defaults, and k.pdf has the solution without the sheet. The inner rows of want
    // stand in that order.
    const Case cases[] = {
        {"make's defaults",
         with({"a.pdf"}, [](CliOutputArgs &) {}),
         true,
         {{true, true, true, true, false}}},
        {"a book's defaults",
         with({"b.pdf"}, [](CliOutputArgs &) {}),
         false,
         {{true, true, false, true, false}}},
        {"a book with the name line",
         with({"b.pdf"}, [](CliOutputArgs &a) { a.name_line = true; }),
         false,
         {{true, true, true, true, false}}},
        {"no name line, no instructions, small letters",
         with({"a.pdf"},
              [](CliOutputArgs &a) { a.no_name_line = a.no_instructions = a.lowercase = true; }),
         true,
         {{true, true, false, false, true}}},
        {"the key in its own file",
         with({"a.pdf", "a.puz"}, [](CliOutputArgs &a) { a.key = "k.pdf"; }),
         true,
         {{true, false, true, true, false},
          {true, true, true, true, false},
          {false, true, true, true, false}}},
        {"the key alone",
         with({"a.pdf"}, [](CliOutputArgs &a) { a.key_only = true; }),
         true,
         {{false, true, true, true, false}}},
        {"no key",
         with({"a.pdf"}, [](CliOutputArgs &a) { a.no_solution = true; }),
         true,
         {{true, false, true, true, false}}},
    };
    for (const Case &c : cases) {
        std::vector<CliOutput> outputs;
        ASSERT_TRUE(cli_outputs_of(c.args, cli_print_of(c.args, c.names_by_default), {}, outputs))
            << c.what;
        // ASSERT, as the loop below uses the position of an output as the index into want.
        ASSERT_EQ(c.want.size(), outputs.size()) << c.what;
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            const WorksheetOptions o = cli_sheet_options(outputs[k].print);
            // The order of these five must be the order of the columns in want; they are all bool,
            // so the compiler would not notice two that changed places.
            const std::array<bool, 5> got = {o.sheet, o.solution, o.name_line, o.instructions,
                                             o.lowercase};
            EXPECT_EQ(c.want[k], got) << c.what << ", output " << k;
        }
    }
}

TEST_F(CliTest, TwoHundredAndOneWordsFitTheTable)
{
    std::string words;
    // Gives w000x to w200x, 201 different words; a repeated one would be refused. Five characters
    // and the NUL fit in the 8 bytes.
    for (int k = 0; k < 201; ++k) {
        char word[8];
        std::snprintf(word, sizeof word, "w%03dx", k);
        words += std::string(word) + "\n";
    }
    write_file("r201.txt", words);
    Result res = gridgen({"make", "--words", "r201.txt", "--seed", "1", "-o", "r.puz"});
    ASSERT_EQ(0, res.status) << res.err;
    // 201 is the limit itself. The test of bad input has the other side of it, where 202 words are
    // refused.
    EXPECT_EQ("201 ", lines_of(read_file("r.puz"))[1].substr(0, 4));
    res = gridgen({"book", "r201.txt", "--variants", "2", "--seed", "1", "-o", "r.pdf"});
    EXPECT_EQ(0, res.status) << res.err;
}

TEST_F(CliTest, NothingFromOutsideReachesTheTerminalRaw)
{
    // Stays set for the whole loop. The last case has nothing wrong in its arguments and must fail
    // by this value alone.
    setenv("GRIDGEN_PAPER", "a4\x1b[2J", 1);
    // One name is written as two literals because a hex escape takes in each hex digit that
    // follows: the 2 of "2J" would become part of \x9B. C2 9B is U+009B in UTF-8, a control
    // character that a terminal can take for ESC [.
    const std::vector<std::string> cases[] = {
        {"make", "\x1b]0;pwned\a.txt", "-o", "x.puz"},
        {"make", "w.txt", "--charset", "\x1b[2J"},
        {"make", "--\x1b[2J"},
        {"\x1b[2J"},
        {"make", "\xC2\x9B"
                 "2J.txt"},
        {"make", "--random", "3", "--title", "\x1b[2J", "-o", "x.puz"},
        {"make", "--random", "3", "-o", "x.pdf"},
    };
    for (const std::vector<std::string> &args : cases) {
        std::string line;
        for (const std::string &arg : args)
            line += (line.empty() ? "" : " ") + arg;
        Result res = gridgen(args);
        // Each case must fail and print something; the loop over an empty message would pass
        // without having looked at a byte.
        EXPECT_NE(0, res.status) << line;
        EXPECT_NE("", res.err) << line;
        // Where char is signed, bytes from 0x80 up are negative and fail here too, so the messages
        // of these cases have to be ASCII there. Where it is unsigned they pass, and the check
        // after the loop looks for U+009B.
        for (char c : res.err)
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "control byte in: " << res.err;
        EXPECT_EQ(std::string::npos, res.err.find("\xC2\x9B")) << res.err;
    }
    unsetenv("GRIDGEN_PAPER");
    Result res = gridgen({"make", "\x1b]0;pwned\a.txt"});
    // The name is still told, so that the user can find the file: ESC and BEL are written out as
    // \x1B and \x07, four printable characters each.
    EXPECT_NE(std::string::npos, res.err.find("gridgen: \\x1B]0;pwned\\x07.txt: No such file"))
        << res.err;
}

TEST_F(CliTest, StandardOutputFailuresAreTold)
{
    // /dev/full is a Linux device on which writes fail for lack of space. A system without it
    // cannot run this test, which is then skipped instead of failing.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    write_file("w.txt", "cat\ndog\n");
    ASSERT_EQ(0, gridgen({"make", "w.txt", "-o", "w.puz", "--quiet"}).status);
    const std::vector<std::string> cases[] = {
        {"--help"}, {"make", "--help"}, {"--version"}, {"show", "w.puz"}};
    for (const std::vector<std::string> &args : cases) {
        // Standard output is the device while standard error stays a pipe, so the message can be
        // read. Output this short may sit in a buffer until the program ends, so the failure can
        // come as late as the last flush and must still turn the status into 1.
        Result res = spawn(GRIDGEN_BINARY, args, "", "/dev/full");
        EXPECT_EQ(1, res.status) << args[0];
        EXPECT_EQ("gridgen: standard output: No space left on device\n", res.err) << args[0];
    }
}

TEST_F(CliTest, DictionariesThatCannotBeLoadedAreSkipped)
{
    write_file("sp.txt", "helo\nworld\n");
    // The real affix file is copied into four of the five directories, so that there the word file
    // is what stops the loading.
    const std::string aff = "/usr/share/hunspell/en_US.aff";
    if (access(aff.c_str(), R_OK) != 0)
        GTEST_SKIP() << "no English dictionary";
    // dir becomes DICPATH, and why is the text in the brackets of the warning. It begins with the
    // directory, which shows that the dictionary was looked for there and not among the installed
    // ones.
    struct Case {
        const char *dir;
        const char *why;
    } cases[] = {
        {"fifo", "fifo/en_US.dic: Not a plain file"},
        {"zero", "zero/en_US.dic: Not a plain file"},
        {"folder", "folder/en_US.dic: Is a directory"},
        {"empty", "empty/en_US.dic: not a Hunspell dictionary"},
        {"noaff", "noaff/en_US.aff: No such file or directory"},
    };
    for (const Case &c : cases) {
        fs::create_directory(c.dir);
        if (std::string(c.dir) != "noaff")
            fs::copy_file(aff, std::string(c.dir) + "/en_US.aff");
    }
    // Opening a FIFO for reading waits for a writer, and /dev/zero has no end. A program that
    // simply opened and read them would hang or fill its memory; the kind of file has to be found
    // out first, also through the symbolic link.
    ASSERT_EQ(0, mkfifo("fifo/en_US.dic", 0600));
    fs::create_symlink("/dev/zero", "zero/en_US.dic");
    fs::create_directory("folder/en_US.dic");
    write_file("empty/en_US.dic", "");
    // A word file that could be read, so that the absent en_US.aff is the one thing wrong in this
    // directory.
    write_file("noaff/en_US.dic", "1\nhelo\n");
    for (const Case &c : cases) {
        setenv("DICPATH", c.dir, 1);
        Result res = gridgen({"make", "sp.txt", "--spell", "english", "-o", "sp.puz", "--quiet"});
        EXPECT_EQ(0, res.status) << c.dir << ": " << res.err;
        // The whole of standard error is compared. The warning must come in spite of --quiet,
        // once, and HELO, which a working dictionary would question, gets no warning of its own.
        EXPECT_EQ(std::string("gridgen: warning: the English dictionary cannot be loaded (") +
                      c.why + "): words are not checked\n",
                  res.err)
            << c.dir;
    }
    unsetenv("DICPATH");
}

TEST_F(CliTest, TheFitIsTriedBeforeTheSpellCheck)
{
    // Four words of 26 letters, and words of 25 or more do not fit in fours. No dictionary has
    // them, so a spell check that ran first would have printed warnings before the fault.
    std::string huge;
    for (char c : {'Q', 'X', 'Z', 'J'})
        huge += std::string(26, c) + "\n";
    write_file("huge.txt", huge);
    for (const char *mode : {"--child", "--adult"}) {
        Result res = gridgen({"make", "huge.txt", mode, "--spell", "english", "-o", "h.puz"});
        EXPECT_EQ(1, res.status) << mode;
        EXPECT_EQ(std::string::npos, res.err.find("warning")) << res.err;
        EXPECT_NE(std::string::npos, res.err.find(std::string("huge.txt: four words of ")))
            << res.err;
    }
}

TEST_F(CliTest, BooksCheckTheirOutputFirstAndFailCleanlyWithoutMemory)
{
    // The list has a fault of its own: if bad.txt were named in the message, it would have been
    // read before the output was checked.
    write_file("bad.txt", "-no\n");
    // The output's directory is known bad before any list is read.
    for (const char *out : {"/nonexistent/b.pdf", "/dev/null/b.pdf"}) {
        Result res = gridgen({"book", "bad.txt", "-o", out});
        // /nonexistent is not there at all, while /dev/null is there but is no directory; both
        // must end as trouble with a file, status 1.
        EXPECT_EQ(1, res.status) << out;
        EXPECT_EQ(std::string::npos, res.err.find("bad.txt")) << res.err;
        EXPECT_NE(std::string::npos, res.err.find(std::string("gridgen: ") + out + ": "))
            << res.err;
    }
    if (UNDER_ASAN)
        GTEST_SKIP() << "the sanitizer needs more address space than the limit allows";
    // Out of memory: a message, no abort.  The limit is the least address
    // space in which the program starts at all (in steps of 1 MB), which
    // the libraries of the machine decide; a book needs more than that.
    auto under = [](int kb, std::vector<std::string> args) {
        // The shell gets -c SCRIPT PROGRAM ARGUMENTS, so "$0" is the program and "$@" its
        // arguments, and nothing has to be quoted into the script. ulimit -v counts in KB and
        // holds for what the shell runs. exec puts the program in the shell's place, so its own
        // exit status, or its death by a signal, comes back to spawn.
        args.insert(args.begin(), {"-c", "ulimit -v " + std::to_string(kb) + "; exec \"$0\" \"$@\"",
                                   GRIDGEN_BINARY});
        return spawn("sh", args);
    };
    // Tries --version at 4000 KB, 5000 KB and so on, until the program starts or the limit has
    // reached 200000 KB.
    int least = 4000;
    while (least < 200000 && under(least, {"--version"}).status != 0)
        least += 1000;
    // 300 puzzles of 200 words under a limit in which --version only just starts, so that the
    // memory is likely to run out while the book is made.
    Result res = under(least, {"book", "--random", "200", "--count", "300", "--seed", "1", "-o",
                               "big.pdf", "--quiet"});
    // Whether the book fits depends on the machine, and a run that succeeds proves nothing, so it
    // counts as skipped. A failed one must have ended by its own message with status 1: an abort
    // would leave -1.
    if (res.status != 0) {
        EXPECT_EQ(1, res.status) << res.err;
        EXPECT_EQ("gridgen: not enough memory to make the book\n", res.err);
        EXPECT_FALSE(fs::exists("big.pdf"));
    } else {
        GTEST_SKIP() << "the book fit under the limit";
    }
}

// ---------------------------------------------------------------- word files

TEST(CliWords, LinesAsTeachersHaveThem)
{
    struct Case {
        const char *what;
        std::string data;
        int set;
        std::vector<std::string> words; // code page 437; empty: refused
        std::string message;            // the note, or the fault
    } cases[] = {
        {"a tab inside, blanks and tabs around",
         "\tcow \n  horse\t\nice\tcream\n",
         1,
         {"COW", "HORSE", "ICE CREAM"},
         ""},
        {"apostrophes and quotes",
         "Valentine's\n\xE2\x80\x9C"
         "dog\xE2\x80\x9D\nO'Neil\n",
         1,
         {"VALENTINES", "DOG", "ONEIL"},
         "t.txt:1: note: apostrophes and quotes are left out of the words (Valentine's is taken "
         "as Valentines)"},
        {"a list pasted from a spreadsheet",
         "cat, dog, horse\npig;hen;;\n",
         1,
         {"CAT", "DOG", "HORSE", "PIG", "HEN"},
         ""},
        {"Windows-1252",
         "caf\xE9\n\x93gar\xE7on\x94\n",
         2,
         {"CAF\x90", "GAR\x80ON"},
         "t.txt: note: the file is not UTF-8; it was read as Windows-1252"},
        {"neither UTF-8 nor Windows-1252",
         "cat\ndo\x81g\n",
         1,
         {},
         "t.txt:2: not UTF-8 or Windows-1252 text (byte 0x81 at column 3): save the file as UTF-8"},
        {"damaged UTF-8",
         "caf\xC3\xA9\nd\xE9g\n",
         2,
         {},
         "t.txt:2: not UTF-8 text (byte 0xE9 at column 2): save the file as UTF-8"},
        {"CR alone ends a line", "cat\rdog\r\rhen", 1, {"CAT", "DOG", "HEN"}, ""},
        {"a decomposed letter is composed", "cafe\xCC\x81\n", 2, {"CAF\x90"}, ""},
        {"a letter the set lacks, folded to its base letter",
         "cafe\xCC\x81\n\xC3\xA2ne\nstra\xC3\x9F"
         "e\n",
         1,
         {"CAFE", "ANE", "STRASSE"},
         "t.txt:1: note: caf\xC3\xA9 is typed as CAFE (the English set lacks a letter of it)"},
        {"folded under French, the set's own letter kept",
         "ch\xC3\xA8vre\n\xC3\xA9t\xC3\xA9\n",
         2,
         {"CHEVRE", "\x90T\x90"},
         "t.txt:1: note: ch\xC3\xA8vre is typed as CHEVRE (the French set lacks a letter of it)"},
        {"a no-break space",
         "ice\xC2\xA0"
         "cream\n",
         1,
         {},
         "t.txt:1: U+00A0 (a no-break space) cannot be in a word: only letters, digits, blanks and "
         "hyphens can; type a plain blank in its place"},
        {"a byte-order mark inside",
         "cat\n\xEF\xBB\xBF"
         "dog\n",
         1,
         {},
         "t.txt:2: U+FEFF (a byte-order mark, which cannot be seen) cannot be in a word"},
        {"an accent alone",
         "\xCC\x81"
         "cat\n",
         1,
         {},
         "t.txt:1: U+0301 (an accent on its own) cannot be in a word: only letters, digits, "
         "blanks and hyphens can; type the accented letter itself"},
        {"a control character",
         "c\x01t\n",
         1,
         {},
         "t.txt:1: U+0001 (a control character) cannot be in a word"},
    };
    // Three rows show how a file is decoded. The byte 0xE9 in a file without well-formed accented
    // letters is read as Windows-1252; beside a good UTF-8 é it is damage in a UTF-8 file; and
    // 0x81, which Windows-1252 leaves undefined, fits neither and is refused.
    for (const Case &c : cases) {
        CliList list;
        Status s = cli_parse_list("t.txt", c.data, c.set, list);
        std::vector<std::string> got;
        for (const CliWord &word : list.words)
            got.push_back(word.text);
        // After a refusal the list is not looked at: the reason in the status is what counts, and
        // the fault is sought there. For an accepted list the message is a note kept in the list
        // itself.
        if (c.words.empty()) {
            EXPECT_FALSE(s) << c.what;
            EXPECT_NE(std::string::npos, s.why().find(c.message)) << c.what << ": " << s.why();
            continue;
        }
        EXPECT_TRUE(s) << c.what << ": " << s.why();
        EXPECT_EQ(c.words, got) << c.what;
        std::string notes;
        for (const std::string &note : list.notes)
            notes += note + "\n";
        // Without an expected message there must be no note at all; a search for an empty string
        // would succeed whatever was said.
        if (c.message.empty()) {
            EXPECT_EQ("", notes) << c.what;
        } else {
            EXPECT_NE(std::string::npos, notes.find(c.message)) << c.what << ": " << notes;
        }
    }
}

TEST(CliWords, OnlyTheFirstFaultsAreKept)
{
    std::string data;
    // Each of the 5000 lines has the same fault, far more than a user could read.
    for (int k = 0; k < 5000; ++k)
        data += "-bad\n";
    CliList list;
    Status s = cli_parse_list("f.txt", data, 1, list);
    std::vector<std::string> lines;
    std::stringstream in(s.why());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(21u, lines.size());
    EXPECT_EQ("f.txt:1: a word cannot begin with a hyphen", lines[0]);
    EXPECT_EQ("f.txt:20: a word cannot begin with a hyphen", lines[19]);
    EXPECT_EQ("f.txt: 4980 more faults", lines[20]);
}

TEST(CliWords, TitlesFromNamesAreTrimmedAfterTheCut)
{
    // The cut falls after a blank: it is not kept at the end.
    const std::string name = std::string(59, 'a') + " b.txt";
    // Without .txt the name is 59 letters, a blank and b, 61 characters. The cut to 60 leaves the
    // blank at the end, and trimming after the cut leaves 59. The directory in front does not
    // count.
    const std::string title = cli_title_from_name("lists/" + name, 1);
    EXPECT_EQ(std::string(59, 'A'), title);
    EXPECT_EQ("WEEK 3", cli_title_from_name("week_3.txt", 1));
    // "-" means standard input, which has no name to make a title of; the result is empty and not
    // a hyphen.
    EXPECT_EQ("", cli_title_from_name("-", 1));
}

} // namespace

// ---------------------------------------------------------------- themes, shapes, documents, pages

namespace
{

// The puzzle document written at path.
nlohmann::json document_of(const std::string &path)
{
    // The last argument turns exceptions off: text that is no JSON, such as the empty text of a
    // file that was not written, gives a discarded value here instead of throwing.
    return nlohmann::json::parse(read_file(path), nullptr, false);
}

// Each word of a document as "DIRECTION" of its place.
std::vector<std::string> directions_of(const nlohmann::json &doc)
{
    std::vector<std::string> out;
    for (const auto &word : doc["words"])
        out.push_back(word["direction"].get<std::string>());
    return out;
}

// The cells of a document's grid that its words use, each counted once per
// word that uses it.
std::map<std::pair<int, int>, int> cells_used(const nlohmann::json &doc)
{
    // Steps in x and y for each direction. y counts downwards, so the three directions that go up
    // have -1.
    const std::map<std::string, std::pair<int, int>> steps = {
        {"across", {1, 0}}, {"down", {0, 1}}, {"down-right", {1, 1}}, {"up-right", {1, -1}},
        {"back", {-1, 0}},  {"up", {0, -1}},  {"up-left", {-1, -1}},  {"down-left", {-1, 1}}};
    std::map<std::pair<int, int>, int> used;
    for (const auto &word : doc["words"]) {
        // at throws on a name that is not in the table, so an unknown direction stops the test
        // instead of passing as a word that goes nowhere.
        const auto [dx, dy] = steps.at(word["direction"].get<std::string>());
        // A word of length 3 from x 2, y 5 going up-right uses (2,5), (3,4) and (4,3). A cell that
        // ends with a count of 2 is one where two words cross.
        for (int k = 0; k < word["length"].get<int>(); ++k)
            ++used[{word["x"].get<int>() + k * dx, word["y"].get<int>() + k * dy}];
    }
    return used;
}

} // namespace

TEST_F(CliTest, PuzzlesOfAThemeAndItsWords)
{
    Result list = gridgen({"themes"});
    ASSERT_EQ(0, list.status) << list.err;
    EXPECT_NE(std::string::npos, list.out.find("farm animals")) << list.out;
    // The name comes as two arguments here and as one after --theme below; both must lead to the
    // same theme.
    Result words = gridgen({"themes", "farm", "animals"});
    ASSERT_EQ(0, words.status) << words.err;
    EXPECT_EQ(0u, words.out.find("Farm Animals\n")) << words.out;

    // Seeded before the draw: the same seed, the same words and puzzle.
    for (const char *out : {"f.json", "g.json"})
        ASSERT_EQ(0, gridgen({"make", "--theme", "farm animals", "--random", "15", "--seed", "1",
                              "-o", out, "--quiet"})
                         .status);
    // Whole documents are compared, so the words drawn, their places and the filler must agree,
    // not just the number of words.
    EXPECT_EQ(read_file("f.json"), read_file("g.json"));
    const nlohmann::json doc = document_of("f.json");
    EXPECT_EQ("Farm Animals", doc["title"]); // as the menus title a theme
    EXPECT_EQ("farm animals", doc["theme"]);
    ASSERT_EQ(15u, doc["words"].size());
    for (const auto &word : doc["words"]) {
        const std::string shown = word["shown"];
        // The blank before and the comma or line end after ask for a whole entry of the list, so a
        // longer name that merely begins with this word does not count.
        const bool listed = words.out.find(" " + shown + ",") != std::string::npos ||
                            words.out.find(" " + shown + "\n") != std::string::npos;
        EXPECT_TRUE(listed) << shown << "\n" << words.out;
    }
    // The default is 15 words; a small topic gives all it has.
    ASSERT_EQ(0, gridgen({"make", "--theme", "animals", "--child", "-o", "a.json"}).status);
    // Neither a number nor a seed is given here, so the count is checked and not the words.
    EXPECT_EQ(15u, document_of("a.json")["words"].size());
    ASSERT_EQ(0, gridgen({"make", "--theme", "planets", "-o", "p.json"}).status);
    // Fewer than 15 is accepted because no number was asked for. With --random 12 the same theme
    // is refused in the cases below.
    EXPECT_EQ(8u, document_of("p.json")["words"].size());

    struct Case {
        std::vector<std::string> args;
        int status;
        const char *err;
    } cases[] = {
        {{"make", "--theme", "qwzx", "-o", "q.pdf"}, 1, "the nearest themes: "},
        {{"themes", "qwzx"}, 1, "'gridgen themes' lists the themes"},
        {{"make", "--theme", "planets", "--random", "12", "-o", "q.pdf"},
         1,
         "the theme planets has 8 words, not the 12 asked for"},
        {{"make", "--theme", "pets", "--words", "w.txt", "-o", "q.pdf"}, 2, "give one word list"},
        {{"make", "--words", "w.txt", "--word-size", "small", "-o", "q.pdf"},
         2,
         "--word-size needs --random N or --theme NAME"},
        {{"book", "--themes", "some", "-o", "q.pdf"}, 2, "--themes takes all"},
        {{"book", "w.txt", "--count", "3", "-o", "q.pdf"},
         2,
         "--count needs --random N or --theme NAME"},
        {{"book", "--theme", "fruit", "--theme", "qwzx", "-o", "q.pdf"}, 1, "\"qwzx\""},
    };
    // A good list, made before the loop, so that the cases that name it are refused for their
    // options and not for their words.
    write_file("w.txt", "cat\ndog\n");
    for (const Case &c : cases) {
        Result res = gridgen(c.args);
        EXPECT_EQ(c.status, res.status) << c.args[1] << "\n" << res.err;
        EXPECT_NE(std::string::npos, res.err.find(c.err)) << res.err;
        EXPECT_FALSE(fs::exists("q.pdf"));
    }
}

TEST_F(CliTest, BooksOfThemesAreTitledByTheirThemes)
{
    Result res =
        gridgen({"book", "--themes", "all", "--count", "40", "--seed", "1", "-o", "b.pdf"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("40 puzzles and their keys")) << res.err;
    // The contents of 40 puzzles are looked for on the first two pages together, so an entry may
    // be on either.
    const std::string contents = pdf_text("b.pdf", 1) + pdf_text("b.pdf", 2);
    for (const char *label : {"1. Animals", "13. Farm Animals", "28. Planets", "40. Vehicles"})
        EXPECT_TRUE(has_label(contents, label)) << label << "\n" << contents;
    // Named themes in turn, and a book as one web page.
    res = gridgen({"book", "--theme", "fruit", "--theme", "pets", "--count", "3", "--child", "-o",
                   "t.pdf", "-o", "t.html"});
    // A book is written to one file, so two -o are refused with 2. The run that follows asks for
    // the PDF alone.
    EXPECT_EQ(2, res.status) << res.err;
    ASSERT_EQ(0, gridgen({"book", "--theme", "fruit", "--theme", "pets", "--count", "3", "--child",
                          "-o", "t.pdf"})
                     .status);
    const std::string pages = pdf_text("t.pdf", 1);
    // Three puzzles from two themes: after Pets the themes start again from the first, so Fruit
    // comes twice.
    for (const char *label : {"1. Fruit", "2. Pets", "3. Fruit"})
        EXPECT_TRUE(has_label(pages, label)) << label << "\n" << pages;
    res = gridgen({"book", "--theme", "fruit", "--theme", "pets", "--seed", "2", "-o", "t.html"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("wrote t.html: web page of 2 puzzles")) << res.err;
    const std::string html = read_file("t.html");
    EXPECT_EQ(0u, html.find("<!DOCTYPE html>"));
    for (const char *title : {"Fruit", "Pets"})
        EXPECT_NE(std::string::npos, html.find(title)) << title;
}

TEST_F(CliTest, ShapesSizesDirectionsAndMessages)
{
    write_file("farm.txt", FARM);
    // "#" is a cell of the grid and "." is none: 8 columns by 6 rows with the corners left out.
    write_file("m.txt", "..####..\n.######.\n########\n########\n.######.\n..####..\n");
    struct Case {
        std::vector<std::string> options;
        int status;
        const char *err; // a part of the message; "" for none
        // Left null in the rows of refused runs, which write no document to look at.
        std::function<void(const nlohmann::json &)> check;
    } cases[] = {
        {{"--shape", "heart", "--message", "Happy farming!"},
         0,
         "",
         [](const nlohmann::json &doc) {
             EXPECT_TRUE(doc["mask"].is_array());
             // The message is stored in capitals, with its blank and "!" kept.
             EXPECT_EQ("HAPPY FARMING!", doc["message"]);
         }},
        {{"--size", "15x12"},
         0,
         "",
         [](const nlohmann::json &doc) {
             EXPECT_EQ(15, doc["columns"]);
             EXPECT_EQ(12, doc["rows"]);
         }},
        {{"--directions", "1"},
         0,
         "",
         [](const nlohmann::json &doc) {
             // --directions 1 allows two directions, so any other one in the document is an error;
             // which of the two a word takes is left open.
             for (const std::string &way : directions_of(doc))
                 EXPECT_TRUE(way == "across" || way == "down") << way;
         }},
        {{"--directions", "across,back", "--no-crossing"},
         0,
         "",
         [](const nlohmann::json &doc) {
             for (const std::string &way : directions_of(doc))
                 EXPECT_TRUE(way == "across" || way == "back") << way;
             // A count of 1 in each used cell proves that no two words share one. Crossings are
             // common enough otherwise that the option has to be checked cell by cell.
             for (const auto &[cell, n] : cells_used(doc))
                 EXPECT_EQ(1, n) << cell.first << "," << cell.second;
         }},
        {{"--mask", "m.txt"},
         0,
         "",
         [](const nlohmann::json &doc) {
             // An ASSERT here leaves the lambda, not the test. It keeps the loop below from
             // indexing a mask that is no array.
             ASSERT_TRUE(doc["mask"].is_array());
             // x and y count from 1 while the rows and characters of mask count from 0, hence the
             // - 1 on both; the row, from y, comes first.
             for (const auto &[cell, n] : cells_used(doc))
                 EXPECT_EQ('#', doc["mask"][cell.second - 1].get<std::string>()[cell.first - 1]);
         }},
        // A child's kind without a placement option stays the faithful one.
        {{"--child"},
         0,
         "",
         [](const nlohmann::json &doc) {
             // A plain rectangle has no mask: the document holds null there and not an array full
             // of "#".
             EXPECT_TRUE(doc["mask"].is_null());
             for (const auto &[cell, n] : cells_used(doc))
                 EXPECT_EQ(1, n);
         }},
        {{"--shape", "blob"}, 2, "--shape: there is no shape \"blob\"", nullptr},
        {{"--directions", "sideways"}, 2, "--directions: there is no direction", nullptr},
        {{"--size", "61x10"}, 2, "--size: give columns x rows, each from 1 to 60", nullptr},
        {{"--size", "3x3"}, 1, "ICE CREAM has 8 letters; a 3 × 3 grid holds at most 3", nullptr},
        {{"--shape", "heart", "--mask", "m.txt"}, 2, "cannot be given together", nullptr},
        {{"--mask", "none.png"}, 1, "none.png: ", nullptr},
        {{"--message", "<3"}, 2, "--message: ", nullptr},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"make", "farm.txt", "--seed", "3", "-o", "x.json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Result res = gridgen(args);
        std::string shown;
        for (const std::string &arg : c.options)
            shown += arg + " ";
        // ASSERT, since after a failed run there would be no document for c.check to read.
        ASSERT_EQ(c.status, res.status) << shown << "\n" << res.err;
        if (*c.err) {
            EXPECT_NE(std::string::npos, res.err.find(c.err)) << shown << "\n" << res.err;
        }
        if (c.check) {
            c.check(document_of("x.json"));
            // With the document gone, the check after this block holds for good and refused cases
            // alike, and no later case can read what this one wrote.
            fs::remove("x.json");
        }
        EXPECT_FALSE(fs::exists("x.json")) << shown;
    }

    // What a puzzle file or printer bytes cannot hold is refused before
    // anything is made, and nothing is written.
    struct Refused {
        std::vector<std::string> options;
        const char *out;
        int status;
        const char *err;
    } refused[] = {
        {{"--shape", "heart"}, "x.puz", 2, "x.puz: a .puz file cannot hold a shaped grid"},
        {{"--message", "moo"}, "x.prn", 2, "x.prn: printer bytes cannot hold a hidden message"},
        {{"--size", "30x20"}, "x.puz", 2, "holds at most 25 columns and 99 rows, not 30 x 20"},
        {{"--size", "25x25"}, "x.puz", 1, "has an edge without one: write .json"},
    };
    for (const Refused &r : refused) {
        // ok.pdf could hold any of these puzzles and is named first, so its absence shows that the
        // run was refused as a whole and not output by output.
        std::vector<std::string> args = {"make", "farm.txt", "--seed", "3",
                                         "-o",   "ok.pdf",   "-o",     r.out};
        args.insert(args.end(), r.options.begin(), r.options.end());
        Result res = gridgen(args);
        // 30 x 20 is over the 25 columns and is refused for its numbers, with 2. 25 x 25 is within
        // both limits, so it gets past that check and fails with 1 for an edge.
        EXPECT_EQ(r.status, res.status) << r.out << "\n" << res.err;
        EXPECT_NE(std::string::npos, res.err.find(r.err)) << res.err;
        EXPECT_FALSE(fs::exists(r.out));
        EXPECT_FALSE(fs::exists("ok.pdf"));
    }
}

TEST_F(CliTest, TheDocumentAndThePuzzleFileReprintTheSameSheet)
{
    write_file("farm.txt", FARM);
    ASSERT_EQ(0, gridgen({"make", "farm.txt", "--directions", "2", "--seed", "8", "-o", "a.pdf",
                          "-o", "a.puz", "-o", "a.json", "-o", "a.html"})
                     .status);
    // A puzzle file keeps no seed: the one given is the document's.
    ASSERT_EQ(0, gridgen({"print", "a.puz", "--seed", "8", "-o", "b.pdf", "-o", "b.json"}).status);
    // The other way round: a.puz gave b.json above, and here a.json gives c.puz. With the
    // comparisons below, neither form may lose anything that the other one needs.
    ASSERT_EQ(0, gridgen({"print", "a.json", "-o", "c.pdf", "-o", "c.puz", "-o", "c.html"}).status);
    const std::string grid = grid_letters(pdf_text("a.pdf", 1));
    // Guards the two comparisons that follow, which would also hold for three empty pages.
    EXPECT_FALSE(grid.empty());
    EXPECT_EQ(grid, grid_letters(pdf_text("b.pdf", 1)));
    EXPECT_EQ(grid, grid_letters(pdf_text("c.pdf", 1)));
    EXPECT_EQ(read_file("a.json"), read_file("b.json"));
    EXPECT_EQ(read_file("a.puz"), read_file("c.puz"));
    EXPECT_EQ(read_file("a.html"), read_file("c.html"));
    EXPECT_EQ(gridgen({"show", "a.puz", "--solution"}).out,
              gridgen({"show", "a.json", "--solution"}).out);

    // A shaped puzzle with a message: show and the text export draw only
    // its cells, and say where the message is.
    ASSERT_EQ(0, gridgen({"make", "farm.txt", "--shape", "circle", "--message", "MOO", "--seed",
                          "2", "-o", "s.json", "-o", "s.txt"})
                     .status);
    const nlohmann::json doc = document_of("s.json");
    const std::string shown = gridgen({"show", "s.json"}).out;
    const std::string solution = gridgen({"show", "s.json", "--solution"}).out;
    EXPECT_NE(std::string::npos, shown.find("The leftover letters spell a secret message."))
        << shown;
    EXPECT_NE(std::string::npos, solution.find("SECRET MESSAGE: MOO")) << solution;
    std::vector<std::string> rows = lines_of(solution);
    for (int y = 1; y <= doc["rows"].get<int>(); ++y) {
        // The title and an empty line come first, so row y, counted from 1, is at index y + 1: row
        // 1 is the third line.
        const std::string &row = rows[static_cast<std::size_t>(y + 1)];
        const std::string mask = doc["mask"][y - 1];
        for (std::size_t x = 0; x < mask.size(); ++x) {
            // Cell x is at 3 * x, as in a plain grid. A row may end early where its last cells lie
            // outside the shape, and what is beyond its end counts as blank.
            const char c = 3 * x < row.size() ? row[3 * x] : ' ';
            // Checked both ways: a cell outside the shape must be blank, and one inside must show
            // something, a letter or "+".
            EXPECT_EQ(mask[x] == '.', c == ' ') << "row " << y << ": " << row;
        }
    }
    const std::string text = read_file("s.txt");
    EXPECT_NE(std::string::npos, text.find("SECRET MESSAGE: MOO")) << text;

    // Bad documents are refused with the reason, nothing written.
    write_file("bad.json", "{\"format\": \"gridgen-puzzle\", \"version\": 99}\n");
    // 200 bytes of a good document are broken JSON, while bad.json is well-formed but has a
    // version that is not read. Both must be refused with the same opening words.
    write_file("trunc.json", read_file("a.json").substr(0, 200));
    for (const char *bad : {"bad.json", "trunc.json"}) {
        Result res = gridgen({"print", bad, "-o", "out.pdf"});
        EXPECT_EQ(1, res.status) << bad;
        EXPECT_NE(std::string::npos,
                  res.err.find(std::string(bad) + ": not a puzzle document this program can read"))
            << res.err;
        EXPECT_FALSE(fs::exists("out.pdf"));
        EXPECT_EQ(1, gridgen({"show", bad}).status);
    }
}

TEST_F(CliTest, VariantsOfAListShareTheLargestSize)
{
    write_file("farm.txt", FARM);
    // Made alone, the four variants' grids differ in size.
    std::set<std::pair<int, int>> sizes;
    for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(0, gridgen({"make", "farm.txt", "--seed", std::to_string(1 + n), "-o",
                              "v" + std::to_string(n) + ".json"})
                         .status);
        const nlohmann::json doc = document_of("v" + std::to_string(n) + ".json");
        sizes.insert({doc["columns"].get<int>(), doc["rows"].get<int>()});
    }
    // Shows that the size of this list's grids does change with the seed; if it did not, equal
    // pages in the book would prove nothing.
    ASSERT_GT(sizes.size(), 1u);
    ASSERT_EQ(
        0, gridgen({"book", "farm.txt", "--variants", "4", "--seed", "20", "-o", "v.pdf"}).status);
    std::set<std::size_t> letters;
    // Pages 2 to 5 hold the four variants, behind the contents. The set keeps the different
    // numbers of letters, so one entry means that the four pages have grids with the same number
    // of cells.
    for (int page = 2; page <= 5; ++page)
        letters.insert(grid_letters(pdf_text("v.pdf", page)).size());
    EXPECT_EQ(1u, letters.size());
}

TEST_F(CliTest, CrossingsThatCannotBeMadeCleanAreTold)
{
    // K and KK fill a row of 3 whatever the placement: it spells KKK.
    write_file("kk.txt", "k\nkk\n");
    Result res =
        gridgen({"make", "kk.txt", "--size", "3x1", "--directions", "across", "-o", "kk.json"});
    // A rude word that cannot be avoided is a warning: the puzzle is still written and the status
    // is 0.
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos,
              res.err.find("kk.txt: warning: where its words cross, the grid spells 1 rude word "
                           "after 8 placements"))
        << res.err;
    write_file("ok.txt", "cat\ndog\n");
    // The opposite case: two words in 36 cells, where the warning must not appear, so it is not
    // tied to --size as such.
    res = gridgen({"make", "ok.txt", "--size", "6x6", "--seed", "1", "-o", "ok.json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(std::string::npos, res.err.find("warning")) << res.err;
}
