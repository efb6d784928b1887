// The text-file dialogs' choices and checks without windows: the rename
// dialog's name check, the conversion dialog's option, enabling and language,
// and the placement over the active canvas.
#include <gtest/gtest.h>

#include "documents/Dialogos_Textos.h"

namespace pic::test_dialogos_textos {
namespace {

// Each case pairs a name with the message number Comprueba_Nombre_Textos should return, where 0
// means accepted. Spaces, colons, both slashes and the pipe give 36. A missing or other extension,
// a second dot or a trailing dot give 37. The extension check ignores case, as "A.Pit" and
// "ñandú.TxT" show, and a bare ".txt" is accepted.
TEST(Dialogos_Textos, NombreDelArchivoDeTextos) {
  struct Caso {
    const char16_t* nombre;
    int16_t mensaje;
  };
  for (const Caso& c : {Caso{u"MsgFile.txt", 0}, Caso{u"textos.txt", 0}, Caso{u"A.Pit", 0}, Caso{u"b.PIM", 0},
                        Caso{u"Mis textos.txt", 36}, Caso{u"a:b.txt", 36}, Caso{u"a/b.txt", 36},
                        Caso{u"a\\b.txt", 36}, Caso{u"a|b.txt", 36}, Caso{u"textos", 37}, Caso{u"textos.doc", 37},
                        Caso{u"a.b.txt", 37}, Caso{u"textos.", 37}, Caso{u".txt", 0}, Caso{u"ñandú.TxT", 0}}) {
    // Copies each UTF-16 unit into a char so that gtest can label the failing case; the label is
    // only for reading.
    SCOPED_TRACE(std::string(c.nombre, c.nombre + std::char_traits<char16_t>::length(c.nombre)));
    EXPECT_EQ(Comprueba_Nombre_Textos(c.nombre), c.mensaje);
  }
}

TEST(Dialogos_Textos, OpcionHabilitacionEIdioma) {
  // A path to either old file selects conversion; only when both are empty does import come first.
  EXPECT_EQ(Opcion_Inicial_ConvertirT(u"/p/Wgtexto.txt", u""), kOpcion_Convertir);
  EXPECT_EQ(Opcion_Inicial_ConvertirT(u"", u"/p/999994.PIT"), kOpcion_Convertir);
  EXPECT_EQ(Opcion_Inicial_ConvertirT(u"", u""), kOpcion_Importar);
  // Each option enables its own group of controls and turns the other group off.
  EXPECT_TRUE(Habilitacion_Opcion(kOpcion_Convertir).conversion);
  EXPECT_FALSE(Habilitacion_Opcion(kOpcion_Convertir).importacion);
  EXPECT_FALSE(Habilitacion_Opcion(kOpcion_Importar).conversion);
  EXPECT_TRUE(Habilitacion_Opcion(kOpcion_Importar).importacion);
  // Spanish, English, Chinese, and the Russian menu entry's base.
  EXPECT_EQ(Idioma_Preseleccionado(0), 1);
  EXPECT_EQ(Idioma_Preseleccionado(10000), 0);
  EXPECT_EQ(Idioma_Preseleccionado(20000), 9);
  EXPECT_EQ(Idioma_Preseleccionado(30000), 0);
}

TEST(Dialogos_Textos, PosicionSobreElLienzo) {
  using P = std::pair<int32_t, int32_t>;
  // The x value is the canvas centre minus half the dialog width: 100 + 641/2 − 498/2 = 171.5,
  // which rounds to the even 172.
  EXPECT_EQ(Posicion_Sobre_Lienzo(Clase_Lienzo::PicPAN, {100, 80, 641, 336}, 498, 75), P(172, 257));
  EXPECT_EQ(Posicion_Sobre_Lienzo(Clase_Lienzo::PicDWG, {40, 60, 641, 433}, 498, 75), P(112, 286));
  // Halves go to even: 100 + 320.5 - 249.5 = 171 exactly; 101 + ... = 172.
  EXPECT_EQ(Posicion_Sobre_Lienzo(Clase_Lienzo::PicPAN, {100, 80, 641, 336}, 499, 75)->first, 171);
  EXPECT_EQ(Posicion_Sobre_Lienzo(Clase_Lienzo::PicPAN, {0, 0, 1, 100}, 0, 0)->first, 0);   // 0.5 -> 0
  EXPECT_EQ(Posicion_Sobre_Lienzo(Clase_Lienzo::PicPAN, {0, 0, 3, 100}, 0, 0)->first, 2);   // 1.5 -> 2
  // A canvas of any other class gives an empty result, so the caller gets no position.
  EXPECT_FALSE(Posicion_Sobre_Lienzo(Clase_Lienzo::Otro, {100, 80, 641, 336}, 498, 75));
}

}  // namespace
}  // namespace pic::test_dialogos_textos
