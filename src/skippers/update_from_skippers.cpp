/*
 * Brings the loaded regatta's entries up to date from the permanent skipper file, one racer at a
 * time. After two help pages the entries are loaded into the model. Each round then picks a racer,
 * matches skipper records by racing name, asks about each match and writes the whole entries file
 * back. Accepted answers change the model in place, and nothing reaches the disk until that write.
 * The load therefore has to succeed first, and a refused write ends the procedure.
 */
#include "skippers/update_from_skippers.hpp"

#include <string>
#include <system_error>
#include <vector>

#include "base/errors.hpp"
#include "base/record_file.hpp"
#include "entry/finish_screens.hpp"
#include "entry/sort_entries.hpp"
#include "screen/choosers.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {
namespace {

constexpr const char* kWhere = "UpdateRegattaFromSkippers";

// Console text from the top of the screen, the last line without a line end; a key clears it.
void HelpPage(Program& p, const std::vector<std::string>& lines) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.GotoXY(1, 1);
  // Written as k + 1 < size() because size() - 1 would wrap round on an empty list. The back()
  // below still needs at least one line.
  for (size_t k = 0; k + 1 < lines.size(); ++k) s.WriteLine(lines[k]);
  s.Write(lines.back());
  GetKey(p);
  s.ClrScr();
}

// Each page is 23 lines with its prompt last, and HelpPage waits for a key before the next one is
// drawn.
void ShowHelpPages(Program& p) {
  HelpPage(p, {
                  "            Procedure to Update Skipper Information",
                  "                in the Regatta Information File",
                  "",
                  "This procedure is designed to permit you to move information from",
                  "the permanent Skipper information file INTO your current race file.",
                  "Please consult the manual for more complete information on ",
                  "this procedure if you are unsure of what it is supposed to do.",
                  "",
                  "This scoring program uses a number of files, two of which contain",
                  "information about each skipper, the permanent skipper information  ",
                  "file and the individual race file.",
                  "",
                  "The permanent skipper information file contains the skipper's full",
                  "name and address, the crew name, yacht name, etc.",
                  "",
                  "The individual race file does not need most of this information, although",
                  "some race committees like that information to appear on the printout.  ",
                  "",
                  "Also, there are two ways to register racers -- through the direct racer",
                  "registration screen (main menu item 2), which takes only what scoring",
                  "needs, or through the FULL INFORMATION registration of each skipper.",
                  "",
                  "          Press any key to continue: ",
              });
  HelpPage(p, {
                  "Normally, IF you register a skipper through the full registration",
                  "process, all skipper information is transferred from the permanent",
                  "file to the race file, including information that is not needed",
                  "to score the race, but might be nice to have on the printout.",
                  "",
                  "If you use the simplified regatta registration procedure",
                  "(the racer registration screen), only the racing name, class, sail",
                  "number, yacht class and handicap are put into the race file.",
                  "",
                  "In a number of cases, race officers have decided, AFTER they have",
                  "registered everyone with the simplified system, that they really",
                  "did want the complete information, after all.",
                  "",
                  "This procedure will take your regatta information file and compare",
                  "it with the permanent skipper information file.  If the regatta",
                  "information file does not have some information that is contained in",
                  "the permanent file, it will enable you to add that information to",
                  "the regatta information file.",
                  "",
                  "Again, if you do not understand what this system does, please",
                  "check the manual for a more complete description.",
                  "",
                  "         Press any key to continue: ",
              });
}

// The error_code overload reports a failed lookup as false instead of throwing. A directory of
// that name also counts as no file.
bool SkipperFileExists(const Program& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(SkipperFilePath(p), ec);
}

// Leaves by throwing, so the caller goes on to neither the comparison nor the write. Rounds
// already finished stay saved.
[[noreturn]] void NoSkipperFile(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 10);
  s.WriteLine("Sorry, there is not a permanent skipper's file.");
  s.WriteLine();
  s.Write("press any key ");
  GetKey(p);
  throw ProgramExit{0};
}

// Shows one skipper record of the entry's racing name beside the entry; YES takes the record's
// names, yacht name and crew (empty ones too), and its sail number and yacht class only where
// the entry has none.
void OfferSkipper(Program& p, Entry& entry, const Skipper& sk) {
  Screen& s = p.screen;
  s.ClrScr();
  s.WriteAt("          Field       Information in              Information in the", 3, 1,
            NormalAttr);
  s.WriteAt("          label       the Regatta file            Permanent Skipper file", 4, 1,
            NormalAttr);
  // The string_views only borrow their text, so the table has to be drawn before the entry's
  // fields are assigned further down.
  const struct {
    int row;
    const char* label;
    std::string_view entered, skipper;
  } lines[] = {
      {6, "      Racing Name: ", entry.RacerName, sk.RacerName},
      {8, "Skipper last name: ", entry.LastName, sk.LastName},
      {9, "       first name: ", entry.FirstName, sk.FirstName},
      {10, "       yacht name: ", entry.YachtName, sk.YachtName},
      {11, "        crew name: ", entry.CrewName, sk.CrewName},
  };
  for (const auto& line : lines) {
    s.WriteAt(line.label, line.row, 1, NormalAttr);
    s.WriteAt(line.entered, line.row, 23, NormalAttr);
    s.WriteAt(line.skipper, line.row, 50, NormalAttr);
  }
  // GotoXY takes the column first, while WriteAt takes the row first: this is column 1, row 14,
  // below the table's last row, 11.
  s.GotoXY(1, 14);
  s.WriteLine("Do you wish the information from the Permanent Skipper file");
  s.Write("included in the Regatta information file for full printouts? ");
  if (!YesNoChooser(p)) return;
  entry.LastName = sk.LastName;
  entry.FirstName = sk.FirstName;
  entry.YachtName = sk.YachtName;
  entry.CrewName = sk.CrewName;
  // An entry with sail number 100 keeps it even if the record says 200; an entry without one takes
  // 200. If two records of the same name are both accepted, the names come from the later one, but
  // the sail number from the first that has one.
  if (!sk.SailNumber.Empty() && entry.SailNumber.Empty()) entry.SailNumber = sk.SailNumber;
  if (!sk.YachtType.Empty() && entry.YachtType.Empty()) entry.YachtType = sk.YachtType;
}

// Offers every skipper record of entry e's racing name in turn, in file order.
void Compare(Program& p, int e) {
  p.screen.ClrScr();
  p.screen.WriteAt("   Working", 10, 10, NormalAttr);
  const Bytes data = ReadWholeFile(SkipperFilePath(p), kWhere);
  // Whole-number division drops an incomplete record at the end: three records and a few bytes
  // over give 3, so Decode is not handed a partial record.
  const size_t records = data.size() / SkipperRecord::Size;
  // A reference, so a YES changes the model itself. The index counts from 1, and the caller has
  // checked its range.
  Entry& entry = p.model.Entries[e];
  for (size_t k = 0; k < records; ++k) {
    Skipper sk;
    SkipperRecord::Decode(data.data() + k * SkipperRecord::Size, sk);
    // OfferSkipper leaves RacerName alone, so the name being matched stays the same through the
    // loop. With no match, nothing is asked and the entry is unchanged.
    if (sk.RacerName == entry.RacerName) OfferSkipper(p, entry, sk);
  }
}

// Writes the entries back exactly as the model holds them: every entry, an empty racing name
// too, with its own number and its finish texts unfiltered. The file is replaced in one safe
// step. Refused when the model does not hold the whole file (one that holds more racers than
// the model, or ends in a partial record), so nothing of it is lost.
bool RewriteEntriesFile(Program& p) {
  const RegattaModel& m = p.model;
  if (!m.EntriesAreWholeFile) {
    ShowMessage(p, {"The entries file " + EntriesFilePath(p).filename().string() +
                        " could not be loaded whole,",
                    "so it is not written: the file is left as it is."});
    return false;
  }
  Bytes data(static_cast<size_t>(m.EntryCount) * EntryRecord::Size);
  // Entries count from 1 and records from 0: entry 1 goes to offset 0, entry 3 to 2 * Size.
  for (int i = 1; i <= m.EntryCount; ++i) {
    const Entry& e = m.Entries[i];
    EntryRecord::Encode(e, e.EntryNumber,
                        data.data() + static_cast<size_t>(i - 1) * EntryRecord::Size);
  }
  // Only a read-only file is handled here; other exceptions pass to the caller. After a refusal
  // the model still holds the accepted changes, but the file does not.
  try {
    ReplaceFileSafely(EntriesFilePath(p), data, kWhere);
  } catch (const ReadOnlyFile& e) {
    ShowMessage(p, {e.Message()});
    return false;
  }
  return true;
}

}  // namespace

void UpdateRegattaFromSkippers(Program& p) {
  Screen& s = p.screen;
  RegattaModel& m = p.model;
  s.NormalVideo();
  s.ClrScr();
  SortEntriesByName(p);
  ShowHelpPages(p);
  // Set ahead of the load because the rewrite replaces the whole file with what the model holds,
  // so the entries of every class are needed. It is left set on return.
  m.LoadAllClasses = true;
  if (EntriesLoad load = LoadEntriesFile(p); load.Outcome != EntriesLoadOutcome::Loaded) {
    load.Notice.Lines.push_back("The regatta is not updated from the skipper file.");
    ShowFileNotice(p, load.Notice);
    return;
  }
  for (;;) {
    s.ClrScr();
    // 0 for " RETURN" and for no choice (Esc, the end marker, a filler line).
    const int e = RacerPick(p, p.grid_state);
    s.ClrScr();
    // Tested in each round, before Compare reads the file, and even when no racer was chosen.
    if (!SkipperFileExists(p)) NoSkipperFile(p);
    // A pick of 0 skips only the comparison; the write and the question below still follow.
    if (e >= 1 && e <= m.EntryCount) Compare(p, e);
    // Saving before the question means a racer's accepted changes are on disk whichever answer
    // comes next.
    if (!RewriteEntriesFile(p)) return;
    s.GotoXY(1, 20);
    s.Write("Do you wish to work with another racer? ");
    if (!YesNoChooser(p)) return;
  }
}

}  // namespace kx
