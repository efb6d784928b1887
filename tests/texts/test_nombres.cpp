// Names and help lines of grid rows and values.
#include <gtest/gtest.h>

#include "NombresValores.h"

namespace test_nombres {

using namespace pic;

namespace {
// Language bases passed as the last argument of every lookup. Each picks one of the three text
// banks: 0 gives the Spanish texts, 10000 the English and 20000 the Chinese.
constexpr int16_t ES = 0, EN = 10000, ZH = 20000;
}

// Page row names and help lines are numbered separately. Names answer up to 62, but help lines
// stop at 49. A number past the end gives an empty string, not a bracketed placeholder.
TEST(NombresPagina, RowNamesAndHelpLinesMapOntoTheirTexts) {
  EXPECT_EQ(Nombre_Propiedad_PAN(1, ES), u"Color fondo");
  EXPECT_EQ(Nombre_Propiedad_PAN(37, ES), u"Radio");
  EXPECT_EQ(Nombre_Propiedad_PAN(61, EN), u"FILLED CYLINDER");
  EXPECT_EQ(Nombre_Propiedad_PAN(62, EN), u"Language");
  EXPECT_EQ(Ayuda_Propiedad_PAN(1, EN), u"Sets screen background color");
  EXPECT_EQ(Ayuda_Propiedad_PAN(48, EN), u"Sets the dimension of the cylinder ends minor axis");
  EXPECT_EQ(Ayuda_Propiedad_PAN(49, EN), u"Sets the language of the screen texts");
  // Zero, one past the last row and a negative number must all read as empty. The streamed number
  // names the failing case in the test output.
  for (int16_t n : {int16_t{0}, int16_t{63}, int16_t{-1}}) EXPECT_EQ(Nombre_Propiedad_PAN(n, EN), u"") << n;
  // Help lines end at 49, so 50 is the first empty one.
  for (int16_t k : {int16_t{0}, int16_t{50}}) EXPECT_EQ(Ayuda_Propiedad_PAN(k, EN), u"") << k;
}

// Each small lookup is checked at a value inside its range, at its last value and at the first
// number past it. Line types end at 5, text references at 2 and languages at 11.
TEST(NombresPagina, SmallLookupsAndTheirBounds) {
  EXPECT_EQ(Nombre_Tipo_Linea(0, EN), u"Solid");
  EXPECT_EQ(Nombre_Tipo_Linea(5, ES), u"Sólida doble");
  EXPECT_EQ(Nombre_Tipo_Linea(6, EN), u"");
  EXPECT_EQ(Nombre_Referencia_Texto(2, EN), u"OEM text");
  EXPECT_EQ(Nombre_Referencia_Texto(3, EN), u"");
  // Selection texts answer 1 and 102 but not 3. The valid arguments are therefore not one run
  // starting at 1, which is why the sweep at the end also tries each number plus 100.
  EXPECT_EQ(Texto_Seleccionados(1, EN), u"entity selected");
  EXPECT_EQ(Texto_Seleccionados(102, ES), u"objetos seleccionados");
  EXPECT_EQ(Texto_Seleccionados(3, EN), u"");
  EXPECT_EQ(Nombre_Idioma(0, ES), u"Inglés");
  EXPECT_EQ(Nombre_Idioma(11, EN), u"Russian");
  EXPECT_EQ(Nombre_Idioma(12, EN), u"");
  // A negative language index reads as empty, just as one past the last language does.
  EXPECT_EQ(Nombre_Idioma(-1, EN), u"");
}

// The boolean picks the canvas, true for page entities and false for widgets. Page sizes end at 2
// and widget sizes at 3, so 3 is valid only for widgets and 0 only for pages.
TEST(NombresPagina, TextSizeDependsOnTheActiveCanvas) {
  // Page entities count sizes from 0, widgets from 1.
  EXPECT_EQ(Nombre_Tamano_Texto(0, true, EN), u"Small");
  EXPECT_EQ(Nombre_Tamano_Texto(0, false, EN), u"");
  EXPECT_EQ(Nombre_Tamano_Texto(2, true, ES), u"Grande");
  EXPECT_EQ(Nombre_Tamano_Texto(3, false, EN), u"Big");
  EXPECT_EQ(Nombre_Tamano_Texto(3, true, EN), u"");
  EXPECT_EQ(Nombre_Tamano_Texto(32767, true, EN), u"");  // no 16-bit wrap
}

// The packing texts checked lie between 3 and 16, while 0 and 17 are empty. Image error texts end
// at 3.
TEST(NombresPagina, PackingAndImageErrorTexts) {
  EXPECT_EQ(Texto_Empaquetado(12, ES), u"Símbolos vinculados:");
  EXPECT_EQ(Texto_Empaquetado(13, EN), u"Renamed to:");
  EXPECT_EQ(Texto_Empaquetado(3, ES), u"Empaquetado de archivos");
  EXPECT_EQ(Texto_Empaquetado(16, EN), u"PNG");
  EXPECT_EQ(Texto_Empaquetado(0, EN), u"");
  EXPECT_EQ(Texto_Empaquetado(17, EN), u"");
  EXPECT_EQ(Texto_Error_Imagen(1, EN), u"Image size larger than maximum allowed size (640x432)");
  // The English text keeps the Spanish word "caracteres"; the expectation pins the table as it
  // stands.
  EXPECT_EQ(Texto_Error_Imagen(2, EN), u"Large filename. (>12 caracteres)");
  EXPECT_EQ(Texto_Error_Imagen(3, ES), u"Carácter ';' no permitido en el nombre de archivo.");
  EXPECT_EQ(Texto_Error_Imagen(4, EN), u"");
}

// Widget properties are looked up by string key instead of number. A key ending in On or Off, or
// followed by a zone number, gets a base name with that suffix. For example, "ColorOn" gives
// "Color On" and "Color 2" gives "Color zone 2".
TEST(NombresWidget, PropertyNamesComposedFromTheKey) {
  struct Caso {
    const char16_t* clave;
    const char16_t* nombre;
  };
  // The key with a trailing blank and the empty key both give empty names. Keys must therefore
  // match whole, with no trimming or prefix match.
  const Caso casos[] = {
      {u"ID", u"ID"},
      {u"W", u"W"},
      {u"id", u""},  // keys are compared with their case
      {u"Pos 3", u"Limit 3"},
      {u"NImagenOn", u"Image name On"},
      {u"NImagenOff", u"Image name Off"},
      {u"NTextoOff", u"Text number Off"},
      {u"ColorOn", u"Color On"},
      {u"TxtOff", u"Text Off"},
      {u"Color 2", u"Color zone 2"},
      {u"OffsetY", u"Shift Y"},
      {u"SX", u"Dimension X"},
      {u"X", u"Position X"},
      {u"FColor", u"Text color"},
      {u"Idioma", u"Language"},
      {u"Helptxt", u"Help text"},
      {u"Tipo de margen", u"Margins"},
      {u"Tipo de margen ", u""},
      {u"", u""},
  };
  // Every case here uses the English bank.
  for (const auto& c : casos) EXPECT_EQ(Nombre_Propiedad_WGT(c.clave, EN), c.nombre);
  // A name that is the key itself, such as "ID", stays the same in Spanish. Other names change
  // with the bank, so "BColor" becomes "Color fondo".
  EXPECT_EQ(Nombre_Propiedad_WGT(u"ID", ES), u"ID");
  EXPECT_EQ(Nombre_Propiedad_WGT(u"BColor", ES), u"Color fondo");
}

// Some help lines join a base sentence to a clause listing the bar types where the property has
// effect. The bar type names in those clauses are spelled as Nombre_Tipo_Barra gives them, such as
// "Solid".
TEST(NombresWidget, HelpLinesComposedFromSeveralTexts) {
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"3D", 0, EN),
            u"Sets whether bar leds are drawn with 3D effects. Only has effect for bar types Level type 3, "
            u"Level type 4, Led type 2 and Led type 3");
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"Color Match", 0, EN),
            u"Sets whether the color of each led coincides with the led zone color. Only has effect for bar types "
            u"Solid, Led type 1, Led type 2 and Led type 3");
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"Margen", 0, EN),
            u"Sets the width of the bar margins. The value 1 sets a predefined with of 5 pixels");
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"X", 0, EN), u"Sets the position in X of the left upper corner of the object");
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"Color 3", 0, EN), u"Sets the color of zone 3 of the bar");
  // The help for key "Pos 4" speaks of zone 3, so a Pos number is one more than the zone it
  // limits.
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"Pos 4", 0, EN), u"Sets the upper limit for the zone 3");
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"ColorOn", 0, ES), u"Establece el color del texto cuando el botón está pulsado");
  // The "W" key keeps "W" as its name, yet its help line speaks of the object identifier.
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"W", 0, EN), u"Sets the object identifier");
  // An unknown key gives an empty help line, even with the graphic flag set.
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"Nada", -1, EN), u"");
}

// For the text-number keys, the graphic flag appends a clause about the shown symbol. NTexto and
// NTextoOff share the base sentence except for the button-release ending.
TEST(NombresWidget, GraphicFlagAddsTheSymbolClauseOnlyWhenTrue) {
  const std::u16string base = u"Indicates the text numbering in MsgFile.txt file when the button is released";
  const std::u16string extra = u", or the one corresponding to the showed symbol when a graphic is loaded";
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"NTextoOff", 0, EN), base);
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"NTextoOff", -1, EN), base + extra);
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"NTextoOff", 1, EN), base);  // only -1 is true
  // NTexto lacks the button-state ending but takes the same clause when the flag is -1.
  EXPECT_EQ(Ayuda_Propiedad_WGT(u"NTexto", -1, EN), u"Indicates the text numbering in MsgFile.txt file" + extra);
}

TEST(NombresWidget, ValueNames) {
  EXPECT_EQ(Nombre_Tipo_Grafico(2, EN), u"Image");
  EXPECT_EQ(Nombre_Alineacion(2, ES), u"Centro");
  EXPECT_EQ(Nombre_Categoria(3, EN), u"Behaviour");
  // Categories start at 1; 0 reads as empty.
  EXPECT_EQ(Nombre_Categoria(0, EN), u"");
  // Formats are numbered out of order in the table.
  EXPECT_EQ(Nombre_Formato(0, EN), u"Unformatted");
  EXPECT_EQ(Nombre_Formato(1, EN), u"Integer not padded");
  EXPECT_EQ(Nombre_Formato(7, EN), u"Real not padded");
  EXPECT_EQ(Nombre_Formato(14, ES), u"Real positivo sin formato");
  EXPECT_EQ(Nombre_Formato(18, EN), u"Binary padded with zeros");
  // Format 15 has no text although 14 and 18 do, so valid format numbers have gaps, and 18 is the
  // last.
  EXPECT_EQ(Nombre_Formato(15, EN), u"");
  EXPECT_EQ(Nombre_Formato(19, EN), u"");
  EXPECT_EQ(Nombre_Marco(11, EN), u"Simple black");
  EXPECT_EQ(Nombre_Marco(14, EN), u"Simple gray");
  EXPECT_EQ(Nombre_Marco(15, ES), u"Azul Simple");
  // Frames 12 and 13 lie between the valid 11 and 14 yet are empty.
  EXPECT_EQ(Nombre_Marco(12, EN), u"");
  EXPECT_EQ(Nombre_Marco(13, EN), u"");
  EXPECT_EQ(Nombre_Tipo_Barra(0, EN), u"Solid");
  EXPECT_EQ(Nombre_Tipo_Barra(11, EN), u"Level type 2");
  EXPECT_EQ(Nombre_Tipo_Barra(22, ES), u"Led tipo 3");
  // Bar types answer at 0, 11 and 22 but not at 14 or 19, so their numbers come in separate
  // groups.
  EXPECT_EQ(Nombre_Tipo_Barra(14, EN), u"");
  EXPECT_EQ(Nombre_Tipo_Barra(19, EN), u"");
  EXPECT_EQ(Nombre_Tipo_Imagen(1, EN), u"JPG");
  EXPECT_EQ(Nombre_Margen(3, EN), u"Both");
  EXPECT_EQ(Nombre_Tipo_Widget(0, ES), u"PANTALLA");
  EXPECT_EQ(Nombre_Tipo_Widget(11, EN), u"LIST");
  EXPECT_EQ(Nombre_Tipo_Widget(12, EN), u"");
  EXPECT_EQ(Nombre_Estado(4, EN), u"Released");
  // The Chinese bank is reached with base 20000, like the other lookups.
  EXPECT_EQ(Nombre_Estado(1, ZH), u"是");
  EXPECT_EQ(Nombre_Estado(5, EN), u"");
}

// The test sweeps every widget key and every number from -2 to 110 in all three banks. It looks
// for any lookup that points at a text number absent from the table.
TEST(NombresTodos, EveryLookupOverItsWholeDomainFindsItsTextInEveryLanguage) {
  // A lookup mapped onto a number missing from the table would give "[n]".
  auto sin_hueco = [](const std::u16string& t) { return t.find(u'[') == std::u16string::npos; };
  // Every widget key must have a non-empty name and a non-empty help line in every bank. The help
  // line is checked with the graphic flag both false (0) and true (-1).
  const char16_t* claves[] = {
      u"3D", u"Align", u"BColor", u"BColorAct", u"Bt set", u"Color 1", u"Color 2", u"Color 3", u"Color 4",
      u"Color Cursor", u"Color Match", u"Color normal", u"Color selecc", u"ColorAct", u"ColorOff", u"ColorOn",
      u"ColorSombra", u"ColorTexto", u"FColor", u"Disabled", u"EstadoIni", u"EstadoVisPC", u"FColorAct", u"Font",
      u"Formato", u"FormatoDecimal", u"FormatoEntero", u"Grafico", u"Helptxt", u"ID", u"W", u"Idioma", u"Marco",
      u"MarcoAct", u"Margen", u"Notify", u"NoValue", u"NImagen", u"NImagenOff", u"NImagenOn", u"NTexto",
      u"NTextoOff", u"NTextoOn", u"OffsetX", u"OffsetY", u"Padre", u"Pos 1", u"Pos 2", u"Pos 3", u"Pos 4", u"X",
      u"Y", u"SX", u"SY", u"Tabstop", u"Tag", u"Texto", u"Tipoimagen", u"TxtOff", u"TxtOn", u"Tipo de barra",
      u"Tipo de margen", u"Transp", u"Vertical"};
  for (int16_t base : {ES, EN, ZH}) {
    for (const char16_t* c : claves) {
      const std::u16string_view v(c);
      // This narrowed copy only labels failures; the lookups take the char16_t key.
      const std::string clave(v.begin(), v.end());  // the keys are ASCII
      const auto nombre = Nombre_Propiedad_WGT(c, base);
      EXPECT_TRUE(!nombre.empty() && sin_hueco(nombre)) << clave << " base " << base;
      for (int16_t grafico : {int16_t{0}, int16_t{-1}}) {
        const auto ayuda = Ayuda_Propiedad_WGT(c, grafico, base);
        EXPECT_TRUE(!ayuda.empty() && sin_hueco(ayuda)) << clave << " base " << base;
      }
    }
    // Out-of-range values give empty strings, which pass sin_hueco. Only a placeholder fails, so
    // the sweep can run well past each lookup's last value without false failures.
    for (int16_t v = -2; v <= 110; ++v) {
      for (const auto& t :
           {Nombre_Propiedad_PAN(v, base), Ayuda_Propiedad_PAN(v, base), Nombre_Tipo_Linea(v, base),
            Nombre_Referencia_Texto(v, base), Nombre_Tamano_Texto(v, true, base), Nombre_Tamano_Texto(v, false, base),
            Texto_Seleccionados(v, base), Texto_Seleccionados(static_cast<int16_t>(v + 100), base),
            Nombre_Idioma(v, base), Texto_Empaquetado(v, base), Texto_Error_Imagen(v, base),
            Nombre_Tipo_Grafico(v, base), Nombre_Alineacion(v, base), Nombre_Categoria(v, base),
            Nombre_Formato(v, base), Nombre_Marco(v, base), Nombre_Tipo_Barra(v, base), Nombre_Tipo_Imagen(v, base),
            Nombre_Margen(v, base), Nombre_Tipo_Widget(v, base), Nombre_Estado(v, base)})
        EXPECT_TRUE(sin_hueco(t)) << "argument " << v << " base " << base;
    }
  }
}

}  // namespace test_nombres
