// The scripted back end and readable views of the screen model.
#include "platform/script.h"

#include "platform/cp437.h"

namespace
{

ConsoleEvent script_key(int key)
{
    ConsoleEvent ev;
    ev.key = key;
    return ev;
}

ConsoleEvent script_mouse(int x, int y, bool left, int wheel = 0)
{
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::MOUSE;
    ev.x = x;
    ev.y = y;
    ev.left = left;
    ev.wheel = wheel;
    return ev;
}

} // namespace

void ScriptBackend::present(const ConsoleScreen &) { ++presents; }

ConsoleEvent ScriptBackend::wait_event() { return wait(-1); }

ConsoleEvent ScriptBackend::wait_event_for(int ms) { return wait(ms); }

// Entries are taken from the front until one ends the wait, so a single call may use up several
// idle stretches and unreported resizes, yet it counts once in waits.
ConsoleEvent ScriptBackend::wait(int ms)
{
    ++waits;
    last_wait_ms = ms;
    tracked = tracking;
    for (;;) {
        if (queue.empty())
            throw ScriptExhausted();
        Queued &q = queue.front();
        if (q.idle_ms > 0) {
            // A timed wait runs out within this stretch of time, or the
            // stretch ends first and the wait goes on.
            if (ms >= 0 && q.idle_ms >= ms) {
                // With wait(100) and 250 ms of idle at the front, the clock moves 100 and 150 ms
                // stay queued for the next wait.
                now_ms += ms;
                q.idle_ms -= ms;
                if (q.idle_ms == 0)
                    queue.pop_front();
                ConsoleEvent ev;
                ev.kind = ConsoleEvent::TIMEOUT;
                return ev;
            }
            // With wait(100) and 30 ms of idle, the clock moves 30, the entry goes and the wait
            // goes on with 70 ms left.
            now_ms += q.idle_ms;
            if (ms >= 0)
                ms -= q.idle_ms;
            queue.pop_front();
            continue;
        }
        // Copied before the pop, which destroys the entry q refers to.
        Queued next = q;
        queue.pop_front();
        if (next.rows == 0)
            return next.ev;
        // The new height holds even when RESIZE events are not asked for; the wait then moves on
        // to the next entry.
        rows = next.rows;
        if (resizes)
            return next.ev;
    }
}

void ScriptBackend::idle(int ms)
{
    // An entry with idle_ms 0 would be handed out as an event, so empty stretches are not queued.
    if (ms > 0)
        queue.push_back({ConsoleEvent{}, false, 0, ms});
}

void ScriptBackend::flush_typeahead()
{
    // Stops at the first entry not typed ahead, so typeahead queued behind it stays.
    while (!queue.empty() && queue.front().ahead) {
        queue.pop_front();
        ++flushed;
    }
}

void ScriptBackend::paste(const std::string &utf8)
{
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::PASTE;
    ev.text = utf8;
    push(ev);
}

void ScriptBackend::typeahead(const std::string &text)
{
    for (unsigned char c : text)
        push(script_key(c), true);
}

void ScriptBackend::resize(int to)
{
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::RESIZE;
    // A nonzero rows is what marks the entry as a resize for wait().
    queue.push_back({ev, false, to});
}

void ScriptBackend::keys(const std::string &text)
{
    for (unsigned char c : text)
        key(c);
}

void ScriptBackend::typed(const std::string &utf8)
{
    // Characters past ASCII bypass key(), which would cut them to their low 8 bits.
    for (char32_t c : utf8_decode(utf8)) {
        if (c < 0x80)
            key(static_cast<int>(c));
        else
            push(script_key(CONSOLE_CHAR | static_cast<int>(c)));
    }
}

void ScriptBackend::key(int byte) { push(script_key(byte & 0xFF)); }

void ScriptBackend::ext(int scan) { push(script_key(CONSOLE_EXT | (scan & 0xFF))); }

void ScriptBackend::move(int x, int y)
{
    // The button stays as the last mouse event queued left it.
    bool left = false;
    // Idle stretches and resizes are skipped, so press, idle, move still gives a move with the
    // button down.
    for (auto q = queue.rbegin(); q != queue.rend(); ++q)
        if (q->idle_ms == 0 && q->rows == 0) {
            left = q->ev.kind == ConsoleEvent::MOUSE && q->ev.left;
            break;
        }
    push(script_mouse(x, y, left));
}

void ScriptBackend::press(int x, int y) { push(script_mouse(x, y, true)); }

void ScriptBackend::release(int x, int y) { push(script_mouse(x, y, false)); }

void ScriptBackend::click(int x, int y)
{
    press(x, y);
    release(x, y);
}

void ScriptBackend::wheel(int x, int y, int dir) { push(script_mouse(x, y, false, dir)); }

std::string screen_row(int r)
{
    std::string out;
    for (int c = 1; c <= CONSOLE_COLS; ++c) {
        const ConsoleCell &cell = console_screen().cell[r - 1][c - 1];
        if (cell.wide)
            utf8_append(out, cell.wide);
        else
            out += cp437_to_utf8(cell.ch);
    }
    return out;
}

std::string screen_text(int r)
{
    std::string row = screen_row(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::string screen_dump()
{
    std::string out;
    for (int r = 1; r <= console_rows(); ++r) {
        out += screen_text(r);
        if (r < console_rows())
            out += '\n';
    }
    return out;
}

std::string screen_bytes(int x, int r, int n)
{
    std::string out;
    // Columns count from 1, and a run past the right edge is cut short: x = 78 with n = 10 gives 3
    // bytes.
    for (int c = x; c < x + n && c <= CONSOLE_COLS; ++c)
        out += static_cast<char>(console_screen().cell[r - 1][c - 1].ch);
    return out;
}

ConsoleCell screen_cell(int x, int r) { return console_screen().cell[r - 1][x - 1]; }
