#pragma once
// Skipper options item: bring regatta entries up to date from their skipper records.

namespace kx {

struct Program;

void UpdateRegattaFromSkippers(Program& p);

}  // namespace kx
