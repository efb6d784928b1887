// The state lists of multi-statics: the entry and list check, and the
// help-text list built from the widget grid's rows.
#include <gtest/gtest.h>

#include "Banco_WGT.h"
#include "properties/Listas_WGT.h"

namespace pic::prueba_wgt::test_listas_wgt {
namespace {

TEST(Lista_WGT, ComprobacionDeLaLista) {
  const char16_t* aceptadas[] = {u"1;0;0;0;0;0;0;0;0;0", u"3;4;0;0", u" 7 ", u"5;", u"255", u"1;2;3;4;5;6;7;8;9;10",
                                 u"12;0", u"7;0;0;  "};
  const char16_t* rechazadas[] = {u"0;1",   u"0",    u"1;0;2", u"1;2;3;4;5;6;7;8;9;10;11", u"1;0;0;0;0;0;0;0;0;0;0",
                                  u"1;;2",  u"256",  u"1.5",   u"0012",                    u"1e2",
                                  u"&H1",   u";;;",  u"",      u"  ",                      u"-1",
                                  u"3;0;5", u"12;300", u"1234", u";5",                     u"a"};
  for (const char16_t* t : aceptadas) EXPECT_TRUE(Valida_Lista_WGT(t)) << U8(t);
  for (const char16_t* t : rechazadas) EXPECT_FALSE(Valida_Lista_WGT(t)) << U8(t);
}

TEST(Lista_WGT, UnaEntradaLlevaLaCuentaYSeVacia) {
  int16_t cuenta = 0, cero = 0;
  bool rechazado = false;
  std::u16string e = u"4";
  Valida_Elemento_Secuencia(e, cuenta, cero, rechazado);
  EXPECT_EQ(e, u"");
  e = u"0";
  Valida_Elemento_Secuencia(e, cuenta, cero, rechazado);
  e = u"0";
  Valida_Elemento_Secuencia(e, cuenta, cero, rechazado);
  EXPECT_FALSE(rechazado);
  EXPECT_EQ(cuenta, 3);
  EXPECT_EQ(cero, 2);
  e = u"abc";  // a refused entry is emptied too
  Valida_Elemento_Secuencia(e, cuenta, cero, rechazado);
  EXPECT_TRUE(rechazado);
  EXPECT_EQ(e, u"");
  // Only ever set.
  e = u"0";
  Valida_Elemento_Secuencia(e, cuenta, cero, rechazado);
  EXPECT_TRUE(rechazado);
}

// ---- The help-text list ---------------------------------------------------------

struct Ayuda : ::testing::Test {
  Banco_WGT b;
  TablaTextosCNC ayuda{1, 255};
  Lista_Ayuda_WGT Lista() {
    b.Rellena();
    return Textos_Ayuda_WGT(b.rejilla, b.estado.Tipo_Seleccion == std::optional<int32_t>(W_MULTIESTATICO),
                            b.pagina.Idioma_Pagina, ayuda);
  }
};

TEST_F(Ayuda, UnWidgetConTextoDeAyuda) {
  ayuda.pon(1, 5, u"Marcha");
  Registro_Widget v = Widget(W_VALOR);
  v.Helptxt = 5;
  const int32_t i = b.Anade(v);
  Lista_Ayuda_WGT l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u"Marcha"});
  EXPECT_EQ(l.seleccion, 0);
  EXPECT_EQ(l.fondo, px::gdi::RGB(255, 255, 0));

  b.W(i).Helptxt = 0;
  l = Lista();
  EXPECT_TRUE(l.filas.empty());
  EXPECT_EQ(l.seleccion, -1);
  EXPECT_EQ(l.fondo, px::gdi::GetSysColor(15));
  EXPECT_EQ(l.fondo, px::gdi::RGB(240, 240, 240));

  // A number without a help text: one row with an empty text.
  b.W(i).Helptxt = 7;
  l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u""});
  EXPECT_EQ(l.fondo, px::gdi::RGB(255, 255, 0));

  // Another language column.
  b.W(i).Helptxt = 5;
  b.pagina.Idioma_Pagina = 0;
  l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u""});
}

TEST_F(Ayuda, EstadosDeUnMultiestatico) {
  ayuda.pon(1, 10, u"A");
  ayuda.pon(1, 11, u"B");
  Registro_Widget m = Widget(W_MULTIESTATICO);
  m.Helptxt = 10;
  m.Estado = 1;
  Asigna_Texto(m.NTexto, u"3;4;0;0;0;0;0;0;0;0");
  Asigna_Texto(m.NImagen, u";;;;;;;;;");
  const int32_t i = b.Anade(m);
  Lista_Ayuda_WGT l = Lista();
  EXPECT_EQ(l.filas, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(l.seleccion, 1);
  EXPECT_EQ(l.fondo, px::gdi::RGB(255, 255, 0));

  // A state beyond the rows selects nothing.
  b.W(i).Estado = 5;
  EXPECT_EQ(Lista().seleccion, -1);

  ayuda.pon(1, 11, std::u16string(1, u'\0'));  // no text
  b.W(i).Estado = 0;
  l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u"A"});
  EXPECT_EQ(l.seleccion, 0);

  // Images: all entries empty, no row; an empty list, the one row of Helptxt.
  b.W(i).Grafico = 2;
  l = Lista();
  EXPECT_TRUE(l.filas.empty());
  EXPECT_EQ(l.fondo, px::gdi::GetSysColor(15));
  Asigna_Texto(b.W(i).NImagen, u"");
  l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u"A"});

  // With another kind selected too the list is the one row of the shared Helptxt.
  Registro_Widget v = Widget(W_VALOR);
  v.Helptxt = 10;
  b.Anade(v);
  l = Lista();
  EXPECT_EQ(l.filas, std::vector<std::u16string>{u"A"});
}

TEST_F(Ayuda, SinFilasNiNumeros) {
  // The page rows: no "Helptxt".
  Lista_Ayuda_WGT l = Lista();
  EXPECT_TRUE(l.filas.empty());
  // A help number beyond the table adds no row: the list stays empty and grey
  // (nothing throws), for a single widget and for a multi-static whose list is empty.
  ayuda.pon(1, 255, u"Fin");
  Registro_Widget v = Widget(W_VALOR);
  v.Helptxt = 256;
  const int32_t i = b.Anade(v);
  for (int16_t h : {int16_t{256}, int16_t{999}, int16_t{30000}}) {
    b.W(i).Helptxt = h;
    l = Lista();
    EXPECT_TRUE(l.filas.empty()) << h;
    EXPECT_EQ(l.seleccion, -1) << h;
    EXPECT_EQ(l.fondo, px::gdi::GetSysColor(15)) << h;
  }
  b.W(i).Helptxt = 255;  // the table's last number still has its row
  EXPECT_EQ(Lista().filas, std::vector<std::u16string>{u"Fin"});
}

TEST_F(Ayuda, MultiestaticoFueraDeLaTabla) {
  Registro_Widget m = Widget(W_MULTIESTATICO);
  m.Helptxt = 300;
  m.Estado = 0;
  Asigna_Texto(m.NTexto, u"");
  Asigna_Texto(m.NImagen, u"");
  b.Anade(m);
  const Lista_Ayuda_WGT l = Lista();
  EXPECT_TRUE(l.filas.empty());
  EXPECT_EQ(l.seleccion, -1);
  EXPECT_EQ(l.fondo, px::gdi::GetSysColor(15));
}

}  // namespace
}  // namespace pic::prueba_wgt::test_listas_wgt
