/*
 * Saves the open document. A page or symbol goes through the page codec, a widget page through the
 * widget codec, and the active canvas can be saved as a bitmap. Guardado_Documentos registers
 * three commands with the application. The save reads two fields it shares with Save As:
 * Ruta_Documento is the file written, while Ruta_Guardado gives the kind and the caption name.
 * mnuGuardar points both at the current document. Guardar_Como picks a destination through
 * Elige_Destino, sets both fields, calls Guarda_archivo, and restores Ruta_Documento where the
 * document was not moved. A thrown Fallo_Guardado or any other exception ends up as message 29.
 */
#include "documents/Guardado.h"

#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Cp1252.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "TextosRecurso.h"
#include "gdi/Bmp.h"
#include "documents/Imagen_Lienzo.h"
#include "documents/Rutas_Documento.h"
#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "render/Dibujo.h"
#include "sysstr.h"
#include "wgd15/Wgd15.h"
#include "widgets/Comprobacion_WGD.h"

namespace pic {
namespace fs = std::filesystem;

namespace {

constexpr int16_t kMsgSoloLectura = 26;
constexpr int16_t kMsgNombreNumero = 27;
constexpr int16_t kMsgErrorGuardar = 29;
constexpr int16_t kMsgSinNombre = 49;
constexpr int16_t kMsgColoresGuardado = 61;
constexpr int16_t kMsgNoGuardado = 69;
constexpr int16_t kMsgGuardadoIncompleto = 70;
constexpr int32_t kTextoRazonPagina = 3641;   // 3641..3646: page codec 32..37
constexpr int32_t kTextoRazonWidgets = 3647;  // widget codec 32

// A failure the save reports as message 29.
struct Fallo_Guardado : std::runtime_error {
  Fallo_Guardado() : std::runtime_error("save failed") {}
};

bool Solo_Digitos(std::u16string_view s) {
  // An empty text is never a number.
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The value of a text of decimal digits (beyond 99999 counts as too large), or nothing.
std::optional<int32_t> Numero(std::u16string_view s) {
  if (!Solo_Digitos(s)) return std::nullopt;
  const size_t inicio = std::min(s.find_first_not_of(u'0'), s.size());
  // More than five significant digits returns 100000 without computing it, which callers reject as
  // above 255. Leading zeros are skipped first: "000123" starts at index 3 and gives 123, and
  // "0000" gives 0.
  if (s.size() - inicio > 5) return 100000;
  int32_t n = 0;
  for (char16_t c : s.substr(inicio)) n = n * 10 + (c - u'0');
  return n;
}

// The page number of a path's file name without its last `quita` characters.
std::optional<int32_t> Numero_Archivo(std::u16string_view ruta, size_t quita) {
  const std::u16string nombre = Parte_Ruta(ruta, false);
  // With quita 4, "012.WGD" becomes "012" and gives 12; a name shorter than quita gives nothing.
  if (nombre.size() < quita) return std::nullopt;
  return Numero(std::u16string_view(nombre).substr(0, nombre.size() - quita));
}

// Adding 1000 and dropping the first digit pads with zeros: 7 gives "1007" and then "007". This
// holds for 0..999, and callers pass at most 255.
std::u16string Tres_Cifras(int32_t n) { return px::utf8_to_utf16(std::to_string(1000 + n).substr(1)); }

// An existing file the atomic write refuses to replace: no write permission
// bit at all, or not writable by this user.
bool Solo_Lectura(const std::string& ruta) {
  struct stat st {};
  // A missing file, or anything that is not a regular file, is not read-only here, so a new file
  // can still be created.
  if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(ruta.c_str(), W_OK) != 0;
}

}  // namespace

int32_t Codifica_Pagina_Documento(const Modelo_Pagina& m, const std::string& ruta, const char* tipo,
                                  int16_t modelo, bool fuente_c) {
  // The codec gets a copy so that Convierte_Tipos_Guardar leaves the model's entities as they are.
  // An empty page is written as a single entity whose Grupo is Grupo_Pagina_Vacia.
  px::List1<Entidad> copia = m.Lista_Entidades;
  if (copia.empty()) {
    Entidad vacia;
    vacia.Grupo = px15::Grupo_Pagina_Vacia;
    copia.add(vacia);
  }
  // The codec's count is int16_t, so a larger list returns 31 without calling the codec.
  if (copia.count() > std::numeric_limits<int16_t>::max()) return 31;
  Convierte_Tipos_Guardar(copia.data(), copia.count());
  int16_t cuenta = static_cast<int16_t>(copia.count());
  Pagina pagina = m.Registro_Pagina_PAN;
  int16_t mod = modelo;
  return Codifica_Pantalla(ruta.c_str(), tipo, copia.first(), &cuenta, &pagina, fuente_c ? 1 : 0, &mod);
}

int32_t Codifica_Widgets_Documento(Pagina_Widgets& p, const std::string& ruta, const char* tipo, int16_t modelo) {
  // Comprueba_Marco is called with 1 before the codec writes and with 0 after it, on the same
  // page.
  Comprueba_Marco(p, 1);
  int32_t cuenta = p.Lista_Widgets.count();
  int16_t mod = modelo;
  const int32_t r =
      Codifica_WGD(ruta.c_str(), tipo, p.Lista_Widgets.first(), &cuenta, &p.Registro_Pagina_WGD, &mod);
  Comprueba_Marco(p, 0);
  return r;
}

// Page codes 32..37 map to texts 3641..3646, so 34 gives 3643. For widgets only code 32 has a
// text. Any other code gives an empty text, and the caller then shows message 29.
std::u16string Razon_No_Guardado(int32_t codigo, bool widgets, int16_t base) {
  if (widgets) return codigo == 32 ? Texto_Recurso(kTextoRazonWidgets, base) : u"";
  if (codigo < 32 || codigo > 37) return u"";
  return Texto_Recurso(kTextoRazonPagina + (codigo - 32), base);
}

// indice is the position of the chosen dialog filter. For PAN or SIM, 1 keeps the kind, 2 is C
// source in INT mode, and anything else is BMP. For DXF, 1 is PAN, 2 is SIM, then C in INT mode
// (3) or BMP. An unknown kind gives an empty text, and the caller keeps the name as typed.
std::u16string Extension_Guardar_Como(std::u16string_view tipo, bool modo_int, int16_t indice) {
  const std::u16string t = Mayusculas_ASCII(tipo);
  if (t == u"PAN" || t == u"SIM") {
    if (indice == 1) return t;
    return modo_int && indice == 2 ? u"C" : u"BMP";
  }
  if (t == u"WGD" || t == u"DEF") return indice == 1 ? t : u"BMP";
  if (t == u"DXF") {
    if (indice == 1) return u"PAN";
    if (indice == 2) return u"SIM";
    return modo_int && indice == 3 ? u"C" : u"BMP";
  }
  return u"";
}

// Digits are normalised to at least three: "7" gives "007", "0012" gives "012", "1234" stays as it
// is, and "000" gives "" and then "000". A text that is not all digits is returned unchanged.
std::u16string Formato_000(std::u16string_view stem) {
  if (!Solo_Digitos(stem)) return std::u16string(stem);
  const size_t inicio = std::min(stem.find_first_not_of(u'0'), stem.size());
  std::u16string cifras(stem.substr(inicio));
  if (cifras.size() < 3) cifras.insert(0, 3 - cifras.size(), u'0');
  return cifras;
}

// ---- The commands -------------------------------------------------------------

Guardado_Documentos::Guardado_Documentos(Aplicacion& app, Ventana_Vida& ventana, Servicios_Apertura& s)
    : app_(app), v_(ventana), s_(s) {
  // The commands capture this, and the destructor removes all three by name.
  app_.Comandos.Registra("mnuGuardar", [this] { mnuGuardar(); });
  app_.Comandos.Registra("mnuGuardarComo", [this] { mnuGuardarComo(); });
  app_.Comandos.Registra("Guarda_archivo", [this] { (void)Guarda_archivo(); });
}

Guardado_Documentos::~Guardado_Documentos() {
  for (const char* n : {"mnuGuardar", "mnuGuardarComo", "Guarda_archivo"}) app_.Comandos.Retira(n);
}

int32_t Guardado_Documentos::Mensaje(int16_t codigo, std::u16string_view a1, std::u16string_view a2) {
  return Muestra_Mensaje(app_.Mensajes(), codigo, a1, a2);
}

void Guardado_Documentos::Termina_Dibujo() {
  Lienzo& activo = app_.Lienzo_Activo();
  if (!app_.Edicion_Lienzo().Dibujo_Pendiente(activo.clase)) return;
  // The cursor position is kept per canvas: index 1 for PicDWG, 0 otherwise. The pending drawing
  // is completed with a button-2 MouseUp at that point.
  const Punto16 p = app_.edicion.Posicion_Cursor[activo.clase == Clase_Lienzo::PicDWG ? 1 : 0];
  app_.Edicion_Lienzo().MouseUp(activo, 2, 0, p.X, p.Y);
}

void Guardado_Documentos::mnuGuardar() {
  // A path only three characters long is treated as having no file name yet, so the save goes to
  // Save As.
  if (app_.Ruta_Documento.size() == 3) {
    (void)Guardar_Como();
    return;
  }
  // Setting NumPadreAnt to the same path makes Codifica_Widgets see the old and new numbers as
  // equal and leave the parent numbers alone.
  app_.NumPadreAnt = app_.Ruta_Documento;
  Termina_Dibujo();
  app_.Ruta_Guardado = app_.Ruta_Documento;
  (void)Guarda_archivo();
}

// Returns 1 when the document was written, and 0 after a message otherwise.
int16_t Guardado_Documentos::Guarda_archivo() {
  try {
    return Guarda_archivo_Sin_Fallos();
  } catch (...) {
    // A path whose stem is no page number, or anything else that went
    // wrong: the document stays unsaved and the user is told.
    Mensaje(kMsgErrorGuardar);
    return 0;
  }
}

int16_t Guardado_Documentos::Guarda_archivo_Sin_Fallos() {
  const bool widgets = app_.Modo_Widgets();
  // 1: the canvas shows the document as it is written.
  if (widgets) app_.Modelo_Widgets().Dibuja_WGD(0);
  else Dibuja_Pantalla(app_.ctx(), app_.PicPAN, false);

  // 2: the colour mode written.
  if (app_.Modo_Colores_Archivo != app_.Modo_Colores) {
    const std::u16string archivo = px::utf8_to_utf16(std::to_string(app_.Modo_Colores_Archivo));
    const std::u16string editor = px::utf8_to_utf16(std::to_string(app_.Modo_Colores));
    // Only a Yes changes the colour mode written to the editor's mode; otherwise the file keeps
    // its own mode.
    if (Mensaje(kMsgColoresGuardado, archivo, editor) == px::kResultYes) app_.Modo_Colores_Archivo = app_.Modo_Colores;
  }
  const int16_t modelo = app_.Modo_Colores_Archivo;

  // 3: a target that cannot be replaced.
  const std::string ruta = app_.Ruta_Documento_Bytes();
  if (Solo_Lectura(ruta)) {
    Mensaje(kMsgSoloLectura);
    return 0;
  }

  // 4: C source, and the checks of symbols and widget pages.
  const bool fuente_c = Termina_En(app_.Ruta_Documento, u".C");
  if (!Comprueba_Contenido(fuente_c)) return 0;

  // 5: the kind written, from the path whose name the caption shows.
  const std::u16string nombre_guardado = Parte_Ruta(app_.Ruta_Guardado, false);
  // For example, "012.SIM" gives the kind "SIM".
  const std::u16string tipo = Ultimas_Tres(nombre_guardado);
  const std::string tipo8 = px::utf16_to_utf8(tipo);

  int32_t r;
  if (!widgets) {
    // Only pages and symbols have a page layout (the codec writes nothing
    // for any other kind and would answer 1).
    if (tipo != u"PAN" && tipo != u"SIM") throw Fallo_Guardado();
    r = Codifica_Pagina_Documento(app_.modelo, ruta, tipo8.c_str(), modelo, fuente_c);
  } else {
    if (tipo != u"WGD" && tipo != u"DEF") throw Fallo_Guardado();
    r = Codifica_Widgets(ruta, tipo8, modelo);
  }

  // 8: the outcome.
  if (r == 1 || (widgets && r == 2)) {
    if (!app_.Renombrado_Carga) v_.Pone_Titulo(app_.Titulo_Aplicacion + u" -- " + nombre_guardado);
    if (r == 2) {
      Mensaje(kMsgGuardadoIncompleto, nombre_guardado);
      app_.Documento_Guardado(false);
    } else if (!fuente_c) {
      app_.Documento_Guardado(true);
    }
    return 1;
  }
  const std::u16string razon = Razon_No_Guardado(r, widgets, app_.Base_Idioma);
  if (!razon.empty()) Mensaje(kMsgNoGuardado, razon);
  else Mensaje(kMsgErrorGuardar);
  return 0;
}

bool Guardado_Documentos::Comprueba_Contenido(bool fuente_c) {
  // The symbol's number comes from its file name less four characters. The check is true when an
  // entity of the model uses that number as its Grupo, that is, when the symbol contains itself. A
  // name that is not a number throws, which ends as message 29.
  auto anidado = [&](std::u16string_view simbolo) {
    const auto n = Numero_Archivo(simbolo, 4);
    if (!n) throw Fallo_Guardado();
    for (const Entidad& e : app_.modelo.Lista_Entidades)
      if (e.Grupo == *n) return true;
    return false;
  };
  if (fuente_c) {
    // For C source, Ruta_Documento is the .C file, so the symbol is read from Ruta_Guardado
    // instead. During Save As that is the previous document path.
    if (Termina_En(app_.Ruta_Guardado, u"SIM") && app_.Ruta_Guardado.size() > 3 && anidado(app_.Ruta_Guardado)) {
      Mensaje(kMsgAnidado);
      return false;
    }
  } else if (Termina_En(app_.Ruta_Documento, u"SIM") && app_.Ruta_Documento.size() > 3) {
    if (anidado(app_.Ruta_Documento)) {
      Mensaje(kMsgAnidado);
      return false;
    }
  } else if (Termina_En(app_.Ruta_Documento, u"WGD") || Termina_En(app_.Ruta_Documento, u"DEF")) {
    // For widget pages the ID check alone decides, and it shows its own messages.
    return Comprueba_IDs_WGD(app_.widgets, app_.Mensajes());
  }
  return true;
}

int32_t Guardado_Documentos::Codifica_Widgets(const std::string& ruta, const std::string& tipo, int16_t modelo) {
  // The parent numbers as they were, put back when nothing is written.
  std::vector<int16_t> padres;
  // The parent numbers are saved in list order so they can be put back by position if the codec
  // fails.
  for (const Registro_Widget& w : app_.widgets.Lista_Widgets) padres.push_back(w.Padre);
  if (!app_.Modo_INT()) {
    // The page windows' parent numbers follow the page's new number.
    const auto nuevo = Numero_Archivo(app_.Ruta_Documento, 4);
    if (!nuevo || *nuevo > 255) throw Fallo_Guardado();
    int32_t previo = -1;
    bool asigna = true;
    // If NumPadreAnt has no name (three characters) or no number up to 255, then previo stays -1
    // and asigna is true. Example: Save As from 012.WGD to 014.WGD gives previo 12, nuevo 14 and
    // asigna false.
    if (app_.NumPadreAnt.size() != 3) {
      if (const auto n = Numero_Archivo(app_.NumPadreAnt, 4); n && *n <= 255) {
        previo = *n;
        asigna = false;
      }
    }
    if (previo != *nuevo)
      Actualiza_Padres(app_.widgets, static_cast<int16_t>(previo), static_cast<int16_t>(*nuevo), asigna);
  }
  const int32_t r = Codifica_Widgets_Documento(app_.widgets, ruta, tipo.c_str(), modelo);
  // Any result other than a full or partial save puts every Padre back.
  if (r != 1 && r != 2) {
    int32_t i = 0;
    for (Registro_Widget& w : app_.widgets.Lista_Widgets) w.Padre = padres[static_cast<size_t>(i++)];
  }
  return r;
}

bool Guardado_Documentos::Guarda_Imagen(const fs::path& ruta) {
  // The cursor cross is removed and Captura_Lienzo is set only while the bitmap is written.
  Quita_Cruz_Para_Imagen(app_);
  app_.Captura_Lienzo = true;
  const bool ok = px::gdi::WriteBmp(app_.Lienzo_Activo().c.Image(), ruta.string());
  app_.Captura_Lienzo = false;
  return ok;
}

// Loops until the user cancels or picks a valid name. It returns true only for a document
// destination. A bitmap is written here and the loop ends with false, so no document save follows.
bool Guardado_Documentos::Elige_Destino(fs::path& destino, bool& fuente_c) {
  Peticion_Dialogo p;
  p.config = Configura_Dialogo_Archivo(1, app_.Ruta_Documento, app_.Modo_INT(), app_.Base_Idioma);
  p.carpeta = app_.Ruta_Trabajo;
  p.guardar = true;
  // Upper-cased as the dialog's filters are chosen: "010.pan" is a page.
  const std::u16string tipo = Ultimas_Tres(app_.Ruta_Documento);
  const std::u16string propio = app_.Ruta_Documento.size() == 3 ? u"" : Parte_Ruta(app_.Ruta_Documento, false);

  while (true) {
    // The dialog comes back with the document's own name every time.
    p.nombre = propio;
    const auto respuesta = s_.Dialogo_Archivo(p);
    if (!respuesta) return false;
    // The chosen filter is kept, so the dialog reopens on it after a rejected name.
    p.config.indice = respuesta->indice;
    fs::path elegido = Ruta_Fs(respuesta->nombre);
    // A relative name is resolved against the working folder.
    if (elegido.is_relative()) elegido = p.carpeta / elegido;
    const std::u16string nombre_elegido = Ruta_U16(elegido.filename());
    const size_t punto = nombre_elegido.rfind(u'.');
    const std::u16string stem = Formato_000(punto == std::u16string::npos ? nombre_elegido
                                                                          : nombre_elegido.substr(0, punto));
    const fs::path carpeta = elegido.parent_path();
    const std::u16string ext = Extension_Guardar_Como(tipo, app_.Modo_INT(), respuesta->indice);
    // The extension follows the chosen filter, not what was typed. With a PAN document and filter
    // 1, "7.xyz" becomes "007.PAN".
    std::u16string nombre = ext.empty() ? nombre_elegido : stem + u"." + ext;

    if (Termina_En(nombre, u"bmp")) {
      fs::path imagen = carpeta / Ruta_Fs(nombre);
      // An existing file of that name is only written over after a Yes; any other answer reopens
      // the dialog.
      if (const auto existente = Busca_Archivo(imagen)) {
        if (Mensaje(kMsgYaExiste, Parte_Ruta(Ruta_U16(*existente), false)) != px::kResultYes) continue;
        imagen = *existente;
      }
      if (!Guarda_Imagen(imagen)) Mensaje(kMsgErrorGuardar);
      return false;
    }

    fuente_c = Termina_En(nombre, u".c");
    std::u16string numero;
    std::u16string cola;
    if (!fuente_c) {
      if (nombre.size() < 4) numero = nombre;  // no extension to take off: never a number
      else numero = Formato_000(nombre.substr(0, nombre.size() - 4)), cola = nombre.substr(nombre.size() - 4);
    } else {
      // C source needs the document to have a name. Unsaved changes can first be saved through the
      // mnuGuardar command, which writes the document itself.
      if (app_.Ruta_Documento.size() < 4) {
        Mensaje(kMsgSinNombre);
        return false;
      }
      if (!app_.Documento_Guardado() && Mensaje(kMsgCambios) == px::kResultYes) {
        app_.Comandos.Ejecuta("mnuGuardar");
      }
      // For C source the number is the name without its two-character ".c", and the tail is ".c".
      numero = nombre.substr(0, nombre.size() - 2);
      cola = nombre.substr(nombre.size() - 2);
    }
    const auto n = Numero(numero);
    // A name is rejected if it is not all digits, is above 255 (so "300.PAN" fails), or has an
    // empty tail. Message 27 is then shown and the dialog reopens.
    if (!n || *n > 255 || cola.empty()) {
      Mensaje(kMsgNombreNumero);
      continue;
    }
    // The name is rebuilt from the number, so "7.PAN" is saved as "007.PAN".
    destino = carpeta / Ruta_Fs(Tres_Cifras(*n) + cola);
    if (const auto existente = Busca_Archivo(destino)) {
      if (Mensaje(kMsgYaExiste, Tres_Cifras(*n)) != px::kResultYes) continue;
      // The file of that number as it is spelled: no second file beside it.
      destino = *existente;
    }
    return true;
  }
}

bool Guardado_Documentos::Guardar_Como() {
  // Ruta_Guardado is cleared on every exit, whether by a return or by an exception.
  struct Vacia_Ruta_Guardado {
    Aplicacion& a;
    ~Vacia_Ruta_Guardado() { a.Ruta_Guardado.clear(); }
  } vacia{app_};
  const std::u16string anterior = app_.Ruta_Documento;
  try {
    Termina_Dibujo();
    fs::path destino;
    bool fuente_c = false;
    if (!Elige_Destino(destino, fuente_c)) return false;

    // NumPadreAnt set to the old path lets Codifica_Widgets move the page windows' parent numbers
    // from the old page number to the new one.
    app_.NumPadreAnt = anterior;
    app_.Ruta_Guardado = anterior;
    const std::u16string objetivo = Ruta_U16(destino);
    app_.Ruta_Documento = objetivo;
    // For C source, Ruta_Guardado stays the previous document, which gives the kind and caption,
    // while only the .C file is written. Ruta_Documento is put back afterwards.
    if (!fuente_c) app_.Ruta_Guardado = objetivo;
    const int16_t r = Guarda_archivo();
    if (fuente_c) app_.Ruta_Documento = anterior;
    if (r != 1) {
      app_.Ruta_Documento = anterior;
      return false;
    }
    if (!fuente_c) {
      // Only a document saved to a new place moves the working folder, and with it the texts
      // file's path.
      app_.Ruta_Trabajo = destino.parent_path();
      app_.Actualiza_Ruta_MsgFile();
    }
    return true;
  } catch (...) {
    app_.Ruta_Documento = anterior;
    Mensaje(kMsgErrorGuardar);
    return false;
  }
}

}  // namespace pic
