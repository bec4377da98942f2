#include <algorithm>
#include <string>

#include "entry/finish_modes.hpp"
#include "entry/finish_screens.hpp"
#include "entry/sort_entries.hpp"
#include "screen/choosers.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

constexpr int kRowsPerPage = 20;

void WriteMilitaryTimeNote(Screen& s) {
  const struct {
    int row;
    const char* text;
  } lines[] = {
      {7, "NOTE: Finish times "},   {8, "must be entered as"},   {9, "  MILITARY TIME.  "},
      {11, "That means you must"},  {12, "think in terms of a"}, {13, "24 hour clock instead"},
      {14, "of a 12 hour clock."},  {16, "     Examples:"},      {17, "1:00 P.M. = 13:00:00"},
      {18, "2:00 P.M. = 14:00:00"}, {19, "6:00 P.M. = 18:00:00"}};
  for (const auto& line : lines)
    s.WriteAt(line.text, line.row, 55, line.row == 9 ? HighlightAttr : NormalAttr);
}

class FinishGridPages : public GridPages {
 public:
  FinishGridPages(Program& p, FinishGridMode& mode, GridPaging& paging, int race)
      : p_(p), mode_(mode), paging_(paging), race_(race) {}

  void DrawPage(GridRun& run, int start) override {
    Screen& s = p_.screen;
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("Race No.: " + std::string(race_ < 10 ? " " : "") + std::to_string(race_) +
                  "           Special*",
              1, 1, NormalAttr);
    s.WriteAt("       Racer Name  Class HCP#    Sail No.  Finish Time  ", 2, 1, NormalAttr);
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const int n = start + r - 1;
      // Three-digit numbers take the place of the space after the point, so the template stays
      // under the fields.
      const std::string number = n < 10    ? " " + std::to_string(n) + ". "
                                 : n < 100 ? std::to_string(n) + ". "
                                           : std::to_string(n) + ".";
      s.WriteAt(number + "_______________  _  ______  __________  __:__:__", r + 3, 1, NormalAttr);
      DeclareFinishLine(run.grid(), r, r + 3);
    }
    s.WriteAt("  * Normally, the HCP# will be blank.  Press F1 for help.", 24, 1, NormalAttr);
    // The adjustments come only with the Appendix A rules; beside the note, clear of it.
    if (p_.work.Rules == ScoringRules::AppendixA)
      s.WriteAt("F5: DPI SCP ZFP RDG", 24, 60, NormalAttr);
    s.WriteAt(" <Ctrl/Enter or F2: Process Data>   <F9: Last Screen>   <F10: Next Screen>", 25, 1,
              NormalAttr);
    if (p_.work.ClockMode == 2) WriteMilitaryTimeNote(s);
  }

  void LoadPage(GridRun& run, int page_start) override {
    for (int r = 1; r <= kRowsPerPage; ++r)
      LoadFinishLine(p_, run.grid(), r, page_start + r - 1, race_, false, 8);
    run.ed().CurrentRow = 1;
    run.ed().CurrentField = 1;
  }

  void StorePage(GridRun& run, int page_start) override {
    RegattaModel& m = p_.model;
    // Lines below the registered entries can be typed into but are never stored.
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const int n = page_start + r - 1;
      if (n > MaxEntries || m.Entries[n].RacerName.Empty()) continue;
      StoreFinishLine(p_, run.grid(), r, n, race_, false);
      if (!m.Entries[n].RacerName.Empty()) m.EntryCount = std::max(m.EntryCount, n);
    }
    m.EntryCount = std::max(m.EntryCount, std::min(paging_.EntryCount, MaxEntries));
    paging_.EntryCount = m.EntryCount;
  }

  // The page was stored when the run ended; storing it again would only tell the user twice
  // about a finish it refuses.
  void StoreAskedPage(GridRun&, int) override { SaveEntriesFileTelling(p_); }

  // Positions are handed out as boats cross the line: once one is, the screen closes with the
  // run, so the next boat's position is never typed over this page's.
  bool Done() override { return mode_.PositionHandedOut(); }

 private:
  Program& p_;
  FinishGridMode& mode_;
  GridPaging& paging_;
  int race_;
};

}  // namespace

bool FinishInputChoice(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt("           Select Finish Time Input Options ", 2, 10, BrightAttr);
  s.WriteAt("You can choose to input finish times in one of two ways: ", 4, 10, NormalAttr);
  s.WriteAt("   First : you can choose to select the finisher by typing the sail number", 6, 1,
            NormalAttr);
  s.WriteAt("           and selecting it from the screen  or", 7, 1, NormalAttr);
  s.WriteAt("   Second: You can have the system list all of the sail numbers in order ", 9, 1,
            NormalAttr);
  s.WriteAt("           and then you can choose the correct finisher from the list", 10, 1,
            NormalAttr);
  s.WriteAt("Recommendation:  Select the option \"Type Sail Numbers\" when you are first", 12, 1,
            NormalAttr);
  s.WriteAt("                 putting in the finish times.  Select the \"Full Screen Option\"", 13,
            1, NormalAttr);
  s.WriteAt("                 in order to check the numbers before scoring the race.", 14, 1,
            NormalAttr);
  s.WriteAt("Which option do you wish to use?   ", 16, 21, NormalAttr);
  s.WriteAt("Use the arrow keys to highlight your selection.", 22, 1, NormalAttr);
  s.WriteAt("Then press <ENTER> to select:", 23, 1, NormalAttr);
  s.GotoXY(18, 18);
  return FinishInputChooser(p);
}

void FinishGridScreen(Program& p, GridState& g, int race) {
  RegattaModel& m = p.model;
  g.grid.Clear();
  LoadEventFile(p);
  // Sorted first and loaded after, so what the grid saves is what it showed.
  SortEntriesBySailNumber(p);
  m.LoadAllClasses = true;
  LoadEntriesFileTelling(p);
  // Positions continue from the largest one stored, so none is handed out twice.
  m.RaceTopPosition[race] = LargestStoredPosition(p, race);
  GridPaging paging{1, m.EntryCount};

  FinishGridMode mode(p, race);
  FinishGridPages pages(p, mode, paging, race);
  RunPageLoop(p, g, mode, pages, paging, 7, kRowsPerPage);

  SaveEntriesFileTelling(p);
  SaveEventFile(p);
}

}  // namespace kx
