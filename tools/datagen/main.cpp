// zerant-datagen SOURCE TARGET: writes the game's data tree into TARGET (the
// folder of the built program): the texts, missions and ships of SOURCE
// (the repository's data/ folder) and every picture and sound, drawn and
// synthesised here.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/sounds.h"
#include "tools/datagen/text_tree.h"
#include "tools/datagen/writers.h"

namespace fs = std::filesystem;
using namespace zerant::datagen;

namespace {

void WritePicture(const fs::path& folder, const TPictureJob& job) {
  const TImage image = job.Paint();
  if (image.Width <= 0) throw std::runtime_error("Nothing to draw for " + job.Name);
  const std::string path = (folder / job.Name).string();
  if (fs::path(job.Name).extension() == ".jpg")
    zerant::WriteJpeg(path, image.Width, image.Height, image.Pixels, 92);
  else
    zerant::WriteBmp24(path, image.Width, image.Height, image.Pixels);
}

// Lays every picture side by side into one PNG, to look the set over.
void WriteContactSheet(const std::string& path, const std::vector<TPictureJob>& jobs, int zoom) {
  const int width = 1640;
  std::vector<TImage> images;
  for (const TPictureJob& job : jobs) {
    const TImage small = job.Paint();
    TImage image{small.Width * zoom, small.Height * zoom, {}};
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        image.Pixels.push_back(small.Pixels[(y / zoom) * small.Width + x / zoom]);
    images.push_back(image);
  }
  int x = 0, y = 0, rowHeight = 0;
  std::vector<std::pair<int, int>> at;
  for (const TImage& image : images) {
    if (x + image.Width > width) x = 0, y += rowHeight + 4, rowHeight = 0;
    at.push_back({x, y});
    x += image.Width + 4;
    rowHeight = std::max(rowHeight, image.Height);
  }
  const int height = y + rowHeight;
  std::vector<uint32_t> sheet(static_cast<size_t>(width) * height, 0x404040);
  for (size_t i = 0; i < images.size(); ++i)
    for (int iy = 0; iy < images[i].Height; ++iy)
      for (int ix = 0; ix < images[i].Width; ++ix) {
        const uint32_t p = images[i].Pixels[static_cast<size_t>(iy) * images[i].Width + ix];
        sheet[static_cast<size_t>(at[i].second + iy) * width + at[i].first + ix] =
            p == 0xFF00FF ? 0x503050 : p;
      }
  SavePng(path, width, height, sheet);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--sheet") {
    // zerant-datagen --sheet DATA_SOURCE SHEET_PNG [ZOOM NAME...]: the
    // pictures side by side, or only the named ones, enlarged.
    std::vector<TPictureJob> jobs = FixedPictures();
    std::vector<TMissionArt> missions = ReadMissions(fs::path(argv[2]) / "DATA");
    for (const TMissionArt& m : ReadMissions(fs::path(argv[2]) / "DATA" / "Campaign"))
      missions.push_back(m);
    for (const TPictureJob& job : PreviewPictures(missions)) jobs.push_back(job);
    int zoom = 1;
    if (argc > 5) {
      zoom = std::atoi(argv[4]);
      const std::vector<std::string> names(argv + 5, argv + argc);
      std::erase_if(jobs, [&](const TPictureJob& job) {
        return std::find(names.begin(), names.end(), job.Name) == names.end();
      });
    }
    WriteContactSheet(argv[3], jobs, std::max(1, zoom));
    return 0;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_SOURCE TARGET_FOLDER [ICON_PNG]\n", argv[0]);
    return 2;
  }
  try {
    const fs::path source = argv[1], target = argv[2];
    const fs::path data = target / "DATA";
    fs::create_directories(data / "Sounds");
    fs::create_directories(data / "Campaign");
    CopyTextTree(source, target);

    for (const TPictureJob& job : FixedPictures()) WritePicture(data, job);
    std::vector<TMissionArt> missions = ReadMissions(source / "DATA");
    for (const TMissionArt& m : ReadMissions(source / "DATA" / "Campaign")) missions.push_back(m);
    for (const TPictureJob& job : PreviewPictures(missions)) WritePicture(data, job);

    for (const TSoundJob& job : Sounds())
      SaveWav((data / "Sounds" / job.Name).string(), kSampleRate, job.Synthesise());

    if (argc == 4) {
      const TImage icon = AppIcon();
      SavePng(argv[3], icon.Width, icon.Height, icon.Pixels);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zerant-datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
