// Filling the page grid for large selections and applying an edit to them:
// time per fill or edit.
#include <benchmark/benchmark.h>

#include "MessageBoxHost.h"
#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "TextosRecurso.h"
#include "gdi/Canvas.h"
#include "page/Marco.h"
#include "page/Puntos_Ayuda.h"
#include "properties/Eventos_PAN.h"
#include "render/Contornos.h"
#include "properties/Propiedades_PAN.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"

namespace {

using namespace pic;

// A fill-only bench. The grid gets null pointers for its three arguments, so fills raise no events
// anywhere.
struct Banco {
  zkprop::PropertyGridCore rejilla{nullptr, nullptr, nullptr};
  Modelo_Pagina modelo;
  Estado_Edicion edicion;
  Tablas_Caracteres tablas = Crea_Tablas_Caracteres();
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_PAN estado;
  // InitControl runs once, before any fill.
  Banco() { rejilla.InitControl(); }
  // The index that add returns is put straight into the selection. Seleccionada is not set here,
  // unlike in Banco_Edicion::Anade.
  void Anade(const Entidad& e) { modelo.Seleccion_Entidades.add(modelo.Lista_Entidades.add(e)); }
  void Rellena() {
    // The context is built anew for each fill. tipo is a local passed by reference, so each fill
    // starts from 0.
    Contexto_Propiedades_PAN c{rejilla, modelo, edicion, tablas, paleta, kBaseEspanol, estado, nullptr};
    int16_t tipo = 0;
    Gestiona_Propiedades_PAN(c, tipo);
  }
};

// Every record in these benchmarks starts from this: the given type, Grupo_Propio and colour
// 0xFFFFFF.
Entidad Registro(int16_t tipo) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = px15::Grupo_Propio;
  e.Color = 0xFFFFFF;
  return e;
}

void BM_Polilineas(benchmark::State& s) {
  Banco b;
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(2);
    // Polyline i is a horizontal run of points (0..255, i).
    for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {k, i};
    e.Ultimo_Punto = 255;
    b.Anade(e);
  }
  for (auto _ : s) b.Rellena();
}
BENCHMARK(BM_Polilineas)->Unit(benchmark::kMillisecond);

void BM_Textos(benchmark::State& s) {
  Banco b;
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(11);
    e.pon_texto(u"Texto de prueba con algo de longitud");
    b.Anade(e);
  }
  for (auto _ : s) b.Rellena();
}
BENCHMARK(BM_Textos)->Unit(benchmark::kMillisecond);

void BM_Cilindros_Rellenos(benchmark::State& s) {
  Banco b;
  // 400 pairs of type-15 records with Tamano 1 and 2 give 800 selected records. Only the Tamano 2
  // record gets Lista_Puntos[75].
  for (int i = 0; i < 400; ++i) {
    Entidad p = Registro(15), c = Registro(15);
    p.Tamano = 1;
    c.Tamano = 2;
    c.Lista_Puntos[75] = {0, 12};
    b.Anade(p);
    b.Anade(c);
  }
  for (auto _ : s) b.Rellena();
}
BENCHMARK(BM_Cilindros_Rellenos)->Unit(benchmark::kMillisecond);

// ---- applying an edit ----

struct Ajustes : Ajustes_Editor {
  Paleta_Colores paleta = px::kPaletaEditor;
  // Fixed settings for the edit benchmarks. Colours come from the editor palette held here, which
  // is also the palette the fill context uses.
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return paleta; }
  int16_t Modo_Colores() const override { return 1; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 1; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return kBaseEspanol; }
};

struct Sin_Servicios : Servicios_Rejilla_PAN {
  px::SilentMessageBox caja;
  Modelo_Pagina* modelo = nullptr;
  px::List1<Entidad> simbolo;  // what every symbol file reads as
  // Does nothing, so no edit records an undo snapshot.
  void Guarda_Deshacer() override {}
  ContextoMensajes Mensajes() override { return ContextoMensajes{caja, kBaseEspanol, u"PAN"}; }
  bool Lee_Simbolo(int16_t numero) override {
    // Every symbol number reads as the same members. The number is stamped into Numero_Simbolo and
    // Grupo of each, and the result is also copied to Copia_Simbolo. modelo must be set before
    // this is called; the Banco_Edicion constructor sets it.
    modelo->Lista_Simbolo = simbolo;
    for (Entidad& e : modelo->Lista_Simbolo) e.Numero_Simbolo = e.Grupo = numero;
    modelo->Copia_Simbolo = modelo->Lista_Simbolo;
    return true;
  }
};

// Members are initialised in declaration order, and later ones use earlier ones. canvas comes
// before pan, pan before dibujo, and rejilla and relleno before eventos. Moving a member above one
// it uses would pass an unconstructed object.
struct Banco_Edicion {
  Modelo_Pagina modelo;
  Estado_Edicion edicion;
  Estado_Vista vista;
  Ajustes ajustes;
  Servicios servicios{&ajustes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  px::gdi::Canvas canvas{641, 336};
  Lienzo pan{canvas, Clase_Lienzo::PicPAN};
  Contexto_Dibujo dibujo{modelo, vista, edicion, servicios, &pan, &pan};
  Tablas_Caracteres tablas = Crea_Tablas_Caracteres();
  Estado_Propiedades_PAN estado;
  TextosCNC cnc;
  Sin_Servicios sin;
  struct Relevo : zkprop::ZkPropertyListEvents {
    zkprop::ZkPropertyListEvents* destino = nullptr;
    // The grid is built before eventos exists, so it is given this relay, and destino is pointed
    // at eventos in the constructor body. A value change forwarded before then would have no
    // target.
    void PropertyValueChanged(const zkprop::CPropertyRef& p) override { destino->PropertyValueChanged(p); }
  } relevo;
  zkprop::PropertyGridCore rejilla{&relevo, nullptr, nullptr};
  Contexto_Propiedades_PAN relleno{rejilla, modelo, edicion, tablas, ajustes.paleta, kBaseEspanol, estado, nullptr};
  Eventos_Rejilla_PAN eventos{Contexto_Eventos_PAN{relleno, dibujo, cnc, sin}};
  Banco_Edicion() {
    rejilla.InitControl();
    relevo.destino = &eventos;
    sin.modelo = &modelo;
  }
  void Anade(const Entidad& e, bool seleccionada) {
    // add returns the new record's index, which is 1-based, as Lista_Entidades[i] shows.
    const int32_t i = modelo.Lista_Entidades.add(e);
    if (!seleccionada) return;
    modelo.Lista_Entidades[i].Seleccionada = -1;
    modelo.Seleccion_Entidades.add(i);
  }
  // With its drawing-aid points, as a loaded page has them.
  void Anade_Con_Ayudas(const Entidad& e) {
    Anade(e, true);
    // The record just added is at index count(). Its aid points are appended to Puntos_Ayuda.
    Agrega_Tramo(modelo.Puntos_Ayuda, Puntos_De_Entidad(modelo.Lista_Entidades[modelo.Lista_Entidades.count()], edicion));
  }
  void Rellena(int16_t tipo) { Gestiona_Propiedades_PAN(relleno, tipo); }
};

void BM_Color_800_Entidades(benchmark::State& s) {
  Banco_Edicion b;
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(1);
    // Vertical lines at x = i % 600 running from y = 10 to 300.
    e.Puntos[0] = {static_cast<int16_t>(i % 600), 10};
    e.Puntos[1] = {static_cast<int16_t>(i % 600), 300};
    b.Anade(e, true);
  }
  b.Rellena(0);
  // The row with key 2a, looked up after the fill that creates the grid's rows.
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"2a"));
  int k = 0;
  // ++k % 16 walks palette entries 1 to 15 and then 0. For example, k = 1 gives entry 1 and k = 16
  // gives entry 0. The colour is passed by its name.
  for (auto _ : s) fila->SetValue(zkprop::Variant(Nombre_Color(static_cast<int32_t>(b.ajustes.paleta[++k % 16]),
                                                                b.ajustes.paleta, kBaseEspanol)));
}
BENCHMARK(BM_Color_800_Entidades)->Unit(benchmark::kMillisecond);

void BM_Idioma_800_Referencias(benchmark::State& s) {
  Banco_Edicion b;
  // User text 5 is "Text" in language 0 and "Texto" in language 1. Every reference below points at
  // it.
  for (int idioma = 0; idioma < 2; ++idioma) b.cnc.Textos_Usuario.pon(idioma, 5, idioma ? u"Texto" : u"Text");
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(11);
    e.Es_Referencia = -1;
    e.Clase_Referencia = 1;
    e.Numero_Texto = 5;
    e.Puntos[0] = {static_cast<int16_t>(i % 600), static_cast<int16_t>(i % 300)};
    // The 800 references are added unselected, and the fill is then called with -1.
    b.Anade(e, false);
  }
  b.Rellena(-1);
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"62a"));
  int32_t idioma = 0;
  // idioma ^= 1 alternates 1, 0, 1, ..., so the first set is 1.
  for (auto _ : s) fila->SetValue(zkprop::Variant(idioma ^= 1));
}
BENCHMARK(BM_Idioma_800_Referencias)->Unit(benchmark::kMillisecond);

void BM_Centro_800_Elipses(benchmark::State& s) {
  Banco_Edicion b;
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(12);
    const auto x = static_cast<int32_t>(i % 500);
    // Each ellipse outline spans (x, 10) to (x + 80, 60), with its frame taken from the outline.
    Contorno_Elipse(e, x, 10, x + 80, 60, 1, 1);
    Marco_Desde_Elipse(e, b.edicion);
    b.Anade_Con_Ayudas(e);
  }
  b.Rellena(0);
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"35a"));
  int k = 0;
  // ++k % 2 alternates "300" on odd k and "320" on even k, so consecutive sets differ.
  for (auto _ : s) fila->SetValue(zkprop::Variant(++k % 2 ? u"300" : u"320"));
}
BENCHMARK(BM_Centro_800_Elipses)->Unit(benchmark::kMillisecond);

void BM_Vertice_800_Polilineas(benchmark::State& s) {
  Banco_Edicion b;
  for (int i = 0; i < 800; ++i) {
    Entidad e = Registro(2);
    for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {(k * 7 + i) % 600, (k * 3) % 300};
    e.Ultimo_Punto = 255;
    b.Anade_Con_Ayudas(e);
  }
  b.Rellena(0);
  // Row 13a is set to "100" once, untimed, before row 14a is timed.
  b.rejilla.Properties()->Item(zkprop::Variant(u"13a"))->SetValue(zkprop::Variant(u"100"));
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"14a"));
  int k = 0;
  for (auto _ : s) fila->SetValue(zkprop::Variant(++k % 2 ? u"40" : u"41"));
}
BENCHMARK(BM_Vertice_800_Polilineas)->Unit(benchmark::kMillisecond);

// A member of symbol 5 at (x, y): a line or, every fourth one, an arc.
Entidad Miembro(int32_t k, int16_t x, int16_t y) {
  // Members with k % 4 == 3, such as k = 3 and 7, are arcs of type 3. The rest are lines.
  Entidad e = Registro(k % 4 == 3 ? 3 : 1);
  e.Grupo = e.Numero_Simbolo = 5;
  e.Insercion_X = x, e.Insercion_Y = y;
  // Shifts each member by k % 50. For example, k = 53 starts at x + 3.
  const auto d = static_cast<int16_t>(k % 50);
  e.Puntos[0] = {static_cast<int16_t>(x + d), y};
  e.Puntos[1] = {static_cast<int16_t>(x + d + 10), static_cast<int16_t>(y + 10)};
  e.Puntos[2] = {static_cast<int16_t>(x + d + 20), y};
  // Copies the first and third points into Lista_Puntos[3] and [4].
  e.Lista_Puntos[3] = {e.Puntos[0].X, e.Puntos[0].Y};
  e.Lista_Puntos[4] = {e.Puntos[2].X, e.Puntos[2].Y};
  return e;
}

void BM_Reemplaza_20_Simbolos_En_800(benchmark::State& s) {
  Banco_Edicion b;
  for (int32_t k = 0; k < 10; ++k) b.sin.simbolo.add(Miembro(k, 0, 0));
  // Indices start at 1, so [10] is the last of the ten members, which closes the symbol's group.
  b.sin.simbolo[10].Fin_Grupo = -1;
  // 20 groups, each of 10 selected members followed by 30 unselected lines, give 20 x 40 = 800
  // records.
  for (int i = 0; i < 20; ++i) {
    for (int k = 0; k < 10; ++k) {
      Entidad e = Miembro(k, static_cast<int16_t>(20 * i), static_cast<int16_t>(10 * i));
      // Arc members are rebuilt from their points before being added.
      if (e.Tipo == 3) Reconstruye_Arco(b.dibujo, e);
      e.Fin_Grupo = k == 9 ? -1 : 0;
      b.Anade(e, true);
    }
    for (int k = 0; k < 30; ++k) b.Anade(Registro(1), false);
  }
  b.Rellena(0);
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"43a"));
  int k = 0;
  // Alternates the replacement between symbols 12 and 13.
  for (auto _ : s) fila->SetValue(zkprop::Variant(++k % 2 ? u"12" : u"13"));
  // The first record must no longer belong to symbol 5, and the count must still be 800. Each
  // replacement symbol has 10 members, the same as the one it replaces.
  if (b.modelo.Lista_Entidades[1].Numero_Simbolo == 5 || b.modelo.Lista_Entidades.count() != 800)
    s.SkipWithError("the symbols were not replaced");
}
BENCHMARK(BM_Reemplaza_20_Simbolos_En_800)->Unit(benchmark::kMillisecond);

void BM_Mueve_Simbolo_De_200(benchmark::State& s) {
  Banco_Edicion b;
  // 200 members of one symbol, all inserted at (100, 50). Only the last one closes the group.
  for (int k = 0; k < 200; ++k) {
    Entidad e = Miembro(k, 100, 50);
    if (e.Tipo == 3) Reconstruye_Arco(b.dibujo, e);
    e.Fin_Grupo = k == 199 ? -1 : 0;
    b.Anade(e, true);
  }
  b.Rellena(0);
  const zkprop::CPropertyRef fila = b.rejilla.Properties()->Item(zkprop::Variant(u"41a"));
  int k = 0;
  // ++k % 2 sets "110" on odd k and "100" on even k.
  for (auto _ : s) fila->SetValue(zkprop::Variant(++k % 2 ? u"110" : u"100"));
  // The expected X follows from the final k. An odd k means the last value set was "110".
  if (b.modelo.Lista_Entidades[200].Insercion_X != (k % 2 ? 110 : 100)) s.SkipWithError("the symbol did not move");
}
BENCHMARK(BM_Mueve_Simbolo_De_200)->Unit(benchmark::kMillisecond);

}  // namespace
