// Writes the seed corpus of the fuzz targets from the sample club's files, by the program's own
// codecs, with a few variations each: small files that reach the readers' other paths.
//
//   fuzz_make_seeds CLUB_DIRECTORY CORPUS_DIRECTORY

#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "handicaps/handicap_file.hpp"
#include "shell/data_files.hpp"
#include "shell/regatta_files.hpp"
#include "shell/settings.hpp"
#include "skippers/skipper_file.hpp"

namespace {

namespace fs = std::filesystem;
using kx::Bytes;

fs::path corpus;

void Seed(const char* target, const char* name, const Bytes& bytes) {
  fs::create_directories(corpus / target);
  kx::fuzz::WriteFile(corpus / target / name, bytes);
}
void Seed(const char* target, const char* name, const std::string& text) {
  Seed(target, name, Bytes(text.begin(), text.end()));
}

Bytes Records(const Bytes& file, size_t size, size_t first, size_t count) {
  first = std::min(first * size, file.size());
  const size_t last = std::min(first + count * size, file.size());
  return Bytes(file.begin() + static_cast<long>(first), file.begin() + static_cast<long>(last));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CLUB_DIRECTORY CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  const fs::path club = argv[1];
  corpus = argv[2];

  // The event: as made, and with the class digits of old files.
  const Bytes event = kx::fuzz::ReadFile(club / "Spring26.rac");
  Seed("event", "club", event);
  {
    kx::fuzz::Session s(club);
    kx::EventRecord::Decode(event.data(), s.p->model);
    for (int c = 1; c <= 4; ++c) s.p->model.ClassSystem[c] = std::to_string(c);
    Bytes legacy(kx::EventRecord::Size);
    kx::EventRecord::Encode(s.p->model, legacy.data());
    Seed("event", "digits", legacy);
  }

  // The entries: two racers, a Portsmouth racer (their numbers take the most reading), and one
  // with a partial record after it.
  const Bytes entries = kx::fuzz::ReadFile(club / "Spring26.fin");
  const size_t entry = kx::EntryRecord::Size;
  Seed("entries", "two", Records(entries, entry, 0, 2));
  {
    kx::fuzz::Session s(club);
    kx::EventRecord::Decode(event.data(), s.p->model);
    size_t portsmouth = 0;
    for (size_t k = 0; (k + 1) * entry <= entries.size(); ++k) {
      kx::Entry e;
      kx::EntryRecord::Decode(entries.data() + k * entry, e);
      if (kx::ClassScoringSystem(s.p->model, e.EntryClass) == kx::ScoringSystem::Portsmouth) {
        portsmouth = k;
        break;
      }
    }
    Seed("entries", "portsmouth", Records(entries, entry, portsmouth, 1));
  }
  Bytes partial = Records(entries, entry, 7, 1);
  partial.resize(partial.size() + 40, 0);
  Seed("entries", "partial", partial);

  // The settings: the standard block and one with every choice changed.
  const auto standard = kx::SettingsBlock{}.Encode();
  Seed("settings", "standard", Bytes(standard.begin(), standard.end()));
  kx::SettingsBlock changed;
  changed.ClockMode = 2;
  changed.TiebreakMode = 2;
  changed.DsqCountMode = 2;
  changed.FirstPlaceMode = "2";
  changed.Basis(kx::Penalty::DSQ) = 3;
  changed.Number(kx::Penalty::RET) = 7;
  const auto changed_bytes = changed.Encode();
  Seed("settings", "changed", Bytes(changed_bytes.begin(), changed_bytes.end()));

  // The skippers: as made, and with a record marked for the sort, an emptied one and a tail.
  const Bytes skippers = kx::fuzz::ReadFile(club / kx::SkipperFileName);
  Seed("skippers", "club", skippers);
  {
    Bytes marked = Records(skippers, kx::SkipperRecord::Size, 1, 1);
    kx::Skipper s;
    s.LastName = "|";
    s.FirstName = "Gone";
    Bytes record(kx::SkipperRecord::Size);
    kx::SkipperRecord::Encode(s, record.data());
    marked.insert(marked.end(), record.begin(), record.end());
    s.LastName = "";
    kx::SkipperRecord::Encode(s, record.data());
    marked.insert(marked.end(), record.begin(), record.end());
    marked.insert(marked.end(), record.begin(), record.begin() + 20);
    Seed("skippers", "marked", marked);
  }

  // The handicaps: as made, and two in reverse order.
  const Bytes handicaps = kx::fuzz::ReadFile(club / kx::HandicapFileName);
  Seed("handicaps", "club", handicaps);
  Bytes reversed = Records(handicaps, kx::HandicapRecord::Size, 3, 1);
  const Bytes first = Records(handicaps, kx::HandicapRecord::Size, 0, 1);
  reversed.insert(reversed.end(), first.begin(), first.end());
  Seed("handicaps", "reversed", reversed);

  // The keys: characters, the sequences of the common terminals, function key codes.
  Seed("keys", "plain", std::string("Ab 1\r\t\x7f\xc3\xa9"));
  Seed("keys", "xterm", std::string("\x1b[A\x1b[6~\x1bOP\x1b[15~\x1b[1;2P\x1b[Z"));
  Seed("keys", "linux", std::string("\x1b[[A\x1b[[E\x1b[2~\x1b[3~"));
  Seed("keys", "modified", std::string("\x1b[27;5;13~\x1b[13;5u\x1b[97;5u\x1b\x1b"));
  Seed("keys", "curses", std::string("\xff\x07\xff\x10\xff\x50\x1b"));

  // The program: a few walks (each byte picks a key of the target's table).
  Seed("program", "enters", std::string(12, '\0'));
  Seed("program", "downs", std::string("\x04\x04\x00\x00\x0b\x04\x04\x04\x00\x00\x0b", 11));
  Seed("program", "digits", std::string("\x2f\x30\x00\x31\x00\x32\x00\x0b\x0b", 9));
  return 0;
}
