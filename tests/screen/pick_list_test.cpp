#include "screen/pick_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/script_terminal.hpp"

namespace kx {
namespace {

// The file list's geometry: box at columns 55..70, rows 6..23, list lines on rows 7..22.
PickListSpec FileLike() {
  PickListSpec spec;
  spec.left = 55;
  spec.top = 6;
  spec.bottom = 23;
  spec.box_width = 16;
  spec.bar_width = 13;
  spec.typed_box_col = 55;
  spec.typed_box_width = 16;
  spec.typed_text_col = 57;
  spec.typed_capacity = 10;
  spec.item_capacity = 100;
  spec.filler = std::string(8, ' ');
  return spec;
}

const std::vector<std::string> Seasons = {" CANCEL",     " NEW",   "AUTUMN", "SPRING",
                                          "Spring90",    "SUMMER", "HARBOR", "ABCDEFGHIJ1",
                                          "ABCDEFGHIJK", "WINTER"};

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int k = 1; k <= n; ++k) items.push_back((k < 10 ? "R0" : "R") + std::to_string(k));
  return items;
}

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

struct PickListTest : testing::Test {
  ScriptTerminal t;
  MemoryPrinter printer;
  ScreenContext c{t, printer};
  PickListSpec spec = FileLike();
  std::vector<std::string> items = Seasons;

  PickResult Run(std::string_view keys) {
    t.Push(keys);
    return PickList(c, spec, items);
  }
  // Runs until the keys run out, so the test can look at the list while it is open.
  void Open(std::string_view keys) {
    t.Push(keys);
    EXPECT_THROW(PickList(c, spec, items), ScriptEnded);
  }
  // The item text on a list line (the bar's leading space left out).
  std::string Line(int row) const { return Trimmed(c.screen.Text(row, 57, 13)); }
  // The list line the bar is on, 0 when there is none.
  int BarRow() const {
    int found = 0;
    for (int row = spec.top + 1; row < spec.bottom; ++row)
      if (c.screen.At(row, spec.left + 1).attr == HighlightAttr) {
        EXPECT_EQ(found, 0) << "two bars";
        found = row;
      }
    return found;
  }
};

TEST_F(PickListTest, ChoosesByArrowsAndTypeAhead) {
  struct Case {
    const char* keys;
    const char* text;
    int position;
  };
  const Case cases[] = {
      {"{Enter}", " CANCEL", 1},
      {"{Down}{Down}{Enter}", "AUTUMN", 3},
      {"{Up}{Enter}", " CANCEL", 1},
      {"SP{Enter}", "SPRING", 4},
      {"sp{Enter}", "SPRING", 4},         // typed letters are upper-cased
      {"SPRING9{Enter}", "Spring90", 5},  // and names compare without regard to case
      {"SU{Enter}", "SUMMER", 6},
      {"SU{Bksp}{Enter}", "SPRING", 4},              // back to what "S" finds
      {"SP{Bksp}{Bksp}{Enter}", " CANCEL", 1},       // an empty text finds the first item
      {"{Down}{Down}{Space}{Enter}", " CANCEL", 1},  // the special items begin with a space
      {"{Down}{Down}Q{Enter}", "AUTUMN", 3},         // no match leaves the bar on its item
      {"W{Down}{Up}{Enter}", "WINTER", 10},
      {"H{Enter}", "HARBOR", 7},  // a plain "H" is a letter, not Up
      {"SUMMER{Down}{Enter}", "HARBOR", 7},
      {"ABCDEFGHIJK{Enter}", "ABCDEFGHIJ1", 8},  // the eleventh letter does not fit
      {"{Esc}", "", 0},
      {"SP{Down}{Esc}", "", 0},
      {"{F1}{Left}{Tab}{Enter}", " CANCEL", 1},  // keys of no meaning here change nothing
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    ScriptTerminal term(k.keys);
    ScreenContext context(term, printer);
    const PickResult r = PickList(context, spec, items);
    EXPECT_EQ(r.text, k.text);
    EXPECT_EQ(r.position, k.position);
    EXPECT_TRUE(term.Empty());
  }
}

TEST_F(PickListTest, DrawsBoxesItemsAndBar) {
  c.screen.TextAttr = 48;
  Open("");
  const std::string h(14, '\xC4');
  EXPECT_EQ(c.screen.Text(3, 55, 16), "\xDA" + h + "\xBF");
  EXPECT_EQ(c.screen.Text(4, 55, 16), "\xB3" + std::string(14, ' ') + "\xB3");
  EXPECT_EQ(c.screen.Text(5, 55, 16), "\xC0" + h + "\xD9");
  EXPECT_EQ(c.screen.At(4, 60).attr, 48);  // the typed-text box takes the caller's TextAttr
  EXPECT_EQ(c.screen.Text(6, 55, 16), "\xDA" + h + "\xBF");
  EXPECT_EQ(c.screen.Text(23, 55, 16), "\xC0" + h + "\xD9");  // 10 items fit: no marker
  for (int row = 7; row <= 22; ++row) {
    EXPECT_EQ(c.screen.At(row, 55).ch, 0xB3);
    EXPECT_EQ(c.screen.At(row, 70).ch, 0xB3);
    EXPECT_EQ(c.screen.At(row, 70).attr, 31);
  }
  EXPECT_EQ(c.screen.Text(7, 56, 14), "  CANCEL      ");
  EXPECT_EQ(c.screen.At(7, 56).attr, HighlightAttr);
  EXPECT_EQ(c.screen.At(7, 69).attr, HighlightAttr);
  EXPECT_EQ(Line(9), "AUTUMN");
  EXPECT_EQ(c.screen.At(9, 57).attr, 15);
  EXPECT_EQ(Line(16), "WINTER");
  EXPECT_EQ(Line(17), "");  // fillers
  EXPECT_EQ(c.screen.WhereX(), 57);
  EXPECT_EQ(c.screen.WhereY(), 4);
}

TEST_F(PickListTest, TypedTextShowsInItsBoxAndIsBlankedByTheArrows) {
  c.screen.TextAttr = 48;
  Open("sp");
  EXPECT_EQ(c.screen.Text(4, 56, 14), " SP           ");
  EXPECT_EQ(c.screen.At(4, 57).attr, 48);
  EXPECT_EQ(c.screen.WhereX(), 59);
  EXPECT_EQ(c.screen.WhereY(), 4);
  // The page now starts at the item found, with the bar on the first line.
  EXPECT_EQ(BarRow(), 7);
  EXPECT_EQ(Line(7), "SPRING");
  EXPECT_EQ(Line(8), "Spring90");

  Open("sp{Bksp}");
  EXPECT_EQ(c.screen.Text(4, 56, 14), " S            ");
  Open("sp{Down}");
  EXPECT_EQ(c.screen.Text(4, 56, 14), std::string(14, ' '));
  EXPECT_EQ(c.screen.WhereX(), 57);

  // Some lists keep the old letters on show after Up, though the typed text is gone.
  spec.blank_typed_on_up = false;
  Open("SP{Up}");
  EXPECT_EQ(c.screen.Text(4, 56, 14), " SP           ");
  EXPECT_EQ(c.screen.WhereX(), 57);
  Open("SP{Up}{Down}");
  EXPECT_EQ(c.screen.Text(4, 56, 14), std::string(14, ' '));
}

TEST_F(PickListTest, ScrollsByOneLineAtTheEdgesOfTheBox) {
  items = Numbered(20);
  Open(Repeat("{Down}", 15));
  EXPECT_EQ(BarRow(), 22);
  EXPECT_EQ(Line(22), "R16");
  EXPECT_EQ(Line(7), "R01");

  Open(Repeat("{Down}", 16));
  EXPECT_EQ(BarRow(), 22);
  EXPECT_EQ(Line(22), "R17");  // the new item is drawn under the bar
  EXPECT_EQ(Line(21), "R16");
  EXPECT_EQ(c.screen.At(21, 57).attr, 15);
  EXPECT_EQ(Line(7), "R02");                // everything moved up a line
  EXPECT_EQ(c.screen.At(22, 70).ch, 0xB3);  // the frame does not move

  const std::string down_up = Repeat("{Down}", 16) + Repeat("{Up}", 16);
  Open(down_up);
  EXPECT_EQ(BarRow(), 7);
  EXPECT_EQ(Line(7), "R01");  // scrolled down again at the top
  EXPECT_EQ(Line(8), "R02");
  EXPECT_EQ(Line(22), "R16");
  Open(down_up + "{Up}{Up}");
  EXPECT_EQ(BarRow(), 7);
  EXPECT_EQ(Line(7), "R01");
  EXPECT_EQ(Line(8), "R02");
}

TEST_F(PickListTest, StopsAtTheLastItem) {
  struct Case {
    int names, fillers, downs;
    int position, bar_row;
  };
  const Case cases[] = {
      {20, 15, 60, 35, 22},  // a full box: the bar stays on the last filler
      {3, 2, 10, 5, 11},     // fewer items than lines: it never leaves the items
      {3, 0, 5, 3, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.names);
    items = Numbered(k.names);
    spec.filler_count = k.fillers;
    const std::string keys = Repeat("{Down}", k.downs);
    Open(keys);
    EXPECT_EQ(BarRow(), k.bar_row);
    const PickResult r = Run(keys + "{Enter}");
    EXPECT_EQ(r.position, k.position);
    EXPECT_EQ(r.text, k.position > k.names ? spec.filler : items[k.position - 1]);
  }
}

TEST_F(PickListTest, TypeAheadNearTheEndKeepsTheBarOnTheItemFound) {
  items = Numbered(20);
  spec.filler_count = 0;  // no fillers: the page cannot start at the item found
  Open("R2");
  EXPECT_EQ(BarRow(), 22);
  EXPECT_EQ(Line(22), "R20");
  EXPECT_EQ(Line(7), "R05");
  EXPECT_EQ(Run("R2{Enter}").text, "R20");
}

TEST_F(PickListTest, MoreMarkerWhenTheNamesOverflowTheFirstPage) {
  struct Case {
    int items;
    bool one_less;
    PickListSpec::Marker marker;
    const char* bottom;  // columns 60..67 of the bottom border
  };
  const Case cases[] = {
      {16, false, PickListSpec::Marker::More, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
      {17, false, PickListSpec::Marker::More, " more \xC4\xC4"},
      {15, true, PickListSpec::Marker::More, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
      {16, true, PickListSpec::Marker::More, " more \xC4\xC4"},
      {16, true, PickListSpec::Marker::MoreWide, "  more  "},
      {40, false, PickListSpec::Marker::None, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.items);
    items = Numbered(k.items);
    spec.first_page_one_less = k.one_less;
    spec.marker = k.marker;
    Open("");
    EXPECT_EQ(c.screen.Text(23, 60, 8), k.bottom);
    EXPECT_EQ(c.screen.At(23, 55).ch, 0xC0);
    EXPECT_EQ(c.screen.At(23, 70).ch, 0xD9);
    EXPECT_EQ(c.screen.At(23, 61).attr, 31);
    EXPECT_EQ(Line(22), k.one_less ? "" : "R16");  // one line less on the first page
    EXPECT_EQ(Line(21), "R15");
  }
}

TEST_F(PickListTest, BoxGeometryOfTheMembers) {
  struct Case {
    int left, box_width, offset, bar_width;
    int bar_last_col;  // the last column the bar covers
  };
  const Case cases[] = {
      {55, 16, 0, 13, 69},   // files
      {45, 29, 0, 25, 71},   // skippers
      {55, 19, 0, 17, 72},   // handicaps: the bar is kept inside the frame
      {63, 14, -1, 10, 74},  // entries: box from column 62
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.left * 100 + k.box_width);
    c.screen.ClrScr();
    spec.left = k.left;
    spec.box_width = k.box_width;
    spec.box_left_offset = k.offset;
    spec.bar_width = k.bar_width;
    items = Numbered(30);
    Open("");
    const int box_left = k.left + k.offset, box_right = box_left + k.box_width - 1;
    EXPECT_EQ(c.screen.At(6, box_left).ch, 0xDA);
    EXPECT_EQ(c.screen.At(6, box_right).ch, 0xBF);
    EXPECT_EQ(c.screen.At(7, box_right).ch, 0xB3);
    EXPECT_EQ(c.screen.At(7, box_right).attr, 31);
    EXPECT_EQ(c.screen.At(7, k.left + 1).attr, HighlightAttr);
    EXPECT_EQ(c.screen.At(7, k.bar_last_col).attr, HighlightAttr);
    EXPECT_EQ(c.screen.Text(7, k.left + 2, 3), "R01");
    EXPECT_EQ(c.screen.Text(8, k.left + 2, 3), "R02");  // lines and bar line up
  }
}

TEST_F(PickListTest, ClearsBelowTheBoxOnlyWhenAsked) {
  for (bool clear : {true, false}) {
    SCOPED_TRACE(clear);
    for (int row = 1; row <= 25; ++row) c.screen.WriteAt(std::string(80, 'x'), row, 1, 0x1E);
    spec.clear_area = clear;
    Open("");
    EXPECT_EQ(c.screen.Text(24, 55, 16),
              clear ? "x" + std::string(13, ' ') + "xx" : std::string(16, 'x'));
    EXPECT_EQ(c.screen.At(24, 60).attr, clear ? 7 : 0x1E);
    EXPECT_EQ(c.screen.Text(23, 54, 1), "x");  // left of the box nothing changes
  }
}

TEST_F(PickListTest, NeverHoldsMoreThanItsCapacity) {
  items = Numbered(30);
  spec.item_capacity = 20;  // 15 fillers leave room for 5 items
  EXPECT_EQ(Run("R05{Enter}").text, "R05");
  EXPECT_EQ(Run("R06{Enter}").text, "R01");  // left out: the bar stays where "R0" put it
  const PickResult r = Run(Repeat("{Down}", 40) + "{Enter}");
  EXPECT_EQ(r.position, 20);
  EXPECT_EQ(r.text, spec.filler);
}

TEST_F(PickListTest, ResultIsCutTo44Characters) {
  items = {std::string(50, 'L')};
  EXPECT_EQ(Run("{Enter}").text, std::string(44, 'L'));
}

TEST(UpperCaseCp437, LettersWithAnUpperCaseInTheCodePage) {
  EXPECT_EQ(UpperCaseCp437('a'), 'A');
  EXPECT_EQ(UpperCaseCp437('z'), 'Z');
  EXPECT_EQ(UpperCaseCp437('5'), '5');
  EXPECT_EQ(UpperCaseCp437(0x94), 0x99);  // o umlaut
  EXPECT_EQ(UpperCaseCp437(0x86), 0x8F);  // a ring
  EXPECT_EQ(UpperCaseCp437(0x83), 0x83);  // a circumflex has none
}

}  // namespace
}  // namespace kx
