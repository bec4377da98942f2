// Every kind of save killed at each of its steps. The save runs in a child process that this
// test traces (ptrace): the child is killed with SIGKILL when it stops at the entry or the exit
// of its k-th file system call, for k = 0, 1, ... until a save runs to its end. After each kill
// every file of the club is its old contents or its new ones, whole; no file is left that could
// be taken for data; the regatta opens again and the same save, run again, succeeds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "base/record_file.hpp"
#include "entry/sort_entries.hpp"
#include "handicaps/handicap_file.hpp"
#include "screen/printer.hpp"
#include "screen/script_terminal.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/settings.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/sort_menu.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, Bytes>;

constexpr const char* kRegatta = "Club26";

struct Session {
  ScriptTerminal terminal;
  MemoryPrinter printer;
  std::unique_ptr<Program> p;
  explicit Session(const fs::path& dir) : p(std::make_unique<Program>(terminal, printer, dir)) {
    p->model.RegattaName = kRegatta;
  }
};

Files ReadAll(const fs::path& dir) {
  Files files;
  for (const auto& f : fs::directory_iterator(dir)) {
    std::ifstream in(f.path(), std::ios::binary);
    files[f.path().filename().string()] = Bytes(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void WriteAll(const fs::path& dir, const Files& files) {
  for (const auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
  for (const auto& [name, bytes] : files) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// A club of every file, written by the codecs, none of them in order.
Files MakeClub(const fs::path& dir) {
  Session s(dir);
  auto& m = s.p->model;
  ResetEvent(*s.p);
  m.EventTitle = "Club Series";
  m.ClassName[1] = "Cruisers";
  m.ClassSystem[1] = "H";
  EXPECT_TRUE(LoadEntriesFile(*s.p).Notice.Empty());
  const char* names[][3] = {
      {"ZEPHYR", "300", "Young"}, {"ALBATROSS", "12", "Adams"}, {"MERLIN", "7", "Moss"}};
  for (const auto& [racer, sail, last] : names) {
    Entry& e = m.Entries[++m.EntryCount];
    e.RacerName = racer;
    e.EntryClass = 1;
    e.SailNumber = sail;
    e.HandicapText = "150";
    e.LastName = last;
  }
  EXPECT_TRUE(SaveEntriesFile(*s.p).Written);
  SaveEventFile(*s.p);
  SaveSettings(*s.p);

  Bytes skippers;
  for (const char* last : {"Young", "", "Adams", "Moss"}) {
    Skipper k;
    k.LastName = last;
    k.FirstName = "Sam";
    k.City = last[0] == 'M' ? "Aberdeen" : "Zeeland";
    skippers.resize(skippers.size() + SkipperRecord::Size);
    SkipperRecord::Encode(k, skippers.data() + skippers.size() - SkipperRecord::Size);
  }
  ReplaceFileSafely(dir / SkipperFileName, skippers, "test");
  Bytes handicaps;
  for (const char* type : {"TARTAN 10", "J/24", "LASER"}) {
    HandicapItem h;
    h.YachtType = type;
    h.PhrfNumber = "150";
    handicaps.resize(handicaps.size() + HandicapRecord::Size);
    HandicapRecord::Encode(h, handicaps.data() + handicaps.size() - HandicapRecord::Size);
  }
  ReplaceFileSafely(dir / HandicapFileName, handicaps, "test");
  return ReadAll(dir);
}

struct SaveKind {
  const char* name;
  // Done in this process before the child is made: what the screens do before the save.
  std::function<void(Program&)> prepare;
  // The save itself, in the child.
  std::function<void(Program&)> save;
};

const SaveKind kSaves[] = {
    {"entries",
     [](Program& p) {
       ASSERT_TRUE(LoadEntriesFile(p).Notice.Empty());
       p.model.Entries[2].FinishEntry[1] = "113000";
       p.model.Entries[3].RacerName = "";  // a deletion makes the file shorter
     },
     [](Program& p) { ASSERT_TRUE(SaveEntriesFile(p).Written); }},
    {"event",
     [](Program& p) {
       LoadEventFile(p);
       p.model.EventTitle = "Club Series, revised";
     },
     [](Program& p) { SaveEventFile(p); }},
    {"settings",
     [](Program& p) {
       ASSERT_TRUE(LoadSettings(p).Empty());
       p.settings.ClockMode = 2;
     },
     [](Program& p) { SaveSettings(p); }},
    {"entries sort", [](Program&) {}, [](Program& p) { SortEntries(p, EntrySortKey::SailNumber); }},
    {"skipper sort", [](Program&) {},
     [](Program& p) { ASSERT_TRUE(SortSkipperFileByKey(p).Empty()); }},
    {"mailing list sort", [](Program&) {}, [](Program& p) { SortMailList(p); }},
    {"skipper compaction", [](Program&) {}, [](Program& p) { CompactSkipperFile(p); }},
    {"handicap save",
     [](Program& p) {
       ASSERT_TRUE(LoadHandicapList(p).Empty());
       // Made again on the saved file, the same changes give the same file.
       for (int k = 1; k <= p.model.HandicapCount; ++k) {
         HandicapItem& item = p.model.HandicapList[k];
         if (item.YachtType == "TARTAN 10") item.TcfNumber = "0.917";
         if (item.YachtType == "J/24") item.YachtType = "";  // deleted
       }
     },
     [](Program& p) { ASSERT_TRUE(SaveHandicapList(p).Empty()); }},
    {"handicap sort", [](Program&) {},
     [](Program& p) { ASSERT_TRUE(SortHandicapFile(p).Empty()); }},
};

// The calls by which a save reads and changes files.
bool FileCall(long nr) {
  static const std::set<long> calls = {
      SYS_openat,    SYS_read,      SYS_write,     SYS_pwrite64, SYS_lseek,
      SYS_fsync,     SYS_fdatasync, SYS_close,     SYS_fchmod,   SYS_renameat,
      SYS_renameat2, SYS_unlinkat,  SYS_ftruncate,
#ifdef SYS_open
      SYS_open,      SYS_rename,    SYS_unlink,
#endif
  };
  return calls.count(nr) > 0;
}

enum class ChildEnd { Killed, Completed, Untraceable };

// Runs the save in a traced child and kills it at the entry (even step) or exit (odd step) of
// its step/2-th file call; step < 0 lets it run to its end.
ChildEnd RunChild(Program& p, const SaveKind& kind, long step) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
    ::raise(SIGSTOP);
    kind.save(p);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) return ChildEnd::Untraceable;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  long seen = 0;
  bool in_file_call = false;
  int signal = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    signal = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << kind.name << ": the save failed in the child";
      return ChildEnd::Completed;
    }
    if (WIFSIGNALED(status)) {
      ADD_FAILURE() << kind.name << ": the child died of signal " << WTERMSIG(status);
      return ChildEnd::Completed;
    }
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal, passed on
      continue;
    }
    __ptrace_syscall_info info{};
    ::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info);
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
      in_file_call = FileCall(static_cast<long>(info.entry.nr));
    if (!in_file_call) continue;
    if (seen++ == step) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return ChildEnd::Killed;
    }
  }
}

bool DataName(const std::string& name) {
  std::string lower;
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* ext : {".rac", ".fin", ".prm", ".cfg"})
    if (lower.ends_with(ext)) return true;
  return false;
}

void PrintTo(const SaveKind& kind, std::ostream* out) {
  *out << kind.name;
}

class KillSafety : public testing::TestWithParam<SaveKind> {};

TEST_P(KillSafety, EveryFileIsOldOrNewAndTheSaveWorksAgain) {
  const SaveKind& kind = GetParam();
  // A memory file system where there is one: the fsyncs are many, and a kill is not a power cut.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("kelmorix-kill-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{dir};

  const Files old_files = MakeClub(dir);
  Files new_files;
  {
    Session s(dir);
    kind.prepare(*s.p);
    ASSERT_EQ(RunChild(*s.p, kind, -1), ChildEnd::Completed);
    new_files = ReadAll(dir);
  }
  ASSERT_NE(new_files, old_files) << kind.name << " changed nothing";

  long step = 0;
  for (;; ++step) {
    SCOPED_TRACE(std::string(kind.name) + ", killed at step " + std::to_string(step));
    WriteAll(dir, old_files);
    Session s(dir);
    kind.prepare(*s.p);
    const ChildEnd run = RunChild(*s.p, kind, step);
    if (run == ChildEnd::Untraceable) GTEST_SKIP() << "ptrace is not allowed here";
    if (run == ChildEnd::Completed) break;

    const Files after = ReadAll(dir);
    for (const auto& [name, bytes] : after) {
      if (old_files.count(name)) {
        EXPECT_TRUE(bytes == old_files.at(name) || bytes == new_files.at(name)) << name;
      } else {
        EXPECT_FALSE(DataName(name)) << "left behind: " << name;
      }
    }
    for (const auto& [name, bytes] : old_files) EXPECT_TRUE(after.count(name)) << "lost: " << name;

    // The regatta opens again, and the save, made again, gives the new files.
    Session again(dir);
    LoadEventFile(*again.p);
    EXPECT_TRUE(LoadEntriesFile(*again.p).Notice.Empty());
    Session next(dir);
    kind.prepare(*next.p);
    kind.save(*next.p);
    Files saved = ReadAll(dir);
    for (const auto& [name, bytes] : new_files) EXPECT_EQ(saved[name], bytes) << name;
    if (testing::Test::HasFailure()) break;
  }
  EXPECT_GT(step, 2) << "too few steps: the tracing saw no file calls";
}

INSTANTIATE_TEST_SUITE_P(, KillSafety, testing::ValuesIn(kSaves),
                         [](const testing::TestParamInfo<SaveKind>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace kx
