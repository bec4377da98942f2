#include "entry/entry_fixture.hpp"

#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx::test {

void MakeRegatta(Session& s, const std::vector<ClassRow>& classes,
                 const std::vector<EntryRow>& entries) {
  Program& p = s.p();
  p.model.RegattaName = kRegatta;
  ResetEvent(p);
  for (const ClassRow& c : classes) {
    p.model.ClassName[c.number] = c.designation;
    p.model.ClassSystem[c.number] = c.letter;
  }
  SaveEventFile(p);
  Bytes data;
  int number = 0;
  for (const EntryRow& row : entries) {
    Entry e;
    e.RacerName = row.racer;
    e.EntryClass = row.class_number;
    e.SailNumber = row.sail;
    e.PhrfNumber = row.phrf;
    e.TcfNumber = row.tcf;
    for (size_t r = 0; r < row.finishes.size(); ++r)
      e.FinishEntry[static_cast<int>(r) + 1] = row.finishes[r];
    data.resize(data.size() + EntryRecord::Size);
    EntryRecord::Encode(e, ++number, data.data() + data.size() - EntryRecord::Size);
  }
  s.WriteFile(std::string(kRegatta) + ".fin", data);
}

std::vector<Entry> ReadEntries(const Session& s) {
  const Bytes data = s.ReadFile(std::string(kRegatta) + ".fin");
  std::vector<Entry> entries(data.size() / EntryRecord::Size);
  for (size_t k = 0; k < entries.size(); ++k)
    EntryRecord::Decode(data.data() + k * EntryRecord::Size, entries[k]);
  return entries;
}

std::unique_ptr<RegattaModel> ReadEvent(const Session& s) {
  const Bytes data = s.ReadFile(std::string(kRegatta) + ".rac");
  auto m = std::make_unique<RegattaModel>();
  if (data.size() >= EventRecord::Size) EventRecord::Decode(data.data(), *m);
  return m;
}

}  // namespace kx::test
