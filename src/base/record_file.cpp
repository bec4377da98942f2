/*
 * Finds record files by name regardless of case, reads and writes them whole or one record at a
 * time, and swaps in new contents by rename. Functions that take `where` turn a failed system call
 * into a RuntimeError through Fail, while the lookup and clean-up functions report failure only
 * through their plain result. No descriptor stays open between calls. The one shared state is the
 * counter behind the temporary names, whose form must stay the one that IsReplaceWorkFileName
 * accepts, or leftovers would no longer be found.
 */
#include "base/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>

namespace kx {
namespace fs = std::filesystem;

namespace {

// These causes get the same number for reading and writing; the rest take the caller's fallback,
// 100 from readers and 101 from writers. A full disk during an append thus gives 101, a missing
// directory 2.
int ErrorNumberFor(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    default:
      return fallback;
  }
}

[[noreturn]] void Fail(int err, int fallback, const char* where) {
  throw RuntimeError(ErrorNumberFor(err, fallback), where);
}

// write(2) until everything is out or it fails.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  // write may take fewer bytes than asked: if 60 of 100 go out, the next round sends the 40 from
  // data + 60.
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // End of file still counts as success; the caller sees it as `got` below `size`.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const fs::path& dir) {
  // The parent path of a bare file name is empty and stands for the current directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

fs::path ResolveName(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / std::string(name);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string found = it->path().filename().string();
    if (EqualsIgnoreCase(found, name)) return it->path();
  }
  return exact;
}

std::vector<std::string> FindFilesWithExtension(const fs::path& dir, std::string_view ext) {
  std::vector<std::string> names;
  std::string suffix = "." + std::string(ext);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, which the loop condition tests, so an entry whose type cannot be read
    // is skipped without ending the scan.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    // Strictly longer, so with "dat" a file named just ".dat" is not listed, and the subtraction
    // cannot wrap.
    if (name.size() > suffix.size() &&
        EqualsIgnoreCase(std::string_view(name).substr(name.size() - suffix.size()), suffix))
      names.push_back(name);
  }
  return names;
}

bool FileReadable(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void CreateIfMissing(const fs::path& file, const char* where) {
  // Exclusive, so an existing file is never opened for writing: one that may only be read
  // (read-only permissions or medium) is then read as usual instead of ending the program.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) {
    // Also the result when another process creates the file first, as O_EXCL makes test and
    // creation one step.
    if (errno == EEXIST) return;
    Fail(errno, 101, where);
  }
  ::close(fd);
}

Bytes ReadWholeFile(const fs::path& file, const char* where) {
  int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) Fail(errno, 100, where);
  Bytes data;
  uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      int err = errno;
      ::close(fd);
      Fail(err, 100, where);
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  ::close(fd);
  return data;
}

std::string ReadOnlyFile::Message() const {
  return "The file " + file.filename().string() + " is read-only, so it was not written.";
}

bool WritableForReplace(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return true;  // missing: the rewrite creates it
  if ((st.st_mode & S_IWUSR) == 0) return false;
  // AT_EACCESS checks with the effective user id, the one a real open would use, not the real id.
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

namespace {

constexpr std::string_view kWorkPrefix = ".kx-";
constexpr std::string_view kWorkSuffix = ".tmp";

std::string ReplaceWorkFileName(unsigned long pid, unsigned long counter) {
  return std::string(kWorkPrefix) + std::to_string(pid) + "-" + std::to_string(counter) +
         std::string(kWorkSuffix);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsReplaceWorkFileName(std::string_view name) {
  // Prefix and suffix take 4 characters each, so 8 or fewer leave no middle, and the lengths below
  // cannot wrap.
  if (name.size() <= kWorkPrefix.size() + kWorkSuffix.size()) return false;
  if (name.substr(0, kWorkPrefix.size()) != kWorkPrefix) return false;
  if (name.substr(name.size() - kWorkSuffix.size()) != kWorkSuffix) return false;
  std::string_view middle =
      name.substr(kWorkPrefix.size(), name.size() - kWorkPrefix.size() - kWorkSuffix.size());
  // Splitting at the first dash is enough: ".kx-1-2-3.tmp" leaves "2-3" as the second half, which
  // AllDigits refuses.
  const size_t dash = middle.find('-');
  return dash != std::string_view::npos && AllDigits(middle.substr(0, dash)) &&
         AllDigits(middle.substr(dash + 1));
}

int RemoveLeftoverWorkFiles(const fs::path& dir, const std::vector<std::string_view>& work_names) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    // Links are left alone: what they point to is not ours to remove.
    if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    const std::string name = it->path().filename().string();
    bool ours = IsReplaceWorkFileName(name);
    for (std::string_view w : work_names) ours = ours || EqualsIgnoreCase(name, w);
    std::error_code rm_ec;
    if (ours && fs::remove(it->path(), rm_ec)) ++removed;
  }
  return removed;
}

void ReplaceFileSafely(const fs::path& given, const Bytes& contents, const char* where) {
  // A file kept behind a link is replaced where it really is, and keeps its permissions, so a
  // skipper file kept private stays private after a save.
  std::error_code ec;
  // rename acts on the link's own name, so an unresolved link would itself be replaced and its
  // target keep the old contents.
  fs::path file = fs::is_symlink(given, ec) ? fs::canonical(given, ec) : given;
  if (ec) file = given;
  if (!WritableForReplace(file)) throw ReadOnlyFile(given, where);
  mode_t mode = 0644;
  struct stat old_stat {};
  if (::stat(file.c_str(), &old_stat) == 0) mode = old_stat.st_mode & 07777;
  fs::path dir = file.parent_path();
  // A name left by a killed run (with the same process id, after a restart) is passed over.
  static std::atomic<unsigned long> counter{0};
  const auto pid = static_cast<unsigned long>(::getpid());
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
    // In the target's own directory, because rename cannot cross file systems.
    temp = dir / ReplaceWorkFileName(pid, counter.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Only a taken name is worth another try, with the next counter value.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) Fail(errno, 101, where);
  // fchmod sets the exact mode, which open would cut down by the umask. The fsync must precede the
  // rename, or a crash could leave the new name on incomplete data.
  bool ok =
      ::fchmod(fd, mode) == 0 && WriteAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;  // the close's own error, not one an earlier call left behind
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Fail(err, 101, where);
  }
  SyncDirectory(dir);
}

void AppendRecord(const fs::path& file, const uint8_t* record, size_t size, const char* where) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) Fail(errno, 101, where);
  bool ok = WriteAll(fd, record, size);
  int err = errno;
  ::close(fd);
  if (!ok) Fail(err, 101, where);
}

void WriteRecordAt(const fs::path& file, long index, const uint8_t* record, size_t size,
                   const char* where) {
  // Without O_CREAT, so a missing file is error 2 and not a new file with a gap before the record.
  int fd = ::open(file.c_str(), O_WRONLY);
  if (fd < 0) Fail(errno, 101, where);
  // Indexes count from 0: record 3 of size 50 starts at byte 150.
  bool ok = ::lseek(fd, static_cast<off_t>(index) * static_cast<off_t>(size), SEEK_SET) >= 0 &&
            WriteAll(fd, record, size);
  int err = errno;
  ::close(fd);
  if (!ok) Fail(err, 101, where);
}

bool ReadRecordAt(const fs::path& file, long index, uint8_t* record, size_t size,
                  const char* where) {
  int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) Fail(errno, 100, where);
  size_t got = 0;
  bool ok = ::lseek(fd, static_cast<off_t>(index) * static_cast<off_t>(size), SEEK_SET) >= 0 &&
            ReadAll(fd, record, size, got);
  int err = errno;
  ::close(fd);
  if (!ok) Fail(err, 100, where);
  // False for an index at or past the end and for a cut-off last record, whose bytes are then
  // already in `record`.
  return got == size;
}

}  // namespace kx
