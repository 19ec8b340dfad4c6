// Standard output as bytes: zerant-replay's JSON lines end in "\n" on every
// system (Windows would write "\r\n" in text mode), so that the lines read
// from the Windows build are the Linux build's. One file per system
// (media/platform/linux, windows).
#pragma once

namespace zerant {

void UseBinaryStandardOutput();

}  // namespace zerant
