#include "properties/Listas_WGT.h"

#include <cmath>
#include <optional>

#include "automation/Text.h"
#include "properties/Eventos_PAN.h"

namespace pic {

namespace {

using zkprop::Variant;

// A row's number: a number as it is, a text through the grids' one number
// reader; nothing for anything else.
std::optional<double> Numero(const Variant& v) {
  try {
    if (v.isString()) return Lee_Numero_Propiedad(v.string());
    if (v.isNumber()) return v.toDouble();
  } catch (...) {
  }
  return std::nullopt;
}

zkprop::CPropertyRef Fila(zkprop::PropertyGridCore& g, std::u16string_view clave) {
  try {
    zkprop::CProperties* p = g.Properties();
    return p ? p->Item(Variant(clave)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

std::u16string Texto(const Variant& v) {
  try {
    return v.isEmpty() ? std::u16string() : v.toText();
  } catch (...) {
    return {};
  }
}

}  // namespace

void Valida_Elemento_Secuencia(std::u16string& entrada, int16_t& cuenta, int16_t& primer_cero, bool& rechazado) {
  const std::optional<double> n = Lee_Numero_Propiedad(entrada);
  const bool aceptada = [&] {
    if (!n) return false;
    if (px::automation::Trim(entrada).size() > 3) return false;
    if (*n < 0 || *n > 255) return false;
    if (*n != std::floor(*n)) return false;
    if (*n == 0) {
      if (cuenta == 0) return false;
      ++cuenta;
      if (cuenta > 10) return false;
      if (primer_cero == 0) primer_cero = cuenta;
      return true;
    }
    ++cuenta;
    if (cuenta > 10) return false;
    return !(primer_cero > 0 && cuenta > primer_cero);
  }();
  if (!aceptada) rechazado = true;
  entrada.clear();
}

bool Valida_Lista_WGT(std::u16string_view valor) {
  int16_t cuenta = 0, primer_cero = 0;
  bool rechazado = false;
  std::u16string entrada;
  for (size_t i = 0; i < valor.size() && !rechazado; ++i) {
    if (valor[i] == u';')
      Valida_Elemento_Secuencia(entrada, cuenta, primer_cero, rechazado);
    else
      entrada.push_back(valor[i]);
  }
  if (rechazado) return false;
  if (entrada.find_first_not_of(u' ') != std::u16string::npos)
    Valida_Elemento_Secuencia(entrada, cuenta, primer_cero, rechazado);
  else if (cuenta == 0)
    rechazado = true;
  return !rechazado;
}

Lista_Ayuda_WGT Textos_Ayuda_WGT(zkprop::PropertyGridCore& g, bool multiestatico, int32_t idioma,
                                 const TablaTextosCNC& ayuda) {
  Lista_Ayuda_WGT l;
  l.fondo = px::gdi::GetSysColor(15);
  auto texto = [&](int64_t n) -> std::optional<std::u16string> {
    if (n < ayuda.primero() || n > ayuda.ultimo()) return std::nullopt;
    const auto t = ayuda.texto(idioma, static_cast<int32_t>(n));
    if (!t) return std::nullopt;
    return std::u16string(*t);
  };
  auto cierra = [&] {
    if (!l.filas.empty()) l.fondo = kFondo_Ayuda_Con_Filas;
    return l;
  };

  const zkprop::CPropertyRef fila_ayuda = Fila(g, u"Helptxt");
  const std::optional<double> hn = fila_ayuda ? Numero(fila_ayuda->Value()) : std::nullopt;
  if (!hn || !(*hn >= 1) || *hn > 1e9) return l;
  const int64_t h = static_cast<int64_t>(std::llround(*hn));

  if (!multiestatico) {
    // A number without a text gives a row with an empty text.
    l.filas.push_back(texto(h).value_or(std::u16string()));
    l.seleccion = 0;
    return cierra();
  }

  const zkprop::CPropertyRef fila_grafico = Fila(g, u"Grafico");
  const std::optional<double> grafico = fila_grafico ? Numero(fila_grafico->Value()) : std::nullopt;
  const bool imagenes = grafico && *grafico == 2;
  const zkprop::CPropertyRef fila_lista = Fila(g, imagenes ? u"NImagen" : u"NTexto");
  const std::u16string lista = fila_lista ? Texto(fila_lista->Value()) : std::u16string();
  if (lista.empty()) {
    l.filas.push_back(texto(h).value_or(std::u16string()));
  } else {
    int64_t i = h;
    size_t inicio = 0;
    while (true) {
      const size_t fin = lista.find(u';', inicio);
      const std::u16string_view entrada =
          std::u16string_view(lista).substr(inicio, fin == std::u16string::npos ? std::u16string::npos : fin - inicio);
      if (imagenes) {
        if (entrada.empty()) break;
      } else {
        const std::optional<double> n = Lee_Numero_Propiedad(entrada);
        if (!n || std::trunc(*n) < 1) break;
      }
      const std::optional<std::u16string> t = texto(i);
      if (!t) break;
      l.filas.push_back(*t);
      ++i;
      if (fin == std::u16string::npos) break;
      inicio = fin + 1;
    }
  }
  if (const zkprop::CPropertyRef fila_estado = Fila(g, u"EstadoVisPC")) {
    const std::optional<double> e = Numero(fila_estado->Value());
    if (e && *e >= 0 && *e < static_cast<double>(l.filas.size())) l.seleccion = static_cast<int32_t>(*e);
  }
  return cierra();
}

}  // namespace pic
