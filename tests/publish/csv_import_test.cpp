// Reading CSV files and judging their rows as entries or skippers, before anything is written.
#include "publish/csv_import.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Checks a CSV import in two stages: text is read into a table of numbered records or refused with
// a problem text, and the table's rows are then judged as regatta entries or as skippers. The
// planning tests build their tables by hand through Table, so a fault in the reader does not show
// up in them. A plan carries a verdict for each row in Rows, and in Added just the records that
// passed; a problem with the header goes into the plan's own Problem instead. Where a test loops
// over cases, SCOPED_TRACE names the failing one. Record is the expected form of one row read.
struct Record {
  int row;
  std::vector<std::string> fields;
};

// The header is row 1, so the first record is row 2. Rows are counted by record, not by text line:
// a line end inside quotes adds no row, while an empty row adds one although it yields no record.
TEST(CsvImport, ReadsQuotedFieldsAndNumbersRowsAsASpreadsheet) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    std::vector<Record> records;
  };
  // In the last case row 2 is an empty line and row 3 is a lone comma, so "x,y" is the single
  // record and keeps number 4. The byte order mark stands in a literal of its own because a hex
  // escape takes in every hex digit that follows it, and the header begins with "a".
  const Case cases[] = {
      {"CR LF, a comma and doubled quotes inside quotes",
       "racer,crew\r\n\"SMITH, J\",\"say \"\"hi\"\"\"\r\n",
       {"racer", "crew"},
       {{2, {"SMITH, J", "say \"hi\""}}}},
      {"line ends inside a quoted field stay in it and start no row",
       "a,b\n\"one\r\ntwo\",x\n\"three\nfour\",y\nlast,z",
       {"a", "b"},
       {{2, {"one\r\ntwo", "x"}}, {3, {"three\nfour", "y"}}, {4, {"last", "z"}}}},
      {"a byte order mark is skipped; empty fields and a trailing comma",
       "\xEF\xBB\xBF"
       "a,b,c\r\n,,x\r\n\"\",y,\r\n",
       {"a", "b", "c"},
       {{2, {"", "", "x"}}, {3, {"", "y", ""}}}},
      {"empty lines and empty rows are left out but keep their numbers",
       "a,b\r\n\r\n,\r\nx,y\r\n\r\n",
       {"a", "b"},
       {{4, {"x", "y"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvRead read = ReadCsvTable(c.text);
    // Stops the test here on a failed read, with the reader's own message, before the table is
    // looked at.
    ASSERT_TRUE(read) << read.Problem;
    EXPECT_EQ(read.Table.Header, c.header);
    // The sizes must agree before the loop below indexes both lists with the same k.
    ASSERT_EQ(read.Table.Records.size(), c.records.size());
    for (size_t k = 0; k < c.records.size(); ++k) {
      EXPECT_EQ(read.Table.Records[k].Row, c.records[k].row);
      EXPECT_EQ(read.Table.Records[k].Fields, c.records[k].fields);
    }
  }
}

TEST(CsvImport, RefusesWhatIsNoCsvTable) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // The two texts with NUL bytes give their lengths, 22 and 6, because a string built from a plain
  // literal ends at the first NUL. In the case with "D,1,x", the quoted field holding a line end
  // belongs to row 3, so the row with three fields is row 4 although it is the fifth line of text.
  const Case cases[] = {
      {std::string("racer,class\r\nAB\0CD,1\r\n", 22), "it holds binary data, not text"},
      {std::string("\xFF\xFEr\0a\0", 6), "it is UTF-16 text: save it as UTF-8 CSV"},
      {"", "it is empty"},
      {"\r\n\r\n", "it is empty"},
      {"racer,class\r\n\"OPEN,1\r\n", "row 2: a quoted field is not closed"},
      {"racer,class\r\nSAY \"HI\",1\r\n",
       "row 2: a double quote stands in a field that is not quoted"},
      {"racer,class\r\n\"SAY\" HI,1\r\n", "row 2: text follows the closing quote of a field"},
      {"racer,class\r\nA,1\r\n\"B\r\nC\",2\r\nD,1,x\r\n",
       "row 4 has 3 fields where the header row has 2: it is not one table"},
      {"racer,class\r\nA\r\n",
       "row 2 has 1 fields where the header row has 2: it is not one table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCsvTable(c.text).Problem, c.problem);
  }
}

// A field is either converted whole or refused with a reason; the character position in the UTF-8
// message counts from 1.
TEST(CsvImport, ConvertsFieldsToTheCodePage) {
  struct Case {
    std::string utf8;
    std::string cp437;
    std::string problem;
  };
  // U+00A7 is refused although code page 437 has a glyph for it, because that glyph shares its
  // byte with a control code. The byte 0xC0 can never occur in valid UTF-8, so the last case fails
  // at its first character. In "Zo" followed by 0xEB, two good characters come first, so the
  // message names character 3.
  const Case cases[] = {
      {"Zo\xC3\xAB M\xC3\xBCller", "Zo\x89 M\x81ller", ""},
      {"\xC3\x85se \xC2\xA0\xC2\xB0", "\x8Fse \xFF\xF8", ""},
      {"EUR\xE2\x82\xAC", "",
       "holds the character \"\xE2\x82\xAC\" (U+20AC), which the program's character set (code "
       "page 437) does not have"},
      {"\xC2\xA7 7", "",
       "holds the character \"\xC2\xA7\" (U+00A7), which code page 437 has only among its control "
       "codes"},
      {"TWO\r\nLINES", "", "holds a line end"},
      {"A\tB", "", "holds a tab"},
      {"BELL\x07", "", "holds the control character U+0007"},
      {"Zo\xEB", "", "is not UTF-8 text: character 3 is the byte 0xEB"},
      {"\xC0\xAF", "", "is not UTF-8 text: character 1 is the byte 0xC0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Cp437Text text = CsvFieldToCp437(c.utf8);
    // Compared for refused fields too: their text must be empty, not the part converted before the
    // bad character.
    EXPECT_EQ(text.Text, c.cp437);
    EXPECT_EQ(text.Problem, c.problem);
  }
  // The escape byte and the stray 0xFF each become "?", while the valid two-byte letter at the end
  // stays. Without its escape byte, "[2J" is plain text and no longer a terminal command.
  EXPECT_EQ(PrintableText("A\x1B[2JB\xFF\xC3\xA9"), "A?[2JB?\xC3\xA9");
}

// A regatta with one class of each system, one class without a system and two entries.
void MakeClubRegatta(Session& s) {
  test::RegattaTable regatta;
  regatta.name = "SPRING";
  // The tests below rely on these numbers: class 6 is in use but has no system, and neither 8 nor
  // 11 (the letter B) is in use.
  regatta.classes = {{1, "PHRF A", "H"}, {2, "TCF", "C"},    {3, "DINGHIES", "R"},
                     {4, "J/24", "T"},   {5, "LASERS", "F"}, {6, "NO SYSTEM", ""}};
  // These two racers are the names that later cases run into as already entered, one of them in
  // different letter case.
  regatta.entries = {{"WINDSONG", 1, "1234", "150"}, {"GALE", 3, "77", "87.5/90"}};
  test::MakeRegatta(s, regatta);
}

// Builds a table as the reader would number it, with the first record as row 2. It does not check
// that a row has as many fields as the header, so callers must keep them equal.
CsvTable Table(std::vector<std::string> header, std::vector<std::vector<std::string>> rows) {
  CsvTable t;
  t.Header = std::move(header);
  int row = 1;
  for (auto& fields : rows) t.Records.push_back({++row, std::move(fields)});
  return t;
}

TEST(CsvImport, JudgesEachEntryAsTheRegistrationScreensWould) {
  Session s{test::Headless{}};
  MakeClubRegatta(s);
  // The mixed case and the spaces around " CLASS " are deliberate: columns must be found
  // regardless of both.
  const std::vector<std::string> header = {"Racer", " CLASS ", "sail",       "handicap",
                                           "phrf",  "tcf",     "portsmouth", "portsmouth light",
                                           "crew"};
  struct Case {
    std::vector<std::string> fields;  // as the header names them
    std::string problem;              // empty: added
    std::string handicap_text = "";   // of the entry added
    std::string numbers = "";         // phrf|tcf|five Portsmouth numbers of the entry added
  };
  // A general handicap is read by the system of the entry's class, and must agree with that
  // system's own column if both are filled. For class 3, "87.5/90" gives the default number 87.5
  // and the second number 90, and the three left out take the default. A negative PHRF number is
  // valid, a negative TCF is not. In class 4 the PHRF number 171 is kept on the entry, but the
  // handicap text stays that of the class's system.
  const Case cases[] = {
      {{"zephyr", "1", "42", "150", "", "", "", "", "A, B"}, "", "150", "150|||||||"},
      {{"FAST", "1", "", "", "-30", "", "", "", ""}, "", "-30", "-30|||||||"},
      {{"SLOW", "1", "", "150", "144", "", "", "", ""},
       "the handicap \"150\" and the phrf \"144\" differ"},
      {{"ODD", "1", "", "12a", "", "", "", "", ""}, "the handicap \"12a\" is not a number"},
      {{"WIDE", "1", "", "1234567", "", "", "", "", ""},
       "the handicap \"1234567\" is longer than 6 characters"},
      {{"TIMER", "2", "", "0.95", "", "", "", "", ""}, "", "0.95", "|0.95||||||"},
      {{"NEVER", "2", "", "0", "", "", "", "", ""}, "the handicap \"0\" is not above 0"},
      {{"MINUS", "2", "", "", "", "-1", "", "", ""}, "the tcf \"-1\" is not a number"},
      {{"DINGY", "3", "", "87.5/90", "", "", "", "", ""},
       "",
       "87.5/90/87.5/87.5/87.5",
       "|||87.5|90|87.5|87.5|87.5"},
      {{"BYCOL", "3", "", "", "", "", "101", "", ""},
       "",
       "101/101/101/101/101",
       "|||101|101|101|101|101"},
      {{"MIXED", "3", "", "87.5", "", "", "", "90", ""},
       "the handicap \"87.5\" and the portsmouth light \"90\" differ"},
      {{"NOFIRST", "3", "", "/90", "", "", "", "", ""},
       "the handicap \"/90\" has no default Portsmouth number first"},
      {{"WORDS", "3", "", "ninety", "", "", "", "", ""},
       "the handicap \"ninety\" is not up to five Portsmouth numbers parted by \"/\""},
      {{"LONGPN", "3", "", "", "", "", "100.25", "", ""},
       "the portsmouth \"100.25\" is longer than 5 characters"},
      {{"TINY", "3", "", "", "", "", "0.5", "", ""}, "the portsmouth \"0.5\" is below 1"},
      {{"ONLYLIGHT", "3", "", "", "", "", "", "90", ""},
       "the portsmouth numbers have no default number (column \"portsmouth\")"},
      {{"LEVEL", "4", "", "one-design by time", "", "", "", "", ""},
       "",
       "one-design by time",
       "|||||||"},
      {{"KEPT", "4", "", "", "171", "", "", "", ""}, "", "one-design by time", "171|||||||"},
      {{"POSITION", "5", "", "", "", "", "", "", ""}, "", "one design by position", "|||||||"},
      {{"NOWHERE", "6", "", "150", "", "", "", "", ""},
       "class 6 (NO SYSTEM) has no scoring system, so the handicap \"150\" has no place: give it "
       "as phrf, tcf or portsmouth"},
      {{"LOST", "8", "", "", "", "", "", "", ""}, "class 8 is not in use in regatta SPRING"},
      {{"LETTER", "b", "", "", "", "", "", "", ""}, "class B is not in use in regatta SPRING"},
      {{"THIRTEEN", "13", "", "", "", "", "", "", ""},
       "the class \"13\" is no class number (1 to 12, or A, B, C)"},
      {{"CLASSLESS", "", "", "", "", "", "", "", ""}, "there is no class"},
      {{"", "1", "", "", "", "", "", "", ""}, "there is no racer name"},
      {{"SIXTEEN LETTERS!", "1", "", "", "", "", "", "", ""},
       "the racer \"SIXTEEN LETTERS!\" is longer than 15 characters"},
      {{"WINDSONG", "1", "", "", "", "", "", "", ""}, "already entered in regatta SPRING"},
      {{"galE", "3", "", "", "", "", "", "", ""}, "already entered in regatta SPRING"},
      {{"CREW", "1", "", "", "", "", "", "", "Ann\xE2\x82\xAC"},
       "the crew holds the character \"\xE2\x82\xAC\" (U+20AC), which the program's character "
       "set (code page 437) does not have"},
      {{"SAILS", "1", "USA-1234567", "", "", "", "", "", ""},
       "the sail \"USA-1234567\" is longer than 10 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields[0]);
    // Each case is planned as a table of one row, so racers of different cases cannot count as
    // duplicates of each other.
    const EntriesImport plan = PlanEntriesImport(s.model(), Table(header, {c.fields}));
    ASSERT_EQ(plan.Problem, "");
    ASSERT_EQ(plan.Rows.size(), 1u);
    EXPECT_EQ(plan.Rows[0].Row, 2);
    EXPECT_EQ(plan.Rows[0].Problem, c.problem);
    // rfind with position 0 tests whether the text starts with "already", so the flag must be set
    // for just those refusals and clear for the others.
    EXPECT_EQ(plan.Rows[0].AlreadyThere, c.problem.rfind("already", 0) == 0);
    ASSERT_EQ(plan.Added.size(), c.problem.empty() ? 1u : 0u);
    // A refused row has nothing in Added, so the checks below would index an empty list.
    if (!c.problem.empty()) continue;
    const Entry& e = plan.Added[0];
    EXPECT_EQ(e.HandicapText.str(), c.handicap_text);
    std::string numbers = e.PhrfNumber.str() + "|" + e.TcfNumber.str() + "|";
    // The Portsmouth numbers are indexed from 1, with the default number first. With the bar that
    // already follows the TCF number, an entry without any numbers reads as seven bars.
    for (int k = 1; k <= 5; ++k) numbers += "|" + e.PortsmouthNumbers[k].str();
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(e.EntryClassName, s.model().ClassName[e.EntryClass]);
  }
  // The same racer was planned in the first case above and is accepted again, which shows that
  // planning alone enters nobody. The racing name is put in capitals; the crew keeps its case.
  const EntriesImport named = PlanEntriesImport(
      s.model(), Table(header, {{"zephyr", "1", "", "", "", "", "", "", "A, B"}}));
  ASSERT_EQ(named.Added.size(), 1u);
  EXPECT_EQ(named.Rows[0].RacerName, "ZEPHYR");
  EXPECT_EQ(named.Added[0].RacerName, "ZEPHYR");
  EXPECT_EQ(named.Added[0].CrewName, "A, B");
}

TEST(CsvImport, RefusesDuplicatesInTheFileAndEntriesPastTheLimit) {
  Session s{test::Headless{}};
  MakeClubRegatta(s);
  std::vector<test::RegattaEntry> more;
  // Adds 116 boats to the two of the club regatta, making 118 and leaving two places below the
  // limit of 120.
  for (int k = 3; k <= 118; ++k) more.push_back({"BOAT " + std::to_string(k), 1});
  test::AddEntries(s.p(), more);
  ASSERT_EQ(s.model().EntryCount, 118);

  const EntriesImport plan = PlanEntriesImport(
      s.model(), Table({"racer", "class"},
                       {{"NEW 119", "1"}, {"new 119", "1"}, {"NEW 120", "4"}, {"NEW 121", "1"}}));
  ASSERT_EQ(plan.Rows.size(), 4u);
  EXPECT_EQ(plan.Rows[0].Problem, "");
  // The names differ only in case. The duplicate uses up no place, so NEW 120 in the next row
  // still gets the last one.
  EXPECT_EQ(plan.Rows[1].Problem, "the same racing name as row 2");
  EXPECT_FALSE(plan.Rows[1].AlreadyThere);
  EXPECT_EQ(plan.Rows[2].Problem, "");
  EXPECT_EQ(plan.Rows[3].Problem, "the regatta holds 120 entries at most");
  // A row refused for lack of room still carries its racing name, so that it can be reported.
  EXPECT_EQ(plan.Rows[3].RacerName, "NEW 121");
  ASSERT_EQ(plan.Added.size(), 2u);
  EXPECT_EQ(plan.Added[1].RacerName, "NEW 120");
}

TEST(CsvImport, MatchesColumnsByTheirHeaderNames) {
  Session s{test::Headless{}};
  MakeClubRegatta(s);
  struct Case {
    std::vector<std::string> header;
    std::string problem;
    std::vector<std::string> not_imported = {};
    std::vector<std::string> unknown = {};
  };
  // Columns that the export writes but the import does not take are listed apart from names it
  // does not know at all. "Racer " counts as a second "racer" because the space is dropped before
  // comparing.
  const Case cases[] = {
      {{"Timestamp", "RACER", "Class", "e-mail", "entry", "class name", "finish 1", "finish 24"},
       "",
       {"entry", "class name", "finish 1", "finish 24"},
       {"Timestamp", "e-mail"}},
      {{"racer", "sail"}, "the header row has no column \"class\""},
      {{"name", "boat"},
       "its first row is no header row of entries: it names none of the columns that kelmorix "
       "export entries writes"},
      {{"racer", "class", "Racer "}, "the header row names the column \"racer\" twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header[0]);
    // The table has no records: a header can be judged, and refused, without any.
    const EntriesImport plan = PlanEntriesImport(s.model(), Table(c.header, {}));
    EXPECT_EQ(plan.Problem, c.problem);
    // When the header is refused, both lists stay empty, even for "name" and "boat", which match
    // no column.
    EXPECT_EQ(plan.Columns.NotImported, c.not_imported);
    EXPECT_EQ(plan.Columns.Unknown, c.unknown);
  }
}

TEST(CsvImport, JudgesEachSkipperAsTheSkipperFileKeysIt) {
  Skipper miller, deleted, dropped;
  // This racing name is the one the import itself makes from such a last and first name, which is
  // what lets Andrew Miller collide with Anna below.
  miller.LastName = "Miller", miller.FirstName = "Anna", miller.RacerName = "MILLER, AN";
  deleted.RacerName = "GONE";  // an empty last name: deleted, so its racing name is free
  // A last name of "|" marks a record to be dropped by the next sort, so like a deleted one it
  // does not hold on to its racing name.
  dropped.LastName = "|", dropped.RacerName = "DROPPED";
  const std::vector<Skipper> existing = {miller, deleted, dropped};
  const std::vector<std::string> header = {"last name", "first name", "racer", "state",
                                           "zip code",  "phrf",       "tcf"};
  struct Case {
    std::vector<std::string> fields;
    std::string problem;
    std::string racer = "";  // the racing name added
  };
  // Without a racer field, the racing name is made of the first ten letters of the last name, a
  // comma, a space and the first two letters of the first name, in capitals. Hollingsworth, B
  // becomes "HOLLINGSWO, B", and Miller, Andrew becomes "MILLER, AN", which is taken. A given
  // racer name is used instead, also in capitals.
  const Case cases[] = {
      {{"Hollingsworth", "B", "", "ma", "02134", "", ""}, "", "HOLLINGSWO, B"},
      {{"Adler", "Kim", "sea wolf", "", "", "-12", "0.9"}, "", "SEA WOLF"},
      {{"Miller", "Andrew", "", "", "", "", ""}, "already in the skipper file"},
      {{"Stone", "", "GONE", "", "", "", ""}, "", "GONE"},
      {{"Stone", "", "DROPPED", "", "", "", ""}, "", "DROPPED"},
      {{"", "Anna", "ANNA", "", "", "", ""},
       "there is no last name (a record without one counts as deleted)"},
      {{"|", "", "BAR", "", "", "", ""},
       "the last name \"|\" marks a record for the next sort to drop"},
      {{"Zip", "", "", "", "02134-12345", "", ""},
       "the zip code \"02134-12345\" is longer than 10 characters"},
      {{"Wrong", "", "", "MAS", "", "", ""}, "the state \"MAS\" is longer than 2 characters"},
      {{"Bad", "", "", "", "", "1 5", ""}, "the phrf \"1 5\" is not a number"},
      {{"Zero", "", "", "", "", "", "0"}, "the tcf \"0\" is not above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields[0] + "/" + c.fields[2]);
    // The 3 is the number of records in the file, deleted and dropped ones included; it is passed
    // apart from the list.
    const SkippersImport plan = PlanSkippersImport(existing, 3, Table(header, {c.fields}));
    ASSERT_EQ(plan.Problem, "");
    ASSERT_EQ(plan.Rows.size(), 1u);
    EXPECT_EQ(plan.Rows[0].Problem, c.problem);
    EXPECT_EQ(plan.Rows[0].AlreadyThere, c.problem.rfind("already", 0) == 0);
    ASSERT_EQ(plan.Added.size(), c.problem.empty() ? 1u : 0u);
    if (!c.problem.empty()) continue;
    EXPECT_EQ(plan.Added[0].RacerName.str(), c.racer);
    EXPECT_EQ(plan.Rows[0].RacerName, c.racer);
  }
  const SkippersImport state = PlanSkippersImport(
      existing, 3, Table(header, {{"Hollingsworth", "B", "", "ma", "", "", ""}}));
  ASSERT_EQ(state.Added.size(), 1u);
  // The state is put in capitals, but the last name keeps its case and full length although the
  // racing name made from it is cut.
  EXPECT_EQ(state.Added[0].State, "MA");
  EXPECT_EQ(state.Added[0].LastName, "Hollingsworth");
}

TEST(CsvImport, RefusesSkippersInTheFileTwiceAndPastTheLimit) {
  // There is no racer column, so the names are made up: Kim and Kiwi both give "ADLER, KI", which
  // makes the second Adler a duplicate. It takes none of the two free places, so Brandt still fits
  // and Costa is the first to find the file full.
  const CsvTable table =
      Table({"last name", "first name"},
            {{"Adler", "Kim"}, {"ADLER", "Kiwi"}, {"Brandt", "Lee"}, {"Costa", "Ana"}});
  // 598 records: two more fit.
  const SkippersImport plan = PlanSkippersImport({}, 598, table);
  ASSERT_EQ(plan.Rows.size(), 4u);
  EXPECT_EQ(plan.Rows[0].Problem, "");
  EXPECT_EQ(plan.Rows[1].Problem, "the same racing name as row 2");
  EXPECT_EQ(plan.Rows[2].Problem, "");
  EXPECT_EQ(plan.Rows[3].Problem, "the skipper file holds 600 records at most");
  EXPECT_EQ(plan.Rows[3].RacerName, "COSTA, AN");
  EXPECT_EQ(plan.Added.size(), 2u);
}

}  // namespace
}  // namespace kx
