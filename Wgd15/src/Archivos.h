// The two page files: the WGD byte stream (3710 and 3715 layouts) and the DEF
// macro text. Writers produce the whole file in memory; readers take it from
// memory, so the exports alone deal with the file system.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Objeto_Widget.h"
#include "px15/Flujo.h"

namespace wgd {

// What a writer made of the document.
struct Resultado_Escritura {
  bool escrito = false;    // `texto` holds the file to store
  bool desborde = false;   // a value does not fit its field: nothing may be stored
  int32_t omitidos = 0;    // enabled widgets the file cannot hold
  std::string texto;
};

// What a reader made of the data.
struct Resultado_Lectura {
  int32_t codigo = 0;      // 0 read, 100 not a file of this kind
  bool parcial = false;    // reading stopped at an unknown record or a cut one
  int16_t modelo = 0;      // WGD: 0 = 3710, 1 = 3715
};

// WGD records.
int32_t Opcode_De_Tipo(int32_t tipo);
int32_t Tipo_De_Opcode(int32_t opcode);

class Escritor_WGD {
 public:
  // The stream is only ever taken from memory (Contenido) and discarded: it
  // never puts a file in place.
  explicit Escritor_WGD(int16_t modelo) : modelo_(modelo) { flujo.Abre_Flujo({}, true); }
  px15::Flujo_Pantalla flujo;
  bool desborde = false;
  int32_t sin_registro = 0;  // widgets whose type has no WGD record

  // Writes the object's record with its rectangle relative to the origin.
  void Escribe_Widget(const Objeto_Widget& o, int32_t ox, int32_t oy);
  void Byte(int64_t v);
  void Palabra(int64_t v);
  void Nibbles(int64_t alto, int64_t bajo);

 private:
  void Color_Byte(int64_t c);
  void Color_Palabra(int64_t c);
  void Numero_Texto(int32_t numero, const std::string& texto);
  void Texto(const std::string& t);
  int64_t Color(int64_t c);
  int16_t modelo_;
};

// Reads one record into `o`: its type, 0 after a help table, -1 at the end of
// the data, -2 for an unknown opcode, -3 when the data end inside the record.
int32_t Lee_Widget(Objeto_Widget& o, px15::Flujo_Pantalla& f, int16_t modelo, int32_t ox, int32_t oy,
                   Documento_WGD& doc);

Resultado_Escritura Escribe_WGD_Binario(Documento_WGD& doc, int16_t modelo);
Resultado_Lectura Lee_WGD_Binario(Documento_WGD& doc, std::string_view datos);

Resultado_Escritura Escribe_DEF(Documento_WGD& doc);
Resultado_Lectura Lee_DEF(Documento_WGD& doc, std::string_view datos);

}  // namespace wgd
