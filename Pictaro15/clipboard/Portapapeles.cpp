/*
 * Wraps a clipboard service for the editor in three parts. cClipboardViewer subscribes to the
 * service and forwards each change notice to its ClipboardChanged callback while attached.
 * Bloque_Cuenta and Lee_Bloque_Cuenta write and read a count as decimal digits, each digit
 * followed by a zero byte. cCustomClipboard locks the service with ClipboardOpen/ClipboardClose
 * and keeps a 1-based snapshot of format ids and names. It gets and sets binary, text, file-list
 * and count data, and each data access first goes through Holds().
 */
#include "clipboard/Portapapeles.h"

#include <algorithm>
#include <array>

#include "Cp1252.h"

namespace pic {

// ---- cClipboardViewer ---------------------------------------------------------

cClipboardViewer::~cClipboardViewer() { StopClipboardChangeNotification(); }

void cClipboardViewer::InitClipboardChangeNotification(Ventana_Portapapeles hWndA) {
  // Any earlier subscription is dropped first, so re-joining with another window never leaves two
  // subscriptions.
  StopClipboardChangeNotification();
  ventana_ = hWndA;
  // A zero window leaves the viewer detached, so no notices and no initial report follow.
  if (hWndA == 0) return;
  sistema_.subscribe(this);
  attached_ = true;
  // Joining reports the clipboard as it is once, during the call.
  Raise();
}

void cClipboardViewer::StopClipboardChangeNotification() {
  // Unsubscribes only when a subscription exists; a second call just clears the flag again.
  if (attached_ && ventana_ != 0) sistema_.unsubscribe(this);
  attached_ = false;
}

void cClipboardViewer::clipboard_changed() {
  // Notices that arrive after StopClipboardChangeNotification are ignored.
  if (attached_) Raise();
}

void cClipboardViewer::Raise() {
  if (ClipboardChanged) ClipboardChanged();
}

// ---- count block ----------------------------------------------------------------

std::string Bloque_Cuenta(int32_t cuenta) {
  // Example: 42 gives the four bytes '4', 0, '2', 0.
  const std::string digitos = std::to_string(cuenta);
  std::string out;
  out.reserve(digitos.size() * 2);
  for (const char c : digitos) {
    out += c;
    out += '\0';
  }
  return out;
}

std::optional<int32_t> Lee_Bloque_Cuenta(std::string_view bloque) {
  // An odd trailing byte is ignored, because only whole digit pairs are counted.
  const size_t n = bloque.size() / 2;
  // Only an empty block yields no value; every other unreadable block below yields 0.
  if (bloque.empty()) return std::nullopt;
  // A single byte (no whole pair) or more than ten digit pairs reads as 0.
  if (n < 1 || n > 10) return 0;
  int64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto lo = static_cast<uint8_t>(bloque[2 * i]);
    const auto hi = static_cast<uint8_t>(bloque[2 * i + 1]);
    // A nonzero second byte or a non-digit makes the whole block read as 0.
    if (hi != 0 || lo < '0' || lo > '9') return 0;
    v = v * 10 + (lo - '0');
  }
  // Ten digits fit in int64, so the range check can wait until the end: "3000000000" reads as 0.
  if (v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

// ---- cCustomClipboard -----------------------------------------------------------

namespace {

// Indexed by standard format id; ids 0 and 6 have empty names.
constexpr std::array<const char*, 16> kNombresEstandar = {
    "",
    "Text",
    "Bitmap Picture",
    "Meta-File Picture",
    "Microsoft Symbolic Link (SYLK) data.",
    "Software Arts' Data Interchange information.",
    "",
    "Text (OEM)",
    "DIB Bitmap Picture",
    "Colour Palette",
    "Pen Data",
    "RIFF Audio data",
    "Wave File",
    "Text (Unicode)",
    "Enhanced Meta-File Picture",
    "File List",
};

// All three text ids are served from the Unicode text entry by GetTextData.
bool Es_Texto(uint32_t id) { return id == px::kCfText || id == px::kCfOemText || id == px::kCfUnicodeText; }

bool No_Reservado(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

std::string Codifica_Uri(std::string_view ruta) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const char ch : ruta) {
    const auto c = static_cast<uint8_t>(ch);
    if (No_Reservado(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decodifica_Uri(std::string_view uri) {
  constexpr std::string_view kFile = "file://";
  if (uri.substr(0, kFile.size()) != kFile) return std::string(uri);
  uri.remove_prefix(kFile.size());
  // "file://host/path": the host part is dropped.
  if (!uri.empty() && uri.front() != '/') {
    const size_t barra = uri.find('/');
    // A host with no following slash leaves an empty path.
    uri = barra == std::string_view::npos ? std::string_view() : uri.substr(barra);
  }
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    // A '%' is decoded only when two hex digits follow it; otherwise it is kept literally.
    if (uri[i] == '%' && i + 2 < uri.size() && Hex(uri[i + 1]) >= 0 && Hex(uri[i + 2]) >= 0) {
      out += static_cast<char>(Hex(uri[i + 1]) * 16 + Hex(uri[i + 2]));
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

}  // namespace

uint32_t cCustomClipboard::AddFormat(std::string_view sName) {
  const uint32_t id = sistema_.register_format(sName);
  // Ids at or below 0xC000 count as a failed registration and give 0.
  return id > 0xC000 ? id : 0;
}

int16_t cCustomClipboard::FormatCount() const {
  // Clamped so a large format count cannot wrap negative.
  return static_cast<int16_t>(std::min<size_t>(sistema_.formats().size(), INT16_MAX));
}

int32_t cCustomClipboard::GetCurrentFormats(Ventana_Portapapeles hWndOwner) {
  ids_.clear();
  nombres_.clear();
  // Remembers whether the clipboard was already open, so only a clipboard opened here is closed
  // again; the snapshot is cleared first, so a failed open leaves it empty and returns 0.
  const bool ya = abierto_;
  if (!ya && !ClipboardOpen(hWndOwner)) return 0;
  for (const uint32_t id : sistema_.formats()) {
    ids_.push_back(id);
    nombres_.push_back(FormatName(id));
  }
  if (!ya) ClipboardClose();
  return static_cast<int32_t>(ids_.size());
}

uint32_t cCustomClipboard::GetCurrentFormatID(int32_t lIndex) const {
  // Index is 1-based: 1 gives ids_[0]; anything outside 1..size gives 0.
  if (lIndex < 1 || static_cast<size_t>(lIndex) > ids_.size()) return 0;
  return ids_[static_cast<size_t>(lIndex) - 1];
}

std::string cCustomClipboard::GetCurrentFormatName(int32_t lIndex) const {
  if (lIndex < 1 || static_cast<size_t>(lIndex) > nombres_.size()) return {};
  return nombres_[static_cast<size_t>(lIndex) - 1];
}

bool cCustomClipboard::HasCurrentFormat(uint32_t lFormatId) const {
  // Checks the last snapshot, not the live clipboard, so GetCurrentFormats must run first.
  return std::find(ids_.begin(), ids_.end(), lFormatId) != ids_.end();
}

std::string cCustomClipboard::FormatName(uint32_t lFormatId) const {
  // Ids below 16 take their names from the table, empty names included.
  if (lFormatId < kNombresEstandar.size()) return kNombresEstandar[lFormatId];
  return sistema_.registered_name(lFormatId);
}

uint32_t cCustomClipboard::FormatIDForName(Ventana_Portapapeles hWndOwner, std::string_view sName) {
  // Refreshes the snapshot; with duplicate names the first match wins, and 0 means not found.
  GetCurrentFormats(hWndOwner);
  for (size_t i = 0; i < ids_.size(); ++i)
    if (nombres_[i] == sName) return ids_[i];
  return 0;
}

bool cCustomClipboard::IsDataAvailableForFormatName(Ventana_Portapapeles hWndOwner, std::string_view sFormatName) {
  const uint32_t id = FormatIDForName(hWndOwner, sFormatName);
  return id > 0 && IsDataAvailableForFormat(id);
}

bool cCustomClipboard::IsDataAvailableForFormat(uint32_t lFormatId) const { return sistema_.has_format(lFormatId); }

std::optional<std::string> cCustomClipboard::GetClipboardMemoryHandle(uint32_t lFormatId) const {
  if (!Holds()) return std::nullopt;
  return sistema_.data(lFormatId);
}

bool cCustomClipboard::GetBinaryData(uint32_t lFormatId, std::vector<uint8_t>& bData) const {
  bData.clear();
  const auto bloque = GetClipboardMemoryHandle(lFormatId);
  // An empty block counts as failure, and bData stays empty.
  if (!bloque || bloque->empty()) return false;
  bData.assign(bloque->begin(), bloque->end());
  return true;
}

bool cCustomClipboard::SetBinaryData(uint32_t lFormatId, const std::vector<uint8_t>& bData) {
  return SetClipboardMemoryHandle(lFormatId, std::string(bData.begin(), bData.end()));
}

bool cCustomClipboard::SetClipboardMemoryHandle(uint32_t lFormatId, std::string hMem) {
  if (!Holds()) return false;
  return sistema_.set_data(lFormatId, std::move(hMem));
}

bool cCustomClipboard::GetTextData(uint32_t lFormatId, std::u16string& sTextOut) const {
  if (!Holds()) return false;
  if (Es_Texto(lFormatId)) {
    // Whichever text id is asked, the Unicode entry is read; if it is missing, the result is an
    // empty string and still true.
    sTextOut = px::utf8_to_utf16(sistema_.data(px::kCfUnicodeText).value_or(std::string()));
    return true;
  }
  std::vector<uint8_t> bytes;
  if (!GetBinaryData(lFormatId, bytes)) return false;
  // Non-text formats are decoded as CP1252 bytes.
  sTextOut = px::cp1252_decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

bool cCustomClipboard::SetTextData(uint32_t lFormatId, std::u16string_view sText) {
  // Empty text is refused and nothing is stored.
  if (sText.empty()) return false;
  // Text ids are stored as UTF-8 under the id given; other ids are stored as CP1252.
  if (Es_Texto(lFormatId)) return SetClipboardMemoryHandle(lFormatId, px::utf16_to_utf8(sText));
  return SetClipboardMemoryHandle(lFormatId, px::cp1252_encode(sText));
}

bool cCustomClipboard::GetFileList(std::vector<std::string>& sFiles, int32_t& iFileCount) const {
  sFiles.clear();
  iFileCount = 0;
  const auto bloque = GetClipboardMemoryHandle(px::kCfHdrop);
  if (!bloque) return false;
  std::string_view resto = *bloque;
  // One entry per line, with LF or CRLF endings; blank lines and lines starting with '#' are
  // skipped.
  while (!resto.empty()) {
    const size_t fin = resto.find('\n');
    std::string_view linea = resto.substr(0, fin);
    resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea.empty() || linea.front() == '#') continue;
    std::string nombre = Decodifica_Uri(linea);
    // Each decoded name is cut at its first zero byte.
    if (const size_t nulo = nombre.find('\0'); nulo != std::string::npos) nombre.resize(nulo);
    sFiles.push_back(std::move(nombre));
  }
  iFileCount = static_cast<int32_t>(sFiles.size());
  // True only when at least one name was read.
  return iFileCount > 0;
}

bool cCustomClipboard::SetFileList(const std::vector<std::string>& sFiles) {
  std::string lista;
  // Each path becomes a URI ending in CRLF; an empty list stores an empty block.
  for (const std::string& f : sFiles) lista += Codifica_Uri(f) + "\r\n";
  return SetClipboardMemoryHandle(px::kCfHdrop, std::move(lista));
}

bool cCustomClipboard::SetPX15Data(uint32_t lFormatId, int32_t cuenta) {
  if (!Holds()) return false;
  return sistema_.set_data(lFormatId, Bloque_Cuenta(cuenta));
}

bool cCustomClipboard::GetPX15Data(uint32_t lFormatId, int32_t& cuenta) const {
  const auto bloque = GetClipboardMemoryHandle(lFormatId);
  if (!bloque) return false;
  const auto v = Lee_Bloque_Cuenta(*bloque);
  // A missing block gives false; an empty block gives false with 0; a malformed one gives true
  // with 0.
  cuenta = v.value_or(0);
  return v.has_value();
}

// The clear is attempted only while Holds() is true.
bool cCustomClipboard::ClearClipboard() { return Holds() && sistema_.clear(); }

void cCustomClipboard::ClipboardClose() {
  if (!abierto_) return;
  // The lock is released once, and the owner is reset with it.
  sistema_.unlock();
  abierto_ = false;
  propietario_ = 0;
}

bool cCustomClipboard::ClipboardOpen(Ventana_Portapapeles hWndOwner) {
  // Opening again while open only changes the owner and takes no second lock, so one close
  // releases it.
  if (abierto_) {
    propietario_ = hWndOwner;
    return true;
  }
  // A failed lock leaves the clipboard closed with no owner.
  if (!sistema_.lock()) {
    abierto_ = false;
    propietario_ = 0;
    return false;
  }
  abierto_ = true;
  propietario_ = hWndOwner;
  return true;
}

}  // namespace pic
