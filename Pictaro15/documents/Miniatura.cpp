/*
 * Runs the application with Programa_Miniatura as its own window, state and controls services. It
 * provides canvas editing, widget editing, menu-item visibility and check marks, and five status
 * panels. The constructor hands these parts to the Aplicacion, the run is Load followed by Cierra,
 * and the destructor takes every hand-off back. Clipboard images go to the thumbnail file named in
 * the environment.
 */
#include "documents/Miniatura.h"

#include "clipboard/Cortar_Pegar.h"
#include "clipboard/Insercion_Simbolo.h"
#include "mainwindow/Tabla_Menus.h"
#include "page/Transformar.h"
#include "widgetedit/Seleccion_Widgets.h"

namespace pic {

// ---- The canvases' editing ------------------------------------------------------

Programa_Miniatura::Edicion_Lienzo::Edicion_Lienzo(Aplicacion& app) : app_(app), ctl_(app.ctx(), *this) {
  // The canvas controller works on the application's widget list.
  ctl_.Pon_Widgets(&app.widgets);
}

// Only PicPAN (slot 0) and PicDWG (slot 1) have a pending drawing; every other canvas has none.
bool Programa_Miniatura::Edicion_Lienzo::Dibujo_Pendiente(Clase_Lienzo clase) const {
  if (clase == Clase_Lienzo::PicPAN) return app_.edicion.Dibujo_Pendiente[0];
  if (clase == Clase_Lienzo::PicDWG) return app_.edicion.Dibujo_Pendiente[1];
  return false;
}

void Programa_Miniatura::Edicion_Lienzo::MouseUp(Lienzo& lienzo, int16_t boton, int16_t shift, float x, float y) {
  // A release on any other class of canvas is ignored.
  if (lienzo.clase == Clase_Lienzo::PicPAN) ctl_.MouseUp(boton, shift, x, y);
  if (lienzo.clase == Clase_Lienzo::PicDWG) PicDWG_MouseUp(boton, shift, x, y);
}

bool Programa_Miniatura::Edicion_Lienzo::Gira_Seleccion(int16_t modo, float angulo) {
  return pic::Gira_Seleccion(app_.ctx(), modo, angulo, app_.Factor_Escala);
}

bool Programa_Miniatura::Edicion_Lienzo::Voltea_Seleccion(bool horizontal) {
  // Horizontal is passed to the page code as mode -1, and vertical as 0.
  return pic::Voltea_Seleccion(app_.ctx(), horizontal ? -1 : 0);
}

void Programa_Miniatura::Edicion_Lienzo::Borra_Widgets_Seleccionados() { pic::Borra_Widgets_Seleccionados(app_); }

bool Programa_Miniatura::Edicion_Lienzo::Insertar_simbolo() { return pic::Insertar_simbolo(app_); }

Programa_Miniatura::Edicion_Widgets::Edicion_Widgets(Aplicacion& app)
    : app_(app), pagina_(app), ctl_([&app] { return app.Contexto_WGD(); }, app.PicDWG, *this) {}

bool Programa_Miniatura::Edicion_Widgets::Autoriza_Movimiento_WGD(int16_t direccion,
                                                                  const px::List1<Registro_Widget>& propuesta) {
  return pic::Autoriza_Movimiento_WGD(app_.Contexto_WGD(), direccion, propuesta);
}

void Programa_Miniatura::Edicion_Widgets::Anade_Widget() { pic::Anade_Widget(app_); }

// ---- The run --------------------------------------------------------------------

Programa_Miniatura::Programa_Miniatura(Entorno entorno, Linea_Comandos linea, Configuracion_Regional& regional,
                                       px::ImageSource& imagenes)
    : app_(std::move(entorno), nullptr),
      clip_(app_.entorno().Archivo_Miniatura.value_or(std::filesystem::path())),
      vida_(app_, *this, std::move(linea)),
      documentos_(app_, vida_, *this, apertura_) {
  // The window's items start as the menu table has them.
  for (const Item_Menu& i : Tabla_Menus())
    if (!i.separador()) visibles_.emplace(std::string(i.nombre), !i.oculto());
  // These hand-offs are undone in reverse order by the destructor, so the application keeps no
  // pointer to this object.
  app_.Pon_Regional(&regional);
  app_.Pon_Edicion_Lienzo(&edicion_lienzo_);
  app_.Pon_Edicion_Widgets(&edicion_widgets_);
  app_.Pon_Modelo_Widgets(&dibujo_wgd_);
  app_.Pon_Fuente_Imagen(&imagenes);
  app_.Pon_Controles(this);
  Servicios& s = app_.servicios();
  s.ventana = this;
  s.estado = this;
}

Programa_Miniatura::~Programa_Miniatura() {
  Servicios& s = app_.servicios();
  s.ventana = nullptr;
  s.estado = nullptr;
  app_.Pon_Controles(nullptr);
  app_.Pon_Fuente_Imagen(nullptr);
  app_.Pon_Modelo_Widgets(nullptr);
  app_.Pon_Edicion_Widgets(nullptr);
  app_.Pon_Edicion_Lienzo(nullptr);
  app_.Pon_Regional(nullptr);
}

void Programa_Miniatura::Ejecuta() {
  // Load and then Cierra, with nothing run in between.
  vida_.Load();
  vida_.Cierra();
}

void Programa_Miniatura::Visible_Item(std::string_view nombre, bool visible) {
  // Only names from the menu table are stored; other names are ignored.
  if (auto it = visibles_.find(nombre); it != visibles_.end()) it->second = visible;
}

bool Programa_Miniatura::Item_Visible(std::string_view nombre) const {
  const auto it = visibles_.find(nombre);
  return it != visibles_.end() && it->second;
}

void Programa_Miniatura::Marca(std::string_view nombre, bool marcado) {
  // Only items known from the menu table can be checked.
  if (visibles_.find(nombre) == visibles_.end()) return;
  marcados_.insert_or_assign(std::string(nombre), marcado);
}

bool Programa_Miniatura::Marcado(std::string_view nombre) const {
  const auto it = marcados_.find(nombre);
  return it != marcados_.end() && it->second;
}

// Choosing the button of another tool runs that tool's choice; the chosen
// one's button stays as it is.
void Programa_Miniatura::Elige_OptWidget(int i) {
  // A negative index, or the tool already chosen, does nothing.
  if (i < 0 || i == widget_elegido_) return;
  widget_elegido_ = i;
  app_.Edicion_Widgets().OptWidget_Click(static_cast<int16_t>(i));
}

std::u16string Programa_Miniatura::Texto_Panel(int numero) const {
  // Panels are numbered 1 to 5 and stored at indices 0 to 4. Outside that range the text is empty,
  // the panel reads as disabled, and changes are ignored.
  return numero >= 1 && numero <= 5 ? paneles_[numero - 1] : std::u16string();
}

void Programa_Miniatura::Texto_Panel(int numero, std::u16string_view texto) {
  if (numero >= 1 && numero <= 5) paneles_[numero - 1] = texto;
}

bool Programa_Miniatura::Panel_Habilitado(int numero) const {
  return numero >= 1 && numero <= 5 && panel_habilitado_[numero - 1];
}

void Programa_Miniatura::Habilita_Panel(int numero, bool habilitado) {
  if (numero >= 1 && numero <= 5) panel_habilitado_[numero - 1] = habilitado;
}

void Programa_Miniatura::OptDibujo_Click(int16_t herramienta, bool marca_boton) {
  app_.Edicion_Lienzo().OptDibujo_Click(herramienta, marca_boton);
}

void Programa_Miniatura::Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) {
  app_.Edicion_Lienzo().Selecciona_Entidad(lienzo, indice, simbolo_entero);
}

int Ejecuta_Miniatura(Entorno entorno, Linea_Comandos linea, Configuracion_Regional& regional,
                      px::ImageSource& imagenes) {
  // Always returns 0, whatever the run did.
  Programa_Miniatura programa(std::move(entorno), std::move(linea), regional, imagenes);
  programa.Ejecuta();
  return 0;
}

}  // namespace pic
