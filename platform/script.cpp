// The scripted back end and readable views of the screen model.
#include "platform/script.h"

#include "platform/cp437.h"

void ScriptBackend::present(const ConsoleScreen &) { ++presents; }

ConsoleEvent ScriptBackend::wait_event()
{
    ++waits;
    if (queue.empty())
        throw ScriptExhausted();
    ConsoleEvent ev = queue.front();
    queue.pop_front();
    return ev;
}

void ScriptBackend::keys(const std::string &text)
{
    for (unsigned char c : text)
        key(c);
}

void ScriptBackend::typed(const std::string &utf8)
{
    for (char32_t c : utf8_decode(utf8)) {
        if (c < 0x80)
            key(static_cast<int>(c));
        else
            queue.push_back(
                ConsoleEvent{ConsoleEvent::KEY, CONSOLE_CHAR | static_cast<int>(c), 0, 0, false});
    }
}

void ScriptBackend::key(int byte)
{
    queue.push_back(ConsoleEvent{ConsoleEvent::KEY, byte & 0xFF, 0, 0, false});
}

void ScriptBackend::ext(int scan)
{
    queue.push_back(ConsoleEvent{ConsoleEvent::KEY, CONSOLE_EXT | (scan & 0xFF), 0, 0, false});
}

void ScriptBackend::move(int x, int y)
{
    bool left = !queue.empty() && queue.back().kind == ConsoleEvent::MOUSE && queue.back().left;
    queue.push_back(ConsoleEvent{ConsoleEvent::MOUSE, 0, x, y, left});
}

void ScriptBackend::press(int x, int y)
{
    queue.push_back(ConsoleEvent{ConsoleEvent::MOUSE, 0, x, y, true});
}

void ScriptBackend::release(int x, int y)
{
    queue.push_back(ConsoleEvent{ConsoleEvent::MOUSE, 0, x, y, false});
}

void ScriptBackend::click(int x, int y)
{
    press(x, y);
    release(x, y);
}

void ScriptBackend::wheel(int x, int y, int dir)
{
    queue.push_back(ConsoleEvent{ConsoleEvent::MOUSE, 0, x, y, false, dir});
}

std::string screen_row(int r)
{
    std::string out;
    for (int c = 1; c <= CONSOLE_COLS; ++c)
        out += cp437_to_utf8(console_screen().cell[r - 1][c - 1].ch);
    return out;
}

std::string screen_text(int r)
{
    std::string row = screen_row(r);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::string screen_dump()
{
    std::string out;
    for (int r = 1; r <= CONSOLE_ROWS; ++r) {
        out += screen_text(r);
        if (r < CONSOLE_ROWS)
            out += '\n';
    }
    return out;
}

std::string screen_bytes(int x, int r, int n)
{
    std::string out;
    for (int c = x; c < x + n && c <= CONSOLE_COLS; ++c)
        out += static_cast<char>(console_screen().cell[r - 1][c - 1].ch);
    return out;
}

ConsoleCell screen_cell(int x, int r) { return console_screen().cell[r - 1][x - 1]; }
