// The main window's two clipboard classes over the clipboard service
// (px::ClipboardService): `cClipboardViewer` raises `ClipboardChanged` for
// every change of the clipboard, `cCustomClipboard` opens and closes it for an
// owner window, registers private formats and reads and writes their data.
// No Qt.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Clipboard.h"

namespace pic {

// A window handle as the clipboard classes take it; 0 is no window.
using Ventana_Portapapeles = uintptr_t;

class cClipboardViewer : private px::ClipboardListener {
 public:
  explicit cClipboardViewer(px::ClipboardService& sistema) : sistema_(sistema) {}
  ~cClipboardViewer() override;
  cClipboardViewer(const cClipboardViewer&) = delete;
  cClipboardViewer& operator=(const cClipboardViewer&) = delete;

  // Stops an earlier notification and, for a window other than 0, starts
  // one: `ClipboardChanged` is raised once during the call, then once per
  // change, from the event loop.
  void InitClipboardChangeNotification(Ventana_Portapapeles hWndA);
  // No event after this.
  void StopClipboardChangeNotification();
  bool Attached() const { return attached_; }
  Ventana_Portapapeles Window() const { return ventana_; }

  // The event; its handler runs to completion before the next one.
  std::function<void()> ClipboardChanged;

 private:
  void clipboard_changed() override;
  void Raise();

  px::ClipboardService& sistema_;
  Ventana_Portapapeles ventana_ = 0;
  bool attached_ = false;
};

class cCustomClipboard {
 public:
  explicit cCustomClipboard(px::ClipboardService& sistema) : sistema_(sistema) {}
  ~cCustomClipboard() { ClipboardClose(); }
  cCustomClipboard(const cCustomClipboard&) = delete;
  cCustomClipboard& operator=(const cCustomClipboard&) = delete;

  // The identifier of a private format (above 0xC000), 0 for an empty name.
  uint32_t AddFormat(std::string_view sName);
  // The number of formats on the clipboard.
  int16_t FormatCount() const;
  // Lists the formats on the clipboard (opening and closing it for the owner
  // unless this object holds it already); the number listed.
  int32_t GetCurrentFormats(Ventana_Portapapeles hWndOwner);
  // Position 1..count of the last list; 0 or empty outside it.
  uint32_t GetCurrentFormatID(int32_t lIndex) const;
  std::string GetCurrentFormatName(int32_t lIndex) const;
  bool HasCurrentFormat(uint32_t lFormatId) const;
  // The standard names of 1 to 15 (empty for 6, 16 and 17), the registered
  // name otherwise (empty when none).
  std::string FormatName(uint32_t lFormatId) const;
  // Lists the formats, then the first whose name equals sName exactly; 0 none.
  uint32_t FormatIDForName(Ventana_Portapapeles hWndOwner, std::string_view sName);
  bool IsDataAvailableForFormatName(Ventana_Portapapeles hWndOwner, std::string_view sFormatName);
  // Needs no hold.
  bool IsDataAvailableForFormat(uint32_t lFormatId) const;

  // The data members below do nothing, returning false or nothing, unless
  // this object holds the clipboard (open, owner other than 0).
  bool GetBinaryData(uint32_t lFormatId, std::vector<uint8_t>& bData) const;
  // A handle is the format's byte block; nothing when absent.
  std::optional<std::string> GetClipboardMemoryHandle(uint32_t lFormatId) const;
  bool SetBinaryData(uint32_t lFormatId, const std::vector<uint8_t>& bData);
  bool SetClipboardMemoryHandle(uint32_t lFormatId, std::string hMem);
  // Formats 1, 7 and 13 are the clipboard's text; any other format's bytes
  // are read and written as Windows-1252.
  bool GetTextData(uint32_t lFormatId, std::u16string& sTextOut) const;
  bool SetTextData(uint32_t lFormatId, std::u16string_view sText);
  // Format 15, the list of files ("text/uri-list"), file names as UTF-8.
  bool GetFileList(std::vector<std::string>& sFiles, int32_t& iFileCount) const;
  bool SetFileList(const std::vector<std::string>& sFiles);
  // The count of a copy buffer as decimal digits in UTF-16LE, no terminator.
  bool SetPX15Data(uint32_t lFormatId, int32_t cuenta);
  // Reads a count block: 1 to 10 digits fitting a signed 32-bit number give
  // their value, any other non-empty text 0 (true); an empty or absent block
  // gives false (an empty one also count 0).
  bool GetPX15Data(uint32_t lFormatId, int32_t& cuenta) const;
  bool ClearClipboard();
  void ClipboardClose();
  bool ClipboardOpen(Ventana_Portapapeles hWndOwner);

  bool Holds() const { return abierto_ && propietario_ != 0; }

 private:
  px::ClipboardService& sistema_;
  bool abierto_ = false;
  Ventana_Portapapeles propietario_ = 0;
  std::vector<uint32_t> ids_;
  std::vector<std::string> nombres_;
};

// The count block of a copy buffer and its reading (see SetPX15Data and
// GetPX15Data).
std::string Bloque_Cuenta(int32_t cuenta);
// Nothing for an empty block; 0 for a text that is not 1 to 10 digits fitting
// a signed 32-bit number. An odd last byte is not read.
std::optional<int32_t> Lee_Bloque_Cuenta(std::string_view bloque);

}  // namespace pic
