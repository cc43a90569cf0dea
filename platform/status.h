// The one way a fallible call reports: success, or the reason it failed in
// words that can be shown to the user as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/cp437.h"

class [[nodiscard]] Status
{
  public:
    Status() = default; // success

    // A failure; why says what went wrong (never empty).
    static Status fail(std::string why)
    {
        Status s;
        s.why_ = why.empty() ? std::string("unknown error") : std::move(why);
        return s;
    }

    bool ok() const { return why_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string &why() const { return why_; }

  private:
    std::string why_;
};

// The bytes of the character at text[k] when it is one a terminal shows
// as it is (well-formed UTF-8, no control character of C0, C1 or DEL); 0
// for a byte that could move the cursor or start a sequence.
inline std::size_t status_printable_at(const std::string &text, std::size_t k)
{
    std::size_t next = k;
    char32_t c;
    if (!utf8_next(text, next, c) || c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    return next - k;
}

// text with each byte that could act on the terminal as \xNN (hex) or
// as '?', the rest as it is.
inline std::string status_masked(const std::string &text, bool hex)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (std::size_t n = status_printable_at(text, k)) {
            out.append(text, k, n);
            k += n;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[k++]);
        if (hex)
            out += {'\\', 'x', digits[c >> 4], digits[c & 15]};
        else
            out += '?';
    }
    return out;
}

// Text from outside (a file name, an argument, a value of the environment,
// a library's message) as standard error shows it: each byte that could
// act on the terminal as \xNN, the rest as it is.
inline std::string status_shown(const std::string &text) { return status_masked(text, true); }

// A value from outside (a variable, an argument) as a message quotes it:
// in double quotes, so that blanks show; each byte that could act on the
// terminal as '?', so that it cannot move the cursor; cut after 32 bytes,
// so that it leaves the rest of the message on the screen.
inline std::string status_quoted(const std::string &value)
{
    constexpr std::size_t most = 32;
    std::size_t n = value.size() <= most ? value.size() : most;
    while (n < value.size() && n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
        --n; // not inside a UTF-8 character
    return '"' + status_masked(value.substr(0, n), false) + (n < value.size() ? "...\"" : "\"");
}
