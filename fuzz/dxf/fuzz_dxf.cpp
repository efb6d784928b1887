// Feeds arbitrary bytes to the DXF import and checks what it stores: a result
// 0 to 3; only the kinds the import makes, as the page's own entities; point
// tables within their 256 entries; no polyline the page codec saves as
// nothing; texts of at most 64 characters the control can show; drawing-aid
// points that are exactly the runs of the stored records, in order; and,
// against a small pair reader of its own, that every record came from one
// entity and took no value from beyond the code line 0 that ends it.
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "SysString.h"
#include "files/Dxf.h"
#include "Servicios_Prueba.h"
#include "page/Puntos_Ayuda.h"

namespace {

// One page context for every input, on the 641 x 336 page canvas.
struct Pagina : pic::prueba::Banco {
  void Reinicia() {
    modelo.Lista_Entidades.clear();
    modelo.Seleccion_Entidades.clear();
    modelo.Lista_Simbolo.clear();
    modelo.Puntos_Ayuda.clear();
    vista = pic::Estado_Vista{};
    edicion.Entidad_Dibujo = pic::Entidad{};
  }
};

void Comprueba(bool condicion) {
  if (!condicion) std::abort();
}

// The input as lines (each ended by CR LF, LF or CR), with their offsets.
struct Lineas {
  std::vector<std::string_view> texto;
  std::vector<size_t> inicio;
  explicit Lineas(std::string_view d) {
    size_t p = 0;
    while (p < d.size()) {
      size_t f = d.find_first_of("\r\n", p);
      const size_t fin = f == std::string_view::npos ? d.size() : f;
      texto.push_back(d.substr(p, fin - p));
      inicio.push_back(p);
      if (f == std::string_view::npos) break;
      p = f + 1;
      if (d[f] == '\r' && p < d.size() && d[p] == '\n') ++p;
    }
  }
  // The line starting at byte `b`, or size() when none does.
  size_t En(size_t b) const {
    size_t a = 0, z = inicio.size();
    while (a < z) {
      const size_t m = (a + z) / 2;
      if (inicio[m] < b) a = m + 1;
      else z = m;
    }
    return a < inicio.size() && inicio[a] == b ? a : inicio.size();
  }
};

std::string_view Sin_Blancos(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether a line is the group code `n`, with or without blanks around it.
bool Es_Codigo(std::string_view linea, int n) {
  const std::string_view t = Sin_Blancos(linea);
  if (t.empty() || t.size() > 9) return false;
  bool negativo = t[0] == '-';
  long v = 0;
  for (size_t i = negativo ? 1 : 0; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  if (negativo && t.size() == 1) return false;
  return (negativo ? -v : v) == n;
}

// The first value of a code within an entity's pairs (lines a+1 .. z-1).
const std::string_view* Valor(const Lineas& L, size_t a, size_t z, int codigo) {
  for (size_t k = a + 1; k + 1 < z; k += 2)
    if (Es_Codigo(L.texto[k], codigo)) return &L.texto[k + 1];
  return nullptr;
}

// Every stored record names the entity it came from: a name line after a
// code line 0, whose pairs reach the next code line 0 (or the end of the
// data) and no further. A line and a circle carry that entity's own values.
void Comprueba_Origenes(std::string_view datos, const pic::Importacion_DXF& st, const px::List1<pic::Entidad>& lista) {
  const Lineas L(datos);
  Comprueba(st.Origenes.size() == static_cast<size_t>(lista.count()));
  size_t anterior = 0;
  for (size_t i = 0; i < st.Origenes.size(); ++i) {
    const pic::Origen_DXF& o = st.Origenes[i];
    Comprueba(o.Inicio <= o.Fin && o.Fin <= datos.size());
    Comprueba(o.Inicio >= anterior);  // in the order of the file
    anterior = o.Inicio;
    const size_t a = L.En(o.Inicio);
    Comprueba(a < L.texto.size() && a > 0 && Es_Codigo(L.texto[a - 1], 0));
    const std::string_view nombre = Sin_Blancos(L.texto[a]);
    Comprueba(nombre == "LINE" || nombre == "CIRCLE" || nombre == "TEXT" || nombre == "ARC" ||
              nombre == "ELLIPSE" || nombre == "LWPOLYLINE");
    // The entity's end: the first code line 0 of its pairs.
    size_t z = a + 1;
    while (z < L.texto.size() && !Es_Codigo(L.texto[z], 0)) z += 2;
    if (z < L.texto.size()) Comprueba(o.Fin == L.inicio[z]);
    else Comprueba(o.Fin == datos.size());
    // A kind that makes one record makes no more from one entity.
    if (nombre != "LWPOLYLINE" && i + 1 < st.Origenes.size()) Comprueba(st.Origenes[i + 1].Inicio != o.Inicio);
    const pic::Entidad& e = lista[static_cast<int32_t>(i + 1)];
    auto numero = [&](int codigo) {
      const std::string_view* v = Valor(L, a, z, codigo);
      Comprueba(v != nullptr);
      return pic::Lee_Numero_DXF(Sin_Blancos(*v), 0);
    };
    if (nombre == "LINE") {
      Comprueba(e.Tipo == 1);
      Comprueba(e.Puntos[0].X == numero(10) - st.X0 && e.Puntos[0].Y == st.Y0 - numero(20));
      Comprueba(e.Puntos[1].X == numero(11) - st.X0 && e.Puntos[1].Y == st.Y0 - numero(21));
    } else if (nombre == "CIRCLE") {
      Comprueba(e.Tipo == 9);
      const double x = std::fabs(numero(10) - st.X0), y = std::fabs(st.Y0 - numero(20));
      Comprueba(e.Puntos[0].X == x && e.Puntos[0].Y == y && e.Puntos[1].X == x + numero(40));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Pagina p;
  p.Reinicia();
  pic::Informe_DXF informe;
  pic::Importacion_DXF estado;
  const int16_t r = pic::Importa_DXF(p.ctx, std::span<const uint8_t>(data, size), informe, &estado);
  Comprueba(r >= 0 && r <= 3);
  Comprueba_Origenes(std::string_view(reinterpret_cast<const char*>(data), size), estado, p.modelo.Lista_Entidades);
  std::vector<pic::Punto_Ayuda> ayudas;
  for (const pic::Entidad& e : p.modelo.Lista_Entidades) {
    Comprueba(e.Tipo == 1 || e.Tipo == 2 || e.Tipo == 3 || e.Tipo == 9 || e.Tipo == 11 || e.Tipo == 12);
    Comprueba(e.Grupo == 300);
    Comprueba(e.Ultimo_Punto >= 0 && e.Ultimo_Punto <= 255);
    // No polyline the page codec would save as nothing: one whose last point
    // is its first with fewer than three others.
    if (e.Tipo == 2) {
      const auto& L = e.Lista_Puntos;
      Comprueba(!(e.Ultimo_Punto <= 2 && L[0].X == L[e.Ultimo_Punto].X && L[0].Y == L[e.Ultimo_Punto].Y));
    }
    const std::u16string texto = px::sysstr_text(e.Texto);
    Comprueba(texto.size() <= 64);
    for (char16_t c : texto) Comprueba(c != 0 && c <= 0xFF);
    const auto run = pic::Puntos_De_Entidad(e, p.edicion);
    ayudas.insert(ayudas.end(), run.begin(), run.end());
  }
  const auto& lista = p.modelo.Puntos_Ayuda;
  Comprueba(static_cast<size_t>(lista.count()) == ayudas.size());
  for (size_t i = 0; i < ayudas.size(); ++i) Comprueba(lista[static_cast<int32_t>(i + 1)] == ayudas[i]);
  return 0;
}
