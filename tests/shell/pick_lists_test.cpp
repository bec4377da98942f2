/*
 * Runs the file list and the entries list against real files in the session's directory. FileList
 * and EntryList each wrap a Session: Open plays keys until they run out and leaves the drawn list
 * on the screen, while Run plays a script to its end and returns the choice. Every call builds the
 * list afresh, so a test that looks first and chooses later has to replay its keys from the start.
 * Positions count from 1 and include the fixed choices at the top of the list.
 */
#include "shell/pick_lists.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/script_terminal.hpp"
#include "shell/regatta_files.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Joins n copies of a key name; zero gives an empty script.
std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// Drops trailing blanks and keeps leading ones, which are part of choices such as " CANCEL". For a
// text of blanks alone the search gives npos, adding 1 wraps to 0, and everything is erased.
std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Pads to three digits, so 7 with prefix "R" gives "R007" and character order agrees with number
// order. k may have at most three digits.
std::string Numbered(const char* prefix, int k) {
  std::string n = std::to_string(k);
  return prefix + std::string(3 - n.size(), '0') + n;
}

// The regatta choice's list: box at columns 55..70, list lines on rows 7..22.
struct FileList {
  Session s;
  // The files are empty because these tests depend on names alone.
  explicit FileList(const std::vector<std::string>& files) {
    for (const auto& f : files) s.WriteFile(f, {});
  }
  // Needs a script that ends in a choice or Esc; if the keys run out first, ScriptEnded escapes
  // and fails the test.
  PickResult Run(std::string_view keys) {
    s.Keys(keys);
    return FilePickList(s.p(), "*.rac", 55, 6, 23, true);
  }
  // Needs a script that does not finish the list, as a normal return fails the expectation.
  void Open(std::string_view keys) {
    s.Keys(keys);
    EXPECT_THROW(FilePickList(s.p(), "*.rac", 55, 6, 23, true), ScriptEnded);
  }
  std::string Line(int row) { return Trimmed(s.p().screen.Text(row, 57, 13)); }
  // Finds the bar by its colour in column 56, just left of the names. Returns 0, which is no list
  // row, when nothing is highlighted.
  int BarRow() {
    for (int row = 7; row <= 22; ++row)
      if (s.p().screen.At(row, 56).attr == HighlightAttr) return row;
    return 0;
  }
};

TEST(FilePickList, ListsBaseNamesInCharacterOrder) {
  FileList list({"Spring90.rac", "SPRING.RAC", "autumn.rac", "X.RAC", "notes.txt", "rac", ".rac",
                 "old.rac.bak"});
  // Its name matches the pattern, so its absence below shows that directories are skipped.
  std::filesystem::create_directory(list.s.dir() / "folder.rac");  // not an ordinary file
  list.Open("");
  // Capitals sort before small letters, so "X" comes before "autumn" and "SPRING" before
  // "Spring90". A bare ".rac" has no base name and is left out.
  const std::vector<std::string> expected = {" CANCEL",  " NEW", "SPRING",
                                             "Spring90", "X",    "autumn"};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(list.Line(7 + static_cast<int>(i)), expected[i]) << "line " << i + 1;
  EXPECT_EQ(list.Line(13), "");
  EXPECT_EQ(list.BarRow(), 7);
}

TEST(FilePickList, TypeAheadFindsNamesAsSpelled) {
  struct Case {
    std::vector<std::string> files;
    const char* keys;
    // A typed match is brought to the top line, hence row 7 in those cases, while Down moves the
    // bar and leaves the list in place.
    int bar_row;       // where the bar is before Enter
    const char* line;  // and the name it shows
    // CANCEL is 1 and NEW is 2, so the first file name is 3.
    int position;
  };
  const std::vector<std::string> seasons = {"Spring90.rac", "SPRING.RAC", "summer.rac",
                                            "autumn.rac"};
  const Case cases[] = {
      {seasons, "SP", 7, "SPRING", 3},
      {seasons, "SPRING9", 7, "Spring90", 4},
      {{"Spring90.rac", "Autumn.rac"}, "SP", 7, "Spring90", 4},
      {seasons, "SP{Bksp}", 7, "SPRING", 3},
      {seasons, "SU{Bksp}", 7, "SPRING", 3},  // "S" again
      {seasons, "SP{Bksp}{Bksp}", 7, " CANCEL", 1},
      {seasons, "{Down}{Down}{Down}{Space}", 7, " CANCEL", 1},
      {seasons, "au", 7, "autumn", 5},  // before "summer": lower case sorts after capitals
      {seasons, "{Down}{Down}", 9, "SPRING", 3},
      {seasons, "{Down}{Down}Q", 7, "SPRING", 3},  // no match: the bar keeps its item
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    FileList list(k.files);
    list.s.p().screen.TextAttr = 48;
    list.Open(k.keys);
    EXPECT_EQ(list.BarRow(), k.bar_row);
    EXPECT_EQ(list.Line(k.bar_row), k.line);
    EXPECT_EQ(list.s.p().screen.At(k.bar_row, 60).attr, HighlightAttr);
    // Replays the same keys with Enter added, so the line under the bar and the returned choice
    // are checked for the same state.
    const PickResult r = list.Run(std::string(k.keys) + "{Enter}");
    EXPECT_EQ(r.position, k.position);
    EXPECT_EQ(r.text, k.line);
  }
}

TEST(FilePickList, EscChoosesNothing) {
  FileList list({"Spring90.rac"});
  const PickResult r = list.Run("{Down}{Down}{Esc}");
  EXPECT_EQ(r.text, "");
  // No item has position 0, so it can stand for "nothing chosen".
  EXPECT_EQ(r.position, 0);
}

TEST(FilePickList, DownOnTheLastLineScrollsTheListUp) {
  std::vector<std::string> files;
  for (int k = 1; k <= 20; ++k) files.push_back(Numbered("R", k) + ".rac");
  FileList list(files);
  // The box shows 16 lines. Fifteen Downs reach the last, R014, after CANCEL, NEW and 13 other
  // names, without scrolling. The sixteenth scrolls by one line and puts NEW at the top.
  list.Open(Repeat("{Down}", 15));
  EXPECT_EQ(list.Line(22), "R014");
  EXPECT_EQ(list.Line(7), " CANCEL");
  list.Open(Repeat("{Down}", 16));
  EXPECT_EQ(list.BarRow(), 22);
  EXPECT_EQ(list.Line(22), "R015");
  EXPECT_EQ(list.Line(21), "R014");
  EXPECT_EQ(list.Line(7), " NEW");
  EXPECT_EQ(list.Run(Repeat("{Down}", 16) + "{Enter}").text, "R015");
}

TEST(FilePickList, MoreMarkerInTheBottomBorder) {
  struct Case {
    int names;
    bool more;
  };
  // Sixteen lines less CANCEL and NEW leave room for 14 names, so 14 and 15 are the two sides of
  // the limit.
  for (const Case& k : {Case{20, true}, Case{14, false}, Case{15, true}, Case{0, false}}) {
    SCOPED_TRACE(k.names);
    std::vector<std::string> files;
    for (int n = 1; n <= k.names; ++n) files.push_back(Numbered("R", n) + ".rac");
    FileList list(files);
    list.Open("");
    // Sixteen columns, both corners included, so a marker that shifted or shortened the border
    // would show.
    const std::string border = list.s.p().screen.Text(23, 55, 16);
    EXPECT_EQ(border, k.more ? "\xC0\xC4\xC4\xC4\xC4 more \xC4\xC4\xC4\xC4\xD9"
                             : "\xC0" + std::string(14, '\xC4') + "\xD9");
  }
}

TEST(FilePickList, MoreFilesThanTheListHolds) {
  std::vector<std::string> files;
  for (int k = 1; k <= 90; ++k) files.push_back(Numbered("N", k) + ".rac");
  FileList list(files);
  list.Open("");  // the message comes first and waits for a key
  bool told = false;
  for (int row = 1; row <= 25; ++row)
    told = told || list.s.Row(row).find("There are 90 files") != std::string::npos;
  EXPECT_TRUE(told);

  // The first 83 names are listed; N084 and up are not, and nothing runs past the table.
  EXPECT_EQ(list.Run("{Space}N083{Enter}").text, "N083");
  // "N08" moves the bar to N080, and the 4 then matches nothing, so the bar stays there.
  EXPECT_EQ(list.Run("{Space}N084{Enter}").text, "N080");
  // More Downs than there are lines: the bar must stop at position 100. With 2 fixed choices and
  // 83 names, positions 86 to 100 are blank fillers.
  const PickResult last = list.Run("{Space}" + Repeat("{Down}", 150) + "{Enter}");
  EXPECT_EQ(last.position, 100);
  EXPECT_EQ(last.text, std::string(8, ' '));
}

TEST(FilePickList, EightyThreeFilesNeedNoMessage) {
  std::vector<std::string> files;
  for (int k = 1; k <= 83; ++k) files.push_back(Numbered("N", k) + ".rac");
  FileList list(files);
  // No Space leads here. If the message did appear, it would take the "N" and the search would go
  // wrong.
  EXPECT_EQ(list.Run("N083{Enter}").text, "N083");
  EXPECT_TRUE(list.s.terminal().Empty());
}

// Entries file "REG.fin" with one record per sail number and racer name.
struct EntryList {
  Session s;
  // Encodes one 1-based record per pair and joins them with no header. RegattaName has to be set
  // because the list derives the file name from it.
  explicit EntryList(const std::vector<std::pair<std::string, std::string>>& entries) {
    s.model().RegattaName = "REG";
    Bytes all;
    uint8_t record[EntryRecord::Size];
    int number = 0;
    for (const auto& [sail, name] : entries) {
      Entry e;
      e.SailNumber = sail;
      e.RacerName = name;
      e.EntryClass = 1;
      EntryRecord::Encode(e, ++number, record);
      all.insert(all.end(), record, record + EntryRecord::Size);
    }
    s.WriteFile("REG.fin", all);
  }
  // Returns a position rather than a text: RETURN is 1 and record n is n + 1.
  int Run(std::string_view keys, bool by_name = false) {
    s.Keys(keys);
    return EntryPickList(s.p(), by_name);
  }
  void Open(std::string_view keys, bool by_name = false) {
    s.Keys(keys);
    EXPECT_THROW(EntryPickList(s.p(), by_name), ScriptEnded);
  }
  std::string Line(int row) { return Trimmed(s.p().screen.Text(row, 65, 10)); }
};

// Mixed case, so that typing "CAN" must find "can 7".
const std::vector<std::pair<std::string, std::string>> Fleet = {
    {"USA 12", "Alpha"}, {"can 7", "Bravo"}, {"GBR 3", "Charlie"}};

TEST(EntryPickList, PositionsOfTheChoices) {
  struct Case {
    const char* keys;
    bool by_name;
    int position;
  };
  // Three records fill positions 2 to 4, so four Downs land on the end marker and five on a
  // filler. Both give 0, the same as Esc.
  const Case cases[] = {
      {"{Enter}", false, 1},        // RETURN
      {"{Down}{Enter}", false, 2},  // the first record
      {"CAN{Enter}", false, 3},     // typed, any case
      {"GB{Enter}", false, 4},
      {"CH{Enter}", true, 4},                               // by name
      {"{Down}{Down}{Down}{Down}{Enter}", false, 0},        // the end marker
      {"{Down}{Down}{Down}{Down}{Down}{Enter}", false, 0},  // a filler
      {"{Down}{Esc}", false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    EntryList list(Fleet);
    EXPECT_EQ(list.Run(k.keys, k.by_name), k.position);
    EXPECT_TRUE(list.s.terminal().Empty());
  }
}

TEST(EntryPickList, DrawsSailNumbersOrNamesInItsBox) {
  for (bool by_name : {false, true}) {
    SCOPED_TRACE(by_name);
    EntryList list(Fleet);
    list.Open("", by_name);
    const auto& screen = list.s.p().screen;
    EXPECT_EQ(screen.At(6, 62).ch, 0xDA);  // one column left of 63
    EXPECT_EQ(screen.At(6, 75).ch, 0xBF);
    EXPECT_EQ(screen.At(3, 62).ch, 0xDA);  // the typed-text box
    EXPECT_EQ(screen.At(3, 75).ch, 0xBF);
    EXPECT_EQ(screen.Text(22, 62, 14), "\xC0" + std::string(12, '\xC4') + "\xD9");  // no marker
    EXPECT_EQ(list.Line(7), " RETURN");
    EXPECT_EQ(screen.At(7, 64).attr, HighlightAttr);
    EXPECT_EQ(list.Line(8), by_name ? "Alpha" : "USA 12");
    EXPECT_EQ(list.Line(10), by_name ? "Charlie" : "GBR 3");
    EXPECT_EQ(list.Line(11), " *  *  *");
    // The cursor waits in the typed-text box, not on the bar.
    EXPECT_EQ(screen.WhereX(), 64);
    EXPECT_EQ(screen.WhereY(), 4);
  }
}

TEST(EntryPickList, FirstPageLeavesItsLastLineEmpty) {
  std::vector<std::pair<std::string, std::string>> many;
  for (int k = 1; k <= 20; ++k) many.emplace_back(Numbered("S", k), "");
  EntryList list(many);
  list.Open("");
  // RETURN is on row 7 and S001 on row 8, which puts S013 on row 20. Row 21 stays blank until the
  // fourteenth Down brings the bar there.
  EXPECT_EQ(list.Line(20), "S013");
  EXPECT_EQ(list.Line(21), "");
  list.Open(Repeat("{Down}", 14));
  EXPECT_EQ(list.Line(21), "S014");
}

TEST(EntryPickList, TypedTextStaysOnShowAfterUp) {
  EntryList list(Fleet);
  // Up forgets the typed letters but does not wipe them, so they are still visible with the cursor
  // back at the start. Down wipes them.
  list.Open("GB{Up}");
  EXPECT_EQ(list.s.p().screen.Text(4, 64, 2), "GB");
  EXPECT_EQ(list.s.p().screen.WhereX(), 64);  // though nothing is typed any more
  list.Open("GB{Down}");
  EXPECT_EQ(list.s.p().screen.Text(4, 64, 2), "  ");
}

TEST(EntryPickList, CreatesAMissingEntriesFile) {
  // The entries file does not exist yet, so the list holds no records and one Down already reaches
  // the end marker.
  Session s("{Down}{Enter}");
  s.model().RegattaName = "NEWREG";
  EXPECT_EQ(EntryPickList(s.p(), false), 0);  // the end marker right after RETURN
  EXPECT_TRUE(s.Exists("NEWREG.fin"));
  EXPECT_TRUE(s.ReadFile("NEWREG.fin").empty());
}

TEST(EntryPickList, MoreRecordsThanTheListHolds) {
  std::vector<std::pair<std::string, std::string>> many;
  for (int k = 1; k <= 125; ++k) many.emplace_back(Numbered("S", k), "");
  EntryList list(many);
  list.Open("");
  bool told = false;
  for (int row = 1; row <= 25; ++row)
    told = told || list.s.Row(row).find("125 records") != std::string::npos;
  EXPECT_TRUE(told);
  // The list holds 122 records, so S122 is the last one, at position 123.
  EXPECT_EQ(list.Run("{Space}S122{Enter}"), 123);
  EXPECT_EQ(list.Run("{Space}S123{Enter}"), 121);  // not listed: the bar stays on S120
  // From RETURN at position 1, 123 Downs lead to position 124, right after the last listed record.
  EXPECT_EQ(list.Run("{Space}" + Repeat("{Down}", 123) + "{Enter}"), 0);  // the end marker
}

}  // namespace
}  // namespace kx
