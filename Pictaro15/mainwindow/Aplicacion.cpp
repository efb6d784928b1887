/*
 * Builds and configures the editor's application object. It reads the system environment, wires
 * the two canvases and the services at construction, reads the settings at start and writes them
 * back. Each Pon_ setter installs a host service, and a null argument installs the matching
 * do-nothing object instead. Inicializa_Configuracion resolves the working folder, the message
 * file, the DXF template, the help file, the transfer files, the exchange folder and a calculator,
 * then loads the numeric settings. Actualiza_registro writes the settings back to the file. A
 * thumbnail run creates no folders and saves nothing.
 */
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Comandos_Edicion.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "Cp1252.h"
#include "PaletaCNC.h"
#include "TextosRecurso.h"
#include "mainwindow/Numerico.h"
#include "render/Dibujo.h"

// The installed data folder, relative to the program's folder; the build gives
// it from its install folders.
#ifndef PX_CARPETA_DATOS_INSTALADA
#define PX_CARPETA_DATOS_INSTALADA "../share/Pictaro15"
#endif

namespace pic {

namespace fs = std::filesystem;

namespace {

// The text with this number becomes the window title in Inicializa_Configuracion.
inline constexpr int16_t kTextoTitulo = 1000;
// The text with this number, in the current language, names the help file under the Help folder.
inline constexpr int16_t kTextoAyuda = 2650;

// A folder path without trailing separators; the root stays "/".
fs::path Sin_Barra_Final(const fs::path& p) {
  // Only slashes are stripped, and never the first character, so "/a//" becomes "/a" and "/" stays
  // "/".
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool Es_Carpeta(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Creates a folder (and its parents) when missing; a failure is left to the
// later steps, which find nothing there.
void Crea_Carpeta(const fs::path& p) {
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing.
  if (!fs::is_directory(p, ec)) fs::create_directories(p, ec);
}

std::u16string A_Texto(int v) { return px::utf8_to_utf16(std::to_string(v)); }

}  // namespace

// ---- Services answered from the application's fields ----------------------

class Aplicacion::Ajustes final : public Ajustes_Editor {
 public:
  // Answers the editor's settings queries by reading the application's fields at each call, so
  // changes show at once; it holds a reference and must not outlive the Aplicacion.
  explicit Ajustes(const Aplicacion& a) : a_(a) {}
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return a_.Colores_Paleta; }
  int16_t Modo_Colores() const override { return a_.Modo_Colores; }
  int16_t Tamano_Rejilla() const override { return a_.Tamano_Rejilla; }
  int16_t Sensibilidad_Ayudas() const override { return a_.Sensibilidad_Ayudas; }
  bool Seleccion_Inteligente() const override { return a_.Seleccion_Inteligente; }
  // The double-cursor answer comes from the Captura_Lienzo field.
  bool Cursor_Doble() const override { return a_.Captura_Lienzo; }
  int16_t Base_Idioma() const override { return a_.Base_Idioma; }

 private:
  const Aplicacion& a_;
};

class Aplicacion::Textos final : public Textos_Recurso {
 public:
  explicit Textos(const Aplicacion& a) : a_(a) {}
  // Base_Idioma is read at every call, so a change of language takes effect on the next text.
  std::u16string Texto_Recurso(int32_t numero) const override { return pic::Texto_Recurso(numero, a_.Base_Idioma); }

 private:
  const Aplicacion& a_;
};

// ---- Environment ----------------------------------------------------------

Entorno Entorno_Sistema() {
  Entorno e;
  std::error_code ec;
  // On Linux this link names the running program; if reading it fails, the current folder stands
  // in as the program folder.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  e.Carpeta_Programa = ec ? fs::current_path(ec) : exe.parent_path();
  // For example, a program in /usr/bin gives /usr/bin/../share/Pictaro15, which normalises to
  // /usr/share/Pictaro15.
  e.Carpeta_Instalada = (e.Carpeta_Programa / PX_CARPETA_DATOS_INSTALADA).lexically_normal();
  // An installed program never writes beside itself (into a prefix's bin).
  std::error_code ec_instalada;
  const bool instalado = fs::is_directory(e.Carpeta_Instalada, ec_instalada);
  // Carpeta_Datos_Programa gets an empty path when the installed data folder exists, and the
  // program folder otherwise.
  e.Carpeta_Datos = Carpeta_Datos_Programa(instalado ? fs::path() : e.Carpeta_Programa);
  e.Archivo_Ajustes = px::SettingsStore::config_home() / "Zerbo" / "Pictaro15.ini";
  // The runtime folder is taken only when it is an absolute path.
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') e.Carpeta_Ejecucion = run;
  // When this variable is set, a thumbnail-mode run draws the picture without loading the editor;
  // see main.
  if (const char* png = std::getenv("PX15_THUMBNAIL_FILE")) e.Archivo_Miniatura = std::filesystem::path(png);
  if (const char* path = std::getenv("PATH")) {
    std::string_view resto = path;
    // PATH is split at colons and empty entries are skipped, so "/usr/bin::/bin:" yields /usr/bin
    // and /bin.
    while (!resto.empty()) {
      const size_t dos_puntos = resto.find(':');
      const std::string_view carpeta = resto.substr(0, dos_puntos);
      if (!carpeta.empty()) e.Rutas_Busqueda.emplace_back(carpeta);
      if (dos_puntos == std::string_view::npos) break;
      resto.remove_prefix(dos_puntos + 1);
    }
  }
  return e;
}

const std::vector<std::string>& Calculadoras() {
  // The order here is the search priority: Inicializa_Configuracion takes the first name it finds
  // anywhere on PATH.
  static const std::vector<std::string> lista = {"gnome-calculator", "kcalc", "mate-calc",
                                                 "galculator", "qalculate-gtk", "xcalc"};
  return lista;
}

// ---- Construction ----------------------------------------------------------

Aplicacion::Aplicacion(Entorno entorno, px::MessageBoxHost* caja)
    : raster_pan_(641, 336),
      raster_dwg_(641, 433),
      PicPAN{raster_pan_, Clase_Lienzo::PicPAN},
      PicDWG{raster_dwg_, Clase_Lienzo::PicDWG},
      Colores_Paleta(px::kPaletaEditor),
      entorno_(std::move(entorno)),
      ajustes_archivo_(Almacen_Ajustes()),
      fuente_(std::vector<std::string>{entorno_.Carpeta_Programa.string()}),
      ajustes_(std::make_unique<Ajustes>(*this)),
      textos_(std::make_unique<Textos>(*this)),
      servicios_{ajustes_.get(), nullptr, nullptr, nullptr, nullptr, textos_.get(), nullptr},
      ctx_{modelo, vista, edicion, servicios_, &PicPAN, &PicPAN},
      caja_(caja ? caja : &caja_muda_) {
  // The view keeps a pointer into this object's font source, so the view is only valid while this
  // Aplicacion lives.
  vista.Fuente = &fuente_;
  // The font library's failure is told in the status bar's first panel too.
  fuente_.Pon_Aviso([this](const std::string& aviso) { Controles().Texto_Panel1(px::utf8_to_utf16(aviso)); });
  widgets.Colores_Paleta = Paleta_Defecto();
  // The file is loaded before any setting is read; a missing file simply leaves the store empty
  // for Lee_Valor to report.
  ajustes_archivo_.load(entorno_.Archivo_Ajustes);
  // Undo and redo first cancel a half-finished drawing on the canvas, so a pending stroke is not
  // applied over the restored state.
  Comandos.Registra("mnuDeshacer", [this] {
    edicion_lienzo_->Cancela_Dibujo_Pendiente();
    Deshacer_cambio();
  });
  Comandos.Registra("mnuRehacer", [this] {
    edicion_lienzo_->Cancela_Dibujo_Pendiente();
    Rehacer_cambio();
  });
  Registra_Comandos_Edicion(*this);
}

Aplicacion::~Aplicacion() = default;

void Aplicacion::Activa_Lienzo(Clase_Lienzo clase) {
  // Any class other than PicDWG selects the panel canvas.
  ctx_.Lienzo_Activo = clase == Clase_Lienzo::PicDWG ? &PicDWG : &PicPAN;
}

void Aplicacion::Pon_Edicion_Lienzo(Servicios_Edicion_Lienzo* s) { edicion_lienzo_ = s ? s : &nulo_edicion_lienzo_; }
void Aplicacion::Pon_Propiedades_Entidad(Servicios_Propiedades_Entidad* s) { propiedades_ = s ? s : &nulo_propiedades_; }
void Aplicacion::Pon_Modelo_Widgets(Servicios_Modelo_Widgets* s) { modelo_widgets_ = s ? s : &nulo_modelo_widgets_; }
void Aplicacion::Pon_Edicion_Widgets(Servicios_Edicion_Widgets* s) { edicion_widgets_ = s ? s : &nulo_edicion_widgets_; }
void Aplicacion::Pon_Controles(Controles_Principal* s) { controles_ = s ? s : &nulo_controles_; }
void Aplicacion::Pon_Regional(Configuracion_Regional* s) { regional_ = s ? s : &nulo_regional_; }
void Aplicacion::Pon_Ayuda(Servicios_Ayuda* s) { ayuda_ = s ? s : &nulo_ayuda_; }
void Aplicacion::Pon_Documentos(Servicios_Documentos* s) { documentos_ = s ? s : &nulo_documentos_; }
void Aplicacion::Pon_Selector_Simbolo(Servicios_Selector_Simbolo* s) {
  selector_simbolo_ = s ? s : &nulo_selector_simbolo_;
}
void Aplicacion::Pon_Empaquetado(Servicios_Empaquetado* s) { empaquetado_ = s ? s : &nulo_empaquetado_; }
void Aplicacion::Pon_Dialogos_Texto(Servicios_Dialogos_Texto* s) {
  dialogos_texto_ = s ? s : &nulo_dialogos_texto_;
}
// As with the other setters, a null argument installs the silent message box.
void Aplicacion::Pon_Caja_Mensajes(px::MessageBoxHost* caja) { caja_ = caja ? caja : &caja_muda_; }

// The context is built at each call, so it picks up the current message box, language and document
// path.
ContextoMensajes Aplicacion::Mensajes() const { return ContextoMensajes{*caja_, Base_Idioma, Ruta_Documento}; }

void Aplicacion::Pon_Fuente_Imagen(px::ImageSource* s) { imagenes_ = s ? s : &nula_imagen_; }

Contexto_Widgets Aplicacion::Contexto_WGD() {
  return Contexto_Widgets{ctx_,        widgets,     msgfile,     Tablas_Caracteres, Ruta_Trabajo,
                          Error_Carga, Mensajes(), *documentos_, *imagenes_,         &memoria_widgets_};
}

std::string Aplicacion::Ruta_Documento_Bytes() const { return px::utf16_to_utf8(Ruta_Documento); }

bool Aplicacion::Documento_Guardado() const {
  // The widgets page and the panel document each keep their own saved flag; Modo_Widgets decides
  // which flag is read or written.
  return Modo_Widgets() ? widgets.Documento_Guardado : documento_guardado_pan_;
}

void Aplicacion::Documento_Guardado(bool guardado) {
  if (Modo_Widgets()) widgets.Documento_Guardado = guardado;
  else documento_guardado_pan_ = guardado;
}

// ---- Settings ---------------------------------------------------------------

std::optional<std::u16string> Aplicacion::Lee_Valor_Registro(std::string_view nombre) const {
  return Lee_Valor(ajustes_archivo_, nombre);
}

bool Aplicacion::Escribe_Valor_Registro(std::string_view nombre, std::u16string_view valor) {
  // This changes only the in-memory store; nothing reaches the disk until Actualiza_registro
  // saves.
  return ajustes_archivo_.set(nombre, px::utf16_to_utf8(valor));
}

std::u16string Aplicacion::Separador_Decimal() const { return std::u16string(1, regional_->Separador_Decimal()); }

// The program folder is searched before the installed folder. When neither has the file, the
// program-folder path is still returned, so callers must check that it exists, as the DXF template
// check does.
fs::path Aplicacion::Busca_Recurso(const fs::path& relativa) const {
  std::error_code ec;
  for (const fs::path& base : {entorno_.Carpeta_Programa, entorno_.Carpeta_Instalada})
    if (!base.empty() && fs::exists(base / relativa, ec)) return base / relativa;
  return entorno_.Carpeta_Programa / relativa;
}

void Aplicacion::Actualiza_Ruta_Ayuda() {
  // Depends on Base_Idioma, so it is called again after the language changes.
  Ruta_Ayuda = Busca_Recurso(fs::path("Help") / px::utf16_to_utf8(Texto_Recurso(kTextoAyuda, Base_Idioma)));
}

void Aplicacion::Lee_Ajustes_Numericos() {
  const Ajustes_Numericos n = pic::Lee_Ajustes_Numericos(ajustes_archivo_, regional_->Separador_Decimal());
  Factor_Escala = n.Factor_Escala;
  Tamano_Rejilla = n.Tamano_Rejilla;
  Sensibilidad_Ayudas = n.Sensibilidad_Ayudas;
  Modo_Colores = n.Modo_Colores;
  // Modo_Colores_Archivo keeps the value as read, while Modo_Colores may change later and is what
  // gets saved.
  Modo_Colores_Archivo = n.Modo_Colores;
}

void Aplicacion::Inicializa_Configuracion() {
  // A thumbnail run leaves no trace: it creates no folder and no file.
  const bool crea = !Modo_Miniatura;
  const fs::path& datos = entorno_.Carpeta_Datos;

  Colores_Paleta = px::kPaletaEditor;
  widgets.Colores_Paleta = Paleta_Defecto();
  Titulo_Aplicacion = Texto_Recurso(kTextoTitulo, Base_Idioma);

  // The working folder: the stored one when it names a folder.
  Ruta_Trabajo.clear();
  // The stored path is used only when it is not empty and names an existing folder; otherwise the
  // PAN subfolder of the data folder is used.
  if (const auto v = Lee_Valor_Registro("Path"); v && !v->empty()) {
    const fs::path p(px::utf16_to_utf8(*v));
    if (Es_Carpeta(p)) Ruta_Trabajo = Sin_Barra_Final(p);
  }
  if (Ruta_Trabajo.empty()) {
    Ruta_Trabajo = datos / "PAN";
    if (crea) Crea_Carpeta(Ruta_Trabajo);
  }

  // In a thumbnail run the program folder is left empty, so the message-file step has no folder to
  // write to.
  msgfile.Carpeta_Programa = crea ? datos : fs::path();
  // A MsgFile.txt found for the working folder wins; otherwise the data folder's copy is named,
  // whether or not it exists.
  if (const auto f = Busca_Archivo_Pagina(Ruta_Trabajo / "MsgFile.txt")) msgfile.Ruta_MsgFile = *f;
  else msgfile.Ruta_MsgFile = datos / "MsgFile.txt";

  std::error_code ec;
  Ruta_Plantilla_DXF = Busca_Recurso(fs::path("Template_DXF") / "Template15.dxf");
  // The DXF-open menu is turned off when the template is not a regular file.
  if (!fs::is_regular_file(Ruta_Plantilla_DXF, ec)) controles_->Habilita_Menu("mnuAbrirDxf", false);

  Actualiza_Ruta_Ayuda();

  Ruta_Transferencia_PAN = datos / "ptpl2104.ptp";
  Ruta_Transferencia_WGD = datos / "ptpl2105.ptp";

  Ruta_Intercambio = datos / "Exchange";
  if (crea) Crea_Carpeta(Ruta_Intercambio);

  Ruta_Calculadora.clear();
  // Names form the outer loop, so the calculator list's order ranks above PATH order. A match must
  // be a regular file that this user may execute.
  for (const auto& nombre : Calculadoras()) {
    for (const auto& carpeta : entorno_.Rutas_Busqueda) {
      const fs::path p = carpeta / nombre;
      if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) {
        Ruta_Calculadora = p;
        break;
      }
    }
    if (!Ruta_Calculadora.empty()) break;
  }
  if (Ruta_Calculadora.empty()) controles_->Habilita_Menu("mnuCalculadora", false);

  Lee_Ajustes_Numericos();

  // The palette and the character tables are set up last, after the settings have been read.
  propiedades_->Configura_Paleta();
  Tablas_Caracteres = Crea_Tablas_Caracteres();
}

bool Aplicacion::Actualiza_registro() {
  // A thumbnail run would store the thumbnailed file's folder and race with
  // the editors the user has open.
  if (Modo_Miniatura) return false;
  const char16_t sep = regional_->Separador_Decimal();
  Escribe_Valor_Registro("Path", px::utf8_to_utf16(Ruta_Trabajo.string()));
  // Any language base other than Spanish or Chinese is stored as ENG.
  Escribe_Valor_Registro("Lang", Base_Idioma == kBaseEspanol ? u"ESP" : Base_Idioma == kBaseChino ? u"CHS" : u"ENG");
  // The scale is written with the local decimal separator, which is the one Lee_Numero_Local
  // expects when reading it back.
  Escribe_Valor_Registro("Scale", Escribe_Real_Local(Factor_Escala, sep));
  Escribe_Valor_Registro("Reg", A_Texto(Tamano_Rejilla));
  Escribe_Valor_Registro("HelpDraw", A_Texto(Sensibilidad_Ayudas));
  Escribe_Valor_Registro("NCol", A_Texto(Modo_Colores));
  // The result reflects only the save; the results of the individual set calls are not checked.
  return ajustes_archivo_.save(entorno_.Archivo_Ajustes);
}

void Aplicacion::Actualiza_Ruta_MsgFile() {
  msgfile.Ruta_MsgFile = Ruta_Trabajo / "MsgFile.txt";
  // The previous file's date is cleared before Actualiza_MsgFile, so none of it carries over to
  // the new path.
  msgfile.Fecha_MsgFile.reset();
  Actualiza_MsgFile(msgfile);
}

}  // namespace pic
