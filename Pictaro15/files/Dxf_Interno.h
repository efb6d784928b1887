// Internals of the DXF import shared by the reader, the entity loop and the
// converters of the entity kinds.
#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/Dxf.h"
#include "px15/Registros.h"
#include "render/Tablas_Caracteres.h"

namespace pic {

struct Contexto_Dibujo;

namespace dxf {

// Ends an import with its result (2 not a usable drawing, 3 read error) and,
// for 2, what the drawing lacks.
struct Fin_Importacion {
  int16_t resultado;
  Causa_DXF causa = Causa_DXF::Ninguna;
};

// Blanks and tabs off both ends; off the start only.
std::string_view Recorta(std::string_view s);
std::string_view Recorta_Inicio(std::string_view s);

// The number a group-code line holds ("  8", "8" and " 8 " are 8): the line
// without the blanks and tabs at its ends, read whole as a decimal integer;
// Sin_Codigo when it is no such number.
inline constexpr int Sin_Codigo = INT32_MIN;
int Numero_Codigo(std::string_view linea);

// One group of an entity: its code line as written (" 10", "10"), the code's
// number and its value line.
struct Grupo_DXF {
  std::string_view codigo;
  std::string_view valor;
  int numero = Sin_Codigo;
  std::string_view Item() const { return Recorta(valor); }
};

// The file as lines. A line is the text up to CR LF, LF or CR (each ends a
// line); an item is the same line without the blanks and tabs at its ends.
// The position only moves forward; reading past the last line ends the
// import with result 3 unless the caller asks whether a line is there.
class Lector_DXF {
 public:
  explicit Lector_DXF(std::string_view datos) : datos_(datos) {}

  // Moves to the next line; false, changing nothing, at the end of the data.
  bool Avanza();
  bool Al_Final() const { return pos_ >= datos_.size(); }

  // The current line whole, the current item, and the line before it.
  std::string_view Linea() const { return linea_; }
  std::string_view Item() const { return item_; }
  std::string_view Anterior() const { return anterior_; }

  // The next line / item; result 3 at the end of the data.
  std::string_view Lee_Linea();
  std::string_view Lee_Item();
  // Reads `n` items and leaves the last current.
  std::string_view Salta_Items(int n);
  // Reads lines until one holds the group code `codigo` (Numero_Codigo);
  // result 3 at the end.
  void Busca_Codigo_Grupo(int codigo);
  // Reads items until one equals `item`; false at the end of the data.
  bool Busca_Item(std::string_view item);
  // Reads code and value lines up to the code line 0, which becomes the
  // current line, into `grupos`; false when the data ends first (the groups
  // read so far are kept).
  bool Lee_Grupos(std::vector<Grupo_DXF>& grupos);
  // Byte offsets: where the current line starts, and where the next one does.
  size_t Inicio_Linea() const { return inicio_; }
  size_t Posicion() const { return pos_; }

 private:
  std::string_view datos_;
  size_t pos_ = 0, inicio_ = 0;
  std::string_view linea_, item_, anterior_;
};

// A DXF text as the file's version writes it (UTF-8 from AC1021 on, else
// Windows-1252), with "\U+XXXX" turned into its character.
std::u16string Decodifica_Texto(std::string_view bytes, bool utf8);
// The special codes of TEXT values: %%d, %%p, %%c, %%% to their characters,
// the %%o and %%u switches dropped.
std::u16string Codigos_Texto(std::u16string_view texto);
// Whether a $ACADVER value names a version that writes UTF-8.
bool Version_UTF8(std::string_view version);

// One import: the reader, the state, the page context and the report.
class Importador {
 public:
  Importador(Contexto_Dibujo& ctx, std::string_view datos, Importacion_DXF& estado, Informe_DXF& informe);

  // Runs steps 1 to 9 and returns the result.
  int16_t Ejecuta();

  // --- primitives the converters use ---
  Lector_DXF& lector() { return lector_; }
  Contexto_Dibujo& ctx() { return ctx_; }
  Informe_DXF& informe() { return informe_; }
  const Importacion_DXF& estado() const { return estado_; }
  // The next item read as a number (rounded unless `exacto`); result 3 when
  // it is beyond the range of a double.
  double Numero(int16_t exacto = 0);
  double Numero_De(std::string_view texto, int16_t exacto = 0);
  // The groups of the entity being converted, read by `Convierte` from the
  // line after its name up to the code 0 that ends it; no converter reads
  // beyond them.
  const std::vector<Grupo_DXF>& grupos() const { return grupos_; }
  // The first group of the entity with the code `codigo`, from index `desde`
  // on; nullptr when the entity has none.
  const Grupo_DXF* Grupo(int codigo, size_t desde = 0) const;
  // The number of that group (rounded unless `exacto`); false when the entity
  // lacks the group.
  bool Valor(int codigo, double& v, int16_t exacto = 0);
  // The common attributes of the entity being converted: layer, colour and
  // line type into a fresh working entity.
  void Lee_Atributos_DXF();
  // The page entity for a drawing point: offset (x - x0, y0 - y) or absolute
  // (|x - x0|, |y0 - y|) mapping.
  double Desplaza_X(double x) const { return x - estado_.X0; }
  double Desplaza_Y(double y) const { return estado_.Y0 - y; }
  // A decoded text of the file.
  std::u16string Texto(std::string_view bytes) const { return Decodifica_Texto(bytes, utf8_); }
  const Tablas_Caracteres& tablas();

  // Stores the working entity when it passes the screen test, counting it
  // under `cuenta`.
  void Guarda(Cuenta_Entidad_DXF& cuenta);
  // Drops the entity being converted for a missing geometry group.
  void Incompleta(Cuenta_Entidad_DXF& cuenta) { ++cuenta.Incompletas; }

 private:
  void Cabecera();
  void Tabla_Capas();
  void Entidades();
  // Moves to the next entity name that follows a code line 0, or "EOF";
  // counts the kinds passed over while in the ENTITIES section. Lines are
  // taken in pairs, a code line and its value, so a value "0" (a layer, a
  // flag) is never taken for the code before an entity name.
  void Siguiente_Entidad_DXF();
  bool Es_Inicio_Entidad() const;
  void Convierte(std::string_view nombre);

  Contexto_Dibujo& ctx_;
  Lector_DXF lector_;
  Importacion_DXF& estado_;
  Informe_DXF& informe_;
  bool utf8_ = false;
  bool en_seccion_ = false;  // inside ENTITIES, before its ENDSEC
  bool en_codigo_ = false;   // the current line is a code line (in the entity loop)
  bool tablas_hechas_ = false;
  // The first layer row of each name.
  std::unordered_map<std::u16string, int32_t> capa_por_nombre_;
  Tablas_Caracteres tablas_;
  std::vector<Grupo_DXF> grupos_;
  Origen_DXF origen_;
};

// The arc through a bulge between two page points: centre, radius and the
// third point a quarter of the way along the arc from the start.
struct Bulge_DXF {
  enum { Arco, Degenerado, Sin_Centro } Estado = Arco;
  double Cx = 0, Cy = 0, Radio = 0, Tx = 0, Ty = 0;
};
Bulge_DXF Arco_Desde_Bulge(double x1, double y1, double x2, double y2, double bulge);

// The screen test: whether a converted record is stored. The four lines of
// the template's frame are never stored (Es_Linea_Marco).
bool Entidad_Dentro_Pantalla(const Registro_Entidad& r);
bool Es_Linea_Marco(const Registro_Entidad& r);

// The text size of a TEXT height, from its first two characters.
int16_t Tamano_Texto_DXF(std::string_view altura);
// A decoded TEXT value as the page stores it: special codes, CNC character
// set, "?" for characters the control has no code for, at most 64
// characters; what is replaced or cut is counted in the report.
std::u16string Texto_CNC_DXF(const Tablas_Caracteres& tablas, std::u16string_view texto, Informe_DXF& informe);

// The converters of the six kinds; each reads the groups of its entity
// (`Importador::grupos`) and stores what they give.
void Convierte_Linea(Importador& im, Cuenta_Entidad_DXF& c);
void Convierte_Circulo(Importador& im, Cuenta_Entidad_DXF& c);
void Convierte_Texto(Importador& im, Cuenta_Entidad_DXF& c);
void Convierte_Arco(Importador& im, Cuenta_Entidad_DXF& c);
void Convierte_Elipse(Importador& im, Cuenta_Entidad_DXF& c);
void Convierte_Polilinea(Importador& im, Cuenta_Entidad_DXF& c);

}  // namespace dxf
}  // namespace pic
