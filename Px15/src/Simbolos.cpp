#include "px15/Simbolos.h"

#include <cstdio>
#include <optional>
#include <filesystem>
#include <system_error>
#include <vector>

#include "FolderIndex.h"
#include "px15/Archivo.h"
#include "px15/Registros.h"

namespace px15 {

namespace {

void enlaza_anidados(Simbolo& e, Tabla_Simbolos& tabla, Estado_Px15& st) {
  for (auto& ent : e.Entidades)
    if (auto* ll = std::get_if<Fig_Llamada>(&ent.Fig)) {
      ll->carpeta = e.Carpeta;
      Asigna_Simbolo(*ll, ll->numero, tabla, st);
    }
}

void lee_simbolo(Simbolo& e, Tabla_Simbolos& tabla, Estado_Px15& st) {
  if (e.Estado != 0) return;
  Flujo_Pantalla s;
  const std::optional<std::string> ruta = Ruta_Simbolo(e.Carpeta, e.Numero, st.Indice_Simbolos);
  if (!ruta || s.Abre_Flujo(*ruta, false) != 0) {
    e.Estado = 1;
    return;
  }
  // Loaded from here on, so that a symbol holding itself is not read again.
  e.Estado = 2;
  Salta_Comentario(s);
  if (Lee_Cabecera_Simbolo(nullptr, s, st) != 0 || s.Corrupto()) {
    e.Estado = 1;
    return;
  }
  Atributos_Entidad r = e.Atributos;
  Lee_Atributos(r, s, st);
  Punto pluma{0, 0};
  // An expansion never goes past the symbol's 801st entity that gives a
  // record (it has 800 records by then): the entities after it are read and
  // measured but not kept. Only the symbols they would bind are noted, each
  // once, so that the same symbols are loaded, in the same order.
  size_t dan_registro = 0;
  std::vector<int32_t> sin_guardar;
  std::vector<bool> anotado(500, false);
  Entidad_Pantalla ent;
  for (;;) {
    const int res = Lee_Siguiente_Entidad(ent, pluma, r, e.Titulo, s, st);
    if (res == 0) break;
    if (res != 1) {
      e.Error = 16;
      return;
    }
    Caja c;
    Caja_Figura(ent.Fig, c);
    if (!e.Extension_Valida) {
      e.Extension = c;
      e.Extension_Valida = true;
    } else {
      Une_Cajas(e.Extension, c, e.Extension);
    }
    Normaliza_Caja(e.Extension);
    if (dan_registro <= static_cast<size_t>(Max_Registros)) {
      if (Da_Registro(ent, true)) ++dan_registro;
      e.Entidades.Nuevo_Nodo(std::move(ent));
    } else if (const auto* ll = std::get_if<Fig_Llamada>(&ent.Fig)) {
      if (ll->numero >= 0 && ll->numero < 500 && !anotado[static_cast<size_t>(ll->numero)]) {
        anotado[static_cast<size_t>(ll->numero)] = true;
        sin_guardar.push_back(ll->numero);
      }
    }
  }
  enlaza_anidados(e, tabla, st);
  for (int32_t n : sin_guardar) Busca_Simbolo(tabla, n, e.Carpeta, st);
}

}  // namespace

std::optional<std::string> Ruta_Simbolo(const std::string& carpeta, int32_t numero, px::FolderIndex* indice) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "%03d.SIM", static_cast<int>(numero));
  // `carpeta` ends in its separator (or is empty: the current folder).
  std::string dir = carpeta;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::filesystem::path p(dir);
  const std::optional<std::filesystem::path> r = indice ? indice->find(p, nombre) : px::find_in_folder(p, nombre);
  if (!r) return std::nullopt;
  return carpeta + r->filename().string();
}

Simbolo* Busca_Simbolo(Tabla_Simbolos& tabla, int32_t numero, const std::string& carpeta, Estado_Px15& st) {
  Simbolo* e = nullptr;
  for (auto& s : tabla)
    if (s.Numero == numero) {
      e = &s;
      break;
    }
  if (!e) {
    e = &tabla.Emplaza();
    e->Numero = numero;
    e->Carpeta = carpeta;
    lee_simbolo(*e, tabla, st);
  }
  return e->Estado == 2 ? e : nullptr;
}

void Asigna_Simbolo(Fig_Llamada& d, int32_t numero, Tabla_Simbolos& tabla, Estado_Px15& st) {
  d.numero = numero;
  if (numero < 500) d.simbolo = Busca_Simbolo(tabla, numero, d.carpeta, st);
}

bool Aporta_Registros(Simbolo& s) {
  if (s.Aporta >= 0) return s.Aporta == 1;
  // A symbol on the current path of this walk closes a cycle: expanding it
  // ends in a placeholder, which is a record.
  if (s.Visitando) return true;
  s.Visitando = true;
  bool aporta = s.Error != 0;
  for (auto& ent : s.Entidades) {
    if (aporta) break;
    if (Da_Registro(ent, true)) {
      aporta = true;
    } else if (auto* ll = std::get_if<Fig_Llamada>(&ent.Fig)) {
      aporta = !ll->simbolo || Aporta_Registros(*ll->simbolo);
    }
  }
  s.Visitando = false;
  s.Aporta = aporta ? 1 : 0;
  return aporta;
}

}  // namespace px15
