// The application state: one object that owns the editor core's state (page
// model, canvas editing, view, widget page, text tables, character maps, the
// two canvases and the drawing context over them) and the main window's own
// (settings, paths, document flags, undo stacks, command table), and hands
// them out by reference. Each test makes a fresh one. No Qt.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MessageBoxHost.h"
#include "SettingsStore.h"
#include "gdi/Canvas.h"
#include "mainwindow/Ajustes.h"
#include "mainwindow/Deshacer.h"
#include "mainwindow/Interfaces.h"
#include "mainwindow/Lista_Widgets_Propia.h"
#include "mainwindow/Tabla_Comandos.h"
#include "MsgFile.h"
#include "Mensajes.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "properties/Propiedades_PAN.h"
#include "properties/Propiedades_WGT.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"
#include "render/Fuente_CNC.h"
#include "render/Lienzo.h"
#include "render/Servicios.h"
#include "render/Tablas_Caracteres.h"
#include "widgets/Dibujo_Widgets.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

// Where the program runs: its folders and the settings file. `Entorno_Sistema`
// fills it from the running process; tests give temporary folders.
struct Entorno {
  // The folder of the executable.
  std::filesystem::path Carpeta_Programa;
  // The writable data folder (files the program creates "beside itself").
  std::filesystem::path Carpeta_Datos;
  // The installed read-only data folder (help, DXF template), may not exist.
  std::filesystem::path Carpeta_Instalada;
  // The settings file.
  std::filesystem::path Archivo_Ajustes;
  // The folders searched for the calculator, in order (the PATH).
  std::vector<std::filesystem::path> Rutas_Busqueda;
  // The user's runtime folder ($XDG_RUNTIME_DIR), empty when there is none.
  std::filesystem::path Carpeta_Ejecucion;
  // Where a thumbnail run writes its picture as a PNG file instead of the
  // clipboard ($PX15_THUMBNAIL_FILE, also when empty); nothing when unset.
  std::optional<std::filesystem::path> Archivo_Miniatura;
};

// The running program's folders: the executable's folder from
// /proc/self/exe, the installed data folder ../share/Pictaro15 beside it, the
// data folder (Carpeta_Datos_Programa: beside the program when writable, but
// always the user's when the installed data folder exists), the settings
// file $XDG_CONFIG_HOME/Zerbo/Pictaro15.ini and the PATH.
Entorno Entorno_Sistema();

// The calculators looked for on the PATH, in order of preference.
const std::vector<std::string>& Calculadoras();

class Aplicacion {
  // First, so that the canvases below can wrap them.
  px::gdi::Canvas raster_pan_;
  px::gdi::Canvas raster_dwg_;

 public:
  // Reads the settings file once. `caja` shows every message; without one
  // nothing is shown (No or Ok is answered).
  explicit Aplicacion(Entorno entorno, px::MessageBoxHost* caja = nullptr);
  Aplicacion(const Aplicacion&) = delete;
  Aplicacion& operator=(const Aplicacion&) = delete;
  ~Aplicacion();

  // ---- The editor core's state --------------------------------------------
  Modelo_Pagina modelo;
  Estado_Edicion edicion;
  Estado_Vista vista;
  Pagina_Widgets widgets;
  EstadoMsgFile msgfile;
  ::pic::Tablas_Caracteres Tablas_Caracteres;
  // What the page grid keeps between fills and edits.
  Estado_Propiedades_PAN propiedades_pan;
  // The widget grid's property list for the current selection and what the
  // grid keeps between fills and edits (never part of the page's snapshots).
  Lista_Propiedades_WGT lista_propiedades_wgt;
  Estado_Propiedades_WGT propiedades_wgt;

  px::gdi::Canvas& Raster_PAN() { return raster_pan_; }
  px::gdi::Canvas& Raster_DWG() { return raster_dwg_; }
  Lienzo PicPAN;
  Lienzo PicDWG;
  // The drawing context over all of the above; its Lienzo_Activo is the
  // main window's.
  Contexto_Dibujo& ctx() { return ctx_; }
  Servicios& servicios() { return servicios_; }

  // The active canvas: PicPAN in page mode, PicDWG in widget mode.
  Lienzo& Lienzo_Activo() { return *ctx_.Lienzo_Activo; }
  bool Modo_Widgets() const { return ctx_.Lienzo_Activo->clase == Clase_Lienzo::PicDWG; }
  void Activa_Lienzo(Clase_Lienzo clase);

  // ---- Neighbours and window ----------------------------------------------
  // Each defaults to a stand-in that does nothing; the pointer must outlive
  // the application (nullptr puts the stand-in back).
  void Pon_Edicion_Lienzo(Servicios_Edicion_Lienzo* s);
  void Pon_Propiedades_Entidad(Servicios_Propiedades_Entidad* s);
  void Pon_Modelo_Widgets(Servicios_Modelo_Widgets* s);
  void Pon_Edicion_Widgets(Servicios_Edicion_Widgets* s);
  void Pon_Controles(Controles_Principal* s);
  void Pon_Regional(Configuracion_Regional* s);
  void Pon_Ayuda(Servicios_Ayuda* s);
  void Pon_Documentos(Servicios_Documentos* s);
  void Pon_Selector_Simbolo(Servicios_Selector_Simbolo* s);
  void Pon_Empaquetado(Servicios_Empaquetado* s);
  void Pon_Dialogos_Texto(Servicios_Dialogos_Texto* s);
  void Pon_Caja_Mensajes(px::MessageBoxHost* caja);
  // The image files the widget drawing reads (none by default).
  void Pon_Fuente_Imagen(px::ImageSource* s);
  px::ImageSource& Fuente_Imagen() { return *imagenes_; }
  Servicios_Edicion_Lienzo& Edicion_Lienzo() { return *edicion_lienzo_; }
  Servicios_Propiedades_Entidad& Propiedades_Entidad() { return *propiedades_; }
  Servicios_Modelo_Widgets& Modelo_Widgets() { return *modelo_widgets_; }
  Servicios_Edicion_Widgets& Edicion_Widgets() { return *edicion_widgets_; }
  Controles_Principal& Controles() { return *controles_; }
  const Configuracion_Regional& Regional() const { return *regional_; }
  Servicios_Ayuda& Ayuda() { return *ayuda_; }
  Servicios_Documentos& Documentos() { return *documentos_; }
  Servicios_Selector_Simbolo& Selector_Simbolo() { return *selector_simbolo_; }
  Servicios_Empaquetado& Empaquetado() { return *empaquetado_; }
  Servicios_Dialogos_Texto& Dialogos_Texto() { return *dialogos_texto_; }

  // The message context of every message: the box, Base_Idioma and
  // Ruta_Documento as they are now (valid until Ruta_Documento changes).
  ContextoMensajes Mensajes() const;
  // The references every widget drawing operation works with, over this
  // application's own state (valid while Ruta_Documento stays the same).
  Contexto_Widgets Contexto_WGD();

  Tabla_Comandos Comandos;

  // ---- Settings and paths --------------------------------------------------
  std::array<uint32_t, 32> Colores_Paleta;
  int16_t Base_Idioma = 10000;
  float Factor_Escala = kEscalaDefecto;
  int16_t Tamano_Rejilla = kRejillaDefecto;
  int16_t Sensibilidad_Ayudas = kSensibilidadDefecto;
  int16_t Modo_Colores = kModoColoresDefecto;
  int16_t Modo_Colores_Archivo = kModoColoresDefecto;
  bool Seleccion_Inteligente = false;
  bool Captura_Lienzo = false;

  std::u16string Titulo_Aplicacion;
  std::filesystem::path Ruta_Trabajo;      // no trailing separator ("/" stays "/")
  std::filesystem::path Ruta_Ayuda;
  std::filesystem::path Ruta_Intercambio;
  std::filesystem::path Ruta_Plantilla_DXF;
  std::filesystem::path Ruta_Calculadora;  // empty: none found
  std::filesystem::path Ruta_Transferencia_PAN;
  std::filesystem::path Ruta_Transferencia_WGD;

  // ---- Document and run ----------------------------------------------------
  // The open document's path, or "PAN", "SIM", "WGD", "DEF", "DXF".
  std::u16string Ruta_Documento;
  // Ruta_Documento as a file-system path (UTF-8).
  std::string Ruta_Documento_Bytes() const;
  // The open document has no unsaved changes. In widget mode this is the
  // widget page's flag, in page mode the page's.
  bool Documento_Guardado() const;
  void Documento_Guardado(bool guardado);
  // DEF pages: kept in the widget model, which reads it.
  bool Modo_INT() const { return widgets.Modo_INT; }
  void Modo_INT(bool v) { widgets.Modo_INT = v; }
  bool Modo_Miniatura = false;
  // A thumbnail run's document could not be read (refused, blank, nothing
  // of it read): the run leaves no picture.
  bool Miniatura_Sin_Documento = false;
  bool Abrir_Al_Iniciar = false;
  int16_t Contexto_Foco = 0;
  // The last help request opened its page.
  bool Ventana_Ayuda = false;
  int32_t Pagina_Codigos = 0;
  // The last reading failed or was refused (its callers test and clear it).
  bool Error_Carga = false;
  // The file read was given a numbered name that the open command saves.
  bool Renombrado_Carga = false;
  // A symbol preview read a 32-colour symbol in a 16-colour editor.
  bool Simbolo_Color_Incompatible = false;
  // The symbol tool's choice read no symbol (the select tool is chosen).
  bool Simbolo_No_Insertado = false;
  // While a widget paste chooses the select tool: the widget tool choice
  // keeps the selection.
  bool Mantener_Seleccion = false;
  // The path a save writes to, and the previous page reference of the
  // widget windows' parent numbers (set by the renaming save of the open).
  std::u16string Ruta_Guardado;
  std::u16string NumPadreAnt;

  const Entorno& entorno() const { return entorno_; }

  // ---- Settings store ------------------------------------------------------
  // The stored value of a name ("Path", "Lang", "Scale", "Reg", "HelpDraw",
  // "NCol"), cut at its first NUL; nothing when not stored.
  std::optional<std::u16string> Lee_Valor_Registro(std::string_view nombre) const;
  // Stores a value in memory (written to the file by Actualiza_registro);
  // false when it cannot be kept.
  bool Escribe_Valor_Registro(std::string_view nombre, std::u16string_view valor);

  // Fills the settings and paths at start and configures the palette popup
  // and the character maps. A folder that cannot be created leaves the other
  // steps to run with their defaults. In thumbnail mode nothing is created.
  void Inicializa_Configuracion();
  // Reads "Scale", "Reg", "HelpDraw" and "NCol" into their settings.
  void Lee_Ajustes_Numericos();
  // Stores the six values and writes the settings file (not in thumbnail
  // mode). True when the file was written.
  bool Actualiza_registro();
  // The text file follows the working folder.
  void Actualiza_Ruta_MsgFile();
  // The help file of the current language.
  void Actualiza_Ruta_Ayuda();
  // The locale's decimal separator, as text.
  std::u16string Separador_Decimal() const;

  // ---- Copy buffers --------------------------------------------------------
  // Filled by copy and cut, exchanged with the other running editors by
  // Portapapeles_Principal; element 0 blank, the counts are the lists'.
  px::List1<Entidad> Portapapeles_Entidades;
  Lista_Widgets_Propia Portapapeles_Widgets;

  // ---- Undo and redo -------------------------------------------------------
  // Ini false records the current document of the active mode; Ini true
  // resets that mode's stacks, with `abrir` the current document as base.
  void Guarda_Deshacer(bool Ini, bool abrir);
  void Deshacer_cambio();
  void Rehacer_cambio();
  bool Deshacer_Habilitado() const { return deshacer_habilitado_; }
  bool Rehacer_Habilitado() const { return rehacer_habilitado_; }
  const Pilas<Instantanea_PAN>& Pilas_PAN() const { return pilas_pan_; }
  const Pilas<Instantanea_WGD>& Pilas_WGD() const { return pilas_wgd_; }
  // Frees every snapshot (both modes) and disables undo and redo.
  void Libera_Deshacer();

 private:
  class Ajustes;
  class Textos;

  void Habilita_Deshacer(bool h);
  void Habilita_Rehacer(bool h);
  void Toma_Instantanea(Instantanea_PAN& s) const;
  void Toma_Instantanea(Instantanea_WGD& s) const;
  void Restaura(const Instantanea_PAN& s);
  void Restaura(const Instantanea_WGD& s);
  std::filesystem::path Busca_Recurso(const std::filesystem::path& relativa) const;
  std::filesystem::path Carpeta_Datos_Efectiva() const;

  Entorno entorno_;
  px::SettingsStore ajustes_archivo_;
  Fuente_CNC fuente_;

  std::unique_ptr<Ajustes> ajustes_;
  std::unique_ptr<Textos> textos_;
  Servicios servicios_;
  Contexto_Dibujo ctx_;

  px::SilentMessageBox caja_muda_;
  px::MessageBoxHost* caja_;
  Servicios_Edicion_Lienzo nulo_edicion_lienzo_;
  Servicios_Propiedades_Entidad nulo_propiedades_;
  Servicios_Modelo_Widgets nulo_modelo_widgets_;
  Servicios_Edicion_Widgets nulo_edicion_widgets_;
  Controles_Principal nulo_controles_;
  Configuracion_Regional nulo_regional_;
  Servicios_Ayuda nulo_ayuda_;
  Servicios_Edicion_Lienzo* edicion_lienzo_ = &nulo_edicion_lienzo_;
  Servicios_Propiedades_Entidad* propiedades_ = &nulo_propiedades_;
  Servicios_Modelo_Widgets* modelo_widgets_ = &nulo_modelo_widgets_;
  Servicios_Edicion_Widgets* edicion_widgets_ = &nulo_edicion_widgets_;
  Controles_Principal* controles_ = &nulo_controles_;
  Configuracion_Regional* regional_ = &nulo_regional_;
  Servicios_Ayuda* ayuda_ = &nulo_ayuda_;
  Servicios_Documentos nulo_documentos_;
  Servicios_Documentos* documentos_ = &nulo_documentos_;
  Servicios_Selector_Simbolo nulo_selector_simbolo_;
  Servicios_Selector_Simbolo* selector_simbolo_ = &nulo_selector_simbolo_;
  px::NoImageSource nula_imagen_;
  px::ImageSource* imagenes_ = &nula_imagen_;
  Memoria_Dibujo_Widgets memoria_widgets_;
  Servicios_Empaquetado nulo_empaquetado_;
  Servicios_Empaquetado* empaquetado_ = &nulo_empaquetado_;
  Servicios_Dialogos_Texto nulo_dialogos_texto_;
  Servicios_Dialogos_Texto* dialogos_texto_ = &nulo_dialogos_texto_;

  bool documento_guardado_pan_ = true;
  bool deshacer_habilitado_ = false;
  bool rehacer_habilitado_ = false;
  Pilas<Instantanea_PAN> pilas_pan_;
  Pilas<Instantanea_WGD> pilas_wgd_;
  Pagina Pagina_Inicial_PAN;
  Registro_Widget_Propio Pagina_Inicial_WGD;
};

}  // namespace pic
