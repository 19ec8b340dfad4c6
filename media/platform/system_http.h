// The platform's own HTTP client: cpp-httplib's on Linux
// (linux/httplib_http.cpp), WinHTTP on Windows (windows/winhttp_http.cpp),
// the page's fetch in the browser (web/fetch_http.cpp). One of them is
// linked into each program; the game asks for it where the program is put
// together and hands it on.
#pragma once

#include <memory>

#include "media/net/http.h"

namespace zerant {

std::unique_ptr<HttpClient> MakeSystemHttpClient();

}  // namespace zerant
