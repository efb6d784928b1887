// The thumbnailer's steps, one by one (no Qt): a file manager runs
// `thumbpx15shthb -s SIZE INPUT OUTPUT`; the program starts the editor in
// thumbnail mode on INPUT, reads the picture the editor writes into a private
// folder, letterboxes it into SIZE x SIZE on white and writes OUTPUT as a PNG.
// `main` strings these steps together; docs/thumbnailer.md tells the road.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/Bitmap.h"

namespace px15shthb {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kDefaultTimeoutMs = 10000;
inline constexpr const char* kProgramName = "thumbpx15shthb";
inline constexpr const char* kEditorName = "Pictaro15";

// The state of one thumbnail: what the extension kept process-wide.
struct ExtractState {
  std::string ProgramPath;       // the editor
  std::string FilePath;          // INPUT, absolute
  int32_t PageAspect = 1;        // 0 for a widget page, 1 for every other file
  int32_t ThumbWidth = 0;        // of the last CreateThumbnail
  int32_t ThumbHeight = 0;
  const char* Template = nullptr;  // the template's extension (".PAN", ".SIM", ".WGD")
};

// ---- 1. Arguments ---------------------------------------------------------
struct Arguments {
  int32_t Size = 0;
  std::string Input;
  std::string Output;
};
// Exactly "-s SIZE INPUT OUTPUT", SIZE decimal 1 to 4096; anything else: none.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args);
std::string UsageLine();

// ---- 2. The document ------------------------------------------------------
// The text after the last "." of the whole path; empty without one.
std::string GetExtension(const std::string& path);
// 0 for "WGD" in any case, else 1.
int32_t PageAspectOf(const std::string& extension);
// The templates ".PAN", ".SIM", ".WGD" in that order, matched against the
// extension of the file name ignoring case; null when none matches.
const char* GetDocTemplateFor(const std::string& path);
// Takes the file path (made absolute), the extension and the aspect, then the
// template; false with the reason when there is no template or INPUT is not a
// regular file that opens for reading.
bool LoadDocument(ExtractState& st, const std::string& input, std::string& error);

// ---- 3. The editor --------------------------------------------------------
// PX15_THUMBNAIL_EDITOR when set, else Pictaro15 in this program's folder;
// false when that is not an executable regular file.
bool FindEditor(ExtractState& st, std::string& error);

// ---- 4. The editor's run --------------------------------------------------
// OUTPUT must be a regular file (or a link to one), or not exist in an
// existing folder; checked before the editor starts.
bool CheckOutput(const std::string& output, std::string& error);

// A fresh folder made with mkdtemp inside `parent`, removed with whatever is
// in it when the object goes.
class PrivateFolder {
 public:
  explicit PrivateFolder(const std::string& parent);
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();
  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// PX15_THUMBNAIL_TIMEOUT_MS when it is a decimal 1 to 600000, else 10000.
int TimeoutMs();
// Starts the editor as [editor, "::Thumb::" + file path] with standard input
// from /dev/null, our environment with PX15_THUMBNAIL_FILE = `picture` and
// without QT_QPA_PLATFORMTHEME (and with the picture's folder as
// XDG_RUNTIME_DIR when ours is not a usable one), in a process group of its own that dies with
// this process; waits at most `timeout_ms`, then kills the group. True when
// the editor ended in time (its exit status is only reported).
bool RunEditor(const ExtractState& st, const std::string& picture, int timeout_ms, std::string& error);
// Asks a running RunEditor to stop (from a signal handler): its wait ends,
// the editor is killed and the run fails.
void RequestStop();

// ---- 5. The thumbnail -----------------------------------------------------
struct Band {
  int32_t Top = 0;
  int32_t Height = 0;
};
// Height cy * 335 / 640 (aspect 1) or cy * 432 / 640 (aspect 0), centred.
Band BandOf(int32_t aspect, int32_t cy);
// The picture as a PNG file; false with the reason when missing or damaged.
bool ReadPicture(const std::string& path, px::gdi::HBITMAP& picture, std::string& error);
// A 32-bit cx x cy bitmap filled white, the whole picture stretched into the
// band across the full width with HALFTONE; null when the size is refused.
px::gdi::HBITMAP CreateThumbnail(ExtractState& st, const px::gdi::HBITMAP& picture, int32_t cx, int32_t cy);

// ---- 6. OUTPUT ------------------------------------------------------------
// An existing regular OUTPUT is rewritten in place (same file, truncated and
// written whole; emptied when a write fails part way); a missing one is
// created through a temporary file renamed over the name.
bool WriteOutput(const std::string& output, const std::string& bytes, std::string& error);

}  // namespace px15shthb
