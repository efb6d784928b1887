// Encoding the caller's entity records as a page, a symbol or page C source.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "Cp1252.h"
#include "SysString.h"
#include "px15/Archivo.h"
#include "px15/Codec.h"

namespace px15 {

namespace {

bool marca(int16_t campo) { return (static_cast<uint16_t>(campo) & 0xFF) != 0; }

// The name read as a decimal number: leading blanks, a sign, digits up to the
// first other character; no digits gives 0. Values far out of range saturate.
int64_t numero_de_nombre(const std::string& nombre) {
  size_t i = 0;
  while (i < nombre.size() && std::isspace(static_cast<unsigned char>(nombre[i]))) ++i;
  bool negativo = false;
  if (i < nombre.size() && (nombre[i] == '+' || nombre[i] == '-')) negativo = nombre[i++] == '-';
  int64_t v = 0;
  while (i < nombre.size() && nombre[i] >= '0' && nombre[i] <= '9') {
    if (v < 1000000) v = v * 10 + (nombre[i] - '0');
    ++i;
  }
  return negativo ? -v : v;
}

Punto punto(const Punto_Entidad& p) { return {p.X, p.Y}; }
Punto punto(const Punto_Lista& p) { return {p.X, p.Y}; }

bool tiene_forma_simbolo(int32_t n) { return (n >= 0 && n <= 255) || (n >= 500 && n <= 755); }

// Builds the entity of one record of the page's own; 0 and `hay` false when
// the record adds none, or a result code for a value the file cannot hold.
int entidad_de_registro(const Registro_Entidad& r, const Atributos_Entidad& par, Entidad_Pantalla& e, bool& hay) {
  hay = true;
  switch (r.Tipo) {
    case px15::Tipo_Entidad::Linea: {
      Crea_Entidad(e, Clase::Linea, par);
      std::get<Fig_Linea>(e.Fig) = {punto(r.Puntos[0]), punto(r.Puntos[1])};
      return 0;
    }
    case px15::Tipo_Entidad::Arco: {
      e.Clase = Clase::Arco;
      Asigna_Tipo(e.Fig, Fila::Arco);
      Asigna_Atributos(e, par);
      Inicia_Arco(std::get<Fig_Arco>(e.Fig), punto(r.Lista_Puntos[3]), punto(r.Puntos[1]), punto(r.Lista_Puntos[4]));
      return 0;
    }
    case px15::Tipo_Entidad::Rectangulo:
    case px15::Tipo_Entidad::Rectangulo_Relleno: {
      Crea_Entidad(e, Clase::Rectangulo, par);
      std::get<Fig_Rectangulo>(e.Fig) = {punto(r.Puntos[0]), punto(r.Puntos[1])};
      e.Atributos.Relleno = r.Tipo == px15::Tipo_Entidad::Rectangulo_Relleno;
      return 0;
    }
    case px15::Tipo_Entidad::Circulo:
    case px15::Tipo_Entidad::Circulo_Relleno: {
      Crea_Entidad(e, Clase::Circulo, par);
      const double dx = static_cast<double>(r.Puntos[1].X) - r.Puntos[0].X;
      const double dy = static_cast<double>(r.Puntos[1].Y) - r.Puntos[0].Y;
      std::get<Fig_Circulo>(e.Fig) = Fig_Circulo{punto(r.Puntos[0]), static_cast<int32_t>(std::sqrt(dx * dx + dy * dy))};
      e.Atributos.Relleno = r.Tipo == px15::Tipo_Entidad::Circulo_Relleno;
      return 0;
    }
    case px15::Tipo_Entidad::Texto: {
      if (marca(r.Es_Referencia)) {
        Crea_Entidad(e, Clase::Referencia, par);
        auto& d = std::get<Fig_Referencia>(e.Fig);
        d.numero = r.Numero_Texto;
        d.posicion = punto(r.Puntos[0]);
        d.tamano = r.Tamano;
        d.flags = r.Clase_Referencia == 2 ? 1 : 0;
        return 0;
      }
      Crea_Entidad(e, Clase::Texto, par);
      auto& d = std::get<Fig_Texto>(e.Fig);
      // Texts hold CNC character bytes, one per character.
      for (char16_t c : px::sysstr_text(r.Texto)) {
        if (c > 0xFF) return Res_Texto_Invalido;
        d.texto.push_back(static_cast<char>(c));
      }
      d.posicion = punto(r.Puntos[0]);
      d.tamano = r.Tamano;
      return 0;
    }
    case px15::Tipo_Entidad::Polilinea:
    case px15::Tipo_Entidad::Poligono:
    case px15::Tipo_Entidad::Poligono_Relleno: {
      if (r.Ultimo_Punto < 0 || r.Ultimo_Punto >= PX15_PUNTOS_LISTA) return Res_Valor_Fuera_De_Rango;
      Crea_Entidad(e, Clase::Polilinea, par);
      auto& d = std::get<Fig_Polilinea>(e.Fig);
      const int u = r.Ultimo_Punto;
      int hasta = u;
      const bool repite = r.Lista_Puntos[0].X == r.Lista_Puntos[u].X && r.Lista_Puntos[0].Y == r.Lista_Puntos[u].Y;
      if (r.Tipo == px15::Tipo_Entidad::Polilinea) {
        e.Atributos.Relleno = false;
        d.cerrada = repite ? 1 : 0;
        if (repite) hasta = u - 1;
      } else {
        // A polygon's last entry is normally a copy of its first vertex and
        // is not written; one of 256 vertices fills the table and has no room
        // for the copy, so a last entry that differs is a vertex of its own.
        d.cerrada = 1;
        if (repite) hasta = u - 1;
        e.Atributos.Relleno = r.Tipo == px15::Tipo_Entidad::Poligono_Relleno;
      }
      for (int i = 0; i <= hasta; ++i) d.puntos.push_back(punto(r.Lista_Puntos[i]));
      return 0;
    }
    default: hay = false; return 0;
  }
}

}  // namespace

int32_t Codifica_Entidades(Estado_Px15& st, const char* path, const char* kind, Registro_Entidad* records,
                           int16_t* count, Registro_Pagina_PAN* page, int16_t flag, int16_t* model) {
  if (!kind || !path || !page) return Res_Escrito;
  const bool pan = std::strcmp(kind, "PAN") == 0;
  const bool sim = std::strcmp(kind, "SIM") == 0;
  if (!pan && !sim) return Res_Escrito;
  if (model && (*model == 0 || *model == 1)) st.Modelo_Actual = *model;

  Documento_Pantalla doc;
  doc.Simbolo = sim;
  Inicia_Documento(doc, st);
  doc.Ruta = path;

  const int64_t numero = numero_de_nombre(Sin_Extension(Nombre_Archivo(doc.Ruta)));
  std::string titulo = px::cp1252_encode(px::sysstr_text(page->Comentario));
  titulo = titulo.substr(0, std::min(titulo.find('\0'), Max_Titulo));
  doc.Titulo = titulo;
  doc.Atributos.Color_Fondo = Bits6(Color_CNC(page->Color_Fondo));
  doc.Atributos.Color = Bits6(Color_CNC(page->Color));
  doc.Atributos.Color_Relleno = Bits6(Color_CNC(page->Color_Relleno));
  doc.Atributos.Tamano = Bits6(page->Tamano);
  doc.Atributos.Tipo_Linea = Bits6(page->Tipo_Linea);
  if (numero < 0 || numero > 255) return Res_Numero_Invalido;
  doc.Numero = static_cast<int32_t>(numero);

  const int32_t n = count ? *count : 0;
  const bool vacia = !records || n <= 0 || records[0].Grupo == Grupo_Pagina_Vacia;
  for (int32_t i = 0; !vacia && i < n; ++i) {
    const Registro_Entidad& r = records[i];
    Atributos_Entidad par = Atributos_Defecto();
    par.Color_Fondo = doc.Atributos.Color_Fondo;
    par.Color = Bits6(Color_CNC(r.Color));
    par.Color_Relleno = Bits6(Color_CNC(r.Color_Relleno));
    par.Tipo_Linea = Bits6(r.Tipo_Linea);
    Entidad_Pantalla e;
    if (r.Grupo < Grupo_Propio) {
      // The run of one inserted symbol: up to its end mark, and never past a
      // record of the page's own or of another symbol's run.
      int32_t fin = i;
      while (!marca(records[fin].Fin_Grupo) && fin + 1 < n && records[fin + 1].Grupo < Grupo_Propio &&
             records[fin + 1].Numero_Simbolo == r.Numero_Simbolo)
        ++fin;
      if (!tiene_forma_simbolo(r.Numero_Simbolo)) return Res_Simbolo_Sin_Forma;
      Crea_Entidad(e, Clase::Llamada, par);
      auto& d = std::get<Fig_Llamada>(e.Fig);
      d.numero = r.Numero_Simbolo;
      d.insercion = {r.Insercion_X, r.Insercion_Y};
      Inserta_Entidad(doc, e);
      i = fin;
      continue;
    }
    bool hay = false;
    if (int res = entidad_de_registro(r, par, e, hay)) return res;
    if (hay) Inserta_Entidad(doc, e);
  }

  if (flag != 0) {
    doc.Nombre = doc.Ruta;
    doc.Con_Nombre = true;
  }
  const int res = Guarda_Pantalla(doc, st, flag != 0);
  return res == 0 ? Res_Escrito : res;
}

}  // namespace px15
