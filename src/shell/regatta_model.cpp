#include "shell/regatta_model.hpp"

namespace kx {

namespace {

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

void ResetEntries(RegattaModel& m) {
  for (auto& e : m.Entries) ClearEntryData(e);
}

void ClearHandicapList(RegattaModel& m) { m.HandicapList.Fill(HandicapItem{}); }

bool IsClassNumber(int class_number) { return class_number >= 1 && class_number <= MaxClasses; }

std::string ClassLabel(int class_number) {
  if (!IsClassNumber(class_number)) return "";
  if (class_number <= 9) return std::string(1, static_cast<char>('0' + class_number));
  return std::string(1, static_cast<char>('A' + class_number - 10));
}

char ClassLetter(const RegattaModel& m, int class_number) {
  if (!IsClassNumber(class_number)) return '\0';
  return m.ClassSystem[class_number].First();
}

bool IsScoringSystemLetter(char letter) {
  switch (letter) {
    case 'H':
    case 'C':
    case 'R':
    case 'T':
    case 'F':
      return true;
    default:
      return false;
  }
}

bool ClassInUse(const RegattaModel& m, int class_number) {
  return IsClassNumber(class_number) && m.ClassName[class_number].RawFirst() != '_';
}

std::string DeriveHandicapText(const RegattaModel& m, const Entry& e) {
  switch (ClassLetter(m, e.EntryClass)) {
    case 'H':
      return e.PhrfNumber.str();
    case 'C':
      return e.TcfNumber.str();
    case 'T':
      return "one-design by time";
    case 'F':
      return "one design by position";
    case 'R': {
      if (e.PortsmouthNumbers[1].Empty()) return "";
      std::string text = e.PortsmouthNumbers[1].str();
      for (int k = 2; k <= 5; ++k) text += "/" + e.PortsmouthNumbers[k].str();
      return text.substr(0, 29);
    }
    default:
      return "";
  }
}

}  // namespace kx
