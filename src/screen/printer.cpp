#include "screen/printer.hpp"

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

namespace kx {

namespace {

// A printer that a job is piped to: the system's `lp`, or a command of the user's choosing.
class PipePrinter : public PrinterChannel {
 public:
  explicit PipePrinter(std::string command, bool is_lp)
      : command_(std::move(command)), is_lp_(is_lp) {}
  ~PipePrinter() override { PipePrinter::EndJob(); }

  bool Write(std::string_view text) override {
    if (!pipe_) {
      // A printer that goes away must not take the program with it.
      signal(SIGPIPE, SIG_IGN);
      // The command's complaints would land on the program's screen.
      const std::string quiet = "( " + command_ + " ) 2>/dev/null";
      pipe_ = popen(quiet.c_str(), "w");
      if (!pipe_) return false;
    }
    std::string utf8 = Cp437ToUtf8(text);
    return fwrite(utf8.data(), 1, utf8.size(), pipe_) == utf8.size() && fflush(pipe_) == 0;
  }

  bool Ready() override {
    if (pipe_) return !ferror(pipe_);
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
  bool last_job_failed_ = false;
};

// A device or a file, appended to one job at a time.
class PathPrinter : public PrinterChannel {
 public:
  explicit PathPrinter(std::string path) : path_(std::move(path)) {}
  ~PathPrinter() override { PathPrinter::EndJob(); }

  bool Write(std::string_view text) override {
    if (fd_ < 0 && !Open()) return false;
    std::string utf8 = Cp437ToUtf8(text);
    const char* data = utf8.data();
    size_t left = utf8.size();
    while (left > 0) {
      ssize_t n = ::write(fd_, data, left);
      if (n < 0) return false;
      data += n;
      left -= static_cast<size_t>(n);
    }
    return true;
  }

  bool Ready() override {
    if (fd_ >= 0) return true;
    if (!Open()) return false;
    return true;
  }

  bool EndJob() override {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  bool Open() {
    signal(SIGPIPE, SIG_IGN);
    // A device that is not there is a printer that is not ready, never a new plain file.
    const int create = path_.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | create, 0644);
    if (fd_ < 0) return false;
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
