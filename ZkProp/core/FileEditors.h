// What the directory and file editor and the picture editor decide without
// their windows: the editor parameters they read at every Reset, the dialog
// requests they make of them, and the layout of their parts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileDialogHost.h"

namespace zkprop {

class CProperty;

// "FileFlags": the number at the start of the text, "&H" introducing
// hexadecimal digits, rounded halves to even. 0 when there is none or it lies
// outside 32 bits.
int32_t FileFlagsOf(std::u16string_view text);
// "FolderFlags": the whole number (halves to even) of a numeric text; none for
// a text that is not numeric or a number outside 32 bits.
std::optional<int32_t> FolderFlagsOf(std::u16string_view text);

// The directory and file editor's settings for one row.
struct DirectoryEditorParams {
  bool fileMode = false;  // the row is a file row (zkFileEditor)
  std::u16string filter;
  std::u16string initialDir;
  std::u16string defaultExt;
  int32_t flags = 0;
  std::u16string caption;
};
// Reset's reading: the mode from the row's editor type; in file mode
// "Filter", "InitialDir", "DefaultExt", "FileFlags" and the title "Select a
// file"; in folder mode the flags 65 and the title "Select a folder"; then a
// non-empty "DialogCaption" as the title and a numeric "FolderFlags" as the flags.
DirectoryEditorParams ReadDirectoryEditorParams(CProperty& property);

// The filter pairs of a "Filter" parameter; an empty one gives "All Files (*.*)" with "*.*".
std::vector<px::FileFilter> FiltersOf(std::u16string_view filter);

// The file dialog of the directory editor: the value as the proposed name,
// flags 0 taken as 4096 (the file must exist), 512 several files.
px::FileDialogRequest FileRequestOf(const DirectoryEditorParams& params, std::u16string_view value,
                                    px::WindowHandle owner);
// The folder chooser, starting at the value.
px::FolderDialogRequest FolderRequestOf(const DirectoryEditorParams& params, std::u16string_view value,
                                        px::WindowHandle owner);

// The picture editor's settings for one row.
struct PictureEditorParams {
  std::u16string filter;
  std::u16string caption;
  std::u16string initialDir;
  std::u16string noPicture;  // "NoPicturePrompt", or "(none)"
};
PictureEditorParams ReadPictureEditorParams(CProperty& property);
// No proposed name, the file must exist, the title "DialogCaption" (empty: the dialog's own).
px::FileDialogRequest PictureRequestOf(const PictureEditorParams& params, px::WindowHandle owner);

// A part's place inside its parent, in pixels.
struct PartRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PartRect&) const = default;
};

// The directory editor's background box of the inner size given: the button
// (the scroll-bar width × 1.1, at most the inner width) at the right, full
// height; the text box from (2, 2) up to the button. No width goes below 0.
struct DirSelLayout {
  PartRect button;
  PartRect text;
};
DirSelLayout LayoutDirSel(int32_t innerWidth, int32_t innerHeight, int32_t scrollBarWidth);

// The picture editor placed on a rectangle (each value rounded halves to
// even): the frame on it, the box at (0, 2) up to the button, the button the
// scroll-bar width wide at the right, full height.
struct PictureEditorLayout {
  PartRect frame;
  PartRect box;
  PartRect button;
};
PictureEditorLayout LayoutPictureEditor(float left, float top, float width, float height, int32_t scrollBarWidth);

// A whole pixel of an editor's coordinate: halves to even, 0 for a value that
// is not finite or outside 32 bits.
int32_t EditorPixel(double v);

}  // namespace zkprop
