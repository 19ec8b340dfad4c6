// The browser build has no x86 vector loops: every picture is drawn by the
// plain span loops, which give the same pixels.
#include "media/images/span_kernels.h"

namespace zerant {

TSpanKernel Sse2SpanKernel(TFormatKind, TBlendMode, bool) {
  return nullptr;
}

TSpanKernel Avx2SpanKernel(TFormatKind, TBlendMode, bool) {
  return nullptr;
}

TGather32 Avx2Gather32() {
  return nullptr;
}

TGather32 Avx2GatherNarrow(int) {
  return nullptr;
}

}  // namespace zerant
