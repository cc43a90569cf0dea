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
