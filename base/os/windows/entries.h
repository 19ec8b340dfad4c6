// What the Windows side's files share: a handle's entry information and a
// rename that waits out a file held for a moment.
#pragma once

#include <windows.h>

#include <string>

#include "base/os/system.h"

namespace zerant::os {

// The entry an open handle names; followed says whether links were followed
// when it was opened (else a reparse point is a Link).
TEntryInfo InfoOfHandle(HANDLE file, bool followed);

// MoveFileExW with MOVEFILE_REPLACE_EXISTING and extraFlags. A virus scanner
// or an indexer may hold either file for a moment: a refusal for sharing is
// tried again for a short while. False with GetLastError() set on failure.
bool MoveReplacing(const std::wstring& from, const std::wstring& to, DWORD extraFlags);

}  // namespace zerant::os
