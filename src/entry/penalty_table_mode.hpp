#pragma once
// The rules of the penalty table of the configuration: six rows, one per penalty, with fields
// 1 the option number (one column), 2 the option's description (shown, never typed), 3 an extra
// value used only by option 5 (two columns) and 4 the additional points (two columns). The
// configuration screen draws the table and supplies the labels and descriptions.

#include <array>
#include <string>

#include "screen/grid_editor.hpp"

namespace kx {

class PenaltyTableMode : public GridMode {
 public:
  static constexpr int TableRows = 6;
  static constexpr int OptionField = 1, DescriptionField = 2, ExtraField = 3, PointsField = 4;
  static constexpr int ExtraOption = 5;  // the option that uses ExtraField

  // labels[r - 1]: the penalty of row r, written at column 7 of its line; descriptions[v]: the
  // text of option v (0..5).
  PenaltyTableMode(std::array<std::string, TableRows> labels,
                   std::array<std::string, 6> descriptions)
      : labels_(std::move(labels)), descriptions_(std::move(descriptions)) {}

  bool Allowed(GridRun& run, int row, int field, char ch) override;
  void Highlight(GridRun& run) override;
  void Show(GridRun& run, int row, int field) override;
  void MoveKey(GridRun& run, Key key) override;

  // The option number in field 1 of a row.
  static int OptionOf(const GridArea& grid, int row);
  // Field 4 as shown: right-aligned in two columns.
  static std::string PointsText(std::string_view value);

 private:
  void WriteRow(GridRun& run, int row, uint8_t attr);

  std::array<std::string, TableRows> labels_;
  std::array<std::string, 6> descriptions_;
};

}  // namespace kx
