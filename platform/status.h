// The one way a fallible call reports: success, or the reason it failed in
// words that can be shown to the user as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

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
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c < 0x20 || c == 0x7F)
        return 0;
    if (c < 0x80)
        return 1;
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || k + n > text.size())
        return 0;
    char32_t value = c & (0x7F >> n);
    for (std::size_t m = 1; m < n; ++m) {
        const unsigned char t = static_cast<unsigned char>(text[k + m]);
        if ((t & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (t & 0x3F);
    }
    const bool overlong = (n == 3 && value < 0x800) || (n == 4 && value < 0x10000);
    const bool c1 = value >= 0x80 && value < 0xA0;
    if (overlong || c1 || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF)
        return 0;
    return n;
}

// Text from outside (a file name, an argument, a value of the environment,
// a library's message) as standard error shows it: each byte that could
// act on the terminal as \xNN, the rest as it is.
inline std::string status_shown(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (std::size_t n = status_printable_at(text, k)) {
            out.append(text, k, n);
            k += n;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[k++]);
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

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
    const std::string cut = value.substr(0, n);
    std::string out = "\"";
    for (std::size_t k = 0; k < cut.size();) {
        if (std::size_t len = status_printable_at(cut, k)) {
            out.append(cut, k, len);
            k += len;
        } else {
            out += '?';
            ++k;
        }
    }
    return out + (n < value.size() ? "...\"" : "\"");
}
