// A widget grid without a window: the grid core, a widget page, its property
// list and the palette, with helpers that make widget records.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "TextosRecurso.h"
#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "properties/Catalogo_PAN.h"
#include "properties/Propiedades_WGT.h"

namespace pic::prueba_wgt {

inline std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
using Strings = std::vector<std::string>;

// The grid core; a test can make its collection fail at a given call and
// watch the refresh lock at each clear and add.
struct Rejilla_WGT : zkprop::PropertyGridCore {
  explicit Rejilla_WGT(zkprop::ZkPropertyListEvents* eventos = nullptr) : PropertyGridCore(eventos, nullptr, nullptr) {
    InitControl();
  }
  int falla_en = 0;  // the call of Properties() that throws (0: none)
  int llamadas = 0;
  std::vector<bool> cerrojo;  // LockRefresh at each clear and add
  void PropertyAddedEx(const zkprop::CPropertyRef& p, const zkprop::CPropertyRef& padre) override {
    cerrojo.push_back(LockRefresh());
    PropertyGridCore::PropertyAddedEx(p, padre);
  }
  void PropertiesCleared() override {
    cerrojo.push_back(LockRefresh());
    PropertyGridCore::PropertiesCleared();
  }
  zkprop::CProperties* Properties() override {
    ++llamadas;
    if (falla_en != 0 && llamadas == falla_en) px::automation::Raise(0x80040006, u"CProperties.Add");
    return PropertyGridCore::Properties();
  }
};

struct Leyenda_WGT : Leyenda_Propiedades {
  std::vector<std::u16string> leyendas;
  std::function<void()> al_poner;
  void Pon_Leyenda(std::u16string_view t) override {
    leyendas.emplace_back(t);
    if (al_poner) al_poner();
  }
};

struct Servicios_Registro : Servicios_Propiedades_WGT {
  int cargas = 0;
  std::vector<std::u16string> leyenda_al_cargar;  // the caption each reload found
  const Leyenda_WGT* leyenda = nullptr;
  void Carga_Textos_Ayuda() override {
    ++cargas;
    leyenda_al_cargar.push_back(leyenda && !leyenda->leyendas.empty() ? leyenda->leyendas.back() : u"<none>");
  }
};

inline Registro_Widget Widget(int32_t tipo, int32_t x = 0, int32_t y = 0) {
  Registro_Widget r{};
  r.Tipo = tipo;
  r.X = x;
  r.Y = y;
  r.SX = 40;
  r.SY = 20;
  r.Font = 1;
  return r;
}

// Passes the grid's events on to handlers made after the grid.
struct Relevo_WGT : zkprop::ZkPropertyListEvents {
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

struct Banco_WGT {
  Relevo_WGT relevo;
  Rejilla_WGT rejilla{&relevo};
  Pagina_Widgets pagina;
  Lista_Propiedades_WGT lista;
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_WGT estado;
  Leyenda_WGT leyenda;
  Servicios_Registro servicios;
  int16_t base = kBaseEspanol;

  explicit Banco_WGT(bool modo_int = false) {
    pagina.Modo_INT = modo_int;
    servicios.leyenda = &leyenda;
  }

  Contexto_Propiedades_WGT Contexto() {
    return Contexto_Propiedades_WGT{rejilla, pagina, lista, paleta, base, estado, &leyenda, &servicios};
  }
  void Rellena() {
    Contexto_Propiedades_WGT c = Contexto();
    Gestiona_Propiedades_WGT(c);
  }
  // Appends a widget and selects it.
  int32_t Anade(const Registro_Widget& r, bool seleccionado = true) {
    const int32_t i = pagina.Lista_Widgets.add(r);
    if (seleccionado) {
      pagina.Lista_Widgets[i].Seleccionado = -1;
      pagina.Seleccion_Widgets.add(i);
    }
    return i;
  }
  Registro_Widget& W(int32_t i) { return pagina.Lista_Widgets[i]; }
  // The property list built from the selection.
  Strings Entradas() {
    Combina_Propiedades_Seleccion(lista, pagina);
    return Claves_Lista();
  }
  Strings Claves_Lista() const {
    Strings s;
    for (const auto& e : lista.Entradas) s.push_back(U8(e.Clave));
    return s;
  }
  zkprop::Variant Valor(std::u16string_view clave) const {
    const Entrada_Propiedad_WGT* e = lista.Busca(clave);
    return e ? e->Valor : zkprop::Variant::Missing();
  }
  // The rows' keys in order of addition.
  Strings Claves() {
    Strings c;
    for (const auto& p : *rejilla.PropertyGridCore::Properties()) c.push_back(U8(p->Key()));
    return c;
  }
  zkprop::CPropertyRef Fila(std::u16string_view clave) {
    for (const auto& p : *rejilla.PropertyGridCore::Properties())
      if (p->Key() == clave) return p;
    return nullptr;
  }
  Strings Elementos(std::u16string_view clave) {
    Strings s;
    const auto p = Fila(clave);
    if (!p) return s;
    for (const auto& e : p->ListItems()) s.push_back(U8(e->Text()) + "=" + U8(e->Value().toText()));
    return s;
  }
  std::string Parametro(std::u16string_view clave, std::u16string_view nombre) {
    const auto p = Fila(clave);
    return p ? U8(p->GetEditorParam(nombre)) : "<no row>";
  }
};

}  // namespace pic::prueba_wgt
