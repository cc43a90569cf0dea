// The command line: the commands, their options (parsed with CLI11), and
// the order of work that writes nothing until every input has passed.
#include "shell/cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/puzzle.h"
#include "keyboard/charset.h"
#include "platform/random.h"
#include "state/limits.h"
#include "worksheet/worksheet.h"

namespace
{

constexpr const char *VERSION = "gridgen 2.10";
constexpr const char *DEFAULT_TITLE = "WORD SEARCH";
constexpr int EXIT_DONE = 0;
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_VARIANTS = 26; // labelled A to Z
constexpr const char *SEED_RANGE = "--seed must be a whole number from 0 to 18446744073709551615";

// ---------------------------------------------------------------- the options

// What the options of a new puzzle give: its title, kind, letters, seed
// and spell check.
struct CliPuzzleArgs {
    std::string title;
    bool child = false, adult = false, no_sort = false;
    int char_set = 1;
    std::string seed; // checked by cli_seed_of
    int spell = 0;    // 0: none
    CLI::Option *title_given = nullptr, *seed_given = nullptr;
};

// What the options of the outputs give.
struct CliOutputArgs {
    std::vector<std::string> outputs;
    bool no_solution = false;
    WorksheetPaper paper = WorksheetPaper::A4;
    bool large_print = false;
    int printer = 0;
    bool letter_quality = false;
    CLI::Option *paper_given = nullptr, *printer_given = nullptr;
};

struct CliMakeArgs {
    std::string words;
    int random = 0;
    int word_size = 3; // 1 small, 2 big, 3 any
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *words_given = nullptr, *random_given = nullptr;
};

struct CliPrintArgs {
    std::string puzzle;
    std::string seed;
    CliOutputArgs out;
    CLI::Option *seed_given = nullptr;
};

struct CliShowArgs {
    std::string puzzle;
    bool solution = false;
};

struct CliBookArgs {
    std::vector<std::string> lists;
    int random = 0;
    int count = 0;
    int word_size = 3;
    int variants = 1;
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *random_given = nullptr, *count_given = nullptr;
};

// Names the options take, in any case, and the numbers they stand for.
std::map<std::string, int> cli_set_numbers()
{
    std::map<std::string, int> out;
    for (int set = 1; set <= CHARSET_COUNT; ++set)
        out[charset_names(set).option] = set;
    return out;
}
const std::map<std::string, int> cli_word_sizes = {{"small", 1}, {"big", 2}, {"any", 3}};
const std::map<std::string, WorksheetPaper> cli_papers = {{"a4", WorksheetPaper::A4},
                                                          {"letter", WorksheetPaper::LETTER}};

// ---------------------------------------------------------------- reporting

// The one way a command ends: 0 for success; for a failure, each line of
// it on standard error under the program's name (and the command's, for a
// usage fault, with a pointer to the help), and code.
int cli_report(const std::string &command, int code, const Status &s)
{
    if (s.ok())
        return EXIT_DONE;
    const std::string who =
        code == EXIT_USAGE && !command.empty() ? "gridgen " + command : "gridgen";
    const std::string &why = s.why();
    std::size_t start = 0;
    while (start <= why.size()) {
        std::size_t end = why.find('\n', start);
        if (end == std::string::npos)
            end = why.size();
        std::fprintf(stderr, "%s: %s\n", who.c_str(), why.substr(start, end - start).c_str());
        start = end + 1;
    }
    if (code == EXIT_USAGE)
        std::fprintf(stderr, "Run with --help for more information.\n");
    return code;
}

int cli_usage(const std::string &command, const Status &s)
{
    return cli_report(command, EXIT_USAGE, s);
}

int cli_bad_input(const Status &s) { return cli_report("", EXIT_BAD_INPUT, s); }

// ---------------------------------------------------------------- options

void cli_add_puzzle_options(CLI::App *app, CliPuzzleArgs &a)
{
    a.title_given =
        app->add_option("--title", a.title, "the puzzle's title (at most 60 characters)")
            ->type_name("TEXT");
    auto *child =
        app->add_flag("--child", a.child, "a child's puzzle: two directions, no crossing");
    auto *adult =
        app->add_flag("--adult", a.adult, "an adult's puzzle: four directions (the default)");
    child->excludes(adult);
    app->add_flag("--no-sort", a.no_sort, "list the words in their own order, not A to Z");
    app->add_option("--charset", a.char_set, "the letters words may hold (default english)")
        ->transform(CLI::CheckedTransformer(cli_set_numbers(), CLI::ignore_case))
        ->type_name("SET");
    a.seed_given =
        app->add_option("--seed", a.seed, "the random seed: the same seed, the same puzzle")
            ->type_name("N");
    app->add_option("--spell", a.spell, "warn of words the LANG dictionary lacks")
        ->transform(CLI::CheckedTransformer(cli_set_numbers(), CLI::ignore_case))
        ->type_name("LANG");
}

// The options that shape the outputs; with_printer adds those of the
// printer bytes.
void cli_add_output_options(CLI::App *app, CliOutputArgs &a, const char *what, bool with_printer)
{
    app->add_option("-o,--output", a.outputs, what)->required()->type_name("FILE");
    app->add_flag("--no-solution", a.no_solution,
                  with_printer ? "leave the answer key out (.pdf, .prn)" : "leave the keys out");
    a.paper_given = app->add_option("--paper", a.paper, "the PDF's paper (default: the system's)")
                        ->transform(CLI::CheckedTransformer(cli_papers, CLI::ignore_case))
                        ->type_name("a4|letter");
    app->add_flag("--large-print", a.large_print, "the large-print worksheet (.pdf)");
    if (!with_printer)
        return;
    a.printer_given = app->add_option("--printer", a.printer, "the printer the .prn bytes are for")
                          ->check(CLI::Range(0, 4))
                          ->type_name("0..4");
    app->add_flag("--letter-quality", a.letter_quality, "letter quality (.prn, printers 1 to 3)");
}

void cli_add_word_size(CLI::App *app, int &word_size, CLI::Option *random)
{
    app->add_option("--word-size", word_size, "the size of drawn words (default any)")
        ->transform(CLI::CheckedTransformer(cli_word_sizes, CLI::ignore_case))
        ->needs(random)
        ->type_name("small|big|any");
}

// ---------------------------------------------------------------- checks

// The output names' kinds; a usage fault when a name asks for no kind or
// is given twice.
Status cli_check_outputs(const std::vector<std::string> &outputs, std::vector<CliKind> &kinds)
{
    std::set<std::string> seen;
    kinds.clear();
    for (const std::string &path : outputs) {
        CliKind kind;
        if (Status s = cli_kind(path, kind); !s)
            return s;
        if (!seen.insert(path).second)
            return Status::fail(path + " is named twice");
        kinds.push_back(kind);
    }
    return Status();
}

// Letter quality exists only on the printers that have a sequence for it.
Status cli_check_quality(int printer_code, bool letter)
{
    if (letter && (printer_code < 1 || printer_code > 3))
        return Status::fail("--letter-quality needs --printer 1, 2 or 3");
    return Status();
}

// The print options of the arguments.  The paper of a PDF not given
// comes from GRIDGEN_PAPER or the system, and a GRIDGEN_PAPER that names
// no paper is a fault.
Status cli_print_of(const CliOutputArgs &a, const std::vector<CliKind> &kinds, CliPrint &p)
{
    p.solution = !a.no_solution;
    p.large = a.large_print;
    p.paper = a.paper;
    bool pdf = false;
    for (CliKind kind : kinds)
        pdf = pdf || kind == CliKind::PDF;
    if (a.paper_given->count() || !pdf)
        return Status();
    return worksheet_paper(p.paper);
}

// The settings of a new puzzle from the arguments.
PuzzleSettings cli_settings_of(const CliPuzzleArgs &a, const CliOutputArgs &out)
{
    PuzzleSettings s;
    s.difficulty = a.child ? 0 : 1;
    s.char_set = a.char_set;
    s.sort_flag = a.no_sort ? 0 : 1;
    s.printer = out.printer;
    s.quality = out.letter_quality ? 1 : 0;
    s.spell_dic = a.spell;
    return s;
}

// The seed given, or one from GRIDGEN_SEED or the clock; fails when the
// seed given, or GRIDGEN_SEED, is not a whole number that fits.
Status cli_seed_of(const std::string &given, const CLI::Option *option, std::uint64_t &seed)
{
    if (!option->count()) {
        if (Status env = rnd_check_env(); !env)
            return env;
        seed = rnd_start();
        return Status();
    }
    if (given.empty() || given.size() > 20 ||
        given.find_first_not_of("0123456789") != std::string::npos)
        return Status::fail(SEED_RANGE);
    errno = 0;
    seed = std::strtoull(given.c_str(), nullptr, 10);
    return errno == 0 ? Status() : Status::fail(SEED_RANGE);
}

// A --title given, in code page 437.
Status cli_title_of_args(const CliPuzzleArgs &a, std::string &title)
{
    title.clear();
    if (!a.title_given->count())
        return Status();
    if (Status s = cli_title(a.title, a.char_set, title); !s)
        return Status::fail("--title: " + s.why());
    return Status();
}

// Warnings for the words of list that the dictionary lacks; never a
// question, never a failure.
void cli_spell(const CliList &list, int lang)
{
    const char *language = charset_names(lang).name;
    for (const CliWord &word : list.words) {
        std::vector<SpellMiss> misses;
        if (Status s = spell_unknown(word.text.c_str(), lang, misses); !s) {
            std::fprintf(stderr,
                         "gridgen: warning: the %s dictionary cannot be loaded (%s): "
                         "words are not checked\n",
                         language, s.why().c_str());
            return;
        }
        for (const SpellMiss &miss : misses) {
            std::string text = list.name + ":" + std::to_string(word.line) +
                               ": warning: " + cli_utf8(miss.word) + " is not in the " + language +
                               " dictionary";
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
std::string cli_title_of(const std::string &given, const CliList *list, int set)
{
    if (!given.empty())
        return given;
    if (list && !list->title.empty())
        return list->title;
    std::string from_name = list ? cli_title_from_name(list->path, set) : "";
    return from_name.empty() ? DEFAULT_TITLE : from_name;
}

// Renders every output of p and writes them together.
int cli_emit(const std::vector<std::string> &outputs, const std::vector<CliKind> &kinds,
             const CliPrint &print, const Puzzle &p)
{
    std::vector<CliFile> files;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        CliFile file{outputs[k], {}};
        if (Status s = cli_render(kinds[k], print, p, file.bytes); !s)
            return cli_bad_input(Status::fail(outputs[k] + ": " + s.why()));
        files.push_back(std::move(file));
    }
    return cli_bad_input(cli_write_all(files));
}

// ---------------------------------------------------------------- the commands

int cli_run_make(const CliMakeArgs &a)
{
    if (!a.words_given->count() && !a.random_given->count())
        return cli_usage("make", Status::fail("give the words: --words FILE or --random N"));
    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    std::vector<CliKind> kinds;
    CliPrint print;
    Status fault = cli_check_outputs(a.out.outputs, kinds);
    if (fault)
        fault = cli_check_quality(settings.printer, a.out.letter_quality);
    for (CliKind kind : kinds)
        if (fault && kind == CliKind::PRN && settings.printer == 0 && settings.char_set != 1)
            fault = Status::fail(
                std::string("the standard printer (--printer 0) has only the English letters: "
                            "give --printer 1 to 4 for the ") +
                charset_names(settings.char_set).option + " set");
    if (fault)
        fault = cli_print_of(a.out, kinds, print);
    if (!fault)
        return cli_usage("make", fault);

    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    std::uint64_t seed;
    if (Status s = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, seed); !s)
        return cli_usage("make", s);
    CliList list;
    Puzzle p;
    if (a.words_given->count()) {
        if (Status s = cli_read_list(a.words, settings.char_set, list); !s)
            return cli_bad_input(s);
        if (settings.spell_dic)
            cli_spell(list, settings.spell_dic);
        Status s = cli_make_from_list(list, cli_title_of(title, &list, settings.char_set), settings,
                                      seed, p);
        if (!s)
            return cli_bad_input(Status::fail(list.name + ": " + s.why()));
    } else {
        PuzzleSettings drawn = settings;
        drawn.auto_list_flag = a.word_size;
        Status s = cli_make_random(a.random, cli_title_of(title, nullptr, settings.char_set), drawn,
                                   seed, list, p);
        if (!s)
            return cli_bad_input(s);
    }
    return cli_emit(a.out.outputs, kinds, print, p);
}

int cli_run_print(const CliPrintArgs &a)
{
    std::vector<CliKind> kinds;
    CliPrint print;
    Status fault = cli_check_outputs(a.out.outputs, kinds);
    if (fault)
        fault = cli_print_of(a.out, kinds, print);
    if (!fault)
        return cli_usage("print", fault);
    std::uint64_t seed;
    if (Status s = cli_seed_of(a.seed, a.seed_given, seed); !s)
        return cli_usage("print", s);
    Puzzle p;
    if (Status s = cli_load(a.puzzle, seed, p); !s)
        return cli_bad_input(s);
    // The printer the file was made for, unless another is named.
    if (a.out.printer_given->count())
        p.settings.printer = a.out.printer;
    if (a.out.letter_quality) {
        p.settings.quality = 1;
        if (Status s = cli_check_quality(p.settings.printer, true); !s)
            return cli_usage("print", s);
    }
    puzzle_settings_to_state(p.settings);
    return cli_emit(a.out.outputs, kinds, print, p);
}

int cli_run_show(const CliShowArgs &a)
{
    if (Status env = rnd_check_env(); !env)
        return cli_usage("show", env);
    Puzzle p;
    if (Status s = cli_load(a.puzzle, rnd_start(), p); !s)
        return cli_bad_input(s);
    bool colour = ::isatty(STDOUT_FILENO) && !std::getenv("NO_COLOR");
    cli_show(stdout, p, a.solution, colour);
    if (std::fflush(stdout) != 0)
        return cli_bad_input(Status::fail(std::string("standard output: ") + std::strerror(errno)));
    return EXIT_DONE;
}

int cli_run_book(const CliBookArgs &a)
{
    const bool random = a.random_given->count() > 0;
    if (random == !a.lists.empty())
        return cli_usage("book", Status::fail("give word lists, or --random N with --count K"));
    if (random && !a.count_given->count())
        return cli_usage("book", Status::fail("--random needs --count K, the number of puzzles"));
    std::vector<CliKind> kinds;
    CliPrint print;
    Status fault = cli_check_outputs(a.out.outputs, kinds);
    if (fault && (kinds.size() != 1 || kinds[0] != CliKind::PDF))
        fault = Status::fail("a book is one PDF: give one -o FILE.pdf");
    if (fault)
        fault = cli_print_of(a.out, kinds, print);
    if (!fault)
        return cli_usage("book", fault);

    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    // Every list is read and checked before any puzzle is made.
    std::vector<CliList> lists(a.lists.size());
    std::string faults;
    for (std::size_t k = 0; k < a.lists.size(); ++k)
        if (Status s = cli_read_list(a.lists[k], settings.char_set, lists[k]); !s)
            faults += (faults.empty() ? "" : "\n") + s.why();
    if (!faults.empty())
        return cli_bad_input(Status::fail(faults));
    if (settings.spell_dic)
        for (const CliList &list : lists)
            cli_spell(list, settings.spell_dic);

    // Puzzle n of the book (from 0, in book order) is made with seed + n,
    // so that any one of them can be made again alone.
    std::uint64_t seed;
    if (Status s = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, seed); !s)
        return cli_usage("book", s);
    PuzzleSettings drawn_settings = settings;
    drawn_settings.auto_list_flag = a.word_size;
    const int puzzles = random ? a.count : static_cast<int>(lists.size());
    std::vector<WorksheetBookEntry> entries;
    std::uint64_t n = 0;
    for (int k = 0; k < puzzles; ++k) {
        CliList drawn;
        const CliList *list = random ? nullptr : &lists[static_cast<std::size_t>(k)];
        const std::string puzzle_title = cli_title_of(title, list, settings.char_set);
        for (int variant = 0; variant < a.variants; ++variant, ++n) {
            WorksheetBookEntry entry;
            entry.label = std::to_string(k + 1);
            if (a.variants > 1)
                entry.label += static_cast<char>('A' + variant);
            Status s;
            if (list)
                s = cli_make_from_list(*list, puzzle_title, settings, seed + n, entry.puzzle);
            else if (variant == 0)
                s = cli_make_random(a.random, puzzle_title, drawn_settings, seed + n, drawn,
                                    entry.puzzle);
            else
                s = cli_make_from_list(drawn, puzzle_title, settings, seed + n, entry.puzzle);
            if (!s) {
                std::string where = list ? list->name : "puzzle " + std::to_string(k + 1);
                return cli_bad_input(Status::fail(where + ": " + s.why()));
            }
            entries.push_back(std::move(entry));
        }
    }

    CliFile file{a.out.outputs[0], {}};
    if (Status s = cli_render_book(entries, cli_sheet_options(print), file.bytes); !s)
        return cli_bad_input(Status::fail(file.path + ": " + s.why()));
    return cli_bad_input(cli_write_all({file}));
}

} // namespace

int cli_main(int argc, char **argv)
{
    CLI::App app{"Makes word-search puzzles, their answer keys and puzzle books.\n"
                 "Without arguments gridgen is the full-screen program.",
                 "gridgen"};
    app.set_version_flag("--version", VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 bad input (nothing is written), 2 wrong usage.\n"
               "See gridgen(6) for word files and examples.");
    int status = EXIT_DONE;

    CliMakeArgs make_args;
    CLI::App *make = app.add_subcommand("make", "make one puzzle from a word list");
    make_args.words_given =
        make->add_option("--words", make_args.words, "the word list (- for standard input)")
            ->type_name("FILE");
    make_args.random_given =
        make->add_option("--random", make_args.random, "draw N words from the dictionary")
            ->check(CLI::Range(1, MAX_AUTO_WORDS))
            ->type_name("N");
    make_args.words_given->excludes(make_args.random_given);
    cli_add_word_size(make, make_args.word_size, make_args.random_given);
    cli_add_puzzle_options(make, make_args.puzzle);
    cli_add_output_options(make, make_args.out,
                           "write FILE: .pdf worksheet, .puz puzzle file, .txt text, .prn printer "
                           "bytes",
                           true);
    make->callback([&] { status = cli_run_make(make_args); });

    CliPrintArgs print_args;
    CLI::App *print = app.add_subcommand("print", "write the outputs of a saved puzzle");
    print->add_option("puzzle", print_args.puzzle, "the puzzle file")
        ->required()
        ->type_name("FILE.puz");
    print_args.seed_given =
        print->add_option("--seed", print_args.seed, "the seed of the filler letters")
            ->type_name("N");
    cli_add_output_options(print, print_args.out, "write FILE: .pdf, .puz, .txt or .prn", true);
    print->callback([&] { status = cli_run_print(print_args); });

    CliShowArgs show_args;
    CLI::App *show = app.add_subcommand("show", "print a saved puzzle's grid and word list");
    show->add_option("puzzle", show_args.puzzle, "the puzzle file")
        ->required()
        ->type_name("FILE.puz");
    show->add_flag("--solution", show_args.solution, "show where the words are");
    show->callback([&] { status = cli_run_show(show_args); });

    CliBookArgs book_args;
    CLI::App *book = app.add_subcommand("book", "make a puzzle book: one PDF, keys at the back");
    book->add_option("lists", book_args.lists, "word lists, one puzzle each")->type_name("LIST");
    book_args.random_given =
        book->add_option("--random", book_args.random, "draw N words for each puzzle")
            ->check(CLI::Range(1, MAX_AUTO_WORDS))
            ->type_name("N");
    book_args.count_given =
        book->add_option("--count", book_args.count, "K puzzles of random words")
            ->check(CLI::Range(1, 1000))
            ->needs(book_args.random_given)
            ->type_name("K");
    cli_add_word_size(book, book_args.word_size, book_args.random_given);
    book->add_option("--variants", book_args.variants,
                     "K different puzzles of each list, A, B, ...")
        ->check(CLI::Range(1, MAX_VARIANTS))
        ->type_name("K");
    cli_add_puzzle_options(book, book_args.puzzle);
    cli_add_output_options(book, book_args.out, "the book: FILE.pdf", false);
    book->callback([&] { status = cli_run_book(book_args); });

    // A first word that names no command is told as such, not as a
    // missing command.
    const std::string first = argv[1];
    const std::set<std::string> commands = {"make", "print", "show", "book"};
    if (!first.empty() && first[0] != '-' && !commands.count(first))
        return cli_usage(
            "", Status::fail("'" + first + "' is no command: use make, print, show or book"));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        status = app.exit(e) == 0 ? EXIT_DONE : EXIT_USAGE;
    }
    return status;
}
