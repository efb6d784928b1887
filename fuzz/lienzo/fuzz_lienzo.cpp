// Event scripts on the page canvas editing: every 8 bytes are one event
// (tool choices with scripted dialog and popup answers, presses, moves and
// releases, keys, scroll buttons, zoom, ending a drawing, rotating, scaling
// and mirroring) on a small page holding every entity type, an inserted
// symbol and a filled cylinder. After every event the selection, the point
// counters and the drawing-aid points must be consistent.
//
// Event: op, a, b, c, x (16 bits), y (16 bits); coordinates map to -40000..40000.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <vector>

#include "Banco_Lienzo.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "page/Transformar.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

using namespace pic;
using namespace pic::prueba;

namespace {

// Prints the failed check to stderr before aborting, so a crash names its cause.
[[noreturn]] void falla(const char* que) {
  std::fprintf(stderr, "fuzz_lienzo: %s\n", que);
  std::abort();
}

// A scroll button whose value changes reach the controller, as the main
// window's do.
struct Barra_Viva : Barra_Desplazamiento {
  // Null until Banco_Fuzz sets it; while null, Posicion only stores the value.
  Controlador_Lienzo* ctl = nullptr;
  // 0 for the horizontal bar; the constructor sets 1 on the vertical one.
  int16_t barra = 0;
  int32_t valor = 0, rango = 0;
  bool visible = false;
  void Visible(bool v) override { visible = v; }
  // Clamps to 0..rango, where a negative range counts as 0. Returns on no change, so the
  // controller is not told of the same position twice. For example, with rango 300, p 450 becomes
  // 300 and is forwarded.
  void Posicion(int32_t p) override {
    p = std::clamp(p, 0, std::max(rango, 0));
    if (p == valor) return;
    valor = p;
    if (ctl) ctl->Desplaza_Lienzo(barra, p);
  }
  // A range shrunk below the current value moves the bar through Posicion, so the controller hears
  // of that move as well.
  void Rango(int32_t r) override {
    rango = r;
    if (valor > r) Posicion(r);
  }
  int32_t Rango() const override { return rango; }
};

struct Banco_Fuzz : Banco_Lienzo {
  Barra_Viva bh, bv;
  // A second 641 x 336 canvas, of the DWG class; op 10 can make it the active canvas instead of
  // pan.
  px::gdi::Canvas lienzo_dwg{641, 336};
  Lienzo dwg{lienzo_dwg, Clase_Lienzo::PicDWG};
  Pagina_Widgets widgets;

  // The bars get the controller before they are installed in servicios, so scroll changes made by
  // the first draw already reach it.
  Banco_Fuzz() {
    bh.ctl = bv.ctl = &ctl;
    bv.barra = 1;
    servicios.barra_h = &bh;
    servicios.barra_v = &bv;
    ctl.Pon_Widgets(&widgets);
    Nueva_Pantalla(ctx, pan);
    llena();
    Dibuja_Pantalla(ctx, pan, false);
  }

  // Stamps group 300 and palette colours 15 (line) and 12 (fill), adds the record as the drawing
  // entity, then empties Entidad_Dibujo so the tool state starts blank.
  void agrega_propia(Entidad e) {
    e.Grupo = 300;
    e.Color = kPaleta[15];
    e.Color_Relleno = kPaleta[12];
    edicion.Entidad_Dibujo = e;
    Agrega_Entidad(modelo, edicion, nullptr);
    edicion.Entidad_Dibujo = Entidad();
  }

  void llena() {
    Estado_Edicion ed;
    // Builds a record from its type and two corner points.
    auto dos = [](int16_t tipo, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
      Entidad e;
      e.Tipo = tipo;
      e.Puntos[0] = {x0, y0};
      e.Puntos[1] = {x1, y1};
      return e;
    };
    agrega_propia(dos(1, 20, 20, 120, 60));
    agrega_propia(dos(5, 140, 20, 200, 60));
    agrega_propia(dos(6, 220, 20, 260, 60));
    agrega_propia(dos(9, 300, 40, 320, 40));
    agrega_propia(dos(10, 360, 40, 375, 40));
    Entidad t = dos(11, 400, 20, 448, 36);
    t.pon_texto(u"AB");
    agrega_propia(t);
    for (int16_t tipo : {2, 7, 8}) {
      Entidad p;
      p.Tipo = tipo;
      // Types 2, 7 and 8 start at x 20, 100 and 180, side by side. The fourth point repeats the
      // first, but type 2 stops at its third point.
      const int32_t x = 20 + 80 * (tipo - 2);
      p.Lista_Puntos[0] = {x, 100};
      p.Lista_Puntos[1] = {x + 40, 110};
      p.Lista_Puntos[2] = {x + 20, 150};
      p.Lista_Puntos[3] = {x, 100};
      p.Ultimo_Punto = tipo == 2 ? 2 : 3;
      agrega_propia(p);
    }
    Entidad a;
    a.Tipo = 3;
    a.Puntos[1] = {520, 110};
    Reconstruye_Arco(ctx, a, 540, 100, 500, 100, 520, 110);
    agrega_propia(a);
    for (int16_t tipo : {12, 13}) {
      Entidad e;
      e.Tipo = tipo;
      // Ellipse types 12 and 13 span x 20..90 and 110..180; the frame is derived with a scratch
      // Estado_Edicion.
      Contorno_Elipse(e, 20 + 90 * (tipo - 12), 200, 90 + 90 * (tipo - 12), 240, 1, 1);
      Marco_Desde_Elipse(e, ed);
      agrega_propia(e);
    }
    for (int16_t tipo : {14, 15}) {
      Entidad e;
      e.Tipo = tipo;
      int16_t d = -1;
      // Cylinder types 14 and 15 span x 220..320 and 340..440; d starts at -1 and is passed by
      // reference.
      Contorno_Cilindro(e, 220 + 120 * (tipo - 14), 200, 320 + 120 * (tipo - 14), 240, d, 1, 1);
      Marco_Desde_Cilindro(e, ed);
      agrega_propia(e);
    }
    // An inserted symbol of three members.
    for (int j = 0; j < 3; ++j) {
      // Two lines at y 260 and 270 and a circle at y 280. They are added straight to the list with
      // group 12, so comprueba expects no drawing-aid points from them. Fin_Grupo -1 marks the
      // last member.
      Entidad s = dos(static_cast<int16_t>(j == 2 ? 9 : 1), 500, static_cast<int16_t>(260 + 10 * j), 540,
                      static_cast<int16_t>(260 + 10 * j));
      s.Grupo = 12;
      s.Color = kPaleta[15];
      s.Insercion_X = 500, s.Insercion_Y = 260;
      s.Fin_Grupo = j == 2 ? -1 : 0;
      modelo.Lista_Entidades.add(s);
    }
  }

  void comprueba() {
    const auto& l = modelo.Lista_Entidades;
    const auto& sel = modelo.Seleccion_Entidades;
    // Indexed by record number 1..count, hence count + 1 slots.
    std::vector<char> listado(static_cast<size_t>(l.count()) + 1, 0);
    for (int32_t i = 1; i <= sel.count(); ++i) {
      const int32_t j = sel[i];
      if (!l.valid(j)) falla("a selection entry outside the list");
      if (listado[static_cast<size_t>(j)]) falla("a record listed twice");
      listado[static_cast<size_t>(j)] = 1;
      if (l[j].Seleccionada == 0) falla("a listed record without its mark");
      // A filled cylinder (Tamano 1) starting at j must have record j + 1 as the very next
      // selection entry.
      if (Par_Cilindro(l, j) && l[j].Tamano == 1 && (i == sel.count() || sel[i + 1] != j + 1))
        falla("a filled cylinder's parts not listed together");
    }
    for (int32_t j = 1; j <= l.count(); ++j) {
      if (l[j].Seleccionada != 0 && !listado[static_cast<size_t>(j)]) falla("a marked record not listed");
      if (l[j].Ultimo_Punto < 0 || l[j].Ultimo_Punto > 255) falla("a last-point index outside 0..255");
    }
    if (ctl.estado().Contador_Vertices < 0 || ctl.estado().Contador_Vertices > 255)
      falla("the vertex counter outside 0..255");
    std::vector<Punto_Ayuda> esperado;
    // Only records of group 300 or above give expected points.
    for (int32_t i = 1; i <= l.count(); ++i) {
      if (l[i].Grupo >= 300) {
        const auto run = Puntos_De_Entidad(l[i], edicion);
        esperado.insert(esperado.end(), run.begin(), run.end());
      }
      // A cylinder pair gives one run, so its second record is skipped.
      if (Par_Cilindro(l, i)) ++i;
    }
    std::vector<Punto_Ayuda> hay(modelo.Puntos_Ayuda.begin(), modelo.Puntos_Ayuda.end());
    // Both lists are sorted by X, then Y, so only the points compared matter, not their order.
    // set_difference needs this same ordering.
    auto orden = [](const Punto_Ayuda& a, const Punto_Ayuda& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::sort(esperado.begin(), esperado.end(), orden);
    std::sort(hay.begin(), hay.end(), orden);
    if (esperado != hay) {
      // With FUZZ_LIENZO_TRAZA set, the points found in only one list are printed, with each
      // record's run and where Busca_Tramo finds it.
      if (std::getenv("FUZZ_LIENZO_TRAZA")) {
        std::vector<Punto_Ayuda> solo_e, solo_h;
        std::set_difference(esperado.begin(), esperado.end(), hay.begin(), hay.end(), std::back_inserter(solo_e), orden);
        std::set_difference(hay.begin(), hay.end(), esperado.begin(), esperado.end(), std::back_inserter(solo_h), orden);
        for (auto& p : solo_e) std::fprintf(stderr, "expected only %d %d\n", p.X, p.Y);
        for (auto& p : solo_h) std::fprintf(stderr, "list only %d %d\n", p.X, p.Y);
        for (int32_t i = 1; i <= l.count(); ++i) {
          const auto run = Puntos_De_Entidad(l[i], edicion);
          std::fprintf(stderr, "record %d type %d group %d size %d last %d found %d\n", i, l[i].Tipo, l[i].Grupo, l[i].Tamano,
                       l[i].Ultimo_Punto, Busca_Tramo(modelo.Puntos_Ayuda, run));
        }
      }
      falla("the drawing-aid points differ from the records' runs");
    }
  }

  // What a command does after its change: redraw, grid and undo.
  void tras_comando() {
    Dibuja_Pantalla(ctx, pan, false);
    int16_t tipo = 0;
    // tipo is passed by reference; what it holds afterwards is not used.
    lado.Gestiona_Propiedades_PAN(tipo);
    lado.Guarda_Deshacer(false, false);
  }

  void evento(const uint8_t* e) {
    // op takes 11 values; 10 falls to default.
    const uint8_t op = e[0] % 11, a = e[1], b = e[2], c = e[3];
    const auto coordenada = [](uint8_t lo, uint8_t hi) {
      // int64 keeps u * 80001 from overflowing int. 0x0000 maps to -40000, 0x8000 to 0 and 0xFFFF
      // to 39999.
      const int64_t u = lo | (hi << 8);
      return static_cast<float>(u * 80001 / 65536 - 40000);
    };
    const float x = coordenada(e[4], e[5]), y = coordenada(e[6], e[7]);
    // Tool and mouse events reach the controller only while pan is the active canvas.
    const bool en_pan = ctx.Lienzo_Activo == &pan;
    switch (op) {
      case 0: {
        // b scripts the answers: b % 3 for the polyline dialog, (b / 3) % 3 for the tools answer,
        // bit 16 for the text and bit 32 for the symbol choice.
        lado.respuesta_poli = static_cast<Respuesta_Poli>(b % 3);
        lado.respuesta_htas = (b / 3) % 3;
        lado.texto = (b & 16) ? std::optional<std::u16string>(u"AB") : std::nullopt;
        const bool elige = (b & 32) != 0;
        // Declining switches back to tool 0. Choosing loads a two-line symbol of group 5 into both
        // symbol lists.
        lado.al_simbolo = [this, elige] {
          if (!elige) {
            ctl.OptDibujo_Click(0);
            return false;
          }
          modelo.Lista_Simbolo.clear();
          modelo.Copia_Simbolo.clear();
          for (int j = 0; j < 2; ++j) {
            Entidad s;
            s.Tipo = 1;
            s.Grupo = 5;
            s.Puntos[0] = {0, static_cast<int16_t>(4 * j)};
            s.Puntos[1] = {20, static_cast<int16_t>(4 * j)};
            s.Fin_Grupo = j == 1 ? -1 : 0;
            modelo.Lista_Simbolo.add(s);
            modelo.Copia_Simbolo.add(s);
          }
          return true;
        };
        if (en_pan) ctl.OptDibujo_Click(static_cast<int16_t>(a % 16));
        break;
      }
      case 1:
        // a % 8 and b % 8 are passed as the controller's first two arguments.
        if (en_pan) ctl.MouseDown(a % 8, b % 8, x, y);
        break;
      case 2:
        if (en_pan) ctl.MouseMove(a % 8, b % 8, x, y);
        break;
      case 3:
        if (en_pan) ctl.MouseUp(a % 8, b % 8, x, y);
        break;
      case 4: {
        // a % 9 picks one of these codes; bit 0 of c sets whether the palette counts as visible.
        static constexpr int16_t kTeclas[] = {112, 27, 46, 37, 38, 39, 40, 113, 65};
        lado.paleta_visible = (c & 1) != 0;
        ctl.KeyDown(kTeclas[a % 9], b % 8);
        break;
      }
      case 5:
        (a & 1 ? bv : bh).Posicion(static_cast<int32_t>(std::fabs(x)) % 700);
        break;
      case 6: {
        const bool acercar = (a & 1) != 0;
        // Zoom stays within levels 1..4. Any pending drawing is cancelled before the level
        // changes.
        if ((acercar && vista.Nivel_Zoom >= 4) || (!acercar && vista.Nivel_Zoom <= 1)) break;
        ctl.Cancela_Dibujo_Pendiente();
        Cambia_Zoom(ctx, acercar);
        if (en_pan) Dibuja_Pantalla(ctx, pan, true);
        break;
      }
      case 7:
        ctl.Cancela_Dibujo_Pendiente();
        break;
      case 8: {
        ctl.Cancela_Dibujo_Pendiente();
        // e[4..5] is read as signed tenths: 900 gives 90.0. c 255 or 254 replaces the angle with
        // NaN or infinity.
        float angulo = static_cast<float>(static_cast<int16_t>(e[4] | (e[5] << 8))) / 10.0f;
        if (c == 255) angulo = std::nanf("");
        if (c == 254) angulo = INFINITY;
        // Scale is 0 for b 0, NaN for b 255, and otherwise 4 * b (4..1016). The first argument,
        // 1..6, comes from a % 6.
        const float escala = b == 0 ? 0.0f : b == 255 ? std::nanf("") : static_cast<float>(b) * 4;
        Gira_Seleccion(ctx, static_cast<int16_t>(1 + a % 6), angulo, escala);
        tras_comando();
        break;
      }
      case 9:
        ctl.Cancela_Dibujo_Pendiente();
        // Bit 0 of a chooses -1 or 0 as the argument.
        Voltea_Seleccion(ctx, static_cast<int16_t>(a & 1 ? -1 : 0));
        tras_comando();
        break;
      default:
        // While dwg is active, cases 0 to 3 do nothing.
        ctx.Lienzo_Activo = (a & 1) ? &dwg : &pan;
        break;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs of more than 400 events (3200 bytes) return at once.
  if (size > 8 * 400) return 0;
  // A fresh bench for each input, so every script starts from the same page, checked once before
  // any event.
  Banco_Fuzz b;
  b.comprueba();
  // Trailing bytes short of a full event are ignored.
  for (size_t k = 0; k + 8 <= size; k += 8) {
    b.evento(data + k);
    b.comprueba();
  }
  if (std::getenv("FUZZ_LIENZO_TRAZA"))
    std::fprintf(stderr, "%zu events: %d records, %d selected, zoom %d, tool %d\n", size / 8,
                 b.modelo.Lista_Entidades.count(), b.modelo.Seleccion_Entidades.count(), b.vista.Nivel_Zoom,
                 b.edicion.Entidad_Dibujo.Tipo);
  return 0;
}
