// Appending, refreshing and deleting entities, and the symbol being inserted.
#include <cmath>
#include <utility>
#include <vector>

#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contornos.h"
#include "render/Numeros.h"
#include "render/Servicios.h"

namespace pic {

// Starts an entity with the page's current colour, fill colour, line type and size, no selection,
// an empty text and angle 0. The old text is freed first. List types 2, 7 and 8 never take line
// type 5 and get 0 instead.
void Inicia_Entidad(Registro_Entidad& r, const Registro_Pagina_PAN& pagina) {
  r.Color = pagina.Color;
  r.Color_Relleno = pagina.Color_Relleno;
  r.Tipo_Linea = pagina.Tipo_Linea;
  r.Tamano = pagina.Tamano;
  r.Seleccionada = 0;
  sysstr_free(r.Texto);
  r.Texto = sysstr_alloc(nullptr, 0);
  if ((r.Tipo == 2 || r.Tipo == 7 || r.Tipo == 8) && pagina.Tipo_Linea == 5) r.Tipo_Linea = 0;
  r.Angulo = 0;
}

// Splits a cylinder record in two, each part starting as a copy of origen. parte1 takes points
// 100..151 as 0..51, is closed by repeating point 0 at 52, and gets size 1. parte2 keeps all
// points, ends at point 100 and gets size 2.
void Divide_Cilindro(const Registro_Entidad& origen, Registro_Entidad& parte1, Registro_Entidad& parte2) {
  // parte2's end-of-group mark is read before parte2 is overwritten; if it was non-zero, it comes
  // back as -1.
  const bool marca = parte2.Fin_Grupo != 0;
  // The copy is taken before any write, because origen may be the same record as parte1.
  const Entidad copia(origen);
  copia_registro(parte1, copia);
  for (int k = 0; k <= 51; ++k) parte1.Lista_Puntos[k] = copia.Lista_Puntos[100 + k];
  parte1.Lista_Puntos[52] = parte1.Lista_Puntos[0];
  parte1.Lista_Puntos[254] = copia.Lista_Puntos[25];
  parte1.Lista_Puntos[255] = copia.Lista_Puntos[101];
  parte1.Ultimo_Punto = 52;
  parte1.Tamano = 1;
  copia_registro(parte2, copia);
  parte2.Ultimo_Punto = 100;
  parte2.Tamano = 2;
  if (marca) parte2.Fin_Grupo = -1;
}

// Appends the entity being drawn. A symbol (simbolo non-zero or type 4) appends every entity of
// Lista_Simbolo and adds no helper points. A type-15 cylinder appends its two split parts and adds
// helper points for the first part only. Anything else is appended with its helper points. The
// document is marked unsaved only when the window is active.
void Agrega_Entidad(Modelo_Pagina& m, Estado_Edicion& ed, Ventana_Principal* ventana, int16_t simbolo) {
  const Entidad& d = ed.Entidad_Dibujo;
  if (simbolo != 0 || d.Tipo == 4) {
    const int32_t n = m.Lista_Simbolo.count();
    const int32_t base = m.Lista_Entidades.count();
    m.Lista_Entidades.resize(base + n);
    for (int32_t i = 1; i <= n; ++i) m.Lista_Entidades[base + i] = m.Lista_Simbolo[i];
  } else if (d.Tipo == 15) {
    Entidad p1, p2;
    Divide_Cilindro(d, p1, p2);
    m.Lista_Entidades.add(Entidad());
    m.Lista_Entidades[m.Lista_Entidades.count()] = std::move(p1);
    Agrega_Tramo(m.Puntos_Ayuda, Puntos_De_Entidad(m.Lista_Entidades[m.Lista_Entidades.count()], ed));
    m.Lista_Entidades.add(Entidad());
    m.Lista_Entidades[m.Lista_Entidades.count()] = std::move(p2);
  } else {
    m.Lista_Entidades.add(d);
    Agrega_Tramo(m.Puntos_Ayuda, Puntos_De_Entidad(d, ed));
  }
  if (ventana && ventana->Es_Ventana_Activa()) {
    ventana->Documento_Guardado(false);
    ventana->Actualiza_Menus();
  }
}

namespace {

bool tipo_lista(int16_t t) { return t == 2 || t == 7 || t == 8; }

// Replaces `viejo` points at s by `nuevo`, moving the rest of the list.
void reemplaza_tramo(px::List1<Punto_Ayuda>& lista, int32_t s, int32_t viejo, const std::vector<Punto_Ayuda>& nuevo,
                     int32_t desplaza) {
  const int32_t m = lista.count();
  // When the lengths differ, the tail after the old run is saved, the list is resized, and the
  // tail is written back shifted. Example: m=10, s=3, viejo=2, desplaza=-2 moves points 5..10 to
  // 3..8, and the list ends at 8.
  if (desplaza != 0) {
    std::vector<Punto_Ayuda> resto;
    for (int32_t k = s + viejo; k <= m; ++k) resto.push_back(lista[k]);
    lista.resize(m + desplaza);
    int32_t destino = s + viejo + desplaza;
    for (const Punto_Ayuda& p : resto) lista[destino++] = p;
  }
  const int32_t n = static_cast<int32_t>(nuevo.size());
  // Writing stops at the end of the list, so any part of nuevo that does not fit is dropped.
  for (int32_t k = 0; k < n && s + k <= lista.count(); ++k) lista[s + k] = nuevo[static_cast<size_t>(k)];
}

}  // namespace

// Keeps the helper points in step after an edit: it finds the old entity's run and replaces it
// with the new entity's points, shifting the rest of the list. Only entities of group 300 or
// above, with types 1..15 other than 4 and 11, are updated.
void Actualiza_Puntos_Entidad(Modelo_Pagina& m, const Registro_Entidad& nuevo, const Registro_Entidad& anterior,
                              int16_t cambio, Estado_Edicion& ed) {
  if (nuevo.Grupo < 300) return;
  if (nuevo.Tipo == 4 || nuevo.Tipo == 11 || nuevo.Tipo < 1 || nuevo.Tipo > 15) return;
  const std::vector<Punto_Ayuda> viejo = Puntos_De_Entidad(anterior, nuevo.Tipo, ed);
  const int32_t s = Busca_Tramo(m.Puntos_Ayuda, viejo);
  const int32_t mv = static_cast<int32_t>(viejo.size());
  const std::vector<Punto_Ayuda> run = Puntos_De_Entidad(nuevo, nuevo.Tipo, ed);
  // Not standing together: point by point; not there at all: left as it is.
  if (s == 0) {
    if (mv > 0) Reemplaza_Puntos_Sueltos(m.Puntos_Ayuda, viejo, run);
    return;
  }
  const int32_t n = static_cast<int32_t>(run.size());
  int32_t desplaza = 0;
  if (tipo_lista(nuevo.Tipo)) {
    // For list types, cambio 1 means two more points and cambio 2 two fewer; for example, mv=6
    // with cambio 1 expects n=8.
    desplaza = cambio == 1 ? 2 : cambio == 2 ? -2 : 0;
    // A `cambio` that does not match the records: replace the old run by the
    // new one, whatever their lengths.
    if (n != 0 && n != mv + desplaza) desplaza = n - mv;
  } else if (n != mv) {
    desplaza = n - mv;
  }
  // The clamp keeps a removal from going beyond the old run, so the list never shrinks by more
  // than mv.
  if (mv + desplaza < 0) desplaza = -mv;
  reemplaza_tramo(m.Puntos_Ayuda, s, mv, run, desplaza);
}

// Removes every selected entity and the helper points of those in group 300 or above, then
// rebuilds the list from the indexes kept. An unselected cylinder pair keeps both records, while a
// selected one loses its second record along with the first.
void Borra_Entidades(Modelo_Pagina& m, int32_t /*cuenta*/, Estado_Edicion& ed) {
  auto& lista = m.Lista_Entidades;
  const int32_t total = lista.count();
  std::vector<int32_t> quedan;
  quedan.reserve(static_cast<size_t>(total));
  for (int32_t i = 1; i <= total; ++i) {
    const Entidad& e = lista[i];
    const bool par = Par_Cilindro(lista, i);  // a lone first part is one record
    if (e.Seleccionada == 0) {
      quedan.push_back(i);
      if (par) quedan.push_back(i + 1);
    } else if (e.Grupo >= 300) {
      const std::vector<Punto_Ayuda> run = Puntos_De_Entidad(e, ed);
      const int32_t s = Busca_Tramo(m.Puntos_Ayuda, run);
      if (s != 0)
        reemplaza_tramo(m.Puntos_Ayuda, s, static_cast<int32_t>(run.size()), {}, -static_cast<int32_t>(run.size()));
      else if (!run.empty())
        Reemplaza_Puntos_Sueltos(m.Puntos_Ayuda, run, {});
    }
    if (par) ++i;
  }
  px::List1<Entidad> nueva;
  nueva.resize(static_cast<int32_t>(quedan.size()));
  // Records are moved out of the old list, and the old list is then replaced as a whole.
  for (size_t k = 0; k < quedan.size(); ++k) nueva[static_cast<int32_t>(k) + 1] = std::move(lista[quedan[k]]);
  lista = std::move(nueva);
}

// Appends a copy of entity indice to both Lista_Simbolo and Copia_Simbolo, so the two stay the
// same length; an invalid index adds nothing.
void Agrega_Entidad_Simbolo(Modelo_Pagina& m, int32_t indice) {
  if (!m.Lista_Entidades.valid(indice)) return;
  const int32_t n = m.Lista_Simbolo.count() + 1;
  m.Lista_Simbolo.resize(n);
  m.Copia_Simbolo.resize(n);
  m.Lista_Simbolo[n] = m.Lista_Entidades[indice];
  m.Copia_Simbolo[n] = m.Lista_Entidades[indice];
}

}  // namespace pic
