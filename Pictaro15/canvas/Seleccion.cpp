// Selecting by click, band and number, clearing and deleting the selection.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "NombresValores.h"
#include "canvas/Controlador_Lienzo.h"
#include "canvas/Pruebas_Entidad.h"
#include "gdi/Region.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

namespace {

// The drawing state of a canvas, put back when the guard goes. An idle guard
// (nothing is drawn while it lives) leaves the state alone.
class Estado_Trazo {
 public:
  explicit Estado_Trazo(px::gdi::Canvas& c, bool activo = true)
      : c_(c), activo_(activo), modo_(c.DrawMode()), relleno_(c.FillStyle()), frente_(c.ForeColor()),
        color_(c.FillColor()) {}
  ~Estado_Trazo() { restaura(); }
  // The fill style goes before the fill colour here and after it below: the
  // canvas then makes no brush of the other colour in between.
  void restaura() {
    if (!activo_) return;
    c_.SetDrawMode(modo_);
    c_.SetFillStyle(relleno_);
    c_.SetForeColor(frente_);
    c_.SetFillColor(color_);
  }
  // The state handles are painted in: copy pen, solid fill, white outline.
  void para_asas() {
    if (!activo_) return;
    c_.SetDrawMode(13);
    c_.SetForeColor(0xFFFFFFu);
    c_.SetFillColor(kColorAsa);
    c_.SetFillStyle(0);
  }

 private:
  px::gdi::Canvas& c_;
  bool activo_;
  int modo_, relleno_;
  uint32_t frente_, color_;
};

// The two records of the filled cylinder that record i belongs to: [a, b];
// b is 0 for any other record and for a part without its partner.
void par_de(const px::List1<Entidad>& lista, int32_t i, int32_t& a, int32_t& b) {
  a = i;
  b = 0;
  if (lista[i].Tipo != 15) return;
  if (lista[i].Tamano == 2) {
    if (i > 1 && lista[i - 1].Tamano != 2 && Par_Cilindro(lista, i - 1)) {
      a = i - 1;
      b = i;
    }
  } else if (Par_Cilindro(lista, i)) {
    b = i + 1;
  }
}

// Panel 1's text for the first m entries of the selection: its count of
// units (a filled cylinder counts once), nothing when m is 0.
std::u16string texto_seleccion(const Contexto_Dibujo& ctx, int32_t m) {
  const auto& lista = ctx.modelo.Lista_Entidades;
  const auto& sel = ctx.modelo.Seleccion_Entidades;
  if (m <= 0) return {};
  int32_t cuenta = 0;
  for (int32_t k = 1; k <= m && k <= sel.count(); ++k)
    if (!lista.valid(sel[k]) || !Par_Cilindro(lista, sel[k])) ++cuenta;
  const int16_t base = ctx.servicios.ajustes ? ctx.servicios.ajustes->Base_Idioma() : 0;
  const std::string s = std::to_string(cuenta);
  return std::u16string(s.begin(), s.end()) + u" " + Texto_Seleccionados(cuenta == 1 ? 1 : 2, base);
}

// The first member of the inserted symbol's run that record i belongs to.
int32_t inicio_simbolo(const px::List1<Entidad>& lista, int32_t i) {
  int32_t k = i;
  while (k > 1 && lista[k - 1].Grupo < 300 && lista[k - 1].Fin_Grupo == 0) --k;
  return k;
}

}  // namespace

void Controlador_Lienzo::Selecciona_Entidad(int16_t, int16_t Shift, float x, float y, Lienzo& Pantalla,
                                            int32_t NumEntidad, bool SelRedibuja) {
  Modelo_Pagina& m = ctx_.modelo;
  auto& lista = m.Lista_Entidades;
  auto& sel = m.Seleccion_Entidades;
  Estado_Edicion& ed = ctx_.edicion;
  const int32_t n = lista.count();
  if (NumEntidad != 0 && (NumEntidad < 1 || NumEntidad > n)) return;
  const Vista_Prueba v = Vista_De(ctx_.vista, Pantalla);
  const int32_t h = Medio_Lado(ctx_.vista.Nivel_Zoom);
  // A band holds the handles' state while it marks (a Ctrl band draws
  // nothing then: its handles wait for its end).
  Estado_Trazo trazo(Pantalla.c, !banda_);
  trazo.para_asas();
  if (n == 0) return;
  const bool ctrl = (Shift & kControl) != 0;
  const bool clasifica = ed.Arrastre_Clasificado;
  // A Ctrl band draws the handles at its end, or redraws the page instead.
  if (clasifica) Asegura_Seleccion();
  auto asas = [&](int32_t k, int32_t a) {
    if (!banda_ctrl_)
      Dibuja_Asas(Pantalla, lista[k], &lista[a], v, h);
    else if (!redibujo_pendiente_)
      asas_banda_.emplace_back(k, a);
  };

  // A redraw during a drag re-marks by number: it only marks the record and
  // draws its handles, so that it never turns the drag into another kind. The
  // redraw asks for a symbol by its last member: the whole run is marked, as
  // any other redraw shows it.
  if (clasifica && NumEntidad != 0) {
    const int32_t primero = lista[NumEntidad].Grupo < 300 ? inicio_simbolo(lista, NumEntidad) : NumEntidad;
    for (int32_t k = primero; k <= NumEntidad; ++k) {
      Entidad& r = lista[k];
      if (r.Tipo == 4) continue;
      int32_t a, b;
      par_de(lista, k, a, b);
      r.Seleccionada = -1;
      asas(k, a);
    }
    return;
  }

  // The scan, from the top record down; by number only that record.
  int32_t i = NumEntidad != 0 ? NumEntidad : n;
  for (; i >= 1; --i) {
    const Entidad& r = lista[i];
    if (r.Tipo != 4) {
      int32_t a, b;
      par_de(lista, i, a, b);
      if (clasifica && r.Seleccionada && r.Grupo == 300 && (r.Tipo != 15 || b != 0) &&
          (sel.count() == 1 || (b != 0 && sel.count() == 2))) {
        for (const Asa& asa : Asas_Estirado(r, &lista[a], v)) {
          if (NumEntidad != 0 || En_Asa(asa.x, asa.y, h, x, y)) {
            ed.Moviendo_Seleccion = false;
            e_.Entidad_Estirada = r;
            e_.Punto_Estirado = asa.indice;
            if (!ed.Banda_Activa) ed.Estirando_Entidad = true;
            break;
          }
        }
        if (ed.Estirando_Entidad) return;
      }
      // A drag's classification looks only for a selected record under the
      // pointer: a hit on another changes nothing.
      if (NumEntidad != 0 || ((!clasifica || r.Seleccionada) && Prueba_Cuerpo(r, x, y, v))) {
        if (!clasifica) break;
        if (r.Seleccionada) {
          ed.Moviendo_Seleccion = true;
          return;
        }
      }
    }
    if (NumEntidad != 0) return;
  }
  if (i < 1) return;

  // Marking, from the hit record (and on through a symbol's run).
  bool ya = false;
  bool en_run = false;
  int32_t k = i;
  for (;;) {
    Entidad& r = lista[k];
    // A symbol's additions stay: the selection is rebuilt before its marks
    // change. An own record's are replaced by the rebuild that follows.
    if (r.Grupo < 300) Asegura_Seleccion();
    if (r.Seleccionada) ya = true;
    int32_t a, b;
    par_de(lista, k, a, b);
    r.Seleccionada = -1;
    if (b != 0) lista[a].Seleccionada = lista[b].Seleccionada = -1;
    asas(k, a);
    trazo.restaura();
    if (ed.Moviendo_Seleccion) return;
    if (ctrl && ya && !en_run) {
      lista[a].Seleccionada = 0;
      if (b != 0) lista[b].Seleccionada = 0;
    }
    int32_t anadidos = 0;
    if (!ya) {
      sel.add(a);
      anadidos = 1;
      if (b != 0) {
        sel.add(b);
        anadidos = 2;
      }
    }
    if (en_run) {
      const int32_t ultimo = b != 0 ? b : k;
      if (ultimo >= n || lista[ultimo].Fin_Grupo != 0) return;
      k = ultimo + 1;
      lista[k].Seleccionada = 0;
      trazo.para_asas();
      continue;
    }
    if (r.Grupo >= 300) {
      if (ctrl) Reconstruye_Seleccion(Pantalla);
      Termina_Seleccion();
      return;
    }
    // A member of an inserted symbol: the whole run.
    int32_t primero = k;
    if (ctrl || !ya || SelRedibuja) {
      primero = inicio_simbolo(lista, k);
      if (!SelRedibuja)
        for (; anadidos > 0; --anadidos) sel.remove(sel.count());
    }
    if (ctrl && ya) {
      for (int32_t j = primero; j <= n; ++j) {
        lista[j].Seleccionada = 0;
        if (lista[j].Fin_Grupo != 0) break;
      }
      Reconstruye_Seleccion(Pantalla);
      Termina_Seleccion();
      return;
    }
    trazo.para_asas();
    en_run = true;
    k = primero;
    lista[k].Seleccionada = 0;
  }
}

void Controlador_Lienzo::Reconstruye_Seleccion(Lienzo& Pantalla) {
  // A Ctrl band rebuilds and redraws once.
  if (banda_ctrl_) {
    seleccion_pendiente_ = true;
    redibujo_pendiente_ = true;
    return;
  }
  seleccion_pendiente_ = true;
  Asegura_Seleccion();
  Dibuja_Pantalla(ctx_, Pantalla, false);
}

void Controlador_Lienzo::Asegura_Seleccion() {
  if (!seleccion_pendiente_) return;
  seleccion_pendiente_ = false;
  auto& lista = ctx_.modelo.Lista_Entidades;
  auto& sel = ctx_.modelo.Seleccion_Entidades;
  sel.clear();
  for (int32_t j = 1; j <= lista.count(); ++j)
    if (lista[j].Seleccionada) sel.add(j);
}

void Controlador_Lienzo::Termina_Seleccion() {
  if (banda_ctrl_) return;
  // A plain band only appends to the selection: the menus and panel 1 get
  // the selection once at its end, as the last of these calls had it.
  if (banda_) {
    anuncio_banda_ = ctx_.modelo.Seleccion_Entidades.count();
    return;
  }
  const auto& lista = ctx_.modelo.Lista_Entidades;
  const auto& sel = ctx_.modelo.Seleccion_Entidades;
  const Estado_Vista& vista = ctx_.vista;
  Cuenta_Redibujo& cr = cuenta_redibujo_;
  // A page redraw marks every selected record in turn and only adds what the
  // selection lacks: once the menus and panel 1 show a selection of this
  // size in this redraw, a further mark would give them the same again.
  const bool marcas = !banda_ && vista.Marcas_Redibujo;
  if (marcas && cr.anunciada && cr.serie == vista.Serie_Redibujo && cr.seleccion == sel.count()) return;
  if (Ventana_Principal* w = ctx_.servicios.ventana; w && ctx_.PicPAN) w->Actualiza_Menus_Lienzo(pan());
  const int16_t base = ctx_.servicios.ajustes ? ctx_.servicios.ajustes->Base_Idioma() : 0;
  std::u16string texto;
  int32_t cuenta = 0;
  if (sel.count() > 0) {
    // A filled cylinder counts once: its first record is left out. A page
    // redraw marks every selected record in turn: the count is taken once.
    if (vista.Marcas_Redibujo && cr.serie == vista.Serie_Redibujo && cr.seleccion == sel.count()) {
      cuenta = cr.cuenta;
    } else {
      for (const int32_t j : sel)
        if (!lista.valid(j) || !Par_Cilindro(lista, j)) ++cuenta;
      if (vista.Marcas_Redibujo) cr = {vista.Serie_Redibujo, sel.count(), cuenta};
    }
    const std::string s = std::to_string(cuenta);
    texto = std::u16string(s.begin(), s.end()) + u" " + Texto_Seleccionados(cuenta == 1 ? 1 : 2, base);
  }
  ventana_.Texto_Panel1(texto);
  if (marcas) cr = {vista.Serie_Redibujo, sel.count(), cuenta, true};
}

void Controlador_Lienzo::Retira_Seleccion() {
  Lienzo* activo = ctx_.Lienzo_Activo;
  if (!activo) return;
  if (activo->clase == Clase_Lienzo::PicPAN) {
    // A move or stretch loses what it drags.
    if (ctx_.PicPAN) Anula_Arrastre();
    auto& lista = ctx_.modelo.Lista_Entidades;
    auto& sel = ctx_.modelo.Seleccion_Entidades;
    for (const int32_t j : sel)
      if (lista.valid(j)) lista[j].Seleccionada = 0;
    if (sel.count() > 0) {
      sel.clear();
      ventana_.Texto_Panel1(u"");
    }
    Dibuja_Pantalla(ctx_, *activo, false);
  } else if (activo->clase == Clase_Lienzo::PicDWG) {
    if (widgets_ && widgets_->Seleccion_Widgets.count() > 0) {
      for (const int32_t j : widgets_->Seleccion_Widgets)
        if (widgets_->Lista_Widgets.valid(j)) widgets_->Lista_Widgets[j].Seleccionado = 0;
      widgets_->Seleccion_Widgets.clear();
      ventana_.Texto_Panel1(u"");
      ventana_.Dibuja_WGD(0);
    } else if (ctx_.servicios.estado && ctx_.servicios.estado->Rejilla_Visible()) {
      Dibuja_Rejilla(ctx_, *activo);
    }
  }
  if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus_Lienzo(*activo);
}

void Controlador_Lienzo::Borra_Seleccion() {
  if (!ctx_.PicPAN) return;
  Modelo_Pagina& m = ctx_.modelo;
  Anula_Arrastre();
  Borra_Entidades(m, m.Seleccion_Entidades.count(), ctx_.edicion);
  m.Seleccion_Entidades.clear();
  Dibuja_Pantalla(ctx_, pan(), false);
  ventana_.Texto_Panel1(u"");
  Ventana_Principal* w = ctx_.servicios.ventana;
  if (w) {
    w->Documento_Guardado(false);
    w->Actualiza_Menus_Lienzo(pan());
  }
  int16_t tipo = 0;
  ventana_.Gestiona_Propiedades_PAN(tipo);
  ventana_.Guarda_Deshacer(false, false);
}

void Controlador_Lienzo::Termina_Banda(int16_t Shift) {
  Estado_Edicion& ed = ctx_.edicion;
  auto& c = pan().c;
  ed.Banda_Activa = false;
  const Punto16 a = e_.Inicio_Tramo_Lienzo, b = e_.Esquina_Banda;
  Dibuja_Banda(a, b);
  if (!(Shift & kControl)) Retira_Seleccion();
  if (std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y)) >= 2) {
    auto& lista = ctx_.modelo.Lista_Entidades;
    const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
    // The band's pixels: left .. right - 1, top .. bottom - 1 (corners in either order).
    const int32_t bl = std::min(a.X, b.X), br = std::max(a.X, b.X), bt = std::min(a.Y, b.Y), bb = std::max(a.Y, b.Y);
    auto dentro = [&](double px_, double py) {
      const int32_t qx = r32(px_ / fx), qy = r32(py / fy);
      return qx >= bl && qx < br && qy >= bt && qy < bb;
    };
    // A whole coordinate divided by a finite factor other than 0 and rounded
    // keeps (or turns round) the order of the coordinates, and each axis is
    // tested on its own: every point lies inside exactly when the corners of
    // the points' box do.
    const bool por_caja = std::isfinite(fx) && std::isfinite(fy) && fx != 0 && fy != 0;
    auto encerrada = [&](const Registro_Entidad& r) {
      const auto& p = r.Puntos;
      const auto& t = r.Lista_Puntos;
      switch (r.Tipo) {
        case 2:
        case 7:
        case 8:
          if (por_caja) {
            const Caja_Tabla k = Caja_De_Tabla(r, ultimo_valido(r) + 1);
            return dentro(k.x0, k.y0) && dentro(k.x1, k.y1);
          }
          for (int32_t j = 0; j <= ultimo_valido(r); ++j)
            if (!dentro(t[j].X, t[j].Y)) return false;
          return true;
        case 3:
          return dentro(t[3].X, t[3].Y) && dentro(t[4].X, t[4].Y);
        case 12:
        case 13:
          for (int j = 0; j < 4; ++j)
            if (!dentro(p[j].X, p[j].Y)) return false;
          return true;
        case 14:
        case 15:
          return dentro(p[0].X, p[0].Y) && dentro(p[2].X, p[2].Y);
        case 4:
          return false;
        default:
          return dentro(p[0].X, p[0].Y) && dentro(p[1].X, p[1].Y);
      }
    };
    // One call per enclosed unit: a filled cylinder's two records and the
    // members of an inserted symbol act as one. With Ctrl each call would
    // redraw the page; the page is redrawn once after the last.
    redibujo_pendiente_ = false;
    seleccion_pendiente_ = false;
    asas_banda_.clear();
    anuncio_banda_ = -1;
    // The marking, unit by unit, with the canvas in the handles' state (only
    // handles are drawn then); the band's redraw (Ctrl) comes after it.
    struct Banda {
      Controlador_Lienzo& c;
      Estado_Trazo trazo;
      Banda(Controlador_Lienzo& ctl, bool ctrl) : c(ctl), trazo(ctl.pan().c, !ctrl) {
        c.banda_ = true;
        c.banda_ctrl_ = ctrl;
        trazo.para_asas();
      }
      ~Banda() { c.banda_ = c.banda_ctrl_ = false; }
    };
    std::optional<Banda> banda{std::in_place, *this, (Shift & kControl) != 0};
    for (int32_t j = 1; j <= lista.count(); ++j) {
      int32_t pa, pb;
      par_de(lista, j, pa, pb);
      const Registro_Entidad& r = lista[j];
      if (r.Grupo < 300) {
        int32_t fin = j;
        bool alguno = false;
        int32_t elegido = 0;
        for (int32_t q = j; q <= lista.count(); ++q) {
          fin = q;
          if (!alguno && encerrada(lista[q])) {
            alguno = true;
            elegido = q;
          }
          if (lista[q].Fin_Grupo != 0 || q == lista.count() || lista[q + 1].Grupo >= 300) break;
        }
        if (alguno) Selecciona_Entidad(0, Shift, 0, 0, pan(), elegido, false);
        j = fin;
        continue;
      }
      if (encerrada(r)) Selecciona_Entidad(0, Shift, 0, 0, pan(), j, false);
      if (pb != 0) j = pb;
    }
    banda.reset();
    Asegura_Seleccion();
    if (anuncio_banda_ >= 0) {
      // What the last own unit's call would have given them: the leading
      // entries it saw (a symbol marked after it added only later ones).
      const int32_t m = std::exchange(anuncio_banda_, -1);
      if (Ventana_Principal* w = ctx_.servicios.ventana; w && ctx_.PicPAN) w->Actualiza_Menus_Lienzo(pan());
      ventana_.Texto_Panel1(texto_seleccion(ctx_, m));
    }
    if (redibujo_pendiente_) {
      redibujo_pendiente_ = false;
      Dibuja_Pantalla(ctx_, pan(), false);
      Termina_Seleccion();
    } else if (!asas_banda_.empty()) {
      // Nothing drew since: the handles land as they would have at each mark.
      const Vista_Prueba v = Vista_De(ctx_.vista, pan());
      const int32_t h = Medio_Lado(ctx_.vista.Nivel_Zoom);
      for (const auto& [k, pa] : asas_banda_) {
        Estado_Trazo trazo(c);
        trazo.para_asas();
        Dibuja_Asas(pan(), lista[k], &lista[pa], v, h);
      }
    }
    asas_banda_.clear();
  }
  int16_t tipo = 0;
  ventana_.Gestiona_Propiedades_PAN(tipo);
  ventana_.Guarda_Deshacer(false, false);
  (void)c;
}

void Controlador_Lienzo::Dibuja_Banda(Punto16 a, Punto16 b) {
  auto& c = pan().c;
  const int estilo = c.DrawStyle(), modo = c.DrawMode(), relleno = c.FillStyle();
  c.SetDrawStyle(2);
  c.SetDrawMode(Modo_XOR(ctx_));
  c.SetFillStyle(1);
  c.Line(a.X, a.Y, b.X, b.Y, std::nullopt, px::gdi::LineForm::Box);
  c.SetDrawStyle(estilo);
  c.SetDrawMode(modo);
  c.SetFillStyle(relleno);
}

}  // namespace pic
