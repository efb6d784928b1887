// Translation between the editor's widget records and the codec's widget
// objects, with the colour, text, number and number-format conversions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Objeto_Widget.h"
#include "wgd15/Registro_Widget.h"

namespace wgd {

// Palette index <-> RGB colour of the records (red in the low byte).
int32_t Color_VB(int32_t indice);
int32_t Color_CNC(int32_t rgb);
int32_t Cambia_Color_7_8(int32_t indice);

// Leading decimal number of a text: blanks skipped, optional sign, digits;
// 0 without digits; saturated to the 32-bit range.
int32_t Numero_Inicial(std::string_view texto);
int32_t Numero_Inicial(std::u16string_view texto);

// Page number of a path: the file name (after the last '/' or '\'), cut before
// its last '.', read as a leading number; saturated to the 32-bit range.
int32_t Numero_Pagina(std::string_view ruta);

// Number formats.
struct Formato_Numero {
  int32_t formato = 0;
  int32_t entero = 0;
  int32_t decimales = 0;
};
Formato_Numero Decodifica_Formato(uint32_t palabra);
std::string Texto_Formato(uint32_t palabra);
// DEF format text into the three record fields; fields without their argument stay.
void Lee_Formato_DEF(std::string_view texto, int32_t& formato, int16_t& entero, int16_t& decimales);
// The DEF format text of the record's format fields.
std::string Texto_Formato_Valor(int32_t formato, int32_t entero, int32_t decimales);
// The WGD number-format word of a DEF format text.
uint32_t Palabra_Formato(std::string_view formato_def);

std::string Rellena_Texto(std::string texto, size_t longitud, char relleno);

// Object type that an editor kind encodes to (0 for kinds outside 1 to 11).
int32_t Tipo_Objeto(const Registro_Widget& r, bool def);
// Editor kind that an object type decodes to (0: the entry is skipped).
int32_t Tipo_Editor(int32_t tipo_objeto);

// Builds the object of one record. False for a kind outside 1 to 11.
bool Registro_A_Objeto(const Registro_Widget& r, Objeto_Widget& o, int32_t numero_pagina, bool def);
// Fills the record from one list entry; fields the kind does not carry stay.
void Objeto_A_Registro(const Item& it, Registro_Widget& r, bool def);

// Text helpers between system strings and 8-bit texts of the system code page.
std::string Texto_ANSI(uint32_t handle);
void Asigna_Texto(uint32_t& campo, std::string_view ansi);

}  // namespace wgd
