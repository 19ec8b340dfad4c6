// libjpeg's errors without its printing and without its exit. libjpeg
// reports a fatal error through error_exit, which must not return: it jumps
// back to the frame that started the libjpeg call, which keeps what went
// wrong and raises it there, outside any libjpeg frame. Only trivially
// destructible locals may live in the frames such a jump crosses.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace zerant {

struct JumpingErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer is also ours
  std::jmp_buf jump;
};

// error_exit: back to the frame that called setjmp(errors.jump).
inline void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JumpingErrorManager*>(cinfo->err)->jump, 1);
}

inline void IgnoreOutput(j_common_ptr) {}

// The compressor's or decompressor's errors go to `errors`: a fatal error
// jumps, each warning (level -1) and trace message goes to onMessage, and
// nothing is printed.
template <typename TJpegInfo>
void InstallJumpingErrors(TJpegInfo& cinfo, JumpingErrorManager& errors,
                          void (*onMessage)(j_common_ptr, int)) {
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JumpOnError;
  errors.pub.emit_message = onMessage;
  errors.pub.output_message = IgnoreOutput;
}

}  // namespace zerant
