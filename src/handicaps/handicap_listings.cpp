#include "handicaps/handicap_listings.hpp"

#include <string>
#include <string_view>

#include "handicaps/handicap_file.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/file_notice.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"

namespace kx {

namespace {

constexpr std::string_view kPausePrompt = "Press Any Key to Continue the list: ";
constexpr std::string_view kDonePrompt =
    "All numbers have been printed.  Press any key to continue: ";
// The screen listing stops after every this many record numbers, and after the last record.
constexpr int kPauseEvery = 20;

enum class Selection { All = 1, Phrf = 2, Portsmouth = 3 };

const BarMenuSpec& HandicapPrintMenuSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    s.rows = {12, 13, 14, 15, 17};
    s.texts = {
        "1. Print ALL handicap records (PHRF, Portsmouth, etc.) ",
        "2. Print all PHRF Handicap Numbers.",
        "3. Print all PORTSMOUTH Handicap Numbers.",
        "4. Reserved.",
        " 5. QUIT. ",
    };
    s.hash_text = std::string(VersionLine) + "\r\n" + "     Press any key to continue: ";
    s.quit_sets_cancel = false;
    s.draw_fixed = [](ScreenContext& c) {
      c.screen.ClrScr();
      WriteTexts(c.screen, {
                               {8, 3, "Choose your option from the list below: "},
                               {21, 3, "Move the selection BAR with the up and down arrows, then"},
                               {22, 3, "Press Enter to process: "},
                           });
    };
    return s;
  }();
  return spec;
}

bool ScreenOnly(const Program& p) {
  return !p.report.PrinterOn && !p.report.AsciiFileOn;
}

// Widened to width + 1 columns, so even a text that fills its field is followed by a space.
template <int N>
std::string Padded(const StrN<N>& text) {
  std::string out = text.str();
  if (out.size() <= static_cast<size_t>(N)) out.resize(N + 1, ' ');
  return out;
}

// The record number after `below_10` spaces when it has one digit, one space fewer when it has
// two, none when it has more.
std::string Number(int n, int below_10) {
  const int spaces = n < 10 ? below_10 : n < 100 ? below_10 - 1 : 0;
  return std::string(static_cast<size_t>(spaces), ' ') + std::to_string(n);
}

bool Selected(const HandicapItem& item, Selection selection) {
  switch (selection) {
    case Selection::All:
      return true;
    case Selection::Phrf:
      return !item.PhrfNumber.Empty();
    case Selection::Portsmouth:
      return !item.PortsmouthNumbers[1].Empty();
  }
  return false;
}

void WaitAtBottom(Program& p, std::string_view prompt) {
  Screen& s = p.screen;
  s.WriteAt(prompt, 25, 1, NormalAttr);
  s.GotoXY(static_cast<int>(prompt.size()) + 1, 25);
  GetKey(p);
}

// Heading, the selected lines and, on the printer, the page eject of items 1 and 2. A printer
// or file that fails throws OutputFailed out of here.
void PrintListing(Program& p, Selection selection) {
  HandicapHeading(p);
  const auto& m = p.model;
  for (int n = 1; n <= m.HandicapCount; ++n)
    if (Selected(m.HandicapList[n], selection)) HandicapLine(p, n);
  if (selection != Selection::Portsmouth) EmitToPrinter(p, "\f\r\n");
}

void PrintItem(Program& p, Selection selection) {
  if (!OutputMenu(p)) {
    p.menus.CancelFlag = false;  // the handicap menus only leave; nothing is to be closed
    return;
  }
  try {
    PrintListing(p, selection);
  } catch (const OutputFailed& failed) {
    FinishOutputs(p);
    ShowMessage(p, {failed.message, "The handicap file was not changed."});
    return;
  }
  if (!FinishOutputs(p)) {
    ShowMessage(p, {"The printer did not take the whole printout.",
                    "Check the printer, then print again."});
    return;
  }
  WaitAtBottom(p, kDonePrompt);
}

}  // namespace

void HandicapPrintMenu(Program& p) {
  ShowFileNotice(p, LoadHandicapList(p));
  p.screen.ClrScr();
  const int item = BarMenu(p, HandicapPrintMenuSpec());
  if (item >= 1 && item <= 3) PrintItem(p, static_cast<Selection>(item));
  // Item 4 is reserved, and QUIT and "#" print nothing.
}

void HandicapHeading(Program& p) {
  Screen& s = p.screen;
  auto& r = p.report;
  if (r.PrinterOn) {
    s.ClrScr();
    s.GotoXY(1, 10);
    s.WriteLine("            MAKE SURE YOUR PRINTER IS TURNED ON AND READY.");
    s.WriteLine();
    s.Write("                       PRESS ANY KEY TO CONTINUE: ");
    GetKey(p);
  }
  s.ClrScr();
  s.WriteLine("                   List of HANDICAPS IN SYSTEM");
  s.WriteLine();
  const std::string heading =
      "                      LIST OF HANDICAPS IN SYSTEM\r\n"
      "\r\n"
      "  Rec.#  Yacht Type   PHRF   TCF                 Portsmouth\r\n"
      "                                     D-PN   #1(0-1) #2(2-3) #3(4+) #4(5-9)\r\n"
      "\r\n";
  EmitToPrinter(p, heading);
  EmitToFile(p, heading);
  s.WriteLine("Rec.  Yacht Type    PHRF   TCF       Portsmouth");
  s.WriteLine("                                      D-PN   #1(0-1)  #2(2-3)  #3(4+)  #4(5-9)  ");
  s.WriteLine();
}

void HandicapLine(Program& p, int n) {
  const auto& m = p.model;
  const HandicapItem& item = m.HandicapList[n];
  const std::string y = Padded(item.YachtType);
  const std::string phrf = Padded(item.PhrfNumber), tcf = Padded(item.TcfNumber);
  std::string portsmouth = Padded(item.PortsmouthNumbers[1]);
  for (int k = 2; k <= 5; ++k) portsmouth += " " + Padded(item.PortsmouthNumbers[k]);

  // The TCF number's trailing spaces separate it from the first Portsmouth number.
  const std::string numbers = tcf + portsmouth;
  EmitToPrinter(p, Number(n, 3) + ":  " + y + "  " + phrf + " " + numbers + "\r\n");
  EmitToFile(p, Number(n, 2) + ":  " + y + "  " + phrf + " " + numbers + "\r\n");
  p.screen.WriteLine(Number(n, 2) + "  " + y + phrf + "  " + numbers);

  if (ScreenOnly(p) && (n % kPauseEvery == 0 || n == m.HandicapCount)) {
    WaitAtBottom(p, kPausePrompt);
    HandicapHeading(p);
    p.screen.WriteLine();
  }
}

}  // namespace kx
