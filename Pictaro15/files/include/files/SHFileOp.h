// File operations with the user's confirmation and progress windows: copy,
// move, rename and delete lists of paths. The caller fills a source list and
// a destination list, sets the options and runs one operation; options and
// lists persist between operations until changed or cleared.
//
// Pairing of sources and destinations (names are taken literally):
// - one destination that is an existing folder receives every source under
//   its own name;
// - otherwise one destination with one source is that source's new path;
// - otherwise the one destination is a folder to create for every source;
// - several destinations: one per source, in order; a different count gives
//   false and touches nothing.
// Every copy goes through a temporary file renamed into place when complete,
// so a failed or cancelled copy never leaves a partial file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileOpHost.h"

namespace pic {

// The flag word of an operation.
inline constexpr uint16_t FOF_MULTIDESTFILES = 0x1;
inline constexpr uint16_t FOF_SILENT = 0x4;
inline constexpr uint16_t FOF_RENAMEONCOLLISION = 0x8;
inline constexpr uint16_t FOF_NOCONFIRMATION = 0x10;
inline constexpr uint16_t FOF_ALLOWUNDO = 0x40;
inline constexpr uint16_t FOF_FILESONLY = 0x80;
inline constexpr uint16_t FOF_SIMPLEPROGRESS = 0x100;
inline constexpr uint16_t FOF_NOCONFIRMMKDIR = 0x200;

// The number and text of the error an operation without sources throws.
inline constexpr uint32_t kErrorSinOrigenes = 0x800403E8;
inline constexpr const char16_t* kTextoSinOrigenes = u"No source files specified file operation";

// What an operation shows: its windows and the user-interface language of
// their texts.
struct ServiciosOperacion {
  px::ConfirmHost& confirmacion;
  px::ProgressHost& progreso;
  int16_t Base_Idioma = 10000;
};

class CSHFileOp {
 public:
  explicit CSHFileOp(ServiciosOperacion servicios) : servicios_(servicios) {}

  // Options; a set stores the value unchanged.
  bool AllowUndo = false;          // DeleteFiles moves to the user's trash
  bool ConfirmMakeDir = true;      // ask before creating a missing destination folder
  bool ConfirmOperation = true;    // ask before replacing a file (false: Yes to all)
  std::u16string CustomText;       // not empty: the progress title, no file names shown
  bool IncludeDirectories = true;  // folders among the sources are worked whole (false: left alone)
  px::WindowHandle ParentWnd = 0;  // owner of the windows
  bool RenameOnCollision = false;  // a new file takes the first free "name (k).ext" instead of asking
  bool SilentMode = false;         // no progress window

  // Each returns true only when every source was done, none skipped and
  // nothing cancelled or failed; what was done before a stop stays done.
  // Without sources they throw px::AutomationError 0x800403E8.
  bool MoveFiles() { return PerformOperation(kMover); }
  bool CopyFiles() { return PerformOperation(kCopiar); }
  bool DeleteFiles() { return PerformOperation(kBorrar); }
  bool RenameFiles() { return PerformOperation(kRenombrar); }

  void ClearSourceFiles() { origenes_.reset(); }
  void AddSourceFile(const std::filesystem::path& ruta);
  void ClearDestFiles() { destinos_.reset(); }
  void AddDestFile(const std::filesystem::path& ruta);

  // The flag word the options and the destination list give now.
  uint16_t Flags() const;

  // Operation codes.
  static constexpr int32_t kMover = 1;
  static constexpr int32_t kCopiar = 2;
  static constexpr int32_t kBorrar = 3;
  static constexpr int32_t kRenombrar = 4;

 private:
  bool PerformOperation(int32_t operacion);

  ServiciosOperacion servicios_;
  std::optional<std::vector<std::filesystem::path>> origenes_;  // made on first use
  std::optional<std::vector<std::filesystem::path>> destinos_;
};

// The first free name of "name (2).ext", "name (3).ext", ... beside `ruta`.
std::filesystem::path Nombre_Libre(const std::filesystem::path& ruta);

// The user's trash folder: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::optional<std::filesystem::path> Carpeta_Papelera();

}  // namespace pic
