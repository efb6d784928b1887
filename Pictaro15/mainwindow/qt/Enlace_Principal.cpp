/*
 * Connects the Qt main window to the application core. The constructor registers this link as the
 * application's controls and as the window, status bar and both scroll bars in its services, and
 * it installs the window's command, toolbar, status-panel and widget-tool hooks. Each hook runs
 * its action on the application and then refreshes the canvases, and commands and toolbar buttons
 * first commit any grid value still being typed. The other methods forward core requests to
 * Principal's menus, panels, labels and canvases, and they read captions and document data from
 * the application at each call.
 */
#include "Enlace_Principal.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "CanvasWidget.h"

#include "mainwindow/Despacho_Principal.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

// Rango sets only the maximum; the scroll bar's minimum is left as it is.
void Barra_Qt::Visible(bool visible) { barra_->setVisible(visible); }
void Barra_Qt::Posicion(int32_t valor) { barra_->setValue(valor); }
void Barra_Qt::Rango(int32_t valor) { barra_->setMaximum(valor); }
int32_t Barra_Qt::Rango() const { return barra_->maximum(); }

Enlace_Principal::Enlace_Principal(Aplicacion& app, Principal& ventana)
    : app_(app), ventana_(ventana), barra_h_(ventana.BarraH()), barra_v_(ventana.BarraV()) {
  app_.Pon_Controles(this);
  Servicios& s = app_.servicios();
  s.ventana = this;
  s.estado = this;
  s.barra_h = &barra_h_;
  s.barra_v = &barra_v_;
  // What a command draws on a raster shows once it has run. A command chosen
  // (a menu item, its shortcut, a toolbar button) runs on the document with
  // the value being typed into a grid already in it; a menu opening is no
  // command.
  ventana_.Al_Comando = [this](std::string_view n) {
    // The commit is skipped when the name is a menu being opened, so opening a menu leaves a
    // grid's edit in place; the name still goes to the command table.
    if (!ventana_.Menu(n)) Confirma_Edicion_Rejillas();
    app_.Comandos.Ejecuta(n);
    ventana_.Refresca_Lienzos();
  };
  ventana_.Al_Boton = [this](std::string_view k) {
    Confirma_Edicion_Rejillas();
    Toolbar1_ButtonClick(app_, k);
    ventana_.Refresca_Lienzos();
  };
  ventana_.Al_Panel = [this](std::string_view k) {
    // The panel action is told whether the mnuRejilla menu item is currently checked.
    Pulsa_Panel_Estado(app_, k, ventana_.Marcado("mnuRejilla"));
    ventana_.Refresca_Lienzos();
  };
  ventana_.Al_OptWidget = [this](int i) {
    app_.Edicion_Widgets().OptWidget_Click(static_cast<int16_t>(i));
    ventana_.Refresca_Lienzos();
  };
}

Enlace_Principal::~Enlace_Principal() {
  ventana_.Al_Comando = nullptr;
  ventana_.Al_Boton = nullptr;
  ventana_.Al_Panel = nullptr;
  ventana_.Al_OptWidget = nullptr;
  Servicios& s = app_.servicios();
  // Each slot is cleared only if it still points at this link, so destroying this link does not
  // unplug a link that was registered later.
  if (s.ventana == this) s.ventana = nullptr;
  if (s.estado == this) s.estado = nullptr;
  if (s.barra_h == &barra_h_) s.barra_h = nullptr;
  if (s.barra_v == &barra_v_) s.barra_v = nullptr;
  app_.Pon_Controles(nullptr);
}

void Enlace_Principal::Confirma_Edicion_Rejillas() {
  const QWidget* foco = QApplication::focusWidget();
  for (zkprop::ZkPropertyList* rejilla : {ventana_.Control_VProp(), ventana_.Control_VPropWGD()}) {
    // A grid is committed only when the focused widget lies inside it and its core has an editor
    // open; with no focused widget at all, neither grid is touched.
    if (!rejilla || !foco || !rejilla->isAncestorOf(foco) || !rejilla->core().ActiveEditor()) continue;
    rejilla->core().CommitActiveEditor(true);
  }
}

// Builds a fresh snapshot on each call, so the caption procedures see the language, title, path,
// code page and mode as they are now.
Datos_Leyendas Enlace_Principal::Leyendas() const {
  Datos_Leyendas d;
  d.Base_Idioma = app_.Base_Idioma;
  d.Titulo_Aplicacion = app_.Titulo_Aplicacion;
  d.Ruta_Documento = app_.Ruta_Documento;
  d.Modo_INT = app_.Modo_INT();
  d.Pagina_Codigos = app_.Pagina_Codigos;
  return d;
}

void Enlace_Principal::Traduce_Herramientas() { ventana_.Traduce_Herramientas(Leyendas()); }
void Enlace_Principal::Traduce_Menus() { ventana_.Traduce_Menus(Leyendas()); }
void Enlace_Principal::Traduce_Barra_Herramientas() { ventana_.Traduce_Barra_Herramientas(Leyendas()); }
void Enlace_Principal::Traduce_Cabeceras_Propiedades() { ventana_.Traduce_Cabeceras_Propiedades(Leyendas()); }

void Enlace_Principal::Habilita_Menu(std::string_view nombre, bool habilitado) {
  ventana_.Habilita(nombre, habilitado);
}
void Enlace_Principal::Estado_Deshacer(bool habilitado) { ventana_.Habilita("mnuDeshacer", habilitado); }
void Enlace_Principal::Estado_Rehacer(bool habilitado) { ventana_.Habilita("mnuRehacer", habilitado); }
void Enlace_Principal::Etiquetas_ID(int32_t n) { ventana_.Etiquetas_ID(n); }

void Enlace_Principal::Texto_Panel1(std::u16string_view texto) {
  Principal::Pon_Texto(ventana_.Panel(1), texto);
}

void Enlace_Principal::Texto_Aviso_Empaquetado(std::u16string_view texto) {
  QLabel* l = ventana_.lblMsg();
  l->setText(QString::fromUtf16(texto.data(), static_cast<qsizetype>(texto.size())));
  // repaint paints at once instead of waiting for the event loop, so the message appears even
  // while the caller keeps the thread busy.
  l->repaint();
}

void Enlace_Principal::Actualiza_Menus(Lienzo& lienzo) {
  ventana_.Aplica_Menus(pic::Actualiza_Menus(app_, &lienzo, Rejilla_Visible()));
}

void Enlace_Principal::Marca_Menu(std::string_view nombre, bool marcado) { ventana_.Marca(nombre, marcado); }
bool Enlace_Principal::Menu_Marcado(std::string_view nombre) const { return ventana_.Marcado(nombre); }
void Enlace_Principal::Habilita_Panel(int numero, bool habilitado) { ventana_.Habilita_Panel(numero, habilitado); }
int32_t Enlace_Principal::Numero_Label_ID() const { return ventana_.Numero_Label_ID(); }
void Enlace_Principal::Muestra_Label_ID(int32_t i, bool visible) {
  if (QLabel* l = ventana_.Label_ID(i)) l->setVisible(visible);
}
void Enlace_Principal::Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) {
  QLabel* l = ventana_.Label_ID(i);
  if (!l) return;
  ventana_.Leyenda_Label_ID(i, leyenda);
  // The labels are children of the canvas window: its scale origin is the scroll position.
  const px::gdi::Canvas& c = app_.Raster_DWG();
  // Document coordinates become window coordinates by subtracting the canvas scale origin: a label
  // at 500, 300 with ScaleLeft 120 and ScaleTop 40 lands at 380, 260.
  l->move(static_cast<int>(izquierda - c.ScaleLeft()), static_cast<int>(arriba - c.ScaleTop()));
}
void Enlace_Principal::Refresca_Lienzo(Lienzo& lienzo) {
  // Only the two known canvas classes are refreshed; a canvas of any other class is ignored.
  if (lienzo.clase == Clase_Lienzo::PicPAN) ventana_.PicPAN()->refresh();
  if (lienzo.clase == Clase_Lienzo::PicDWG) ventana_.PicDWG()->refresh();
}

std::u16string Enlace_Principal::Titulo_Aplicacion() const { return app_.Titulo_Aplicacion; }
void Enlace_Principal::Pone_Titulo(std::u16string_view titulo) { ventana_.Pone_Titulo(titulo); }
void Enlace_Principal::Titulo_Ventana(std::u16string_view clase) { ventana_.Titulo_Ventana(clase, Leyendas()); }
std::u16string Enlace_Principal::Ruta_Documento() const { return app_.Ruta_Documento; }
void Enlace_Principal::Documento_Guardado(bool guardado) { app_.Documento_Guardado(guardado); }
bool Enlace_Principal::Es_Ventana_Activa() const { return ventana_.isActiveWindow(); }
// With no canvas argument the menus are updated for the application's PicPAN canvas.
void Enlace_Principal::Actualiza_Menus() { Actualiza_Menus(app_.PicPAN); }
void Enlace_Principal::Actualiza_Menus_Lienzo(Lienzo& lienzo) { Actualiza_Menus(lienzo); }

void Enlace_Principal::OptDibujo_Click(int16_t herramienta, bool marca_boton) {
  app_.Edicion_Lienzo().OptDibujo_Click(herramienta, marca_boton);
}

void Enlace_Principal::Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) {
  app_.Edicion_Lienzo().Selecciona_Entidad(lienzo, indice, simbolo_entero);
}

// The grid and forced-coordinate switches are read from whether status panels 2 and 3 are enabled,
// not from a separate flag.
bool Enlace_Principal::Rejilla_Visible() const { return ventana_.Panel(2)->isEnabled(); }
bool Enlace_Principal::Coordenadas_Forzadas() const { return ventana_.Panel(3)->isEnabled(); }
void Enlace_Principal::Texto_Coordenadas(std::u16string_view texto) {
  Principal::Pon_Texto(ventana_.Panel(4), texto);
}

}  // namespace pic
