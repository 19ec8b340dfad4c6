/*
 * Mirrors the player's files into the kept folder, which the page backs with browser storage, and
 * back again. RestoreKeptFiles walks /kept and copies each file to the same path under the root.
 * KeepFile and ForgetFile each add or remove one copy, then hand the page the file's own path so
 * it writes the folder out. Restoring and forgetting fail quietly; only KeepFile reports a
 * failure, as text.
 */
#include "media/platform/web/web_storage.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

namespace zerant {

namespace fs = std::filesystem;

namespace {

// The page writes the kept folder to IndexedDB (tools/web/site/storage.js); a
// failure is shown in its message dialog.
EM_JS(void, zerant_store_kept_files, (const char* path), {
  if (Module.zerantStorage) Module.zerantStorage.store(UTF8ToString(path));
});

}  // namespace

void RestoreKeptFiles() {
  std::error_code error;
  const fs::path kept(kKeptFilesFolder);
  // An error from the walk ends it without a report; files already copied stay where they are.
  for (auto it = fs::recursive_directory_iterator(kept, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const fs::path target = fs::path("/") / it->path().lexically_relative(kept);
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ignored);
  }
}

std::string KeepFile(const std::string& path) {
  const fs::path source(path);
  // For example "/save/slot1.dat", whose relative_path is "save/slot1.dat", is kept as
  // "/kept/save/slot1.dat".
  const fs::path copy = fs::path(kKeptFilesFolder) / source.relative_path();
  std::error_code error;
  fs::create_directories(copy.parent_path(), error);
  if (!error) fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error);
  if (error) return error.message();
  zerant_store_kept_files(path.c_str());
  return {};
}

void ForgetFile(const std::string& path) {
  const fs::path copy = fs::path(kKeptFilesFolder) / fs::path(path).relative_path();
  std::error_code error;
  // The page is told only when a kept copy was really removed.
  if (fs::remove(copy, error)) zerant_store_kept_files(path.c_str());
}

}  // namespace zerant
