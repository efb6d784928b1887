// Feeds arbitrary bytes as picture files to the Qt picture loader, written
// under the names of the formats it reads. Any input must load or be refused
// quietly: a picture that loads is a bitmap or an icon of at most the bitmap
// limit's pixels, its size in HIMETRIC matching its bitmap.
#include <unistd.h>

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QtPictureLoader.h"
#include "automation/Units.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_zkprop_picture";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  static const struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("px15_fuzz_zkprop_picture_" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;

  px::ui::QtPictureLoader loader;
  for (const char* file : {"f.bin", "f.ico", "f.bmp"}) {
    const std::filesystem::path p = folder.path / file;
    {
      std::ofstream out(p, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto picture = loader.Load(p.u16string());
    if (!picture) continue;
    Check(picture->Type() == px::automation::Picture::Bitmap || picture->Type() == px::automation::Picture::Icon);
    const auto& bitmap = picture->Handle();
    Check(bitmap != nullptr);
    Check(static_cast<int64_t>(bitmap->Width()) * bitmap->Height() <= px::gdi::Bitmap::kMaxPixels);
    Check(picture->Width() == px::automation::PixelsToHimetric(bitmap->Width()));
    Check(picture->Height() == px::automation::PixelsToHimetric(bitmap->Height()));
    if (picture->Type() == px::automation::Picture::Icon) {
      Check(picture->Mask() && picture->Mask()->Width() == bitmap->Width() &&
            picture->Mask()->Height() == bitmap->Height());
    }
  }
  return 0;
}
