// A page grid without a window: the grid core, a page model, the character
// tables and the palette, with helpers that make page records.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "SysString.h"
#include "TextosRecurso.h"
#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "properties/Catalogo_PAN.h"
#include "properties/Propiedades_PAN.h"

namespace pic::prueba {

inline std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// Passes the grid's events on to handlers made after the grid.
struct Relevo : zkprop::ZkPropertyListEvents {
  zkprop::ZkPropertyListEvents* destino = nullptr;
  void PropertyValueChanged(const zkprop::CPropertyRef& p) override {
    if (destino) destino->PropertyValueChanged(p);
  }
  void ValidateValue(const zkprop::CPropertyRef& p, const zkprop::Variant& v, bool& c) override {
    if (destino) destino->ValidateValue(p, v, c);
  }
  void DisplayError(const std::u16string& m, int32_t n, bool& s) override {
    if (destino) destino->DisplayError(m, n, s);
  }
};

// The grid core; a test can make its grid-wide editor parameters fail.
struct Rejilla_Prueba : zkprop::PropertyGridCore {
  explicit Rejilla_Prueba(zkprop::ZkPropertyListEvents* eventos = nullptr) : PropertyGridCore(eventos, nullptr, nullptr) {
    InitControl();
  }
  bool falla_parametros = false;
  int cerrojos = 0;  // times the refresh lock was set
  std::map<std::u16string, std::u16string> parametros;
  void SetEditorParam(int32_t tipo, std::u16string_view nombre, std::u16string_view valor) override {
    if (falla_parametros) px::automation::Raise(0x80040003, u"ZkProp");
    parametros[px::automation::Widen(std::to_string(tipo)) + u"_" + px::automation::UpperCase(nombre)] =
        std::u16string(valor);
  }
  std::u16string GetEditorParam(int32_t tipo, std::u16string_view nombre) override {
    const auto it =
        parametros.find(px::automation::Widen(std::to_string(tipo)) + u"_" + px::automation::UpperCase(nombre));
    return it == parametros.end() ? std::u16string() : it->second;
  }
};

struct Leyenda_Registro : Leyenda_Propiedades {
  std::vector<std::u16string> leyendas;
  void Pon_Leyenda(std::u16string_view t) override { leyendas.emplace_back(t); }
};

struct Banco {
  Relevo relevo;
  Rejilla_Prueba rejilla{&relevo};
  Modelo_Pagina modelo;
  Estado_Edicion edicion;
  Tablas_Caracteres tablas = Crea_Tablas_Caracteres();
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_PAN estado;
  Leyenda_Registro leyenda;
  int16_t base = kBaseEspanol;

  Banco() { modelo.Registro_Pagina_PAN.Color_Fondo = paleta[1]; }

  // Fills the grid; returns the kind written back.
  int16_t Rellena(int16_t tipo = 0) {
    Contexto_Propiedades_PAN c{rejilla, modelo, edicion, tablas, paleta, base, estado, &leyenda};
    Gestiona_Propiedades_PAN(c, tipo);
    return tipo;
  }
  // Appends a record and selects it (its mark and the selection).
  int32_t Anade(const Entidad& e, bool seleccionada = true) {
    const int32_t i = modelo.Lista_Entidades.add(e);
    if (seleccionada) {
      modelo.Lista_Entidades[i].Seleccionada = -1;
      modelo.Seleccion_Entidades.add(i);
    }
    return i;
  }
  // The keys of the rows in order of addition.
  std::vector<std::string> Claves() {
    std::vector<std::string> c;
    for (const auto& p : *rejilla.Properties()) c.push_back(U8(p->Key()));
    return c;
  }
  zkprop::CPropertyRef Fila(std::string_view clave) {
    for (const auto& p : *rejilla.Properties())
      if (U8(p->Key()) == clave) return p;
    return nullptr;
  }
  // What the row shows.
  std::string Muestra(std::string_view clave) {
    const auto p = Fila(clave);
    return p ? U8(p->FormattedText()) : "<no row>";
  }
  std::string Etiqueta(std::string_view clave) {
    const auto p = Fila(clave);
    return p && p->Tag().isString() ? U8(p->Tag().string()) : "<none>";
  }
};

inline Entidad Registro(int16_t tipo, uint32_t color = 0xFFFFFF, int16_t tipo_linea = 0) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = px15::Grupo_Propio;
  e.Color = color;
  e.Tipo_Linea = tipo_linea;
  return e;
}

inline Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint32_t color = 0xFFFFFF) {
  Entidad e = Registro(1, color);
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

// A polyline of n points on a diagonal; closed repeats the first point last.
inline Entidad Polilinea(int n, bool cerrada = false) {
  Entidad e = Registro(2);
  for (int i = 0; i < n; ++i) e.Lista_Puntos[i] = {i * 10, i * 5};
  if (cerrada && n > 1) e.Lista_Puntos[n - 1] = e.Lista_Puntos[0];
  e.Ultimo_Punto = static_cast<int16_t>(n - 1);
  return e;
}

inline Entidad Texto(std::u16string_view texto, int16_t clase = 0, int16_t numero = 0) {
  Entidad e = Registro(11);
  e.pon_texto(texto);
  e.Es_Referencia = clase != 0 ? -1 : 0;
  e.Clase_Referencia = clase;
  e.Numero_Texto = numero;
  e.Puntos[0] = {100, 50};
  return e;
}

}  // namespace pic::prueba
