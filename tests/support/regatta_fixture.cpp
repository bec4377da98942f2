/*
 * Builds regattas by filling the program's model, saving it and loading it back. MakeRegatta sets
 * up the classes before the entries, because Fill takes class names and derived handicap texts
 * from the model. Store adds to the entries in memory, so AddEntries loads the file first, while
 * MakeRegatta empties the list to replace it.
 */
#include "support/regatta_fixture.hpp"

#include <stdexcept>

#include "shell/regatta_files.hpp"
#include "support/session.hpp"

namespace kx::test {

namespace {

void Load(Program& p) {
  // Store writes the entries in memory as the whole file, so entries of every class have to be
  // loaded or the save would lose them.
  p.model.LoadAllClasses = true;
  const EntriesLoad load = LoadEntriesFile(p);
  if (!load.Notice.Empty()) throw std::runtime_error("the fixture's entries file did not load");
}

void Fill(RegattaModel& m, Entry& e, const RegattaEntry& row) {
  e.RacerName = row.racer;
  e.EntryClass = row.cls;
  // For a class that is not in use the entry's class name is left alone.
  if (ClassInUse(m, row.cls)) e.EntryClassName = m.ClassName[row.cls].View();
  e.SailNumber = row.sail;
  e.YachtType = row.yacht_type;
  e.LastName = row.last;
  e.FirstName = row.first;
  e.YachtName = row.yacht;
  e.CrewName = row.crew;
  e.PhrfNumber = row.phrf;
  e.TcfNumber = row.tcf;
  for (size_t k = 0; k < row.portsmouth.size(); ++k)
    e.PortsmouthNumbers[static_cast<int>(k) + 1] = row.portsmouth[k];
  // The save stores the class's numbers from this text, so stored numbers go through it too.
  e.HandicapText = row.handicap.empty() ? DeriveHandicapText(m, e) : row.handicap;
  for (size_t r = 0; r < row.finishes.size(); ++r)
    e.FinishEntry[static_cast<int>(r) + 1] = row.finishes[r];
  for (const auto& [race, number] : row.race_handicaps) e.RaceHandicap[race] = number;
}

// Adds the rows after the entries in memory, which must be the whole file, and saves them.
void Store(Program& p, const std::vector<RegattaEntry>& entries) {
  RegattaModel& m = p.model;
  // The count goes up before it is used, as entries are numbered from 1: with two in memory, the
  // next row fills Entries[3].
  for (const RegattaEntry& row : entries) Fill(m, m.Entries[++m.EntryCount], row);
  if (!SaveEntriesFile(p)) throw std::runtime_error("the fixture's entries file was not saved");
}

}  // namespace

void MakeRegatta(Program& p, const RegattaTable& regatta) {
  RegattaModel& m = p.model;
  m.RegattaName = regatta.name;
  ResetEvent(p);
  m.EventTitle = regatta.title;
  m.EventDate = regatta.date;
  for (size_t r = 0; r < regatta.race_dates.size(); ++r)
    m.RaceDate[static_cast<int>(r) + 1] = regatta.race_dates[r];
  for (const RegattaClass& c : regatta.classes) {
    m.ClassName[c.number] = c.designation;
    m.ClassSystem[c.number] = c.letter;
    for (size_t r = 0; r < c.starts.size(); ++r)
      m.StartTime[c.number][static_cast<int>(r) + 1] = c.starts[r];
    for (size_t r = 0; r < c.distances.size(); ++r)
      m.RaceDistance[c.number][static_cast<int>(r) + 1] = c.distances[r];
    for (size_t r = 0; r < c.winds.size(); ++r)
      m.WindSpeed[c.number][static_cast<int>(r) + 1] = c.winds[r];
  }
  Load(p);
  // Drops whatever the load brought in, so the save replaces the old entries.
  ResetEntries(m);
  m.EntryCount = 0;
  Store(p, regatta.entries);
  // After the entries: their save sets the event's highest finish positions.
  SaveEventFile(p);
  // Reading both files back leaves the model with what was stored, not with what was typed into
  // it.
  LoadEventFile(p);
  Load(p);
  m.SelectedClass = regatta.selected_class;
}

void MakeRegatta(Session& s, const RegattaTable& regatta) {
  MakeRegatta(s.p(), regatta);
}

void AddEntries(Program& p, const std::vector<RegattaEntry>& entries) {
  Load(p);
  Store(p, entries);
  Load(p);
}

}  // namespace kx::test
