#pragma once
// The small choosers: two buttons side by side at the cursor, and the boxed vertical lists of
// classes and of numbered lines at the right of the screen.

#include <array>
#include <string>
#include <string_view>

#include "screen/context.hpp"

namespace kx {

// Two buttons on the cursor's row: the first at the cursor, the second gap columns to the
// right. The arrows (or "H", "P", "K", "M") switch between them, Enter takes the highlighted
// one, "Y"/"y" the first and "N"/"n" the second; other keys are ignored without a tone.
// Returns true for the first.
bool ChoiceChooser(ScreenContext& c, std::string_view first, std::string_view second, int gap);
bool YesNoChooser(ScreenContext& c);  // " YES " / " NO "
// True for " TYPE SAIL NUMBERS ", false for " FULL SCREEN OPTION ".
bool FinishInputChooser(ScreenContext& c);
// " 3/4 Point " / " 1 Point ": "1" or "2" choose directly ("Y"/"N" do not). Returns "1" or "2".
std::string FirstPlaceChooser(ScreenContext& c);

// Lists CANCEL and the classes in use (designations[k-1] is class k's; one starting with "_" is
// not in use) at column 52 from row 5, inside a frame the caller drew with DrawWideBox. Each
// class in use is listed under its own label, in class order, even when an unused class lies
// between. The bar starts where it was left last time (c.menus.ClassChooserLine).
// Returns the class chosen (1..12); 0 with CancelFlag set for CANCEL; -1 when "#" left it.
int ClassChooser(ScreenContext& c, const std::array<std::string, 12>& designations);

// Lists MenuItems 1..n (filled by the caller, n at most 12) at column 52 from row 5 and "Quit"
// two rows below them, inside a frame the caller drew with DrawNarrowBox. Returns the line
// chosen (1..n); 0 with CancelFlag set for "Quit"; n when "#" left it, and then
// *left_by_hash is set, so a caller can tell that no line was chosen.
int NumberChooser(ScreenContext& c, int n, bool* left_by_hash = nullptr);

}  // namespace kx
