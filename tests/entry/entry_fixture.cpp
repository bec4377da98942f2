/*
 * Turns short class and entry rows into the shared fixture's regatta table, which that fixture
 * writes to disk, and decodes the files again for checking. The readers go to the session's files,
 * not its model, so they show what was saved.
 */
#include "entry/entry_fixture.hpp"

#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"

namespace kx::test {

void MakeRegatta(Session& s, const std::vector<ClassRow>& classes,
                 const std::vector<EntryRow>& entries) {
  RegattaTable regatta{.name = kRegatta};
  for (const ClassRow& c : classes) regatta.classes.push_back({c.number, c.designation, c.letter});
  for (const EntryRow& row : entries) {
    regatta.entries.push_back({.racer = row.racer,
                               .cls = row.class_number,
                               .sail = row.sail,
                               .finishes = row.finishes,
                               .phrf = row.phrf,
                               .tcf = row.tcf});
  }
  // The argument type picks the shared fixture's overload, so this is no recursion.
  MakeRegatta(s, regatta);
}

std::vector<Entry> ReadEntries(const Session& s) {
  const Bytes data = s.ReadFile(std::string(kRegatta) + ".fin");
  // Integer division drops a partial record at the end; an empty file gives no entries.
  std::vector<Entry> entries(data.size() / EntryRecord::Size);
  for (size_t k = 0; k < entries.size(); ++k)
    EntryRecord::Decode(data.data() + k * EntryRecord::Size, entries[k]);
  return entries;
}

std::unique_ptr<RegattaModel> ReadEvent(const Session& s) {
  const Bytes data = s.ReadFile(std::string(kRegatta) + ".rac");
  auto m = std::make_unique<RegattaModel>();
  // A file shorter than one record leaves the model as constructed.
  if (data.size() >= EventRecord::Size) EventRecord::Decode(data.data(), *m);
  return m;
}

}  // namespace kx::test
