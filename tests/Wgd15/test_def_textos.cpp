// DEF text: a text travels by the name of its define, so a text number
// without a name is either left out (text 0) or refused; it never becomes a
// define line that reads back as another name.
#include <gtest/gtest.h>

#include "Ayuda.h"
#include "Codec.h"
#include "wgd15/Wgd15.h"

namespace test_def_textos {

using namespace prueba;

TEST(DefTextos, TextNumberWithoutNameIsRefusedOrLeftOut) {
  struct Caso {
    int tipo;
    const char16_t* ntexto;
    int32_t resultado;
  } casos[] = {
      {2, u"5", WGD15_VALOR_NO_CABE},           // static
      {1, u"9", WGD15_VALOR_NO_CABE},           // title
      {6, u"3;4;5", WGD15_VALOR_NO_CABE},       // multi-static of a WGD page, first text 3
      {2, u"0", WGD15_ESCRITO},
      {6, u"0;0", WGD15_ESCRITO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    Registros rs;
    rs.r.push_back(Widget(8, true, 1, 0, 0, 640, 432));
    rs.r.push_back(Widget(c.tipo, true, 5, 10, 10, 80, 20));
    rs[1].Padre = 1;
    pic::Asigna_Texto(rs[1].Texto, u"");
    pic::Asigna_Texto(rs[1].NTexto, c.ntexto);
    Registro_Widget pag{};
    std::string out;
    bool hay = false;
    EXPECT_EQ(wgd::Codifica_Datos(true, 7, rs.r.data(), rs.cuenta(), pag, 0, out, hay), c.resultado);
    if (c.resultado != WGD15_ESCRITO) continue;
    EXPECT_EQ(out.find("#define\t\t\t\t"), std::string::npos) << out;
    Registros leidos(501);
    int32_t n = 0;
    int16_t m = 0;
    Registro_Widget pag2{};
    ASSERT_EQ(wgd::Decodifica_Datos(out, true, 7, leidos.r.data(), &n, &pag2, &m), WGD15_LEIDO);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(Txt(leidos[1].NTexto), u"0");
    pic::Libera_Textos(pag2);
  }
}

// A radio group after a closed window ends at the page origin: the widgets
// after it keep their positions however often the page is read and written.
TEST(DefTextos, PositionsAfterAWindowAndARadioGroupStay) {
  const std::string texto =
      "WG_WINDOW(wgen,1,0,50,40,600,400,GRIS_CL,WGFR_NADA);\n"
      "WG_HLPTBL2(0);\n"
      "WG_ENDWINDOW(1);\n"
      "WG_RADIOBT(6,0,100,100,30,20,BLANCO,WGFR_NADA,WGFR_NADA,NEGRO);\n"
      "WG_ENDRADIOBT(6);\n"
      "WG_TEXT(10,0,90,80,30,20,NEGRO,WGFR_NADA,1,NEGRO,WGTX_LEFT);\n";
  std::string datos = texto;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    Registros leidos(501);
    int32_t n = 0;
    int16_t m = 0;
    Registro_Widget pag{};
    ASSERT_EQ(wgd::Decodifica_Datos(datos, true, 7, leidos.r.data(), &n, &pag, &m), WGD15_LEIDO);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(leidos[2].Tipo, 9);
    EXPECT_EQ(leidos[2].X, 90);
    EXPECT_EQ(leidos[2].Y, 80);
    EXPECT_EQ(leidos[2].Padre, 0);
    bool hay = false;
    std::string salida;
    EXPECT_EQ(wgd::Codifica_Datos(true, 7, leidos.r.data(), n, pag, 0, salida, hay), WGD15_ESCRITO);
    datos = salida;
    pic::Libera_Textos(pag);
  }
}

}  // namespace test_def_textos
