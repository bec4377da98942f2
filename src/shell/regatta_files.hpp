#pragma once
// The two files of a regatta: "<name>.rac" holds one EventRecord, "<name>.fin" one EntryRecord
// per racer. Both layouts must stay byte-compatible with files written by earlier versions.

#include <cstddef>
#include <cstdint>
#include <filesystem>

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
};

// Characters a stored finish may hold: digits and ".", the letters of the penalty codes, "r".
bool IsStoredFinishCharacter(char ch);

std::filesystem::path EventFilePath(const Program& p);
std::filesystem::path EntriesFilePath(const Program& p);

void LoadEventFile(Program& p);
void SaveEventFile(Program& p);
void LoadEntriesFile(Program& p);
// Rewrites the entries file from entries 1..EntryCount. Refuses, with a message and without
// touching the file, when the entries in memory are not the whole file (a one-class load, or a
// file that could not be loaded whole); returns whether the file was written.
bool SaveEntriesFile(Program& p);
void SplitPortsmouthText(RegattaModel& m, int entry);

}  // namespace kx
