#pragma once
// Skipper files for the tests, written from readable tables by the program's own codec, and
// read back.

#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "shell/regatta_model.hpp"
#include "support/session.hpp"

namespace kx::test {

struct SkipperNameRow {
  std::string last;
  std::string first = "";
  std::string crew = "";  // a field the sorts do not look at, to tell records with equal names
};

Skipper MakeSkipper(const SkipperNameRow& row);
// The bytes of a skipper file holding the rows in order.
Bytes SkipperBytes(const std::vector<SkipperNameRow>& rows);
// Writes skippers.prm in the session's directory.
void WriteSkipperFile(const Session& s, const std::vector<SkipperNameRow>& rows);
// The whole records of skippers.prm, decoded.
std::vector<Skipper> ReadSkipperFile(const Session& s);
// "last/first" (and "/crew" when there is one) of each whole record of skippers.prm, in file order.
std::vector<std::string> NamesInSkipperFile(const Session& s);

}  // namespace kx::test
