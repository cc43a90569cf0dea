// The one way a fallible call reports: success, or the reason it failed in
// words that can be shown to the user as they stand.
#pragma once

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

// A value from outside (a variable, an argument) as a message quotes it:
// in double quotes, so that blanks show; control bytes as '?', so that it
// cannot move the cursor; cut after 32 bytes, so that it leaves the rest of
// the message on the screen.
inline std::string status_quoted(const std::string &value)
{
    constexpr std::size_t most = 32;
    std::size_t n = value.size() <= most ? value.size() : most;
    while (n < value.size() && n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
        --n; // not inside a UTF-8 character
    std::string out = "\"";
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(value[k]);
        out += c < 0x20 || c == 0x7F ? '?' : value[k];
    }
    return out + (n < value.size() ? "...\"" : "\"");
}
