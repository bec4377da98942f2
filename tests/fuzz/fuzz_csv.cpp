// Any bytes as a CSV file to import: either refused as a whole with a reason, or a table whose
// every row has the header's width; the rows judged against a regatta of one class of each
// system never add more than the regatta holds, and what they add is what the screens accept.

#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "publish/csv_import.hpp"
#include "shell/regatta_model.hpp"

namespace {

const kx::RegattaModel& Regatta() {
  static const kx::RegattaModel* m = [] {
    auto* model = new kx::RegattaModel;
    kx::AllocateModel(*model);
    const char* letters[] = {"H", "C", "R", "T", "F"};
    for (int c = 1; c <= kx::MaxClasses; ++c) model->ClassName[c] = "_";
    for (int c = 1; c <= 5; ++c) {
      model->ClassName[c] = "CLASS " + std::to_string(c);
      model->ClassSystem[c] = letters[c - 1];
    }
    return model;
  }();
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kx::CsvRead read = kx::ReadCsvTable(text);
  if (!read) {
    FUZZ_CHECK(!read.Problem.empty());
    return 0;
  }
  for (const auto& record : read.Table.Records)
    FUZZ_CHECK(record.Fields.size() == read.Table.Header.size());

  const kx::EntriesImport entries = kx::PlanEntriesImport(Regatta(), read.Table);
  FUZZ_CHECK(static_cast<int>(entries.Added.size()) <= kx::MaxEntries);
  if (!entries.Problem.empty()) FUZZ_CHECK(entries.Added.empty());
  size_t added = 0;
  for (const auto& row : entries.Rows) added += row.Added() ? 1 : 0;
  FUZZ_CHECK(added == entries.Added.size());
  for (const auto& e : entries.Added) {
    FUZZ_CHECK(kx::ClassInUse(Regatta(), e.EntryClass));
    FUZZ_CHECK(!e.RacerName.str().empty());
  }

  const kx::SkippersImport skippers = kx::PlanSkippersImport({}, 0, read.Table);
  added = 0;
  for (const auto& row : skippers.Rows) added += row.Added() ? 1 : 0;
  FUZZ_CHECK(added == skippers.Added.size());
  for (const auto& row : skippers.Rows)
    for (const unsigned char ch : kx::PrintableText(row.Problem + row.RacerName))
      FUZZ_CHECK(ch >= 0x20 && ch != 0x7F);
  return 0;
}
