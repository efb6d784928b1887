// Cross-check with drawings written by an independent DXF library: each
// drawing is imported and compared with what that library read back from it
// (the oracle beside it, see dxf_ezdxf.py), through the import's own rules:
// origin, layers, the entities met per kind, the kinds passed over, and every
// stored entity's colour, line type and geometry.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Dxf_Interno.h"
#include "Dxf_Prueba.h"
#include "Mensajes.h"
#include "SysString.h"
#include "TextosRecurso.h"
#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "render/Texto_CNC.h"

using namespace pic;
using pic::prueba::Importa;

namespace {

const double kPi = 4.0 * std::atan(1.0);

std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> f;
  std::string campo;
  std::istringstream s(linea);
  while (std::getline(s, campo, '\t')) f.push_back(campo);
  if (!linea.empty() && linea.back() == '\t') f.emplace_back();
  return f;
}

double D(const std::string& s) { return std::stod(s); }
// Numbers are rounded on reading, halves away from zero.
double R(const std::string& s) { return std::round(std::stod(s)); }
int16_t Par(double v) { return static_cast<int16_t>(std::nearbyint(v)); }

// A folder of its own under the system's temporary folder, removed at the end.
struct Carpeta {
  std::filesystem::path ruta;
  Carpeta() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "dxf_ezdxf_XXXXXX").string();
    ruta = ::mkdtemp(plantilla.data());
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
};

// The page saved as the editor saves it (its editor-only types turned into
// file types, the 3715 variant) and read again as the open command reads it.
std::vector<Entidad> Guarda_Y_Abre(const px::List1<Entidad>& pagina, const std::filesystem::path& archivo,
                                   std::string* bytes = nullptr) {
  px::List1<Entidad> copia = pagina;
  Convierte_Tipos_Guardar(copia.data(), copia.count());
  int16_t cuenta = static_cast<int16_t>(copia.count());
  Registro_Pagina_PAN registro{};
  int16_t modelo = 1;
  EXPECT_EQ(Codifica_Pantalla(archivo.c_str(), "PAN", copia.first(), &cuenta, &registro, 0, &modelo), 1);
  if (bytes) {
    std::ifstream f(archivo, std::ios::binary);
    *bytes = std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  std::vector<Entidad> leidas(800);
  Registro_Pagina_PAN leida{};
  int16_t n = 0;
  EXPECT_EQ(Decodifica_Pantalla(archivo.c_str(), "PAN", leidas.data(), &n, &leida, 1, &modelo), 0);
  sysstr_free(leida.Comentario);
  leidas.resize(static_cast<size_t>(std::max<int16_t>(n, 0)));
  return leidas;
}

// Three points that round onto one line define no circle: the arc is kept as
// the line from its first point to its second.
bool En_Linea(double ax, double ay, double bx, double by, double tx, double ty) {
  const double x1 = std::nearbyint(bx) - std::nearbyint(ax), y1 = std::nearbyint(by) - std::nearbyint(ay);
  const double x2 = std::nearbyint(tx) - std::nearbyint(ax), y2 = std::nearbyint(ty) - std::nearbyint(ay);
  return x1 * y2 - x2 * y1 == 0;
}

struct Capa {
  std::u16string nombre;
  uint32_t color;
  int16_t tipo;
};

// A page entity the import must store, or have dropped.
struct Esperada {
  Entidad e;
  std::string origen;  // for messages
  bool tercero_aprox = false;  // P1 of an arc within one unit
  double cx = 0, cy = 0, radio = 0;  // circle of a bulge arc, P1 must lie on it
  bool sin_circulo = false;          // a mirrored arc: its circle is not compared
};

std::string Lee_Dibujo(const std::string& nombre) {
  std::ifstream f(std::filesystem::path(PX_EZDXF_DIR) / (nombre + ".dxf"), std::ios::binary);
  EXPECT_TRUE(f) << "missing drawing " << nombre << " in " << PX_EZDXF_DIR;
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The name of the DXF entity a stored page entity came from.
std::string Nombre_Origen(const std::string& dxf, const Origen_DXF& o) {
  const size_t fin = dxf.find_first_of("\r\n", o.Inicio);
  return std::string(dxf::Recorta(std::string_view(dxf).substr(o.Inicio, fin - o.Inicio)));
}

// Everything a page entity keeps, compared field by field.
void Igual_Registro(const Entidad& a, const Entidad& b, int i) {
  SCOPED_TRACE(i);
  EXPECT_EQ(a.Tipo, b.Tipo);
  EXPECT_EQ(a.Tipo_Linea, b.Tipo_Linea);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Color_Relleno, b.Color_Relleno);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(a.Puntos[k].X, b.Puntos[k].X) << k;
    EXPECT_EQ(a.Puntos[k].Y, b.Puntos[k].Y) << k;
  }
  ASSERT_EQ(a.Ultimo_Punto, b.Ultimo_Punto);
  for (int k = 0; k <= a.Ultimo_Punto; ++k) {
    EXPECT_EQ(a.Lista_Puntos[k].X, b.Lista_Puntos[k].X) << k;
    EXPECT_EQ(a.Lista_Puntos[k].Y, b.Lista_Puntos[k].Y) << k;
  }
  EXPECT_EQ(px::sysstr_text(a.Texto), px::sysstr_text(b.Texto));
  EXPECT_EQ(a.Tamano, b.Tamano);
  EXPECT_EQ(a.Angulo, b.Angulo);
  EXPECT_EQ(a.Angulo_Final, b.Angulo_Final);
  EXPECT_EQ(a.Grupo, b.Grupo);
}

}  // namespace

TEST(DxfEzdxf, EveryDrawingImportsAsTheIndependentReaderReadsIt) {
  const std::filesystem::path dir = PX_EZDXF_DIR;
  const auto tablas = Crea_Tablas_Caracteres();
  // R2000 (07 R2018), R12 from 20 on, the twins and 2,000 R12 lines.
  std::vector<std::string> nombres;
  for (int n = 0; n < 24; ++n) {
    char nombre[8];
    std::snprintf(nombre, sizeof nombre, "%02d", n);
    nombres.push_back(nombre);
  }
  for (const char* n : {"gemelo_r12", "gemelo_r2000", "lineas_r12"}) nombres.push_back(n);
  int dibujos = 0;
  for (const std::string& nombre : nombres) {
    const std::string dxf = Lee_Dibujo(nombre);
    std::ifstream foraculo(dir / (nombre + ".txt"), std::ios::binary);
    ASSERT_TRUE(!dxf.empty() && foraculo) << "missing drawing " << nombre << " in " << dir;
    SCOPED_TRACE(nombre);
    ++dibujos;

    Importa im(dxf);
    ASSERT_EQ(im.resultado, 0);
    const auto& paleta = im.banco.ajustes.paleta;

    std::vector<Capa> capas;
    std::map<std::string, int32_t> por_tipo;
    std::vector<std::string> orden_omitidas;
    std::vector<Esperada> esperadas;
    int32_t fuera = 0;
    double x0 = 0, y0 = 0;
    std::string linea;
    while (std::getline(foraculo, linea)) {
      const auto f = Campos(linea);
      if (f[0] == "ORIGIN") {
        x0 = R(f[1]);
        y0 = R(f[2]);
        continue;
      }
      if (f[0] == "LAYER") {
        // A layer switched off writes its colour negative: it keeps the colour.
        const std::string color = f[2].size() > 1 && f[2][0] == '-' ? f[2].substr(1) : f[2];
        capas.push_back({px::utf8_to_utf16(f[1]), Color_DXF(color, paleta), Tipo_Linea_DXF(f[3])});
        continue;
      }
      const std::string& tipo = f[1];
      if (por_tipo[tipo]++ == 0 && tipo != "LINE" && tipo != "CIRCLE" && tipo != "ARC" && tipo != "TEXT" &&
          tipo != "ELLIPSE" && tipo != "LWPOLYLINE")
        orden_omitidas.push_back(tipo);
      if (std::find(orden_omitidas.begin(), orden_omitidas.end(), tipo) != orden_omitidas.end()) continue;

      // Colour and line type: the entity's groups, else its layer's.
      Entidad base;
      base.Color = paleta[15];
      base.Tipo_Linea = 0;
      const std::u16string capa = px::utf8_to_utf16(f[2]);
      for (const Capa& c : capas) {
        if (c.nombre != capa) continue;
        base.Color = c.color;
        base.Tipo_Linea = c.tipo;
        break;
      }
      if (f[3] != "-") base.Color = Color_DXF(f[3], paleta);
      if (f[4] != "-") base.Tipo_Linea = Tipo_Linea_DXF(f[4]);
      auto abs_map = [&](const std::string& x, const std::string& y) {
        return std::make_pair(std::fabs(R(x) - x0), std::fabs(y0 - R(y)));
      };
      auto nueva = [&](int16_t t) {
        Esperada x{Entidad(base), linea};
        x.e.Tipo = t;
        return x;
      };
      auto linea_entre = [&](double ax, double ay, double bx, double by) {
        Esperada x = nueva(1);
        x.e.Puntos[0] = {Par(ax), Par(ay)};
        x.e.Puntos[1] = {Par(bx), Par(by)};
        return x;
      };
      if (tipo == "LINE") {
        esperadas.push_back(linea_entre(R(f[5]) - x0, y0 - R(f[6]), R(f[7]) - x0, y0 - R(f[8])));
      } else if (tipo == "CIRCLE") {
        Esperada x = nueva(9);
        const auto [cx, cy] = abs_map(f[5], f[6]);
        x.e.Puntos[0] = {Par(cx), Par(cy)};
        x.e.Puntos[1] = {Par(cx + R(f[7])), Par(cy)};
        esperadas.push_back(x);
      } else if (tipo == "TEXT") {
        Esperada x = nueva(11);
        const auto [tx, ty] = abs_map(f[5], f[6]);
        x.e.Puntos[0] = {Par(tx), Par(ty)};
        x.e.Tamano = dxf::Tamano_Texto_DXF(f[7]);
        Informe_DXF nada;
        x.e.pon_texto(dxf::Texto_CNC_DXF(tablas, px::utf8_to_utf16(f.size() > 8 ? f[8] : ""), nada));
        // The far corner: the measured extent at zoom 1.
        Estado_Vista vista;
        Mide_Texto(vista, px::sysstr_text(x.e.Texto), x.e.Tamano);
        x.e.Puntos[1] = {Par(tx + vista.Extension_Texto.Ancho), Par(ty + vista.Extension_Texto.Alto)};
        esperadas.push_back(x);
      } else if (tipo == "ARC") {
        const auto [cx, cy] = abs_map(f[5], f[6]);
        const double r = D(f[7]);
        double s = D(f[8]) * kPi / 180, e = D(f[9]) * kPi / 180;
        if (std::fabs(s - 2 * kPi) < 0.0001) s = 0;
        if (std::fabs(e - 2 * kPi) < 0.0001) e = 0;
        const double d = std::fabs(e - s);
        const double m = (s > e && d > kPi) ? s + (2 * kPi - s + e) / 2 : s + d / 2;
        const double ax = cx + r * std::cos(s), ay = cy - r * std::sin(s);
        const double bx = cx + r * std::cos(e), by = cy - r * std::sin(e);
        const double tx = cx + r * std::cos(m), ty = cy - r * std::sin(m);
        auto igual = [](double a, double b, double c, double d2) {
          return std::nearbyint(a) == std::nearbyint(c) && std::nearbyint(b) == std::nearbyint(d2);
        };
        if (igual(tx, ty, ax, ay) || igual(tx, ty, bx, by) || En_Linea(ax, ay, bx, by, tx, ty)) {
          esperadas.push_back(linea_entre(ax, ay, bx, by));
        } else {
          Esperada x = nueva(3);
          x.e.Puntos[0] = {Par(ax), Par(ay)};
          x.e.Puntos[1] = {Par(tx), Par(ty)};
          x.e.Puntos[2] = {Par(bx), Par(by)};
          x.tercero_aprox = true;
          esperadas.push_back(x);
        }
      } else if (tipo == "ELLIPSE") {
        const double cx = R(f[5]) - x0, cy = y0 - R(f[6]);
        const double dx = R(f[7]), dy = R(f[8]);
        if (dx == 0 && dy == 0) continue;  // no size: nothing stored
        Esperada x = nueva(12);
        x.e.Puntos[0] = {Par(cx + dx), Par(cy - dy)};
        x.e.Puntos[2] = {Par(cx - dx), Par(cy + dy)};
        x.e.Ultimo_Punto = 100;
        esperadas.push_back(x);
      } else if (tipo == "LWPOLYLINE") {
        const bool cerrada = f[5] == "1";
        const int32_t nv = std::min(std::stoi(f[6]), 255);
        struct V {
          double x, y, b;
          bool reflejo;  // left of or above the origin: mirrored into the page
        };
        std::vector<V> v;
        for (int32_t k = 0; k < nv; ++k) {
          const auto [vx, vy] = abs_map(f[7 + 3 * k], f[8 + 3 * k]);
          const bool reflejo = R(f[7 + 3 * k]) < x0 || R(f[8 + 3 * k]) > y0;
          v.push_back({vx, vy, D(f[9 + 3 * k]), reflejo});
        }
        Esperada poli = nueva(2);
        bool abierta = false;
        // A run whose last point is its first with fewer than three others
        // is stored as the line from its first point to its second.
        auto guarda_poli = [&]() {
          const int16_t u = poli.e.Ultimo_Punto;
          const auto& L = poli.e.Lista_Puntos;
          if (u <= 2 && L[0].X == L[u].X && L[0].Y == L[u].Y) {
            esperadas.push_back(linea_entre(L[0].X, L[0].Y, L[u >= 1 ? 1 : 0].X, L[u >= 1 ? 1 : 0].Y));
          } else {
            esperadas.push_back(poli);
          }
        };
        auto abre = [&](const V& p) {
          poli = nueva(2);
          poli.e.Ultimo_Punto = 0;
          poli.e.Lista_Puntos[0] = {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
          abierta = true;
        };
        if (v[0].b == 0) abre(v[0]);
        const size_t segmentos = cerrada ? v.size() : v.size() - 1;
        for (size_t k = 0; k < segmentos; ++k) {
          const V& s = v[k];
          const V& e = v[(k + 1) % v.size()];
          const auto arco = s.b != 0 ? dxf::Arco_Desde_Bulge(s.x, s.y, e.x, e.y, s.b) : dxf::Bulge_DXF{};
          if (s.b == 0 || arco.Estado == dxf::Bulge_DXF::Sin_Centro) {
            if (!abierta) abre(s);
            ++poli.e.Ultimo_Punto;
            poli.e.Lista_Puntos[poli.e.Ultimo_Punto] = {static_cast<int32_t>(e.x), static_cast<int32_t>(e.y)};
            continue;
          }
          if (abierta) guarda_poli();
          abierta = false;
          if (arco.Estado == dxf::Bulge_DXF::Degenerado || En_Linea(s.x, s.y, e.x, e.y, arco.Tx, arco.Ty)) {
            esperadas.push_back(linea_entre(s.x, s.y, e.x, e.y));
          } else {
            Esperada x = nueva(3);
            x.e.Puntos[0] = {Par(s.x), Par(s.y)};
            x.e.Puntos[2] = {Par(e.x), Par(e.y)};
            // The circle of the bulge (page y downwards turns the sense): the
            // included angle is 4 atan(b), the centre on the chord's normal.
            const double theta = 4 * std::atan(s.b);
            const double mx = (s.x + e.x) / 2, my = (s.y + e.y) / 2;
            const double cx_ = e.x - s.x, cy_ = e.y - s.y;
            const double cuerda = std::hypot(cx_, cy_);
            const double h = cuerda / 2 / std::tan(theta / 2);
            x.cx = mx + h * cy_ / cuerda;
            x.cy = my - h * cx_ / cuerda;
            x.radio = std::fabs(cuerda / 2 / std::sin(theta / 2));
            x.sin_circulo = s.reflejo || e.reflejo;
            esperadas.push_back(x);
          }
        }
        if (abierta) guarda_poli();
      }
    }

    // Origin and layers.
    EXPECT_EQ(im.estado.X0, x0);
    EXPECT_EQ(im.estado.Y0, y0);
    ASSERT_EQ(im.estado.N_Capas, static_cast<int16_t>(capas.size()));
    for (size_t i = 0; i < capas.size(); ++i) {
      const Capa_DXF& c = im.estado.Capas_DXF[static_cast<int32_t>(i + 1)];
      EXPECT_EQ(c.Nombre, capas[i].nombre);
      EXPECT_EQ(c.Color, capas[i].color);
      EXPECT_EQ(c.Tipo_Linea, capas[i].tipo);
    }

    // Entities met per kind, and the kinds passed over in the order met.
    std::map<std::string, int32_t> leidas;
    std::vector<std::string> omitidas;
    for (const auto& c : im.informe.Entidades) {
      leidas[c.Nombre] = c.Leidas;
      if (!c.Convertida) omitidas.push_back(c.Nombre);
    }
    EXPECT_EQ(leidas, por_tipo);
    EXPECT_EQ(omitidas, orden_omitidas);
    const std::u16string texto = Texto_Informe_DXF(im.informe, 10000);
    for (const auto& o : orden_omitidas) {
      const std::string l = o + ": " + std::to_string(por_tipo[o]);
      EXPECT_NE(texto.find(std::u16string(l.begin(), l.end())), std::u16string::npos) << l;
    }

    // The stored entities: those of the expected ones that pass the screen test, in order.
    std::vector<const Esperada*> guardadas;
    for (const auto& x : esperadas) {
      if (dxf::Entidad_Dentro_Pantalla(x.e)) guardadas.push_back(&x);
      else ++fuera;
    }
    const auto& L = im.banco.modelo.Lista_Entidades;
    ASSERT_EQ(L.count(), static_cast<int32_t>(guardadas.size()));
    int32_t i = 1;
    for (const Esperada* x : guardadas) {
      const Entidad& e = L[i];
      ++i;
      ASSERT_EQ(e.Tipo, x->e.Tipo) << x->origen;
      EXPECT_EQ(e.Color, x->e.Color) << x->origen;
      EXPECT_EQ(e.Tipo_Linea, x->e.Tipo_Linea) << x->origen;
      EXPECT_EQ(e.Grupo, 300);
      switch (x->e.Tipo) {
        case 1: case 9:
          for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(e.Puntos[k].X, x->e.Puntos[k].X) << x->origen;
            EXPECT_EQ(e.Puntos[k].Y, x->e.Puntos[k].Y) << x->origen;
          }
          break;
        case 11:
          EXPECT_EQ(e.Tamano, x->e.Tamano) << x->origen;
          EXPECT_EQ(px::sysstr_text(e.Texto), px::sysstr_text(x->e.Texto)) << x->origen;
          for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(e.Puntos[k].X, x->e.Puntos[k].X) << x->origen;
            EXPECT_EQ(e.Puntos[k].Y, x->e.Puntos[k].Y) << x->origen;
          }
          break;
        case 12:
          for (int k : {0, 2}) {
            EXPECT_EQ(e.Puntos[k].X, x->e.Puntos[k].X) << x->origen;
            EXPECT_EQ(e.Puntos[k].Y, x->e.Puntos[k].Y) << x->origen;
          }
          EXPECT_EQ(e.Ultimo_Punto, 100);
          break;
        case 2:
          ASSERT_EQ(e.Ultimo_Punto, x->e.Ultimo_Punto) << x->origen;
          for (int k = 0; k <= e.Ultimo_Punto; ++k) {
            EXPECT_EQ(e.Lista_Puntos[k].X, x->e.Lista_Puntos[k].X) << x->origen;
            EXPECT_EQ(e.Lista_Puntos[k].Y, x->e.Lista_Puntos[k].Y) << x->origen;
          }
          break;
        case 3:
          for (int k : {0, 2}) {
            EXPECT_NEAR(e.Puntos[k].X, x->e.Puntos[k].X, 1) << x->origen;
            EXPECT_NEAR(e.Puntos[k].Y, x->e.Puntos[k].Y, 1) << x->origen;
          }
          if (x->tercero_aprox) {
            EXPECT_NEAR(e.Puntos[1].X, x->e.Puntos[1].X, 1) << x->origen;
            EXPECT_NEAR(e.Puntos[1].Y, x->e.Puntos[1].Y, 1) << x->origen;
          } else if (!x->sin_circulo) {
            EXPECT_NEAR(std::hypot(e.Puntos[1].X - x->cx, e.Puntos[1].Y - x->cy), x->radio, 1) << x->origen;
          }
          break;
        default:
          break;
      }
    }
    EXPECT_EQ(i - 1, L.count());
    EXPECT_EQ(im.informe.Total_Fuera(), fuera);
  }
  EXPECT_EQ(dibujos, 27);
}

TEST(DxfEzdxf, R12AndR2000OfTheSameDrawingGiveTheSamePageRecords) {
  Importa r12(Lee_Dibujo("gemelo_r12"));
  Importa r2000(Lee_Dibujo("gemelo_r2000"));
  ASSERT_EQ(r12.resultado, 0);
  ASSERT_EQ(r2000.resultado, 0);
  EXPECT_EQ(r12.estado.Version, "AC1009");
  EXPECT_EQ(r2000.estado.Version, "AC1015");
  // The layers: "0", ezdxf's "Defpoints" and the four of the drawing, the
  // one switched off with its colour.
  ASSERT_EQ(r12.estado.N_Capas, 6);
  ASSERT_EQ(r2000.estado.N_Capas, 6);
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(r12.estado.Capas_DXF[i].Nombre, r2000.estado.Capas_DXF[i].Nombre);
    EXPECT_EQ(r12.estado.Capas_DXF[i].Color, r2000.estado.Capas_DXF[i].Color);
    EXPECT_EQ(r12.estado.Capas_DXF[i].Tipo_Linea, r2000.estado.Capas_DXF[i].Tipo_Linea);
  }
  EXPECT_EQ(r12.estado.Capas_DXF[5].Color, r12.paleta(9));  // AZUL, off: colour 5
  EXPECT_EQ(r12.estado.Capas_DXF[5].Tipo_Linea, 3);

  // R12 writes POLYLINE where R2000 writes LWPOLYLINE: passed over and
  // reported; every other record is the same.
  const std::string dxf2000 = Lee_Dibujo("gemelo_r2000");
  const auto& L12 = r12.banco.modelo.Lista_Entidades;
  const auto& L2000 = r2000.banco.modelo.Lista_Entidades;
  ASSERT_EQ(r2000.estado.Origenes.size(), static_cast<size_t>(L2000.count()));
  std::vector<const Entidad*> sin_polilineas;
  int32_t de_polilineas = 0;
  for (int32_t i = 1; i <= L2000.count(); ++i) {
    if (Nombre_Origen(dxf2000, r2000.estado.Origenes[static_cast<size_t>(i - 1)]) == "LWPOLYLINE") ++de_polilineas;
    else sin_polilineas.push_back(&L2000[i]);
  }
  EXPECT_GT(de_polilineas, 0);
  ASSERT_GT(L12.count(), 30);
  ASSERT_EQ(static_cast<size_t>(L12.count()), sin_polilineas.size());
  for (int32_t i = 1; i <= L12.count(); ++i) Igual_Registro(L12[i], *sin_polilineas[static_cast<size_t>(i - 1)], i);
  EXPECT_EQ(r12.leidas("POLYLINE"), r2000.leidas("LWPOLYLINE"));
  const std::u16string informe = Texto_Informe_DXF(r12.informe, 10000);
  EXPECT_NE(informe.find(u"POLYLINE: " + px::utf8_to_utf16(std::to_string(r12.leidas("POLYLINE")))),
            std::u16string::npos);
  // Texts keep their trailing blanks.
  bool con_blancos = false;
  for (const Entidad& e : L12) con_blancos |= px::sysstr_text(e.Texto) == u"trailing  ";
  EXPECT_TRUE(con_blancos);
}

TEST(DxfEzdxf, TwoThousandR12LinesGiveTwoThousandRecords) {
  Importa im(Lee_Dibujo("lineas_r12"));
  ASSERT_EQ(im.resultado, 0);
  EXPECT_EQ(im.leidas("LINE"), 2000);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 2000);
  EXPECT_EQ(im.informe.Total_Incompletas(), 0);
  // Layer PIEZA (colour 2, DISCB15) or layer "0" (7, Continuous): nothing else.
  for (const Entidad& e : im.banco.modelo.Lista_Entidades) {
    const bool pieza = e.Color == im.paleta(14) && e.Tipo_Linea == 2;
    const bool cero = e.Color == im.paleta(15) && e.Tipo_Linea == 0;
    EXPECT_TRUE(pieza || cero);
  }
}

TEST(DxfEzdxf, UnpaddedGroupCodesGiveTheRecordsOfThePaddedTwin) {
  for (const char* gemelo : {"gemelo_r12", "gemelo_r2000"}) {
    SCOPED_TRACE(gemelo);
    const std::string relleno = Lee_Dibujo(gemelo);
    const std::string sin = Lee_Dibujo(std::string(gemelo) + "_sin_relleno");
    ASSERT_EQ(sin.find("\n  0\n"), std::string::npos);  // no padded code line left
    Importa a(relleno), b(sin);
    ASSERT_EQ(a.resultado, 0);
    ASSERT_EQ(b.resultado, 0);
    EXPECT_EQ(b.estado.X0, a.estado.X0);
    EXPECT_EQ(b.estado.Y0, a.estado.Y0);
    ASSERT_EQ(b.estado.N_Capas, a.estado.N_Capas);
    for (int32_t i = 1; i <= a.estado.N_Capas; ++i) {
      EXPECT_EQ(b.estado.Capas_DXF[i].Nombre, a.estado.Capas_DXF[i].Nombre);
      EXPECT_EQ(b.estado.Capas_DXF[i].Color, a.estado.Capas_DXF[i].Color);
      EXPECT_EQ(b.estado.Capas_DXF[i].Tipo_Linea, a.estado.Capas_DXF[i].Tipo_Linea);
    }
    const auto& La = a.banco.modelo.Lista_Entidades;
    const auto& Lb = b.banco.modelo.Lista_Entidades;
    ASSERT_GT(La.count(), 30);
    ASSERT_EQ(Lb.count(), La.count());
    for (int32_t i = 1; i <= La.count(); ++i) Igual_Registro(Lb[i], La[i], i);
    EXPECT_EQ(Texto_Informe_DXF(b.informe, 10000), Texto_Informe_DXF(a.informe, 10000));
  }
}

TEST(DxfEzdxf, ADrawingLackingAPartGivesResult2AndMessage47SaysWhich) {
  struct Caso {
    const char* dibujo;
    Causa_DXF causa;
    std::u16string razon;  // in English
  };
  const Caso casos[] = {
      {"sin_origen", Causa_DXF::Sin_Origen,
       u"The drawing has no page origin ($UCSORG): start the drawing from the DXF template (Tools > Open DXF "
       u"template)."},
      {"sin_capas", Causa_DXF::Sin_Capas, u"The drawing has no LAYER table."},
      {"sin_entidades", Causa_DXF::Sin_Entidades, u"The drawing has no ENTITIES section."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dibujo);
    Importa im(Lee_Dibujo(c.dibujo));
    EXPECT_EQ(im.resultado, 2);
    EXPECT_EQ(im.estado.Causa, c.causa);
    EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(Texto_Causa_DXF(im.estado.Causa, 10000), c.razon);
    // Message 47 keeps its text and adds the reason on a line of its own.
    const auto m = Compone_Mensaje(47, Texto_Causa_DXF(im.estado.Causa, 10000), u"", u"", 10000);
    EXPECT_EQ(m.prompt, u"DXF file does not contain graphic entities to import.\r\n" + c.razon);
    EXPECT_NE(Texto_Causa_DXF(im.estado.Causa, 0), Texto_Causa_DXF(im.estado.Causa, 10000));
  }
  // The same drawing with its origin imports: the line is there.
  Importa im(Lee_Dibujo("gemelo_r2000"));
  EXPECT_EQ(im.estado.Causa, Causa_DXF::Ninguna);
  EXPECT_EQ(Texto_Causa_DXF(Causa_DXF::Ninguna, 10000), u"");
  EXPECT_EQ(Compone_Mensaje(47, u"", u"", u"", 10000).prompt, u"DXF file does not contain graphic entities to import.");
}

// casos.dxf (dxf_ezdxf.py, casos()): polylines the page format would lose,
// elliptical arcs, and small arcs whose circle and box read back as nothing.
TEST(DxfEzdxf, NothingStoredIsLostByTheFirstSaveAndReopen) {
  Importa im(Lee_Dibujo("casos"));
  ASSERT_EQ(im.resultado, 0);
  const auto& L = im.banco.modelo.Lista_Entidades;
  // The closed polyline of two vertices, and the three whose points all
  // round onto one pixel (open, closed, one vertex), are lines.
  const std::pair<std::pair<int, int>, std::pair<int, int>> lineas[] = {
      {{100, 100}, {140, 120}}, {{200, 200}, {200, 200}}, {{210, 200}, {210, 200}}, {{220, 200}, {220, 200}}};
  ASSERT_GE(L.count(), 7);
  for (int i = 0; i < 4; ++i) {
    const Entidad& e = L[i + 1];
    EXPECT_EQ(e.Tipo, 1) << i;
    EXPECT_EQ(std::make_pair(static_cast<int>(e.Puntos[0].X), static_cast<int>(e.Puntos[0].Y)), lineas[i].first) << i;
    EXPECT_EQ(std::make_pair(static_cast<int>(e.Puntos[1].X), static_cast<int>(e.Puntos[1].Y)), lineas[i].second) << i;
  }
  // Three whole ellipses; the elliptical arc is listed as changed.
  for (int i = 5; i <= 7; ++i) EXPECT_EQ(L[i].Tipo, 12) << i;
  EXPECT_EQ(im.informe.Arcos_Elipticos, 1);
  EXPECT_NE(Texto_Informe_DXF(im.informe, 10000).find(u"Elliptical arcs imported as full ellipses: 1"),
            std::u16string::npos);
  // 96 small arcs and 24 arcs of 300 degrees, each an arc (or a line when its
  // three points round onto one line).
  ASSERT_EQ(L.count(), 7 + 96 + 24);

  // Saved and read again: one record for each, the lines as they were, every
  // arc an arc or the polyline of its points from its first point to its
  // last; a second save and reopen, after the editor's pass over what it
  // loaded, keeps them all again.
  Carpeta c;
  const std::vector<Entidad> leidas = Guarda_Y_Abre(L, c.ruta / "001.pan");
  ASSERT_EQ(leidas.size(), static_cast<size_t>(L.count()));
  int pequenos = 0, grandes = 0;
  for (int32_t i = 1; i <= L.count(); ++i) {
    SCOPED_TRACE(i);
    const Entidad& a = L[i];
    const Entidad& b = leidas[static_cast<size_t>(i - 1)];
    if (a.Tipo == 1) {
      EXPECT_EQ(b.Tipo, 1);
      for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(b.Puntos[k].X, a.Puntos[k].X);
        EXPECT_EQ(b.Puntos[k].Y, a.Puntos[k].Y);
      }
    } else if (a.Tipo == 3) {
      // An arc, an arc the page format finds flat (the line between its
      // ends), or the polyline of its points.
      ASSERT_TRUE(b.Tipo == 3 || b.Tipo == 1 || b.Tipo == 2) << b.Tipo;
      if (b.Tipo == 1) {
        EXPECT_EQ(std::make_pair(b.Puntos[0].X, b.Puntos[0].Y), std::make_pair(a.Puntos[0].X, a.Puntos[0].Y));
        EXPECT_EQ(std::make_pair(b.Puntos[1].X, b.Puntos[1].Y), std::make_pair(a.Puntos[2].X, a.Puntos[2].Y));
      }
      if (b.Tipo != 2) continue;
      (i <= 7 + 96 ? pequenos : grandes) += 1;
      // The arc's first and last points, as the editor keeps them, end it.
      const auto& P = b.Lista_Puntos;
      const int u = b.Ultimo_Punto;
      const auto& A = a.Lista_Puntos[3];
      const auto& B = a.Lista_Puntos[4];
      EXPECT_EQ(std::make_pair(P[0].X, P[0].Y), std::make_pair(A.X, A.Y));
      EXPECT_EQ(std::make_pair(P[u].X, P[u].Y), std::make_pair(B.X, B.Y));
      // Every point is a point of the circle through the arc's three points, rounded.
      const double x1 = A.X, y1 = A.Y, x2 = a.Puntos[1].X, y2 = a.Puntos[1].Y, x3 = B.X, y3 = B.Y;
      const double d = 2 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
      const double a1 = x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1, a2 = x3 * x3 - x1 * x1 + y3 * y3 - y1 * y1;
      const double cx = (a1 * (y3 - y1) - a2 * (y2 - y1)) / d, cy = (a2 * (x2 - x1) - a1 * (x3 - x1)) / d;
      const double r = std::hypot(x1 - cx, y1 - cy);
      for (int k = 0; k <= u; ++k) EXPECT_NEAR(std::hypot(P[k].X - cx, P[k].Y - cy), r, 0.75) << k;
    } else {
      EXPECT_EQ(b.Tipo, 7);  // an ellipse is saved as the polygon of its outline
    }
  }
  // Arcs of both sizes are among those the format cannot keep as arcs.
  EXPECT_GT(pequenos, 0);
  EXPECT_GT(grandes, 0);

  Importa otra;
  for (const Entidad& e : leidas) otra.banco.modelo.Lista_Entidades.add(e);
  Prepara_Entidades_Cargadas(otra.banco.ctx, nullptr);
  const std::vector<Entidad> otra_vez = Guarda_Y_Abre(otra.banco.modelo.Lista_Entidades, c.ruta / "002.pan");
  ASSERT_EQ(otra_vez.size(), leidas.size());
  for (size_t i = 0; i < leidas.size(); ++i) EXPECT_EQ(otra_vez[i].Tipo, leidas[i].Tipo) << i;
}

TEST(DxfEzdxf, EveryDrawingSavesAndReopensWithEveryRecord) {
  Carpeta c;
  for (int n = 0; n < 20; ++n) {
    char nombre[8];
    std::snprintf(nombre, sizeof nombre, "%02d", n);
    SCOPED_TRACE(nombre);
    Importa im(Lee_Dibujo(nombre));
    ASSERT_EQ(im.resultado, 0);
    const auto& L = im.banco.modelo.Lista_Entidades;
    const std::vector<Entidad> leidas = Guarda_Y_Abre(L, c.ruta / "001.pan");
    ASSERT_EQ(leidas.size(), static_cast<size_t>(L.count()));
    for (int32_t i = 1; i <= L.count(); ++i) {
      const int16_t t = L[i].Tipo, u = leidas[static_cast<size_t>(i - 1)].Tipo;
      // Closed polylines and ellipses come back as polygons, arcs the format
      // cannot keep as polylines, and arcs its own geometry finds flat as lines.
      const bool igual = t == u || (t == 2 && u == 7) || (t == 12 && u == 7) || (t == 3 && (u == 2 || u == 1));
      EXPECT_TRUE(igual) << i << ": " << t << " read back as " << u;
    }
  }
}
