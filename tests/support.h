// What every test shares: a fixture that puts the puzzle state, the
// console and the random generator back to their start, with a scripted
// back end in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/state.h"
#include "platform/console.h"
#include "platform/script.h"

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

    ScriptBackend script;
};

// Text of the row at r from column x, n cells, as UTF-8.
std::string screen_at(int x, int r, int n);
