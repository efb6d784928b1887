// A fresh application on an empty WGD page in widget mode, with the widget
// canvas's controller over recording stand-ins of the main window, the page
// canvas's controller (its Retira_Seleccion and keys) and the widget
// editing's services plugged into the application.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../mainwindow/Banco_Principal.h"
#include "SysString.h"
#include "canvas/Controlador_Lienzo.h"
#include "clipboard/Cortar_Pegar.h"
#include "mainwindow/Modelo_Widgets.h"
#include "render/Vista.h"
#include "widgetedit/Controlador_Widgets.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Redibujo_WGD.h"

namespace pic::prueba {

struct Etiqueta {
  std::u16string leyenda;
  int16_t x = 0, y = 0;
};

// The main window's side of the widget canvas, recording every call; the
// page services act on the application as the main window's do.
struct Lado_Widgets : Ventana_Widgets {
  Aplicacion* app = nullptr;
  Controlador_Lienzo* lienzo = nullptr;
  Modelo_Widgets_Principal* pagina = nullptr;
  std::u16string lbpos[2] = {u"?", u"?"};
  std::map<int32_t, Etiqueta> etiquetas;
  std::vector<std::u16string> panel1;
  std::vector<bool> guardado;
  std::vector<std::pair<float, float>> emergentes;
  int refrescos = 0, focos = 0, paletas = 0, anadidos = 0, retiradas = 0, redibujos = 0, rellenos = 0,
      deshacer = 0, menus = 0;
  bool mantener = false;

  void Selecciona_Widget(Lienzo& l, int32_t i) override { pic::Selecciona_Widget(app->Contexto_WGD(), *this, 0, l, i); }
  void Pon_Label_ID(int32_t i, std::u16string_view t, int16_t x, int16_t y) override {
    etiquetas[i] = {std::u16string(t), x, y};
    if (pagina) pagina->Pon_Label_ID(i, t, x, y);
  }
  void Gestiona_Propiedades_WGT() override { ++rellenos; }
  void Guarda_Deshacer() override {
    ++deshacer;
    app->Guarda_Deshacer(false, false);
  }
  void Actualiza_Menus(Lienzo&) override { ++menus; }
  void Documento_Guardado(bool g) override {
    guardado.push_back(g);
    app->Documento_Guardado(g);
  }
  void Texto_Panel1(std::u16string_view t) override { panel1.emplace_back(t); }
  void Texto_LbPos(int i, std::u16string_view t) override { lbpos[i & 1] = t; }
  void Refresca() override { ++refrescos; }
  void Foco_PicDWG() override { ++focos; }
  void Oculta_Paleta() override { ++paletas; }
  void Menu_Emergente(float x, float y) override { emergentes.emplace_back(x, y); }
  void Anade_Widget() override {
    ++anadidos;
    pic::Anade_Widget(*app);
  }
  void Retira_Seleccion() override {
    ++retiradas;
    lienzo->Retira_Seleccion();
  }
  void Dibuja_WGD(int16_t flag) override {
    ++redibujos;
    pic::Dibuja_WGD(app->Contexto_WGD(), *this, app->PicDWG, flag != 0);
  }
  bool Mantener_Seleccion() const override { return mantener; }
};

// The page canvas controller's window: the widget canvas's side forwarded.
struct Lado_Lienzo : Ventana_Lienzo {
  Aplicacion* app = nullptr;
  Lado_Widgets* widgets = nullptr;
  Controlador_Widgets* ctl = nullptr;
  void Texto_Panel1(std::u16string_view t) override { widgets->Texto_Panel1(t); }
  void Guarda_Deshacer(bool, bool) override { widgets->Guarda_Deshacer(); }
  void Dibuja_WGD(int16_t f) override { widgets->Dibuja_WGD(f); }
  void PicDWG_MouseUp(int16_t b, int16_t s, float x, float y) override { ctl->MouseUp(b, s, x, y); }
  void OptWidget(int16_t i) override {
    if (app->widgets.Plantilla_Widget.Tipo != i) ctl->OptWidget_Click(i);
  }
  void Mueve_Widgets_Seleccionados(float x, float y) override { app->Edicion_Widgets().Mueve_Widgets_Seleccionados(x, y); }
  void Gestiona_Propiedades_WGT() override { widgets->Gestiona_Propiedades_WGT(); }
};

// The widget editing's services as the main window plugs them.
struct Edicion_Prueba : Servicios_Edicion_Widgets {
  Controlador_Widgets* ctl = nullptr;
  Lado_Widgets* lado = nullptr;
  void Gestiona_Propiedades_WGT() override { lado->Gestiona_Propiedades_WGT(); }
  void OptWidget_Click(int16_t i) override { ctl->OptWidget_Click(i); }
  void MouseUp(int16_t b, int16_t s, float x, float y) override { ctl->MouseUp(b, s, x, y); }
  void Mueve_Widgets_Seleccionados(float x, float y) override { ctl->Mueve_Widgets_Seleccionados(x, y); }
};

struct Banco_Widgetedit : Banco {
  Aplicacion& app;
  Modelo_Widgets_Principal modelo_wgd;
  Lado_Widgets lado;
  Lado_Lienzo lado_lienzo;
  Controlador_Lienzo lienzo;
  Controlador_Widgets ctl;
  Edicion_Prueba edicion;

  explicit Banco_Widgetedit(bool def = false)
      : app(Crea()),
        modelo_wgd(app),
        lienzo(app.ctx(), lado_lienzo),
        ctl([this] { return app.Contexto_WGD(); }, app.PicDWG, lado) {
    lado.app = &app;
    lado.lienzo = &lienzo;
    lado.pagina = &modelo_wgd;
    lado_lienzo.app = &app;
    lado_lienzo.widgets = &lado;
    lado_lienzo.ctl = &ctl;
    edicion.ctl = &ctl;
    edicion.lado = &lado;
    lienzo.Pon_Widgets(&app.widgets);
    app.Pon_Edicion_Widgets(&edicion);
    app.servicios().estado = &controles;
    app.Base_Idioma = 0;
    app.Ruta_Documento = def ? u"DEF" : u"WGD";
    app.Modo_INT(def);
    app.Activa_Lienzo(Clase_Lienzo::PicDWG);
    app.vista.Nivel_Zoom = 1;
    app.vista.Factor_Zoom = {1, 1};
    Prepara_Lienzo_WGD(app.widgets, app.Base_Idioma, def ? "DEF" : "WGD");
    lado.Dibuja_WGD(0);
    ctl.OptWidget_Click(0);
    app.Guarda_Deshacer(true, true);
    lado = Limpio(lado);
  }

  // The recording counts back to zero, the links kept.
  static Lado_Widgets Limpio(const Lado_Widgets& l) {
    Lado_Widgets n;
    n.app = l.app;
    n.lienzo = l.lienzo;
    n.pagina = l.pagina;
    n.mantener = l.mantener;
    return n;
  }
  void Olvida() { lado = Limpio(lado); }

  // Zoom level n with its factors on the widget canvas (641 x 433).
  void Zoom(int16_t nivel) {
    app.vista.Nivel_Zoom = nivel;
    Calcula_Factor_Zoom(app.ctx(), app.PicDWG);
  }

  void mueve(float x, float y, int16_t botones = 0, int16_t shift = 0) { ctl.MouseMove(botones, shift, x, y); }
  // A click: a move to the point, a press and a release.
  void clic(float x, float y, int16_t boton = 1, int16_t shift = 0) {
    mueve(x, y, 0, shift);
    ctl.MouseDown(boton, shift, x, y);
    ctl.MouseUp(boton, shift, x, y);
  }
  void suelta(float x, float y, int16_t shift = 0) { ctl.MouseUp(1, shift, x, y); }
  // Press at (x0, y0), the classifying move there, then moves to each point.
  void arrastra(float x0, float y0, std::initializer_list<std::pair<float, float>> puntos, int16_t shift = 0) {
    mueve(x0, y0, 0, shift);
    ctl.MouseDown(1, shift, x0, y0);
    mueve(x0, y0, 1, shift);
    for (const auto& [x, y] : puntos) mueve(x, y, 1, shift);
  }

  // Appends a widget (no redraw).
  int32_t Agrega(int32_t tipo, int32_t x, int32_t y, int32_t sx, int32_t sy, int16_t id = 0) {
    Registro_Widget r{};
    r.Tipo = tipo, r.X = x, r.Y = y, r.SX = sx, r.SY = sy, r.ID = id;
    r.BColor = app.widgets.Colores_Paleta[14];
    r.Marco = 1;
    return app.widgets.Lista_Widgets.add(r);
  }
  void Selecciona(std::initializer_list<int32_t> is) {
    for (int32_t i : is) {
      app.widgets.Lista_Widgets[i].Seleccionado = -1;
      app.widgets.Seleccion_Widgets.add(i);
    }
  }
  Registro_Widget& W(int32_t i) { return app.widgets.Lista_Widgets[i]; }
  std::vector<int32_t> Seleccion() const {
    return {app.widgets.Seleccion_Widgets.begin(), app.widgets.Seleccion_Widgets.end()};
  }

  static std::vector<uint32_t> Pixeles(px::gdi::Canvas& c) {
    std::vector<uint32_t> r;
    r.reserve(static_cast<size_t>(c.Width()) * c.Height());
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x) r.push_back(c.hDC().GetPixel(x, y));
    return r;
  }
  std::vector<uint32_t> Raster() { return Pixeles(app.Raster_DWG()); }

  // The page as a redraw draws it now (handles as the flags say), with
  // `encima` drawn over it and the cross only when the live canvas shows it;
  // the live canvas and state are put back afterwards.
  std::vector<uint32_t> Referencia(const std::function<void(px::gdi::Canvas&)>& encima = {}) {
    px::gdi::Canvas& c = app.Raster_DWG();
    const std::vector<uint32_t> antes = Raster();
    const Estado_Vista vista = app.vista;
    const Estado_Edicion ed = app.edicion;
    const Lado_Widgets copia = lado;
    const int modo = c.DrawMode();
    pic::Dibuja_WGD(app.Contexto_WGD(), lado, app.PicDWG, false);
    if (vista.Cruz_Borrada) {
      app.edicion = ed;
      Dibuja_Cursor(app.ctx(), ed.Posicion_Cursor[1].X, ed.Posicion_Cursor[1].Y, app.PicDWG);
    }
    if (encima) encima(c);
    std::vector<uint32_t> r = Raster();
    size_t k = 0;
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x) c.Image().SetPixel(x, y, antes[k++]);
    c.SetDrawMode(modo);
    app.vista = vista;
    app.edicion = ed;
    lado = copia;
    return r;
  }
};

inline std::u16string Texto(uint32_t h) { return px::sysstr_text(h); }

}  // namespace pic::prueba
