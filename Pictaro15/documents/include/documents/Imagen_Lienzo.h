// Pictures of the canvas: the copy of a canvas to the clipboard as an image
// ("Copiar como bmp" and the thumbnail run), and the clipboard of a thumbnail
// run that hands its picture over as a PNG file. No Qt.
#pragma once
#include <cstdint>
#include <filesystem>

#include "Clipboard.h"
#include "mainwindow/Aplicacion.h"

namespace pic {

// The canvas's whole picture (Width() x Height() pixels from (0, 0)).
px::ClipboardImage Imagen_Lienzo(const Lienzo& lienzo);

// Puts the canvas's picture on the clipboard as an image, which replaces
// everything the clipboard held; a clipboard that cannot be had is left as
// it was. Always 0.
int16_t Copia_Lienzo_Portapapeles(px::ClipboardService& portapapeles, Lienzo& lienzo);

// Takes the cursor cross off the active canvas for a picture of it: drawn
// again in XOR only when it is on the canvas (Cruz_Borrada false), then
// counted as erased.
void Quita_Cruz_Para_Imagen(Aplicacion& app);

// The commands "Copia_Lienzo_Portapapeles" (the active canvas, the thumbnail
// run's last start-up step) and "mnuCopiarBmp" (a drawing in progress ended,
// the cross taken off, the picture copied with Captura_Lienzo set).
class Comandos_Imagen_Lienzo {
 public:
  Comandos_Imagen_Lienzo(Aplicacion& app, px::ClipboardService& portapapeles);
  ~Comandos_Imagen_Lienzo();
  Comandos_Imagen_Lienzo(const Comandos_Imagen_Lienzo&) = delete;
  Comandos_Imagen_Lienzo& operator=(const Comandos_Imagen_Lienzo&) = delete;

  void mnuCopiarBmp();

 private:
  Aplicacion& app_;
  px::ClipboardService& portapapeles_;
};

// The clipboard of a thumbnail run told where to put its picture
// (PX15_THUMBNAIL_FILE): the image call writes the picture as a PNG file at
// that path, through a temporary file renamed when complete (a failed write
// leaves no file); nothing else is offered, written or announced, and no
// lock file is made.
class Portapapeles_Miniatura final : public px::ClipboardService {
 public:
  explicit Portapapeles_Miniatura(std::filesystem::path archivo) : archivo_(std::move(archivo)) {}
  bool lock() override { return !tomado_ && (tomado_ = true); }
  void unlock() override { tomado_ = false; }
  bool locked() const override { return tomado_; }
  bool has_mime(std::string_view) const override { return false; }
  std::vector<std::string> mimes() const override { return {}; }
  std::optional<std::string> mime_data(std::string_view) const override { return std::nullopt; }
  bool set_mime_data(std::string_view, std::string) override { return false; }
  bool clear() override { return tomado_; }
  void subscribe(px::ClipboardListener*) override {}
  void unsubscribe(px::ClipboardListener*) override {}
  bool set_image(const px::ClipboardImage& imagen) override;

 private:
  std::filesystem::path archivo_;
  bool tomado_ = false;
};

}  // namespace pic
