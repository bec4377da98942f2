/*
 * Converts between plain rows of strings, which tests can write, compare and print, and the
 * handicap records in memory and on disk. Rows go through MakeItem and the record codec into the
 * file's bytes, and ReadHandicapFile takes the same way back through RowOf. Since both directions
 * use the program's own codec, they cannot prove the byte layout by themselves.
 */
#include "handicaps/handicap_fixture.hpp"

#include <ostream>

#include "handicaps/handicap_file.hpp"

namespace kx::test {

HandicapItem MakeItem(const HandicapRow& row) {
  HandicapItem item;
  item.YachtType = row.type;
  item.PhrfNumber = row.phrf;
  item.TcfNumber = row.tcf;
  // The item's numbers count from 1 and there are five, so further ones in a row are ignored.
  for (size_t k = 0; k < row.portsmouth.size() && k < 5; ++k)
    item.PortsmouthNumbers[static_cast<int>(k) + 1] = row.portsmouth[k];
  return item;
}

HandicapRow RowOf(const HandicapItem& item) {
  HandicapRow row{item.YachtType.str(), item.PhrfNumber.str(), item.TcfNumber.str()};
  // Empty numbers at the end are dropped, so a row written with one number equals what is read
  // back. A gap is kept: "70", "", "69" gives three entries.
  int last = 5;
  while (last > 0 && item.PortsmouthNumbers[last].Empty()) --last;
  for (int k = 1; k <= last; ++k) row.portsmouth.push_back(item.PortsmouthNumbers[k].str());
  return row;
}

bool operator==(const HandicapRow& a, const HandicapRow& b) {
  return a.type == b.type && a.phrf == b.phrf && a.tcf == b.tcf && a.portsmouth == b.portsmouth;
}

// GoogleTest finds this operator through the row's namespace and prints failed comparisons with
// it.
std::ostream& operator<<(std::ostream& out, const HandicapRow& row) {
  out << "{\"" << row.type << "\", \"" << row.phrf << "\", \"" << row.tcf << "\"";
  for (const auto& n : row.portsmouth) out << ", \"" << n << "\"";
  return out << "}";
}

Bytes HandicapBytes(const std::vector<HandicapRow>& rows) {
  Bytes data(rows.size() * HandicapRecord::Size);
  for (size_t k = 0; k < rows.size(); ++k)
    HandicapRecord::Encode(MakeItem(rows[k]), data.data() + k * HandicapRecord::Size);
  return data;
}

std::vector<HandicapRow> NumberedRows(int n) {
  std::vector<HandicapRow> rows;
  for (int k = 1; k <= n; ++k) rows.push_back({"TYPE " + std::to_string(k), std::to_string(k)});
  return rows;
}

void WriteHandicapFile(const Session& s, const std::vector<HandicapRow>& rows) {
  s.WriteFile("Handicap.prm", HandicapBytes(rows));
}

std::vector<HandicapRow> ReadHandicapFile(const Session& s) {
  const Bytes data = s.ReadFile("Handicap.prm");
  std::vector<HandicapRow> rows;
  HandicapItem item;
  // Only whole records are read: with 215 bytes the loop stops at 195, as 195 + 65 is past the
  // end.
  for (size_t at = 0; at + HandicapRecord::Size <= data.size(); at += HandicapRecord::Size) {
    HandicapRecord::Decode(data.data() + at, item);
    rows.push_back(RowOf(item));
  }
  return rows;
}

std::vector<std::string> TypesInFile(const Session& s) {
  std::vector<std::string> types;
  for (const auto& row : ReadHandicapFile(s)) types.push_back(row.type);
  return types;
}

}  // namespace kx::test
