// New page, the pass after loading, and the type mapping around saving with
// the shape recognition after loading.
#include <cmath>
#include <cstring>

#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"
#include "SysString.h"

namespace pic {

// Resets the page to an empty new page. It draws on ctx.PicPAN when that is set and on activo
// otherwise, with draw mode 7, palette colours 15 for fore and fill and 1 for back. These colours
// are copied into the page record, every entity, selection, symbol and helper-point list is
// cleared, the view zooms out to level 1, and the page is redrawn.
void Nueva_Pantalla(Contexto_Dibujo& ctx, Lienzo& activo) {
  Modelo_Pagina& m = ctx.modelo;
  Lienzo& pan = ctx.PicPAN ? *ctx.PicPAN : activo;
  auto& c = pan.c;
  c.Cls();
  c.SetDrawMode(7);
  const auto& pal = ctx.paleta();
  c.SetForeColor(pal[15]);
  c.SetFillColor(pal[15]);
  c.SetBackColor(pal[1]);
  const int16_t base = ctx.servicios.ajustes->Base_Idioma();
  // Maps the base language to the page language: base 0 gives 1, base 20000 gives 9, and any other
  // base gives 0.
  m.Idioma_Pagina = base == 0 ? 1 : base == 20000 ? 9 : 0;
  Pagina& p = m.Registro_Pagina_PAN;
  p.Color = c.ForeColor();
  p.Color_Relleno = c.FillColor();
  p.Color_Fondo = c.BackColor();
  p.Tamano = 0;
  p.Tipo_Linea = 0;
  p.pon_comentario(u"");
  // The zoom factors map the canvas scale onto 641 units across and 336 (PicPAN canvas) or 433
  // down; for example, a ScaleWidth of 641 gives X factor 1.
  ctx.vista.Factor_Zoom.X = static_cast<float>(641.0 / c.ScaleWidth());
  ctx.vista.Factor_Zoom.Y = static_cast<float>((pan.clase == Clase_Lienzo::PicPAN ? 336.0 : 433.0) / c.ScaleHeight());
  m.Lista_Entidades.clear();
  m.Seleccion_Entidades.clear();
  m.Lista_Simbolo.clear();
  m.Puntos_Ayuda.clear();
  Lienzo* previo = ctx.Lienzo_Activo;
  // Cambia_Zoom works on ctx.Lienzo_Activo, so activo is made active while zooming out and the
  // previous canvas is put back afterwards.
  ctx.Lienzo_Activo = &activo;
  while (ctx.vista.Nivel_Zoom > 1) Cambia_Zoom(ctx, false);
  ctx.Lienzo_Activo = previo;
  c.SetScaleLeft(0);
  c.SetScaleTop(0);
  Ventana_Principal* v = ctx.servicios.ventana;
  if (v) v->Pone_Titulo(v->Titulo_Aplicacion());
  ctx.edicion.Previa_Borrada = false;
  if (v) {
    v->Documento_Guardado(true);
    const std::u16string ruta = v->Ruta_Documento();
    // Only a path exactly three characters long is passed on as the window title.
    if (ruta.size() == 3) v->Titulo_Ventana(ruta);
    v->OptDibujo_Click(0, true);
  }
  Dibuja_Pantalla(ctx, pan, false);
}

// Sets point 1 of a text entity to point 0 plus the measured text extent scaled by the zoom
// factors, on the requested axes only. Empty text leaves the corner on point 0. It returns false
// when cabe16 rejects a computed coordinate, but the coordinate is still written through r16.
bool Coloca_Esquina_Texto(Estado_Vista& vista, Registro_Entidad& e, bool x, bool y) {
  const std::u16string texto = px::sysstr_text(e.Texto);
  double cx = e.Puntos[0].X, cy = e.Puntos[0].Y;
  if (!texto.empty()) {
    Mide_Texto(vista, texto, e.Tamano);
    cx += vista.Extension_Texto.Ancho * static_cast<double>(vista.Factor_Zoom.X);
    cy += vista.Extension_Texto.Alto * static_cast<double>(vista.Factor_Zoom.Y);
  }
  bool cabe = true;
  if (x) {
    cabe = cabe16(cx);
    e.Puntos[1].X = r16(cx);
  }
  if (y) {
    // The AND keeps a failure already found on the x axis.
    cabe = cabe16(cy) && cabe;
    e.Puntos[1].Y = r16(cy);
  }
  return cabe;
}

// Rebuilds the selection from scratch as the 1-based indexes, in list order, of the entities whose
// Seleccionada is non-zero.
void Reconstruye_Seleccion(Modelo_Pagina& m) {
  m.Seleccion_Entidades.clear();
  for (int32_t k = 1; k <= m.Lista_Entidades.count(); ++k)
    if (m.Lista_Entidades[k].Seleccionada != 0) m.Seleccion_Entidades.add(k);
}

// The pass after loading: recomputes each type-3 arc from its three points in canvas coordinates,
// places the text corner of each type-11 entity, and appends every entity's helper points to
// Puntos_Ayuda.
void Prepara_Entidades_Cargadas(Contexto_Dibujo& ctx, Lienzo* lienzo) {
  Modelo_Pagina& m = ctx.modelo;
  const int32_t n = m.Lista_Entidades.count();
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  for (int32_t i = 1; i <= n; ++i) {
    Entidad& e = m.Lista_Entidades[i];
    if (e.Tipo == 3) {
      Opciones_Arco op;
      op.Actualiza = true;
      const int32_t x0 = A_Lienzo_X(ctx, e.Puntos[0].X), y0 = A_Lienzo_Y(ctx, e.Puntos[0].Y);
      const int32_t x1 = A_Lienzo_X(ctx, e.Puntos[2].X), y1 = A_Lienzo_Y(ctx, e.Puntos[2].Y);
      if (Dibuja_arco(ctx, lienzo, x0, y0, x1, y1, A_Lienzo_X(ctx, e.Puntos[1].X), A_Lienzo_Y(ctx, e.Puntos[1].Y),
                      op)) {
        Guarda_Arco_En_Entidad(ctx.vista.Arco, fx, fy, e);
      } else {
        // Points that define no circle: the record keeps its end points and no radius (nothing is
        // drawn), never the state of the arc computed before it.
        Estado_Arco_T nulo{};
        nulo.E[5] = static_cast<float>(x0), nulo.E[6] = static_cast<float>(y0);
        nulo.E[7] = static_cast<float>(x1), nulo.E[8] = static_cast<float>(y1);
        Guarda_Arco_En_Entidad(nulo, fx, fy, e);
      }
    } else if (e.Tipo == 11) {
      Coloca_Esquina_Texto(ctx.vista, e);
    }
    Agrega_Tramo(m.Puntos_Ayuda, Puntos_De_Entidad(e, ctx.edicion));
    // When Par_Cilindro reports a pair, this ++i together with the loop's own increment skips the
    // second record, so only the first record's helper points are added.
    if (Par_Cilindro(m.Lista_Entidades, i)) ++i;
  }
}

// Turns recognised types back into the types they are saved as: 12 becomes 7, 13 and 15 become 8,
// and 14 becomes 2. Reconoce_Formas does the reverse after loading. The list is 1-based, so
// lista[0] is never touched and lista must hold n+1 records.
void Convierte_Tipos_Guardar(Registro_Entidad* lista, int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    int16_t& t = lista[i].Tipo;
    if (t == 12) {
      t = 7;
    } else if (t == 13 || t == 15) {
      t = 8;
    } else if (t == 14) {
      t = 2;
    }
  }
}

namespace {

bool iguales(const Punto_Lista& a, const Punto_Lista& b) { return a.X == b.X && a.Y == b.Y; }

double distancia(const Punto_Lista& a, const Punto_Lista& b) {
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

// Regenerates an ellipse from points 0, 25, 50, 75 of `r` into `prueba` and
// tells whether points 1..100 lie within 3 units of it.
bool prueba_elipse(const Registro_Entidad& r, Registro_Entidad& prueba, Estado_Edicion& ed) {
  std::memcpy(&prueba, &r, sizeof r);
  Marco_Desde_Elipse(prueba, ed);
  Marco marco{};
  Calcula_Marco(prueba, marco, 0, 0, ed);
  // The ellipse is regenerated inside frame corners 2 and 4; if Contorno_Elipse fails, the record
  // is not taken as an ellipse.
  if (!Contorno_Elipse(prueba, marco[2].X, marco[2].Y, marco[4].X, marco[4].Y, 1, 1)) return false;
  // Point 0 is not compared, and any single point more than 3 units off rejects the ellipse.
  for (int k = 1; k <= 100; ++k) {
    const float dx = static_cast<float>(static_cast<double>(prueba.Lista_Puntos[k].X) - r.Lista_Puntos[k].X);
    const float dy = static_cast<float>(static_cast<double>(prueba.Lista_Puntos[k].Y) - r.Lista_Puntos[k].Y);
    if (std::sqrt(dx * dx + dy * dy) > 3.0f) return false;
  }
  return true;
}

// The near corner that starts the second long side, walking back from j over
// segments longer than 63 units; 0 when the walk reaches the start.
int32_t esquina_atras(const Registro_Entidad& r, int32_t j) {
  // d starts above 63 so the walk always takes at least one step when j > 1. Example: j=10 with
  // segments 9-10 and 8-9 of 70 and segment 7-8 of 5 stops with j=7 and returns 8.
  double d = 64;
  while (d > 63 && j > 1) {
    d = redondea_par(distancia(r.Lista_Puntos[j - 1], r.Lista_Puntos[j]));
    --j;
  }
  return j == 1 ? 0 : j + 1;
}

}  // namespace

bool Reconoce_Forma(Registro_Entidad& r, int32_t indice, int32_t cuenta, Registro_Entidad* lista,
                    Estado_Edicion& ed) {
  // Tries three recognitions. A 100-point outline of type 7 or 8 that fits an ellipse becomes 12
  // or 13. A type-2 list of at least 152 points, closing at point 100 on point 0 and fitting an
  // ellipse, becomes cylinder 14. A type-8 record followed by a 100-point record sharing its ends
  // becomes a type-15 pair across r and lista[indice+1]. Points of r may already be changed when
  // false is returned.
  const int32_t u = r.Ultimo_Punto;
  // An Ultimo_Punto outside the point array rejects the record before any point is read.
  if (u < 0 || u >= PX15_PUNTOS_LISTA) return false;
  Registro_Entidad prueba;
  // Only closed outlines (polygons) can be ellipses; an open polyline keeps
  // the points it was saved with.
  if (u == 100 && (r.Tipo == 7 || r.Tipo == 8) && prueba_elipse(r, prueba, ed)) {
    std::memcpy(&r, &prueba, sizeof r);
    r.Tipo = r.Tipo == 7 ? 12 : 13;
    return true;
  }
  if (r.Tipo == 2) {
    if (u < 151 || !iguales(r.Lista_Puntos[100], r.Lista_Puntos[0])) return false;
    if (!prueba_elipse(r, prueba, ed)) return false;
    const Punto_Lista ultimo = r.Lista_Puntos[u];
    // When the last index is exactly 151, the corner is taken at 150; longer lists walk back from
    // u. A k below 49 leaves no room for point k-49, and this also covers esquina_atras returning
    // 0.
    const int32_t k = u <= 151 ? 150 : esquina_atras(r, u);
    if (k < 49) return false;
    r.Lista_Puntos[150] = r.Lista_Puntos[k];
    r.Lista_Puntos[151] = ultimo;
    // Points 101 and 126 take the points 49 and 24 before the corner, and 150 and 151 hold the
    // corner and the last point; the frame is then rebuilt from them.
    r.Lista_Puntos[101] = r.Lista_Puntos[k - 49];
    r.Lista_Puntos[126] = r.Lista_Puntos[k - 24];
    Marco_Desde_Cilindro(r, ed);
    r.Ultimo_Punto = 151;
    r.Tipo = 14;
    return true;
  }
  if (r.Tipo == 8) {
    // The second record must exist (indice < cuenta) and end at point 100. Its points 0 and 50
    // must match r's point 0 and point u-1.
    if (u < 52 || indice >= cuenta) return false;
    Registro_Entidad& b = lista[indice + 1];
    if (b.Ultimo_Punto != 100 || !iguales(b.Lista_Puntos[0], r.Lista_Puntos[0]) ||
        !iguales(b.Lista_Puntos[50], r.Lista_Puntos[u - 1]))
      return false;
    const Punto_Lista ultimo = r.Lista_Puntos[u - 1];
    const int32_t j = u - 1;
    const int32_t k = j <= 52 ? 50 : esquina_atras(r, j);
    if (k == 0) return false;
    r.Lista_Puntos[150] = r.Lista_Puntos[k];
    r.Lista_Puntos[151] = ultimo;
    Marco_Desde_Cilindro(r, ed);
    // The depth is the distance between points 25 and 75 of the second record, rounded by r16.
    int16_t profundidad = r16(distancia(b.Lista_Puntos[25], b.Lista_Puntos[75]));
    // No depth or no extent: there is no outline to split, and splitting the
    // points as read would write a cylinder of stray points into both records.
    if (!Contorno_Cilindro(r, r.Lista_Puntos[150].X, r.Lista_Puntos[150].Y, r.Lista_Puntos[0].X,
                           r.Lista_Puntos[0].Y, profundidad, 1, 1))
      return false;
    // The frame is rebuilt again after Contorno_Cilindro has run on r's points.
    Marco_Desde_Cilindro(r, ed);
    // r is passed both as the source and as the first part; Divide_Cilindro copies the source
    // first, so this aliasing works. Both records then become type 15.
    Divide_Cilindro(r, r, b);
    r.Tipo = 15;
    b.Tipo = 15;
    return true;
  }
  return false;
}

// Runs recognition on a byte copy of each type 2, 7 or 8 record and copies it back only on
// success, so a failed attempt leaves the loaded record as it was. After a type-15 pair, the
// second record, already rewritten, is skipped.
void Reconoce_Formas(Registro_Entidad* lista, int32_t cuenta, Estado_Edicion& ed) {
  for (int32_t i = 1; i <= cuenta; ++i) {
    Registro_Entidad& e = lista[i];
    if (e.Tipo != 2 && e.Tipo != 7 && e.Tipo != 8) continue;
    Registro_Entidad copia;
    std::memcpy(&copia, &e, sizeof e);
    if (Reconoce_Forma(copia, i, cuenta, lista, ed)) {
      std::memcpy(&e, &copia, sizeof e);
      if (e.Tipo == 15) ++i;
    }
  }
}

}  // namespace pic
