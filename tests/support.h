// What every test shares: a fixture that puts the puzzle state, the
// console and the random generator back to their start, with a scripted
// back end in place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/script.h"
#include "state/state.h"

class GridgenTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs fn until it returns or the script runs out; true when it
    // returned by itself.
    template <class F> bool run(F fn)
    {
        try {
            fn();
            return true;
        } catch (const ScriptExhausted &) {
            return false;
        }
    }

    // Makes a fresh directory /tmp/gridgen-<name>-XXXXXX the current one
    // for the rest of the test; TearDown leaves and removes it.
    std::filesystem::path enter_scratch_dir(const char *name);

    ScriptBackend script;

  private:
    std::filesystem::path scratch_dir, scratch_old_cwd;
};

// Text of the row at r from column x, n cells, as UTF-8.
std::string screen_at(int x, int r, int n);
