// The browser build's site served by the leaderboard server: which file each
// request gets, and the same over real HTTP beside the interface.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/leaderboard.h"
#include "server/site_files.h"
#include "server/store.h"
#include "support/temp_folder.h"

namespace zerant::server_test {
namespace {

using server::FindSiteFile;
using server::TSiteAnswer;

// index.html, a program, its data and their compressed copies, and a file
// beside the site that must stay out of reach.
struct Site {
  // The folder is a member, so the written files live exactly as long as the Site.
  testing::TempFolder folder;
  std::string root;
  // secret.sqlite sits beside the site, not inside it, so the traversal cases have a real file
  // outside the root to reach for.
  Site() {
    folder.Write("site/index.html", "<!doctype html>");
    folder.Write("site/page.js", "start();");
    folder.Write("site/page.js.br", "compressed js");
    folder.Write("site/zerant.wasm", "wasm bytes");
    folder.Write("site/zerant.wasm.br", "br wasm");
    folder.Write("site/zerant.wasm.gz", "gz wasm");
    folder.Write("site/zerant.data", "data bytes");
    folder.Write("site/licences/SDL2.txt", "licence");
    folder.Write("secret.sqlite", "records");
    // The root has no trailing slash; File adds the separator when naming a file below it.
    root = folder.Path() + "site";
  }
  std::string File(const std::string& name) const { return root + "/" + name; }
};

// One request and the answer expected for it; only 200 answers have their file, type and encoding
// compared.
struct FileCase {
  const char* what;
  const char* path;
  const char* acceptEncoding;
  int status;
  const char* file;  // below the site; empty for none
  const char* type;
  const char* encoding;
};

TEST(SiteFilesTest, EachPathGetsItsFileOrNothing) {
  const Site site;
  const FileCase cases[] = {
      {"the index for the folder", "/", "", 200, "index.html", "text/html; charset=utf-8", ""},
      {"a folder's index", "/licences/", "", 404, "", "", ""},
      {"the program, plain", "/zerant.wasm", "", 200, "zerant.wasm", "application/wasm", ""},
      {"brotli when taken", "/zerant.wasm", "gzip, br", 200, "zerant.wasm.br", "application/wasm",
       "br"},
      {"gzip when brotli is refused", "/zerant.wasm", "br;q=0, gzip", 200, "zerant.wasm.gz",
       "application/wasm", "gzip"},
      {"text is compressed as it is sent", "/page.js", "br", 200, "page.js",
       "text/javascript; charset=utf-8", ""},
      {"no copy, plain", "/zerant.data", "br", 200, "zerant.data", "application/octet-stream", ""},
      {"a copy is never named", "/zerant.wasm.br", "br", 404, "", "", ""},
      {"a missing file", "/nothing.js", "", 404, "", "", ""},
      {"a step out of the folder", "/../secret.sqlite", "", 403, "", "", ""},
      {"a step out further in", "/licences/../../secret.sqlite", "", 403, "", "", ""},
      {"dots that stay inside", "/licences/../index.html", "", 200, "index.html",
       "text/html; charset=utf-8", ""},
      {"a backslash", "/..\\secret.sqlite", "", 403, "", "", ""},
      {"no slash first", "index.html", "", 403, "", "", ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The request is given as path, Accept-Encoding, then If-None-Match; the last field is empty
    // here, so no case can get a 304.
    const TSiteAnswer answer = FindSiteFile(site.root, {c.path, c.acceptEncoding, ""});
    EXPECT_EQ(answer.Status, c.status);
    // Refused and missing files are checked by status alone, since their other fields are not part
    // of the expectation.
    if (c.status != 200) continue;
    // Both sides become filesystem paths, so they are compared by path elements rather than as raw
    // strings.
    EXPECT_EQ(std::filesystem::path(answer.File), std::filesystem::path(site.File(c.file)));
    EXPECT_EQ(answer.Type, c.type);
    EXPECT_EQ(answer.Encoding, c.encoding);
  }
}

TEST(SiteFilesTest, AFileTheBrowserHasIsNotSentAgain) {
  const Site site;
  const TSiteAnswer first = FindSiteFile(site.root, {"/zerant.wasm", "br", ""});
  ASSERT_EQ(first.Status, 200);
  // A matching tag gives 304; the next line shows a list that holds the tag in weak form, after
  // another tag, matches too.
  EXPECT_EQ(FindSiteFile(site.root, {"/zerant.wasm", "br", first.ETag}).Status, 304);
  EXPECT_EQ(FindSiteFile(site.root, {"/zerant.wasm", "br", "\"x\", W/" + first.ETag}).Status, 304);
  // The plain copy is another entity: its tag differs.
  const TSiteAnswer plain = FindSiteFile(site.root, {"/zerant.wasm", "", first.ETag});
  EXPECT_EQ(plain.Status, 200);
  EXPECT_NE(plain.ETag, first.ETag);
  // A changed file is another entity too.
  site.folder.Write("site/zerant.wasm", "new wasm bytes, longer");
  // After the file is rewritten, the tag of the old plain copy no longer matches, so the full file
  // is sent again.
  EXPECT_EQ(FindSiteFile(site.root, {"/zerant.wasm", "", plain.ETag}).Status, 200);
}

TEST(SiteServerTest, TheSiteAndTheInterfaceShareOneAddress) {
  const Site site;
  testing::TempFolder state;
  server::TDataSets noData;
  // The store is a fresh SQLite file in its own temporary folder, kept apart from the site folder.
  std::unique_ptr<server::TStore> store = server::OpenStore("sqlite:" + state.Path() + "x.sqlite");
  server::TLeaderboard board(noData, *store, 0);
  std::ostringstream log;
  // The server writes its log into a string stream, so the test's output stays clean.
  server::THttpServer http(board, log);
  // The site is set before Bind and Run, so requests that the interface does not claim can be
  // answered from the files.
  http.ServeSite(site.root);
  // Port 0 asks the system for a free port; Bind returns the port it actually got.
  const int port = http.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Run blocks until Stop, so it runs on its own thread, which is joined at the end.
  std::thread serving([&http] { http.Run(); });
  httplib::Client client("127.0.0.1", port);
  // With decompression off, bodies arrive as sent, so the brotli copy's bytes can be compared with
  // the file written to disk.
  client.set_decompress(false);

  const auto index = client.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<!doctype html>");
  EXPECT_EQ(index->get_header_value("Cache-Control"), "no-cache");

  const auto wasm = client.Get("/zerant.wasm", {{"Accept-Encoding", "br"}});
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->body, "br wasm");
  EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "br");
  EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
  // The ETag from the first answer is sent back; the server must answer 304 with an empty body.
  const auto again =
      client.Get("/zerant.wasm",
                 {{"Accept-Encoding", "br"}, {"If-None-Match", wasm->get_header_value("ETag")}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());

  // Text the HTTP layer compresses itself is compressed once.
  client.set_decompress(true);
  // Decompression is now on: a single decode has to yield the plain text, which would fail if the
  // text had been compressed twice.
  const auto page = client.Get("/page.js", {{"Accept-Encoding", "br, gzip"}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body, "start();");

  const auto health = client.Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->get_header_value("Content-Type"), "application/json");
  // An unknown interface path gets a JSON 404 from the interface rather than an answer from the
  // site's files.
  const auto unknown = client.Get("/api/v1/nothing");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_EQ(unknown->get_header_value("Content-Type"), "application/json");
  // Percent-encoded dots are one more way out of the root; either refusal status passes, as long
  // as no bytes of the outside file come back.
  const auto outside = client.Get("/%2e%2e/secret.sqlite");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);
  EXPECT_EQ(outside->body.find("records"), std::string::npos);

  // Stop makes Run return, so the join below ends.
  http.Stop();
  serving.join();
}

}  // namespace
}  // namespace zerant::server_test
