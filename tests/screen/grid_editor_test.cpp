// The form editor's own rules, on a small plain form: two fields per row (width 5 at column
// 10, width 3 at column 20), table rows 1..5 on screen rows 3..7.

#include "screen/grid_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.hpp"

namespace kx {
namespace {

constexpr int kFirstCol = 10, kFirstWidth = 5, kSecondCol = 20, kSecondWidth = 3, kRows = 5;

// One form with its own key script. The constructor declares the fields and puts the cursor on row
// 1, field 1; a test may then change the texts, the cursor or the paging, but must do so before
// Run, which plays the whole script.
struct Form {
  explicit Form(std::string_view keys) : s(keys) {
    for (int r = 1; r <= kRows; ++r) {
      g.grid.Declare(r, 1, r + 2, kFirstCol, kFirstWidth);
      g.grid.Declare(r, 2, r + 2, kSecondCol, kSecondWidth);
    }
    g.editor.CurrentRow = 1;
    g.editor.CurrentField = 1;
  }
  // Runs the editor until a key ends the run (true) or the keys run out.
  bool Run() {
    // A script that runs dry throws ScriptEnded out of RunGrid, so outcome is not assigned and
    // keeps its old value, at first Escape. Check that Run returned true before relying on
    // outcome.
    try {
      outcome = RunGrid(s.p(), g, mode, 2, kRows, &paging);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  int Tones() { return s.terminal().Tones(); }
  const Cell& At(int row, int col) { return s.p().screen.At(row, col); }

  test::Session s;
  GridState g;
  PlainMode mode;
  GridPaging paging{1, 10};
  GridOutcome outcome = GridOutcome::Escape;
};

struct TypingCase {
  const char* initial;
  const char* keys;
  const char* expected;
  int tones;
};

class GridTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(GridTyping, EditsTheFieldInPlace) {
  const TypingCase& c = GetParam();
  // The added F2 ends the run, so each case returns from Run with Process and the field can be
  // read after its last key. F2 itself adds no tone to the count.
  Form f(std::string(c.keys) + "{F2}");
  f.g.grid.Text(1, 1) = c.initial;
  EXPECT_TRUE(f.Run()) << c.keys;
  EXPECT_EQ(f.g.grid.Text(1, 1).str(), c.expected) << c.keys;
  EXPECT_EQ(f.Tones(), c.tones) << c.keys;
  EXPECT_EQ(f.outcome, GridOutcome::Process) << c.keys;
}

// The field is five wide, which decides the full-field result: for "ABCDEFG" the first five
// letters fill it, F replaces E, then G replaces F, leaving "ABCDG". The last number is the count
// of tones: a delete with nothing to remove sounds one, while F1 and F7 are silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTyping,
    testing::Values(
        // At the first column one character is replaced by the typed one; of several, the first.
        TypingCase{"", "X", "X", 0}, TypingCase{"A", "B", "B", 0}, TypingCase{"ABC", "Z", "ZBC", 0},
        // Overtyping inside the text and appending at its end.
        TypingCase{"ABC", "{Right}Z", "AZC", 0}, TypingCase{"ABC", "{End}Z", "ABCZ", 0},
        TypingCase{"AB", "{End}{Home}Z", "ZB", 0},
        // A full field keeps the cursor on its last column: more characters replace the last.
        TypingCase{"", "ABCDEFG", "ABCDG", 0}, TypingCase{"ABCDE", "{End}Z", "ABCDE", 0},
        // Past the end the character is appended to what there is.
        TypingCase{"", "{Right}{Right}X", "X", 0},
        // Deleting.
        TypingCase{"AB", "{End}{Bksp}", "A", 0}, TypingCase{"ABC", "{Right}{Bksp}", "BC", 0},
        TypingCase{"ABC", "{Del}", "BC", 0}, TypingCase{"ABC", "{Right}{Del}", "AC", 0},
        TypingCase{"", "{Bksp}", "", 1}, TypingCase{"ABC", "{Bksp}", "ABC", 1},
        TypingCase{"", "{Del}", "", 1}, TypingCase{"AB", "{End}{Right}{Del}", "AB", 1},
        // Keys without meaning here.
        TypingCase{"", "{Tab}", "", 1}, TypingCase{"", "{F3}", "", 1},
        TypingCase{"", "{Ins}", "", 1}, TypingCase{"", "{F7}", "", 0},
        TypingCase{"", "{F1}", "", 0}));

// The script runs out on purpose here and in the next two tests: the screen then stays as the
// editor left it, whereas Esc would clear it.
TEST(GridEditor, EndOnAnEmptyFieldStaysOnItsFirstColumn) {
  Form f("{End}");
  f.Run();
  EXPECT_EQ(f.s.p().screen.WhereX(), kFirstCol);
  EXPECT_EQ(f.s.p().screen.WhereY(), 3);
}

TEST(GridEditor, DeletingBlanksTheFreedColumnAndKeepsTheCursor) {
  Form f("{Right}{Del}");
  f.g.grid.Text(1, 1) = "ABC";
  f.Run();
  // B is removed and C moves from column 12 to 11. The freed column 12 holds a space, while the
  // columns that were empty before still show underscores.
  EXPECT_EQ(f.s.p().screen.Text(3, kFirstCol, 5), "AC __");
  EXPECT_EQ(f.s.p().screen.WhereX(), kFirstCol + 1);
}

// Enter moves from field 1 to field 2 of the same row. The field left is shown again in the normal
// attribute with its text, and the highlight goes to the new one, empty and three columns wide.
TEST(GridEditor, HighlightsTheFieldUnderTheCursorAndShowsTheOneLeft) {
  Form f("AB{Enter}");
  f.Run();
  EXPECT_EQ(f.s.p().screen.Text(3, kFirstCol, 5), "AB___");
  EXPECT_EQ(f.At(3, kFirstCol).attr, NormalAttr);
  EXPECT_EQ(f.s.p().screen.Text(3, kSecondCol, 3), "___");
  EXPECT_EQ(f.At(3, kSecondCol).attr, HighlightAttr);
  EXPECT_EQ(f.s.p().screen.WhereX(), kSecondCol);
}

// The starting cell, the keys, the cell the cursor must end on, and the number of tones for moves
// that were refused.
struct MoveCase {
  int row, field;
  const char* keys;
  int to_row, to_field;
  int tones;
};

class GridPlainMoves : public testing::TestWithParam<MoveCase> {};

// None of these keys ends the run, so Run returns false each time and its result is not looked at;
// the cursor position is read from the editor state.
TEST_P(GridPlainMoves, FollowThePlainRules) {
  const MoveCase& c = GetParam();
  Form f(c.keys);
  f.g.editor.CurrentRow = c.row;
  f.g.editor.CurrentField = c.field;
  f.Run();
  EXPECT_EQ(f.g.editor.CurrentRow, c.to_row) << c.keys;
  EXPECT_EQ(f.g.editor.CurrentField, c.to_field) << c.keys;
  EXPECT_EQ(f.Tones(), c.tones) << c.keys;
}

// Right and Left go column by column and cross into the neighbouring field at its edge. From
// column 10, four Rights reach column 14 and the fifth enters field 2. In field 2 two Rights reach
// column 22 and the third is refused with a tone. Left on the very first column stays put
// silently, unlike Up on row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPlainMoves,
    testing::Values(MoveCase{1, 1, "{Enter}", 1, 2, 0}, MoveCase{1, 2, "{Enter}", 2, 1, 0},
                    MoveCase{5, 2, "{Enter}", 5, 2, 1}, MoveCase{5, 1, "{Enter}", 5, 2, 0},
                    MoveCase{1, 1, "{Up}", 1, 1, 1}, MoveCase{2, 2, "{Up}", 1, 2, 0},
                    MoveCase{4, 1, "{Down}", 5, 1, 0}, MoveCase{5, 1, "{Down}", 5, 1, 1},
                    MoveCase{1, 1, "{Right}{Right}{Right}{Right}{Right}", 1, 2, 0},
                    MoveCase{1, 2, "{Right}{Right}{Right}", 1, 2, 1},
                    MoveCase{1, 2, "{Left}", 1, 1, 0}, MoveCase{1, 1, "{Left}", 1, 1, 0},
                    MoveCase{1, 2, "{Right}{Left}{Left}", 1, 1, 0}));

// With two entries, the second Down reaches row 3 and raises the count to 3, the third reaches row
// 4 and raises it to 4. Going up does not lower it, and coming back down to row 4 does not raise
// it again.
TEST(GridEditor, EntryCountGrowsWhenTheCursorFirstMovesBelowTheLastEntry) {
  Form f("{Down}{Down}{Down}{Up}{Down}");
  f.paging.EntryCount = 2;
  f.Run();
  EXPECT_EQ(f.g.editor.CurrentRow, 4);
  EXPECT_EQ(f.paging.EntryCount, 4);
}

struct PageCase {
  int start;
  const char* key;
  int expected;
};

class GridPagingTest : public testing::TestWithParam<PageCase> {};

TEST_P(GridPagingTest, PageKeysEndTheRunAndTurnWithinTheEntryPages) {
  const PageCase& c = GetParam();
  Form f(c.key);
  f.paging.PageStart = c.start;
  // RunGrid is called directly because a page has twenty rows here, while Run passes kRows. The
  // result goes into a local variable, so the form's own outcome is not touched.
  const GridOutcome outcome = RunGrid(f.s.p(), f.g, f.mode, 2, 20, &f.paging);
  // The key is turned into a std::string because == on two char pointers would compare addresses,
  // not letters.
  EXPECT_EQ(outcome, std::string(c.key) == "{F9}" || std::string(c.key) == "{PgUp}"
                         ? GridOutcome::PageBack
                         : GridOutcome::PageForward)
      << c.key;
  EXPECT_EQ(f.paging.PageStart, c.start) << "the run itself turns no page";
  TurnPage(f.paging, outcome, 20);
  EXPECT_EQ(f.paging.PageStart, c.expected) << c.key;
}

// With twenty rows a page, starts go 1, 21, 41 and so on up to 101. Turning back from 1 or forward
// from 101 leaves the start as it is.
INSTANTIATE_TEST_SUITE_P(Cases, GridPagingTest,
                         testing::Values(PageCase{101, "{F10}", 101}, PageCase{81, "{PgDn}", 101},
                                         PageCase{1, "{F9}", 1}, PageCase{21, "{PgUp}", 1},
                                         PageCase{41, "{F9}", 21}, PageCase{1, "{F10}", 21}));

TEST(GridEditor, EachKeyThatEndsTheRunSaysWhatItWas) {
  struct Case {
    const char* keys;
    GridOutcome outcome;
  } cases[] = {
      {"AB{Esc}", GridOutcome::Escape},      {"{F2}", GridOutcome::Process},
      {"{CtrlEnter}", GridOutcome::Process}, {"{F6}", GridOutcome::StorePage},
      {"{F9}", GridOutcome::PageBack},       {"{PgDn}", GridOutcome::PageForward},
  };
  for (const Case& c : cases) {
    Form f(c.keys);
    ASSERT_TRUE(f.Run()) << c.keys;
    EXPECT_EQ(f.outcome, c.outcome) << c.keys;
  }
}

// The typed text lives in the grid, apart from the screen, so it outlasts the clearing. The page
// loop needs this: after Esc it still stores the page and then draws it again.
TEST(GridEditor, EscClearsTheScreenAndKeepsWhatWasTyped) {
  Form f("AB{Esc}");
  ASSERT_TRUE(f.Run());
  EXPECT_EQ(f.s.TrimmedRow(3), "");
  EXPECT_EQ(f.g.grid.Text(1, 1).str(), "AB");
}

TEST(GridEditor, F2AndCtrlEnterShowWorking) {
  for (const char* key : {"{F2}", "{CtrlEnter}"}) {
    Form f(key);
    ASSERT_TRUE(f.Run()) << key;
    EXPECT_NE(f.s.Row(10).find("Working!"), std::string::npos) << key;
  }
}

// Records what the page loop asks of a screen.
struct RecordingPages : GridPages {
  // Declares a single field per row, to match the field count of 1 that the tests hand to
  // RunPageLoop.
  void DrawPage(GridRun& run, int) override {
    ++draws;
    for (int r = 1; r <= kRows; ++r) run.grid().Declare(r, 1, r + 2, kFirstCol, kFirstWidth);
  }
  // Also puts the cursor on the first field, since the page loop tests pass in a GridState without
  // setting one.
  void LoadPage(GridRun& run, int page_start) override {
    loads.push_back(page_start);
    run.ed().CurrentRow = 1;
    run.ed().CurrentField = 1;
  }
  void StorePage(GridRun&, int page_start) override { stores.push_back(page_start); }
  void StoreAskedPage(GridRun&, int page_start) override { asked.push_back(page_start); }
  int draws = 0;
  std::vector<int> loads, stores, asked;
};

// F10 stores page 1 and turns by five rows to 6. F6 stores page 6 and also makes the asked-for
// store; Esc stores it once more; F2 stores and ends the loop. Each of the four runs has one draw,
// one load and one store.
TEST(GridPageLoop, PageKeysF6AndEscStoreAndRedrawUntilF2) {
  test::Session s("{F10}{F6}{Esc}{F2}");
  GridState g;
  GridPaging paging{1, 0};
  PlainMode mode;
  RecordingPages pages;
  RunPageLoop(s.p(), g, mode, pages, paging, 1, kRows);
  EXPECT_EQ(pages.draws, 4);
  EXPECT_EQ(pages.loads, (std::vector<int>{1, 6, 6, 6}));
  EXPECT_EQ(pages.stores, (std::vector<int>{1, 6, 6, 6}));
  EXPECT_EQ(pages.asked, (std::vector<int>{6}));
}

// A screen that is done once a run has been stored (the finish grid after a position was handed
// out) ends the loop on a page key too, and is not asked to store the page a second time.
TEST(GridPageLoop, AScreenThatIsDoneEndsTheLoopWhateverEndedTheRun) {
  // Done turns true with the first StorePage, so the loop must look at it after storing and before
  // acting on F6. A second round would find no keys left, as the script holds only F6.
  struct DonePages : RecordingPages {
    bool Done() override { return !stores.empty(); }
  };
  test::Session s("{F6}");
  GridState g;
  GridPaging paging{1, 0};
  PlainMode mode;
  DonePages pages;
  RunPageLoop(s.p(), g, mode, pages, paging, 1, kRows);
  EXPECT_EQ(pages.stores, (std::vector<int>{1}));
  EXPECT_TRUE(pages.asked.empty());
}

}  // namespace
}  // namespace kx
