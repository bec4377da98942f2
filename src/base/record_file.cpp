#include "base/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>

#include "base/errors.hpp"

namespace kx {
namespace fs = std::filesystem;

namespace {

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
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const fs::path& dir) {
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
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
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

void ReplaceFileSafely(const fs::path& given, const Bytes& contents, const char* where) {
  // A file kept behind a link is replaced where it really is, and keeps its permissions, so a
  // skipper file kept private stays private after a save.
  std::error_code ec;
  fs::path file = fs::is_symlink(given, ec) ? fs::canonical(given, ec) : given;
  if (ec) file = given;
  mode_t mode = 0644;
  struct stat old_stat {};
  if (::stat(file.c_str(), &old_stat) == 0) mode = old_stat.st_mode & 07777;
  fs::path dir = file.parent_path();
  // The name is unique to this process and call, so an earlier crash's leftover never blocks us.
  static std::atomic<unsigned> counter{0};
  fs::path temp = dir / (".kx-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter.fetch_add(1)) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) Fail(errno, 101, where);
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
  int fd = ::open(file.c_str(), O_WRONLY);
  if (fd < 0) Fail(errno, 101, where);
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
  return got == size;
}

}  // namespace kx
