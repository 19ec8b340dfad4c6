// Standard output has no text mode here: nothing to change.
#include "media/platform/binary_output.h"

namespace zerant {

void UseBinaryStandardOutput() {}

}  // namespace zerant
