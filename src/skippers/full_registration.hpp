#pragma once
// The participant full registration: from " NEW SKIPPER" in the registration grid's skipper
// list, a full-screen form takes a whole skipper registration, appends it to the skipper file,
// enters the skipper into the regatta in the class the user picks, and fills the grid line the
// user came from with the new racer.

#include "screen/grid_editor.hpp"
#include "shell/file_notice.hpp"
#include "skippers/registration_grid.hpp"

namespace kx {

struct Program;

// The skipper form: field 1 of rows 1 to 21, one skipper field a row.
constexpr int SkipperFormField = 1;
constexpr int SkipperFormRows = 21;
constexpr int SkipperFormLastNameRow = 1;
constexpr int SkipperFormRacerNameRow = 4;
constexpr int SkipperFormStateRow = 8;
constexpr int SkipperFormZipCodeRow = 9;
constexpr int SkipperFormYachtTypeRow = 12;
constexpr int SkipperFormPhrfRow = 15;
constexpr int SkipperFormTcfRow = 16;
constexpr int SkipperFormPortsmouthRow = 17;  // the first of five

// Where the form's fields sit; the zip code is 5 columns here and 10 in skipper maintenance.
void DeclareSkipperForm(GridArea& grid, int zip_code_width);
// The form's template texts: with a zip code 5 wide the full registration's, with 10 skipper
// maintenance's.
void DrawSkipperFormTemplate(Screen& s, int zip_code_width);
// Between the form and a skipper; each text is cut to its field's capacity.
void CopyFormToSkipper(const GridArea& grid, Skipper& s);
void CopySkipperToForm(const Skipper& s, GridArea& grid);

// The editor rules of the skipper forms: racing name, state and yacht class are typed in upper
// case; from the yacht class down, F1 offers the handicap list, which fills the yacht class and
// the seven handicap numbers.
class FullRegistrationMode : public GridMode {
 public:
  explicit FullRegistrationMode(Program& p) : p_(p) {}
  bool UpperCase(GridRun& run, int row, int field) override;
  void ShowHint(GridRun& run) override;
  void F1(GridRun& run) override;

 private:
  Program& p_;
};

// Runs the full registration for the grid line on which F1 was pressed: `entry` is its entry,
// `row` what the line carries unseen. The grid's state is saved before the form and restored
// after it; the caller redraws its screen. Returns whether the line was filled with the new
// racer. A form left with an empty last name registers nothing, and neither does NO to the
// question whether to enter a racer already in the regatta again.
bool FullRegistration(Program& p, GridState& g, int entry, RegistrationRow& row);

// Appends one entry made from SkipperBuffer and the class to the regatta's entries file, its
// number the count of records before it. Refused, with what to tell the user, when the file
// already holds as many racers as a regatta can, or ends in a partial record.
[[nodiscard]] FileNotice AppendEntryFromSkipper(Program& p, int entry_class);

}  // namespace kx
