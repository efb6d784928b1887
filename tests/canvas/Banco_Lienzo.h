// A page canvas with its editing controller, recording stand-ins of the main
// window's side, scripted pointer input, and the reference image of the page
// as a full redraw leaves it.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Servicios_Prueba.h"
#include "canvas/Controlador_Lienzo.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Vista.h"

namespace pic::prueba {

// The main window's side of the canvas editing, recording every call; the
// dialogs and popups answer from scripted values.
struct Lado_Ventana : Ventana_Lienzo {
  std::vector<std::u16string> panel1;
  std::u16string lbpos[2] = {u"?", u"?"};
  int refrescos = 0;
  int deshacer = 0;
  std::vector<int16_t> propiedades;
  int vprop = 0;
  std::vector<bool> paleta;
  std::vector<int16_t> focos;
  int foco_pan = 0;
  std::vector<std::pair<float, float>> menus_pan;
  std::vector<std::pair<float, float>> menus_poli;
  std::vector<Menu_Variantes> menus_htas;
  std::vector<int16_t> marcados;
  std::vector<std::pair<int16_t, bool>> mostrados;
  std::vector<bool> temporizador;
  int simbolos = 0;
  int textos = 0;
  // Releases of the widget canvas: (button, shift, x, y).
  std::vector<std::array<float, 4>> sueltas_dwg;

  // Scripted answers.
  std::function<bool()> al_simbolo = [] { return false; };
  std::optional<std::u16string> texto;
  int respuesta_htas = 0;
  Respuesta_Poli respuesta_poli = Respuesta_Poli::Ninguna;

  void Texto_Panel1(std::u16string_view t) override { panel1.emplace_back(t); }
  void Texto_LbPos(int i, std::u16string_view t) override { lbpos[i & 1] = t; }
  void Refresca(Lienzo&) override { ++refrescos; }
  void Guarda_Deshacer(bool, bool) override { ++deshacer; }
  void Gestiona_Propiedades_PAN(int16_t& t) override { propiedades.push_back(t); }
  void Refresca_VProp() override { ++vprop; }
  void Muestra_Paleta(bool v) override { paleta.push_back(v); }
  void Contexto_Foco(int16_t c) override { focos.push_back(c); }
  bool Insertar_simbolo() override {
    ++simbolos;
    return al_simbolo();
  }
  std::optional<std::u16string> FrmTexto() override {
    ++textos;
    return texto;
  }
  void Menu_Emergente_PAN(float x, float y) override { menus_pan.emplace_back(x, y); }
  Respuesta_Poli Menu_Poli(float x, float y) override {
    menus_poli.emplace_back(x, y);
    return respuesta_poli;
  }
  int Menu_Herramientas(const Menu_Variantes& m) override {
    menus_htas.push_back(m);
    return respuesta_htas;
  }
  void Marca_Boton(int16_t i) override { marcados.push_back(i); }
  void Muestra_Boton(int16_t i, bool v) override { mostrados.emplace_back(i, v); }
  void Temporizador(bool a) override { temporizador.push_back(a); }
  void Foco_PicPAN() override { ++foco_pan; }
  void PicDWG_MouseUp(int16_t b, int16_t s, float x, float y) override {
    sueltas_dwg.push_back({static_cast<float>(b), static_cast<float>(s), x, y});
    widgets.push_back("MouseUp(" + std::to_string(b) + "," + std::to_string(s) + "," + std::to_string(int(x)) + "," +
                      std::to_string(int(y)) + ")");
  }

  // The palette frame, help and the rest of the widget canvas's side.
  bool paleta_visible = false;
  std::vector<int16_t> ayudas;
  std::vector<std::string> widgets;
  void Muestra_Ayuda(int16_t n) override { ayudas.push_back(n); }
  bool Paleta_Visible() const override { return paleta_visible; }
  void Dibuja_WGD(int16_t f) override { widgets.push_back("Dibuja_WGD(" + std::to_string(f) + ")"); }
  void OptWidget(int16_t i) override { widgets.push_back("OptWidget(" + std::to_string(i) + ")"); }
  void Gestiona_Propiedades_WGT() override { widgets.push_back("Gestiona_Propiedades_WGT"); }
  void Borra_Widgets_Seleccionados() override { widgets.push_back("Borra_Widgets_Seleccionados"); }
  void Mueve_Widgets_Seleccionados(float x, float y) override {
    widgets.push_back("Mueve_Widgets(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ")");
  }
};

struct Puntero : Puntero_Sistema {
  std::vector<std::pair<int32_t, int32_t>> puntos;
  void Mueve(int32_t x, int32_t y) override { puntos.emplace_back(x, y); }
};

// The main window forwards the tool choice and the handles to the controller.
struct Ventana_Reenvia : Ventana {
  Controlador_Lienzo* ctl = nullptr;
  void OptDibujo_Click(int16_t h, bool marca) override {
    Ventana::OptDibujo_Click(h, marca);
    if (ctl) ctl->OptDibujo_Click(h);
  }
  void Selecciona_Entidad(Lienzo& l, int32_t i, bool s) override {
    Ventana::Selecciona_Entidad(l, i, s);
    if (ctl) ctl->Selecciona_Entidad(0, 0, 0, 0, l, i, s);
  }
};

struct Banco_Lienzo : Banco {
  Puntero puntero;
  Lado_Ventana lado;
  Ventana_Reenvia principal;
  Controlador_Lienzo ctl{ctx, lado};

  Banco_Lienzo() {
    servicios.puntero = &puntero;
    servicios.ventana = &principal;
    principal.ctl = &ctl;
    // A cancelled symbol choice: the picker chooses the select tool.
    lado.al_simbolo = [this] {
      lado.marcados.push_back(0);
      ctl.OptDibujo_Click(0);
      return false;
    };
  }

  // A pointer move to canvas point (x, y) with the buttons held.
  void mueve(float x, float y, int16_t botones = 0, int16_t shift = 0) { ctl.MouseMove(botones, shift, x, y); }
  // A click: a move to the point, press and release of the button.
  void clic(float x, float y, int16_t boton = kBotonIzquierdo, int16_t shift = 0) {
    mueve(x, y, 0, shift);
    ctl.MouseDown(boton, shift, x, y);
    ctl.MouseUp(boton, shift, x, y);
  }
  // Press at (x, y) and the classifying move there (a drag's first step).
  void empieza(float x, float y) {
    mueve(x, y);
    ctl.MouseDown(kBotonIzquierdo, 0, x, y);
    mueve(x, y, kBotonIzquierdo);
  }
  void suelta(float x, float y) { ctl.MouseUp(kBotonIzquierdo, 0, x, y); }
  // A right click: a move to the point, press and release of the right button.
  void derecho(float x, float y) {
    mueve(x, y);
    ctl.MouseDown(kBotonDerecho, 0, x, y);
    ctl.MouseUp(kBotonDerecho, 0, x, y);
  }
  // A left drag from (x0, y0) to (x1, y1): the first move with the button
  // held at the press point (a band's anchor), then `pasos` moves.
  void arrastra(float x0, float y0, float x1, float y1, int pasos = 1, int16_t shift = 0) {
    mueve(x0, y0, 0, shift);
    ctl.MouseDown(kBotonIzquierdo, shift, x0, y0);
    mueve(x0, y0, kBotonIzquierdo, shift);
    for (int k = 1; k <= pasos; ++k)
      mueve(x0 + (x1 - x0) * k / pasos, y0 + (y1 - y0) * k / pasos, kBotonIzquierdo, shift);
    ctl.MouseUp(kBotonIzquierdo, shift, x1, y1);
  }

  // The page as a full redraw draws it on a second canvas of the same scale,
  // with the cross as the current flags draw it, or none while it is off the
  // canvas.
  std::vector<uint32_t> referencia() { return referencia({}); }

  // The same, with `encima` drawn on the page before the cross: what a test
  // expects on top of the page (segments still pending, XOR previews).
  std::vector<uint32_t> referencia(const std::function<void(Contexto_Dibujo&, Lienzo&)>& encima) {
    Modelo_Pagina m2 = modelo;
    Estado_Vista v2 = vista;
    Estado_Edicion e2 = edicion;
    Ventana_Reenvia w2;
    Lado_Ventana l2;
    Servicios s2 = servicios;
    s2.ventana = &w2;
    s2.estado = nullptr;
    px::gdi::Canvas c2{canvas.Width(), canvas.Height()};
    c2.SetScaleLeft(canvas.ScaleLeft());
    c2.SetScaleTop(canvas.ScaleTop());
    c2.SetScaleWidth(canvas.ScaleWidth());
    c2.SetScaleHeight(canvas.ScaleHeight());
    Lienzo l{c2, Clase_Lienzo::PicPAN};
    Contexto_Dibujo ctx2{m2, v2, e2, s2, &l, &l};
    Controlador_Lienzo ctl2{ctx2, l2};
    w2.ctl = &ctl2;
    const bool sin_cruz = vista.Cruz_Borrada;
    Dibuja_Pantalla(ctx2, l, false);
    if (encima) {
      // Under the cross, as the live canvas takes it off and puts it back
      // around what it draws in copy mode.
      const bool cruz = !v2.Cruz_Borrada;
      const Punto16 p = e2.Posicion_Cursor[0];
      if (cruz) Dibuja_Cursor(ctx2, p.X, p.Y, l);
      encima(ctx2, l);
      if (cruz) Dibuja_Cursor(ctx2, p.X, p.Y, l);
    }
    if (sin_cruz) {
      const Punto16 p = e2.Posicion_Cursor[0];
      Dibuja_Cursor(ctx2, p.X, p.Y, l);
    }
    return pixeles(c2);
  }

  static std::vector<uint32_t> pixeles(px::gdi::Canvas& c) {
    std::vector<uint32_t> r;
    r.reserve(static_cast<size_t>(c.Width()) * c.Height());
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x) r.push_back(c.hDC().GetPixel(x, y));
    return r;
  }
  std::vector<uint32_t> raster() { return pixeles(canvas); }

  // Appends a record to the page.
  int32_t agrega(const Entidad& e) { return modelo.Lista_Entidades.add(e); }
  std::vector<int32_t> seleccion() const {
    return {modelo.Seleccion_Entidades.begin(), modelo.Seleccion_Entidades.end()};
  }
  std::vector<int32_t> marcadas() const {
    std::vector<int32_t> r;
    for (int32_t i = 1; i <= modelo.Lista_Entidades.count(); ++i)
      if (modelo.Lista_Entidades[i].Seleccionada) r.push_back(i);
    return r;
  }
};

}  // namespace pic::prueba

namespace pic::prueba {

// A new page with these records, drawn.
struct Pagina_Con : Banco_Lienzo {
  explicit Pagina_Con(std::initializer_list<Entidad> registros = {}) {
    Nueva_Pantalla(ctx, pan);
    for (const Entidad& e : registros) agrega(e);
    Dibuja_Pantalla(ctx, pan, false);
  }
};

// Records for the tests, in page units.
inline Entidad registro(int16_t tipo, std::initializer_list<std::pair<int16_t, int16_t>> p = {},
                        int16_t grupo = 300) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = grupo;
  e.Color = kPaleta[15];
  e.Color_Relleno = kPaleta[12];
  int k = 0;
  for (const auto& q : p) {
    if (k < 4) e.Puntos[k] = {q.first, q.second};
    ++k;
  }
  return e;
}

// The symbol picker of `b` chooses symbol 5: one line (0, 0)-(largo, 0) in the
// page's colours.
inline void elige_simbolo(Banco_Lienzo& b, int16_t largo = 20) {
  b.lado.al_simbolo = [&b, largo] {
    Entidad e = registro(1, {{0, 0}, {largo, 0}}, 5);
    e.Color = b.modelo.Registro_Pagina_PAN.Color;
    e.Color_Relleno = b.modelo.Registro_Pagina_PAN.Color_Relleno;
    e.Numero_Simbolo = 5;
    e.Fin_Grupo = -1;
    b.modelo.Lista_Simbolo.clear();
    b.modelo.Copia_Simbolo.clear();
    b.modelo.Lista_Simbolo.add(e);
    b.modelo.Copia_Simbolo.add(e);
    return true;
  };
}

// A polyline (2), polygon (7, 8) or any outline type with these table points.
inline Entidad contorno(int16_t tipo, const std::vector<std::pair<int32_t, int32_t>>& t, int16_t grupo = 300) {
  Entidad e = registro(tipo, {}, grupo);
  for (size_t k = 0; k < t.size() && k < 256; ++k) e.Lista_Puntos[k] = {t[k].first, t[k].second};
  e.Ultimo_Punto = static_cast<int16_t>(t.size() - 1);
  return e;
}

}  // namespace pic::prueba
