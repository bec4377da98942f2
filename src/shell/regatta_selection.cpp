/*
 * Takes the user from the list of regattas to a loaded event. SelectInitialRegatta and
 * SelectOtherRegatta both clear the working flags, let ChooseRegatta settle RegattaName, and then
 * load the event for that name. ChooseRegatta repeats until a name is accepted, hands over to
 * CreateRegatta for a new one, or throws ProgramExit on CANCEL. RegattaName is the shared result,
 * so it must be set before a file path is built from the Program.
 */
#include "shell/regatta_selection.hpp"

#include <array>
#include <cctype>

#include "base/errors.hpp"
#include "base/record_file.hpp"
#include "screen/choosers.hpp"
#include "screen/line_input.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/data_files.hpp"
#include "shell/pick_lists.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {

namespace {

constexpr int kRegattaNameLength = 8;
// FilePickList's places of its two special items.
constexpr int kCancelItem = 1;
constexpr int kNewItem = 2;

// Steps shared by the first choice and by main menu item 9.
void ClearForSelection(Program& p) {
  p.screen.ClrScr();
  p.report.AsciiFileOn = false;
  p.report.FullPrintout = false;
  ResetWorkingFlags(p);
}

// RegattaName must be settled before this runs, since the load is given nothing but the Program.
// The event is reset before the load, so the reset cannot undo what was read.
void LoadChosenRegatta(Program& p) {
  p.report.ReportLine = std::string(80, ' ');
  ResetEvent(p);
  LoadEventFile(p);
  CopySettings(p);
}

void WriteChoiceHelp(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  WriteTexts(s, {
                    {1, 20, "Regatta File Selection"},
                    {7, 1, "The regattas already in the system are listed"},
                    {8, 1, "to the right."},
                    {10, 1, "Use the arrow keys to highlight the regatta"},
                    {11, 1, "you want to work with.  Then press ENTER to"},
                    {12, 1, "choose that regatta."},
                    {14, 1, "To begin work with a new Regatta, Choose"},
                    {15, 1, "NEW and press ENTER."},
                    {17, 1, "To EXIT this procedure, choose CANCEL."},
                    {19, 1, "You can also type in the letters of the"},
                    {20, 1, "Regatta name.  The selection bar will drop"},
                    {21, 1, "to the name with those letters."},
                });
}

// True for an empty text as well, because the search then finds no other character either.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// The first offending character decides the message: "July 4.x" is refused for its space, not its
// dot. Length is not tested here, as CreateRegatta cuts the name afterwards.
std::string RegattaNameProblem(std::string_view name) {
  if (name.empty()) return "Please type a name for the new regatta.";
  for (char ch : name) {
    if (ch == '.') return "The name may not contain a dot: the program adds the extensions itself.";
    if (ch == ' ') return "The name may not contain spaces.";
    // isalnum is defined only for unsigned char values and EOF, so a negative char must be
    // converted first. The test against 128 keeps out letters that a locale may add beyond ASCII.
    const auto u = static_cast<unsigned char>(ch);
    if (!(std::isalnum(u) && u < 128) && ch != '-' && ch != '_')
      return "The name may hold only letters, digits, \"-\" and \"_\".";
  }
  return "";
}

bool FileExists(const Program& p, std::string_view name) {
  return FileReadable(ResolveName(p.dir, name));
}

void ClassChooser(Program& p) {
  std::array<std::string, MaxClasses> designations;
  // ClassName counts from 1 and the array from 0, so class 12 goes to designations[11]. Unused
  // slots are passed as "_" to keep each class at its own place.
  for (int c = 1; c <= MaxClasses; ++c)
    designations[c - 1] = ClassInUse(p.model, c) ? p.model.ClassName[c].str() : "_";
  // This is the two-argument overload, not a recursive call. A result above 0 is taken as the
  // class number.
  const int chosen = ClassChooser(static_cast<ScreenContext&>(p), designations);
  if (chosen > 0) {
    // CancelFlag is not cleared on a choice, so a caller that tests it must clear it before the
    // call.
    p.model.SelectedClass = chosen;
  } else {
    // "#" leaves without a choice: to the callers that is the same as CANCEL, so nothing is
    // ever scored or assigned on a class that was not chosen.
    p.model.SelectedClass = 0;
    p.menus.CancelFlag = true;
  }
}

// Unlike SelectOtherRegatta, this loads no entries, and it ends with CancelFlag clear.
void SelectInitialRegatta(Program& p) {
  ClearForSelection(p);
  // Done ahead of the choice, so this step has run even when the user then cancels.
  CreateIfMissing(ResolveName(p.dir, SkipperFileName), "SelectInitialRegatta");
  ChooseRegatta(p);
  LoadChosenRegatta(p);
  p.menus.CancelFlag = false;
}

void SelectOtherRegatta(Program& p) {
  ClearForSelection(p);
  ChooseRegatta(p);
  LoadChosenRegatta(p);
  LoadEntriesFileTelling(p);
}

void ChooseRegatta(Program& p) {
  for (;;) {
    WriteChoiceHelp(p);
    // This attribute is meant for the pick list alone; it is set back to 7 before the result is
    // examined, so message boxes and CreateRegatta do not start with it.
    p.screen.TextAttr = 48;
    PickResult chosen = FilePickList(p, EventFileExtension, 55, 6, 23, true);
    p.screen.TextAttr = 7;
    // Esc or a filler line names no regatta: ask again.
    if (chosen.text.empty() || IsBlank(chosen.text)) continue;
    // By place, so a file named like a special item is still a regatta.
    if (chosen.position == kCancelItem) {
      p.screen.ClrScr();
      // The throw also skips the load in the calling function, which would otherwise run with no
      // regatta chosen.
      throw ProgramExit{0};
    }
    // CreateRegatta checks and sets RegattaName itself, so the tests below are not needed on this
    // path.
    if (chosen.position == kNewItem) {
      CreateRegatta(p);
      return;
    }
    if (chosen.text.size() > static_cast<size_t>(decltype(p.model.RegattaName)::Capacity)) {
      // Cut, the name would open (and create) another regatta's files.
      constexpr size_t kShown = 60;
      // A name of 55 characters is shown whole; one of 70 is shown as its first 60 and "...".
      const std::string shown =
          chosen.text.size() > kShown ? chosen.text.substr(0, kShown) + "..." : chosen.text;
      ShowMessage(p, {"The regatta name " + shown,
                      "is longer than " + std::to_string(decltype(p.model.RegattaName)::Capacity) +
                          " characters, so it cannot be opened.",
                      "Give its files a shorter name."});
      continue;
    }
    // Tested before RegattaName is assigned, so a refused file does not become the current
    // regatta.
    if (FileNotice problem = EventFileProblem(ResolveName(p.dir, chosen.text + EventFileExtension));
        !problem.Empty()) {
      ShowFileNotice(p, problem);
      continue;
    }
    p.model.RegattaName = chosen.text;
    return;
  }
}

void CreateRegatta(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    s.ClrScr();
    p.model.RegattaName.Clear();
    s.WriteAt("Enter the file name for the new regatta.", 3, 1, NormalAttr);
    s.WriteAt("The file name can have no more than eight characters.", 5, 1, NormalAttr);
    s.WriteAt("DO NOT USE ANY DOT EXTENSION ON THE FILE NAME.", 7, 1, NormalAttr);
    s.WriteAt("Examples of valid file names are: ", 9, 1, NormalAttr);
    s.WriteAt("   Spring90     Thksgvng     July4       09-08-89", 10, 4, NormalAttr);
    s.WriteAt("   KingsDay     June1290     Series04    Lobster", 11, 4, NormalAttr);
    s.WriteAt("Enter the File Name: ", 13, 1, NormalAttr);
    // The prompt fills columns 1 to 21, so typing starts in column 22. GotoXY takes the column
    // first, while WriteAt takes the row first.
    s.GotoXY(22, 13);
    std::string name = ReadLine(p, 50);
    if (std::string problem = RegattaNameProblem(name); !problem.empty()) {
      ShowMessage(p, {problem});
      continue;
    }
    // The cut must come before the file tests: "Championship" becomes "Champion", and it is
    // Champion's files that must not exist yet. The name check has already refused an empty name,
    // so at least one character remains.
    name = name.substr(0, kRegattaNameLength);
    if (FileExists(p, name + EventFileExtension)) {
      // Never truncate a regatta that is there: the user picks it from the list instead.
      ShowMessage(p, {"There is already a regatta named " + name + ".",
                      "Choose it from the list of regattas, or type another name."});
      continue;
    }
    if (FileExists(p, name + EntriesFileExtension)) {
      // The list shows event files only, so this regatta is not in it: say what is there.
      const std::string fin = ResolveName(p.dir, name + EntriesFileExtension).filename().string();
      ShowMessage(p, {"There is an entries file " + fin + " of a regatta without its event file,",
                      "so that regatta is not in the list. The file is not written over.",
                      "Please type another name."});
      continue;
    }
    // EntriesFilePath gets the name from the Program, so this assignment must precede the creation
    // of the file.
    p.model.RegattaName = name;
    CreateIfMissing(EntriesFilePath(p), "CreateRegatta");
    break;
  }
  // Reached only with an accepted name; a refused one goes round the loop and leaves the grid and
  // the event as they were.
  p.grid_state.grid.Clear();
  CopySettings(p);
  ResetEvent(p);
  ResetWorkingFlags(p);
}

}  // namespace kx
