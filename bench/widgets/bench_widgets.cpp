// Drawing widgets: an image widget with a 640 x 432 PNG of the page folder
// (open, header check, decode, stretch) at zoom 1 and 0.25, per call; whole
// page redraws, also in folders of 1,000 to 4,000 files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "PaletaCNC.h"
#include "QtImageSource.h"
#include "render/Fuente_CNC.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "widgets/Dibujo_Widgets.h"
#include "widgets/Redibujo_WGD.h"

namespace {

// Fixed editor settings (the editor palette, a grid of 16, every option off), so drawing does not
// depend on a user's settings.
struct Ajustes final : pic::Ajustes_Editor {
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return px::kPaletaEditor; }
  int16_t Modo_Colores() const override { return 0; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 0; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return 0; }
};

// A symbol file read: the symbol's lines put in the symbol list.
struct Lector_Simbolo final : pic::Servicios_Documentos {
  // This must be set before any symbol is read, because the decode writes through it.
  px::List1<pic::Entidad>* destino = nullptr;
  // Ignores the name and flags and replaces the list with 20 lines in palette colour 12, line i
  // running from (2 + i, 2) to (60, 2 + 2i), so every symbol draws alike.
  void Decodifica_Archivo(std::u16string&, int16_t, bool) override {
    destino->clear();
    for (int i = 0; i < 20; ++i) {
      pic::Entidad e;
      e.Tipo = 1;
      e.Color = px::kPaletaEditor[12];
      e.Puntos[0] = {static_cast<int16_t>(2 + i), 2};
      e.Puntos[1] = {60, static_cast<int16_t>(2 + 2 * i)};
      destino->add(e);
    }
  }
};

// A 640 x 432 picture in `carpeta`.
void Escribe_Foto(const std::filesystem::path& carpeta) {
  // Creates the folder if needed; the picture is written again on every call.
  std::filesystem::create_directories(carpeta);
  QImage img(640, 432, QImage::Format_RGB32);
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 640; ++x) img.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
  img.save(QString::fromStdString((carpeta / "foto.png").string()), "PNG");
}

void BM_ImagenWidget(benchmark::State& state) {
  // Argument 1 gives zoom factor 1, and any other argument (here 4) gives 0.25.
  const float f = state.range(0) == 1 ? 1.0f : 0.25f;
  // The process id keeps the folders of concurrent runs apart.
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("px15_bench_imagen_" + std::to_string(::getpid()));
  Escribe_Foto(carpeta);
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  vista.Factor_Zoom = {f, f};
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, nullptr};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  pic::Tablas_Caracteres tablas;
  bool error = false;
  px::ScriptedMessageBox caja;
  pic::Servicios_Documentos documentos;
  // The Qt image source is what reads the picture here; the other benchmarks in this file that
  // need no picture take NoImageSource.
  px::ui::QtImageSource imagenes;
  pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes};
  // The canvas is four times the page in each direction, the most a quarter zoom needs.
  px::gdi::Canvas canvas(641 * 4, 433 * 4);
  // These are the widget's size in units: 640 / 0.25 = 2560 and 432 / 0.25 = 1728, clamped below
  // to 2564 x 1732, the canvas size; at factor 1 they are 640 x 432.
  const int32_t a = static_cast<int32_t>(640 / f), b = static_cast<int32_t>(432 / f);
  for (auto _ : state) {
    pic::Dibuja_Imagen_Widget(w, std::min(a, 2564), std::min(b, 1732), canvas, {0, 0}, u"foto.png");
    // Keeps the compiler from dropping the canvas writes as unused.
    benchmark::ClobberMemory();
  }
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_ImagenWidget)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Each kind once (texts of 30 characters, a list 400 units high), per widget.
void BM_Tipos(benchmark::State& state) {
  const float f = state.range(0) == 1 ? 1.0f : 0.25f;
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  vista.Factor_Zoom = {f, f};
#ifdef PX_FONTSPX15_DIR
  // The font is loaded only when the font directory is configured; otherwise the view keeps its
  // default font.
  pic::Fuente_CNC fuente(std::vector<std::string>{PX_FONTSPX15_DIR});
  vista.Fuente = &fuente;
#endif
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, nullptr};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  // User text 12, of 30 characters, is the number that each record's NTexto names below.
  pic::Lee_MsgFile_Datos(msgfile.tablas, ";[CO999995],1\r\n;12$ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\n");
  const pic::Tablas_Caracteres tablas = pic::Crea_Tablas_Caracteres();
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path();
  bool error = false;
  px::ScriptedMessageBox caja;
  pic::Servicios_Documentos documentos;
  px::NoImageSource imagenes;
  pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes};
  px::gdi::Canvas canvas(641 * 4, 433 * 4);
  std::vector<Registro_Widget> registros;
  for (int32_t tipo = 1; tipo <= 11; ++tipo) {
    Registro_Widget r{};
    r.Tipo = tipo, r.X = 10, r.Y = 10, r.SX = 300, r.SY = tipo == pic::W_LISTA ? 400 : 40, r.Marco = 4, r.Font = 1;
    r.Formato = 8, r.FormatoEntero = 20, r.FormatoDecimal = 9;
    r.FColor = static_cast<int32_t>(px::kPaletaEditor[15]);
    pic::Asigna_Texto(r.NTexto, u"12");
    registros.push_back(r);
  }
  for (auto _ : state) {
    for (const Registro_Widget& r : registros) pic::Dibuja_Widget(w, r, canvas);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(registros.size()));
  // Texts set with Asigna_Texto are released only once timing has ended.
  for (auto& r : registros) pic::Libera_Textos(r);
}
BENCHMARK(BM_Tipos)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole page redraw: 500 widgets of every kind (texts, LED bars in relief,
// one static showing a symbol, one showing a picture of the page folder),
// every other one selected, at zoom levels 1, 2 and 4.
void BM_Dibuja_WGD(benchmark::State& state) {
  const int16_t nivel = static_cast<int16_t>(state.range(0));
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("px15_bench_pagina_" + std::to_string(::getpid()));
  Escribe_Foto(carpeta);
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  vista.Nivel_Zoom = nivel;
  // Level 1 keeps factor 1, and level 2 gives 320/641 by 216/433; every other level takes 160/641
  // by 108/433.
  const float fx = nivel == 1 ? 1.0f : nivel == 2 ? 320.0f / 641.0f : 160.0f / 641.0f;
  const float fy = nivel == 1 ? 1.0f : nivel == 2 ? 216.0f / 433.0f : 108.0f / 433.0f;
  vista.Factor_Zoom = {fx, fy};
#ifdef PX_FONTSPX15_DIR
  pic::Fuente_CNC fuente(std::vector<std::string>{PX_FONTSPX15_DIR});
  vista.Fuente = &fuente;
#endif
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  px::gdi::Canvas canvas(641, 433);
  // The canvas is wrapped as the drawing surface and given both to the context and to Dibuja_WGD.
  pic::Lienzo dwg{canvas, pic::Clase_Lienzo::PicDWG};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, &dwg};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  pic::Lee_MsgFile_Datos(msgfile.tablas, ";[CO999995],1\r\n;12$ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\n");
  const pic::Tablas_Caracteres tablas = pic::Crea_Tablas_Caracteres();
  bool error = false;
  px::ScriptedMessageBox caja;
  Lector_Simbolo documentos;
  // Symbol reads fill the model's own symbol list.
  documentos.destino = &modelo.Lista_Simbolo;
  px::ui::QtImageSource imagenes;
  pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes};
  for (int32_t i = 0; i < 500; ++i) {
    Registro_Widget r{};
    // Positions spread as (i * 37) mod 560 and (i * 23) mod 380, kinds cycle from 1 to 11 and
    // frames from 0 to 13; i = 20 lands at (180, 80) with kind 10.
    r.Tipo = 1 + i % 11, r.X = (i * 37) % 560, r.Y = (i * 23) % 380, r.SX = 80, r.SY = 40, r.Marco = i % 14, r.Font = 1;
    r.Formato = 8, r.FormatoEntero = 5, r.FormatoDecimal = 3, r.Efecto_3D = -1, r.Tipo_Barra = 20, r.Margen = 1;
    r.Tipo_Margen = 3, r.Pos[2] = 500, r.Pos[3] = 750, r.Pos[4] = 1000;
    r.FColor = static_cast<int32_t>(px::kPaletaEditor[15]);
    pic::Asigna_Texto(r.NTexto, u"12");
    if (i == 1) {  // a static showing symbol 5
      r.Grafico = 1;
      pic::Asigna_Texto(r.NTexto, u"5");
    } else if (i == 12) {  // a static showing the picture
      // This widget is forced to a static, made larger and pointed at the picture written above.
      r.Tipo = pic::W_ESTATICO, r.Grafico = 2, r.SX = 200, r.SY = 140;
      pic::Asigna_Texto(r.NImagen, u"foto.png");
    }
    // add returns the new index; odd indices get both the flag and a place in the selection list,
    // so half the widgets are selected.
    const int32_t k = pagina.Lista_Widgets.add(r);
    if (k % 2) {
      pagina.Lista_Widgets[k].Seleccionado = -1;
      pagina.Seleccion_Widgets.add(k);
    }
  }
  pic::Servicios_Pagina_Widgets s;
  for (auto _ : state) {
    pic::Dibuja_WGD(w, s, dwg, false);
    benchmark::ClobberMemory();
  }
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_Dibuja_WGD)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// One redraw of a 500-widget page in a folder of n files (1,000 to 4,000)
// whose names differ from the widgets' in letter case: 250 statics showing
// symbols (000.sim for "0") and 250 naming images (foto000.png for
// "FOTO000.PNG"), with the application's drawing memory: one folder read per
// redraw.
void BM_Dibuja_WGD_Carpeta(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("px15_bench_carpeta_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  // The first 250 files are 000.sim to 249.sim, the next 250 are foto000.png to foto249.png, and
  // the rest are otherNNNNN.dat filler: n = 1000 adds 500 filler files.
  for (int i = 0; i < n; ++i) {
    char nombre[32];
    if (i < 250) std::snprintf(nombre, sizeof nombre, "%03d.sim", i);
    else if (i < 500) std::snprintf(nombre, sizeof nombre, "foto%03d.png", i - 250);
    else std::snprintf(nombre, sizeof nombre, "otro%05d.dat", i);
    // Each file holds three bytes; with NoImageSource, none of them is decoded as a picture.
    std::ofstream(carpeta / nombre) << "x\r\n";
  }
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  px::gdi::Canvas canvas(641, 433);
  pic::Lienzo dwg{canvas, pic::Clase_Lienzo::PicDWG};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, &dwg};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  const pic::Tablas_Caracteres tablas = pic::Crea_Tablas_Caracteres();
  bool error = false;
  px::ScriptedMessageBox caja;
  Lector_Simbolo documentos;
  documentos.destino = &modelo.Lista_Simbolo;
  px::NoImageSource imagenes;
  // The drawing memory is handed to the context, and its folder index counts the reads reported
  // below.
  pic::Memoria_Dibujo_Widgets memoria;
  pic::Contexto_Widgets w{ctx,       pagina,    msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes, &memoria};
  for (int32_t i = 0; i < 500; ++i) {
    Registro_Widget r{};
    r.Tipo = pic::W_ESTATICO, r.X = (i * 37) % 560, r.Y = (i * 23) % 380, r.SX = 80, r.SY = 40, r.Marco = 4;
    char nombre[32];
    // Even i names symbol i / 2 in decimal, and odd i names picture FOTO plus i / 2 in three
    // digits: i = 4 gives "2", and i = 5 gives FOTO002.PNG.
    if (i % 2 == 0) {
      r.Grafico = 1;
      pic::Asigna_Texto(r.NTexto, px::utf8_to_utf16(std::to_string(i / 2)));
    } else {
      r.Grafico = 2;
      std::snprintf(nombre, sizeof nombre, "FOTO%03d.PNG", i / 2);
      pic::Asigna_Texto(r.NImagen, px::utf8_to_utf16(nombre));
    }
    pagina.Lista_Widgets.add(r);
  }
  pic::Servicios_Pagina_Widgets s;
  for (auto _ : state) {
    pic::Dibuja_WGD(w, s, dwg, false);
    benchmark::ClobberMemory();
  }
  // Reads over the whole run are divided by the iterations, so the counter is a per-redraw figure.
  state.counters["folder_reads"] = static_cast<double>(memoria.indice.reads()) / static_cast<double>(state.iterations());
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_Dibuja_WGD_Carpeta)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A type-20 LED bar in relief, 9999 units long (horizontal: 0, vertical: 1),
// at a quarter of a pixel per unit, per call.
void BM_Barra_Leds(benchmark::State& state) {
  // Argument 0 draws the bar horizontal, and any other argument draws it vertical.
  const bool vertical = state.range(0) != 0;
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  vista.Factor_Zoom = {0.25f, 0.25f};
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, nullptr};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  pic::Tablas_Caracteres tablas;
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path();
  bool error = false;
  px::ScriptedMessageBox caja;
  pic::Servicios_Documentos documentos;
  px::NoImageSource imagenes;
  pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes};
  px::gdi::Canvas canvas(641 * 4, 433 * 4);
  Registro_Widget r{};
  r.Tipo = pic::W_BARRA_LEDS, r.Marco = 4, r.Tipo_Barra = 20, r.Efecto_3D = -1, r.Margen = 1, r.Tipo_Margen = 3;
  // The 9999-unit side lies along the bar's direction; Vertical uses -1 for true, like the other
  // flags here.
  r.SX = vertical ? 40 : 9999, r.SY = vertical ? 9999 : 40, r.Vertical = vertical ? -1 : 0;
  r.Pos[1] = 0, r.Pos[2] = 500, r.Pos[3] = 750, r.Pos[4] = 1000;
  r.BColor = static_cast<int32_t>(px::kPaletaEditor[8]);
  // Colours 1 to 4 take palette entries 3, 6, 9 and 12.
  for (int i = 1; i <= 4; ++i) r.Color[i] = static_cast<int32_t>(px::kPaletaEditor[static_cast<size_t>(i * 3)]);
  for (auto _ : state) {
    pic::Dibuja_Widget(w, r, canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Barra_Leds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
