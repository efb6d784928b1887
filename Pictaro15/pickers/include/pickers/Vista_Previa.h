// Previews of symbol files and images in a picker's slot: the symbol drawn
// on a raster of the whole page and the box around it stretched onto the
// slot; an image scaled to fit the slot with its aspect kept. Both mark what
// breaks the program's rules with a warning sign and an "Inv" Tag.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>

#include "ImageSource.h"
#include "List1.h"
#include "gdi/Canvas.h"
#include "page/Entidad.h"
#include "pickers/Ranura.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"

namespace pic {

class Aplicacion;

// Draws the 16 x 16 warning sign with its top-left corner at (x, y); the
// pixels around the figure keep their colour.
void Dibuja_Marca_Aviso(px::gdi::DC& dc, int32_t x, int32_t y);

// The box of a symbol's entities in page units. `ensanchada` false: no
// entity widened it (the values are still the starting ones).
struct Caja_Simbolo {
  int16_t maxX = -9999;
  int16_t minX = 9999;
  int16_t maxY = -9999;
  int16_t minY = 9999;
  bool ensanchada = false;
};
Caja_Simbolo Calcula_Caja_Simbolo(const px::List1<Entidad>& lista);

// The box of the symbol widened about its centre to the slot's aspect; that
// region of `dibujo` (the symbol drawn at the zoom `f`, page units per pixel)
// stretched onto the whole slot in the BLACKONWHITE mode. Then, when
// `Simbolo_Color_Incompatible` is set, the warning sign at (0, 0), Tag "Inv"
// and the flag reset. A box no entity widened, or a region without width or
// height, leaves the slot as it is.
void Ajusta_Simbolo(const px::List1<Entidad>& lista, px::gdi::Canvas& dibujo, Factor f, Ranura& ranura,
                    bool& Simbolo_Color_Incompatible);

// What a symbol preview reads and writes: the drawing context (Lista_Simbolo,
// the zoom, the palette), the two flags of a reading and the reading of
// symbol `numero` of a folder (empty: the working folder) into Lista_Simbolo,
// which sets Error_Carga when it fails.
struct Entorno_Vista_Previa {
  Contexto_Dibujo& ctx;
  bool& Error_Carga;
  bool& Simbolo_Color_Incompatible;
  std::function<void(int16_t numero, const std::filesystem::path& carpeta)> Carga_Simbolo;
};
// The application's: the symbol file NNN.SIM found in the folder by its exact
// name or a case-insensitive match, refused when blank, read as a preview
// without effects (no question, no message, colour mode and palette kept).
Entorno_Vista_Previa Entorno_Vista_Previa_De(Aplicacion& app);

// Symbol `numero` of the folder in the slot; -1 only clears the slot. A
// symbol that cannot be read leaves the slot cleared; both flags are reset.
void Muestra_Simbolo(Entorno_Vista_Previa& e, int16_t numero, Ranura& ranura, const std::filesystem::path& carpeta);

// The PNG or JPEG image at `ruta` scaled into the slot; true when drawn. A
// code of Comprueba_Imagen other than 0 marks the slot (Tag "Inv" and the
// code); the size and name are checked whenever the header can be read.
bool Pinta_PNG(px::ImageSource& imagenes, const std::filesystem::path& ruta, Ranura& ranura);

}  // namespace pic
