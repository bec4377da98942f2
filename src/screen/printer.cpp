#include "screen/printer.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/cp437.hpp"
#include "screen/terminal.hpp"

namespace kx {

namespace {

// write(2) until all of `data` is out; false, with the error number in `error`, when it fails. A
// signal (SIGWINCH when the window is resized, with no SA_RESTART) interrupts a write that waits
// for a slow printer: nothing is lost then, so it is carried on, never taken for a failure;
// unless the signal asks the program to end, which must not wait for the printer.
bool WriteAll(int fd, const std::string& data, int& error) {
  const char* next = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, next, left);
    if (n < 0) {
      if (errno == EINTR && !TerminationRequested()) continue;
      error = errno;
      return false;
    }
    next += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void IgnoreBrokenPipe(int) {}

// A printer that goes away must not take the program with it: its write fails with EPIPE
// instead. A handler that does nothing rather than SIG_IGN, which the printer commands would
// inherit, leaving their own pipelines without the SIGPIPE that ends them.
void SurviveBrokenPipes() {
  struct sigaction current = {};
  sigaction(SIGPIPE, nullptr, &current);
  const bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                       (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
  if (handled) return;
  struct sigaction action = {};
  action.sa_handler = IgnoreBrokenPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGPIPE, &action, nullptr);
}

// A printer that a job is piped to: the system's `lp`, or a command of the user's choosing.
class PipePrinter : public PrinterChannel {
 public:
  explicit PipePrinter(std::string command, bool is_lp)
      : command_(std::move(command)), is_lp_(is_lp) {}
  ~PipePrinter() override { PipePrinter::EndJob(); }

  bool Write(std::string_view text) override {
    if (!pipe_) {
      SurviveBrokenPipes();
      // Whatever the command writes would land on the program's screen: its complaints, and
      // lp's "request id is ..." line.
      const std::string quiet = "( " + command_ + " ) >/dev/null 2>&1";
      pipe_ = popen(quiet.c_str(), "w");
      if (!pipe_) {
        error_number_ = errno;
        return false;
      }
      write_failed_ = false;
    }
    // Straight into the pipe, past the stream's buffer: fwrite gives up on a write a signal
    // interrupts, and its stream stays failed.
    if (WriteAll(fileno(pipe_), Cp437ToUtf8(text), error_number_)) return true;
    write_failed_ = true;
    return false;
  }

  bool Ready() override {
    if (pipe_) return !write_failed_;
    // A command that failed its last job is not taken for ready until it is asked again.
    if (last_job_failed_) {
      last_job_failed_ = false;
      return false;
    }
    if (!is_lp_) return true;
    return OnPath("lp");
  }

  bool EndJob() override {
    if (!pipe_) return true;
    const int status = pclose(pipe_);
    error_number_ = status == -1 ? errno : 0;
    pipe_ = nullptr;
    last_job_failed_ = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return !last_job_failed_;
  }

 private:
  static bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return true;
      start = end + 1;
    }
    return false;
  }

  std::string command_;
  bool is_lp_;
  FILE* pipe_ = nullptr;
  bool write_failed_ = false;
  bool last_job_failed_ = false;
};

// A device or a file, appended to one job at a time.
class PathPrinter : public PrinterChannel {
 public:
  explicit PathPrinter(std::string path) : path_(std::move(path)) {}
  ~PathPrinter() override { PathPrinter::EndJob(); }

  bool Write(std::string_view text) override {
    if (fd_ < 0 && !Open()) return false;
    return WriteAll(fd_, Cp437ToUtf8(text), error_number_);
  }

  bool Ready() override {
    if (fd_ >= 0) return true;
    if (!Open()) return false;
    return true;
  }

  bool EndJob() override {
    if (fd_ < 0) return true;
    // Never tried again: the descriptor is gone even when close says EINTR.
    const int result = ::close(fd_);
    fd_ = -1;
    if (result == 0) return true;
    // The close's own error number; an earlier failed write may have left another in errno.
    error_number_ = errno;
    return false;
  }

 private:
  bool Open() {
    SurviveBrokenPipes();
    // A device that is not there is a printer that is not ready, never a new plain file.
    const int create = path_.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | create, 0644);
    if (fd_ < 0) {
      error_number_ = errno;
      return false;
    }
    // Writes wait for a slow device rather than fail half-way through a page.
    int flags = fcntl(fd_, F_GETFL);
    fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return true;
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterChannel> MakeSystemPrinter() {
  const char* value = std::getenv("KELMORIX_PRINTER");
  if (!value || !*value) return std::make_unique<PipePrinter>("lp -s", true);
  if (value[0] == '|') return std::make_unique<PipePrinter>(value + 1, false);
  return std::make_unique<PathPrinter>(value);
}

}  // namespace kx
