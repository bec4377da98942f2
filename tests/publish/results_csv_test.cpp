// CSV fields and rows: what needs quoting is quoted, the rest is left alone, and CP437 text
// reaches the file as UTF-8.
#include "publish/results_csv.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

TEST(ResultsCsv, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string text, field;
  };
  const Case cases[] = {
      {"WINDSONG", "WINDSONG"},         {"", ""},
      {"SMITH, JO", "\"SMITH, JO\""},   {"O\"NEIL", "\"O\"\"NEIL\""},
      {"\"A, B\"", "\"\"\"A, B\"\"\""}, {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""}, {"M\x81LLER", "M\xC3\xBCLLER"},  // CP437 u-umlaut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CsvField(c.text), c.field);
  }
  EXPECT_EQ(CsvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
  EXPECT_EQ(CsvRow({}), "\r\n");
}

}  // namespace
}  // namespace kx
