#pragma once
// State shared by every menu and chooser.

#include "base/array1.hpp"
#include "base/strn.hpp"

namespace kx {

struct MenuState {
  Array1<StrN<80>, 20> MenuItems;
  bool CancelFlag = false;
  int ClassChooserLine = 1;  // where the class chooser's bar was left
};

}  // namespace kx
