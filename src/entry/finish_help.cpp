/*
 * Draws full-screen help pages over a finish form and waits for one key. Each public function
 * picks a fixed list of positioned lines and hands it to ShowHelp, which saves the caller's
 * screen, cursor and text attribute, draws the page and puts all three back. Nothing outlives the
 * call, and the form's fields are not touched. F1 in FinishModeBase chooses the page by field:
 * below the finish field the handicap page, otherwise the penalty page for the rules in force.
 */
#include "entry/finish_help.hpp"

#include <vector>

namespace kx {
namespace {

// Row comes before column here, the reverse of GotoXY, so {3, 8, ...} starts at row 3, column 8.
// The text is only pointed to; string literals last for the whole run, so the pointer stays valid.
struct HelpLine {
  int row, col;
  const char* text;
  bool bright = false;
};

// Lines go to absolute positions, so their order in the list does not matter and rows not named
// stay blank. Row 25 must be left free for the prompt.
void ShowHelp(ScreenContext& c, const std::vector<HelpLine>& lines) {
  Screen& s = c.screen;
  // Read before NormalVideo, so that the caller's attribute is the one put back at the end.
  const uint8_t attr = s.TextAttr;
  s.NormalVideo();
  const int x = s.WhereX(), y = s.WhereY();
  ScreenBuffer saved;
  // Must come before ClrScr, or the form would be lost; the restore below uses the same rectangle.
  s.SaveScreen(1, 1, 80, 25, saved);
  s.ClrScr();
  for (const HelpLine& line : lines)
    s.WriteAt(line.text, line.row, line.col, line.bright ? BrightAttr : NormalAttr);
  s.WriteAt("Press any key to continue; ", 25, 1, NormalAttr);
  // The prompt fills columns 1 to 27, its trailing blank included, so the cursor waits at column
  // 28.
  s.GotoXY(28, 25);
  // The key only dismisses the page: it is dropped here and does not reach the form.
  GetKey(c);
  s.RestoreScreen(1, 1, 80, 25, saved);
  s.GotoXY(x, y);
  s.TextAttr = attr;
}

}  // namespace

// The example works race by race because StoreFinishLine keeps this field in RaceHandicap[race]:
// 276 typed for race two leaves races one and three alone.
void SpecialHandicapHelp(ScreenContext& c) {
  ShowHelp(
      c,
      {
          {3, 8, "                  USE OF THE HCP# FIELD", true},
          {5, 8, "The field designated HCP# should not generally be used.", true},
          {6, 8, "In most situations, that field should be left blank."},
          {8, 1, "The HCP# field should be used ONLY to give a particular handicap"},
          {9, 1, "number to one particular boat in the fleet, and only for ONE race."},
          {10, 1, "Any number placed in the HCP# field will override ALL other"},
          {11, 1, "handicap numbers which might be entered for that boat."},
          {13, 1, "When should a number be placed in that field?   When you want to give"},
          {14, 1, "a racer a different handicap number for that particular race only."},
          {16, 1, "For example, assume that, in a regatta, you are scoring by PHRF."},
          {17, 1, "Assume that the PHRF number for a particular class is 270, however, if "},
          {18, 1, "a skipper does NOT use a spinnaker, then the number is 276."},
          {19, 1, "Suppose skipper Halvorsen takes the no-spinnaker number of 276 in race two,"},
          {20, 1,
           "but does not use it in races one and three.  You should not enter any number in"},
          {21, 1, "the HCP# field for races one and three, but you would enter the number 276 in"},
          {22, 1, "the HCP# field for race two.  Halvorsen's handicap for race one"},
          {23, 1, "would be 270, for race two would be 276, and for race three, back to 270."},
      });
}

// The codes are plain text, separate from the tables in IsPenaltyCode, so a code added there does
// not appear here by itself.
void PenaltyHelp(ScreenContext& c, ScoringRules rules) {
  if (rules == ScoringRules::AppendixA) {
    // A timed finish splits the code over two fields: "OC" in the two-column hours and "S" in the
    // minutes, which StoreFinishLine joins to "OCS". A finish by position takes the code whole in
    // one field.
    ShowHelp(c, {
                    {2, 8, "                TIME AND PENALTY INPUT", true},
                    {3, 8, "Penalties used under the Appendix A rules are:", true},
                    {5, 8, "     DNC:  Did not come to the starting area"},
                    {6, 8, "     DNS:  Did not start"},
                    {7, 8, "     OCS:  On the course side at the start (PMS is taken as OCS)"},
                    {8, 8, "     UFD:  U flag disqualification"},
                    {9, 8, "     BFD:  Black flag disqualification"},
                    {10, 8, "     NSC:  Did not sail the course"},
                    {11, 8, "     DNF:  Did not finish"},
                    {12, 8, "     RET:  Retired"},
                    {13, 8, "     DSQ:  Disqualified"},
                    {14, 8, "     DNE:  Disqualification not excludable (DND is taken as DNE)"},
                    {15, 8, "     RCP:  Race Committee Points (you type the points when scoring)"},
                    {17, 1, "In fields where you enter time of finish,"},
                    {18, 1, "     the penalty input should look like this:"},
                    {19, 1, "              OC:S_:__"},
                    {21, 1, "In fields where you enter finish position,"},
                    {22, 1, "  the penalty input should look like this:"},
                    {23, 1, "              OCS"},
                });
    // Without this return the classic page would follow as a second screen.
    return;
  }
  ShowHelp(c, {
                  {2, 8, "                TIME AND PENALTY INPUT", true},
                  {4, 8, "Penalties used by this system are:", true},
                  {6, 8, "     DNF:  Did not Finish"},
                  {7, 8, "     DNS:  Did not start"},
                  {8, 8, "     DNC:  Did Not Compete"},
                  {9, 8, "     DSQ:  Disqualified"},
                  {10, 8, "     DND:  Disqualification Not Discardable  (The boat is disqualified"},
                  {11, 8, "           in a race AND cannot throw out that race."},
                  {12, 8, "     PMS:  Premature Start"},
                  {13, 8, "     RET:  Retired after Finishing"},
                  {14, 8, "     RCP:  Race Committee Points (enables you to assign any"},
                  {15, 1, "           number of points to a yacht for a particular race."},
                  {16, 1, "           See documentation for a more complete explanation."},
                  {17, 1, "In fields where you enter time of finish,"},
                  {18, 1, "     the penalty input should look like this:"},
                  {19, 1, "              DN:S_:__"},
                  {21, 1, "In fields where you enter finish position,"},
                  {22, 1, "  the penalty input should look like this:"},
                  {23, 1, "              DNS"},
              });
}

}  // namespace kx
