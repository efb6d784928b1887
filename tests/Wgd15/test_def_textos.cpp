// DEF text: a text travels by the name of its define, so a text number
// without a name is either left out (text 0) or refused; it never becomes a
// define line that reads back as another name.
#include <gtest/gtest.h>

#include "Ayuda.h"
#include "Codec.h"
#include "wgd15/Wgd15.h"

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
