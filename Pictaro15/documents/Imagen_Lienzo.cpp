/*
 * Turns the active canvas into a clipboard image. Imagen_Lienzo copies the canvas pixels without
 * their top byte. Quita_Cruz_Para_Imagen takes the cursor cross off the canvas before any capture.
 * Comandos_Imagen_Lienzo registers the copy commands with the application. Portapapeles_Miniatura
 * takes a clipboard image and writes it to a PNG file instead.
 */
#include "documents/Imagen_Lienzo.h"

#include "gdi/Png.h"
#include "render/Vista.h"

namespace pic {

px::ClipboardImage Imagen_Lienzo(const Lienzo& lienzo) {
  const px::gdi::Bitmap& b = lienzo.c.Image();
  px::ClipboardImage im;
  im.width = lienzo.c.Width();
  im.height = lienzo.c.Height();
  // A canvas with no area gives an image with its size set but no pixels.
  if (im.width <= 0 || im.height <= 0) return im;
  const size_t ancho = static_cast<size_t>(im.width);
  im.pixels.resize(ancho * static_cast<size_t>(im.height));
  for (int32_t y = 0; y < im.height; ++y) {
    // Each row starts at the bitmap's own width, and only the canvas width of it is copied.
    const uint32_t* fila = b.Bits32() + static_cast<size_t>(y) * static_cast<size_t>(b.Width());
    uint32_t* destino = im.pixels.data() + static_cast<size_t>(y) * ancho;
    for (size_t x = 0; x < ancho; ++x) destino[x] = fila[x] & 0xFFFFFFu;
  }
  return im;
}

int16_t Copia_Lienzo_Portapapeles(px::ClipboardService& portapapeles, Lienzo& lienzo) {
  (void)portapapeles.set_image(Imagen_Lienzo(lienzo));
  return 0;
}

void Quita_Cruz_Para_Imagen(Aplicacion& app) {
  Lienzo& lienzo = app.Lienzo_Activo();
  const Punto16 p = app.edicion.Posicion_Cursor[lienzo.clase == Clase_Lienzo::PicDWG ? 1 : 0];
  // Drawn in XOR over a canvas without it, the cross would land in the
  // picture and stay behind.
  if (!app.vista.Cruz_Borrada) Dibuja_Cursor(app.ctx(), p.X, p.Y, lienzo);
  app.vista.Cruz_Borrada = true;
}

Comandos_Imagen_Lienzo::Comandos_Imagen_Lienzo(Aplicacion& app, px::ClipboardService& portapapeles)
    : app_(app), portapapeles_(portapapeles) {
  app_.Comandos.Registra("Copia_Lienzo_Portapapeles",
                         [this] { (void)Copia_Lienzo_Portapapeles(portapapeles_, app_.Lienzo_Activo()); });
  app_.Comandos.Registra("mnuCopiarBmp", [this] { mnuCopiarBmp(); });
}

Comandos_Imagen_Lienzo::~Comandos_Imagen_Lienzo() {
  app_.Comandos.Retira("Copia_Lienzo_Portapapeles");
  app_.Comandos.Retira("mnuCopiarBmp");
}

void Comandos_Imagen_Lienzo::mnuCopiarBmp() {
  // Unlike saving, which completes a pending drawing, copying cancels it.
  app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  Quita_Cruz_Para_Imagen(app_);
  // Captura_Lienzo is set only around the copy itself.
  app_.Captura_Lienzo = true;
  (void)Copia_Lienzo_Portapapeles(portapapeles_, app_.Lienzo_Activo());
  app_.Captura_Lienzo = false;
}

bool Portapapeles_Miniatura::set_image(const px::ClipboardImage& imagen) {
  // Fails for an image the clipboard rules reject, or when no file name was given.
  if (!px::valid_clipboard_image(imagen) || archivo_.empty()) return false;
  px::gdi::Bitmap b(imagen.width, imagen.height, 32);
  uint32_t* px = b.Bits32();
  // Every pixel is written fully opaque.
  for (size_t i = 0; i < imagen.pixels.size(); ++i) px[i] = 0xFF000000u | (imagen.pixels[i] & 0xFFFFFFu);
  return px::gdi::WritePng(b, archivo_) == px::gdi::PngResult::Ok;
}

}  // namespace pic
