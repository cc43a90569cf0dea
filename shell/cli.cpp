// The command line: the commands, their options (parsed with CLI11), and
// the order of work that writes nothing until every input has passed.
#include "shell/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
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
// The puzzles of one book, variants included: 1,500 pages and more, far
// beyond what is printed and bound at once, and made in seconds (a
// thousand puzzles of 200 words in about 20).
constexpr int MAX_BOOK_PUZZLES = 1000;
constexpr const char *BOOK_MEMORY = "not enough memory to make the book";
const std::vector<std::string> COMMANDS = {"make", "print", "show", "book"};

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

struct CliMakeArgs {
    std::string list; // the word file named without --words
    std::string words;
    int random = 0;
    int word_size = 3; // 1 small, 2 big, 3 any
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *list_given = nullptr, *words_given = nullptr, *random_given = nullptr;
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
    int puzzles = 0; // --count
    int word_size = 3;
    int variants = 1;
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *random_given = nullptr, *count_given = nullptr;
};

// ---------------------------------------------------------------- values

// A whole number from lo to hi, said in plain words when it is not.
CLI::Validator cli_whole(int lo, int hi)
{
    return CLI::Validator(
        [lo, hi](std::string &value) -> std::string {
            const std::string range =
                "give a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            if (value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return range + ", not " + status_quoted(value);
            const long n = std::strtol(value.c_str(), nullptr, 10);
            if (n < lo || n > hi)
                return range + ", not " + value;
            return "";
        },
        "N");
}

// One of the names of table, in any case, turned into its number.
template <typename T> CLI::Validator cli_named(const std::map<std::string, T> &table)
{
    return CLI::Validator(
        [table](std::string &value) -> std::string {
            std::string lower = value;
            for (char &c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            std::string names;
            for (const auto &[name, number] : table) {
                if (name == lower) {
                    value = std::to_string(static_cast<int>(number));
                    return "";
                }
                names += (names.empty() ? "" : ", ") + name;
            }
            return "give one of " + names + ", not " + status_quoted(value);
        },
        "NAME");
}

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
    const std::string who = code == EXIT_USAGE && !command.empty() ? command + ": " : "";
    const std::string &why = s.why();
    std::size_t start = 0;
    while (start <= why.size()) {
        std::size_t end = why.find('\n', start);
        if (end == std::string::npos)
            end = why.size();
        cli_say(who + why.substr(start, end - start));
        start = end + 1;
    }
    if (code == EXIT_USAGE)
        std::fprintf(stderr, "Run 'gridgen %s%s--help' for more information.\n", command.c_str(),
                     command.empty() ? "" : " ");
    return code;
}

int cli_usage(const std::string &command, const Status &s)
{
    return cli_report(command, EXIT_USAGE, s);
}

int cli_bad_input(const Status &s) { return cli_report("", EXIT_BAD_INPUT, s); }

// Writes text to standard output; a failure to write it is told.
int cli_print_out(const std::string &text)
{
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return cli_bad_input(
            Status::fail(std::string("standard output: ") + std::strerror(errno ? errno : EIO)));
    return EXIT_DONE;
}

// The edits that turn a into b (insert, delete, change, or swap two
// neighbours).
std::size_t cli_distance(const std::string &a, const std::string &b)
{
    std::vector<std::vector<std::size_t>> dist(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1));
    for (std::size_t x = 0; x <= a.size(); ++x)
        dist[x][0] = x;
    for (std::size_t y = 0; y <= b.size(); ++y)
        dist[0][y] = y;
    for (std::size_t x = 1; x <= a.size(); ++x)
        for (std::size_t y = 1; y <= b.size(); ++y) {
            dist[x][y] = std::min({dist[x - 1][y] + 1, dist[x][y - 1] + 1,
                                   dist[x - 1][y - 1] + (a[x - 1] == b[y - 1] ? 0 : 1)});
            if (x > 1 && y > 1 && a[x - 1] == b[y - 2] && a[x - 2] == b[y - 1])
                dist[x][y] = std::min(dist[x][y], dist[x - 2][y - 2] + 1);
        }
    return dist[a.size()][b.size()];
}

// The name of names nearest to typed, when it is near enough to be what
// was meant (or typed is the start of it); empty when none is.
std::string cli_nearest(const std::string &typed, const std::vector<std::string> &names)
{
    std::string best;
    std::size_t best_distance = std::max<std::size_t>(1, typed.size() / 3) + 1;
    for (const std::string &name : names) {
        std::size_t distance = cli_distance(typed, name);
        if (typed.size() >= 3 && name.compare(0, typed.size(), typed) == 0)
            distance = std::min<std::size_t>(distance, 1);
        if (distance < best_distance) {
            best = name;
            best_distance = distance;
        }
    }
    return best;
}

std::string cli_did_you_mean(const std::string &typed, const std::vector<std::string> &names)
{
    // One letter after a dash is near every short option.
    if (typed.size() <= 2)
        return "";
    std::string near = cli_nearest(typed, names);
    return near.empty() ? "" : " (did you mean " + near + "?)";
}

// Every name the options of app take: "--words", "-o".
std::vector<std::string> cli_option_names(const CLI::App *app)
{
    std::vector<std::string> names;
    for (const CLI::Option *option : app->get_options()) {
        for (const std::string &name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string &name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

// The parser's fault in plain words, for the command app (nullptr: the
// program itself).
Status cli_parse_fault(const CLI::ParseError &e, CLI::App *root, CLI::App *app)
{
    std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError *>(&e)) {
        std::vector<std::string> extras = (app ? app : root)->remaining();
        std::string extra = extras.empty() ? "" : extras.front();
        if (!extra.empty() && extra[0] == '-' && extra != "-") {
            std::string option = extra.substr(0, extra.find('='));
            return Status::fail("unknown option " + option +
                                cli_did_you_mean(option, cli_option_names(app ? app : root)));
        }
        const std::string command = app ? app->get_name() : "";
        if (command == "make")
            return Status::fail(extra + " was not expected: make takes one word file; give each "
                                        "output with its own -o");
        if (command == "print" || command == "show")
            return Status::fail(extra + " was not expected: " + command + " takes one puzzle file" +
                                (command == "print" ? "; give each output with its own -o" : ""));
        return Status::fail(extra + " was not expected");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&e))
        return Status::fail(what.substr(0, what.find(':')) + " needs a value");
    if (dynamic_cast<const CLI::ExcludesError *>(&e)) {
        std::size_t at = what.find(" excludes ");
        if (at != std::string::npos)
            return Status::fail(what.substr(0, at) + " and " + what.substr(at + 10) +
                                " cannot be given together");
    }
    if (dynamic_cast<const CLI::RequiresError *>(&e)) {
        std::size_t at = what.find(" requires ");
        if (at != std::string::npos)
            return Status::fail(what.substr(0, at) + " needs " + what.substr(at + 10));
    }
    return Status::fail(what);
}

// ---------------------------------------------------------------- options

void cli_add_puzzle_options(CLI::App *app, CliPuzzleArgs &a)
{
    a.title_given = app->add_option("--title", a.title)->type_name("TEXT");
    auto *child = app->add_flag("--child", a.child);
    auto *adult = app->add_flag("--adult", a.adult);
    child->excludes(adult);
    app->add_flag("--no-sort", a.no_sort);
    app->add_option("--charset", a.char_set)->transform(cli_named(cli_set_numbers()));
    a.seed_given = app->add_option("--seed", a.seed)->type_name("N");
    app->add_option("--spell", a.spell)->transform(cli_named(cli_set_numbers()));
}

// The options that shape the outputs; with_printer adds those of the
// printer bytes, with_key those of a key in its own file.
void cli_add_output_options(CLI::App *app, CliOutputArgs &a, bool with_printer, bool with_key)
{
    app->add_option("-o,--output", a.outputs)->allow_extra_args(false)->type_name("FILE");
    app->add_flag("--quiet", a.quiet);
    auto *no_solution = app->add_flag("--no-solution", a.no_solution);
    a.paper_given = app->add_option("--paper", a.paper)->transform(cli_named(cli_papers));
    app->add_flag("--large-print", a.large_print);
    auto *on = app->add_flag("--name-line", a.name_line);
    auto *off = app->add_flag("--no-name-line", a.no_name_line);
    on->excludes(off);
    app->add_flag("--no-instructions", a.no_instructions);
    app->add_flag("--lowercase", a.lowercase);
    if (with_key) {
        auto *key = app->add_option("--key", a.key)->type_name("FILE.pdf");
        auto *key_only = app->add_flag("--key-only", a.key_only);
        key->excludes(key_only)->excludes(no_solution);
        key_only->excludes(no_solution);
    }
    if (!with_printer)
        return;
    a.printer_given = app->add_option("--printer", a.printer)->check(cli_whole(0, 4));
    app->add_flag("--letter-quality", a.letter_quality);
}

void cli_add_word_size(CLI::App *app, int &word_size, CLI::Option *random)
{
    app->add_option("--word-size", word_size)->transform(cli_named(cli_word_sizes))->needs(random);
}

// ---------------------------------------------------------------- checks

// Letter quality exists only on the printers that have a sequence for it.
Status cli_check_quality(int printer_code, bool letter)
{
    if (letter && (printer_code < 1 || printer_code > 3))
        return Status::fail("--letter-quality needs --printer 1, 2 or 3");
    return Status();
}

// The standard printer prints the English letters only.  file names the
// puzzle file whose printer it is, when it is not named on the command line.
Status cli_check_printer_set(const std::vector<CliOutput> &outputs, const PuzzleSettings &s,
                             const std::string &file)
{
    const std::string printer_zero = "the standard printer (--printer 0)";
    for (const CliOutput &out : outputs)
        if (out.kind == CliKind::PRN && s.printer == 0 && s.char_set != 1)
            return Status::fail((file.empty() ? printer_zero + " has"
                                              : file + " is for " + printer_zero + ", which has") +
                                " only the English letters: give --printer 1 to 4 for the " +
                                charset_names(s.char_set).option + " set");
    return Status();
}

// The paper of the PDFs among outputs, when --paper does not give it.
Status cli_paper_of(const CliOutputArgs &a, std::vector<CliOutput> &outputs)
{
    bool pdf = false;
    for (const CliOutput &out : outputs)
        pdf = pdf || out.kind == CliKind::PDF;
    if (a.paper_given->count() || !pdf)
        return Status();
    WorksheetPaper paper;
    if (Status s = worksheet_paper(paper); !s)
        return s;
    for (CliOutput &out : outputs)
        out.print.paper = paper;
    return Status();
}

// Every output's directory exists and takes the file: known before any
// puzzle is made.
Status cli_check_writable(const std::vector<CliOutput> &outputs)
{
    for (const CliOutput &out : outputs)
        if (Status s = cli_check_output(out.path); !s)
            return Status::fail(out.path + ": " + s.why());
    return Status();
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
// seed given, or GRIDGEN_SEED, is not a whole number that fits, or when
// the puzzles after the first (seed + 1, ..., seed + puzzles - 1) would
// take a seed past the largest.
Status cli_seed_of(const std::string &given, const CLI::Option *option, int puzzles,
                   std::uint64_t &seed)
{
    const char *named = "--seed";
    if (!option->count()) {
        if (Status env = rnd_check_env(); !env)
            return env;
        const char *env = std::getenv("GRIDGEN_SEED");
        named = env && *env ? "GRIDGEN_SEED" : "";
        seed = rnd_start();
    } else if (Status s = rnd_parse_seed(given.c_str(), seed); !s) {
        return Status::fail("--seed must be a whole number from 0 to 18446744073709551615, not " +
                            status_quoted(given));
    }
    const std::uint64_t last = static_cast<std::uint64_t>(puzzles - 1);
    if (*named && seed > UINT64_MAX - last)
        return Status::fail(std::string(named) + ": the book's " + std::to_string(puzzles) +
                            " puzzles take the seeds from it on, one each: give at most " +
                            std::to_string(UINT64_MAX - last));
    return Status();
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

// What the reader of list changed, told once.
void cli_tell_notes(const CliList &list)
{
    for (const std::string &note : list.notes)
        cli_say(note);
}

// Warnings for the words of list that the dictionary lacks; never a
// question, never a failure.
void cli_spell(const CliList &list, int lang)
{
    const char *language = charset_names(lang).name;
    for (const CliWord &word : list.words) {
        std::vector<SpellMiss> misses;
        if (Status s = spell_unknown(word.text.c_str(), lang, misses); !s) {
            cli_say(std::string("warning: the ") + language + " dictionary cannot be loaded (" +
                    s.why() + "): words are not checked");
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
            cli_say(text);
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

// Renders every output of p and writes them together; names each file
// written unless quiet.
int cli_emit(const std::vector<CliOutput> &outputs, const Puzzle &p, bool quiet)
{
    std::vector<CliFile> files;
    for (const CliOutput &out : outputs) {
        CliFile file{out.path, {}, {}, out.fresh};
        if (Status s = cli_render(out.kind, out.print, p, file); !s)
            return cli_bad_input(Status::fail(out.path + ": " + s.why()));
        files.push_back(std::move(file));
    }
    if (Status s = cli_write_all(files); !s)
        return cli_bad_input(s);
    if (!quiet)
        for (const CliFile &file : files)
            cli_say("wrote " + file.path + ": " + file.what);
    return EXIT_DONE;
}

// ---------------------------------------------------------------- the commands

int cli_run_make(const CliMakeArgs &a)
{
    const int sources = static_cast<int>(a.list_given->count() > 0) +
                        static_cast<int>(a.words_given->count() > 0) +
                        static_cast<int>(a.random_given->count() > 0);
    if (sources != 1)
        return cli_usage("make", Status::fail(sources == 0 ? "give the words: a word file, "
                                                             "--words FILE or --random N"
                                                           : "give one word list: a word file, "
                                                             "--words FILE or --random N"));
    const std::string path = a.list_given->count() ? a.list : a.words;
    const bool from_file = !a.random_given->count();
    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    const CliPrint print = cli_print_of(a.out, true);
    std::vector<CliOutput> outputs;
    Status fault = cli_outputs_of(
        a.out, print, from_file ? std::vector<std::string>{path} : std::vector<std::string>{},
        outputs);
    if (fault)
        fault = cli_check_quality(settings.printer, a.out.letter_quality);
    if (fault)
        fault = cli_check_printer_set(outputs, settings, "");
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, 1, seed);
    if (!fault)
        return cli_usage("make", fault);

    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);
    CliList list;
    if (from_file) {
        Status s = cli_read_list(path, settings.char_set, list);
        cli_tell_notes(list);
        if (!s)
            return cli_bad_input(s);
    }
    title = cli_title_of(title, from_file ? &list : nullptr, settings.char_set);
    const std::string stem = from_file ? cli_stem_of_path(path) : "";
    cli_add_default(a.out, print, stem.empty() ? worksheet_file_stem(cli_utf8(title)) : stem,
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("make", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);

    Puzzle p;
    if (from_file) {
        if (Status s = cli_make_from_list(list, title, settings, seed, p); !s)
            return cli_bad_input(Status::fail(list.name + ": " + s.why()));
        // Only a puzzle that can be made is worth the wait of the check.
        if (settings.spell_dic)
            cli_spell(list, settings.spell_dic);
    } else {
        PuzzleSettings drawn = settings;
        drawn.auto_list_flag = a.word_size;
        if (Status s = cli_make_random(a.random, title, drawn, seed, list, p); !s)
            return cli_bad_input(s);
    }
    return cli_emit(outputs, p, a.out.quiet);
}

int cli_run_print(const CliPrintArgs &a)
{
    if (a.puzzle.empty())
        return cli_usage("print", Status::fail("give the puzzle file: gridgen print FILE.puz"));
    const CliPrint print = cli_print_of(a.out, true);
    std::vector<CliOutput> outputs;
    Status fault = cli_outputs_of(a.out, print, {a.puzzle}, outputs);
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.seed, a.seed_given, 1, seed);
    if (!fault)
        return cli_usage("print", fault);
    Puzzle p;
    if (Status s = cli_load(a.puzzle, seed, p); !s)
        return cli_bad_input(s);
    std::string stem = cli_stem_of_path(a.puzzle);
    cli_add_default(a.out, print, stem.empty() ? worksheet_file_stem(cli_utf8(p.title)) : stem,
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("print", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);
    // The printer the file was made for, unless another is named.
    if (a.out.printer_given->count())
        p.settings.printer = a.out.printer;
    if (a.out.letter_quality)
        p.settings.quality = 1;
    if (Status s = cli_check_quality(p.settings.printer, a.out.letter_quality); !s)
        return cli_usage("print", s);
    if (Status s = cli_check_printer_set(outputs, p.settings,
                                         a.out.printer_given->count() ? "" : a.puzzle);
        !s)
        return cli_usage("print", s);
    puzzle_settings_to_state(p.settings);
    return cli_emit(outputs, p, a.out.quiet);
}

int cli_run_show(const CliShowArgs &a)
{
    if (a.puzzle.empty())
        return cli_usage("show", Status::fail("give the puzzle file: gridgen show FILE.puz"));
    if (Status env = rnd_check_env(); !env)
        return cli_usage("show", env);
    Puzzle p;
    if (Status s = cli_load(a.puzzle, rnd_start(), p); !s)
        return cli_bad_input(s);
    // NO_COLOR counts only when it holds something.
    const char *no_colour = std::getenv("NO_COLOR");
    const bool colour = ::isatty(STDOUT_FILENO) && !(no_colour && *no_colour);
    cli_show(stdout, p, a.solution, colour);
    return cli_print_out("");
}

// Makes puzzle k (from 0) of the book, variant variant, with its seed;
// drawn keeps the random words of its first variant for the others.
Status cli_book_entry(const CliBookArgs &a, const std::vector<CliList> &lists,
                      const PuzzleSettings &settings, const std::string &title, int k, int variant,
                      std::uint64_t seed, CliList &drawn, WorksheetBookEntry &entry)
{
    const bool random = lists.empty();
    const CliList *list = random ? nullptr : &lists[static_cast<std::size_t>(k)];
    const std::string puzzle_title = cli_title_of(title, list, settings.char_set);
    entry.label = std::to_string(k + 1);
    if (a.variants > 1)
        entry.label += static_cast<char>('A' + variant);
    Status s;
    if (list) {
        s = cli_make_from_list(*list, puzzle_title, settings, seed, entry.puzzle);
    } else if (variant == 0) {
        PuzzleSettings drawn_settings = settings;
        drawn_settings.auto_list_flag = a.word_size;
        s = cli_make_random(a.random, puzzle_title, drawn_settings, seed, drawn, entry.puzzle);
    } else {
        s = cli_make_from_list(drawn, puzzle_title, settings, seed, entry.puzzle);
    }
    if (!s)
        return Status::fail((list ? list->name : "puzzle " + std::to_string(k + 1)) + ": " +
                            s.why());
    // The sheet draws from the letters and the words' places: the marks
    // placement left are not kept for the whole book.
    entry.puzzle.ends = {};
    entry.puzzle.sides = {};
    return Status();
}

int cli_run_book_checked(const CliBookArgs &a)
{
    const bool random = a.random_given->count() > 0;
    if (random == !a.lists.empty())
        return cli_usage("book", Status::fail("give word lists, or --random N with --count K"));
    if (random && !a.count_given->count())
        return cli_usage("book", Status::fail("--random needs --count K, the number of puzzles"));
    if (std::count(a.lists.begin(), a.lists.end(), "-") > 1)
        return cli_usage("book",
                         Status::fail("- (standard input) is named twice: it can be read once"));
    const int lists = random ? a.puzzles : static_cast<int>(a.lists.size());
    if (lists * a.variants > MAX_BOOK_PUZZLES)
        return cli_usage("book",
                         Status::fail(std::to_string(lists) + (random ? " puzzles" : " lists") +
                                      " of " + std::to_string(a.variants) + " variants make " +
                                      std::to_string(lists * a.variants) +
                                      " puzzles; a book holds at most " +
                                      std::to_string(MAX_BOOK_PUZZLES)));
    const CliPrint print = cli_print_of(a.out, false);
    std::vector<CliOutput> outputs;
    Status fault = cli_outputs_of(a.out, print, a.lists, outputs);
    if (fault && a.out.outputs.size() > 1)
        fault = Status::fail("a book is one PDF: give one -o FILE.pdf");
    if (fault && !outputs.empty() && outputs[0].kind != CliKind::PDF)
        fault = Status::fail("a book is one PDF: give one -o FILE.pdf");
    const int total = lists * a.variants;
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, total, seed);
    if (!fault)
        return cli_usage("book", fault);

    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    cli_add_default(a.out, print, title.empty() ? "book" : worksheet_file_stem(cli_utf8(title)),
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("book", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);

    // Every list is read and checked before any puzzle is made.
    std::vector<CliList> read_lists(a.lists.size());
    std::string faults;
    for (std::size_t k = 0; k < a.lists.size(); ++k) {
        Status s = cli_read_list(a.lists[k], settings.char_set, read_lists[k]);
        cli_tell_notes(read_lists[k]);
        if (!s)
            faults += (faults.empty() ? "" : "\n") + s.why();
    }
    if (!faults.empty())
        return cli_bad_input(Status::fail(faults));

    // Puzzle n of the book (from 0, in book order) is made with seed + n,
    // so that any one of them can be made again alone.
    std::vector<WorksheetBookEntry> entries;
    entries.reserve(static_cast<std::size_t>(total));
    std::uint64_t n = 0;
    for (int k = 0; k < lists; ++k) {
        CliList drawn;
        for (int variant = 0; variant < a.variants; ++variant, ++n) {
            WorksheetBookEntry entry;
            if (Status s = cli_book_entry(a, read_lists, settings, title, k, variant, seed + n,
                                          drawn, entry);
                !s)
                return cli_bad_input(s);
            entries.push_back(std::move(entry));
        }
    }
    // Only puzzles that can be made are worth the wait of the check.
    if (settings.spell_dic)
        for (const CliList &list : read_lists)
            cli_spell(list, settings.spell_dic);

    std::string path = outputs[0].path, what;
    if (Status s = cli_write_book(path, outputs[0].fresh, entries,
                                  cli_sheet_options(outputs[0].print), what);
        !s)
        return cli_bad_input(
            s.why().find("out of memory") != std::string::npos ? Status::fail(BOOK_MEMORY) : s);
    if (!a.out.quiet)
        cli_say("wrote " + path + ": " + what);
    return EXIT_DONE;
}

int cli_run_book(const CliBookArgs &a)
{
    try {
        return cli_run_book_checked(a);
    } catch (const std::bad_alloc &) {
        return cli_bad_input(Status::fail(BOOK_MEMORY));
    }
}

// The command whose arguments the parser was reading, nullptr for none.
CLI::App *cli_command_parsed(CLI::App &app)
{
    for (const std::string &name : COMMANDS)
        if (CLI::App *command = app.get_subcommand(name); command->parsed())
            return command;
    return nullptr;
}

int cli_parse_and_run(int argc, char **argv)
{
    CLI::App app{"", "gridgen"};
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", VERSION);
    int status = EXIT_DONE;

    CliMakeArgs make_args;
    CLI::App *make = app.add_subcommand("make");
    make_args.list_given = make->add_option("list", make_args.list)->type_name("WORDFILE");
    make_args.words_given = make->add_option("--words", make_args.words)->type_name("FILE");
    make_args.random_given =
        make->add_option("--random", make_args.random)->check(cli_whole(1, MAX_AUTO_WORDS));
    cli_add_word_size(make, make_args.word_size, make_args.random_given);
    cli_add_puzzle_options(make, make_args.puzzle);
    cli_add_output_options(make, make_args.out, true, true);
    make->callback([&] { status = cli_run_make(make_args); });

    CliPrintArgs print_args;
    CLI::App *print = app.add_subcommand("print");
    print->add_option("puzzle", print_args.puzzle)->type_name("FILE.puz");
    print_args.seed_given = print->add_option("--seed", print_args.seed)->type_name("N");
    cli_add_output_options(print, print_args.out, true, true);
    print->callback([&] { status = cli_run_print(print_args); });

    CliShowArgs show_args;
    CLI::App *show = app.add_subcommand("show");
    show->add_option("puzzle", show_args.puzzle)->type_name("FILE.puz");
    show->add_flag("--solution", show_args.solution);
    show->callback([&] { status = cli_run_show(show_args); });

    CliBookArgs book_args;
    CLI::App *book = app.add_subcommand("book");
    book->add_option("lists", book_args.lists)->type_name("LIST");
    book_args.random_given =
        book->add_option("--random", book_args.random)->check(cli_whole(1, MAX_AUTO_WORDS));
    book_args.count_given = book->add_option("--count", book_args.puzzles)
                                ->check(cli_whole(1, MAX_BOOK_PUZZLES))
                                ->needs(book_args.random_given);
    cli_add_word_size(book, book_args.word_size, book_args.random_given);
    book->add_option("--variants", book_args.variants)->check(cli_whole(1, MAX_VARIANTS));
    cli_add_puzzle_options(book, book_args.puzzle);
    cli_add_output_options(book, book_args.out, false, false);
    book->callback([&] { status = cli_run_book(book_args); });

    // A first word that names no command is told as such, not as a
    // missing command.
    const std::string first = argc > 1 ? argv[1] : "";
    // "gridgen help [COMMAND]" is what many programs take for --help.
    if (first == "help") {
        const std::string command = argc > 2 ? argv[2] : "";
        if (argc > 3 || (!command.empty() &&
                         std::find(COMMANDS.begin(), COMMANDS.end(), command) == COMMANDS.end()))
            return cli_usage("", Status::fail("help takes a command: make, print, show or book"));
        return cli_print_out(cli_help_page(command));
    }
    if (!first.empty() && first[0] != '-' &&
        std::find(COMMANDS.begin(), COMMANDS.end(), first) == COMMANDS.end())
        return cli_usage("", Status::fail(first + " is no command: use make, print, show or book" +
                                          cli_did_you_mean(first, COMMANDS)));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        CLI::App *command = cli_command_parsed(app);
        return cli_print_out(cli_help_page(command ? command->get_name() : ""));
    } catch (const CLI::CallForVersion &) {
        return cli_print_out(std::string(VERSION) + "\n");
    } catch (const CLI::ParseError &e) {
        CLI::App *command = cli_command_parsed(app);
        return cli_usage(command ? command->get_name() : "", cli_parse_fault(e, &app, command));
    }
    if (!cli_command_parsed(app))
        return cli_usage("", Status::fail("give a command: make, print, show or book"));
    return status;
}

} // namespace

void cli_say(const std::string &line)
{
    std::fprintf(stderr, "gridgen: %s\n", status_shown(line).c_str());
}

int cli_main(int argc, char **argv)
{
    try {
        return cli_parse_and_run(argc, argv);
    } catch (const std::bad_alloc &) {
        return cli_bad_input(Status::fail("not enough memory"));
    }
}
