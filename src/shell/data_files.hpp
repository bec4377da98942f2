#pragma once
// The names of the club's permanent files, which every part of the program that opens, lists or
// protects one of them takes from here. The settings file's name belongs to its codec
// (SettingsBlock::FileName); a regatta's two files are named by regatta_files.hpp.

namespace kx {

inline constexpr const char* SkipperFileName = "skippers.prm";
// Where a compaction of the skipper file is written before it replaces the file.
inline constexpr const char* SkipperWorkFileName = "skip.tmp";
inline constexpr const char* HandicapFileName = "Handicap.prm";

inline constexpr const char* EventFileExtension = ".rac";
inline constexpr const char* EntriesFileExtension = ".fin";

}  // namespace kx
