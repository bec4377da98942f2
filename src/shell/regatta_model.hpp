#pragma once
// The in-memory regatta: the event description and the entries, fixed arrays indexed from 1,
// reserved once and reused for every regatta.

#include <cstdint>
#include <string>

#include "base/array1.hpp"
#include "base/real6.hpp"
#include "base/strn.hpp"

namespace kx {

constexpr int MaxEntries = 120;
constexpr int MaxRaces = 24;
constexpr int MaxClasses = 12;
constexpr int HandicapListMax = 260;

template <typename T>
using PerRace = Array1<T, MaxRaces>;
template <typename T>
using PerClassRace = Array1<Array1<T, MaxRaces>, MaxClasses>;

struct Entry {
  int EntryNumber = 0;
  StrN<15> RacerName;
  StrN<15> YachtType;
  int EntryClass = 0;
  StrN<18> EntryClassName;
  StrN<10> SailNumber;
  StrN<29> HandicapText;
  StrN<6> PhrfNumber;
  StrN<6> TcfNumber;
  Array1<StrN<6>, 5> PortsmouthNumbers;  // default, light, medium, heavy, multihull
  StrN<15> LastName;
  StrN<15> FirstName;
  StrN<15> YachtName;
  StrN<30> CrewName;
  PerRace<StrN<8>> FinishEntry;
  PerRace<StrN<6>> RaceHandicap;
  PerRace<Real6> RaceScore;
  PerRace<char> RaceMark;  // set by scoring; 'x' means no penalty
  Array1<Real6, 6> ScoringWork;
};

// One yacht type of the handicap file, and one slot of the in-memory HandicapList.
struct HandicapItem {
  StrN<15> YachtType;
  StrN<6> PhrfNumber;
  StrN<6> TcfNumber;
  Array1<StrN<6>, 5> PortsmouthNumbers;  // default, light, medium, heavy, multihull
};

// One participant of the skipper file, as the SkipperBuffer holds it between the file and the
// forms. The racing name is the key that links a skipper to regatta entries.
struct Skipper {
  StrN<15> LastName;  // empty marks a deleted record
  StrN<15> FirstName;
  StrN<15> RacerName;
  StrN<30> CrewName;
  StrN<35> StreetLine1;
  StrN<35> StreetLine2;
  StrN<25> City;
  StrN<2> State;
  StrN<10> ZipCode;
  StrN<13> HomePhone;
  StrN<13> BusinessPhone;
  StrN<15> YachtType;
  StrN<15> YachtName;
  StrN<10> SailNumber;
  StrN<6> PhrfNumber;
  StrN<6> TcfNumber;
  Array1<StrN<6>, 5> PortsmouthNumbers;  // default, light, medium, heavy, multihull
};

struct RegattaModel {
  // Event part.
  StrN<50> EventTitle;
  StrN<20> EventDate;
  PerRace<StrN<8>> RaceDate;
  PerRace<int> RaceTopPosition;
  Array1<StrN<18>, MaxClasses> ClassName;
  Array1<StrN<1>, MaxClasses> ClassSystem;
  PerClassRace<StrN<8>> StartTime;
  PerClassRace<StrN<8>> RaceDistance;
  PerClassRace<StrN<2>> WindSpeed;

  // Entries part.
  Array1<Entry, MaxEntries> Entries;
  int EntryCount = 0;
  int SelectedClass = 0;
  // Starts set: an entries load keeps every class unless a caller asks for one class.
  bool LoadAllClasses = true;
  // Whether the entries in memory are the whole file, so that writing them back loses nothing.
  // Cleared by a one-class load and by a file that could not be loaded whole.
  bool EntriesAreWholeFile = false;

  StrN<50> RegattaName;

  // The working copy of the handicap file while a handicap screen runs: slots 1..HandicapCount.
  Array1<HandicapItem, HandicapListMax> HandicapList;
  int HandicapCount = 0;
  // Whether the list holds the whole file, so that writing it back loses nothing. Cleared when
  // the file holds more records than the list.
  bool HandicapListIsWholeFile = true;

  Skipper SkipperBuffer;
};

void AllocateModel(RegattaModel& m);
void ResetEntries(RegattaModel& m);
// Empties every slot of HandicapList and sets HandicapCount to 0.
void ClearHandicapList(RegattaModel& m);

// Class labels: "1".."9", then "A", "B", "C" for 10..12; "" for a number that names no class.
std::string ClassLabel(int class_number);
bool IsClassNumber(int class_number);
// How a class is scored, decoded once from its letter; nothing else looks at the letters.
enum class ScoringSystem {
  None,                 // no letter set, or a letter that is none of the five
  TimeOnDistance,       // "H": PHRF, seconds per unit of distance
  TimeOnTime,           // "C": PHRF time correction factor
  Portsmouth,           // "R": Portsmouth numbers chosen by the wind
  OneDesignByTime,      // "T": time of finish
  OneDesignByPosition,  // "F": finish position
};
// The letters are read in either case, as the screens that take them accept both.
ScoringSystem DecodeScoringSystem(char letter);
// The system of a class; None when the number names no class.
ScoringSystem ClassScoringSystem(const RegattaModel& m, int class_number);
// Classes scored by finish position type positions, every other system finish times.
inline bool ScoredByPosition(ScoringSystem s) {
  return s == ScoringSystem::OneDesignByPosition;
}
// A class slot whose designation begins with "_" is not in use.
bool ClassInUse(const RegattaModel& m, int class_number);

// The handicap as shown in the registration grid, derived from the entry's own numbers by its
// class's scoring system.
std::string DeriveHandicapText(const RegattaModel& m, const Entry& e);

}  // namespace kx
