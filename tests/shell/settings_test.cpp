#include <gtest/gtest.h>

#include "shell/program.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

TEST(Settings, DefaultsAtTheirOffsets) {
  const auto b = SettingsBlock{}.Encode();
  const std::vector<uint8_t> head = {1,                  // 12-hour clock
                                     2, 2,  2, 3, 2, 2,  // basis DNF DNS DSQ DNC PMS RET
                                     1, 1,  1, 1, 1, 1,  // extra
                                     1, 1,  1, 1, 1, 1,  // arbitrary numbers
                                     1, 1,  1,           // reserved, tiebreaker on, DSQ as DSQ
                                     1, '1'};            // first place 3/4 point
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 24), head);
  for (size_t i = 24; i < b.size(); ++i) ASSERT_EQ(b[i], 0);
}

TEST(Settings, ArbitraryNumbersUseTheirOwnOrder) {
  struct Case {
    Penalty kind;
    int offset;
  };
  const std::vector<Case> cases = {{Penalty::DNF, 13}, {Penalty::DSQ, 14}, {Penalty::DNS, 15},
                                   {Penalty::DNC, 16}, {Penalty::PMS, 17}, {Penalty::RET, 18}};
  for (const auto& c : cases) {
    SettingsBlock s;
    s.Number(c.kind) = 9;
    s.Basis(c.kind) = 5;
    const auto b = s.Encode();
    EXPECT_EQ(b[c.offset], 9) << c.offset;
    EXPECT_EQ(b[1 + static_cast<int>(c.kind)], 5);
    EXPECT_EQ(SettingsBlock::Decode(b.data()).Number(c.kind), 9);
  }
}

TEST(Settings, PersistAcrossARestartInTheDataDirectory) {
  Session s;
  EXPECT_TRUE(LoadSettings(s.p()).Empty());  // no file yet: the defaults
  EXPECT_EQ(s.p().settings.ClockMode, 1);
  s.p().settings.ClockMode = 2;
  s.p().settings.Number(Penalty::DSQ) = 7;
  s.p().settings.Reserved[100] = 0x5A;  // reserved bytes survive too
  SaveSettings(s.p());
  ASSERT_EQ(s.ReadFile("kelmorix.cfg").size(), 278u);

  ScriptTerminal t2;
  MemoryPrinter printer;
  Program restarted(t2, printer, s.dir());
  EXPECT_TRUE(LoadSettings(restarted).Empty());
  EXPECT_EQ(restarted.settings.Encode(), s.p().settings.Encode());
}

// The rule set is byte 24, once reserved: older files hold zero there and score as before.
TEST(Settings, RuleSetIsByte24AndUnknownValuesReadAsClassic) {
  const struct {
    uint8_t byte;
    ScoringRules rules;
  } cases[] = {
      {0, ScoringRules::Classic}, {1, ScoringRules::AppendixA}, {7, ScoringRules::Classic}};
  for (const auto& c : cases) {
    std::array<uint8_t, SettingsBlock::Size> b = SettingsBlock{}.Encode();
    b[24] = c.byte;
    const SettingsBlock block = SettingsBlock::Decode(b.data());
    EXPECT_EQ(RulesOf(block), c.rules) << int(c.byte);
    EXPECT_EQ(block.Encode(), b) << "the byte is kept as it was";
  }
}

// The A5 variant is byte 25, A and B of the TCF formula bytes 26-27 and 28-29 (low byte
// first); zero in each, as older files have it, means the default.
TEST(Settings, AppendixASettingsAfterTheRuleSet) {
  const struct {
    std::vector<uint8_t> bytes;  // 25..29
    AppendixPenalties variant;
    int a, b;
  } cases[] = {
      {{0, 0, 0, 0, 0}, AppendixPenalties::EnteredPlusOne, 650, 550},
      {{1, 0x20, 0x03, 0x58, 0x02}, AppendixPenalties::CameToStartPlusOne, 800, 600},
      {{9, 1, 0, 0, 0}, AppendixPenalties::EnteredPlusOne, 1, 550},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, SettingsBlock::Size> b = SettingsBlock{}.Encode();
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + 25);
    const SettingsBlock block = SettingsBlock::Decode(b.data());
    EXPECT_EQ(AppendixPenaltiesOf(block), c.variant);
    EXPECT_EQ(TcfAOf(block), c.a);
    EXPECT_EQ(TcfBOf(block), c.b);
    EXPECT_EQ(block.Encode(), b) << "the bytes are kept as they were";
  }
}

// An override of the rule set (a command's option) outlasts every later copy of the settings.
TEST(Settings, AnOverriddenRuleSetSurvivesTheCopies) {
  Session s;
  s.p().settings.RulesByte = 1;
  s.p().settings.AppendixPenaltyByte = 1;
  s.p().settings.TcfA = 800;
  CopyPenaltySettings(s.p());
  EXPECT_EQ(s.p().work.Rules, ScoringRules::AppendixA);
  EXPECT_EQ(s.p().work.Penalties, AppendixPenalties::CameToStartPlusOne);
  EXPECT_EQ(s.p().work.TcfA, 800);
  EXPECT_EQ(s.p().work.TcfB, 550);
  OverrideScoringRules(s.p(), *ScoringRulesNamed("classic"));
  CopySettings(s.p());
  CopyPenaltySettings(s.p());
  EXPECT_EQ(s.p().work.Rules, ScoringRules::Classic);
  EXPECT_EQ(s.p().settings.RulesByte, 1) << "the file's setting is not changed";
  EXPECT_EQ(ScoringRulesNamed("appendix-a"), ScoringRules::AppendixA);
  EXPECT_EQ(ScoringRulesNamed("Appendix-A"), std::nullopt);
}

TEST(Settings, FileOfTheWrongSizeIsNotTrusted) {
  Session s;
  s.WriteFile("KELMORIX.CFG", Bytes(100, 2));
  const FileNotice notice = LoadSettings(s.p());
  EXPECT_EQ(s.p().settings.Encode(), SettingsBlock{}.Encode());
  ASSERT_FALSE(notice.Empty());
  EXPECT_EQ(notice.Lines[0], "The settings file KELMORIX.CFG has 100 bytes instead of 278.");
  SaveSettings(s.p());
  EXPECT_EQ(s.ReadFile("KELMORIX.CFG").size(), 278u);  // rewritten under its own spelling
}

TEST(Settings, CopiesIntoTheWorkingVariables) {
  Session s;
  auto& set = s.p().settings;
  set.ClockMode = 2;
  set.Basis(Penalty::DNC) = 4;
  set.Extra(Penalty::DNC) = 3;
  set.FirstPlaceMode = "2";
  s.model().Entries[5].RacerName = "GONE";
  CopySettings(s.p());
  EXPECT_EQ(s.p().work.ClockMode, 2);
  EXPECT_TRUE(s.model().Entries[5].RacerName.Empty());
  EXPECT_EQ(s.p().work.Basis(Penalty::DNC), 0);  // only the penalty copy brings these
  CopyPenaltySettings(s.p());
  EXPECT_EQ(s.p().work.Basis(Penalty::DNC), 4);
  EXPECT_EQ(s.p().work.DneBasis, 4);
  EXPECT_EQ(s.p().work.DneExtra, 3);
  EXPECT_EQ(s.p().work.FirstPlaceMode, "2");
}

}  // namespace
}  // namespace kx
