// The C run-time's standard output, which std::cout writes through, out of
// text mode: "\n" stays "\n".
#include "media/platform/binary_output.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace zerant {

void UseBinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace zerant
