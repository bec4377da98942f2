// The handicap menu through the scripted session: entering and modifying records, the list of
// yacht types to modify, the record form and the sort item.

#include "handicaps/handicap_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "handicaps/handicap_file.hpp"
#include "handicaps/handicap_fixture.hpp"
#include "screen/menus.hpp"

namespace kx {
namespace {

using test::HandicapRow;
using test::NumberedRows;
using test::ReadHandicapFile;
using test::Session;
using test::TypesInFile;
using test::WriteHandicapFile;

using Rows = std::vector<HandicapRow>;

// Rows are numbered from 1 to 25, as on the screen itself. The text is looked for row by row, so
// it has to stand whole within one row, which is why the tests below pass just part of a longer
// message.
bool OnScreen(const Session& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// Runs the menu until it returns; false when the keys ran out first.
bool RunMenu(Session& s) {
  // A session throws ScriptEnded when the menu asks for a key and none is left. False therefore
  // means that the menu is still waiting, with the screen as it stood at that moment, and the
  // tests use this to look at prompts. Other exceptions pass through and fail the test.
  try {
    HandicapMenu(s.p());
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

// --- The menu ----------------------------------------------------------------------------------

TEST(HandicapMenuScreen, ShowsItsTextsAndItemsWithTheBarOnTheFirst) {
  // Without keys the menu draws itself and stops at its first wait, so the screen can be examined
  // untouched.
  Session s;
  EXPECT_FALSE(RunMenu(s));
  EXPECT_EQ(s.TrimmedRow(2), "           PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE");
  EXPECT_EQ(s.TrimmedRow(4),
            "  The \"permanent\" handicap numbers (you can change them whenever you wish),");
  EXPECT_EQ(s.TrimmedRow(5), "  are retained in a file called \"Handicap.prm\".");
  EXPECT_EQ(s.TrimmedRow(12), "              1. ENTER Handicap Numbers for a NEW CLASS.");
  EXPECT_EQ(s.TrimmedRow(17), "               5. QUIT.");
  EXPECT_EQ(s.TrimmedRow(22), "  Press Enter to process:");
  // Item 1 is on row 12 and its text starts at column 15, after 14 spaces; row 13 holds item 2.
  // The two attributes together show that the bar covers the first item and not the next.
  EXPECT_EQ(s.p().screen.At(12, 15).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(13, 15).attr, NormalAttr);
  EXPECT_TRUE(s.Exists("Handicap.prm"));  // the list was loaded, the file created
}

// The first session ends at the prompt so that the screen can be read; the second adds the key
// that the prompt waits for and must then return.
TEST(HandicapMenuScreen, HashShowsTheVersionAndAPromptThenLeaves) {
  Session s("#");
  EXPECT_FALSE(RunMenu(s));
  EXPECT_EQ(s.Row(23).substr(0, 51), VersionLine);
  EXPECT_EQ(s.TrimmedRow(24), "         Press any key to continue:");

  Session t("#a");
  WriteHandicapFile(t, {{"B"}, {"A"}});
  EXPECT_TRUE(RunMenu(t));
  EXPECT_TRUE(t.terminal().Empty());
  EXPECT_FALSE(t.p().menus.CancelFlag);
  // The rows were written out of order on purpose: if leaving by # sorted the file, A would come
  // first.
  EXPECT_EQ(TypesInFile(t), (std::vector<std::string>{"B", "A"}));
}

TEST(HandicapMenuScreen, QuitLeavesWithoutCancelling) {
  Session s("X{Enter}");
  EXPECT_TRUE(RunMenu(s));
  EXPECT_FALSE(s.p().menus.CancelFlag);
  // Up on the first item wraps round to QUIT. Had the bar stayed on item 1, Enter would have
  // opened a form and the keys would have run out.
  Session t("{Up}{Enter}");
  EXPECT_TRUE(RunMenu(t));
  EXPECT_TRUE(t.terminal().Empty());
}

TEST(HandicapMenuScreen, SortItemSortsTheFile) {
  // Three Downs take the bar from item 1 to item 4. No key follows the Enter, so the menu has to
  // return by itself once the sort is done.
  Session s("{Down}{Down}{Down}{Enter}");
  WriteHandicapFile(s, {{"ODAY 30", "186"}, {"catalina 22"}, {"CATALINA 22", "270"}});
  EXPECT_TRUE(RunMenu(s));
  // The order is by character code: C comes before O, and both come before the lower-case c, so
  // the two spellings of the same class end up apart.
  EXPECT_EQ(TypesInFile(s), (std::vector<std::string>{"CATALINA 22", "ODAY 30", "catalina 22"}));
  // The message stays on the screen after the menu has returned, in columns 10 to 40.
  EXPECT_EQ(s.Row(10).substr(9, 31), "Sorting:  Please wait a moment.");
}

// --- Item 1: new records -----------------------------------------------------------------------

struct EnterCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold just
  // letters, digits and underscores.
  const char* name;
  Rows before;
  // The answer to the question after each form belongs here too: y opens another form and n ends
  // the item.
  const char* keys;  // after the menu's Enter on item 1
  Rows after;        // the file when the menu has returned
};
// GoogleTest finds this by the argument's type and uses it to show the case; without it the case
// would be printed as raw bytes.
void PrintTo(const EnterCase& c, std::ostream* out) {
  *out << c.name;
}

class HandicapEnterRecords : public testing::TestWithParam<EnterCase> {};

TEST_P(HandicapEnterRecords, AddsWhatWasTypedThenSortsTheFile) {
  const EnterCase& c = GetParam();
  Session s(std::string("{Enter}") + c.keys);
  WriteHandicapFile(s, c.before);
  // The file is compared only after the menu has returned, because the expected rows are those
  // left after the final sort.
  ASSERT_TRUE(RunMenu(s));
  // Keys left over would mean that the menu returned earlier than the case supposes.
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(ReadHandicapFile(s), c.after);
}

// The first case shows the order of the fields: yacht type, PHRF, TCF, then the five Portsmouth
// numbers, with Enter moving on just as Down does. A form without a yacht type is dropped whole,
// so the 999 typed as its PHRF number is not stored. The form takes 18 characters for the type but
// the record keeps 15, so ABCDEFGHIJKLMNOPQR loses PQR.
INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapEnterRecords,
    testing::Values(EnterCase{"EveryFieldOfTheForm",
                              {},
                              "HOBIE 16{Enter}1{Down}2{Down}3{Down}4{Down}5{Down}6{Down}7{F2}n",
                              {{"HOBIE 16", "1", "2", {"3", "4", "5", "6", "7"}}}},
                    // Upper case before lower case, so the lower-case type goes last.
                    EnterCase{"SortedByCharacterCodes",
                              {{"ODAY 30", "186"}},
                              "catalina 22{Down}270{F2}yCATALINA 22{Down}264{F2}n",
                              {{"CATALINA 22", "264"}, {"ODAY 30", "186"}, {"catalina 22", "270"}}},
                    EnterCase{"EmptyYachtTypeAddsNothing",
                              {{"J 24", "171"}},
                              "{Down}999{F2}n",
                              {{"J 24", "171"}}},
                    EnterCase{"EmptyFormThenAnother",
                              {{"J 24", "171"}},
                              "{Down}999{F2}yA{F2}n",
                              {{"A"}, {"J 24", "171"}}},
                    EnterCase{"EighteenCharactersKeepFifteen",
                              {},
                              "ABCDEFGHIJKLMNOPQR{Down}171{F2}n",
                              {{"ABCDEFGHIJKLMNO", "171"}}},
                    EnterCase{"EscKeepsWhatWasTyped", {}, "J 24{Down}171{Esc}n", {{"J 24", "171"}}},
                    EnterCase{"CtrlEnterProcesses", {}, "J 24{CtrlEnter}n", {{"J 24"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandicapEnterRecords, TheNextFormAfterAnEmptyOneShowsTheNextRecordNumber) {
  // The file has one record, so the first form is number 2. It is left empty, yet the form after
  // it shows 3: the number on the form moves on even when nothing was added.
  Session s("{Enter}{F2}y");
  WriteHandicapFile(s, {{"J 24"}});
  EXPECT_FALSE(RunMenu(s));
  EXPECT_EQ(s.TrimmedRow(1), "Record Number: 3         HANDICAP DATA INPUT");
}

TEST(HandicapEnterRecords, TheTwoHundredSixtyFirstIsRefusedAndNothingIsLost) {
  // 259 records: one more fits, the next form is refused with a message.
  Session s("{Enter}NEW{F2}y");
  // With 259 records, NEW becomes the 260th and fills the list; the y then asks for a 261st.
  WriteHandicapFile(s, NumberedRows(HandicapListMax - 1));
  EXPECT_FALSE(RunMenu(s));
  EXPECT_TRUE(OnScreen(s, "The handicap file holds at most 260 yacht types,"));

  // The extra Enter answers the refusal, after which the item ends as usual: the list is sorted
  // and written, NEW included.
  Session t("{Enter}NEW{F2}y{Enter}");
  WriteHandicapFile(t, NumberedRows(HandicapListMax - 1));
  ASSERT_TRUE(RunMenu(t));
  EXPECT_TRUE(t.terminal().Empty());
  const auto types = TypesInFile(t);
  // This has to stop the test on a wrong size, since front() on an empty vector is undefined.
  ASSERT_EQ(types.size(), static_cast<size_t>(HandicapListMax));
  // N sorts before the T of the numbered types. Among those the order is by character, so TYPE 10
  // stands before TYPE 2.
  EXPECT_EQ(types.front(), "NEW");  // and the file is sorted
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
}

// Files the list cannot hold whole: told when the menu opens, and items 1 and 2 refuse to
// change them.
struct UntrustedCase {
  const char* name;
  Bytes file;
  const char* notice;  // part of the load's notice
  const char* item;    // the keys that choose the item
};
void PrintTo(const UntrustedCase& c, std::ostream* out) {
  *out << c.name;
}

class HandicapMenuUntrustedFile : public testing::TestWithParam<UntrustedCase> {};

TEST_P(HandicapMenuUntrustedFile, IsToldAndLeftAsItIs) {
  const UntrustedCase& c = GetParam();
  // One session runs the menu three times, each time one step further: to the notice, to the
  // item's refusal, and to the end. Every run loads the file anew, so the notice has to be
  // answered again in the second and third.
  Session s;
  s.WriteFile("Handicap.prm", c.file);
  EXPECT_FALSE(RunMenu(s));
  EXPECT_TRUE(OnScreen(s, c.notice));

  // The notice, the item, its refusal.
  s.Keys(std::string("{Enter}") + c.item);
  EXPECT_FALSE(RunMenu(s));
  EXPECT_TRUE(OnScreen(s, "is not loaded whole, so its records"));
  // The last Enter answers the refusal. No further key is given, so the menu has to return after
  // it.
  s.Keys(std::string("{Enter}") + c.item + "{Enter}");
  EXPECT_TRUE(RunMenu(s));
  EXPECT_TRUE(s.terminal().Empty());
  // Compared as bytes and not as decoded records, so that a lost tail or a changed order would
  // both show.
  EXPECT_EQ(s.ReadFile("Handicap.prm"), c.file);
}

Bytes TooBig() {
  return test::HandicapBytes(NumberedRows(HandicapListMax + 1));
}
Bytes WithPartialRecord() {
  // Two whole records of 65 bytes and 10 bytes more make 140. B stands before A so that a sort
  // would change the file.
  Bytes file = test::HandicapBytes({{"B"}, {"A"}});
  file.insert(file.end(), 10, 'Z');
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapMenuUntrustedFile,
    testing::Values(
        UntrustedCase{"TooBigEnter", TooBig(), "holds 261 yacht types, but this", "{Enter}"},
        UntrustedCase{"TooBigModify", TooBig(), "holds 261 yacht types, but this", "{Down}{Enter}"},
        UntrustedCase{"PartialRecordEnter", WithPartialRecord(), "ends in a partial record",
                      "{Enter}"},
        UntrustedCase{"PartialRecordModify", WithPartialRecord(), "ends in a partial record",
                      "{Down}{Enter}"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Item 2: modifying records -----------------------------------------------------------------

struct ModifyCase {
  const char* name;
  Rows before;
  // Holds the choice in the list of types, the editing keys and the answer to the question after
  // the form.
  const char* keys;  // after the menu's Down and Enter on item 2
  Rows after;
};
void PrintTo(const ModifyCase& c, std::ostream* out) {
  *out << c.name;
}

class HandicapModifyRecords : public testing::TestWithParam<ModifyCase> {};

TEST_P(HandicapModifyRecords, ChangesTheChosenRecordsInPlace) {
  const ModifyCase& c = GetParam();
  Session s(std::string("{Down}{Enter}") + c.keys);
  WriteHandicapFile(s, c.before);
  ASSERT_TRUE(RunMenu(s));
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(ReadHandicapFile(s), c.after);
}

// The cursor enters a field on its first character, so one Del empties a one-character field. In
// the first case Down and Enter choose A, the next Down goes to its PHRF number, and 150 replaces
// the 2. When A's type is blanked, B moves up into second place. An answer of y after a form leads
// back to the list, where F2 ends the item without another question.
INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapModifyRecords,
    testing::Values(
        // The file keeps its order: item 2 does not sort.
        ModifyCase{"ChangeANumber",
                   {{"C", "1"}, {"A", "2"}, {"B", "3"}},
                   "{Down}{Enter}{Down}{Bksp}{Del}150{F2}n",
                   {{"C", "1"}, {"A", "150"}, {"B", "3"}}},
        ModifyCase{"BlankingTheYachtTypeDeletesTheRecord",
                   {{"C", "1"}, {"A", "2"}, {"B", "3"}},
                   "{Down}{Enter}{Del}{F2}n",
                   {{"C", "1"}, {"B", "3"}}},
        // F2 in the list ends the item at once, and what was changed before is written.
        ModifyCase{"F2InTheListEndsAndWritesTheList",
                   {{"C", "1"}, {"A", "2"}},
                   "{Enter}{Down}{Del}9{F2}y{F2}",
                   {{"C", "9"}, {"A", "2"}}},
        ModifyCase{
            "F2AtOnceChangesNothing", {{"C", "1"}, {"A", "2"}}, "{F2}", {{"C", "1"}, {"A", "2"}}},
        // An empty file: the form for record 1 opens, but what is typed there is not kept.
        ModifyCase{"EmptyFile", {}, "{Enter}J 24{F2}n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandicapModifyRecords, EmptyFileShowsAnEmptyListAndAnEmptyFormForRecordOne) {
  // The keys end in the list itself: its box is drawn with an empty first line, on row 6, and the
  // cursor waits there.
  Session s("{Down}{Enter}");
  EXPECT_FALSE(RunMenu(s));
  EXPECT_EQ(s.TrimmedRow(2), "                       MODIFY HANDICAP INFORMATION");
  EXPECT_EQ(s.Row(6).substr(49, 22), "\xB3                    \xB3");
  EXPECT_EQ(s.p().screen.WhereY(), 6);

  // Enter in the empty list returns slot 1, not the 0 of an abort, and so the form opens.
  Session t("{Down}{Enter}{Enter}");
  EXPECT_FALSE(RunMenu(t));
  EXPECT_EQ(t.TrimmedRow(1), "Record Number: 1         HANDICAP DATA INPUT");
  EXPECT_EQ(t.TrimmedRow(3), "Yacht Class.........: __________________");
}

// --- The list of yacht types to modify ---------------------------------------------------------

struct PickerCase {
  const char* name;
  int records;
  std::string keys;
  int chosen;  // 0: aborted
  // Counts each Up or Down that cannot move the bar and each key that the list does not use.
  int tones;
  std::string top;  // the type on the first line of the box
  // The bar's line within the box, not its record number; the screen row is 5 more.
  int bar_line;     // 1..14
};
void PrintTo(const PickerCase& c, std::ostream* out) {
  *out << c.name;
}

class HandicapPicker : public testing::TestWithParam<PickerCase> {};

std::string Repeat(const char* keys, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += keys;
  return out;
}

TEST_P(HandicapPicker, ScrollsWithTheBarAndSoundsTheToneAtTheEnds) {
  const PickerCase& c = GetParam();
  Session s(c.keys);
  WriteHandicapFile(s, NumberedRows(c.records));
  // The picker works on the list in memory, so the file has to be loaded first.
  ASSERT_TRUE(LoadHandicapList(s.p()).Empty());
  EXPECT_EQ(HandicapClassPicker(s.p()), c.chosen);
  EXPECT_EQ(s.terminal().Tones(), c.tones);
  EXPECT_TRUE(s.terminal().Empty());

  // The box: 20 columns inside, rows 5 to 20.
  EXPECT_EQ(s.Row(5).substr(49, 22), "\xDA" + std::string(20, '\xC4') + "\xBF");
  EXPECT_EQ(s.Row(20).substr(49, 22), "\xC0" + std::string(20, '\xC4') + "\xD9");
  // A line of the box is the border, a space, the type padded to 16 columns, three spaces and the
  // border: 22 columns in all.
  std::string top = c.top;
  top.resize(16, ' ');
  EXPECT_EQ(s.Row(6).substr(49, 22), "\xB3 " + top + "   \xB3");
  const Screen& screen = s.p().screen;
  for (int line = 1; line <= 14; ++line) {
    const bool bar = line == c.bar_line;
    EXPECT_EQ(screen.At(5 + line, 52).attr, bar && c.records > 0 ? HighlightAttr : NormalAttr)
        << "line " << line;
  }
  EXPECT_EQ(screen.WhereY(), 5 + c.bar_line);
  EXPECT_EQ(screen.WhereX(), 52);
}

INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapPicker,
    testing::Values(
        // With 20 records, Down from line 14 scrolls until record 20 is on the bar line; one more
        // Down sounds the tone.
        PickerCase{"DownScrollsToTheLastRecord", 20, Repeat("{Down}", 20) + "{Enter}", 20, 1,
                   "TYPE 7", 14},
        // Up from line 1 scrolls back one record at a time; at the top it sounds the tone.
        PickerCase{"UpScrollsBack", 20, Repeat("{Down}", 19) + Repeat("{Up}", 14) + "{Enter}", 6, 0,
                   "TYPE 6", 1},
        PickerCase{"UpStopsAtTheTop", 20, Repeat("{Down}", 19) + Repeat("{Up}", 20) + "{Enter}", 1,
                   1, "TYPE 1", 1},
        PickerCase{"ShortListAndOtherKeys", 3, "{Up}{Down}{Down}{Down}xH{Enter}", 3, 4, "TYPE 1",
                   3},
        PickerCase{"EmptyList", 0, "{Down}{Up}{Enter}", 1, 2, "", 1},
        PickerCase{"F2Aborts", 5, "{Down}{F2}", 0, 0, "TYPE 1", 2},
        PickerCase{"CtrlEnterAborts", 5, "{CtrlEnter}", 0, 0, "TYPE 1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The record form ---------------------------------------------------------------------------

TEST(HandicapRecordForm, ShowsTheRecordOverTheTemplateWithTheCursorOnTheYachtType) {
  Session s;
  // The slot is filled directly, without a file or a count: the form needs nothing but the slot it
  // is given.
  s.model().HandicapList[7] =
      test::MakeItem({"PEARSON 35", "150", ".9500", {"91.1", "92", "93", "94", "95"}});
  EXPECT_THROW(EditHandicapRecord(s.p(), s.p().grid_state, 7), ScriptEnded);
  // One string for each screen row from row 1. Underscores fill the unused places of a field, so
  // they also show its width: 18 for the yacht class and 6 for the numbers.
  const std::vector<std::string> expected = {
      "Record Number: 7         HANDICAP DATA INPUT",
      "",
      "Yacht Class.........: PEARSON 35________",
      "",
      "PHRF Number.........: 150___",
      "TCF - PHRF Number...: .9500_",
      "",
      "PortsMouth Numbers",
      "    Default (D-PN)................................: 91.1__",
      "    Wind adjusted - Light wind   (Beaufort # 0-1).: 92____",
      "    Wind adjusted - Medium wind  (Beaufort # 2-3).: 93____",
      "    Wind adjusted - Heavy wind   (Beaufort # 4 +).: 94____",
      "    Wind adjusted - Multihull #4 (Beaufort 5-9)...: 95____",
      "",
      "",
      "For the Yacht Class, enter the designation of the yacht. For example,",
      "      CATALINA 22              ODAY 30               PEARSON 35",
      "      HOBIE 16                 ERICSON 20            FLYING SCOT",
      "Remember: You must ALWAYS use the same designation for the same class.",
      "We recommend that you write out your list and use it all the time.",
      "",
      "",
      "                  <Ctrl/Enter or F2: Process Data>",
  };
  for (int row = 1; row <= static_cast<int>(expected.size()); ++row)
    EXPECT_EQ(s.TrimmedRow(row), expected[static_cast<size_t>(row) - 1]) << "row " << row;
  const Screen& screen = s.p().screen;
  // The label before the yacht class takes 22 columns, so the field starts at column 23.
  EXPECT_EQ(screen.At(3, 23).attr, HighlightAttr);  // the field being edited
  EXPECT_EQ(screen.At(5, 23).attr, NormalAttr);
  EXPECT_EQ(screen.WhereX(), 23);
  EXPECT_EQ(screen.WhereY(), 3);
}

TEST(HandicapRecordForm, StoresIntoItsSlotOnlyAndLeavesTheCountAndFile) {
  // X goes to the end of J 24, two Downs reach the TCF field for .9, and two Ups return to the
  // yacht type, where the third has nowhere to go.
  Session s("{End}X{Down}{Down}.9{Up}{Up}{Up}{F2}");
  s.model().HandicapList[2] = test::MakeItem({"J 24", "171"});
  // Slot 2 lies beyond the count on purpose: the form stores there all the same, and counting the
  // record and writing the file are left to the caller.
  s.model().HandicapCount = 1;
  EditHandicapRecord(s.p(), s.p().grid_state, 2);
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(test::RowOf(s.model().HandicapList[2]), (HandicapRow{"J 24X", "171", ".9"}));
  EXPECT_TRUE(s.model().HandicapList[1].YachtType.Empty());
  EXPECT_EQ(s.model().HandicapCount, 1);
  EXPECT_FALSE(s.Exists("Handicap.prm"));
  EXPECT_EQ(s.terminal().Tones(), 1);  // Up on the first field
}

}  // namespace
}  // namespace kx
