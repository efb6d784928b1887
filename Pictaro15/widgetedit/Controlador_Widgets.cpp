#include "widgetedit/Controlador_Widgets.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "canvas/Controlador_Lienzo.h"
#include "render/Numeros.h"
#include "render/Vista.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Pagina_Widgets.h"
#include "widgets/Redibujo_WGD.h"

namespace pic {

namespace {

constexpr int16_t kIzquierdo = 1;
constexpr int16_t kDerecho = 2;
constexpr int kSinCambio = -1;

// What a tool choice sets in the template beyond the defaults of a new
// widget: palette entries, frames, alignment and texts (kSinCambio and
// nullptr leave the default).
struct Ajuste_Tipo {
  int32_t Tipo = 0;
  int Align = kSinCambio;
  int ColorSombra = kSinCambio, FColor = kSinCambio, BColorAct = kSinCambio, FColorAct = kSinCambio;
  int Marco = kSinCambio, MarcoAct = kSinCambio;
  const char16_t* Texto = nullptr;
  const char16_t* TxtOn = nullptr;
  // The button's box: the highest button-box identifier of the page.
  bool Padre_Caja = false;
  // The multi-static's number and image lists, by page kind.
  bool Listas = false;
};

constexpr std::array<Ajuste_Tipo, 10> kAjustes{{
    {.Tipo = W_TITULO, .ColorSombra = 7, .FColor = 15, .Marco = 7, .Texto = u"Title"},
    {.Tipo = W_ESTATICO, .Align = 2, .Marco = 3, .Texto = u"Static"},
    {.Tipo = W_VALOR, .Align = 1, .BColorAct = 4, .FColorAct = 15, .Marco = 7, .MarcoAct = 1},
    {.Tipo = W_BOTON, .Marco = 5, .Texto = u"Boton", .TxtOn = u"Boton", .Padre_Caja = true},
    {.Tipo = W_CAJA_BOTONES, .FColorAct = 12, .Marco = 3, .MarcoAct = 3},
    {.Tipo = W_MULTIESTATICO, .Align = 2, .BColorAct = 4, .FColorAct = 15, .Marco = 3, .MarcoAct = 4,
     .Texto = u"MStatic", .Listas = true},
    {.Tipo = W_BARRA_LEDS, .Marco = 7},
    {.Tipo = W_TEXTO, .Marco = 7},
    {.Tipo = W_EDITOR_TEXTO, .Marco = 7},
    {.Tipo = W_LISTA, .ColorSombra = 4, .FColor = 15, .Marco = 4},
}};

// The word followed by NULs up to 30 characters.
std::u16string Relleno_Nulos(const char16_t* palabra) {
  std::u16string t(palabra);
  if (t.size() < 30) t.resize(30, u'\0');
  return t;
}

float entero(float v) { return static_cast<float>(redondea_par(v)); }

}  // namespace

Estado_Edicion& Controlador_Widgets::edicion() { return contexto_().ctx.edicion; }

void Controlador_Widgets::Ajusta_Plantilla(int16_t indice) {
  Contexto_Widgets w = contexto_();
  Pagina_Widgets& p = w.pagina;
  Registro_Widget& t = p.Plantilla_Widget;
  for (const Ajuste_Tipo& a : kAjustes) {
    if (a.Tipo != indice) continue;
    auto color = [&](int entrada, int32_t& campo) {
      if (entrada != kSinCambio) campo = p.Colores_Paleta[static_cast<size_t>(entrada)];
    };
    if (a.Align != kSinCambio) t.Align = a.Align;
    color(a.ColorSombra, t.ColorSombra);
    color(a.FColor, t.FColor);
    color(a.BColorAct, t.BColorAct);
    color(a.FColorAct, t.FColorAct);
    if (a.Marco != kSinCambio) t.Marco = a.Marco;
    if (a.MarcoAct != kSinCambio) t.MarcoAct = a.MarcoAct;
    if (a.Padre_Caja) t.Padre = Mayor_ID_Caja_Botones(p);
    if (a.Texto) Asigna_Texto(t.Texto, Relleno_Nulos(a.Texto));
    if (a.TxtOn) Asigna_Texto(t.TxtOn, Relleno_Nulos(a.TxtOn));
    if (a.Listas) {
      Asigna_Texto(t.NTexto, p.Modo_INT ? u"999" : u"1;0;0;0;0;0;0;0;0;0");
      Asigna_Texto(t.NImagen, p.Modo_INT ? u"" : u";;;;;;;;;");
    }
    return;
  }
}

void Controlador_Widgets::OptWidget_Click(int16_t indice) {
  if (indice < 0 || indice > W_LISTA) return;
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Estado_Edicion& ed = ctx.edicion;
  Estado_Vista& vista = ctx.vista;
  if (ed.Dibujo_Pendiente[1]) {
    if (!vista.Cruz_Borrada) {
      const Punto16 p = ed.Posicion_Cursor[1];
      MouseUp(kDerecho, 0, p.X, p.Y);
    }
    // With the cross off the canvas no release ends it: the outline goes here.
    if (ed.Dibujo_Pendiente[1]) {
      Borra_Contorno();
      ed.Dibujo_Pendiente[1] = false;
    }
  }
  // A select drag that no release ended (the tool chosen by a key while the
  // button was held) ends here too.
  Anula_Arrastre();
  if (ed.Banda_Activa) {
    ed.Banda_Activa = false;
    Banda(inicio_banda_, fin_banda_);
  }
  ed.Arrastre_Clasificado = false;
  if (!ventana_.Mantener_Seleccion()) ventana_.Retira_Seleccion();
  ventana_.Gestiona_Propiedades_WGT();
  Pagina_Widgets& p = w.pagina;
  p.Plantilla_Widget.Tipo = indice;
  Valores_Defecto_Widget(p, p.Plantilla_Widget);
  ed.Dibujo_Pendiente[1] = false;
  Ajusta_Plantilla(indice);
  dwg_.c.SetDrawMode(px::gdi::R2_COPYPEN);
  // The cross belongs to the active canvas: a choice made while the page
  // canvas is active leaves both crosses alone.
  if (ctx.Lienzo_Activo == &dwg_ || ctx.Lienzo_Activo == nullptr) {
    if (!vista.Cruz_Borrada) {
      const Punto16 c = ed.Posicion_Cursor[1];
      Dibuja_Cursor(ctx, c.X, c.Y, dwg_);
    }
    vista.Cruz_Borrada = true;
    ed.Posicion_Cursor[1] = {0, 0};
  }
}

void Controlador_Widgets::OptWidget_MouseDown() {
  ventana_.Foco_PicDWG();
  ventana_.Oculta_Paleta();
}

void Controlador_Widgets::MouseDown(int16_t Button, int16_t, float X, float Y) {
  arrastre_anulado_ = false;
  if ((Button & kDerecho) && !edicion().Dibujo_Pendiente[1]) ventana_.Menu_Emergente(X, Y);
}

void Controlador_Widgets::Puntero(float& X, float& Y) {
  Contexto_Dibujo& ctx = contexto_().ctx;
  const Factor f = ctx.vista.Factor_Zoom;
  X = Primer_Pixel(X, f.X);
  Y = Primer_Pixel(Y, f.Y);
  Ajusta_Cursor(ctx, X, Y, dwg_);
}

void Controlador_Widgets::Contorno(Punto16 fin) {
  auto& c = dwg_.c;
  const int modo = c.DrawMode(), relleno = c.FillStyle(), ancho = c.DrawWidth();
  c.SetDrawMode(px::gdi::R2_XORPEN);
  c.SetFillStyle(px::gdi::vbFSTransparent);
  c.SetDrawWidth(1);
  c.Line(col_.Esquina1_Lienzo.X, col_.Esquina1_Lienzo.Y, fin.X, fin.Y, std::nullopt, px::gdi::LineForm::Box);
  c.SetDrawMode(modo);
  c.SetFillStyle(relleno);
  c.SetDrawWidth(ancho);
}

void Controlador_Widgets::Borra_Contorno() {
  Estado_Edicion& ed = edicion();
  if (!ed.Dibujo_Pendiente[1] || ed.Previa_Borrada) return;
  Contorno(ed.Posicion_Cursor[1]);
  ed.Previa_Borrada = true;
}

void Controlador_Widgets::MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Estado_Edicion& ed = ctx.edicion;
  const Factor f = ctx.vista.Factor_Zoom;
  if (Seleccion_Perdida()) Anula_Arrastre();
  Puntero(X, Y);
  pagina_mostrada_[0] = r32(static_cast<double>(f.X) * X);
  pagina_mostrada_[1] = r32(static_cast<double>(f.Y) * Y);
  ventana_.Texto_LbPos(0, u"X " + Formato_000(pagina_mostrada_[0]));
  ventana_.Texto_LbPos(1, u"Y " + Formato_000(pagina_mostrada_[1]));
  if (ctx.servicios.estado && ctx.servicios.estado->Coordenadas_Forzadas()) {
    // The grid snap may leave fractions of a pixel.
    X = entero(X);
    Y = entero(Y);
  }
  const Punto16 aqui{r16(X), r16(Y)};
  if (w.pagina.Plantilla_Widget.Tipo == 0) {
    // The band's start follows the pointer until a band begins.
    if (!ed.Banda_Activa) inicio_banda_ = fin_banda_ = aqui;
    if (Button == kIzquierdo && !arrastre_anulado_) Arrastre(Shift, X, Y);
  } else if (ed.Dibujo_Pendiente[1]) {
    Borra_Contorno();
    Contorno(aqui);
  }
  ed.Posicion_Cursor[1] = aqui;
  ed.Previa_Borrada = false;
  ventana_.Refresca();
}

void Controlador_Widgets::MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  Contexto_Widgets w = contexto_();
  Estado_Edicion& ed = w.ctx.edicion;
  if (Seleccion_Perdida()) Anula_Arrastre();
  Puntero(X, Y);
  // Where the cross now stands, before the release point is held at 0.
  const Punto16 cruz{r16(X), r16(Y)};
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  if (w.pagina.Plantilla_Widget.Tipo != 0) {
    Liberacion_Colocacion(Button, X, Y, cruz);
    return;
  }
  if (std::exchange(arrastre_anulado_, false) && Button == kIzquierdo) {
    ventana_.Actualiza_Menus(dwg_);
    return;
  }
  if (Button == kIzquierdo && w.pagina.Lista_Widgets.count() > 0) {
    Liberacion_Seleccion(Shift, X, Y);
    return;
  }
  if (ed.Banda_Activa) {
    // A band that cannot select (another button, a page without widgets) is only erased.
    ed.Banda_Activa = false;
    Banda(inicio_banda_, fin_banda_);
  }
  ventana_.Actualiza_Menus(dwg_);
}

void Controlador_Widgets::Liberacion_Colocacion(int16_t Button, float X, float Y, Punto16 cruz) {
  Estado_Edicion& ed = edicion();
  if (Button == kIzquierdo) {
    if (!ed.Dibujo_Pendiente[1]) {
      // The first corner: the page point shown, a negative one as 0.
      col_.Esquina1_Pagina = {std::max(pagina_mostrada_[0], 0), std::max(pagina_mostrada_[1], 0)};
      col_.Esquina1_Lienzo = {r32(X), r32(Y)};
      ed.Posicion_Cursor[1] = cruz;
      ed.Dibujo_Pendiente[1] = true;
      // No outline is on the canvas until the next move draws one.
      ed.Previa_Borrada = true;
      dwg_.c.SetDrawMode(px::gdi::R2_XORPEN);
    } else {
      Segunda_Esquina(X, Y);
      return;
    }
  } else if (Button == kDerecho && ed.Dibujo_Pendiente[1]) {
    Borra_Contorno();
    ed.Previa_Borrada = false;
    ed.Dibujo_Pendiente[1] = false;
  }
  ventana_.Actualiza_Menus(dwg_);
}

void Controlador_Widgets::Segunda_Esquina(float X, float Y) {
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Estado_Edicion& ed = ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  auto& c = dwg_.c;
  col_.Esquina2_Pagina = {std::max(pagina_mostrada_[0], 0), std::max(pagina_mostrada_[1], 0)};
  col_.Esquina2_Lienzo = {r32(X), r32(Y)};
  c.SetDrawWidth(1);
  const bool cruz = !ctx.vista.Cruz_Borrada;
  auto conmuta_cruz = [&] {
    if (cruz) Dibuja_Cursor(ctx, ed.Posicion_Cursor[1].X, ed.Posicion_Cursor[1].Y, dwg_);
  };
  conmuta_cruz();
  Borra_Contorno();
  const Punto32 a = col_.Esquina1_Pagina, b = col_.Esquina2_Pagina;
  const bool vacio = a == b;
  Registro_Widget& t = p.Plantilla_Widget;
  t.X = std::min(a.X, b.X);
  t.Y = std::min(a.Y, b.Y);
  t.SX = std::abs(b.X - a.X) + 1;
  t.SY = std::abs(b.Y - a.Y) + 1;
  // A placement of no size adds nothing and so draws nothing.
  if (!vacio) Dibuja_Widget(w, t, c);
  conmuta_cruz();
  ed.Dibujo_Pendiente[1] = false;
  if (vacio) return;

  ventana_.Anade_Widget();
  const int32_t n = p.Lista_Widgets.count();
  const Factor f = ctx.vista.Factor_Zoom;
  const Registro_Widget& nuevo = p.Lista_Widgets[n];
  ventana_.Pon_Label_ID(n, Leyenda_Label_ID(p, nuevo.ID), r16(nuevo.X / static_cast<double>(f.X)),
                        r16(nuevo.Y / static_cast<double>(f.Y)));
  ventana_.Retira_Seleccion();
  // The handles are drawn in copy pen: the cross goes off and comes back.
  const bool cruz2 = !ctx.vista.Cruz_Borrada;
  const Punto16 pc = ed.Posicion_Cursor[1];
  if (cruz2) Dibuja_Cursor(ctx, pc.X, pc.Y, dwg_);
  pic::Selecciona_Widget(contexto_(), ventana_, 0, dwg_, n);
  if (cruz2) Dibuja_Cursor(ctx, pc.X, pc.Y, dwg_);
  ventana_.Gestiona_Propiedades_WGT();
  ventana_.Guarda_Deshacer();
  ventana_.Actualiza_Menus(dwg_);
}

}  // namespace pic
