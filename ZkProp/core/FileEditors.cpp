/*
 * Turns a property's editor parameters into the directory, file and picture editors' settings,
 * then into dialog requests, and places the editors' parts in whole pixels. Whole rounds halves to
 * even and refuses anything that is not finite or lies outside int32. The flag readers and
 * EditorPixel all go through it. The request builders only copy fields that
 * ReadDirectoryEditorParams or ReadPictureEditorParams filled.
 */
#include "FileEditors.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "CProperty.h"
#include "CTextEditor.h"
#include "GridEnums.h"
#include "automation/Numbers.h"
#include "automation/Variant.h"

namespace zkprop {

using namespace px::automation;

namespace {

// NaN, infinities and values that round outside int32 give none; 2.5 gives 2 and 3.5 gives 4.
std::optional<int32_t> Whole(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = RoundHalfEven(v);
  if (r < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(r);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

int32_t FileFlagsOf(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && Blank(text[i])) ++i;
  // The two-character check keeps text[i + 1] in range; "&H" with no digits after it gives 0.
  if (i + 1 < text.size() && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
    // Up to eight hexadecimal digits make the 32-bit pattern; more are unusable.
    uint64_t v = 0;
    int digits = 0;
    for (i += 2; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
      const int d = HexDigit(text[i]);
      // Leading zeros do not count against the eight digits: "&H000000001" is 1, while a ninth
      // significant digit gives 0.
      if (v == 0 && d == 0) continue;  // leading zeros
      if (++digits > 8) return 0;
      v = v * 16 + static_cast<uint64_t>(d);
    }
    // The cast through uint32 keeps the bit pattern, so "&HFFFFFFFF" gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  // Any other text goes to the text editor's number reader; no number, or one that rounds outside
  // int32, gives 0.
  const std::optional<double> n = CTextEditor::ReadNumber(text);
  if (!n) return 0;
  return Whole(*n).value_or(0);
}

std::optional<int32_t> FolderFlagsOf(std::u16string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  try {
    // A conversion that throws counts as no flags, just like a text that is not numeric.
    return Whole(Variant(std::u16string(text)).toDouble());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

DirectoryEditorParams ReadDirectoryEditorParams(CProperty& property) {
  DirectoryEditorParams p;
  p.fileMode = property.EditorType() == zkFileEditor;
  if (p.fileMode) {
    p.filter = property.GetEditorParam(u"Filter");
    p.initialDir = property.GetEditorParam(u"InitialDir");
    p.defaultExt = property.GetEditorParam(u"DefaultExt");
    p.flags = FileFlagsOf(property.GetEditorParam(u"FileFlags"));
    p.caption = u"Select a file";
  } else {
    // The folder default can still be replaced by a numeric "FolderFlags" below.
    p.flags = 65;
    p.caption = u"Select a folder";
  }
  std::u16string caption = property.GetEditorParam(u"DialogCaption");
  if (!caption.empty()) p.caption = std::move(caption);
  // This applies in both modes, so in file mode a numeric "FolderFlags" overrides "FileFlags".
  if (const std::optional<int32_t> f = FolderFlagsOf(property.GetEditorParam(u"FolderFlags"))) p.flags = *f;
  return p;
}

std::vector<px::FileFilter> FiltersOf(std::u16string_view filter) {
  if (filter.empty()) return {{u"All Files (*.*)", u"*.*"}};
  return px::SplitFileFilter(filter);
}

px::FileDialogRequest FileRequestOf(const DirectoryEditorParams& params, std::u16string_view value,
                                    px::WindowHandle owner) {
  px::FileDialogRequest r;
  r.owner = owner;
  r.title = params.caption;
  r.start_folder = params.initialDir;
  r.proposed_name = std::u16string(value);
  r.filters = FiltersOf(params.filter);
  // An unreadable "FileFlags" also reads as 0 and so lands on "the file must exist".
  const int32_t flags = params.flags == 0 ? zkffFileMustExist : params.flags;
  r.must_exist = (flags & zkffFileMustExist) != 0;
  r.several = (flags & zkffAllowMultiselect) != 0;
  r.default_suffix = params.defaultExt;
  return r;
}

px::FolderDialogRequest FolderRequestOf(const DirectoryEditorParams& params, std::u16string_view value,
                                        px::WindowHandle owner) {
  px::FolderDialogRequest r;
  r.owner = owner;
  // The folder chooser starts at the row's value; "InitialDir" is not used here.
  r.start_folder = std::u16string(value);
  r.title = params.caption;
  return r;
}

PictureEditorParams ReadPictureEditorParams(CProperty& property) {
  PictureEditorParams p;
  p.filter = property.GetEditorParam(u"Filter");
  p.caption = property.GetEditorParam(u"DialogCaption");
  p.initialDir = property.GetEditorParam(u"InitialDir");
  p.noPicture = property.GetEditorParam(u"NoPicturePrompt");
  if (p.noPicture.empty()) p.noPicture = u"(none)";
  return p;
}

px::FileDialogRequest PictureRequestOf(const PictureEditorParams& params, px::WindowHandle owner) {
  px::FileDialogRequest r;
  r.owner = owner;
  r.title = params.caption;
  r.start_folder = params.initialDir;
  r.filters = FiltersOf(params.filter);
  r.must_exist = true;
  return r;
}

int32_t EditorPixel(double v) { return Whole(v).value_or(0); }

DirSelLayout LayoutDirSel(int32_t innerWidth, int32_t innerHeight, int32_t scrollBarWidth) {
  constexpr int32_t kMargin = 2;
  DirSelLayout l;
  // Example: a scroll-bar width of 17 gives 18.7, so the button is 19; an inner width of 100 puts
  // it at x 81, and the text box is 79 wide.
  int32_t button = EditorPixel(scrollBarWidth * 1.1);
  if (innerWidth < button) button = std::max(0, innerWidth);
  l.button = {innerWidth - button, 0, button, std::max(0, innerHeight)};
  l.text = {kMargin, kMargin, std::max(0, l.button.x - kMargin), std::max(0, innerHeight - kMargin)};
  return l;
}

PictureEditorLayout LayoutPictureEditor(float left, float top, float width, float height, int32_t scrollBarWidth) {
  PictureEditorLayout l;
  const int32_t w = EditorPixel(width);
  const int32_t h = EditorPixel(height);
  l.frame = {EditorPixel(left), EditorPixel(top), std::max(0, w), std::max(0, h)};
  // Example: a width of 100.5 rounds to 100 and a height of 20 with a scroll bar of 17 gives the
  // box {0, 2, 83, 18} and the button {83, 0, 17, 20}.
  l.box = {0, 2, std::max(0, w - scrollBarWidth), std::max(0, h - 2)};
  l.button = {w - scrollBarWidth, 0, std::max(0, scrollBarWidth), std::max(0, h)};
  return l;
}

}  // namespace zkprop
