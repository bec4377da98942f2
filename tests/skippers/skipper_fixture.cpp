/*
 * Carries rows of names through the program's own skipper record codec, to bytes or to
 * skippers.prm, and decodes that file again, so that a test can write and compare plain names.
 */
#include "skippers/skipper_fixture.hpp"

#include "skippers/skipper_file.hpp"

namespace kx::test {

Skipper MakeSkipper(const SkipperNameRow& row) {
  Skipper s;
  s.LastName = row.last;
  s.FirstName = row.first;
  s.CrewName = row.crew;
  return s;
}

Bytes SkipperBytes(const std::vector<SkipperNameRow>& rows) {
  // One fixed-size slot per row: row i is encoded at i * SkipperRecord::Size, and no rows give no
  // bytes.
  Bytes bytes(rows.size() * SkipperRecord::Size);
  for (size_t i = 0; i < rows.size(); ++i)
    SkipperRecord::Encode(MakeSkipper(rows[i]), bytes.data() + i * SkipperRecord::Size);
  return bytes;
}

void WriteSkipperFile(const Session& s, const std::vector<SkipperNameRow>& rows) {
  s.WriteFile("skippers.prm", SkipperBytes(rows));
}

std::vector<Skipper> ReadSkipperFile(const Session& s) {
  const Bytes bytes = s.ReadFile("skippers.prm");
  // The division rounds down, so the bytes of a partial record at the end are left out.
  std::vector<Skipper> records(bytes.size() / SkipperRecord::Size);
  for (size_t i = 0; i < records.size(); ++i)
    SkipperRecord::Decode(bytes.data() + i * SkipperRecord::Size, records[i]);
  return records;
}

std::vector<std::string> NamesInSkipperFile(const Session& s) {
  std::vector<std::string> names;
  for (const Skipper& r : ReadSkipperFile(s))
    names.push_back(r.LastName.str() + "/" + r.FirstName.str() +
                    (r.CrewName.Empty() ? "" : "/" + r.CrewName.str()));
  return names;
}

}  // namespace kx::test
