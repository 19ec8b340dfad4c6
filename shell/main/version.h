// The program's version: the project's version, and the commit it was built
// from when built from a git checkout (written by the build).
#pragma once

namespace zerant {

// "zerant 0.1 (commit 0123456789ab)", or "zerant 0.1" outside a checkout.
const char* VersionText();
// The same without the program's name: "0.1 (commit 0123456789ab)", for the
// other programs of the project.
const char* VersionNumber();

}  // namespace zerant
