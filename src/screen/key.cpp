/*
 * Streams a key in script notation by handing it to KeyToScript.
 */
#include "screen/key.hpp"

#include <ostream>

#include "screen/script_terminal.hpp"

namespace kx {

std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << KeyToScript(key);
}

}  // namespace kx
