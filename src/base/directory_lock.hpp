#pragma once
// One program per data directory. Each copy rewrites whole files from what it holds in memory,
// so a second copy working in the same directory would silently undo the first one's saves. The
// lock is an advisory lock on a file in the directory, which the system releases when the
// holder ends in any way, a kill included: a crash never leaves the directory locked.

#include <filesystem>
#include <string>

namespace kx {

class DirectoryLock {
 public:
  static constexpr const char* FileName = ".kelmorix.lock";

  enum class State {
    Held,         // this object holds the lock
    HeldByOther,  // another process holds it: see HolderPid
    Unavailable,  // no lock file can be opened (a directory nobody may write): nothing to guard
  };

  // Tries once, without waiting.
  explicit DirectoryLock(const std::filesystem::path& dir);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  State state() const { return state_; }
  bool Held() const { return state_ == State::Held; }
  // The process id the holder wrote into the lock file; 0 when it cannot be told.
  long HolderPid() const { return holder_pid_; }
  // Why this copy may not go on, naming the directory and the holder.
  std::string Refusal() const;
  // Gives the lock up (also done by the destructor).
  void Release();

 private:
  std::filesystem::path dir_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holder_pid_ = 0;
};

}  // namespace kx
