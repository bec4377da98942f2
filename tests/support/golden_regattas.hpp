#pragma once
// The regattas of the golden printouts (tests/golden/NAME_brief.asc and NAME_full.asc): one class
// per scoring method, each checked by hand as tests/scoring/golden_test.cpp says. The interactive
// run and the score command are both compared with the same files, so they share these tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/regatta_fixture.hpp"

namespace kx::test {

struct GoldenRegatta {
  std::string golden;    // base name of the golden files
  RegattaTable regatta;  // one class, number 1
  int races = 0;
  int throw_outs = 0;
  uint8_t clock_mode = 1;
  std::string first_place_mode = "1";
  std::string rcp_points;  // the committee's points for every RCP result, as typed; "" for none
};

// phrf, tcf, portsmouth, onedesign_time, onedesign_position, in that order.
std::vector<GoldenRegatta> GoldenRegattas();
GoldenRegatta GoldenRegattaNamed(std::string_view golden);

}  // namespace kx::test
