#include "screen/printer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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
  EXPECT_FALSE(printer->Ready());
  printer->EndJob();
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
