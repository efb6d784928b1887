/*
 * Places a symbol file on the page: the picker returns a symbol number, its page file is found in
 * the working folder and read for placing. A symbol naming the open document, or a blank file,
 * sends the user back to the picker; any other failure ends the insertion, sets
 * Simbolo_No_Insertado and returns the drawing tool to 0.
 */
#include "clipboard/Insercion_Simbolo.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Mensajes.h"
#include "MsgFile.h"
#include "Cp1252.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "documents/Rutas_Documento.h"
#include "Simbolo_Vacio.h"

namespace pic {

namespace fs = std::filesystem;

namespace {

// The number the picker answered, or -1 when it is not one from 0 to 255.
int32_t Numero_Simbolo(std::u16string_view t) {
  // For example "042" gives 42, while "256", "1a", "" and "0042" give -1.
  if (t.empty() || t.size() > 3) return -1;
  int32_t v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v <= 255 ? v : -1;
}

// Reads the symbol file at `ruta` for placing; false, Error_Carga cleared, on failure.
bool Lee_Para_Colocar(Aplicacion& app, const fs::path& ruta) {
  std::u16string camino = px::utf8_to_utf16(ruta.string());
  app.Documentos().Decodifica_Archivo(camino, kLecturaColocar);
  // The error flag is cleared so a failed read does not remain set for the next load.
  if (!app.Error_Carga) return true;
  app.Error_Carga = false;
  return false;
}

enum class Resultado_Intento { Leido, Otra_Vez, Fallo };

Resultado_Intento Intenta(Aplicacion& app) {
  const std::u16string eleccion = app.Selector_Simbolo().frmDialogo(true, true, app.Ruta_Trabajo, {});
  const int32_t numero = Numero_Simbolo(eleccion);
  if (numero < 0) return Resultado_Intento::Fallo;
  const std::u16string nombre = Nombre_Simbolo(numero);
  if (Mismo_Simbolo(app.Ruta_Documento, nombre)) {
    Muestra_Mensaje(app.Mensajes(), kMsgAnidado);
    return Resultado_Intento::Otra_Vez;
  }
  const auto ruta = Busca_Archivo_Pagina(app.Ruta_Trabajo / px::utf16_to_utf8(nombre));
  if (!ruta) return Resultado_Intento::Fallo;
  // No answer counts as failure; true means the file is blank.
  const std::optional<bool> blanco = Archivo_En_Blanco_Por_Partes(*ruta);
  if (!blanco) return Resultado_Intento::Fallo;
  if (*blanco) {
    // The blank file is removed only on a yes answer; a failed removal ends the insertion,
    // otherwise the picker opens again.
    if (Muestra_Mensaje(app.Mensajes(), kMsgVacio) == px::kResultYes) {
      std::error_code ec;
      if (!fs::remove(*ruta, ec)) return Resultado_Intento::Fallo;
    }
    return Resultado_Intento::Otra_Vez;
  }
  return Lee_Para_Colocar(app, *ruta) ? Resultado_Intento::Leido : Resultado_Intento::Fallo;
}

}  // namespace

bool Lee_Simbolo_Colocar(Aplicacion& app, int32_t numero) {
  if (numero < 0 || numero > 255) return false;
  const auto ruta = Busca_Archivo_Pagina(app.Ruta_Trabajo / px::utf16_to_utf8(Nombre_Simbolo(numero)));
  return ruta && Lee_Para_Colocar(app, *ruta);
}

bool Insertar_simbolo(Aplicacion& app) {
  app.Simbolo_No_Insertado = false;
  Resultado_Intento p = Resultado_Intento::Otra_Vez;
  try {
    // Repeats until the symbol is read or the attempt fails; any exception counts as failure.
    do p = Intenta(app);
    while (p == Resultado_Intento::Otra_Vez);
  } catch (...) {
    p = Resultado_Intento::Fallo;
  }
  if (p == Resultado_Intento::Leido) return true;
  app.Simbolo_No_Insertado = true;
  // Every failure path sets the flag and, when a main window exists, selects tool 0.
  if (Ventana_Principal* v = app.servicios().ventana) v->OptDibujo_Click(0, true);
  return false;
}

}  // namespace pic
