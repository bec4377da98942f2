// The class letter is read once into a scoring system, in either case, as the screens take it.
#include <gtest/gtest.h>

#include "shell/regatta_model.hpp"

namespace kx {
namespace {

TEST(ScoringSystemLetters, EachLetterInEitherCaseAndNothingElse) {
  const struct {
    char letter;
    ScoringSystem system;
  } cases[] = {
      {'H', ScoringSystem::TimeOnDistance},
      {'h', ScoringSystem::TimeOnDistance},
      {'C', ScoringSystem::TimeOnTime},
      {'c', ScoringSystem::TimeOnTime},
      {'R', ScoringSystem::Portsmouth},
      {'r', ScoringSystem::Portsmouth},
      {'T', ScoringSystem::OneDesignByTime},
      {'t', ScoringSystem::OneDesignByTime},
      {'F', ScoringSystem::OneDesignByPosition},
      {'f', ScoringSystem::OneDesignByPosition},
      {'-', ScoringSystem::None},  // a new class
      {'\0', ScoringSystem::None},
      {'1', ScoringSystem::None},  // old digits are converted when the event file is read
      {'X', ScoringSystem::None},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeScoringSystem(c.letter), c.system) << c.letter;
}

// A small letter stored by an earlier version is the same method everywhere: the entries file
// keeps the numbers of a small-letter PHRF class as it does for a capital one.
TEST(ScoringSystemLetters, ASmallLetterDerivesTheSameHandicapText) {
  RegattaModel m;
  m.ClassSystem[1] = "h";
  m.ClassSystem[2] = "f";
  Entry e;
  e.PhrfNumber = "171";
  e.EntryClass = 1;
  EXPECT_EQ(DeriveHandicapText(m, e), "171");
  e.EntryClass = 2;
  EXPECT_EQ(DeriveHandicapText(m, e), "one design by position");
  EXPECT_TRUE(ScoredByPosition(ClassScoringSystem(m, 2)));
}

}  // namespace
}  // namespace kx
