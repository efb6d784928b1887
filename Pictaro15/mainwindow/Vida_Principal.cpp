/*
 * Runs the main window's life over the shared Aplicacion. The constructor registers handlers for
 * the language items, the bar menus and the exit item in the command table, and the destructor
 * retires those names. Load runs steps 1 to 24 in three phases through Paso, which records a
 * failing step's number and goes on, so later steps run whatever happened to earlier ones. Unload
 * ends a drawing, asks about unsaved changes and may refuse to close; Cierra and mnuSalir lead to
 * it and do nothing once it has succeeded. Helpers map a locale name to a code page and hold a
 * shared file lock.
 */
#include "mainwindow/Vida_Principal.h"

#include "documents/Imagen_Lienzo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "Cp1252.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "TextosRecurso.h"
#include "page/Operaciones.h"
#include "render/Numeros.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {
namespace fs = std::filesystem;

namespace {

// Number of the unsaved-changes question that Unload shows through Muestra_Mensaje.
constexpr int16_t kMensajeCambios = 21;
// Resource text that Actualiza_Idioma puts after the first two characters of status panel 5, in
// the current language.
constexpr int32_t kTextoColores = 925;
// Column divider position given to both property grids in step 19.
constexpr float kDivisorRejillas = 1500.0f;
// Fore colour of the widget canvas in INT mode, used in place of palette entry 15.
constexpr uint32_t kForeINT = 0x800080;

// The unsigned char cast keeps std::tolower defined for bytes above 127.
std::string Minusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The last three characters with ASCII letters uppercased, or the whole text when it is shorter:
// u"/tmp/a.pan" gives u"PAN" and u"ab" gives u"AB". No dot is required, so u"xpan" also gives
// u"PAN".
std::u16string Ultimas3_Mayusculas(std::u16string_view s) {
  std::u16string r(s.size() >= 3 ? s.substr(s.size() - 3) : s);
  for (char16_t& c : r)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return r;
}

// The language items and the Base_Idioma each chooses.
struct Item_Idioma {
  std::string_view item;
  int16_t base;
};
// The Russian item chooses the English base, so choosing it checks its own item but translates
// into English.
constexpr std::array<Item_Idioma, 4> kItemsIdioma{{
    {"MnuIng", kBaseIngles}, {"mnuEsp", kBaseEspanol}, {"MnuChSimple", kBaseChino}, {"mnuRus", kBaseIngles}}};

// The top-level menus of the bar; opening any of them runs the handler registered in the
// constructor.
constexpr std::array<std::string_view, 5> kMenusBarra{"mnuArchivo", "mnuEdicion", "mnuDibujo", "mnuHerramientas",
                                                      "mnuAyuda"};

}  // namespace

// ---- Code pages ----------------------------------------------------------------

int32_t Pagina_Codigos_Idioma(std::string_view nombre_locale) {
  // "ll_TT.codeset@modifier" or "ll_Script_TT": the language and the territory.
  const std::string nombre = Minusculas(nombre_locale.substr(0, nombre_locale.find_first_of(".@")));
  // Only the part before '.' or '@' is kept, lowercased: "zh_TW.UTF-8" becomes "zh_tw", with
  // idioma "zh" and resto "tw", giving 950. A modifier is cut as well, so "sr_RS@latin" gives 1251
  // while "sr_Latn_RS" gives 1250.
  if (nombre == "c" || nombre == "posix") return 1252;
  const size_t guion = nombre.find_first_of("_-");
  const std::string idioma = nombre.substr(0, guion);
  const std::string resto = guion == std::string::npos ? std::string() : nombre.substr(guion + 1);
  if (idioma == "zh") {
    const bool tradicional = resto.find("hant") != std::string::npos || resto.ends_with("tw") ||
                             resto.ends_with("hk") || resto.ends_with("mo");
    return tradicional ? 950 : 936;
  }
  if (idioma == "sr") return resto.find("latn") != std::string::npos ? 1250 : 1251;
  struct Fila {
    int32_t pagina;
    // Rows with fewer than 28 names are padded with empty views.
    std::array<std::string_view, 28> idiomas;
  };
  static const Fila tabla[] = {
      {1251, {"ru", "uk", "be", "bg", "mk", "kk", "ky", "tt", "mn", "ba", "tg", "sah", "cv", "os"}},
      {1252, {"en", "es", "fr", "de", "it", "pt", "nl", "da", "sv", "nb", "nn", "no", "fi", "is",
              "ga", "ca", "eu", "gl", "af", "id", "ms", "sw", "fo", "lb", "rm", "cy", "gd", "br"}},
      {1250, {"cs", "sk", "pl", "hu", "sl", "hr", "ro", "sq", "bs"}},
      {1253, {"el"}},
      {1254, {"tr", "az", "uz"}},
      {1255, {"he", "iw", "yi"}},
      {1256, {"ar", "fa", "ur", "ps"}},
      {1257, {"lt", "lv", "et"}},
      {1258, {"vi"}},
      {932, {"ja"}},
      {949, {"ko"}},
      {874, {"th"}},
  };
  // An empty language, as from an empty locale name, would match the padding of the first row and
  // give 1251, so it returns 0 first, as an unknown language does.
  if (idioma.empty()) return 0;
  for (const Fila& f : tabla)
    if (std::find(f.idiomas.begin(), f.idiomas.end(), idioma) != f.idiomas.end()) return f.pagina;
  return 0;
}

Bloqueo_Archivo::Bloqueo_Archivo(const fs::path& ruta) {
  // Opens or creates the file, readable and writable by the owner only, and takes a shared lock
  // without waiting; a failed open or lock leaves fd_ at -1. O_CLOEXEC keeps started programs from
  // inheriting the descriptor.
  fd_ = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

Bloqueo_Archivo::~Bloqueo_Archivo() {
  // Closing the descriptor releases the lock taken through it.
  if (fd_ >= 0) ::close(fd_);
}

// ---- The window's life ---------------------------------------------------------

Vida_Principal::Vida_Principal(Aplicacion& app, Ventana_Vida& ventana, Linea_Comandos linea)
    : app_(app), v_(ventana), linea_(std::move(linea)) {
  // Each language handler captures its item name as a view into the constant array, so the view
  // stays valid. Registra replaces any handler already registered under these names.
  for (const Item_Idioma& i : kItemsIdioma)
    app_.Comandos.Registra(std::string(i.item), [this, n = i.item] { Elige_Idioma(n); });
  app_.Comandos.Registra("MnuLang", [this] { app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente(); });
  // Opening a menu of the bar hides the palette popup and ends a drawing.
  for (std::string_view m : kMenusBarra)
    app_.Comandos.Registra(std::string(m), [this] {
      app_.Propiedades_Entidad().Oculta_Paleta();
      app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
    });
  app_.Comandos.Registra("mnuSalir", [this] { mnuSalir(); });
}

Vida_Principal::~Vida_Principal() {
  // The handlers capture this, so they are retired before the object goes; Retira drops whatever
  // is registered under each name at that time.
  for (const Item_Idioma& i : kItemsIdioma) app_.Comandos.Retira(i.item);
  for (std::string_view m : kMenusBarra) app_.Comandos.Retira(m);
  app_.Comandos.Retira("MnuLang");
  app_.Comandos.Retira("mnuSalir");
}

// Every exception is swallowed and its step number recorded in pasos_fallidos_, so one failing
// step never stops the steps after it.
void Vida_Principal::Paso(int numero, const std::function<void()>& paso) {
  try {
    paso();
  } catch (...) {
    pasos_fallidos_.push_back(numero);
  }
}

// Interface, then settings, then document: step 7's command line decides the mode and the path
// that steps 12 and 16 use.
void Vida_Principal::Load() {
  Carga_Interfaz();
  Carga_Configuracion();
  Carga_Documento();
}

void Vida_Principal::Carga_Interfaz() {
  // Read from the command line directly, because app_.Modo_Miniatura is set only by step 7, after
  // step 2 needs it.
  const bool miniatura = linea_.modo == kModoMiniatura;
  // 1: the code page of the system language hides the items of the others.
  Paso(1, [&] {
    app_.Pagina_Codigos = app_.Regional().Pagina_Codigos();
    const int32_t cp = app_.Pagina_Codigos;
    // Code page 936 leaves English and Chinese, 1251 leaves English and Russian, and 1252 leaves
    // English and Spanish; any other page hides nothing. Step 3 relies on this visibility.
    if (cp == 936) v_.Visible_Item("mnuRus", false), v_.Visible_Item("mnuEsp", false);
    else if (cp == 1251) v_.Visible_Item("MnuChSimple", false), v_.Visible_Item("mnuEsp", false);
    else if (cp == 1252) v_.Visible_Item("MnuChSimple", false), v_.Visible_Item("mnuRus", false);
  });
  // 2: the instance lock in the runtime folder (never tested); a thumbnail
  // run leaves no trace.
  Paso(2, [&] {
    const fs::path& carpeta = app_.entorno().Carpeta_Ejecucion;
    if (!miniatura && !carpeta.empty()) bloqueo_ = std::make_unique<Bloqueo_Archivo>(carpeta / "Mutex_PICTARO15");
  });
  // 3: the language, when its item is offered.
  Paso(3, [&] {
    // English unless the stored Lang, ASCII-uppercased, is ESP or CHS and step 1 left that item
    // visible: "esp" under code page 936 stays English, and "RUS" always does.
    app_.Base_Idioma = kBaseIngles;
    const auto v = app_.Lee_Valor_Registro("Lang");
    if (!v) return;
    std::u16string lang = *v;
    for (char16_t& c : lang)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (lang == u"ESP" && v_.Item_Visible("mnuEsp")) app_.Base_Idioma = kBaseEspanol;
    else if (lang == u"CHS" && v_.Item_Visible("MnuChSimple")) app_.Base_Idioma = kBaseChino;
  });
  Paso(4, [&] { v_.Registra_Formatos_Portapapeles(); });
  Paso(5, [&] { v_.Une_Visor_Portapapeles(); });
  // 6: widget mode.
  Paso(6, [&] {
    // Widget mode first; step 7 may switch to DEF or to page mode.
    Cambia_interfaz(u"WGD");
    app_.Contexto_Foco = 4;
    app_.Modo_INT(false);
  });
  // 7: the command line.
  Paso(7, [&] { Aplica_Linea_Comandos(); });
}

void Vida_Principal::Carga_Configuracion() {
  Paso(8, [&] { app_.Inicializa_Configuracion(); });
  Paso(9, [&] {
    app_.Edicion_Lienzo().Registra_Flash(app_.PicPAN);
    app_.Edicion_Lienzo().Registra_Flash(app_.PicDWG);
  });
  Paso(10, [&] {
    app_.vista.Nivel_Zoom = 1;
    app_.vista.Cruz_Borrada = true;
    app_.edicion.Omite_Flechas_Cursor = true;
    app_.Edicion_Lienzo().Quitar_Seleccion_Al_Dibujar(true);
  });
  Paso(11, [&] {
    app_.msgfile.Fecha_MsgFile.reset();
    Actualiza_MsgFile(app_.msgfile);
  });
  Paso(12, [&] {
    // Options 8 to 11 follow Modo_INT, which step 7 may already have set.
    for (int i = 8; i <= 11; ++i) v_.Ofrece_OptWidget(i, app_.Modo_INT());
  });
  // 13 to 15: the grid editors, when they exist.
  Paso(13, [&] {
    editor_colores_ = v_.Crea_Editor_Colores();
    if (!editor_colores_) throw std::runtime_error("no colour editor");
  });
  Paso(14, [&] {
    // Checked again because a failure in step 13 does not stop step 14; the one editor serves both
    // grids under two names.
    if (!editor_colores_) throw std::runtime_error("no colour editor");
    v_.VProp().RegisterEditor(u"ColorZerbo", editor_colores_);
    v_.VPropWGD().RegisterEditor(u"ColorZerbo2", editor_colores_);
  });
  Paso(15, [&] {
    editor_unitext_ = v_.Crea_Editor_Unitext();
    if (!editor_unitext_) throw std::runtime_error("no text editor");
    v_.VProp().RegisterEditor(u"Utext", editor_unitext_);
  });
}

void Vida_Principal::Carga_Documento() {
  // 16: the first document.
  Paso(16, [&] {
    if (!app_.Modo_Widgets()) {
      // Without a file to open, Ruta_Documento holds the mode's placeholder: "PAN" here, and below
      // "DEF" in INT mode or "WGD" otherwise, which Prepara_Lienzo_WGD reads.
      if (!app_.Abrir_Al_Iniciar) app_.Ruta_Documento = u"PAN";
      Nueva_Pantalla(app_.ctx(), app_.PicPAN);
      int16_t tipo = -1;
      app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
    } else {
      if (!app_.Abrir_Al_Iniciar) app_.Ruta_Documento = app_.Modo_INT() ? u"DEF" : u"WGD";
      Prepara_Lienzo_WGD();
      app_.Edicion_Widgets().OptWidget_Click(0);
    }
  });
  // 17: the language item of the base.
  Paso(17, [&] {
    // Runs the language item's handler, so Elige_Idioma checks the item and translates; a Russian
    // choice ends up on MnuIng here, since its base is English.
    app_.Comandos.Ejecuta(app_.Base_Idioma == kBaseEspanol ? "mnuEsp"
                          : app_.Base_Idioma == kBaseChino ? "MnuChSimple"
                                                           : "MnuIng");
  });
  Paso(18, [&] { app_.edicion.Previa_Borrada = false; });
  Paso(19, [&] {
    v_.VProp().ColumnDividerPosition(kDivisorRejillas);
    v_.VPropWGD().ColumnDividerPosition(kDivisorRejillas);
  });
  Paso(20, [&] { app_.Edicion_Lienzo().Boton_Herramienta_Pulsado(-1); });
  // Resets the undo stacks of the mode now active, before any document is opened.
  Paso(21, [&] { app_.Guarda_Deshacer(true, false); });
  Paso(22, [&] {
    // Step 7 sets Abrir_Al_Iniciar for an existing path of an accepted type.
    if (app_.Abrir_Al_Iniciar) app_.Comandos.Ejecuta("mnuAbrir");
  });
  Paso(23, [&] {
    // A document that could not be read leaves no picture at all.
    if (!app_.Modo_Miniatura || app_.Miniatura_Sin_Documento) return;
    // The last redraw put the cursor cross back: the picture is the page
    // without it.
    Quita_Cruz_Para_Imagen(app_);
    app_.Captura_Lienzo = true;
    // Ejecuta returns false and copies nothing when no command of that name is registered.
    app_.Comandos.Ejecuta("Copia_Lienzo_Portapapeles");
  });
  Paso(24, [&] { app_.Controles().Actualiza_Menus(app_.Lienzo_Activo()); });
}

void Vida_Principal::Aplica_Linea_Comandos() {
  if (linea_.modo == kModoMiniatura) app_.Modo_Miniatura = true;
  if (Es_Modo_INT(linea_.modo)) {
    app_.Modo_INT(true);
    v_.Muestra_LbParam(true);
    // INT mode always uses the DEF interface, which also sets focus context 4.
    Cambia_interfaz(u"DEF");
  }
  if (linea_.ruta.empty()) return;
  // A path that names nothing is ignored. Anything else by that name (a
  // folder, a FIFO, a file that cannot be read) is opened, and the open
  // command tells the user it cannot be read.
  std::error_code ec;
  // The error_code overload does not throw; the UTF-16 path is converted to UTF-8 first.
  const fs::file_status estado = fs::status(fs::path(px::utf16_to_utf8(linea_.ruta)), ec);
  // A path that cannot be examined only for lack of permission still goes on to the type check.
  if (estado.type() == fs::file_type::not_found || (ec && ec != std::errc::permission_denied)) return;
  const std::u16string tipo = Ultimas3_Mayusculas(linea_.ruta);
  // PAN and SIM open in page mode, WGD only outside INT mode and DEF only inside it. Any other
  // ending, or a mode mismatch such as "a.wgd" in INT mode, is ignored and the placeholder
  // document stays.
  if (tipo == u"PAN" || tipo == u"SIM") {
    Cambia_interfaz(u"PAN");
    app_.Contexto_Foco = 2;
  } else if (!((tipo == u"WGD" && !app_.Modo_INT()) || (tipo == u"DEF" && app_.Modo_INT()))) {
    return;
  }
  app_.Ruta_Documento = linea_.ruta;
  app_.Abrir_Al_Iniciar = true;
}

void Vida_Principal::Activate() {
  Lienzo& l = app_.Lienzo_Activo();
  v_.Origen_Lienzo(l.clase, l.Pantalla_Izquierda, l.Pantalla_Arriba);
  const auto& c = l.c;
  // The pointer goes to the centre of the canvas's scale area: half its width and height, offset
  // by its left and top, each passed through r16.
  const int16_t x = static_cast<int16_t>(r16(c.ScaleWidth() / 2) + r16(c.ScaleLeft()));
  const int16_t y = static_cast<int16_t>(r16(c.ScaleHeight() / 2) + r16(c.ScaleTop()));
  Situa_Puntero(app_.ctx(), x, y, l);
}

bool Vida_Principal::Unload() {
  try {
    // 1: a drawing in progress on the active canvas is ended.
    Servicios_Edicion_Lienzo& edicion = app_.Edicion_Lienzo();
    Lienzo& activo = app_.Lienzo_Activo();
    // Index into Posicion_Cursor: 1 for the widget canvas, 0 for the page canvas.
    const int i = activo.clase == Clase_Lienzo::PicDWG ? 1 : 0;
    // A pending drawing is ended by a mouse-up at the last cursor position, unless the cursor
    // cross is erased.
    if (edicion.Dibujo_Pendiente(activo.clase) && !app_.vista.Cruz_Borrada) {
      const Punto16 p = app_.edicion.Posicion_Cursor[i];
      edicion.MouseUp(activo, 2, 0, p.X, p.Y);
    }
    // 2: unsaved changes.
    if (!app_.Documento_Guardado()) {
      Salida_Cancelada = false;
      // Yes saves through the mnuGuardar command and No closes without saving; any other answer,
      // such as a cancel, keeps the window.
      const int32_t r = Muestra_Mensaje(app_.Mensajes(), kMensajeCambios);
      if (r == px::kResultYes) {
        app_.Comandos.Ejecuta("mnuGuardar");
        // A save that did not write keeps the window: closing would drop
        // the changes the user asked to keep.
        if (!app_.Documento_Guardado()) {
          Salida_Cancelada = true;
          return false;
        }
      } else if (r != px::kResultNo) {
        Salida_Cancelada = true;
        return false;
      }
    }
    // These steps are skipped if anything above throws; the catch still lets the flash removal,
    // the settings write and the unloaded flag below run.
    v_.VPropWGD().Properties_Clear();
    v_.VProp().UnRegisterEditor(u"ColorZerbo");
    v_.VPropWGD().UnRegisterEditor(u"ColorZerbo2");
    v_.VProp().UnRegisterEditor(u"Utext");
  } catch (...) {
    // The final steps run all the same.
  }
  try {
    app_.Edicion_Lienzo().Retira_Flash(app_.PicPAN);
    app_.Edicion_Lienzo().Retira_Flash(app_.PicDWG);
  } catch (...) {
  }
  // Writes the stored settings, except in thumbnail mode, even after an exception above.
  app_.Actualiza_registro();
  // From now on Cierra returns true and mnuSalir does nothing, so the window is unloaded only
  // once.
  descargada_ = true;
  return true;
}

bool Vida_Principal::Cierra() {
  if (descargada_) return true;
  QueryUnload();
  return Unload();
}

// The drawing is cancelled before Unload looks for one. A refused unload clears Salida_Cancelada,
// so the refusal is not left standing for a later close.
void Vida_Principal::mnuSalir() {
  if (descargada_) return;
  app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (!Unload()) {
    Salida_Cancelada = false;
    return;
  }
  v_.Termina();
}

// ---- Modes and languages -----------------------------------------------------

void Vida_Principal::Cambia_interfaz(std::u16string_view clase) {
  // Only PAN, SIM, WGD and DEF act; any other class returns before anything changes.
  const bool pagina = clase == u"PAN" || clase == u"SIM";
  const bool widgets = clase == u"WGD" || clase == u"DEF";
  if (!pagina && !widgets) return;
  v_.Muestra_Modo(widgets);
  app_.Activa_Lienzo(widgets ? Clase_Lienzo::PicDWG : Clase_Lienzo::PicPAN);
  app_.Contexto_Foco = widgets ? 4 : 2;
  v_.Centra_Aviso_Empaquetado(widgets ? Clase_Lienzo::PicDWG : Clase_Lienzo::PicPAN);
  // Widget identifiers belong to widget mode, smart selection to page mode.
  const char* apaga = widgets ? "mnuInteliSel" : "mnuIDWidget";
  // The option of the other mode is switched off by running its own command while it is checked.
  if (v_.Marcado(apaga)) app_.Comandos.Ejecuta(apaga);
}

void Vida_Principal::Elige_Idioma(std::string_view item) {
  // Only the chosen item ends up checked; an unknown name unchecks all four items, keeps
  // Base_Idioma and still retranslates.
  for (const Item_Idioma& i : kItemsIdioma) v_.Marca(i.item, i.item == item);
  for (const Item_Idioma& i : kItemsIdioma)
    if (i.item == item) app_.Base_Idioma = i.base;
  Actualiza_Idioma();
}

void Vida_Principal::Actualiza_Idioma() {
  v_.Traduce_Todo();
  if (app_.Modo_Widgets()) {
    app_.Edicion_Widgets().Gestiona_Propiedades_WGT();
    v_.VPropWGD().Refresh();
  } else {
    int16_t tipo = 0;
    app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
    v_.VProp().Refresh();
  }
  Actualiza_MsgFile(app_.msgfile);
  const std::u16string panel = v_.Texto_Panel(5);
  // Keeps the first two characters of panel 5 and replaces the rest with text 925 in the new
  // language: u"16abc" becomes u"16 " followed by that text. A panel shorter than two characters
  // keeps all of its text.
  v_.Texto_Panel(5, panel.substr(0, 2) + u" " + Texto_Recurso(kTextoColores, app_.Base_Idioma));
  // The character set of the interface fonts: Qt fonts carry none.
  app_.Actualiza_Ruta_Ayuda();
}

void Vida_Principal::Prepara_Lienzo_WGD() {
  Lienzo& l = app_.PicDWG;
  Contexto_Dibujo& ctx = app_.ctx();
  l.c.Cls();
  l.c.SetDrawMode(7);
  v_.Pone_Titulo(app_.Titulo_Aplicacion);
  // A three-character Ruta_Documento, like the placeholders "WGD" and "DEF", becomes the window
  // title.
  if (app_.Ruta_Documento.size() == 3) v_.Titulo_Ventana(app_.Ruta_Documento);
  pic::Prepara_Lienzo_WGD(app_.widgets, app_.Base_Idioma, app_.Ruta_Documento_Bytes());
  app_.Edicion_Widgets().OptWidget_Click(0);
  v_.Elige_OptWidget(0);
  const auto& paleta = app_.Colores_Paleta;
  const bool def = Ultimas3_Mayusculas(app_.Ruta_Documento) == u"DEF";
  // DEF documents get palette entry 8 as background and others entry 1; BColor then records the
  // colour the canvas holds.
  l.c.SetBackColor(paleta[def ? 8 : 1]);
  l.c.SetForeColor(app_.Modo_INT() ? kForeINT : paleta[15]);
  l.c.SetFillColor(paleta[1]);
  app_.widgets.Registro_Pagina_WGD.BColor = static_cast<int32_t>(l.c.BackColor());
  Calcula_Factor_Zoom(ctx, l);
  app_.modelo.Lista_Simbolo.clear();
  app_.modelo.Puntos_Ayuda.clear();
  app_.Controles().Etiquetas_ID(0);
  {
    // The zoom acts on the active canvas: the widget canvas for the time.
    Lienzo* antes = ctx.Lienzo_Activo;
    // Each Cambia_Zoom call zooms out one step until Nivel_Zoom reaches 1, and the saved pointer
    // then restores the window's own active canvas.
    ctx.Lienzo_Activo = &l;
    while (app_.vista.Nivel_Zoom > 1) Cambia_Zoom(ctx, false);
    ctx.Lienzo_Activo = antes;
  }
  // The scale origin returns to 0,0 before the page is drawn.
  l.c.SetScaleLeft(0);
  l.c.SetScaleTop(0);
  app_.Modelo_Widgets().Dibuja_WGD(0);
}

}  // namespace pic
