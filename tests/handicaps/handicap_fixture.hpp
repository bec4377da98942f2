#pragma once
// Handicap files for the tests, written from readable tables by the program's own codec, and
// read back.

#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "shell/regatta_model.hpp"
#include "support/session.hpp"

namespace kx::test {

struct HandicapRow {
  std::string type;
  std::string phrf = "";
  std::string tcf = "";
  std::vector<std::string> portsmouth = {};  // default, light, medium, heavy, multihull
};

HandicapItem MakeItem(const HandicapRow& row);
HandicapRow RowOf(const HandicapItem& item);
bool operator==(const HandicapRow& a, const HandicapRow& b);
std::ostream& operator<<(std::ostream& out, const HandicapRow& row);

// The bytes of a handicap file holding the rows in order.
Bytes HandicapBytes(const std::vector<HandicapRow>& rows);
// Rows named "TYPE 1" .. "TYPE n", PHRF number k for row k.
std::vector<HandicapRow> NumberedRows(int n);

// Writes Handicap.prm in the session's directory.
void WriteHandicapFile(const Session& s, const std::vector<HandicapRow>& rows);
// The records of Handicap.prm, decoded.
std::vector<HandicapRow> ReadHandicapFile(const Session& s);
std::vector<std::string> TypesInFile(const Session& s);

}  // namespace kx::test
