#pragma once
// Files of fixed-size records without header, in the data directory. Names are matched without
// regard to case so that files copied from old DOS disks keep working.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.hpp"

namespace kx {

using Bytes = std::vector<uint8_t>;

// The existing file whose name equals `name` ignoring case (the exact spelling wins when several
// differ only in case); otherwise dir / name as given.
std::filesystem::path ResolveName(const std::filesystem::path& dir, std::string_view name);

// Ordinary files whose name ends in "." + ext, ignoring case, in directory order.
std::vector<std::string> FindFilesWithExtension(const std::filesystem::path& dir,
                                                std::string_view ext);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// An ordinary file exists and can be opened for reading. Never throws.
bool FileReadable(const std::filesystem::path& file);

// Creates an empty file if none exists (an existing file is left as it is).
void CreateIfMissing(const std::filesystem::path& file, const char* where);

// The whole file; RuntimeError on failure.
Bytes ReadWholeFile(const std::filesystem::path& file, const char* where);

// A file the user may not write is never replaced. It is a RuntimeError (5, access denied) so that
// a caller that does not expect it still ends the program as a failed write would; the savers
// catch it and tell the user instead.
struct ReadOnlyFile : RuntimeError {
  std::filesystem::path file;
  ReadOnlyFile(std::filesystem::path f, const char* where)
      : RuntimeError(5, where), file(std::move(f)) {}
  // "The file NAME is read-only, so it was not written."
  std::string Message() const;
};

// Whether a rewrite may replace the file: it does not exist yet, or it may be written. As the
// superuser may write anything, a file without the owner's write permission counts as read-only
// for every user; others must also be allowed to write it.
bool WritableForReplace(const std::filesystem::path& file);

// Replaces the file so that a failure or a kill at any moment leaves either the old contents or
// the new ones: write a temporary file beside it, flush it, rename it over the old one, sync the
// directory. ReadOnlyFile when the file may not be written (nothing is touched); RuntimeError
// (101) on failure, with the old file untouched.
void ReplaceFileSafely(const std::filesystem::path& file, const Bytes& contents, const char* where);

// The temporary files of ReplaceFileSafely are named ".kx-<digits>-<digits>.tmp" (the process
// id and a counter). Whether a file name has exactly that form.
bool IsReplaceWorkFileName(std::string_view name);

// Removes from dir (not below it) the ordinary files that an interrupted earlier run left: those
// named as ReplaceFileSafely's temporary files, and those named as one of `work_names` (ignoring
// case). Only for the holder of the directory's lock, as another copy may be writing them.
// Returns how many were removed. Never throws.
int RemoveLeftoverWorkFiles(const std::filesystem::path& dir,
                            const std::vector<std::string_view>& work_names);

// Single records, each written with one call.
void AppendRecord(const std::filesystem::path& file, const uint8_t* record, size_t size,
                  const char* where);
void WriteRecordAt(const std::filesystem::path& file, long index, const uint8_t* record,
                   size_t size, const char* where);
bool ReadRecordAt(const std::filesystem::path& file, long index, uint8_t* record, size_t size,
                  const char* where);

// Little-endian field helpers for the record codecs.
inline int16_t GetInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline void PutInt16(uint8_t* p, int v) {
  auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

}  // namespace kx
