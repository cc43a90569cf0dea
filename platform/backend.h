// What presents the console and feeds it input: the terminal (ncursesw)
// in the program, a script in tests, nothing in build tools.
#pragma once

#include "platform/console.h"

class ConsoleBackend
{
  public:
    virtual ~ConsoleBackend() = default;
    // Shows the screen model.
    virtual void present(const ConsoleScreen &screen) = 0;
    // Blocks until the next key or mouse event.
    virtual ConsoleEvent wait_event() = 0;
    // The same for ms milliseconds at most: a TIMEOUT event when nothing
    // came.  A back end without input of its own (tools, benchmarks)
    // waits as wait_event() does.
    virtual ConsoleEvent wait_event_for(int ms)
    {
        (void)ms;
        return wait_event();
    }
    // Milliseconds on a monotonic clock, the one timed waits count in.
    virtual long long clock_ms();
    virtual bool has_mouse() { return false; }
    // Mouse reports on or off; the back end starts with them off.
    virtual void mouse_tracking(bool on) { (void)on; }
    virtual void bell() {}
    // The rows of the window, what a screen that fills it may use.
    virtual int window_rows() { return CONSOLE_ROWS; }
    // Whether the keyboard has PgUp and PgDn (a vt100 has neither).
    virtual bool has_paging_keys() { return true; }
    // No colours: marks by reverse video, emphasis by bold.
    virtual bool monochrome() { return false; }
    // Drops input typed but not read yet.
    virtual void flush_typeahead() {}
    // RESIZE events on or off.
    virtual void resize_events(bool on) { (void)on; }
    virtual void sleep_ms(int ms) { (void)ms; }
    // Gives the terminal back in its normal state; safe to call twice.
    virtual void restore() {}
};

// The back end in use; a null one (presents nothing, has no input) until
// one is set.  The caller keeps ownership.
void console_set_backend(ConsoleBackend *backend);
ConsoleBackend *console_backend();
