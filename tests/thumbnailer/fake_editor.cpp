// A stand-in for the editor in the thumbnailer's tests. Started as
// [program, "::Thumb::" + path], it records its arguments, environment and
// whether standard input is at its end into the file named by
// PX_FAKE_RECORD, then does what the first word of the file at `path` says:
//   white-column  a 641 x 336 picture of (0, 0, 128) with a white column at x 320
//   litter        the same, and two more files beside the picture
//   small         a 4 x 4 picture
//   abort         abort without a picture
//   nothing       end without a picture
//   cut           a PNG cut short
//   text          a text file as the picture
//   sleep         start a child, record both process ids, sleep 60 s
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "gdi/Bitmap.h"
#include "gdi/Png.h"

extern char** environ;

namespace {

using px::gdi::RGB;

px::gdi::HBITMAP Picture(int w, int h) {
  px::gdi::HBITMAP b = px::gdi::CreateBitmap(w, h, 1, 32);
  b->Fill(RGB(0, 0, 128));
  if (w > 320)
    for (int y = 0; y < h; ++y) b->SetPixel(320, y, RGB(255, 255, 255));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const char* record = std::getenv("PX_FAKE_RECORD");
  std::ofstream out(record ? record : "/dev/null", std::ios::app);
  out << "argc " << argc << "\n";
  for (int i = 0; i < argc; ++i) out << "argv " << argv[i] << "\n";
  for (char** e = environ; *e; ++e) out << "env " << *e << "\n";
  char c;
  out << "stdin " << (read(0, &c, 1) == 0 ? "eof" : "data") << "\n";
  out.flush();
  const std::string prefix = "::Thumb::";
  if (argc != 2 || std::string(argv[1]).rfind(prefix, 0) != 0) return 3;
  std::ifstream in(std::string(argv[1]).substr(prefix.size()));
  std::string word;
  in >> word;
  const char* png = std::getenv("PX15_THUMBNAIL_FILE");
  if (!png) return 4;
  const std::string picture = png;
  if (word == "white-column" || word == "litter") {
    if (px::gdi::WritePng(*Picture(641, 336), picture) != px::gdi::PngResult::Ok) return 5;
    if (word == "litter") {
      const std::string folder = picture.substr(0, picture.rfind('/'));
      std::ofstream(folder + "/other.txt") << "x";
      std::ofstream(folder + "/picture.png.tmp") << "y";
    }
  } else if (word == "small") {
    if (px::gdi::WritePng(*Picture(4, 4), picture) != px::gdi::PngResult::Ok) return 5;
  } else if (word == "abort") {
    std::abort();
  } else if (word == "cut") {
    std::string bytes;
    px::gdi::WritePngMemory(*Picture(641, 336), bytes);
    std::ofstream(picture, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  } else if (word == "text") {
    std::ofstream(picture) << "not a picture\n";
  } else if (word == "sleep") {
    const pid_t child = fork();
    if (child == 0) {
      sleep(60);
      _exit(0);
    }
    out << "pid " << getpid() << "\nchild " << child << "\n";
    out.flush();
    sleep(60);
  }
  return 0;
}
