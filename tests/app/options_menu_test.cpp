// The configuration menu and its settings screens, checked on the bytes of kelmorix.cfg and
// across a restart.

#include "app/options_menu.hpp"

#include <gtest/gtest.h>

#include "scoring/points.hpp"
#include "screen/menus.hpp"
#include "screen/script_terminal.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

constexpr const char* kCfg = "kelmorix.cfg";

struct ConfigSession : Session {
  // Runs the menu on the keys; false when the keys ran out before it returned.
  bool Run(std::string_view keys) {
    Keys(keys);
    try {
      OptionsMenu(p());
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  int Byte(int offset) const {
    const Bytes b = ReadFile(kCfg);
    return offset < static_cast<int>(b.size()) ? b[static_cast<size_t>(offset)] : -1;
  }
  std::string Indicator() const { return Row(21).substr(60, 3); }
  int Tones() { return terminal().Tones(); }
};

// A program started afresh on the same directory, with the settings the file holds.
struct Restart {
  explicit Restart(const std::filesystem::path& dir, std::string_view keys = {})
      : terminal(keys), program(terminal, printer, dir) {
    EXPECT_TRUE(LoadSettings(program).Empty());
  }
  ScriptTerminal terminal;
  MemoryPrinter printer;
  Program program;
};

// ---- The menu ----------------------------------------------------------------------------

TEST(OptionsMenu, DrawsItsItemsWithTheBarOnItemOne) {
  ConfigSession s;
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.TrimmedRow(5), std::string(19, ' ') + "PROGRAM CONFIGURATION OPTIONS AND UTILITIES");
  EXPECT_EQ(s.TrimmedRow(7), "       1. Configure Penalties for DNS, DSQ, DNF etc.");
  EXPECT_EQ(s.TrimmedRow(10), "       4. Change to \"1\" for first place rather than \"3/4\"");
  EXPECT_EQ(s.TrimmedRow(12), "       6. Unused -- Reserved for expansion");
  EXPECT_TRUE(s.TrimmedRow(13).empty());
  EXPECT_EQ(s.TrimmedRow(14), "       X. EXIT from the Configuration menu");
  EXPECT_EQ(s.Row(21).substr(51, 8), "Option: ");
  EXPECT_EQ(s.Row(24).substr(0, 76),
            "your choice.    Or Type in the number of the option chosen and press Enter: ");
  EXPECT_EQ(s.Indicator(), " 1 ");
  EXPECT_EQ(s.p().screen.At(7, 8).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(8, 8).attr, NormalAttr);
  EXPECT_EQ(s.p().screen.CursorRow(), 21);
  EXPECT_EQ(s.p().screen.CursorCol(), 61);
}

TEST(OptionsMenu, KeysMoveTheBarWithoutRunningAnything) {
  struct Case {
    const char* keys;
    const char* indicator;
    int bar_row;
    int tones;
  };
  const Case cases[] = {
      {"5", " 5 ", 11, 0},         {"6", " 6 ", 12, 0},           {"{Up}", " X ", 14, 0},
      {"x{Down}", " 1 ", 7, 0},    {"{Down}{Down}", " 3 ", 9, 0}, {"H", " X ", 14, 0},
      {"P", " 2 ", 8, 0},          {"3789Cc", " 3 ", 9, 0},       {"{F1}", " 1 ", 7, 1},
      {"4Q{Right}", " 4 ", 10, 2},
  };
  for (const Case& c : cases) {
    ConfigSession s;
    EXPECT_FALSE(s.Run(c.keys)) << c.keys;
    EXPECT_EQ(s.Indicator(), c.indicator) << c.keys;
    EXPECT_EQ(s.p().screen.At(c.bar_row, 8).attr, HighlightAttr) << c.keys;
    EXPECT_EQ(s.Tones(), c.tones) << c.keys;
    EXPECT_FALSE(s.Exists(kCfg)) << c.keys;
  }
}

TEST(OptionsMenu, HashShowsTheVersionAndXRedrawsTheMenu) {
  ConfigSession version;
  EXPECT_FALSE(version.Run("#"));
  EXPECT_EQ(version.Row(21).substr(0, 51), VersionLine);
  EXPECT_EQ(version.Tones(), 0);

  ConfigSession redrawn;
  EXPECT_FALSE(redrawn.Run("#X"));
  EXPECT_EQ(redrawn.Row(21).substr(0, 51), std::string(51, ' '));
  EXPECT_EQ(redrawn.Indicator(), " X ");
  EXPECT_EQ(redrawn.p().screen.At(14, 8).attr, HighlightAttr);
  EXPECT_EQ(redrawn.p().screen.At(7, 8).attr, NormalAttr);
}

TEST(OptionsMenu, EnterOnXLeavesWithTheScreenClearedAndNothingWritten) {
  ConfigSession s;
  EXPECT_TRUE(s.Run("X{Enter}"));
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(s.TrimmedRow(row).empty()) << row;
  EXPECT_FALSE(s.Exists(kCfg));
}

TEST(OptionsMenu, ItemThreeLeadsToThePrintoutOptions) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("3{Enter}"));
  EXPECT_EQ(s.TrimmedRow(1), "         Printout configuration option");
  // Its quit item returns through this menu without leaving CancelFlag set.
  ConfigSession quit;
  EXPECT_TRUE(quit.Run("3{Enter}X{Enter}"));
  EXPECT_FALSE(quit.p().menus.CancelFlag);
}

TEST(OptionsMenu, ItemSixOpensTheSortMenuWhateverItsLabelSays) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("6{Enter}"));
  EXPECT_EQ(s.TrimmedRow(3), "           HOW DO YOU WANT THE INFORMATION TO BE SORTED?");
  // QUIT in the sort menu ends this visit only.
  ConfigSession quit;
  EXPECT_TRUE(quit.Run("6{Enter}X{Enter}"));
  EXPECT_FALSE(quit.p().menus.CancelFlag);
}

// ---- Clock, first place, tiebreaker ------------------------------------------------------

struct ByteCase {
  const char* keys;  // from the menu on
  int offset;
  int value;
};

class ConfigureWritesByte : public testing::TestWithParam<ByteCase> {};

TEST_P(ConfigureWritesByte, AtOnceAndForTheNextStart) {
  const ByteCase& c = GetParam();
  ConfigSession s;
  ASSERT_TRUE(s.Run(c.keys)) << c.keys;
  ASSERT_EQ(s.ReadFile(kCfg).size(), SettingsBlock::Size);
  EXPECT_EQ(s.Byte(c.offset), c.value) << c.keys;
  // Every other byte keeps its default.
  auto expected = SettingsBlock{}.Encode();
  expected[static_cast<size_t>(c.offset)] = static_cast<uint8_t>(c.value);
  EXPECT_EQ(s.ReadFile(kCfg), Bytes(expected.begin(), expected.end())) << c.keys;
  Restart r(s.dir());
  EXPECT_EQ(r.program.settings.Encode(), expected) << c.keys;
}

const ByteCase kByteCases[] = {
    // The clock: YES is the 24-hour clock, NO the 12-hour one.
    {"2{Enter}{Enter}", 0, 2},
    {"2{Enter}n", 0, 1},
    // The tiebreaker: NO leaves ties as ties.
    {"5{Enter}n", 20, 2},
    {"5{Enter}{Right}{Enter}", 20, 2},
    {"5{Enter}Y", 20, 1},
    // First place: "2" is 1 point, "1" 3/4 point; then the rules question, kept classic.
    {"4{Enter}2{Enter}", 23, '2'},
    {"4{Enter}{Left}{Enter}{Enter}", 23, '2'},
    {"4{Enter}{Enter}{Enter}", 23, '1'},
    // The rules: the second button is Appendix A.
    {"4{Enter}{Enter}{Right}{Enter}", 24, 1},
    {"4{Enter}{Enter}n", 24, 1},
};
INSTANTIATE_TEST_SUITE_P(ConfigureBytes, ConfigureWritesByte, testing::ValuesIn(kByteCases));

TEST(ConfigureClock, ShowsTheSavedClockAfterARestart) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("2{Enter}"));
  EXPECT_EQ(s.Row(17).substr(9, 42), "The current selection is the 12 hour clock");
  EXPECT_EQ(s.p().screen.At(17, 10).attr, HighlightAttr);
  EXPECT_EQ(s.Row(19).substr(9, 39), "Do you wish to use the 24 hour clock?  ");
  EXPECT_EQ(s.Row(19).substr(48, 10), " YES   NO ");

  ConfigSession yes;
  EXPECT_TRUE(yes.Run("2{Enter}y"));
  Restart r(yes.dir(), "2{Enter}");
  EXPECT_THROW(OptionsMenu(r.program), ScriptEnded);
  EXPECT_EQ(r.program.screen.Row(17).substr(9, 42), "The current selection is the 24 hour clock");
}

TEST(ConfigureFirstPlace, ShowsTheCurrentChoiceAndClearsTheScreen) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("4{Enter}"));
  EXPECT_EQ(s.Row(9).substr(9, 51), "The current selection is 3/4 point for first place.");
  EXPECT_EQ(s.Row(15).substr(19, 23), " 3/4 Point     1 Point ");
  EXPECT_EQ(s.p().screen.At(15, 20).attr, HighlightAttr);

  ConfigSession one;
  EXPECT_TRUE(one.Run("4{Enter}2{Enter}"));
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(one.TrimmedRow(row).empty()) << row;
  EXPECT_EQ(one.p().settings.FirstPlaceMode.str(), "2");
  Restart r(one.dir(), "4{Enter}");
  EXPECT_THROW(OptionsMenu(r.program), ScriptEnded);
  EXPECT_EQ(r.program.screen.Row(9).substr(9, 49),
            "The current selection is 1 point for first place.");
}

TEST(ConfigureRules, AsksAfterTheFirstPlaceAndShowsTheSavedChoiceAfterARestart) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("4{Enter}{Enter}"));
  EXPECT_EQ(s.Row(9).substr(9, 43), "The current selection is the classic rules.");
  EXPECT_EQ(s.Row(15).substr(19, 32), " Classic Rules       Appendix A ");
  EXPECT_EQ(s.p().screen.At(15, 20).attr, HighlightAttr);

  ConfigSession appendix;
  EXPECT_TRUE(appendix.Run("4{Enter}{Enter}{Right}{Enter}"));
  EXPECT_EQ(appendix.p().work.Rules, ScoringRules::AppendixA);  // in force at once
  Restart r(appendix.dir(), "4{Enter}{Enter}");
  EXPECT_THROW(OptionsMenu(r.program), ScriptEnded);
  EXPECT_EQ(r.program.screen.Row(9).substr(9, 36), "The current selection is Appendix A.");
}

// Under Appendix A item 1 shows the fixed points and asks for the variant and A and B; the
// classic penalty bytes are left as they were.
TEST(ConfigurePenalties, UnderAppendixAAsksForTheVariantAndTheTcfFormula) {
  const struct {
    const char* keys;  // from the variant chooser on
    int variant, a_low, a_high, b_low, b_high;
    int tones;
  } cases[] = {
      {"{Enter}{Enter}{Enter}", 0, 0, 0, 0, 0, 0},                          // A5.2, defaults kept
      {"{Right}{Enter}800{Enter}{Enter}", 1, 0x20, 0x03, 0, 0, 0},          // A5.3, A 800
      {"n650{Enter}600{Enter}", 1, 0, 0, 0x58, 0x02, 0},                    // 650 is the default: 0
      {"{Enter}0{Enter}x{Enter}{Enter}0{Enter}{Enter}", 0, 0, 0, 0, 0, 3},  // refused
  };
  for (const auto& c : cases) {
    ConfigSession s;
    s.p().settings.RulesByte = 1;
    ASSERT_TRUE(s.Run(std::string("1{Enter}") + c.keys)) << c.keys;
    auto expected = SettingsBlock{}.Encode();
    expected[24] = 1;
    expected[25] = static_cast<uint8_t>(c.variant);
    expected[26] = static_cast<uint8_t>(c.a_low);
    expected[27] = static_cast<uint8_t>(c.a_high);
    expected[28] = static_cast<uint8_t>(c.b_low);
    expected[29] = static_cast<uint8_t>(c.b_high);
    EXPECT_EQ(s.ReadFile(kCfg), Bytes(expected.begin(), expected.end())) << c.keys;
    EXPECT_EQ(s.Tones(), c.tones) << c.keys;
  }
}

TEST(ConfigureTiebreaker, AsksAfterItsExplanation) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.TrimmedRow(10), "KELMORIX has an automatic tie breaker procedure, based on the");
  EXPECT_TRUE(s.TrimmedRow(12).empty());
  EXPECT_EQ(s.Row(19).substr(0, 56), "Do you wish to use the automatic tie break procedure?   ");
  EXPECT_EQ(s.Row(19).substr(56, 5), " YES ");
  EXPECT_EQ(s.p().screen.At(19, 57).attr, HighlightAttr);
}

// ---- Penalties ---------------------------------------------------------------------------

constexpr int kTableLine = 12;  // DNF's line; the others follow in the order of the screen

TEST(ConfigurePenalties, FreshProgramShowsTheDefaultRules) {
  ConfigSession s;
  EXPECT_FALSE(s.Run("1{Enter}"));
  EXPECT_EQ(s.TrimmedRow(1), std::string(24, ' ') + "CONFIGURE PENALTIES.");
  EXPECT_EQ(s.Row(8).substr(23, 26), "3 : Number of Competitors ");
  const char* rows[] = {
      "      DNF (Did Not Finish).........:  2  Number of starters    plus  1",
      "      DSQ (Disqualified)...........:  2  Number of starters    plus  1",
      "      DNS (Did Not Start)..........:  2  Number of starters    plus  1",
      "      DNC (Did Not Compete)........:  3  Number of competitors plus  1",
      "      PMS (PreMature Start)........:  2  Number of starters    plus  1",
      "      RET (Retired after Finishing):  2  Number of starters    plus  1",
  };
  for (int r = 0; r < 6; ++r) EXPECT_EQ(s.TrimmedRow(kTableLine + r), rows[r]) << r;
  EXPECT_EQ(s.TrimmedRow(24), "When you are finished, Press F2 to process your selections.");
  // Row 1 is the one being edited: its option and points are highlighted.
  EXPECT_EQ(s.p().screen.At(kTableLine, 39).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(kTableLine, 70).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(kTableLine + 1, 39).attr, NormalAttr);
}

TEST(ConfigurePenalties, SwitchingToOptionFiveShowsTheStoredNumber) {
  ConfigSession s;
  s.p().settings.Number(Penalty::DSQ) = 7;
  EXPECT_FALSE(s.Run("1{Enter}{Down}5{Enter}"));
  const int line = kTableLine + 1;
  EXPECT_EQ(s.Row(line).substr(39, 29), "  Arbitrary Number  7_  plus ");
  EXPECT_EQ(s.p().screen.At(line, 60).attr, HighlightAttr);
  EXPECT_EQ(s.Row(kTableLine).substr(59, 2), "  ");  // DNF keeps option 2: no number shown
}

struct PenaltyEditCase {
  int table_row;  // 1..6 in the screen's order DNF, DSQ, DNS, DNC, PMS, RET
  int basis_offset, number_offset, extra_offset;
};

class ConfigurePenaltyRow : public testing::TestWithParam<PenaltyEditCase> {};

// Option 5, arbitrary number 17, 3 additional points on one row: its three bytes change, and
// only those.
TEST_P(ConfigurePenaltyRow, WritesItsOwnBytes) {
  const PenaltyEditCase& c = GetParam();
  ConfigSession s;
  std::string keys = "1{Enter}";
  for (int r = 1; r < c.table_row; ++r) keys += "{Down}";
  keys += "5{Enter}17{Enter}03{F2}";
  ASSERT_TRUE(s.Run(keys)) << keys;
  auto expected = SettingsBlock{}.Encode();
  expected[static_cast<size_t>(c.basis_offset)] = 5;
  expected[static_cast<size_t>(c.number_offset)] = 17;
  expected[static_cast<size_t>(c.extra_offset)] = 3;
  EXPECT_EQ(s.ReadFile(kCfg), Bytes(expected.begin(), expected.end())) << c.table_row;

  Restart r(s.dir(), "1{Enter}");
  EXPECT_EQ(r.program.settings.Encode(), expected);
  EXPECT_THROW(OptionsMenu(r.program), ScriptEnded);
  const int line = kTableLine + c.table_row - 1;
  EXPECT_EQ(r.program.screen.Row(line).substr(38, 32), "5  Arbitrary Number  17  plus  3");
}

INSTANTIATE_TEST_SUITE_P(ConfigureRows, ConfigurePenaltyRow,
                         testing::Values(PenaltyEditCase{1, 1, 13, 7},   // DNF
                                         PenaltyEditCase{2, 3, 14, 9},   // DSQ: number at 14
                                         PenaltyEditCase{3, 2, 15, 8},   // DNS
                                         PenaltyEditCase{4, 4, 16, 10},  // DNC
                                         PenaltyEditCase{5, 5, 17, 11},  // PMS
                                         PenaltyEditCase{6, 6, 18, 12}));

// An option of 0 or an emptied option field would leave the penalty without a rule: F2 (or Esc)
// names the penalty, sounds the tone and goes back to its option field.
TEST(ConfigurePenalties, RefusesARowWithoutAnOption) {
  struct Case {
    const char* keys;
    const char* code;
  };
  const Case cases[] = {
      {"1{Enter}0{F2}", "DNF"},
      {"1{Enter}{Down}{Down}{Del}{F2}", "DNS"},
      {"1{Enter}{Down}{Down}{Down}0{Esc}", "DNC"},
  };
  for (const Case& c : cases) {
    ConfigSession s;
    EXPECT_FALSE(s.Run(c.keys)) << c.keys;
    EXPECT_FALSE(s.Exists(kCfg)) << c.keys;
    EXPECT_EQ(s.TrimmedRow(25),
              std::string("Type a basic penalty option from 1 to 5 for ") + c.code + ".")
        << c.keys;
    EXPECT_EQ(s.TrimmedRow(1), std::string(24, ' ') + "CONFIGURE PENALTIES.") << c.keys;
    EXPECT_EQ(s.Tones(), 1) << c.keys;
    EXPECT_EQ(s.p().grid_state.editor.CurrentField, 1) << c.keys;
    // The row waits on its option: typing one there lets F2 store everything.
    ConfigSession mended;
    EXPECT_TRUE(mended.Run(std::string(c.keys) + "4{F2}")) << c.keys;
    auto expected = SettingsBlock{}.Encode();
    const int basis_offset = std::string(c.code) == "DNF"   ? 1
                             : std::string(c.code) == "DNS" ? 2
                                                            : 4;
    expected[static_cast<size_t>(basis_offset)] = 4;
    EXPECT_EQ(mended.ReadFile(kCfg), Bytes(expected.begin(), expected.end())) << c.keys;
  }
}

// A settings file from elsewhere may hold a basis outside 1..5. Scoring counts it as the
// arbitrary number; the screen shows option 5 and stores 5.
TEST(ConfigurePenalties, StoredBasisOutsideOneToFiveIsShownAndScoredAsFive) {
  auto bytes = SettingsBlock{}.Encode();
  bytes[1] = 0;   // DNF basis
  bytes[2] = 9;   // DNS basis
  bytes[13] = 7;  // DNF number
  bytes[15] = 4;  // DNS number
  struct Foreign : ConfigSession {
    explicit Foreign(const std::array<uint8_t, SettingsBlock::Size>& b) {
      WriteFile(kCfg, Bytes(b.begin(), b.end()));
      EXPECT_TRUE(LoadSettings(p()).Empty());
    }
  };
  Foreign s(bytes);

  CopyPenaltySettings(s.p());
  const RaceCounts counts{3, 4, 5};
  const int dnf_as_read = PenaltyPointsFor(s.p().work, counts, 6, PenaltyCode::DNF);
  const int dns_as_read = PenaltyPointsFor(s.p().work, counts, 6, PenaltyCode::DNS);
  EXPECT_EQ(dnf_as_read, 7 + 1);
  EXPECT_EQ(dns_as_read, 4 + 1);

  EXPECT_FALSE(s.Run("1{Enter}"));
  EXPECT_EQ(s.Row(kTableLine).substr(38, 32), "5  Arbitrary Number  7_  plus  1");
  EXPECT_EQ(s.Row(kTableLine + 2).substr(38, 32), "5  Arbitrary Number  4_  plus  1");
  EXPECT_EQ(s.Tones(), 0);

  Foreign saved(bytes);
  EXPECT_TRUE(saved.Run("1{Enter}{F2}"));
  EXPECT_EQ(saved.Byte(1), 5);
  EXPECT_EQ(saved.Byte(2), 5);
  CopyPenaltySettings(saved.p());
  EXPECT_EQ(PenaltyPointsFor(saved.p().work, counts, 6, PenaltyCode::DNF), dnf_as_read);
  EXPECT_EQ(PenaltyPointsFor(saved.p().work, counts, 6, PenaltyCode::DNS), dns_as_read);
}

}  // namespace
}  // namespace kx
