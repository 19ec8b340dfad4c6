// File names at the border between the data files and the disk. Names written
// inside data files are Windows-1250 bytes, as the data sets were made on
// Windows; names on a Linux disk are UTF-8, or the raw Windows-1250 bytes when
// a data set was unpacked without converting them.
#pragma once

#include <string>

namespace zerant {

// The name of a disk entry as the game shows and keys it: its Windows-1250
// form when it is UTF-8 ('?' for characters outside that code page), its own
// bytes otherwise.
std::string ShownName(const std::string& diskName);

// True when the disk entry is the file a data file (or the game) asks for:
// letter case is ignored (the accented letters too), and the wanted name
// matches as its raw bytes or as its UTF-8 form.
bool SameFileName(const std::string& diskName, const std::string& wanted);

// Names beginning with a dot are not game files: a Mac's "._Intro.mis", an
// editor's ".m1.mis.swp" or a save's temporary file.
bool IsHiddenName(const std::string& name);

}  // namespace zerant
