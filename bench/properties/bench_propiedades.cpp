// Filling the page grid for large selections: time per fill.
#include <benchmark/benchmark.h>

#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "TextosRecurso.h"
#include "properties/Propiedades_PAN.h"

namespace {

using namespace pic;

struct Banco {
  zkprop::PropertyGridCore rejilla{nullptr, nullptr, nullptr};
  Modelo_Pagina modelo;
  Estado_Edicion edicion;
  Tablas_Caracteres tablas = Crea_Tablas_Caracteres();
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_PAN estado;
  Banco() { rejilla.InitControl(); }
  void Anade(const Entidad& e) { modelo.Seleccion_Entidades.add(modelo.Lista_Entidades.add(e)); }
  void Rellena() {
    Contexto_Propiedades_PAN c{rejilla, modelo, edicion, tablas, paleta, kBaseEspanol, estado, nullptr};
    int16_t tipo = 0;
    Gestiona_Propiedades_PAN(c, tipo);
  }
};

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

}  // namespace
