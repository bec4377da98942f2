// The adjustments file beside a regatta: its record layout, what a damaged file gets (no trust,
// a notice, the file untouched), and that the classic rules never read it.

#include "shell/score_adjustments.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/program.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::Session;

// The base name has to match the regatta that MakeClub makes, since the load and save calls take
// only the program and work out the file from its regatta.
constexpr const char* kFile = "club.adj";

ScoreAdjustment Record(std::string_view racer, int race, AdjustmentCode code, double value,
                       bool average = false) {
  return {StrN<15>(racer), race, code, value, average};
}

// The rule set goes in as its settings byte, so each test picks whether a load reads the
// adjustments file. The regatta comes without such a file; a test that needs one saves or writes
// it afterwards.
void MakeClub(Session& s, ScoringRules rules) {
  s.p().settings.RulesByte = static_cast<uint8_t>(rules);
  test::MakeRegatta(s, {.name = "club",
                        .classes = {{1, "Lasers", "F"}},
                        .entries = {{.racer = "Woods"}, {.racer = "Costa"}}});
}

// The order matters: the damage cases below reach records 2 and 3 at byte offsets 32 and 64, and
// need an RDG average second and a DPI third. The list follows neither name nor race, so a load
// that sorted would fail the round trip.
const std::vector<ScoreAdjustment> kRecords = {
    Record("Woods", 2, AdjustmentCode::SCP, 30, false),
    Record("Costa", 2, AdjustmentCode::RDG, 0, true),
    Record("Costa", 1, AdjustmentCode::DPI, 2.5, false),
    Record("Gone", 1, AdjustmentCode::ZFP, 20, false),
};

TEST(AdjustmentRecord, LaysOutEveryByte) {
  uint8_t bytes[AdjustmentRecord::Size];
  AdjustmentRecord::Encode(kRecords[0], bytes);
  // The fields add up to 32 bytes: 16 + 2 + 4 + 6 + 1 + 3. In the real, the first byte is the
  // exponent with a bias of 129, so 133 gives 2^4; 0x70 in the last byte adds 0.875 to the implied
  // 1, and 1.875 * 16 = 30. The top bit of that last byte is the sign.
  const Bytes want = {5,   'W', 'o', 'o', 'd', 's',  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // racing name
                      2,   0,                                                       // race
                      3,   'S', 'C', 'P',                                           // code
                      133, 0,   0,   0,   0,   0x70,  // 30 as a six-byte real
                      0,                              // not an average
                      0,   0,   0};
  EXPECT_EQ(Bytes(bytes, bytes + AdjustmentRecord::Size), want);
  AdjustmentRecord::Encode(kRecords[1], bytes);
  EXPECT_EQ(bytes[28], 1);
}

TEST(Adjustments, SavedAndLoadedBackInTheirOrder) {
  Session s;
  MakeClub(s, ScoringRules::AppendixA);
  ASSERT_TRUE(SaveAdjustments(s.p(), kRecords));
  // The file is records alone with no header, here 4 * 32 = 128 bytes.
  EXPECT_EQ(s.ReadFile(kFile).size(), kRecords.size() * AdjustmentRecord::Size);
  const AdjustmentsLoad load = LoadAdjustments(s.p());
  EXPECT_TRUE(load.Trusted);
  EXPECT_TRUE(load.Notice.Empty());
  // Exact comparison works because 30, 0, 2.5 and 20 fit a six-byte real without rounding; a value
  // such as 0.1 would lose bits on the way.
  EXPECT_EQ(load.Records, kRecords);
  // A racer no longer entered keeps her record; scoring matches names and finds none.
  EXPECT_FALSE(RacerIsEntered(s.p(), "Gone"));
  EXPECT_TRUE(RacerIsEntered(s.p(), "Costa"));
}

TEST(Adjustments, AMissingFileMeansNone) {
  Session s;
  MakeClub(s, ScoringRules::AppendixA);
  const AdjustmentsLoad load = LoadAdjustments(s.p());
  // No file counts as a valid empty list, unlike a damaged one, and loading does not create it.
  EXPECT_TRUE(load.Trusted);
  EXPECT_TRUE(load.Records.empty());
  EXPECT_FALSE(s.Exists(kFile));
}

TEST(Adjustments, TheClassicRulesNeverReadTheFile) {
  Session s;
  MakeClub(s, ScoringRules::Classic);
  s.WriteFile(kFile, Bytes(7, 0xFF));  // damaged too: not even that is noticed
  const AdjustmentsLoad load = LoadAdjustments(s.p());
  EXPECT_TRUE(load.Records.empty());
  EXPECT_TRUE(load.Notice.Empty());
}

TEST(Adjustments, ADamagedFileIsNotTrustedAndLeftAsItIs) {
  const Bytes good = EncodeAdjustments(kRecords);
  // Offsets count from the start of the file, records in the notices from 1. Byte 19 is the first
  // letter of the code, and 64 + 27 holds the sign of record 3's points. Setting byte 22 to 140
  // raises the exponent, turning 30 into 1.875 * 2^11 = 3840. The last case copies record 2 over
  // record 3, giving Costa the same code twice in one race.
  const struct {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* why;
  } cases[] = {
      {"a partial record", [](Bytes& b) { b.pop_back(); }, "are not whole records"},
      {"an unknown code", [](Bytes& b) { b[19] = 'X'; }, "record 1 is not an adjustment"},
      {"race 0", [](Bytes& b) { b[16] = 0; }, "record 1"},
      {"race 25", [](Bytes& b) { b[32 + 16] = 25; }, "record 2"},
      {"a name too long", [](Bytes& b) { b[0] = 16; }, "record 1"},
      {"a flag of 2", [](Bytes& b) { b[28] = 2; }, "record 1"},
      {"an average on DPI", [](Bytes& b) { b[64 + 28] = 1; }, "record 3"},
      {"negative points", [](Bytes& b) { b[64 + 27] |= 0x80; }, "record 3"},
      {"SCP over 100", [](Bytes& b) { b[22] = 140; }, "record 1"},
      {"a repeated code",
       [](Bytes& b) { std::copy(b.begin() + 32, b.begin() + 64, b.begin() + 64); },
       "Costa has two RDG adjustments in race 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    MakeClub(s, ScoringRules::AppendixA);
    // A fresh copy for each case keeps one damage from carrying over into the next.
    Bytes bytes = good;
    c.damage(bytes);
    s.WriteFile(kFile, bytes);
    const AdjustmentsLoad load = LoadAdjustments(s.p());
    EXPECT_FALSE(load.Trusted);
    // One bad record drops the whole list, the sound records included.
    EXPECT_TRUE(load.Records.empty());
    ASSERT_FALSE(load.Notice.Empty());
    EXPECT_NE(load.Notice.Lines[0].find(c.why), std::string::npos) << load.Notice.Lines[0];
    EXPECT_NE(load.Notice.Lines[0].find(kFile), std::string::npos);
    EXPECT_EQ(s.ReadFile(kFile), bytes);
  }
}

TEST(Adjustments, TooManyForOneRaceAreNotTrusted) {
  std::vector<ScoreAdjustment> many;
  // The loop runs through the limit itself, so it makes one record too many. Each boat has its own
  // name, so the rule against repeated codes cannot be what refuses the list.
  for (int k = 0; k <= MaxAdjustmentsPerRace; ++k)
    many.push_back(Record("Boat " + std::to_string(k), 3, AdjustmentCode::DPI, 1, false));
  const AdjustmentsLoad load = DecodeAdjustments(EncodeAdjustments(many), kFile);
  EXPECT_FALSE(load.Trusted);
  EXPECT_NE(load.Notice.Lines[0].find("Race 3 has more than 60"), std::string::npos);
  // With one record gone the race is exactly at the limit, which is still accepted.
  many.pop_back();
  EXPECT_TRUE(DecodeAdjustments(EncodeAdjustments(many), kFile).Trusted);
}

TEST(Adjustments, SaveRefusesWhatTheLoaderWouldNotTrust) {
  const struct {
    const char* what;
    std::vector<ScoreAdjustment> records;
  } cases[] = {
      {"negative DPI", {Record("Woods", 1, AdjustmentCode::DPI, -1, false)}},
      {"SCP over 100", {Record("Woods", 1, AdjustmentCode::SCP, 101, false)}},
      {"no racer", {Record("", 1, AdjustmentCode::RDG, 3, false)}},
      {"two DPI",
       {Record("Woods", 1, AdjustmentCode::DPI, 1, false),
        Record("Woods", 1, AdjustmentCode::DPI, 2, false)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    MakeClub(s, ScoringRules::AppendixA);
    // A good file is put there first, so the comparison below shows that a refused save leaves the
    // earlier records in place.
    ASSERT_TRUE(SaveAdjustments(s.p(), kRecords));
    const Bytes before = s.ReadFile(kFile);
    const AdjustmentsSave save = SaveAdjustments(s.p(), c.records);
    EXPECT_FALSE(save.Written);
    EXPECT_FALSE(save.Notice.Empty());
    EXPECT_EQ(s.ReadFile(kFile), before);
  }
}

TEST(Adjustments, AReadOnlyFileIsNotReplaced) {
  Session s;
  MakeClub(s, ScoringRules::AppendixA);
  ASSERT_TRUE(SaveAdjustments(s.p(), kRecords));
  const fs::path file = s.dir() / kFile;
  // This replaces the whole permission set, so the write bits are cleared for everyone.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // An empty list breaks no record rule, which leaves the file's permissions as the only ground
  // for refusal.
  const AdjustmentsSave save = SaveAdjustments(s.p(), {});
  EXPECT_FALSE(save.Written);
  EXPECT_EQ(save.Notice.Lines,
            std::vector<std::string>{"The file club.adj is read-only, so it was not written."});
  EXPECT_EQ(s.ReadFile(kFile).size(), kRecords.size() * AdjustmentRecord::Size);
}

}  // namespace
}  // namespace kx
