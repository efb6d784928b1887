// Small DXF drawings written the way the import expects them: every group
// code right-aligned in three characters on its own line, then its value.
#pragma once
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/Dxf.h"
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

}  // namespace pic::prueba
