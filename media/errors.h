// The exception classes of the game and its media layer. Every failure the
// player can meet is one of these, carrying the message shown in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace zerant {

// The general exception: "Unable to write to %s", "'%s' is not a valid integer value", ...
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A file that cannot be opened or read ("Cannot open file %s").
class EFOpenError : public Exception {
  using Exception::Exception;
};
// Conversion of a text to a number failed.
class EConvertError : public Exception {
  using Exception::Exception;
};

// Display (TDXDraw and its surfaces).
class EDirectDrawError : public Exception {
  using Exception::Exception;
};
class EDXDrawError : public Exception {
  using Exception::Exception;
};
class EDirectDrawSurfaceError : public Exception {
  using Exception::Exception;
};
// Pictures.
class EPictureCollectionError : public Exception {
  using Exception::Exception;
};
class EJPEG : public Exception {
  using Exception::Exception;
};
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
// Sound.
class EDirectSoundError : public Exception {
  using Exception::Exception;
};
class EDirectSoundBufferError : public Exception {
  using Exception::Exception;
};
class EWaveCollectionError : public Exception {
  using Exception::Exception;
};
// A sound file that is not RIFF WAVE ("Wave is invalid").
class EWaveStreamError : public Exception {
  using Exception::Exception;
};
// Input.
class EDXInputError : public Exception {
  using Exception::Exception;
};

// printf-style formatting of a message template ("Image '%s' not found").
// MinGW's C++ library formats as the C standard says (%zu included), but its
// compiler checks "printf" against Microsoft's older rules: it is told so.
#if defined(__MINGW32__)
std::string Format(const char* pattern, ...) __attribute__((format(gnu_printf, 1, 2)));
#else
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
#endif

}  // namespace zerant
