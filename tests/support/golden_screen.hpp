#pragma once
// Golden screens: the whole 80 x 25 screen (characters, attributes, cursor) compared with a file
// tests/golden/screens/NAME.screen, so that a changed row or colour anywhere is caught.
//
// A screen that differs fails the test with the rows that differ, expected against actual, and
// leaves the whole actual screen as NAME.screen.actual in the test's working directory.
//
// To write (or rewrite) the golden files instead of comparing, run the tests with
//   KELMORIX_UPDATE_GOLDEN=1 kelmorix_tests --gtest_filter='GoldenScreen*'
// and then read every changed file before it is kept: the file is only as right as the screen
// it was taken from.

#include <string>
#include <string_view>

#include "screen/screen.hpp"

namespace kx::test {

// The screen as readable text: a ruler and the 25 rows in UTF-8 between bars; a legend of the
// attributes used (one character each); the 25 rows of legend characters; the cursor.
std::string RenderScreen(const Screen& screen);

// The rows of two rendered screens that differ, each with the expected and the actual line and
// a line of carets under the columns that changed; empty when they are the same.
std::string ScreenDifference(std::string_view expected, std::string_view actual);

// Compares the screen with tests/golden/screens/NAME.screen as a gtest check (or rewrites the
// file when KELMORIX_UPDATE_GOLDEN=1).
void ExpectScreenMatchesGolden(const Screen& screen, std::string_view name);

}  // namespace kx::test
