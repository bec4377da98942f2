#include "screen/printer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "support/session.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

// For one test, SIGALRM every two milliseconds, from a handler installed without SA_RESTART (as
// curses installs its SIGWINCH handler), so that a write waiting for a slow reader is
// interrupted as it is when the user resizes the window while a printout goes out.
class SignalStorm {
 public:
  SignalStorm() {
    count = 0;
    struct sigaction action = {};
    action.sa_handler = [](int) { count.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &old_action_);
    const itimerval every = {{0, 2000}, {0, 2000}};
    setitimer(ITIMER_REAL, &every, &old_timer_);
  }
  ~SignalStorm() {
    setitimer(ITIMER_REAL, &old_timer_, nullptr);
    sigaction(SIGALRM, &old_action_, nullptr);
  }
  SignalStorm(const SignalStorm&) = delete;
  SignalStorm& operator=(const SignalStorm&) = delete;

  static inline std::atomic<int> count{0};

 private:
  struct sigaction old_action_ = {};
  itimerval old_timer_ = {};
};

// For one test, this process's standard output and error go to files, so a test can see what
// a child would have put on the screen.
class CapturedOutput {
 public:
  explicit CapturedOutput(const fs::path& dir)
      : out_(dir / "stdout.txt"), err_(dir / "stderr.txt") {
    std::fflush(stdout);
    std::fflush(stderr);
    saved_out_ = dup(STDOUT_FILENO);
    saved_err_ = dup(STDERR_FILENO);
    Redirect(out_, STDOUT_FILENO);
    Redirect(err_, STDERR_FILENO);
  }
  ~CapturedOutput() { Restore(); }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Puts the real outputs back; what was captured stays readable.
  void Restore() {
    if (saved_out_ < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out_, STDOUT_FILENO);
    dup2(saved_err_, STDERR_FILENO);
    close(saved_out_);
    close(saved_err_);
    saved_out_ = saved_err_ = -1;
  }
  std::string Out() const { return Slurp(out_); }
  std::string Err() const { return Slurp(err_); }

 private:
  static void Redirect(const fs::path& file, int target) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, target);
    close(fd);
  }

  fs::path out_, err_;
  int saved_out_ = -1, saved_err_ = -1;
};

// The descriptor this process has open on `target`, or -1.
int DescriptorOpenOn(const fs::path& target) {
  std::error_code ec;
  for (const auto& link : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link_ec;
    if (fs::read_symlink(link.path(), link_ec) == target && !link_ec)
      return std::stoi(link.path().filename().string());
  }
  return -1;
}

// A page as the printouts send it: CP437 box characters, CR LF line ends, a form feed.
const std::string kPage = "Race 1 \xC4\xC4 \x81\r\n\x0C";
const std::string kPageUtf8 = "Race 1 \u2500\u2500 \u00FC\r\n\x0C";

class PrinterChannels : public testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(PrinterChannels, AFilePathIsAppendedToOneJobAtATime) {
  const fs::path out = dir.path() / "printer.txt";
  std::ofstream(out) << "before\n";
  ScopedEnv env("KELMORIX_PRINTER", out.string());
  auto printer = MakeSystemPrinter();
  ASSERT_TRUE(printer->Ready());
  EXPECT_EQ(Slurp(out), "before\n");  // asking writes nothing into the file
  EXPECT_TRUE(printer->Write(kPage));
  printer->EndJob();
  EXPECT_TRUE(printer->Write("second"));
  printer->EndJob();
  EXPECT_EQ(Slurp(out), "before\n" + kPageUtf8 + "second");
  EXPECT_TRUE(printer->Ready());
}

TEST_F(PrinterChannels, AMissingDeviceIsNotReady) {
  ScopedEnv env("KELMORIX_PRINTER", (dir.path() / "no-such-dir" / "lp0").string());
  auto printer = MakeSystemPrinter();
  EXPECT_FALSE(printer->Ready());
  EXPECT_FALSE(printer->Write("lost"));
  EXPECT_EQ(printer->ErrorNumber(), ENOENT);
  printer->EndJob();
}

TEST_F(PrinterChannels, APathThatCannotBeWrittenIsNotReady) {
  ScopedEnv env("KELMORIX_PRINTER", dir.path().string());  // a directory, even for root
  auto printer = MakeSystemPrinter();
  EXPECT_FALSE(printer->Ready());
  EXPECT_FALSE(printer->Write("lost"));
}

TEST_F(PrinterChannels, ACommandGetsEachJobThroughAPipe) {
  const fs::path out = dir.path() / "jobs.txt";
  // The command runs once per job: each run leaves a marker before the job's text.
  ScopedEnv env("KELMORIX_PRINTER", "|{ echo JOB; cat; } >> '" + out.string() + "'");
  auto printer = MakeSystemPrinter();
  ASSERT_TRUE(printer->Ready());
  EXPECT_FALSE(fs::exists(out));  // nothing runs until there is something to print
  EXPECT_TRUE(printer->Write("Race "));
  EXPECT_TRUE(printer->Write(kPage.substr(5)));
  printer->EndJob();
  EXPECT_TRUE(printer->Write("Standings\r\n"));
  printer->EndJob();
  EXPECT_EQ(Slurp(out), "JOB\n" + kPageUtf8 + "JOB\nStandings\r\n");
}

TEST_F(PrinterChannels, ACommandThatStopsReadingFailsTheWriteWithoutKillingUs) {
  ScopedEnv env("KELMORIX_PRINTER", "|exit 0");
  auto printer = MakeSystemPrinter();
  const std::string block(64 * 1024, 'x');
  bool failed = false;
  // The pipe buffer takes the first writes; once the command is gone a write must fail.
  for (int i = 0; i < 64 && !failed; ++i) failed = !printer->Write(block);
  EXPECT_TRUE(failed);
  EXPECT_EQ(printer->ErrorNumber(), EPIPE);
  EXPECT_FALSE(printer->Ready());
  printer->EndJob();
}

// Ignoring SIGPIPE in the program must not pass on to the command: a pipeline in it (`sort |
// head`) relies on the signal to end the writer that its reader left.
TEST_F(PrinterChannels, ACommandStartsWithBrokenPipesAtTheirDefault) {
  const fs::path out = dir.path() / "ignored.txt";
  ScopedEnv env("KELMORIX_PRINTER",
                "|cat >/dev/null; grep SigIgn /proc/self/status > '" + out.string() + "'");
  for (int job = 0; job < 2; ++job) {  // also once the program has met its first printer
    auto printer = MakeSystemPrinter();
    ASSERT_TRUE(printer->Write(kPage));
    ASSERT_TRUE(printer->EndJob());
    const std::string line = Slurp(out);
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
  }
}

TEST_F(PrinterChannels, ACommandThatReadsSlowlyGetsAllOfAWriteThatSignalsInterrupt) {
  const fs::path out = dir.path() / "slow.txt";
  ScopedEnv env("KELMORIX_PRINTER", "|sleep 0.3; cat > '" + out.string() + "'");
  auto printer = MakeSystemPrinter();
  const std::string block(1 << 20, 'x');  // far more than a pipe holds, so the write waits
  {
    SignalStorm storm;
    EXPECT_TRUE(printer->Write(block));
    EXPECT_GT(SignalStorm::count.load(), 10);  // they came while the write waited
    EXPECT_TRUE(printer->Ready());
  }
  EXPECT_TRUE(printer->EndJob());
  EXPECT_EQ(fs::file_size(out), block.size());
}

TEST_F(PrinterChannels, ASlowDeviceGetsAllOfAWriteThatSignalsInterrupt) {
  const fs::path device = dir.path() / "lp0";
  ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
  // The device's other end, held open (read and write, so opening it does not wait) and read
  // slowly by a thread that the signals leave alone, until the write has given up or is done.
  const int other_end = open(device.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(other_end, 0);
  const std::string block(1 << 20, 'y');
  std::string received;
  std::atomic<bool> write_returned{false};
  sigset_t alarm, old_mask;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, &old_mask);
  std::thread slow_reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    char chunk[65536];
    for (;;) {
      const ssize_t n = read(other_end, chunk, sizeof chunk);
      if (n > 0)
        received.append(chunk, static_cast<size_t>(n));
      else if (write_returned)
        break;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);

  ScopedEnv env("KELMORIX_PRINTER", device.string());
  auto printer = MakeSystemPrinter();
  {
    SignalStorm storm;
    EXPECT_TRUE(printer->Write(block));
    write_returned = true;
    EXPECT_GT(SignalStorm::count.load(), 10);
  }
  slow_reader.join();
  EXPECT_TRUE(printer->EndJob());
  close(other_end);
  EXPECT_EQ(received.size(), block.size());
  EXPECT_EQ(received, block);
}

TEST_F(PrinterChannels, NothingACommandWritesReachesTheScreen) {
  const fs::path out = dir.path() / "job.txt";
  ScopedEnv env("KELMORIX_PRINTER",
                "|echo hi; echo trouble >&2; cat > '" + out.string() + "'; echo done");
  auto printer = MakeSystemPrinter();
  CapturedOutput screen(dir.path());
  const bool written = printer->Write("page\r\n");
  const bool ended = printer->EndJob();  // waits for the command
  screen.Restore();
  EXPECT_TRUE(written);
  EXPECT_TRUE(ended);
  EXPECT_EQ(screen.Out(), "");
  EXPECT_EQ(screen.Err(), "");
  EXPECT_EQ(Slurp(out), "page\r\n");  // the job itself still gets through
}

TEST_F(PrinterChannels, AFailedCloseReportsItsOwnErrorNumber) {
  ScopedEnv env("KELMORIX_PRINTER", "/dev/full");
  auto printer = MakeSystemPrinter();
  ASSERT_TRUE(printer->Ready());
  EXPECT_FALSE(printer->Write("page"));
  EXPECT_EQ(printer->ErrorNumber(), ENOSPC);
  // The device is closed behind the printer's back, so that its own close fails.
  const int fd = DescriptorOpenOn("/dev/full");
  ASSERT_GE(fd, 0);
  ASSERT_EQ(close(fd), 0);
  EXPECT_FALSE(printer->EndJob());
  EXPECT_EQ(printer->ErrorNumber(), EBADF);  // the close's, not the write's left over
  // The next job starts afresh.
  EXPECT_TRUE(printer->Ready());
  EXPECT_FALSE(printer->Write("page"));
  EXPECT_EQ(printer->ErrorNumber(), ENOSPC);
  EXPECT_TRUE(printer->EndJob());
}

class LpPrinter : public PrinterChannels {
 protected:
  LpPrinter() { fs::create_directory(bin); }
  fs::path bin = dir.path() / "bin";
  ScopedEnv printer_env{"KELMORIX_PRINTER", std::nullopt};
};

TEST_F(LpPrinter, UnsetMeansTheSystemLpOneJobPerVisit) {
  const fs::path out = dir.path() / "lp.txt";
  WriteScript(bin / "lp", "{ echo \"JOB $*\"; cat; } >> '" + out.string() + "'");
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
  auto printer = MakeSystemPrinter();
  ASSERT_TRUE(printer->Ready());
  EXPECT_TRUE(printer->Write(kPage));
  printer->EndJob();
  EXPECT_TRUE(printer->Write("next"));
  printer->EndJob();
  const std::string text = Slurp(out);
  EXPECT_NE(text.find(kPageUtf8), std::string::npos) << text;
  EXPECT_EQ(text.rfind("JOB", 0), 0u) << text;
  EXPECT_NE(text.find(kPageUtf8 + "JOB"), std::string::npos) << text;  // a second job
  EXPECT_TRUE(text.ends_with("next")) << text;
}

TEST_F(LpPrinter, LpsRequestIdAndComplaintsNeverReachTheScreen) {
  const fs::path out = dir.path() / "lp.txt";
  WriteScript(bin / "lp",
              "cat > '" + out.string() +
                  "'; echo 'request id is Office-17 (1 file(s))'; echo 'lp: warning' >&2");
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
  auto printer = MakeSystemPrinter();
  ASSERT_TRUE(printer->Ready());
  CapturedOutput screen(dir.path());
  const bool written = printer->Write(kPage);
  const bool ended = printer->EndJob();
  screen.Restore();
  EXPECT_TRUE(written);
  EXPECT_TRUE(ended);
  EXPECT_EQ(screen.Out(), "");
  EXPECT_EQ(screen.Err(), "");
  EXPECT_EQ(Slurp(out), kPageUtf8);
}

TEST_F(LpPrinter, NoLpOnThePathIsNotReady) {
  ScopedEnv path("PATH", bin.string());
  auto printer = MakeSystemPrinter();
  EXPECT_FALSE(printer->Ready());
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST(FailingPrinters, AFailedCommandJobIsReportedAndTheDeviceIsNeverCreated) {
  setenv("KELMORIX_PRINTER", "|cat >/dev/null; exit 3", 1);
  auto command = MakeSystemPrinter();
  EXPECT_TRUE(command->Ready());
  command->Write("page\r\n");
  EXPECT_FALSE(command->EndJob());
  EXPECT_FALSE(command->Ready());  // the next readiness test shows the problem

  setenv("KELMORIX_PRINTER", "/dev/kelmorix-no-such-printer", 1);
  auto device = MakeSystemPrinter();
  EXPECT_FALSE(device->Ready());
  EXPECT_FALSE(std::filesystem::exists("/dev/kelmorix-no-such-printer"));
  unsetenv("KELMORIX_PRINTER");
}

}  // namespace
}  // namespace kx
