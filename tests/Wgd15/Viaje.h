// What a widget record looks like after a trip through a file of each form,
// and a field-by-field comparison.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Ayuda.h"
#include "Cp1252.h"

namespace prueba {

// The three file forms a record is sent through; Tras_Viaje only tells DEF apart from the two WGD
// forms, which it treats alike.
enum class Forma { WGD3710, WGD3715, DEF };

inline const char* Nombre_Forma(Forma f) {
  return f == Forma::WGD3710 ? "WGD 3710" : f == Forma::WGD3715 ? "WGD 3715" : "DEF";
}

// r starts value-initialised, so any field Tras_Viaje does not copy, Seleccionado among them, is
// expected back as zero; the texts are held as strings rather than handles.
struct Esperado {
  Registro_Widget r{};
  std::u16string NImagen, NImagenOn, NTexto, NTextoOn, Tag, Texto, TxtOn;
};

inline std::u16string U(const std::string& s) { return px::utf8_to_utf16(s); }

// The ten entries a WGD multi-static comes back with, and how many the record carried.
inline std::u16string Lista_WGD(const std::u16string& s, bool numeros, int& n) {
  // Splits at ';' into at most ten parts; an empty string gives no parts at all.
  std::vector<std::u16string> partes;
  size_t a = 0;
  while (!s.empty() && partes.size() < 10) {
    const size_t b = s.find(u';', a);
    partes.push_back(s.substr(a, b == std::u16string::npos ? std::u16string::npos : b - a));
    if (b == std::u16string::npos) break;
    a = b + 1;
  }
  // Entries past the carried ones are "0" in a number list and empty in a name list.
  std::vector<std::u16string> out(10, numeros ? u"0" : u"");
  n = 0;
  if (numeros) {
    // v[0] starts at 1, so an empty string counts as a one-entry list "1".
    std::vector<int> v = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The "0" prefix lets an empty part parse as 0.
    for (size_t i = 0; i < partes.size(); ++i) v[i] = std::stoi("0" + px::utf16_to_utf8(partes[i]));
    while (n < 10 && v[n] != 0) ++n;
    for (int i = 0; i < n; ++i)
      if (v[i] < 1 || v[i] > 255) n = 0;
    if (n == 0) out[0] = u"1";
    for (int i = 0; i < n; ++i) out[i] = U(std::to_string(v[i]));
  } else {
    while (n < static_cast<int>(partes.size()) && !partes[n].empty()) ++n;
    for (int i = 0; i < n; ++i) out[i] = partes[i];
  }
  std::u16string r;
  // Example: "3;5" gives n 2 and "3;5;0;0;0;0;0;0;0;0".
  for (int i = 0; i < 10; ++i) r += (i ? u";" : u"") + out[i];
  return r;
}

// Builds, from the record written, the record and texts a decode of form f should give: fields the
// form keeps are copied, flags become -1 or 0, and texts a form does not store are replaced by
// fixed ones.
inline Esperado Tras_Viaje(const Registro_Widget& r, Forma f) {
  const bool def = f == Forma::DEF;
  Esperado e;
  Registro_Widget& x = e.r;
  x.Tipo = r.Tipo;
  x.BColor = r.BColor;
  x.Disabled = r.Disabled ? -1 : 0;
  x.ID = r.ID;
  x.Marco = r.Marco;
  x.Notify = r.Notify ? -1 : 0;
  x.Transp = r.Transp ? -1 : 0;
  // DEF keeps Tabstop; a WGD form sets it for kinds 3, 5 and 6 and clears it for every other kind.
  x.Tabstop = def ? (r.Tabstop ? -1 : 0) : ((r.Tipo == 3 || r.Tipo == 5 || r.Tipo == 6) ? -1 : 0);
  // Only DEF stores a tag.
  e.Tag = def ? Txt(r.Tag) : u"";
  x.X = r.X, x.Y = r.Y, x.SX = r.SX, x.SY = r.SY;
  x.Padre = r.Padre;
  const std::u16string ntexto = Txt(r.NTexto);
  switch (r.Tipo) {
    case 1:
      x.ColorSombra = r.ColorSombra, x.FColor = r.FColor, x.Font = r.Font;
      e.NTexto = ntexto;
      x.OffsetX = r.OffsetX, x.OffsetY = r.OffsetY;
      // A WGD title comes back with the fixed caption "Title".
      e.Texto = def ? Txt(r.Texto) : u"Title";
      break;
    case 2:
      x.Align = r.Align, x.FColor = r.FColor, x.Font = r.Font, x.Grafico = r.Grafico;
      // A picture static keeps its image name; its number text becomes "999" in DEF and "1" in
      // WGD.
      if (r.Grafico == 2) {
        e.NImagen = Txt(r.NImagen);
        e.NTexto = def ? u"999" : u"1";
        e.Texto = u"Static";
      } else {
        e.NTexto = (def && r.Grafico == 1) ? u"0" : ntexto;
        e.Texto = def ? Txt(r.Texto) : u"Static";
      }
      break;
    case 3:
      x.Align = r.Align, x.BColorAct = r.BColorAct, x.FColor = r.FColor, x.FColorAct = r.FColorAct, x.Font = r.Font;
      x.Estado = r.Estado, x.Helptxt = r.Helptxt, x.MarcoAct = r.MarcoAct;
      x.Formato = r.Formato, x.FormatoEntero = r.FormatoEntero;
      // FormatoDecimal is expected only for Formato 7 to 15 and is zero otherwise.
      x.FormatoDecimal = (r.Formato >= 7 && r.Formato <= 15) ? r.FormatoDecimal : 0;
      break;
    case 4:
      // Any non-zero Estado comes back as 1.
      x.FColor = r.FColor, x.FColorAct = r.FColorAct, x.Estado = r.Estado ? 1 : 0, x.Grafico = r.Grafico;
      if (r.Grafico == 2) {
        e.NImagen = Txt(r.NImagen), e.NImagenOn = Txt(r.NImagenOn);
        e.NTexto = def ? u"999" : ntexto;
        e.NTextoOn = def ? u"999" : Txt(r.NTextoOn);
        e.Texto = e.TxtOn = u"Boton";
      } else {
        e.NTexto = ntexto, e.NTextoOn = Txt(r.NTextoOn);
        e.Texto = def ? Txt(r.Texto) : u"Boton";
        e.TxtOn = def ? Txt(r.TxtOn) : u"Boton";
      }
      break;
    case 5:
      x.FColorAct = r.FColorAct, x.Helptxt = r.Helptxt, x.MarcoAct = r.MarcoAct;
      break;
    case 6: {
      x.Align = r.Align, x.BColorAct = r.BColorAct, x.FColor = r.FColor, x.FColorAct = r.FColorAct, x.Font = r.Font;
      x.Grafico = r.Grafico, x.Helptxt = r.Helptxt, x.MarcoAct = r.MarcoAct, x.Estado = r.Estado;
      if (def) {
        if (r.Grafico == 2) {
          e.NImagen = Txt(r.NImagen);
          e.NTexto = u"999";
        } else {
          e.NTexto = r.Grafico == 1 ? u"0" : ntexto;
          e.Texto = Txt(r.Texto);
        }
      } else {
        const bool numeros = r.Grafico != 2;
        int n = 0;
        if (numeros) e.NTexto = Lista_WGD(ntexto, true, n);
        else e.NImagen = Lista_WGD(Txt(r.NImagen), false, n);
        // In WGD the state must index one of the n carried entries, else it falls back to 0; e.g.
        // Estado 4 with list "3;5" gives 0.
        x.Estado = (r.Estado >= 0 && r.Estado < n) ? r.Estado : 0;
      }
      break;
    }
    case 7: {
      // Taken together, relief holds for any Tipo_Barra except 0, 10, 11 and 20, and only then
      // does Efecto_3D survive.
      const bool relieve = r.Tipo_Barra == 12 || r.Tipo_Barra == 13 || r.Tipo_Barra == 21 || r.Tipo_Barra == 22 ||
                           (r.Tipo_Barra != 0 && r.Tipo_Barra != 10 && r.Tipo_Barra != 11 && r.Tipo_Barra != 20);
      x.Efecto_3D = (r.Efecto_3D && relieve) ? -1 : 0;
      x.Color_Match = r.Color_Match ? -1 : 0;
      for (int i = 1; i <= 4; ++i) x.Color[i] = r.Color[i], x.Pos[i] = r.Pos[i];
      x.Margen = r.Margen, x.Tipo_Margen = r.Tipo_Margen, x.Tipo_Barra = r.Tipo_Barra;
      x.Vertical = r.Vertical ? -1 : 0;
      break;
    }
    case 9:
      x.Align = r.Align, x.FColor = r.FColor, x.Font = r.Font;
      break;
    case 11:
      x.ColorSombra = r.ColorSombra, x.FColor = r.FColor, x.FColorAct = r.FColorAct, x.Helptxt = r.Helptxt;
      break;
    default:
      break;
  }
  return e;
}

// Compares a decoded record with what was expected, field by field.
inline void Compara(const Esperado& e, const Registro_Widget& d, const std::string& donde) {
  const Registro_Widget& x = e.r;
// Each failure names the place and the field.
#define CAMPO(f) EXPECT_EQ(d.f, x.f) << donde << " field " #f
  CAMPO(Tipo); CAMPO(Align); CAMPO(BColor); CAMPO(BColorAct); CAMPO(Disabled); CAMPO(Estado); CAMPO(FColor);
  CAMPO(FColorAct); CAMPO(Font); CAMPO(Formato); CAMPO(FormatoDecimal); CAMPO(FormatoEntero); CAMPO(Grafico);
  CAMPO(Helptxt); CAMPO(ID); CAMPO(Marco); CAMPO(MarcoAct); CAMPO(Notify); CAMPO(OffsetX); CAMPO(OffsetY);
  CAMPO(X); CAMPO(Y); CAMPO(Padre); CAMPO(Efecto_3D); CAMPO(Color_Match); CAMPO(Margen); CAMPO(Tipo_Margen);
  CAMPO(Tipo_Barra); CAMPO(Vertical); CAMPO(SX); CAMPO(SY); CAMPO(ColorSombra); CAMPO(Seleccionado);
  CAMPO(Tabstop); CAMPO(Transp);
  for (int i = 1; i <= 4; ++i) {
    CAMPO(Color[i]);
    CAMPO(Pos[i]);
  }
#undef CAMPO
// Texts are trimmed at their first NUL and compared as UTF-8.
#define TEXTO(f) EXPECT_EQ(px::utf16_to_utf8(Txt(d.f)), px::utf16_to_utf8(e.f)) << donde << " text " #f
  TEXTO(NImagen); TEXTO(NImagenOn); TEXTO(NTexto); TEXTO(NTextoOn); TEXTO(Tag); TEXTO(Texto); TEXTO(TxtOn);
#undef TEXTO
}

}  // namespace prueba
