// zerant-datagen SOURCE TARGET: writes the game's data tree into TARGET (the
// folder of the built program): the texts, missions and ships of SOURCE
// (the repository's data/ folder) and every picture and sound, drawn and
// synthesised here.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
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

// Reads an RGB or RGBA PNG (a zerant-replay screenshot) as 0x00RRGGBB.
TImage ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str()))
    throw std::runtime_error("Cannot read " + path);
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
    throw std::runtime_error("Cannot decode " + path);
  TImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    image.Pixels.push_back((uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
  return image;
}

// Area-averaged reduction to `width` pixels across, keeping the proportions:
// the README's screenshots stay small without losing their text.
TImage Shrink(const TImage& src, int width) {
  const int height = src.Height * width / src.Width;
  const double f = static_cast<double>(src.Width) / width;
  TImage out{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0}, weight = 0;
      for (int sy = static_cast<int>(y * f);
           sy < std::min(src.Height, static_cast<int>((y + 1) * f + 0.999)); ++sy)
        for (int sx = static_cast<int>(x * f);
             sx < std::min(src.Width, static_cast<int>((x + 1) * f + 0.999)); ++sx) {
          const double wx = std::min<double>(sx + 1, (x + 1) * f) - std::max<double>(sx, x * f);
          const double wy = std::min<double>(sy + 1, (y + 1) * f) - std::max<double>(sy, y * f);
          const double w = std::max(0.0, wx) * std::max(0.0, wy);
          const uint32_t p = src.Pixels[static_cast<size_t>(sy) * src.Width + sx];
          sum[0] += w * ((p >> 16) & 0xFF), sum[1] += w * ((p >> 8) & 0xFF),
              sum[2] += w * (p & 0xFF);
          weight += w;
        }
      uint32_t p = 0;
      for (int c = 0; c < 3; ++c) p = (p << 8) | static_cast<uint32_t>(sum[c] / weight + 0.5);
      out.Pixels.push_back(p);
    }
  return out;
}

// ICON: a ".png" file gets the 64 x 64 icon; an ".ico" file the program
// icon of Windows, each size drawn for itself, from the title bar's 16 px
// to the 256 px of large views; a folder gets the icon theme's layout,
// SIZExSIZE/apps/zerant.png for each size desktops ask for.
void WriteIcons(const fs::path& target) {
  if (target.extension() == ".png") {
    const TImage icon = AppIcon(64);
    SavePng(target.string(), icon.Width, icon.Height, icon.Pixels);
    return;
  }
  if (target.extension() == ".ico") {
    std::vector<TIconPicture> pictures;
    for (int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256}) {
      TImage icon = AppIcon(size);
      pictures.push_back({icon.Width, icon.Height, std::move(icon.Pixels)});
    }
    SaveIco(target.string(), pictures);
    return;
  }
  for (int size : {64, 128, 256}) {
    const std::string edge = std::to_string(size);
    const fs::path folder = target / (edge + "x" + edge) / "apps";
    fs::create_directories(folder);
    const TImage icon = AppIcon(size);
    SavePng((folder / "zerant.png").string(), icon.Width, icon.Height, icon.Pixels);
  }
}

// The browser site's icons: the favicon, the web app's icons for the
// launcher, the one for launchers that cut their own shape, and an iPhone's.
void WriteWebIcons(const fs::path& folder) {
  fs::create_directories(folder);
  for (int size : {32, 192, 512}) {
    const TImage icon = AppIcon(size);
    const std::string name = size == 32 ? "favicon.png" : "icon-" + std::to_string(size) + ".png";
    SavePng((folder / name).string(), icon.Width, icon.Height, icon.Pixels);
  }
  const TImage maskable = MaskableAppIcon(512);
  SavePng((folder / "icon-maskable-512.png").string(), maskable.Width, maskable.Height,
          maskable.Pixels);
  // An iPhone's home screen: 180 px, filled to the edges (the system rounds
  // the corners and shows nothing through).
  const TImage homeScreen = MaskableAppIcon(180);
  SavePng((folder / "apple-touch-icon.png").string(), homeScreen.Width, homeScreen.Height,
          homeScreen.Pixels);
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--web-icons") {
    // zerant-datagen --web-icons FOLDER (tools/web/build.sh).
    try {
      WriteWebIcons(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zerant-datagen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (argc == 5 && std::string(argv[1]) == "--shrink") {
    // zerant-datagen --shrink SCREENSHOT_PNG OUT WIDTH: a small copy of a
    // screenshot for the documentation, as JPEG or PNG by OUT's extension.
    try {
      const TImage small = Shrink(ReadPng(argv[2]), std::max(16, std::atoi(argv[4])));
      if (fs::path(argv[3]).extension() == ".png")
        SavePng(argv[3], small.Width, small.Height, small.Pixels);
      else
        zerant::WriteJpeg(argv[3], small.Width, small.Height, small.Pixels, 85);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zerant-datagen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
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
    std::fprintf(stderr, "usage: %s DATA_SOURCE TARGET_FOLDER [ICON_PNG|ICON_ICO|ICON_FOLDER]\n",
                 argv[0]);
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

    if (argc == 4) WriteIcons(argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zerant-datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
