// Time per redraw of a full page: 800 records of mixed types with texts, at
// each zoom level, on the 641 x 336 page canvas.
//
// BM_Pagina_Y_QPainter draws the same records, in the same iteration, with
// QPainter into an RGB32 image of the canvas size (antialiasing off, cosmetic
// pens with Qt's dash styles for the line types, solid brushes, a monospace
// pixel font for the texts) and reports both times (CPU time of the thread, in
// ms per redraw) and their ratio (ours / QPainter) as counters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "../../tests/render/Pagina_Mixta.h"
#include "render/Dibujo.h"
#include "render/Fuente_CNC.h"
#include "render/Primitivas.h"
#include "render/Vista.h"

#ifdef PX_BENCH_QPAINTER
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#endif

namespace {

using namespace pic;

// Sets the font before filling the page, then makes one Cambia_Zoom call per doubling below the
// argument: 1 makes none, 2 makes one, and 4 makes two (n = 1 and n = 2).
void prepara(prueba::Banco& b, Fuente_CNC* fuente, int64_t zoom) {
  b.vista.Fuente = fuente;
  prueba::Llena_Pagina_Mixta(b);
  for (int64_t n = 1; n < zoom; n *= 2) Cambia_Zoom(b.ctx, true);
}

// The font is loaded once per process and shared by every benchmark; without the font directory
// the view gets no font.
Fuente_CNC* fuente_del_banco() {
#ifdef PX_FONTSPX15_DIR
  static Fuente_CNC fuente({PX_FONTSPX15_DIR});
  return &fuente;
#else
  return nullptr;
#endif
}

void BM_Dibuja_Pantalla(benchmark::State& state) {
  prueba::Banco b;
  prepara(b, fuente_del_banco(), state.range(0));
  for (auto _ : state) Dibuja_Pantalla(b.ctx, b.pan, false);
  // The label shows the level the view actually reached, not the argument.
  state.SetLabel("zoom " + std::to_string(b.vista.Nivel_Zoom));
}
BENCHMARK(BM_Dibuja_Pantalla)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

#ifdef PX_BENCH_QPAINTER

// The low byte is red, the next green and the third blue, and anything above bit 23 is dropped:
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor color_de(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The page's records as QPainter calls, in canvas pixels at the view's zoom.
class Pagina_QPainter {
 public:
  // Every record is converted once here, so Dibuja times only the painting; the image takes the
  // canvas's size, and entities are read from index 1 to count.
  explicit Pagina_QPainter(const prueba::Banco& b) : imagen_(b.canvas.Width(), b.canvas.Height(), QImage::Format_RGB32) {
    const Contexto_Dibujo& ctx = b.ctx;
    auto px = [&](double x, double y) { return QPoint(A_Lienzo_X(ctx, x), A_Lienzo_Y(ctx, y)); };
    fondo_ = color_de(b.modelo.Registro_Pagina_PAN.Color_Fondo);
    const auto& l = b.modelo.Lista_Entidades;
    for (int32_t i = 1; i <= l.count(); ++i) {
      const Entidad& e = l[i];
      Forma f;
      f.tipo = e.Tipo;
      f.pen = QPen(color_de(e.Color));
      f.pen.setCosmetic(true);
      // Types 2 and 4 both give a dotted pen, and 5 gives a solid pen two pixels wide; any other
      // value keeps the solid pen of default width.
      switch (e.Tipo_Linea) {
        case 1: f.pen.setStyle(Qt::DashLine); break;
        case 2: f.pen.setStyle(Qt::DotLine); break;
        case 3: f.pen.setStyle(Qt::DashDotLine); break;
        case 4: f.pen.setStyle(Qt::DotLine); break;
        case 5: f.pen.setWidth(2); break;
        default: break;
      }
      f.relleno = color_de(e.Color_Relleno);
      // a and b come from the record's first two points and serve as line ends, rectangle corners,
      // circle centre and text anchor.
      const QPoint p0 = px(e.Puntos[0].X, e.Puntos[0].Y), p1 = px(e.Puntos[1].X, e.Puntos[1].Y);
      f.a = p0;
      f.b = p1;
      switch (e.Tipo) {
        case 2:
        case 7:
        case 8:
        case 12:
        case 13:
        case 14:
          // Ultimo_Punto is the last index, not a count, so a value of 3 yields four points.
          for (int k = 0; k <= e.Ultimo_Punto; ++k) f.puntos << px(e.Lista_Puntos[k].X, e.Lista_Puntos[k].Y);
          break;
        case 3: {  // the circle through the arc's ends and its middle point
          const QPointF a = px(e.Lista_Puntos[3].X, e.Lista_Puntos[3].Y), c = px(e.Lista_Puntos[4].X, e.Lista_Puntos[4].Y);
          const QPointF m = p1;
          // d is zero when the three points are collinear; caja then stays empty and Dibuja skips
          // the arc. Example: a (0,0), m (1,1) and c (2,0) give d = -4, centre (1,0) and r = 1.
          const double d = 2 * (a.x() * (m.y() - c.y()) + m.x() * (c.y() - a.y()) + c.x() * (a.y() - m.y()));
          if (d == 0) break;
          const double aa = a.x() * a.x() + a.y() * a.y(), mm = m.x() * m.x() + m.y() * m.y(),
                       cc = c.x() * c.x() + c.y() * c.y();
          const double ux = (aa * (m.y() - c.y()) + mm * (c.y() - a.y()) + cc * (a.y() - m.y())) / d;
          const double uy = (aa * (c.x() - m.x()) + mm * (a.x() - c.x()) + cc * (m.x() - a.x())) / d;
          const double r = std::hypot(a.x() - ux, a.y() - uy);
          f.caja = QRect(static_cast<int>(ux - r), static_cast<int>(uy - r), static_cast<int>(2 * r), static_cast<int>(2 * r));
          // Canvas y grows downwards while Qt measures angles counter-clockwise, hence the negated
          // y; Qt wants sixteenths of a degree, and remainder wraps the sweep to at most half a
          // turn either way.
          const double ta = std::atan2(uy - a.y(), a.x() - ux), tc = std::atan2(uy - c.y(), c.x() - ux);
          f.inicio = static_cast<int>(ta * 180 / 3.14159265358979 * 16);
          f.barrido = static_cast<int>(std::remainder(tc - ta, 2 * 3.14159265358979) * 180 / 3.14159265358979 * 16);
          break;
        }
        case 9:
        case 10: {
          const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
          // Each axis is divided by its zoom factor before the distance is taken: a dx of 30 at
          // factor 0.5 gives a radius of 60.
          const double dx = e.Puntos[0].X / fx - e.Puntos[1].X / fx, dy = e.Puntos[0].Y / fy - e.Puntos[1].Y / fy;
          f.radio = static_cast<int>(std::lround(std::hypot(dx, dy)));
          break;
        }
        case 11:
          // Every text record gets this same string, whatever its own text.
          f.texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(u"Texto 123"));
          f.fuente = QFont(QStringLiteral("monospace"));
          f.fuente.setStyleHint(QFont::Monospace);
          f.fuente.setStyleStrategy(QFont::NoAntialias);
          // The size is (Tamano + 1) * 16 / factor, at least 1: Tamano 0 at factor 1 gives 16
          // pixels, and at factor 2 it gives 8.
          f.fuente.setPixelSize(std::max(1, static_cast<int>((e.Tamano + 1) * 16 / ctx.vista.Factor_Zoom.Y)));
          break;
        default:
          break;
      }
      formas_.push_back(std::move(f));
    }
  }

  void Dibuja() {
    // Refilling the background on each call makes every iteration paint the same picture from
    // scratch.
    imagen_.fill(fondo_);
    QPainter p(&imagen_);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Forma& f : formas_) {
      p.setPen(f.pen);
      switch (f.tipo) {
        case 1: p.drawLine(f.a, f.b); break;
        case 2:
        case 7:
        case 12:
        case 14:
          // The painter keeps its brush between shapes, so each kind that could fill sets its own;
          // unfilled kinds clear whatever a filled shape left.
          p.setBrush(Qt::NoBrush);
          p.drawPolyline(f.puntos);
          break;
        case 3:
          if (!f.caja.isEmpty()) p.drawArc(f.caja, f.inicio, f.barrido);
          break;
        case 5:
          p.setBrush(Qt::NoBrush);
          p.drawRect(QRect(f.a, f.b));
          break;
        case 6:
          p.setBrush(f.relleno);
          p.drawRect(QRect(f.a, f.b));
          break;
        case 8:
        case 13:
          p.setBrush(f.relleno);
          p.drawPolygon(f.puntos);
          break;
        case 9:
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(f.a, f.radio, f.radio);
          break;
        case 10:
          p.setBrush(f.relleno);
          p.drawEllipse(f.a, f.radio, f.radio);
          break;
        case 11:
          p.setFont(f.fuente);
          p.drawText(f.a, f.texto);
          break;
        default: break;
      }
    }
  }

 private:
  struct Forma {
    int tipo = 0;
    QPen pen;
    QColor relleno;
    QPoint a, b;
    QPolygon puntos;
    QRect caja;
    int inicio = 0, barrido = 0, radio = 0;
    QString texto;
    QFont fuente;
  };
  QImage imagen_;
  QColor fondo_;
  std::vector<Forma> formas_;
};

// Both renderers run in the same iteration, so load on the machine falls on both alike; the
// benchmark's own time covers both draws.
void BM_Pagina_Y_QPainter(benchmark::State& state) {
  prueba::Banco b;
  prepara(b, fuente_del_banco(), state.range(0));
  Pagina_QPainter q(b);
  // CPU time of this thread, so that time spent waiting for a core on a busy machine counts for neither.
  auto reloj = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  double nuestro = 0, qt = 0;
  for (auto _ : state) {
    const double t0 = reloj();
    Dibuja_Pantalla(b.ctx, b.pan, false);
    const double t1 = reloj();
    q.Dibuja();
    const double t2 = reloj();
    nuestro += t1 - t0;
    qt += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = nuestro / n;
  state.counters["qpainter_ms"] = qt / n;
  // A value above 1 means ours is slower; it is 0 when QPainter's total is zero, which avoids a
  // division by zero.
  state.counters["ratio"] = qt > 0 ? nuestro / qt : 0;
  state.SetLabel("zoom " + std::to_string(b.vista.Nivel_Zoom));
}
BENCHMARK(BM_Pagina_Y_QPainter)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

// main is written by hand because the QPainter peer needs a QGuiApplication alive before any
// benchmark runs.
int main(int argc, char** argv) {
#ifdef PX_BENCH_QPAINTER
  // Without a display the offscreen platform is used, unless the caller has already chosen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the QPainter peer
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
