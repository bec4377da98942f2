#pragma once
// The racer registration grid (main menu item 2): one line per entry with its class, racer
// name, sail number, yacht class and handicap, 20 entries a page. F1 fills a line from the
// classes, the skipper file or the handicap file; with a handicap file the handicap is also
// looked up from the yacht class as the cursor leaves a field.

#include <string>
#include <string_view>

#include "base/array1.hpp"
#include "base/strn.hpp"
#include "screen/grid_editor.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

// The fields of a registration line.
constexpr int RegistrationClassField = 1;
constexpr int RegistrationRacerField = 2;
constexpr int RegistrationSailField = 3;
constexpr int RegistrationYachtTypeField = 4;
constexpr int RegistrationHandicapField = 5;
constexpr int RegistrationFieldsPerRow = 5;
constexpr int RegistrationRowsPerPage = 20;

// What a line carries besides what it shows: filled from the entry when the page is loaded and
// from the skipper when one is picked into the line, stored back with the page.
struct RegistrationRow {
  StrN<15> LastName;
  StrN<15> FirstName;
  StrN<15> YachtName;
  StrN<30> CrewName;
  // A new racer took over the line: the entry's finishes belong to the racer before.
  bool TakenFromSkipperFile = false;
  // The skipper's own handicap numbers, which the entry takes with the skipper, so that a later
  // change of class finds this boat's numbers and not those of the racer before.
  StrN<6> PhrfNumber;
  StrN<6> TcfNumber;
  Array1<StrN<6>, 5> PortsmouthNumbers;
};
using RegistrationRows = Array1<RegistrationRow, RegistrationRowsPerPage>;

// Fills a line's unseen data from a skipper and marks the line as taken from the skipper file.
void TakeSkipperIntoRow(const Skipper& s, RegistrationRow& row);

// The class field: "A", "B", "C" (either case) are classes 10 to 12, anything else the number it
// holds (0 when it is none). An empty field names no class either (0); the page store keeps the
// entry's class then.
int ClassFromField(std::string_view text);
// Class 0 shows empty, 1..9 their digit, 10..12 "A" to "C", other numbers in decimal.
std::string ClassFieldText(int class_number);
// A stored handicap "1" shows as "NA", and "NA" is stored as "1".
std::string HandicapFieldText(std::string_view stored);
std::string StoredHandicapText(std::string_view field);
// The Portsmouth numbers joined by "/"; empty when the first is empty and empty_unless_first.
std::string JoinPortsmouth(const Array1<StrN<6>, 5>& numbers, bool empty_unless_first);

class RegistrationMode : public GridMode {
 public:
  RegistrationMode(Program& p, RegistrationRows& rows) : p_(p), rows_(rows) {}

  // On while the screen runs with a handicap file: leaving a field looks the handicap up.
  bool HandicapLookupOn = false;

  bool Allowed(GridRun& run, int row, int field, char ch) override;
  bool UpperCase(GridRun& run, int row, int field) override;
  void ShowHint(GridRun& run) override;
  void Lookup(GridRun& run) override;
  void F1(GridRun& run) override;

 private:
  void ClassList(GridRun& run);
  void SkipperList(GridRun& run);
  void HandicapList(GridRun& run);
  void PickSkipper(GridRun& run, int position);

  Program& p_;
  RegistrationRows& rows_;
};

// Fills the handicap field of the current line from the handicap file by its yacht class, when
// the line has a yacht class and a sail number and no handicap yet. The number is the one the
// line's class is scored by ("NA" for the one-design classes); a class field that names no
// scored class gets nothing. Later records of the same yacht class win. The tone sounds when no
// record matches.
void LookupHandicap(Program& p, GridRun& run);

// Draws the registration page that starts at page_start (heading, numbered template lines,
// bottom line) and declares its fields; a page beyond the entries raises the entry count.
void DrawRegistrationPage(Program& p, GridRun& run, int page_start);
// Writes the texts of every line, as they stand in the work area, over the template.
void WriteRegistrationTexts(Program& p, GridRun& run);

// Main menu item 2: registers the racers of the regatta and writes the entries file on F2.
void RegistrationScreen(Program& p, GridState& g);

}  // namespace kx
