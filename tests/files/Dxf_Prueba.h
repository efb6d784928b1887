// Small DXF drawings written the way the import expects them: every group
// code right-aligned in three characters on its own line, then its value.
#pragma once
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Servicios_Prueba.h"
#include "files/Dxf.h"
#include "page/Operaciones.h"
#include "render/Contexto.h"

namespace pic::prueba {

struct Dxf {
  std::string s;

  Dxf& g(int codigo, std::string_view valor) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d\n", codigo);
    s += c;
    s += valor;
    s += '\n';
    return *this;
  }
  // HEADER with the version and the origin, then the TABLES section's LAYER
  // table with the given layers (name, colour, line type).
  Dxf& cabecera(std::string_view x0, std::string_view y0, std::string_view version = "AC1015") {
    g(0, "SECTION").g(2, "HEADER").g(9, "$ACADVER").g(1, version);
    g(9, "$UCSORG").g(10, x0).g(20, y0).g(30, "0");
    return g(0, "ENDSEC");
  }
  Dxf& capas(const std::vector<std::vector<std::string>>& filas) {
    g(0, "SECTION").g(2, "TABLES").g(0, "TABLE").g(2, "LTYPE").g(70, "1").g(0, "ENDTAB");
    g(0, "TABLE").g(2, "LAYER").g(70, std::to_string(filas.size()));
    for (const auto& f : filas) {
      g(0, "LAYER").g(5, "10").g(100, "AcDbSymbolTableRecord").g(100, "AcDbLayerTableRecord");
      g(2, f[0]).g(70, "0").g(62, f[1]).g(6, f[2]);
    }
    return g(0, "ENDTAB").g(0, "ENDSEC");
  }
  // The LAYER table as R12 (AC1009) drawings write it: no subclass markers.
  Dxf& capas_r12(const std::vector<std::vector<std::string>>& filas) {
    g(0, "SECTION").g(2, "TABLES").g(0, "TABLE").g(2, "LAYER").g(70, std::to_string(filas.size()));
    for (const auto& f : filas) g(0, "LAYER").g(2, f[0]).g(70, "0").g(62, f[1]).g(6, f[2]);
    return g(0, "ENDTAB").g(0, "ENDSEC");
  }
  Dxf& entidades() { return g(0, "SECTION").g(2, "ENTITIES"); }
  // The start of an entity up to its layer.
  Dxf& entidad(std::string_view nombre, std::string_view capa) {
    return g(0, nombre).g(5, "2A").g(330, "1F").g(100, "AcDbEntity").g(8, capa);
  }
  Dxf& linea(std::string_view capa, std::string_view x1, std::string_view y1, std::string_view x2,
             std::string_view y2, const std::vector<std::pair<int, std::string>>& comunes = {}) {
    entidad("LINE", capa);
    for (const auto& [c, v] : comunes) g(c, v);
    return g(100, "AcDbLine").g(10, x1).g(20, y1).g(30, "0").g(11, x2).g(21, y2).g(31, "0");
  }
  // The other kinds the import converts, with the groups a CAD program writes.
  Dxf& circulo(std::string_view capa, std::string_view x, std::string_view y, std::string_view r,
               const std::vector<std::pair<int, std::string>>& comunes = {}) {
    entidad("CIRCLE", capa);
    for (const auto& [c, v] : comunes) g(c, v);
    return g(100, "AcDbCircle").g(10, x).g(20, y).g(30, "0").g(40, r);
  }
  Dxf& texto(std::string_view capa, std::string_view x, std::string_view y, std::string_view altura,
             std::string_view texto) {
    entidad("TEXT", capa);
    return g(100, "AcDbText").g(10, x).g(20, y).g(30, "0").g(40, altura).g(1, texto).g(100, "AcDbText");
  }
  Dxf& arco(std::string_view capa, std::string_view x, std::string_view y, std::string_view r, std::string_view a0,
            std::string_view a1, const std::vector<std::pair<int, std::string>>& comunes = {}) {
    entidad("ARC", capa);
    for (const auto& [c, v] : comunes) g(c, v);
    g(100, "AcDbCircle").g(10, x).g(20, y).g(30, "0").g(40, r);
    return g(100, "AcDbArc").g(50, a0).g(51, a1);
  }
  Dxf& elipse(std::string_view capa, std::string_view x, std::string_view y, std::string_view dx,
              std::string_view dy, std::string_view razon) {
    entidad("ELLIPSE", capa);
    g(100, "AcDbEllipse").g(10, x).g(20, y).g(30, "0").g(11, dx).g(21, dy).g(31, "0");
    return g(40, razon).g(41, "0").g(42, "6.283185307179586");
  }
  // Vertices as x, y and optional extra groups (bulge 42, widths 40, 41).
  struct Vertice {
    std::string x, y;
    std::vector<std::pair<int, std::string>> extra = {};
  };
  Dxf& polilinea(std::string_view capa, std::string_view cuenta, std::string_view marcas,
                 const std::vector<Vertice>& vertices) {
    entidad("LWPOLYLINE", capa);
    g(100, "AcDbPolyline").g(90, cuenta).g(70, marcas).g(43, "0");
    for (const auto& v : vertices) {
      g(10, v.x).g(20, v.y);
      for (const auto& [c, val] : v.extra) g(c, val);
    }
    return *this;
  }
  Dxf& fin() { return g(0, "ENDSEC").g(0, "EOF"); }

  std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
};

// A drawing with origin (0, 335) and the layers "0" (7, CONTINUOUS) and
// CAPA1 (1, DISCB15), open at its ENTITIES section.
inline Dxf Dibujo_Base(std::string_view version = "AC1015") {
  Dxf d;
  d.cabecera("0", "335", version).capas({{"0", "7", "CONTINUOUS"}, {"CAPA1", "1", "DISCB15"}}).entidades();
  return d;
}

// One import into a fresh page on the 641 x 336 page canvas at zoom 1.
struct Importa {
  prueba::Banco banco;
  Informe_DXF informe;
  Importacion_DXF estado;
  int16_t resultado = -1;

  Importa() { Nueva_Pantalla(banco.ctx, banco.pan); }
  explicit Importa(const std::string& dxf) : Importa() { corre(dxf); }
  int16_t corre(const std::string& dxf) {
    const std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(dxf.data()), dxf.size());
    resultado = Importa_DXF(banco.ctx, b, informe, &estado);
    return resultado;
  }
  const Entidad& trabajo() const { return banco.edicion.Entidad_Dibujo; }
  uint32_t paleta(int i) const { return banco.ajustes.paleta[static_cast<size_t>(i)]; }
  int32_t leidas(std::string_view nombre) const {
    for (const auto& c : informe.Entidades)
      if (c.Nombre == nombre) return c.Leidas;
    return 0;
  }
};

}  // namespace pic::prueba
