// thumbpx15shthb -s SIZE INPUT OUTPUT: the freedesktop thumbnailer of pages,
// symbols and widget pages. Exit 0 with OUTPUT written, 1 on a failure (one
// line on standard error; OUTPUT left as it was), 2 on a wrong command line.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi/Png.h"
#include "px15shthb/Thumbnailer.h"

namespace {

void Stop(int) { px15shthb::RequestStop(); }

int Fail(const std::string& input, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", px15shthb::kProgramName, input.c_str(), why.c_str());
  return px15shthb::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace px15shthb;
  // A file size limit makes a write fail instead of killing the program.
  signal(SIGXFSZ, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = Stop;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);

  const auto args = ParseArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (!args) {
    std::fprintf(stderr, "%s\n", UsageLine().c_str());
    return kExitUsage;
  }
  ExtractState st;
  std::string error;
  if (!LoadDocument(st, args->Input, error)) return Fail(args->Input, error);
  if (!FindEditor(st, error)) return Fail(args->Input, error);
  if (!CheckOutput(args->Output, error)) return Fail(args->Input, error);

  const std::filesystem::path output_folder = std::filesystem::path(args->Output).parent_path();
  PrivateFolder folder(output_folder.empty() ? "." : output_folder.string());
  if (!folder.Ok()) return Fail(args->Input, "cannot make a private folder beside the output");
  const std::string picture_path = folder.Path() + "/picture.png";
  if (!RunEditor(st, picture_path, TimeoutMs(), error)) return Fail(args->Input, error);

  px::gdi::HBITMAP picture;
  if (!ReadPicture(picture_path, picture, error)) return Fail(args->Input, error);
  const px::gdi::HBITMAP thumb = CreateThumbnail(st, picture, args->Size, args->Size);
  std::string png;
  if (!thumb || px::gdi::WritePngMemory(*thumb, png) != px::gdi::PngResult::Ok)
    return Fail(args->Input, "cannot make the thumbnail");
  if (!WriteOutput(args->Output, png, error)) return Fail(args->Input, error);
  return 0;
}
