// Captions of the rotation, options and about dialogs in each language, and
// the character set their fonts take from the system code page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Leyendas_Dialogos.h"
#include "TextosRecurso.h"

namespace test_leyendas_dialogos {

namespace {

using pic::Leyendas_Dialogo;

// One expected caption of a dialog control, looked up by the control's name; the English caption
// is always compared, the Spanish one only when it is given.
struct Caso {
  const char* control;
  const char16_t* ingles;
  const char16_t* espanol;  // nullptr: not checked in Spanish
};

// Compares each case's caption in the English table and, when given, in the Spanish one; the trace
// adds the control name to any failure, so a wrong caption among many can be told apart.
void Comprueba(const Leyendas_Dialogo& en, const Leyendas_Dialogo& es, const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(en.Leyenda(c.control), c.ingles);
    if (c.espanol) {
      EXPECT_EQ(es.Leyenda(c.control), c.espanol);
    }
  }
}

TEST(LeyendasDialogos, RotarEnInglesYEspanol) {
  // The first argument picks the language (10000 English, 0 Spanish) and the second the code page;
  // both tables here use 1252.
  Comprueba(pic::Traduce_frmRotar(10000, 1252), pic::Traduce_frmRotar(0, 1252),
            {{"frmRotar", u"Rotate Entities", u"Rotar entidades"},
             {"lbAngulo", u"Angle:", u"Ángulo:"},
             {"optSentido(0)", u"CW", u"Horario"},
             {"optSentido(1)", u"CCW", u"Antihorario"},
             {"Boton(0)", u"OK", u"Aceptar"},
             {"Boton(1)", u"Cancel", u"Cancelar"}});
}

TEST(LeyendasDialogos, ReemplazarEmpaquetadoEnInglesYEspanol) {
  // The English table is built with code page 1251 so that its Juego can be checked below; its
  // captions still match, so the code page changes the character set and not the text.
  const auto en = pic::Traduce_frmReemplazarEMP(10000, 1251);
  Comprueba(en, pic::Traduce_frmReemplazarEMP(0, 1252),
            {{"frmReemplazarEMP", u"PACKING -- Solve files not found", u"EMPAQUETADO -- Resolver archivos no encontrados"},
             {"Lista(1)", u"Name", u"Nombre"},
             {"Lista(2)", u"Type", u"Tipo"},
             {"Lista(3)", u"Replace by", u"Reemplazar por"},
             {"Boton(0)", u"Continue", u"Continuar"},
             {"Boton(1)", u"Cancel", u"Cancelar"},
             {"Boton(2)", u"Replace", u"Reemplazar"},
             {"Boton(3)", u"Clean", u"Limpiar"}});
  EXPECT_EQ(en.Juego, 204);
  // rfind from position 0 can only match at the start, so this checks that the label begins with
  // the sentence without pinning the rest of it.
  EXPECT_EQ(en.Leyenda("Label1").rfind(u"This files, corresponding to the page", 0), 0u);
}

TEST(LeyendasDialogos, OpcionesEnInglesYEspanol) {
  const Leyendas_Dialogo en = pic::Traduce_Options(10000, 1252);
  Comprueba(en, pic::Traduce_Options(0, 1252),
            {{"Options", u"Options", u"Opciones"},
             {"Frame3", u"Scale", u"Escalar"},
             {"Label5", u"Scaling factor (>1)", nullptr},
             {"Frame1", u"Intelligent selection sensibility", nullptr},
             {"Label1", u"Low", u"Baja"},
             {"Label2", u"Medium", u"Media"},
             {"Label3", u"High", u"Alta"},
             {"Frame2", u"Grid size", nullptr},
             {"Label4", u"Size (2-300)", nullptr},
             {"Frame4", u"Number of Colors", nullptr},
             {"Boton(0)", u"OK", u"Aceptar"},
             {"Boton(1)", u"Cancel", u"Cancelar"}});
  // The colour-count buttons keep their own captions.
  EXPECT_EQ(en.Leyenda("OptColores(0)"), u"");
  EXPECT_EQ(en.Leyenda("OptColores(1)"), u"");
}

TEST(LeyendasDialogos, AcercaDeEnInglesYEspanol) {
  const Leyendas_Dialogo en = pic::Traduce_frmAcerca(10000, 1252);
  Comprueba(en, pic::Traduce_frmAcerca(0, 1252),
            {{"frmAcerca", u"About Pictaro15", u"Acerca de Pictaro15"},
             {"Label2", u"Edition of ZERBO Screens and Symbols for Windows", nullptr},
             {"Command1", u"OK", u"Aceptar"}});
  // The about text is resource text 2642 of the English bank; the next check keeps this from
  // passing when both sides are empty.
  EXPECT_EQ(en.Leyenda("Label4"), pic::Texto_Recurso(2642, 10000));
  EXPECT_FALSE(en.Leyenda("Label4").empty());
}

// Base 20000 with code page 936; the Chinese captions are not spelled out, only required to exist.
TEST(LeyendasDialogos, ChinoDelBancoChino) {
  for (const auto& d : {pic::Traduce_frmRotar(20000, 936), pic::Traduce_Options(20000, 936),
                        pic::Traduce_frmAcerca(20000, 936)}) {
    // Walks every control the table holds, so every caption in it is covered, not only the ones
    // named in these tests.
    for (const auto& [control, texto] : d.Leyendas) {
      SCOPED_TRACE(control);
      EXPECT_FALSE(texto.empty());
      EXPECT_EQ(texto.find(u'['), std::u16string::npos);  // no missing-text placeholder
    }
  }
  // The angle label is the bank text with a colon appended: resource 2601 followed by ":".
  EXPECT_EQ(pic::Traduce_frmRotar(20000, 936).Leyenda("lbAngulo"), pic::Texto_Recurso(2601, 20000) + u":");
  EXPECT_EQ(pic::Traduce_Options(20000, 936).Leyenda("Options"), pic::Texto_Recurso(2620, 20000));
}

// The character set follows the system code page, whatever the language.
TEST(LeyendasDialogos, JuegoDeCaracteresPorPaginaDeCodigos) {
  // Expected Juego per code page; pages 0 and 932 get 0, the same as 1252.
  const struct {
    int32_t pagina;
    uint8_t juego;
  } casos[] = {{936, 134}, {1251, 204}, {1252, 0}, {0, 0}, {932, 0}};
  for (const auto& c : casos) {
    // Each page is tried under all three bases, so the character set must not depend on the
    // language.
    for (int16_t base : {int16_t{0}, int16_t{10000}, int16_t{20000}}) {
      SCOPED_TRACE(std::to_string(c.pagina) + " " + std::to_string(base));
      EXPECT_EQ(pic::Traduce_frmRotar(base, c.pagina).Juego, c.juego);
      EXPECT_EQ(pic::Traduce_Options(base, c.pagina).Juego, c.juego);
      EXPECT_EQ(pic::Traduce_frmAcerca(base, c.pagina).Juego, c.juego);
    }
  }
  // Con_Juego lists, in order, the controls whose font takes the set; the vector compare fails on
  // any other order or member.
  EXPECT_EQ(pic::Traduce_frmAcerca(10000, 0).Con_Juego,
            (std::vector<std::string>{"frmAcerca", "Label2", "Label4", "Command1"}));
}

}  // namespace

}  // namespace test_leyendas_dialogos
