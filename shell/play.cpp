// Play in VIEW PUZZLE: a cursor cell moved by the arrows or the mouse, a
// line marked from its first letter to its last (two keys, a drag, or two
// clicks), the words found in colours of their own and struck from the
// list, the score and the clock under the grid.  The clock is the only
// thing that changes by itself: the wait for input runs out at each new
// second, and blocks in between.
#include "shell/play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "shell/view.h"

namespace
{

constexpr unsigned char KEY_ESC = 27, KEY_ENTER = 13;
constexpr unsigned char TICK_MARK = 0xFB; // the check mark of code page 437
constexpr int NOTE_MS = 2000;             // how long a note stays under the title
constexpr int LIST_GAP = 4;               // blanks between the grid and the list beside it
constexpr int NOTE_ROW = 2;

// Backgrounds a terminal of 8 colours has too, none of them the screen's
// blue or the cursor's light grey; each with a letter that reads on it.
constexpr PlayColour PALETTE[PLAY_COLOURS] = {
    {YELLOW, RED}, {WHITE, GREEN}, {WHITE, MAGENTA}, {BLACK, CYAN}, {WHITE, BROWN}, {YELLOW, BLACK},
};

// A cell of the grid, column and row from 1.
struct Spot {
    int x = 0, y = 0;
    bool operator==(const Spot &) const = default;
};

int play_sign(int n) { return (n > 0) - (n < 0); }

// True when a line from a to b runs across, down or along a diagonal.
bool play_straight(Spot a, Spot b)
{
    const int dx = b.x - a.x, dy = b.y - a.y;
    return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
}

// True when cell c lies on the straight line from a to b.
bool play_on_line(Spot a, Spot b, Spot c)
{
    if (!play_straight(a, b) || !play_straight(a, c))
        return false;
    const int sx = play_sign(b.x - a.x), sy = play_sign(b.y - a.y);
    const int len = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    const int at = std::max(std::abs(c.x - a.x), std::abs(c.y - a.y));
    return at <= len && c.x == a.x + at * sx && c.y == a.y + at * sy;
}

// Time as minutes and seconds: "4:05", or "04:05" padded.
std::string play_clock(long long ms, bool padded)
{
    const long long secs = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, padded ? "%02lld:%02lld" : "%lld:%02lld", secs / 60,
                  secs % 60);
    return text;
}

class Play
{
  public:
    Play(const Puzzle &p, int top);
    PlayResult run();
    int top() const { return top_; }

  private:
    // The game.
    std::string spell(Spot a, Spot b) const;
    int match(Spot a, Spot b) const;
    void attempt(Spot a, Spot b);
    long long elapsed() const;
    bool over() const { return found_ == total_; }
    std::string score() const;

    // The cursor, the mark, the mouse.
    bool cell_at(int sx, int sy, bool clamp, Spot &out) const;
    Spot snap(Spot from, Spot to) const;
    void step_cursor(int dx, int dy, int times);
    void follow_cursor();
    bool lit(Spot c) const;
    bool on_key(int key, PlayResult &out);
    bool on_mouse(const ConsoleEvent &ev, PlayResult &out);

    // The screen.
    int grid_x(int x) const { return x0_ + 3 * (x - 1); }
    int last_top() const { return std::max(1, puzzle_.rows - view_grid_lines() + 1); }
    void layout();
    void draw();
    void draw_cell(Spot c);
    void draw_gap(Spot c);
    void draw_list();
    void draw_status();
    void draw_note();
    void note(const char *text);
    int wait_ms() const;

    const Puzzle &puzzle_;
    std::vector<int> word_turn_; // per word of the list: its turn once found, else -1
    std::vector<int> cell_turn_; // per cell: the turn of the last word found over it, else -1
    struct Line {
        Spot a, b;
        int turn;
    };
    std::vector<Line> lines_; // the words found, in turn
    int found_ = 0, total_ = 0;
    long long started_ = 0, finished_ = -1; // on console_clock_ms()

    Spot cursor_, anchor_;
    bool anchored_ = false; // the first letter is marked
    bool dragging_ = false; // the button went down on the mark
    bool button_ = false;   // the left button as last reported
    int top_ = 1;           // the grid row on the first grid line

    std::string note_;
    long long note_until_ = 0;

    int x0_ = 1;         // screen column of the grid's first column
    int list_x_ = 0;     // screen column of the list beside the grid; 0: none
    int list_width_ = 0; // columns of a list entry, its tick and blank included
    int list_columns_ = 0;
    bool mono_ = false;
};

Play::Play(const Puzzle &p, int top) : puzzle_(p), top_(top)
{
    word_turn_.assign(p.words.size(), -1);
    cell_turn_.assign(p.letters.size(), -1);
    total_ = static_cast<int>(std::count_if(p.words.begin(), p.words.end(),
                                            [](const PuzzleWord &word) { return word.in_grid(); }));
    // The cursor on the first cell of the puzzle shown.
    for (int y = std::max(1, top); y <= p.rows && cursor_.x == 0; ++y)
        for (int x = 1; x <= p.cols; ++x)
            if (p.in_mask(x, y)) {
                cursor_ = Spot{x, y};
                break;
            }
    started_ = console_clock_ms();
}

// ---------------------------------------------------------------- the game

// The letters from a to b; empty when the line leaves the puzzle.
std::string Play::spell(Spot a, Spot b) const
{
    const int sx = play_sign(b.x - a.x), sy = play_sign(b.y - a.y);
    const int len = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
    std::string text;
    for (int k = 0; k < len; ++k) {
        const int x = a.x + k * sx, y = a.y + k * sy;
        if (!puzzle_.in_mask(x, y) || puzzle_.letter(x, y) == 0)
            return "";
        text += static_cast<char>(puzzle_.letter(x, y));
    }
    return text;
}

// The word not found yet that the straight line from a to b covers, or
// else one it spells either way; -1 for none.
int Play::match(Spot a, Spot b) const
{
    const int words = static_cast<int>(puzzle_.words.size());
    for (int k = 0; k < words; ++k) {
        const PuzzleWord &word = puzzle_.words[static_cast<std::size_t>(k)];
        if (!word.in_grid() || word_turn_[static_cast<std::size_t>(k)] >= 0)
            continue;
        const Spot first{word.x, word.y};
        const Spot last{word.x + (word.length() - 1) * word.dx,
                        word.y + (word.length() - 1) * word.dy};
        if ((a == first && b == last) || (a == last && b == first))
            return k;
    }
    const std::string text = spell(a, b);
    if (text.empty())
        return -1;
    const std::string back(text.rbegin(), text.rend());
    for (int k = 0; k < words; ++k) {
        const PuzzleWord &word = puzzle_.words[static_cast<std::size_t>(k)];
        if (word.in_grid() && word_turn_[static_cast<std::size_t>(k)] < 0 &&
            (word.placed == text || word.placed == back))
            return k;
    }
    return -1;
}

// The line from a to b marked: the word it finds takes the next colour,
// else the bell and a note.
void Play::attempt(Spot a, Spot b)
{
    anchored_ = dragging_ = false;
    if (a == b)
        return; // the mark taken back
    if (!play_straight(a, b)) {
        console_bell();
        note("NOT A STRAIGHT LINE: ACROSS, DOWN OR DIAGONAL");
        return;
    }
    const int k = match(a, b);
    if (k < 0) {
        console_bell();
        note("NOT A WORD OF THE LIST");
        return;
    }
    const int turn = found_ % PLAY_COLOURS;
    word_turn_[static_cast<std::size_t>(k)] = turn;
    const int sx = play_sign(b.x - a.x), sy = play_sign(b.y - a.y);
    const int len = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
    for (int step = 0; step < len; ++step)
        cell_turn_[puzzle_.at(a.x + step * sx, a.y + step * sy)] = turn;
    lines_.push_back(Line{a, b, turn});
    ++found_;
    note_.clear();
    if (over())
        finished_ = console_clock_ms();
}

long long Play::elapsed() const
{
    return (finished_ >= 0 ? finished_ : console_clock_ms()) - started_;
}

// "7 OF 15 FOUND   TIME 01:23", or the closing line once all are found.
std::string Play::score() const
{
    char text[96];
    if (over())
        std::snprintf(text, sizeof text, "ALL %d %s FOUND IN %s!", total_,
                      total_ == 1 ? "WORD" : "WORDS", play_clock(elapsed(), false).c_str());
    else
        std::snprintf(text, sizeof text, "%d OF %d FOUND   TIME %s", found_, total_,
                      play_clock(elapsed(), true).c_str());
    return text;
}

// ---------------------------------------------------------------- the cursor and the mouse

// The grid cell at screen column sx, row sy: a letter and the blanks
// beside it; true when that is a cell of the puzzle.  With clamp, a place
// off the grid gives the nearest cell shown (a drag past the edge).
bool Play::cell_at(int sx, int sy, bool clamp, Spot &out) const
{
    const int lines = view_grid_lines();
    const int bottom = std::min(puzzle_.rows, top_ + lines - 1);
    int x = sx >= x0_ - 1 ? (sx - x0_ + 1) / 3 + 1 : 0;
    int y = top_ + sy - VIEW_GRID_TOP;
    if (clamp) {
        x = std::clamp(x, 1, puzzle_.cols);
        y = std::clamp(y, top_, bottom);
    } else if (x > puzzle_.cols || y < top_ || y > bottom) {
        return false;
    }
    out = Spot{x, y};
    return puzzle_.in_mask(x, y);
}

// The end of a drag from from towards to: the nearest straight line, as
// far as the cells shown go.
Spot Play::snap(Spot from, Spot to) const
{
    if (play_straight(from, to))
        return to;
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int m = (std::abs(dx) + std::abs(dy) + 1) / 2;
    const Spot options[3] = {
        {to.x, from.y}, {from.x, to.y}, {from.x + play_sign(dx) * m, from.y + play_sign(dy) * m}};
    Spot best = options[0];
    long best_off = -1;
    for (const Spot &s : options) {
        const long off = static_cast<long>(s.x - to.x) * (s.x - to.x) +
                         static_cast<long>(s.y - to.y) * (s.y - to.y);
        if (best_off < 0 || off < best_off) {
            best = s;
            best_off = off;
        }
    }
    const int sx = play_sign(best.x - from.x), sy = play_sign(best.y - from.y);
    const int bottom = std::min(puzzle_.rows, top_ + view_grid_lines() - 1);
    while (!(best == from) && (!puzzle_.inside(best.x, best.y) || best.y < top_ || best.y > bottom))
        best = Spot{best.x - sx, best.y - sy};
    return best;
}

// Moves the cursor times steps of (dx, dy), over cells of the puzzle only;
// it stops at the edge.
void Play::step_cursor(int dx, int dy, int times)
{
    for (int n = 0; n < times; ++n) {
        Spot next = cursor_;
        do {
            next = Spot{next.x + dx, next.y + dy};
        } while (puzzle_.inside(next.x, next.y) && !puzzle_.in_mask(next.x, next.y));
        if (!puzzle_.inside(next.x, next.y))
            break;
        cursor_ = next;
    }
    follow_cursor();
}

// Scrolls so that the cursor's row shows.
void Play::follow_cursor()
{
    const int lines = view_grid_lines();
    if (cursor_.y < top_)
        top_ = cursor_.y;
    else if (cursor_.y > top_ + lines - 1)
        top_ = cursor_.y - lines + 1;
    top_ = std::clamp(top_, 1, last_top());
}

// The cursor and the line being marked show in reverse video while the
// game runs.
bool Play::lit(Spot c) const
{
    if (over())
        return false; // the finished grid whole
    if (c == cursor_)
        return true;
    return anchored_ && (c == anchor_ || play_on_line(anchor_, cursor_, c));
}

// A key; true when the game ends (out says how).
bool Play::on_key(int key, PlayResult &out)
{
    char buf[3] = {};
    input_store_key(buf, key);
    const unsigned char c = static_cast<unsigned char>(buf[0]);
    const int scan = c == 0 ? static_cast<unsigned char>(buf[1]) : 0;
    if (over()) {
        out.end = PlayEnd::DONE;
        return true;
    }
    if (c == 'E' || c == 'e' || (c == KEY_ESC && !anchored_)) {
        out.end = PlayEnd::RETURN;
        return true;
    }
    if (c == 'S' || c == 's') {
        char text[80];
        std::snprintf(text, sizeof text, "YOU FOUND %d OF %d IN %s", found_, total_,
                      play_clock(elapsed(), false).c_str());
        out.end = PlayEnd::SOLUTION;
        out.summary = text;
        return true;
    }
    if (c == 'W' || c == 'w') {
        if (view_word_list(word_turn_)) {
            out.end = PlayEnd::RETURN;
            return true;
        }
        return false;
    }
    if (c == KEY_ESC) {
        anchored_ = dragging_ = false;
        return false;
    }
    if (c == KEY_ENTER || c == ' ') {
        if (!anchored_) {
            anchor_ = cursor_;
            anchored_ = true;
        } else {
            attempt(anchor_, cursor_);
        }
        return false;
    }
    const int page = view_grid_lines();
    switch (scan) {
    case SCAN_UP:
        step_cursor(0, -1, 1);
        break;
    case SCAN_DOWN:
        step_cursor(0, 1, 1);
        break;
    case SCAN_LEFT:
        step_cursor(-1, 0, 1);
        break;
    case SCAN_RIGHT:
        step_cursor(1, 0, 1);
        break;
    case SCAN_PGUP:
        step_cursor(0, -1, page);
        break;
    case SCAN_PGDN:
        step_cursor(0, 1, page);
        break;
    case SCAN_HOME:
        step_cursor(0, -1, puzzle_.rows);
        break;
    case SCAN_END:
        step_cursor(0, 1, puzzle_.rows);
        break;
    default:
        break;
    }
    return false;
}

// A mouse report: the cursor follows the pointer; a press marks the first
// letter (or, with one marked, the last), a release elsewhere the last.
bool Play::on_mouse(const ConsoleEvent &ev, PlayResult &out)
{
    const bool pressed = ev.left && !button_, released = !ev.left && button_;
    button_ = ev.left;
    if (over()) {
        if (pressed)
            out.end = PlayEnd::DONE;
        return pressed;
    }
    if (ev.wheel != 0) {
        top_ = std::clamp(top_ + ev.wheel * VIEW_WHEEL_STEP, 1, last_top());
        return false;
    }
    Spot c;
    if (pressed) {
        if (!cell_at(ev.x, ev.y, false, c)) {
            anchored_ = dragging_ = false; // a click off the puzzle takes the mark back
            return false;
        }
        cursor_ = c;
        if (anchored_ && !(c == anchor_)) {
            attempt(anchor_, c); // the second click
        } else {
            anchor_ = c;
            anchored_ = dragging_ = true;
        }
        return false;
    }
    if (dragging_) {
        const bool inside = cell_at(ev.x, ev.y, true, c);
        Spot end = snap(anchor_, c);
        if (inside || puzzle_.in_mask(end.x, end.y))
            cursor_ = end;
        if (released) {
            dragging_ = false;
            if (!(cursor_ == anchor_))
                attempt(anchor_, cursor_);
            // Released on the first letter: a click, and the mark stays
            // for a second one.
        }
        return false;
    }
    if (cell_at(ev.x, ev.y, false, c))
        cursor_ = c;
    return false;
}

// ---------------------------------------------------------------- the screen

// Where the grid and the list go: the grid where the view has it, the list
// beside it where the width allows (the two centred together if need be).
void Play::layout()
{
    mono_ = console_monochrome();
    const int grid_width = 3 * puzzle_.cols - 2;
    x0_ = (CONSOLE_COLS - grid_width) / 2 + 1;
    list_x_ = 0;
    int longest = 0;
    for (const PuzzleWord &word : puzzle_.words)
        longest = std::max(longest, static_cast<int>(word.shown.size()));
    const int lines = view_grid_lines();
    const int words = static_cast<int>(puzzle_.words.size());
    list_columns_ = std::max(1, (words + lines - 1) / lines);
    list_width_ = longest + 2;
    const int width = list_columns_ * list_width_ + (list_columns_ - 1) * 2;
    if (grid_width + LIST_GAP + width > CONSOLE_COLS - 2)
        return; // on W only
    if (x0_ + grid_width + LIST_GAP + width > CONSOLE_COLS)
        x0_ = (CONSOLE_COLS - (grid_width + LIST_GAP + width)) / 2 + 1;
    list_x_ = x0_ + grid_width + LIST_GAP;
}

void Play::draw_cell(Spot c)
{
    const std::size_t at = puzzle_.at(c.x, c.y);
    const bool in = puzzle_.in_mask(c.x, c.y);
    const int turn = in ? cell_turn_[at] : -1;
    ConsoleColor fg = mono_ ? LIGHTGRAY : WHITE, bg = BLUE;
    bool mark = false;
    if (in && lit(c)) {
        // Reverse video; a found letter keeps its colour, or its bold.
        mark = true;
        bg = LIGHTGRAY;
        fg = turn < 0 ? BLACK : (mono_ ? WHITE : play_colour(turn).bg);
    } else if (turn >= 0) {
        // Without colours a found letter is bold (a bright one).
        fg = mono_ ? WHITE : play_colour(turn).fg;
        bg = mono_ ? BLUE : play_colour(turn).bg;
    }
    console_gotoxy(grid_x(c.x), VIEW_GRID_TOP + c.y - top_);
    console_textcolor(fg);
    console_textbackground(bg);
    console_mark(mark);
    const unsigned char letter = in ? puzzle_.letter(c.x, c.y) : ' ';
    console_putch(letter ? letter : ' ');
    console_textbackground(BLUE);
    console_mark(false);
}

// The two blanks between cell c and the next one across: the colour of a
// word found across both, or the reverse video of the line under way, so
// that a word across shows as one bar.
void Play::draw_gap(Spot c)
{
    const Spot next{c.x + 1, c.y};
    const auto across = [&](Spot a, Spot b) {
        return a.y == b.y && play_on_line(a, b, c) && play_on_line(a, b, next);
    };
    ConsoleColor bg = BLUE;
    bool mark = false;
    if (anchored_ && across(anchor_, cursor_)) {
        bg = LIGHTGRAY;
        mark = true;
    } else if (!mono_) {
        for (auto k = lines_.rbegin(); k != lines_.rend(); ++k)
            if (across(k->a, k->b)) {
                bg = play_colour(k->turn).bg;
                break;
            }
    }
    console_gotoxy(grid_x(c.x) + 1, VIEW_GRID_TOP + c.y - top_);
    console_textbackground(bg);
    console_mark(mark);
    console_cputs("  ");
    console_textbackground(BLUE);
    console_mark(false);
}

// The list beside the grid.
void Play::draw_list()
{
    if (list_x_ == 0)
        return;
    const int lines = view_grid_lines();
    for (std::size_t k = 0; k < puzzle_.words.size(); ++k) {
        const int n = static_cast<int>(k);
        console_gotoxy(list_x_ + (n / lines) * (list_width_ + 2), VIEW_GRID_TOP + n % lines);
        play_list_mark(word_turn_[k]);
        console_cputs(puzzle_.words[k].shown.c_str());
    }
}

// The score and the clock under the grid, with the rows shown of a tall
// grid; the keys below.
void Play::draw_status()
{
    const int r = view_place_row();
    console_gotoxy(1, r);
    console_textcolor(LIGHTGRAY);
    console_clreol();
    std::string text = score();
    const int lines = view_grid_lines();
    if (puzzle_.rows > lines) {
        char place[48];
        std::snprintf(place, sizeof place, "   ROWS %d TO %d OF %d", top_,
                      std::min(puzzle_.rows, top_ + lines - 1), puzzle_.rows);
        text += place;
    }
    console_textcolor(over() ? YELLOW : LIGHTGRAY);
    view_centred(r, text.c_str());
}

void Play::draw_note()
{
    console_gotoxy(1, NOTE_ROW);
    console_clreol();
    if (note_.empty())
        return;
    console_textcolor(LIGHTRED);
    view_centred(NOTE_ROW, note_.c_str());
}

void Play::note(const char *text)
{
    note_ = text;
    note_until_ = console_clock_ms() + NOTE_MS;
}

void Play::draw()
{
    layout();
    console_textbackground(BLUE);
    console_clrscr();
    console_textcolor(WHITE);
    char heading[96];
    std::snprintf(heading, sizeof heading, "PLAY: %s", puzzle_.title.c_str());
    view_centred(1, heading);
    draw_note();
    const int lines = view_grid_lines();
    for (int r = 0; r < lines && top_ + r <= puzzle_.rows; ++r)
        for (int x = 1; x <= puzzle_.cols; ++x) {
            draw_cell(Spot{x, top_ + r});
            if (x < puzzle_.cols)
                draw_gap(Spot{x, top_ + r});
        }
    draw_list();
    draw_status();
    console_textcolor(LIGHTGRAY);
    if (over()) {
        view_centred(view_key_row(), "*** PRESS ANY KEY ***");
        return;
    }
    view_keys({{"\x1b\x18\x19\x1a", "MOVE"},
               {"ENTER", anchored_ ? "LAST LETTER" : "FIRST LETTER"},
               {"S", "SOLUTION"},
               {"W", "WORD LIST"},
               {"E", "RETURN"}});
}

// How long the next wait may block: to the next second of the clock, or
// to the end of the note; -1 (no limit) once the game is over.
int Play::wait_ms() const
{
    if (over())
        return -1;
    const long long now = console_clock_ms();
    long long ms = 1000 - (now - started_) % 1000;
    if (!note_.empty())
        ms = std::min(ms, std::max(0LL, note_until_ - now));
    return static_cast<int>(ms);
}

PlayResult Play::run()
{
    PlayResult out;
    for (;;) {
        draw();
        for (;;) {
            console_mouse_tracking(true);
            const int ms = wait_ms();
            const ConsoleEvent ev = ms < 0 ? console_wait() : console_wait_for(ms);
            if (ev.kind == ConsoleEvent::TIMEOUT) {
                if (!note_.empty() && console_clock_ms() >= note_until_) {
                    note_.clear();
                    draw_note();
                }
                draw_status();
                continue;
            }
            if (ev.kind == ConsoleEvent::RESIZE) {
                if (!view_fit_window())
                    continue;
                follow_cursor();
                break;
            }
            if (ev.kind == ConsoleEvent::KEY) {
                if (on_key(ev.key, out))
                    return out;
                break;
            }
            if (ev.kind == ConsoleEvent::MOUSE) {
                const Spot was_cursor = cursor_, was_anchor = anchor_;
                const bool was_anchored = anchored_;
                const int was_top = top_, was_found = found_;
                const long long was_note = note_until_;
                if (on_mouse(ev, out))
                    return out;
                // Motion within a cell changes nothing: no redraw.
                if (cursor_ == was_cursor && anchor_ == was_anchor && anchored_ == was_anchored &&
                    top_ == was_top && found_ == was_found && note_until_ == was_note)
                    continue;
                break;
            }
        }
    }
}

// Mouse reports off however play ends (the wait for input turns them on
// again where the user chose the mouse).
struct PlayMouse {
    PlayMouse() { console_mouse_tracking(true); }
    ~PlayMouse() { console_mouse_tracking(false); }
    PlayMouse(const PlayMouse &) = delete;
    PlayMouse &operator=(const PlayMouse &) = delete;
};

} // namespace

PlayColour play_colour(int turn)
{
    return PALETTE[((turn % PLAY_COLOURS) + PLAY_COLOURS) % PLAY_COLOURS];
}

void play_list_mark(int turn)
{
    if (turn < 0) {
        console_cputs("  ");
        console_textcolor(LIGHTGRAY);
        return;
    }
    // Bold without colours, where a coloured cell would be reverse video.
    const bool mono = console_monochrome();
    console_textcolor(mono ? WHITE : play_colour(turn).fg);
    console_textbackground(mono ? BLUE : play_colour(turn).bg);
    console_putch(TICK_MARK);
    console_textbackground(BLUE);
    console_putch(' ');
    console_textcolor(DARKGRAY);
}

std::vector<int> play_word_turns(const Puzzle &p)
{
    std::vector<int> turns(p.letters.size(), -1);
    for (std::size_t at = 0; at < turns.size(); ++at)
        if (!p.filler[at])
            turns[at] = 0; // a word's letter whose place was not read back
    for (std::size_t k = 0; k < p.words.size(); ++k) {
        const PuzzleWord &word = p.words[k];
        if (!word.in_grid())
            continue;
        for (int step = 0; step < word.length(); ++step) {
            const int x = word.x + step * word.dx, y = word.y + step * word.dy;
            if (p.inside(x, y))
                turns[p.at(x, y)] = static_cast<int>(k % PLAY_COLOURS);
        }
    }
    return turns;
}

PlayResult play_puzzle(const Puzzle &p, int &top)
{
    PlayMouse mouse_on;
    Play game(p, top);
    PlayResult out = game.run();
    top = game.top();
    return out;
}
