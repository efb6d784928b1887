// The editor's two copy buffers and their exchange between running editors:
// every copy, cut and paste publishes the buffer of its kind as a transfer
// file in the data folder and its record count under a private clipboard
// format; every editor reloads its buffers when the clipboard announces them.
// The clipboard's hold is the one lock between editors: files are written and
// read only while it is held. No Qt.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Clipboard.h"
#include "List1.h"
#include "mainwindow/Lista_Widgets_Propia.h"
#include "clipboard/Portapapeles.h"
#include "page/Entidad.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

class Aplicacion;

inline constexpr const char* kFormatoPAN = "PX15 CB_PAN Format";
inline constexpr const char* kFormatoWGD = "PX15 CB_WGD Format";
inline constexpr const char* kArchivoTransferenciaPAN = "ptpl2104.ptp";
inline constexpr const char* kArchivoTransferenciaWGD = "ptpl2105.ptp";
// The lock between editors, beside the transfer files (px::ui::QtClipboard).
inline constexpr const char* kArchivoCerrojo = "ptpl.lock";
inline constexpr size_t kRegistroTransferenciaPAN = 2112;  // + the text's bytes
inline constexpr size_t kRegistroTransferenciaWGD = 130;   // + the texts' bytes

// ---- Transfer files (byte layouts, little-endian, packed) ---------------------
// "ptpl2104.ptp": elements 0 to count; nothing when an entity text is too
// long for its 16-bit byte count.
std::optional<std::string> Codifica_Entidades(const px::List1<Entidad>& buffer);
// Reads `cuenta` + 1 records (record 0 is skipped: element 0 stays blank).
// False, with `buffer` empty, when the bytes do not hold them, a text length
// is odd or past the end, a type is not 1 to 15 but 4, or a last-point index
// is outside 0 to 255.
bool Decodifica_Entidades(std::string_view bytes, int32_t cuenta, px::List1<Entidad>& buffer);
// "ptpl2105.ptp": elements 0 to count, texts as UTF-8 with their byte counts;
// nothing when a narrowed field is outside -32768..32767 or a text is longer
// than 65535 bytes.
std::optional<std::string> Codifica_Widgets(const px::List1<Registro_Widget>& buffer);
// Reads `cuenta` + 1 records; outside INT mode kinds 8 to 11 are dropped and
// the rest closed up in order. False, with `buffer` empty, when the bytes do
// not hold them or a kind is not 1 to 11.
bool Decodifica_Widgets(std::string_view bytes, int32_t cuenta, bool modo_int, Lista_Widgets_Propia& buffer);

// The copy buffers of one editor and their exchange.
class Portapapeles_Principal {
 public:
  // `app` gives the data folder, the INT mode and the menus' refresh; both
  // must outlive this object.
  Portapapeles_Principal(Aplicacion& app, px::ClipboardService& sistema);
  ~Portapapeles_Principal();
  Portapapeles_Principal(const Portapapeles_Principal&) = delete;
  Portapapeles_Principal& operator=(const Portapapeles_Principal&) = delete;

  // Start-up step 4: creates Portapapeles_Privado and registers both formats.
  void Registra_Formatos();
  // Start-up step 5: creates m_cCV and joins `ventana` (the main window) to
  // the change notices; the first reload runs during the call.
  void Une_Visor(Ventana_Portapapeles ventana);

  // Publishes a buffer (kind 1 entities, 2 widgets) under its format. False
  // when nothing was published (clipboard held elsewhere, or the file could
  // not be written: the old file and count stay).
  bool Actualiza_Portapapeles_Windows(uint32_t formato, int16_t tipo);
  // Writes the transfer file of a kind; false, the old file untouched, on
  // any failure.
  bool Guarda_Archivo_Portapapeles(int16_t tipo);
  bool Guarda_Portapapeles_WGD();
  // Reads "ptpl2105.ptp" for an announced count into the widget buffer.
  void Lee_Portapapeles_WGD(int32_t cuenta);
  // The handler of the change notice: reloads the announced buffers, then
  // refreshes the menus.
  void m_cCV_ClipboardChanged();

  // The application's copy buffers.
  px::List1<Entidad>& Portapapeles_Entidades;
  Lista_Widgets_Propia& Portapapeles_Widgets;
  int32_t Cuenta_Entidades() const { return Portapapeles_Entidades.count(); }
  int32_t Cuenta_Widgets() const { return Portapapeles_Widgets.count(); }

  uint32_t Formato_Portapapeles_PAN = 0;
  uint32_t Formato_Portapapeles_WGD = 0;
  std::unique_ptr<cCustomClipboard> Portapapeles_Privado;
  std::unique_ptr<cClipboardViewer> m_cCV;

 private:
  void Forma_Rutas();
  cCustomClipboard& Privado();

  Aplicacion& app_;
  px::ClipboardService& sistema_;
  Ventana_Portapapeles ventana_ = 0;
};

}  // namespace pic
