/*
 * Builds the editor as one object and wires its parts together. The constructor makes the
 * application state, the clipboard and the main window, then the parts bound to them. It then
 * plugs its own service objects into the application, and two lambdas into the window's close and
 * activate hooks. The destructor unplugs each of them, so the application (`app_`, destroyed after
 * them) keeps no pointer to them. The other methods answer the application's window interface by
 * reaching the window's controls, and open the text, rename and replace dialogs over the canvas
 * that is active at the time.
 */
#include "Programa_Principal.h"

#include "Dialogo_Reemplazar_Qt.h"

#include <QGuiApplication>
#include <QIcon>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "CanvasWidget.h"
#include "Dialogo_FrmTexto.h"
#include "zkprop/ZkPropertyList.h"
#include "CProperties.h"
#include "Puntero.h"
#include "Piezas_Qt.h"

namespace pic {

void Puntero_Qt::Mueve(int32_t x, int32_t y) { px::ui::mueve_puntero(x, y); }

// Members are built in declaration order, not in list order. `clip_` comes before `portapapeles_`,
// `imagen_lienzo_` and `cortar_pegar_`, whose default initialisers bind `*clip_`. A thumbnail-mode
// run with a thumbnail file gets the clipboard that writes that file. Every other run gets the Qt
// clipboard with its lock file under the data folder.
Programa_Principal::Programa_Principal(Entorno entorno, Linea_Comandos linea, px::MessageBoxHost* caja)
    : app_(std::move(entorno), caja),
      clip_(linea.modo == kModoMiniatura && app_.entorno().Archivo_Miniatura
                ? std::unique_ptr<px::ClipboardService>(
                      std::make_unique<Portapapeles_Miniatura>(*app_.entorno().Archivo_Miniatura))
                : std::make_unique<px::ui::QtClipboard>(app_.entorno().Carpeta_Datos / kArchivoCerrojo)),
      ventana_(app_.Raster_PAN(), app_.Raster_DWG()),
      enlace_(app_, ventana_),
      caja_qt_(&ventana_),
      dibujo_wgd_(app_),
      propiedades_(app_, *this, ventana_),
      vida_(app_, *this, std::move(linea)),
      dialogos_(app_, &ventana_, lanzador_, abridor_),
      abridor_ayuda_(&abridor_),
      ayuda_empaquetado_(app_, ventana_, abridor_ayuda_),
      apertura_qt_(&ventana_, &app_),
      documentos_(app_, vida_, *this, apertura_),
      guardado_(app_, *this, apertura_) {
  // `apertura_` was handed to `documentos_`, `guardado_` and `selectores_` while its target was
  // still null. Pointing it at the Qt services here, before anything calls it, gives them a
  // working target.
  apertura_.s = &apertura_qt_;
  // The desktop entry the windows belong to, and the program's icon.
  QGuiApplication::setDesktopFileName(Es_Modo_INT(vida_.Linea().modo) ? "pictaro15-int" : "pictaro15");
  ventana_.setWindowIcon(Icono_Recurso(QStringLiteral("pictaro15")));
  // The text dialogs reach `app_` and `ventana_` through `p`, so `p` must be set before the object
  // is plugged into the application.
  dialogos_texto_.p = this;
  app_.Pon_Dialogos_Texto(&dialogos_texto_);
  // A thumbnail run never waits on a message: the application's silent box.
  if (!caja && vida_.Linea().modo != kModoMiniatura) app_.Pon_Caja_Mensajes(&caja_qt_);
  app_.Pon_Regional(&regional_);
  app_.Pon_Edicion_Lienzo(&edicion_lienzo_);
  app_.Pon_Modelo_Widgets(&dibujo_wgd_);
  app_.Pon_Propiedades_Entidad(&propiedades_);
  app_.Pon_Fuente_Imagen(&imagenes_);
  app_.Pon_Selector_Simbolo(&selectores_);
  app_.Pon_Empaquetado(&empaquetado_);
  app_.servicios().puntero = &puntero_;
  // `vida_.Cierra()` decides the close: returning false keeps the window open.
  ventana_.Al_Cerrar = [this] { return vida_.Cierra(); };
  ventana_.Al_Activar = [this] { vida_.Activate(); };
}

// Undoes the constructor's plugging, hooks first, so that nothing still reaching the application
// or the window calls into members being destroyed.
Programa_Principal::~Programa_Principal() {
  ventana_.Al_Cerrar = nullptr;
  ventana_.Al_Activar = nullptr;
  app_.servicios().puntero = nullptr;
  app_.Pon_Regional(nullptr);
  app_.Pon_Edicion_Lienzo(nullptr);
  app_.Pon_Modelo_Widgets(nullptr);
  app_.Pon_Propiedades_Entidad(nullptr);
  app_.Pon_Fuente_Imagen(nullptr);
  app_.Pon_Selector_Simbolo(nullptr);
  app_.Pon_Empaquetado(nullptr);
  app_.Pon_Caja_Mensajes(nullptr);
  app_.Pon_Dialogos_Texto(nullptr);
}

// The dialog opens over the canvas of the active class. It is modal, so `Nombre` is read after the
// user has finished with it; it starts as the given name.
std::u16string Programa_Principal::Dialogos_Texto_Qt::frmRenombraTextFile(std::u16string_view nombre) {
  Aplicacion& a = p->app_;
  const Clase_Lienzo clase = a.Lienzo_Activo().clase;
  QWidget* lienzo = clase == Clase_Lienzo::PicDWG ? static_cast<QWidget*>(p->ventana_.PicDWG())
                                                  : static_cast<QWidget*>(p->ventana_.PicPAN());
  Dialogo_RenombraTextFile d(a, &p->ventana_, clase, lienzo);
  d.Nombre = nombre;
  d.Carga();
  d.exec();
  return d.Nombre;
}

// Made on first request and reused afterwards. The callback runs on each opening of the editor and
// shows the text dialog with a writer for the page grid's text row.
Editor_Rejilla* Programa_Principal::Crea_Editor_Unitext() {
  if (!editor_unitext_)
    editor_unitext_ = std::make_unique<Editor_Unitext_Qt>(ventana_, frm_texto_, [this] {
      // Acceptance writes the page grid's text row, which the grid then applies.
      auto escribe = [this](std::u16string_view texto) {
        zkprop::ZkPropertyList* vprop = ventana_.Control_VProp();
        // Without the page grid control, or without that row, the accepted text is dropped.
        if (!vprop) return;
        if (const zkprop::CPropertyRef fila = vprop->core().Properties()->Item(zkprop::Variant(u"46a")))
          fila->SetValue(zkprop::Variant(std::u16string(texto)));
      };
      Dialogo_FrmTexto d(app_, frm_texto_, escribe, &ventana_);
      d.Carga();
      d.Muestra();
    });
  return editor_unitext_.get();
}

// Clearing `CadTexto` and `DeProp` keeps a text left by the grid's editor from showing up as the
// tool's text. A cancel and an empty text both give nothing.
std::optional<std::u16string> Programa_Principal::FrmTexto_Herramienta() {
  frm_texto_.CadTexto.clear();
  frm_texto_.DeProp = false;
  Dialogo_FrmTexto d(app_, frm_texto_, nullptr, &ventana_);
  d.Carga();
  d.Muestra();
  if (frm_texto_.Cancel || frm_texto_.CadTexto.empty()) return std::nullopt;
  return frm_texto_.CadTexto;
}

// Same canvas choice as the rename dialog. The modal run edits `listas` in place.
void Programa_Principal::Dialogos_Texto_Qt::frmReemplazarEMP(Listas_Empaquetado& listas) {
  Aplicacion& a = p->app_;
  const Clase_Lienzo clase = a.Lienzo_Activo().clase;
  QWidget* lienzo = clase == Clase_Lienzo::PicDWG ? static_cast<QWidget*>(p->ventana_.PicDWG())
                                                  : static_cast<QWidget*>(p->ventana_.PicPAN());
  Dialogo_ReemplazarEMP d(a, &p->ventana_, listas, p->apertura_, clase, lienzo);
  d.Carga();
  d.exec();
}

// Passing `nullptr` puts the Qt file dialog and desktop services back.
void Programa_Principal::Pon_Servicios_Apertura(Servicios_Apertura* s) {
  apertura_.s = s ? s : &apertura_qt_;
}

void Programa_Principal::Load() {
  vida_.Load();
  // `Load` draws into the rasters; refreshing afterwards makes the canvases show that drawing.
  ventana_.Refresca_Lienzos();
}

void Programa_Principal::Visible_Item(std::string_view nombre, bool visible) {
  if (QAction* a = ventana_.Item(nombre)) a->setVisible(visible);
}

bool Programa_Principal::Item_Visible(std::string_view nombre) const {
  QAction* a = ventana_.Item(nombre);
  return a && a->isVisible();
}

void Programa_Principal::Marca(std::string_view nombre, bool marcado) { ventana_.Marca(nombre, marcado); }
bool Programa_Principal::Marcado(std::string_view nombre) const { return ventana_.Marcado(nombre); }
void Programa_Principal::Muestra_LbParam(bool visible) { ventana_.LbParam()->setVisible(visible); }

// A tool not offered is both disabled and hidden, so the group cannot choose it.
void Programa_Principal::Ofrece_OptWidget(int i, bool ofrecido) {
  QToolButton* b = ventana_.OptWidget(i);
  b->setEnabled(ofrecido);
  b->setVisible(ofrecido);
}

void Programa_Principal::Elige_OptWidget(int i) { ventana_.OptWidget(i)->setChecked(true); }

// Switches between the page set (PAN canvas, drawing tools, page grid) and the widget set (DWG
// canvas, widget tools, widget grid, help-text list). The vertical scroll bar takes the height of
// the raster now shown.
void Programa_Principal::Muestra_Modo(bool widgets) {
  ventana_.PicPAN()->setVisible(!widgets);
  ventana_.Frame1()->setVisible(!widgets);
  ventana_.Lugar_VProp()->setVisible(!widgets);
  ventana_.PicDWG()->setVisible(widgets);
  ventana_.Frame2()->setVisible(widgets);
  ventana_.Lugar_VPropWGD()->setVisible(widgets);
  ventana_.Label1()->setVisible(widgets);
  ventana_.Cmb_Hlptxt()->setVisible(widgets);
  ventana_.BarraV()->setFixedHeight(widgets ? app_.Raster_DWG().Height() : app_.Raster_PAN().Height());
}

// A number that `Panel` has no label for reads as an empty text.
std::u16string Programa_Principal::Texto_Panel(int numero) const {
  const QLabel* l = ventana_.Panel(numero);
  return l ? l->text().toStdU16String() : std::u16string();
}

void Programa_Principal::Texto_Panel(int numero, std::u16string_view texto) {
  if (QLabel* l = ventana_.Panel(numero)) l->setText(Q(texto));
}

bool Programa_Principal::Panel_Habilitado(int numero) const {
  const QLabel* l = ventana_.Panel(numero);
  return l && l->isEnabled();
}

void Programa_Principal::Traduce_Todo() {
  enlace_.Traduce_Herramientas();
  enlace_.Traduce_Menus();
  enlace_.Traduce_Barra_Herramientas();
  enlace_.Traduce_Cabeceras_Propiedades();
}

// The screen position of the chosen canvas's top-left corner.
void Programa_Principal::Origen_Lienzo(Clase_Lienzo clase, int32_t& x, int32_t& y) const {
  const QWidget* w = clase == Clase_Lienzo::PicDWG ? static_cast<QWidget*>(ventana_.PicDWG())
                                                   : static_cast<QWidget*>(ventana_.PicPAN());
  const QPoint p = w->mapToGlobal(QPoint(0, 0));
  x = p.x();
  y = p.y();
}

void Programa_Principal::Centra_Aviso_Empaquetado(Clase_Lienzo clase) {
  ::pic::Centra_Aviso_Empaquetado(ventana_, clase == Clase_Lienzo::PicDWG ? static_cast<QWidget*>(ventana_.PicDWG())
                                                                         : static_cast<QWidget*>(ventana_.PicPAN()));
}

Editor_Rejilla* Programa_Principal::Crea_Editor_Colores() {
  if (!editor_colores_) editor_colores_ = std::make_unique<Editor_Colores_Qt>(ventana_, app_.Colores_Paleta, app_.Base_Idioma);
  return editor_colores_.get();
}

// `terminado_` is set before `close()`, so it already reads true while the window closes. The
// event loop is left only when the program's entry asked for it.
void Programa_Principal::Termina() {
  terminado_ = true;
  ventana_.close();
  if (Sale_Del_Bucle) QCoreApplication::exit(0);
}

}  // namespace pic
