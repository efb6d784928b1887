// One paste with its publishing and reload: 800 entities (256-point
// polylines with texts, filled cylinders, texts) and 500 widgets, over one
// in-memory clipboard and one data folder.
#include <benchmark/benchmark.h>

#include <memory>

#include "Carpeta_Temporal.h"
#include "Clipboard.h"
#include "mainwindow/Aplicacion.h"
#include "clipboard/Cortar_Pegar.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Contornos.h"
#include "widgets/Pagina_Widgets.h"

namespace bench_cortar_pegar {
namespace {

using namespace pic;

// One editing application whose program and data folders and settings file all sit in a temporary
// folder, with a main clipboard over an in-memory system clipboard and a cut-and-paste handler on
// top of both.
struct Editor {
  bench::Carpeta_Temporal carpeta;
  std::unique_ptr<Aplicacion> app;
  // The board is the store shared by the in-memory clipboard, and it is declared before the
  // clipboard that takes it.
  std::shared_ptr<px::MemoryClipboard::Board> tablero = std::make_shared<px::MemoryClipboard::Board>();
  std::unique_ptr<px::MemoryClipboard> sistema;
  std::unique_ptr<Portapapeles_Principal> pp;
  std::unique_ptr<Cortar_Pegar> cp;

  Editor() {
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = carpeta.ruta;
    e.Archivo_Ajustes = carpeta.ruta / "Pictaro15.ini";
    app = std::make_unique<Aplicacion>(e);
    sistema = std::make_unique<px::MemoryClipboard>(tablero);
    // Everything is built in dependency order: the main clipboard takes the application and the
    // system clipboard, registers its formats and joins viewer 1, and only then is the paste
    // handler built over both.
    pp = std::make_unique<Portapapeles_Principal>(*app, *sistema);
    pp->Registra_Formatos();
    pp->Une_Visor(1);
    cp = std::make_unique<Cortar_Pegar>(*app, *pp);
  }
  ~Editor() {
    // Releases the paste handler before the clipboard it refers to, while the application and
    // board still exist.
    cp.reset();
    pp.reset();
  }
  // Selects every record of the active canvas and copies it.
  void Copia_Todo() {
    if (app->Modo_Widgets()) {
      auto& p = app->widgets;
      // The selection is cleared first so that a second call does not list an index twice. Records
      // are numbered from 1 to count(), and -1 marks one as selected.
      p.Seleccion_Widgets.clear();
      for (int32_t i = 1; i <= p.Lista_Widgets.count(); ++i) p.Lista_Widgets[i].Seleccionado = -1, p.Seleccion_Widgets.add(i);
    } else {
      auto& m = app->modelo;
      m.Seleccion_Entidades.clear();
      for (int32_t i = 1; i <= m.Lista_Entidades.count(); ++i) m.Lista_Entidades[i].Seleccionada = -1, m.Seleccion_Entidades.add(i);
    }
    cp->Gestion_Portapapeles(kCopiar, app->Lienzo_Activo());
  }
};

void BM_Pega_Entidades(benchmark::State& st) {
  Editor d;
  Aplicacion& a = *d.app;
  // The page holds 500 polylines of 256 points with 255-character texts, 100 filled cylinders
  // added through the drawing path, and 100 short texts, all in group 300.
  for (int i = 0; i < 500; ++i) {
    Entidad e;
    e.Tipo = 2;
    e.Grupo = 300;
    for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {10 + (i + k) % 600, 10 + k};
    e.Ultimo_Punto = 255;
    e.pon_texto(std::u16string(255, static_cast<char16_t>(u'A' + i % 26)));
    a.modelo.Lista_Entidades.add(e);
  }
  for (int i = 0; i < 100; ++i) {
    Entidad& d0 = a.edicion.Entidad_Dibujo;
    d0 = Entidad();
    d0.Tipo = 15;
    d0.Grupo = 300;
    int16_t w = 20;
    Dibuja_Cilindro(d0, static_cast<int16_t>(20 + i), 50, static_cast<int16_t>(200 + i), 120, w, true, true, nullptr, a.vista);
    Marco_Desde_Cilindro(d0, a.edicion);
    Agrega_Entidad(a.modelo, a.edicion, nullptr, 0);
  }
  for (int i = 0; i < 100; ++i) {
    Entidad e;
    e.Tipo = 11;
    e.Grupo = 300;
    e.Puntos[0] = {static_cast<int16_t>(10 + i), static_cast<int16_t>(10 + i)};
    e.Puntos[1] = {static_cast<int16_t>(100 + i), static_cast<int16_t>(30 + i)};
    e.pon_texto(u"Texto de prueba 中");
    a.modelo.Lista_Entidades.add(e);
  }
  // A snapshot of the filled page. Each step restores it and copies everything with the timer
  // paused, so only the paste is timed, the page never grows past one paste, and it must hold 1600
  // records afterwards.
  const Modelo_Pagina pagina = a.modelo;
  for (auto _ : st) {
    st.PauseTiming();
    a.modelo = pagina;
    d.Copia_Todo();
    st.ResumeTiming();
    d.cp->Gestion_Portapapeles(kPegar, a.PicPAN);
    if (a.modelo.Lista_Entidades.count() != 1600) st.SkipWithError("not pasted");
  }
}

void BM_Pega_Widgets(benchmark::State& st) {
  Editor d;
  Aplicacion& a = *d.app;
  // Switches to the widget canvas first, because Copia_Todo picks its branch from Modo_Widgets().
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  for (int i = 0; i < 500; ++i) {
    Registro_Widget w{};
    w.Tipo = 1 + i % 7;
    w.ID = static_cast<int16_t>(i + 1);
    w.X = i;
    w.SX = 60;
    Asigna_Texto(w.Tag, u"Etiqueta del widget");
    Asigna_Texto(w.Texto, u"Texto Ñ 中");
    Asigna_Texto(w.NTexto, u"1;0;0;0;0;0;0;0;0;0");
    a.widgets.Lista_Widgets.add(w);
  }
  const Pagina_Widgets pagina = a.widgets;
  for (auto _ : st) {
    st.PauseTiming();
    a.widgets = pagina;
    d.Copia_Todo();
    st.ResumeTiming();
    d.cp->Gestion_Portapapeles(kPegar, a.PicDWG);
    // The 500 widgets, with identifiers 1 to 500 and types cycling 1 to 7, must number 1000 after
    // one paste.
    if (a.widgets.Lista_Widgets.count() != 1000) st.SkipWithError("not pasted");
  }
}

}  // namespace

BENCHMARK(BM_Pega_Entidades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pega_Widgets)->Unit(benchmark::kMillisecond);

}  // namespace bench_cortar_pegar
