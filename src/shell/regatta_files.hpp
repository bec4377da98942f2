#pragma once
// The two files of a regatta: "<name>.rac" holds one EventRecord, "<name>.fin" one EntryRecord
// per racer. Both layouts must stay byte-compatible with files written by earlier versions.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "shell/file_notice.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

struct EventRecord {
  static constexpr size_t Size = 6636;
  // Copies the event part of the model into a record buffer of Size bytes.
  static void Encode(const RegattaModel& m, uint8_t* out);
  // Copies a record into the event part, converting the old class digits "1".."4".
  static void Decode(const uint8_t* in, RegattaModel& m);
};

struct EntryRecord {
  static constexpr size_t Size = 722;
  // Every byte comes from this entry alone; the 24 reserved reals are zero.
  static void Encode(const Entry& e, int entry_number, uint8_t* out);
  // Fills the stored fields of an entry (not HandicapText, which is derived).
  static void Decode(const uint8_t* in, Entry& e);
  // Where the finish text of a race (1..24) starts in a record: a length byte, then 8 bytes.
  static constexpr size_t FinishOffset(int race) { return 283 + 9 * static_cast<size_t>(race - 1); }
};

// Characters a stored finish may hold: digits and ".", the letters of the penalty codes, "r".
bool IsStoredFinishCharacter(char ch);

std::filesystem::path EventFilePath(const Program& p);
std::filesystem::path EntriesFilePath(const Program& p);

// A RuntimeError (100) when the file is shorter than one record: the regatta choice checks
// with EventFileProblem first, so the screens only meet a file damaged while it was open.
void LoadEventFile(Program& p);
// Why the event file cannot be opened (not empty, but shorter than one record); empty when it
// can. The file is only read.
[[nodiscard]] FileNotice EventFileProblem(const std::filesystem::path& file);
void SaveEventFile(Program& p);

enum class EntriesLoadOutcome {
  Loaded,         // every record (of the class asked for) is in memory
  TooManyRacers,  // more than the model holds: none are loaded, the file is left as it is
  PartialRecord,  // the whole records are loaded; changes are not saved, so the tail is kept
};
struct EntriesLoad {
  EntriesLoadOutcome Outcome = EntriesLoadOutcome::Loaded;
  FileNotice Notice;  // what to tell the user when the outcome is not Loaded
};
// Loads the entries of every class, or of SelectedClass when LoadAllClasses is clear. What it
// could not load is returned for the caller to show.
[[nodiscard]] EntriesLoad LoadEntriesFile(Program& p);
// The same, showing what could not be loaded in a message box: for the screens.
void LoadEntriesFileTelling(Program& p);

struct EntriesSave {
  bool Written = false;
  FileNotice Notice;  // why the file was not written
  explicit operator bool() const { return Written; }
};
// Rewrites the entries file from entries 1..EntryCount. Refuses, without touching the file,
// when the entries in memory are not the whole file (a one-class load, or a file that could not
// be loaded whole).
[[nodiscard]] EntriesSave SaveEntriesFile(Program& p);
// The same, showing why the file was not written in a message box; returns whether it was.
bool SaveEntriesFileTelling(Program& p);
void SplitPortsmouthText(RegattaModel& m, int entry);

}  // namespace kx
