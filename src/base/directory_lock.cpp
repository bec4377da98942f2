#include "base/directory_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kx {

namespace {

long ReadPid(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  return pid > 0 ? pid : 0;
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& dir) : dir_(dir) {
  const std::filesystem::path file = dir / FileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that may only be read still locks.
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  // flock, not fcntl: its lock belongs to the open file, so a second lock taken in the same
  // process is refused too, and it is not dropped when some other descriptor of the file closes.
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    if (state_ == State::HeldByOther) holder_pid_ = ReadPid(fd_);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
  holder_pid_ = static_cast<long>(::getpid());
  // The holder's id is only for the message of a refused copy: a failure here changes nothing.
  const std::string text = std::to_string(holder_pid_) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::pwrite(fd_, text.data(), text.size(), 0);
  }
}

DirectoryLock::~DirectoryLock() {
  Release();
}

void DirectoryLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (state_ == State::Held) state_ = State::Unavailable;
}

std::string DirectoryLock::Refusal() const {
  const std::string holder =
      holder_pid_ > 0 ? "process " + std::to_string(holder_pid_) : "another process";
  return "kelmorix: the directory " + dir_.string() +
         " is in use by another copy of the program (" + holder +
         ").\nOnly one copy at a time may work with a club's files: finish there first.";
}

}  // namespace kx
