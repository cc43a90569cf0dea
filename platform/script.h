// The scripted back end for tests: keys and mouse events come from a
// queue, the screen is read cell by cell, and time passes only when the
// script says so.  A wait with an empty queue (timed or not) throws
// ScriptExhausted, so a test fails (or a flow ends) instead of hanging.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the script ran out while the program waited for input")
    {
    }
};

class ScriptBackend : public ConsoleBackend
{
  public:
    void present(const ConsoleScreen &screen) override;
    ConsoleEvent wait_event() override;
    ConsoleEvent wait_event_for(int ms) override;
    long long clock_ms() override { return now_ms; }
    bool has_mouse() override { return mouse; }
    void mouse_tracking(bool on) override { tracking = on; }
    void bell() override { ++bells; }
    void sleep_ms(int ms) override { slept_ms += ms; }
    int window_rows() override { return rows; }
    bool monochrome() override { return mono; }
    bool has_paging_keys() override { return paging_keys; }
    // Drops the keys queued by typeahead() that are next in the queue.
    void flush_typeahead() override;
    void resize_events(bool on) override { resizes = on; }

    // Queue ordinary keys, one per byte of text.
    void keys(const std::string &text);
    // Queue the characters of UTF-8 text as the terminal reports them:
    // ASCII as bytes, every other character as CONSOLE_CHAR | code point.
    void typed(const std::string &utf8);
    void key(int byte);
    void ext(int scan); // an extended key by its scan code
    void move(int x, int y);
    void press(int x, int y);          // left button down at x, y
    void release(int x, int y);        // left button up
    void click(int x, int y);          // press, then release
    void wheel(int x, int y, int dir); // the wheel turned: -1 up, 1 down
    // A bracketed paste of UTF-8 text.
    void paste(const std::string &utf8);
    // Keys typed before the screen that reads them appeared: a question
    // that flushes the typeahead never sees them.
    void typeahead(const std::string &text);
    // The window changes to rows rows (a RESIZE event, when asked for).
    void resize(int rows);
    // ms milliseconds pass with no input: the clock moves on, and a timed
    // wait that runs out meanwhile ends with a TIMEOUT event.
    void idle(int ms);

    bool pending() const { return !queue.empty(); }
    std::size_t left() const { return queue.size(); }

    bool mouse = false;    // whether a mouse is reported
    bool tracking = false; // whether mouse reports are on
    int bells = 0;
    int slept_ms = 0;
    int presents = 0;
    int waits = 0;
    int rows = CONSOLE_ROWS; // the window's rows
    bool mono = false;       // a terminal without colours
    bool paging_keys = true; // PgUp and PgDn exist
    bool resizes = false;    // RESIZE events asked for
    int flushed = 0;         // typeahead keys dropped
    long long now_ms = 0;    // the clock
    int last_wait_ms = -1;   // the timeout of the last wait; -1: none
    bool tracked = false;    // whether mouse reports were on at the last wait

  private:
    struct Queued {
        ConsoleEvent ev;
        bool ahead = false; // typed ahead
        int rows = 0;       // a resize to rows
        int idle_ms = 0;    // time passing without input
    };
    std::deque<Queued> queue;
    // The wait of both calls: ms < 0 waits with no limit.
    ConsoleEvent wait(int ms);
    void push(const ConsoleEvent &ev, bool ahead = false) { queue.push_back({ev, ahead, 0}); }
};

// Readable views of the screen model.
// Row r (1..25) as 80 characters; code page 437 bytes outside printable
// ASCII appear as their Unicode characters (UTF-8).
std::string screen_row(int r);
// Row r, trailing blanks removed.
std::string screen_text(int r);
// All 25 rows joined by newlines, trailing blanks removed.
std::string screen_dump();
// Text of row r from column x, n cells wide, as raw bytes.
std::string screen_bytes(int x, int r, int n);
ConsoleCell screen_cell(int x, int r);
