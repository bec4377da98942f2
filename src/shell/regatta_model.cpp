/*
 * Resets the model's fixed arrays and answers questions about a class: its range, label, use and
 * scoring. ClassScoringSystem passes the class's stored letter to DecodeScoringSystem, and
 * DeriveHandicapText picks the entry's handicap by the result. Class numbers are tested before
 * they index an array, so class 0 of a cleared entry yields None and an empty text.
 */
#include "shell/regatta_model.hpp"

namespace kx {

namespace {

// RaceMark and ScoringWork are not touched here; AllocateModel gives the marks their first value.
void ClearEntryData(Entry& e) {
  e.EntryNumber = 0;
  e.RacerName.Clear();
  e.YachtType.Clear();
  e.EntryClass = 0;
  e.EntryClassName.Clear();
  e.SailNumber.Clear();
  e.HandicapText.Clear();
  e.PhrfNumber.Clear();
  e.TcfNumber.Clear();
  for (auto& n : e.PortsmouthNumbers) n.Clear();
  e.LastName.Clear();
  e.FirstName.Clear();
  e.YachtName.Clear();
  e.CrewName.Clear();
  for (int r = 1; r <= MaxRaces; ++r) {
    e.FinishEntry[r].Clear();
    e.RaceHandicap[r].Clear();
    e.RaceScore[r] = Real6();
  }
}

}  // namespace

void AllocateModel(RegattaModel& m) {
  m = RegattaModel{};
  for (auto& e : m.Entries) {
    e.RaceMark.Fill('x');
  }
}

// EntryCount and the load flags keep their values, so a caller that empties the entries must set
// those itself.
void ResetEntries(RegattaModel& m) {
  for (auto& e : m.Entries) ClearEntryData(e);
}

void ClearHandicapList(RegattaModel& m) {
  m.HandicapList.Fill(HandicapItem{});
  m.HandicapCount = 0;
}

bool IsClassNumber(int class_number) {
  return class_number >= 1 && class_number <= MaxClasses;
}

std::string ClassLabel(int class_number) {
  if (!IsClassNumber(class_number)) return "";
  if (class_number <= 9) return std::string(1, static_cast<char>('0' + class_number));
  return std::string(1, static_cast<char>('A' + class_number - 10));
}

ScoringSystem DecodeScoringSystem(char letter) {
  switch (letter) {
    case 'H':
    case 'h':
      return ScoringSystem::TimeOnDistance;
    case 'C':
    case 'c':
      return ScoringSystem::TimeOnTime;
    case 'R':
    case 'r':
      return ScoringSystem::Portsmouth;
    case 'T':
    case 't':
      return ScoringSystem::OneDesignByTime;
    case 'F':
    case 'f':
      return ScoringSystem::OneDesignByPosition;
    default:
      return ScoringSystem::None;
  }
}

ScoringSystem ClassScoringSystem(const RegattaModel& m, int class_number) {
  if (!IsClassNumber(class_number)) return ScoringSystem::None;
  return DecodeScoringSystem(m.ClassSystem[class_number].First());
}

bool ClassInUse(const RegattaModel& m, int class_number) {
  return IsClassNumber(class_number) && m.ClassName[class_number].RawFirst() != '_';
}

std::string DeriveHandicapText(const RegattaModel& m, const Entry& e) {
  switch (ClassScoringSystem(m, e.EntryClass)) {
    case ScoringSystem::TimeOnDistance:
      return e.PhrfNumber.str();
    case ScoringSystem::TimeOnTime:
      return e.TcfNumber.str();
    case ScoringSystem::OneDesignByTime:
      return "one-design by time";
    case ScoringSystem::OneDesignByPosition:
      return "one design by position";
    case ScoringSystem::Portsmouth: {
      // An empty default number hides the other four, even when they are filled in.
      if (e.PortsmouthNumbers[1].Empty()) return "";
      std::string text = e.PortsmouthNumbers[1].str();
      for (int k = 2; k <= 5; ++k) text += "/" + e.PortsmouthNumbers[k].str();
      // Five numbers of up to 6 characters and four slashes can make 34 characters; the cut at 29
      // matches the capacity of HandicapText.
      return text.substr(0, 29);
    }
    case ScoringSystem::None:
      break;
  }
  return "";
}

}  // namespace kx
