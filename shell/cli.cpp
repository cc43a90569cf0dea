// The command line: the commands, their options (parsed with CLI11), and
// the order of work that writes nothing until every input has passed.
#include "shell/cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/puzzle.h"
#include "platform/random.h"
#include "state/state.h"
#include "worksheet/worksheet.h"

using namespace state;

namespace
{

constexpr const char *VERSION = "gridgen 2.10";
constexpr const char *DEFAULT_TITLE = "WORD SEARCH";
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_VARIANTS = 26; // labelled A to Z
constexpr const char *SEED_RANGE = "--seed must be a whole number from 0 to 18446744073709551615";

// Character sets and spell-check dictionaries by name, 1.. in the order of
// the settings.
const std::vector<std::string> cli_set_names = {"english", "french", "spanish", "german",
                                                "italian"};
const char *const cli_language_names[] = {"English", "French", "Spanish", "German", "Italian"};

// Everything the commands take.
struct CliArgs {
    std::string words;
    int random = 0;
    std::string word_size = "any";
    std::string title;
    bool child = false, adult = false, no_sort = false;
    std::string charset = "english";
    std::string seed; // checked by cli_seed_of
    std::string spell;
    std::vector<std::string> outputs;
    bool no_solution = false;
    std::string paper;
    bool large_print = false;
    int printer = 0;
    bool letter_quality = false;
    std::vector<std::string> lists; // book
    int count = 0;
    int variants = 1;
    std::string puzzle; // print, show
    bool solution = false;
};

// The options that were given, where their presence matters.
struct CliGiven {
    CLI::Option *title = nullptr, *seed = nullptr, *printer = nullptr, *random = nullptr,
                *words = nullptr, *count = nullptr, *paper = nullptr;
};

// Writes each line of a failure to standard error under the program's name.
int cli_fail(const Status &s, int code)
{
    std::string why = s.why();
    std::size_t start = 0;
    while (start <= why.size()) {
        std::size_t end = why.find('\n', start);
        if (end == std::string::npos)
            end = why.size();
        std::fprintf(stderr, "gridgen: %s\n", why.substr(start, end - start).c_str());
        start = end + 1;
    }
    return code;
}

int cli_usage(const std::string &command, const std::string &why)
{
    std::fprintf(stderr, "gridgen%s%s: %s\nRun with --help for more information.\n",
                 command.empty() ? "" : " ", command.c_str(), why.c_str());
    return EXIT_USAGE;
}

// 1.. for a name of cli_set_names.
int cli_set_number(const std::string &name)
{
    for (std::size_t k = 0; k < cli_set_names.size(); ++k)
        if (cli_set_names[k] == name)
            return static_cast<int>(k) + 1;
    return 0;
}

// The options of a new puzzle's words and settings.
void cli_add_puzzle_options(CLI::App *app, CliArgs &a, CliGiven &g)
{
    g.title = app->add_option("--title", a.title, "the puzzle's title (at most 60 characters)")
                  ->type_name("TEXT");
    auto *child =
        app->add_flag("--child", a.child, "a child's puzzle: two directions, no crossing");
    auto *adult =
        app->add_flag("--adult", a.adult, "an adult's puzzle: four directions (the default)");
    child->excludes(adult);
    app->add_flag("--no-sort", a.no_sort, "list the words in their own order, not A to Z");
    app->add_option("--charset", a.charset, "the letters words may hold (default english)")
        ->check(CLI::IsMember(cli_set_names, CLI::ignore_case))
        ->type_name("SET");
    g.seed = app->add_option("--seed", a.seed, "the random seed: the same seed, the same puzzle")
                 ->type_name("N");
    app->add_option("--spell", a.spell, "warn of words the LANG dictionary lacks")
        ->check(CLI::IsMember(cli_set_names, CLI::ignore_case))
        ->type_name("LANG");
}

// The options that shape the outputs; with_printer adds those of the
// printer bytes.
void cli_add_output_options(CLI::App *app, CliArgs &a, CliGiven &g, const char *what,
                            bool with_printer)
{
    app->add_option("-o,--output", a.outputs, what)->required()->type_name("FILE");
    app->add_flag("--no-solution", a.no_solution,
                  with_printer ? "leave the answer key out (.pdf, .prn)" : "leave the keys out");
    g.paper = app->add_option("--paper", a.paper, "the PDF's paper (default: the system's)")
                  ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case))
                  ->type_name("a4|letter");
    app->add_flag("--large-print", a.large_print, "the large-print worksheet (.pdf)");
    if (!with_printer)
        return;
    g.printer = app->add_option("--printer", a.printer, "the printer the .prn bytes are for")
                    ->check(CLI::Range(0, 4))
                    ->type_name("0..4");
    app->add_flag("--letter-quality", a.letter_quality, "letter quality (.prn, printers 1 to 3)");
}

// The print options of the arguments.  The paper of a PDF not given
// comes from GRIDGEN_PAPER or the system, and a GRIDGEN_PAPER that names
// no paper is a fault.
Status cli_print_of(const CliArgs &a, const CliGiven &g, const std::vector<CliKind> &kinds,
                    CliPrint &p)
{
    p.solution = !a.no_solution;
    p.large = a.large_print;
    p.letter = a.paper == "letter";
    bool pdf = false;
    for (CliKind kind : kinds)
        pdf = pdf || kind == CliKind::PDF;
    if (g.paper->count() || !pdf)
        return Status();
    WorksheetPaper paper;
    Status s = worksheet_paper(paper);
    p.letter = paper == WorksheetPaper::LETTER;
    return s;
}

// The settings of a new puzzle from the arguments.
CliSettings cli_settings_of(const CliArgs &a)
{
    CliSettings s;
    s.difficulty = a.child ? 0 : 1;
    s.char_set = cli_set_number(a.charset);
    s.sort_flag = a.no_sort ? 0 : 1;
    s.printer = a.printer;
    s.quality = a.letter_quality ? 1 : 0;
    s.spell_dic = a.spell.empty() ? 0 : cli_set_number(a.spell);
    return s;
}

// The seed given, or one from GRIDGEN_SEED or the clock; fails when the
// seed given, or GRIDGEN_SEED, is not a whole number that fits.
Status cli_seed_of(const CliArgs &a, const CliGiven &g, std::uint64_t &seed)
{
    if (!g.seed->count()) {
        if (Status env = rnd_check_env(); !env)
            return env;
        seed = rnd_start();
        return Status();
    }
    if (a.seed.empty() || a.seed.size() > 20 ||
        a.seed.find_first_not_of("0123456789") != std::string::npos)
        return Status::fail(SEED_RANGE);
    errno = 0;
    seed = std::strtoull(a.seed.c_str(), nullptr, 10);
    return errno == 0 ? Status() : Status::fail(SEED_RANGE);
}

// Checks the output names; a usage fault as text, else empty.
std::string cli_check_outputs(const std::vector<std::string> &outputs, std::vector<CliKind> &kinds)
{
    std::set<std::string> seen;
    kinds.clear();
    for (const std::string &path : outputs) {
        CliKind kind;
        Status s = cli_kind(path, kind);
        if (!s)
            return s.why();
        if (!seen.insert(path).second)
            return path + " is named twice";
        kinds.push_back(kind);
    }
    return "";
}

// Letter quality exists only on the printers that have a sequence for it.
std::string cli_check_quality(int printer_code, bool letter)
{
    if (letter && (printer_code < 1 || printer_code > 3))
        return "--letter-quality needs --printer 1, 2 or 3";
    return "";
}

// Warnings for the words of list that the dictionary lacks; never a
// question, never a failure.
void cli_spell(const CliList &list, int lang)
{
    for (const CliWord &word : list.words) {
        std::vector<SpellMiss> misses;
        Status s = spell_unknown(word.text.c_str(), lang, misses);
        if (!s) {
            std::fprintf(stderr,
                         "gridgen: warning: the %s dictionary cannot be loaded (%s): "
                         "words are not checked\n",
                         cli_language_names[lang - 1], s.why().c_str());
            return;
        }
        for (const SpellMiss &miss : misses) {
            std::string text = list.name + ":" + std::to_string(word.line) +
                               ": warning: " + cli_utf8(miss.word) + " is not in the " +
                               cli_language_names[lang - 1] + " dictionary";
            for (std::size_t k = 0; k < miss.suggestions.size(); ++k)
                text += (k == 0 ? " (did you mean " : ", ") + cli_utf8(miss.suggestions[k]);
            if (!miss.suggestions.empty())
                text += "?)";
            std::fprintf(stderr, "gridgen: %s\n", text.c_str());
        }
    }
}

// The title of a puzzle: --title, else the file's title line, else its
// name, else the default.
std::string cli_title_of(const std::string &given, const CliList *list, int char_set)
{
    if (!given.empty())
        return given;
    if (list && !list->title.empty())
        return list->title;
    std::string from_name = list ? cli_title_from_name(list->path, char_set) : "";
    return from_name.empty() ? DEFAULT_TITLE : from_name;
}

// Renders every output of the puzzle in memory and writes them together.
int cli_emit(const std::vector<std::string> &outputs, const std::vector<CliKind> &kinds,
             const CliPrint &print)
{
    std::vector<CliFile> files;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        CliFile file{outputs[k], {}};
        Status s = cli_render(kinds[k], print, file.bytes);
        if (!s)
            return cli_fail(Status::fail(outputs[k] + ": " + s.why()), EXIT_BAD_INPUT);
        files.push_back(std::move(file));
    }
    Status s = cli_write_all(files);
    return s ? 0 : cli_fail(s, EXIT_BAD_INPUT);
}

// gridgen make
int cli_run_make(const CliArgs &a, const CliGiven &g)
{
    if (!g.words->count() && !g.random->count())
        return cli_usage("make", "give the words: --words FILE or --random N");
    std::vector<CliKind> kinds;
    std::string fault = cli_check_outputs(a.outputs, kinds);
    if (fault.empty())
        fault = cli_check_quality(a.printer, a.letter_quality);
    CliSettings settings = cli_settings_of(a);
    for (CliKind kind : kinds)
        if (fault.empty() && kind == CliKind::PRN && settings.printer == 0 &&
            settings.char_set != 1)
            fault = "the standard printer (--printer 0) has only the English letters: give "
                    "--printer 1 to 4 for the " +
                    a.charset + " set";
    CliPrint print;
    if (fault.empty())
        fault = cli_print_of(a, g, kinds, print).why();
    if (!fault.empty())
        return cli_usage("make", fault);

    std::string title;
    if (g.title->count()) {
        Status s = cli_title(a.title, settings.char_set, title);
        if (!s)
            return cli_fail(Status::fail("--title: " + s.why()), EXIT_BAD_INPUT);
    }
    std::uint64_t seed;
    if (Status s = cli_seed_of(a, g, seed); !s)
        return cli_usage("make", s.why());
    CliList list;
    Status s;
    if (g.words->count()) {
        s = cli_read_list(a.words, settings.char_set, list);
        if (!s)
            return cli_fail(s, EXIT_BAD_INPUT);
        if (settings.spell_dic)
            cli_spell(list, settings.spell_dic);
        s = cli_make_from_list(list, cli_title_of(title, &list, settings.char_set), settings, seed);
        if (!s)
            s = Status::fail(list.name + ": " + s.why());
    } else {
        int size = a.word_size == "small" ? 1 : a.word_size == "big" ? 2 : 3;
        s = cli_make_random(a.random, size, cli_title_of(title, nullptr, settings.char_set),
                            settings, seed, list);
    }
    if (!s)
        return cli_fail(s, EXIT_BAD_INPUT);
    return cli_emit(a.outputs, kinds, print);
}

// gridgen print
int cli_run_print(const CliArgs &a, const CliGiven &g)
{
    std::vector<CliKind> kinds;
    std::string fault = cli_check_outputs(a.outputs, kinds);
    CliPrint print;
    if (fault.empty())
        fault = cli_print_of(a, g, kinds, print).why();
    if (!fault.empty())
        return cli_usage("print", fault);
    std::uint64_t seed;
    if (Status s = cli_seed_of(a, g, seed); !s)
        return cli_usage("print", s.why());
    Status s = cli_load(a.puzzle, seed);
    if (!s)
        return cli_fail(s, EXIT_BAD_INPUT);
    // The printer the file was made for, unless another is named.
    if (g.printer->count())
        printer = static_cast<i16>(a.printer);
    if (a.letter_quality)
        quality = 1;
    fault = cli_check_quality(printer, quality == 1);
    if (!fault.empty() && a.letter_quality)
        return cli_usage("print", fault);
    return cli_emit(a.outputs, kinds, print);
}

// gridgen show
int cli_run_show(const CliArgs &a)
{
    if (Status env = rnd_check_env(); !env)
        return cli_usage("show", env.why());
    Status s = cli_load(a.puzzle, rnd_start());
    if (!s)
        return cli_fail(s, EXIT_BAD_INPUT);
    bool colour = ::isatty(STDOUT_FILENO) && !std::getenv("NO_COLOR");
    cli_show(stdout, a.solution, colour);
    return std::fflush(stdout) == 0 ? 0 : EXIT_BAD_INPUT;
}

// gridgen book
int cli_run_book(const CliArgs &a, const CliGiven &g)
{
    bool random = g.random->count() > 0;
    if (random == !a.lists.empty())
        return cli_usage("book", "give word lists, or --random N with --count K");
    if (random && !g.count->count())
        return cli_usage("book", "--random needs --count K, the number of puzzles");
    std::vector<CliKind> kinds;
    std::string fault = cli_check_outputs(a.outputs, kinds);
    if (fault.empty() && (kinds.size() != 1 || kinds[0] != CliKind::PDF))
        fault = "a book is one PDF: give one -o FILE.pdf";
    CliPrint print;
    if (fault.empty())
        fault = cli_print_of(a, g, kinds, print).why();
    if (!fault.empty())
        return cli_usage("book", fault);

    CliSettings settings = cli_settings_of(a);
    std::string title;
    if (g.title->count()) {
        Status s = cli_title(a.title, settings.char_set, title);
        if (!s)
            return cli_fail(Status::fail("--title: " + s.why()), EXIT_BAD_INPUT);
    }
    // Every list is read and checked before any puzzle is made.
    std::vector<CliList> lists(a.lists.size());
    std::string faults;
    for (std::size_t k = 0; k < a.lists.size(); ++k) {
        Status s = cli_read_list(a.lists[k], settings.char_set, lists[k]);
        if (!s)
            faults += (faults.empty() ? "" : "\n") + s.why();
    }
    if (!faults.empty())
        return cli_fail(Status::fail(faults), EXIT_BAD_INPUT);
    if (settings.spell_dic)
        for (const CliList &list : lists)
            cli_spell(list, settings.spell_dic);

    // Puzzle n of the book (from 0, in book order) is made with seed + n,
    // so that any one of them can be made again alone.
    std::uint64_t seed;
    if (Status s = cli_seed_of(a, g, seed); !s)
        return cli_usage("book", s.why());
    int puzzles = random ? a.count : static_cast<int>(lists.size());
    std::vector<WorksheetBookEntry> entries;
    std::uint64_t n = 0;
    for (int p = 0; p < puzzles; ++p) {
        CliList drawn;
        const CliList *list = random ? nullptr : &lists[static_cast<std::size_t>(p)];
        std::string puzzle_title = cli_title_of(title, list, settings.char_set);
        for (int v = 0; v < a.variants; ++v, ++n) {
            Status s;
            if (list)
                s = cli_make_from_list(*list, puzzle_title, settings, seed + n);
            else if (v == 0)
                s = cli_make_random(a.random,
                                    a.word_size == "small" ? 1
                                    : a.word_size == "big" ? 2
                                                           : 3,
                                    puzzle_title, settings, seed + n, drawn);
            else
                s = cli_make_from_list(drawn, puzzle_title, settings, seed + n);
            if (!s) {
                std::string where = list ? list->name : "puzzle " + std::to_string(p + 1);
                return cli_fail(Status::fail(where + ": " + s.why()), EXIT_BAD_INPUT);
            }
            std::string label = std::to_string(p + 1);
            if (a.variants > 1)
                label += static_cast<char>('A' + v);
            entries.push_back(WorksheetBookEntry{label, puzzle_from_state()});
        }
    }

    CliFile file{a.outputs[0], {}};
    Status s = cli_render_book(entries, cli_sheet_options(print), file.bytes);
    if (!s)
        return cli_fail(Status::fail(file.path + ": " + s.why()), EXIT_BAD_INPUT);
    s = cli_write_all({file});
    return s ? 0 : cli_fail(s, EXIT_BAD_INPUT);
}

} // namespace

int cli_main(int argc, char **argv)
{
    if (!state_alloc_matrices())
        return cli_fail(Status::fail("not enough memory for the solution matrices"),
                        EXIT_BAD_INPUT);

    CLI::App app{"Makes word-search puzzles, their answer keys and puzzle books.\n"
                 "Without arguments gridgen is the full-screen program.",
                 "gridgen"};
    app.set_version_flag("--version", VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 bad input (nothing is written), 2 wrong usage.\n"
               "See gridgen(6) for word files and examples.");

    CliArgs a;
    CliGiven make_g, print_g, book_g;

    CLI::App *make = app.add_subcommand("make", "make one puzzle from a word list");
    make_g.words = make->add_option("--words", a.words, "the word list (- for standard input)")
                       ->type_name("FILE");
    make_g.random = make->add_option("--random", a.random, "draw N words from the dictionary")
                        ->check(CLI::Range(1, MAX_AUTO_WORDS))
                        ->type_name("N");
    make_g.words->excludes(make_g.random);
    make->add_option("--word-size", a.word_size, "the size of drawn words (default any)")
        ->check(CLI::IsMember({"small", "big", "any"}, CLI::ignore_case))
        ->needs(make_g.random)
        ->type_name("small|big|any");
    cli_add_puzzle_options(make, a, make_g);
    cli_add_output_options(make, a, make_g,
                           "write FILE: .pdf worksheet, .puz puzzle file, .txt text, .prn printer "
                           "bytes",
                           true);

    CLI::App *print = app.add_subcommand("print", "write the outputs of a saved puzzle");
    print->add_option("puzzle", a.puzzle, "the puzzle file")->required()->type_name("FILE.puz");
    print_g.seed =
        print->add_option("--seed", a.seed, "the seed of the filler letters")->type_name("N");
    cli_add_output_options(print, a, print_g, "write FILE: .pdf, .puz, .txt or .prn", true);

    CLI::App *show = app.add_subcommand("show", "print a saved puzzle's grid and word list");
    show->add_option("puzzle", a.puzzle, "the puzzle file")->required()->type_name("FILE.puz");
    show->add_flag("--solution", a.solution, "show where the words are");

    CLI::App *book = app.add_subcommand("book", "make a puzzle book: one PDF, keys at the back");
    book->add_option("lists", a.lists, "word lists, one puzzle each")->type_name("LIST");
    book_g.random = book->add_option("--random", a.random, "draw N words for each puzzle")
                        ->check(CLI::Range(1, MAX_AUTO_WORDS))
                        ->type_name("N");
    book_g.count = book->add_option("--count", a.count, "K puzzles of random words")
                       ->check(CLI::Range(1, 1000))
                       ->needs(book_g.random)
                       ->type_name("K");
    book->add_option("--word-size", a.word_size, "the size of drawn words (default any)")
        ->check(CLI::IsMember({"small", "big", "any"}, CLI::ignore_case))
        ->needs(book_g.random)
        ->type_name("small|big|any");
    book->add_option("--variants", a.variants, "K different puzzles of each list, A, B, ...")
        ->check(CLI::Range(1, MAX_VARIANTS))
        ->type_name("K");
    cli_add_puzzle_options(book, a, book_g);
    cli_add_output_options(book, a, book_g, "the book: FILE.pdf", false);

    // A first word that names no command is told as such, not as a
    // missing command.
    std::string first = argv[1];
    if (!first.empty() && first[0] != '-' && first != "make" && first != "print" &&
        first != "show" && first != "book")
        return cli_usage("", "'" + first + "' is no command: use make, print, show or book");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        return app.exit(e) == 0 ? 0 : EXIT_USAGE;
    }

    // Names are taken in any case.
    for (std::string *name : {&a.charset, &a.spell, &a.paper, &a.word_size})
        for (char &c : *name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');

    int status;
    if (make->parsed())
        status = cli_run_make(a, make_g);
    else if (print->parsed())
        status = cli_run_print(a, print_g);
    else if (show->parsed())
        status = cli_run_show(a);
    else
        status = cli_run_book(a, book_g);
    state_free_matrices();
    return status;
}
