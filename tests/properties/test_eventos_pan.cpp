/*
 * These tests drive the page grid's event handler through Banco_Eventos. Rows are addressed by
 * their keys and values are pushed with Edita or SetValue. They check the guard flag and quiet
 * writes, and the values rejected with or without a message box, after which the model must be
 * left unchanged. They also cover accepted values with their rounding, the closing steps of a page
 * edit (unsaved, menus, undo, repaint) and re-texting on a language change. The remaining tests
 * cover reference texts, edits over several entities, corner range checks and leaving a row
 * without a pending error.
 */
#include <gtest/gtest.h>

#include "Banco_Eventos.h"
#include "MessageBoxHost.h"
#include "MsgFile.h"
#include "gdi/Canvas.h"
#include "properties/Eventos_PAN.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"

namespace test_eventos_pan {

using namespace pic;
using namespace pic::prueba;
using zkprop::Variant;

namespace {

// Builds a text entity and places its first corner at (x,y). The expected second corners in these
// tests match 8 units per character across and 16 down.
Entidad Texto_En(std::u16string_view t, int16_t x, int16_t y, int16_t clase = 0, int16_t numero = 0) {
  Entidad e = Texto(t, clase, numero);
  e.Puntos[0] = {x, y};
  return e;
}

}  // namespace

// While the guard is set, a value written to a row reaches neither the model nor the log. The
// quiet write must leave the guard down both when the value is unchanged and when it differs. A
// quiet write never moves the line's X either.
TEST(Eventos_PAN, LaGuardaSeLevantaSiempre) {
  Banco_Eventos b;
  b.Anade(Linea(10, 20, 30, 40));
  b.Rellena();
  const auto p = b.Fila("7a");
  b.estado.Ignorar_Cambio_Propiedad = true;
  p->SetValue(Variant(u"50"));
  // The first entity added sits at index 1 of Lista_Entidades.
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 10);
  EXPECT_TRUE(b.registro.empty());
  b.estado.Ignorar_Cambio_Propiedad = false;
  b.eventos.Escribe_Sin_Aviso(p, p->Value());  // unchanged: no notification
  EXPECT_FALSE(b.estado.Ignorar_Cambio_Propiedad);
  b.eventos.Escribe_Sin_Aviso(p, Variant(u"60"));
  EXPECT_FALSE(b.estado.Ignorar_Cambio_Propiedad);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 10);
  bool mostrar = true;
  b.eventos.DisplayError(u"x", 1, mostrar);
  // DisplayError turns off the grid's own error display, since errors are reported through the
  // message box.
  EXPECT_FALSE(mostrar);
}

// Each case starts from a fresh bench and edits one row. The row must show its old value, the
// record must be unchanged and nothing may be logged. A box appears only for range or sign errors.
// Text that does not parse, such as "abc", "-", "1e2" or an empty string, is refused silently.
// Both pending flags must be clear afterwards.
TEST(Eventos_PAN, ValoresRechazados) {
  struct Caso {
    Entidad entidad;
    const char* clave;
    Variant valor;
    const char* mensaje;  // "" none
  };
  Entidad circulo = Registro(9);
  circulo.Puntos[0] = {100, 100};
  circulo.Puntos[1] = {103, 104};
  Entidad simbolo = Registro(1);
  simbolo.Grupo = 0;
  simbolo.Fin_Grupo = 1;
  simbolo.Numero_Simbolo = 7;
  const std::string m1 = "La propiedad X inicial debe tener un valor entre -32767 y 32767.";
  const std::string radio2 = "La propiedad Radio debe tener un valor mayor que 0.";
  const std::string sim3 = "La propiedad N\xC2\xBA S\xC3\xADmbolo debe tener un valor entero entre 000 y 255.";
  const Caso casos[] = {
      {Linea(10, 20, 30, 40), "7a", Variant(u"32768"), m1.c_str()},
      {Linea(10, 20, 30, 40), "7a", Variant(u"-32768"), m1.c_str()},
      {Linea(10, 20, 30, 40), "7a", Variant(u"abc"), ""},
      {Linea(10, 20, 30, 40), "7a", Variant(u"-"), ""},
      {Linea(10, 20, 30, 40), "7a", Variant(u"1e2"), ""},
      {Linea(10, 20, 30, 40), "7a", Variant(u""), ""},
      {circulo, "37a", Variant(u"0"), radio2.c_str()},
      {circulo, "37a", Variant(u"-5"), radio2.c_str()},
      {circulo, "37a", Variant(u"32768,5"), "La propiedad Radio debe tener un valor entre -32767 y 32767."},
      {simbolo, "43a", Variant(u"256"), sim3.c_str()},
      {simbolo, "43a", Variant(u"12.5"), sim3.c_str()},
      {simbolo, "43a", Variant(u"12,5"), sim3.c_str()},
      {simbolo, "43a", Variant(u""), ""},
      {Linea(10, 20, 30, 40), "4a", Variant(u""), ""},
      {Texto(u"", 1, 3), "47a", Variant(u"abc"), ""},
      {Texto(u"", 1, 3), "47a", Variant(u""), ""},
      {Texto(u"", 1, 3), "47a", Variant(u"-3"), "La propiedad N\xC3\xBAmero de texto debe tener un valor mayor que 0."},
      {Texto(u"", 1, 3), "47a",
       Variant(u"40000"), "La propiedad N\xC3\xBAmero de texto debe tener un valor entre -32767 y 32767."},
  };
  for (const Caso& c : casos) {
    Banco_Eventos b;
    b.Anade(c.entidad);
    b.Rellena();
    const auto p = b.Fila(c.clave);
    ASSERT_TRUE(p) << c.clave;
    const Variant antes = p->Value();
    const Entidad registro_antes = b.modelo.Lista_Entidades[1];
    b.Edita(c.clave, c.valor);
    SCOPED_TRACE(std::string(c.clave) + " " + U8(c.valor.toText()));
    EXPECT_EQ(p->Value(), antes);
    Registro_Entidad ahora = b.modelo.Lista_Entidades[1], antes_sin_texto = registro_antes;
    EXPECT_EQ(px::sysstr_text(ahora.Texto), px::sysstr_text(antes_sin_texto.Texto));
    // The text handles are compared by content and then zeroed in both copies. The byte comparison
    // then covers every other field without depending on the handle values.
    ahora.Texto = antes_sin_texto.Texto = 0;
    EXPECT_EQ(std::memcmp(&ahora, &antes_sin_texto, sizeof(Registro_Entidad)), 0);
    EXPECT_TRUE(b.registro.empty());  // no redraw, no undo, still saved
    if (*c.mensaje) {
      ASSERT_EQ(b.sr.caja.shown.size(), 1u);
      EXPECT_EQ(b.Mensaje(), c.mensaje);
      EXPECT_EQ(b.sr.caja.shown[0].style, 16);
      EXPECT_EQ(U8(b.sr.caja.shown[0].title), "Formato propiedades");
      EXPECT_EQ(U8(b.sr.caja.shown[0].captions[0]), "Aceptar");
    } else {
      EXPECT_TRUE(b.sr.caja.shown.empty());
    }
    EXPECT_FALSE(b.estado.Error_Propiedad_PAN.Pendiente);
    EXPECT_FALSE(b.estado.Decimal_Pendiente);
  }
}

// The bounds ±32767 are inclusive. "12.7" rounds to 13 and "12,5" to 12, a tie going to even with
// a comma also read as the decimal point. Surrounding spaces are allowed. Each edit records one
// undo. When a decimal was typed, the row is redisplayed with the stored integer.
TEST(Eventos_PAN, ValoresAceptados) {
  struct Caso {
    const char* valor;
    int16_t x;
  };
  for (const Caso& c : {Caso{"32767", 32767}, Caso{"-32767", -32767}, Caso{"12.7", 13}, Caso{"12,5", 12},
                        Caso{" 12.0 ", 12}}) {
    Banco_Eventos b;
    b.Anade(Linea(10, 20, 30, 40));
    b.Rellena();
    b.Edita("7a", Variant(std::u16string(c.valor, c.valor + std::char_traits<char>::length(c.valor))));
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, c.x) << c.valor;
    EXPECT_EQ(b.Cuenta("undo"), 1) << c.valor;
    EXPECT_TRUE(b.sr.caja.shown.empty());
    if (std::string(c.valor).find_first_of(".,") != std::string::npos)
      EXPECT_EQ(b.Muestra("7a"), std::to_string(c.x)) << c.valor;
  }
}

// The line is added unselected but marked with Seleccionada = -1. A page colour edit rebuilds the
// selection from such marks, giving a count of 1. The new background comes from palette entry 2.
// The canvas colours and the drawing entity follow the page record, and the pixel check shows the
// canvas was repainted.
TEST(Eventos_PAN, FilasDeLaPaginaYPasosDeCierre) {
  Banco_Eventos b;
  Entidad marcada = Linea(1, 1, 2, 2);
  marcada.Seleccionada = -1;
  b.Anade(marcada, false);
  b.Rellena();
  b.Edita("1a", Variant(u"      Verde oscuro"));
  const Pagina& pag = b.modelo.Registro_Pagina_PAN;
  EXPECT_EQ(pag.Color_Fondo, b.paleta[2]);
  EXPECT_EQ(b.registro, (std::vector<std::string>{"unsaved", "menus", "undo"}));
  EXPECT_EQ(b.modelo.Seleccion_Entidades.count(), 1);  // rebuilt from the marks
  EXPECT_EQ(b.canvas.BackColor(), pag.Color_Fondo);
  EXPECT_EQ(b.canvas.ForeColor(), pag.Color);
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Color, pag.Color);
  EXPECT_EQ(b.canvas.hDC().GetPixel(600, 300), pag.Color_Fondo);  // redrawn

  Banco_Eventos c;
  c.modelo.Registro_Pagina_PAN.Tamano = 1;
  c.Rellena();
  // A text that is not a size leaves Tamano at 1 but still records an undo; the numeric 2 then
  // applies.
  c.Edita("5a", Variant(u"Grande"));
  EXPECT_EQ(c.modelo.Registro_Pagina_PAN.Tamano, 1);
  EXPECT_EQ(c.Cuenta("undo"), 1);
  c.Edita("5a", Variant(int16_t{2}));
  EXPECT_EQ(c.modelo.Registro_Pagina_PAN.Tamano, 2);
  c.Edita("40a", Variant(u"Hola"));
  EXPECT_EQ(px::sysstr_text(c.modelo.Registro_Pagina_PAN.Comentario), u"Hola");
}

// Switching the page language from 1 to 0 re-texts reference entities. The user text (class 1,
// number 5) is rebuilt, so the visible name becomes its code. The OEM message (class 2, number 7)
// takes "OEM7". With 8 units per character its end is 10 + 32. The plain text keeps its second
// corner at 0, so only references get their extent recomputed.
TEST(Eventos_PAN, IdiomaRetextaLasReferencias) {
  Banco_Eventos b;
  b.modelo.Idioma_Pagina = 1;
  const auto [codigo, visible] = b.tablas.Orden.front();
  b.cnc.Textos_Usuario.pon(0, 5, std::u16string(u"U") + visible);
  b.cnc.Mensajes_OEM.pon(0, 7, u"OEM7");
  b.Anade(Texto_En(u"Tx5", 10, 10, 1, 5), false);
  b.Anade(Texto_En(u"x", 10, 50, 2, 7), false);
  b.Anade(Texto_En(u"plain", 10, 90), false);
  b.Rellena();
  b.Edita("62a", Variant(int32_t{0}));
  const auto& l = b.modelo.Lista_Entidades;
  EXPECT_EQ(b.modelo.Idioma_Pagina, 0);
  EXPECT_EQ(px::sysstr_text(l[1].Texto), std::u16string(u"U") + codigo);
  EXPECT_EQ(l[1].Puntos[1].X, 10 + 16);
  EXPECT_EQ(px::sysstr_text(l[2].Texto), u"OEM7");
  EXPECT_EQ(l[2].Puntos[1].X, 10 + 32);
  EXPECT_EQ(px::sysstr_text(l[3].Texto), u"plain");
  EXPECT_EQ(l[3].Puntos[1].X, 0);
}

// Setting "45a" to 1 turns both selected texts into class-1 references numbered 1, texted "Tx1".
// That gives 3 × 8 = 24 across and 16 down, and it makes row "47a" appear. For class 1, a number
// of 12000 is limited to 9999 ("Tx9999"). For class 2 in the second block, 12000 is kept, but no
// text is found and the extent collapses to the first corner.
TEST(Eventos_PAN, ReferenciaYNumeroDeTexto) {
  {
    Banco_Eventos b;
    b.Anade(Texto_En(u"a", 100, 50));
    b.Anade(Texto_En(u"b", 200, 60));
    b.Rellena();
    b.Edita("45a", Variant(int16_t{1}));
    for (int i : {1, 2}) {
      const Entidad& e = b.modelo.Lista_Entidades[i];
      EXPECT_EQ(e.Es_Referencia, -1);
      EXPECT_EQ(e.Clase_Referencia, 1);
      EXPECT_EQ(e.Numero_Texto, 1);
      EXPECT_EQ(px::sysstr_text(e.Texto), u"Tx1");
      EXPECT_EQ(e.Puntos[1].X, e.Puntos[0].X + 24);
      EXPECT_EQ(e.Puntos[1].Y, e.Puntos[0].Y + 16);
    }
    EXPECT_TRUE(b.Fila("47a"));
    EXPECT_EQ(b.estado.Referencia_Texto_Actual, u"1");
    // The kind the grid shows: nothing at all.
    b.registro.clear();
    b.eventos.PropertyValueChanged(b.Fila("45a"));
    EXPECT_TRUE(b.registro.empty());

    b.Edita("47a", Variant(u"12000"));
    EXPECT_EQ(b.Muestra("47a"), "9999");
    EXPECT_EQ(px::sysstr_text(b.modelo.Lista_Entidades[1].Texto), u"Tx9999");
    EXPECT_EQ(b.Cuenta("undo"), 1);
  }
  {
    Banco_Eventos b;
    b.Anade(Texto_En(u"m", 100, 50, 2, 3));
    b.Rellena();
    b.Edita("47a", Variant(u"12000"));
    const Entidad& e = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(e.Numero_Texto, 12000);
    EXPECT_EQ(px::sysstr_text(e.Texto), u"");
    EXPECT_EQ(e.Puntos[1].X, e.Puntos[0].X);
    EXPECT_EQ(e.Puntos[1].Y, e.Puntos[0].Y);
  }
}

// One colour edit over three entities writes 0xFFFFFF (16777215) into each and stores one undo for
// the whole selection.
TEST(Eventos_PAN, ColorDeVariasEntidades) {
  Banco_Eventos b;
  b.Anade(Linea(1, 1, 2, 2, 0));
  b.Anade(Linea(3, 3, 4, 4, 0));
  b.Anade(Registro(5, 0));
  b.Rellena();
  b.Edita("2a", Variant(u"      Blanco"));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.modelo.Lista_Entidades[i].Color, 0xFFFFFFu);
  EXPECT_EQ(b.Etiqueta("2a"), "--16777215");
  EXPECT_EQ(b.Cuenta("undo"), 1);
}

// "AB" is 16 units wide, so at X 32760 its far corner would reach 32776, past 32767. The edit is
// refused with a message and the row returns to 100. No entity moves, including the empty text in
// the second run, so the edit applies to all or none.
TEST(Eventos_PAN, UnaEsquinaFueraDeRangoNoCambiaNada) {
  for (bool con_vacio : {false, true}) {
    Banco_Eventos b;
    b.Anade(Texto_En(u"AB", 100, 50));
    if (con_vacio) b.Anade(Texto_En(u"", 100, 50));
    b.Rellena();
    const Entidad antes = b.modelo.Lista_Entidades[1];
    b.Edita("48a", Variant(u"32760"));
    EXPECT_EQ(b.Mensaje(), "La propiedad PosX no se puede aplicar a las entidades seleccionadas.");
    EXPECT_EQ(b.Muestra("48a"), "100");
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 100);
    if (con_vacio) {
      EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[0].X, 100);
    }
    EXPECT_TRUE(b.registro.empty());
  }
}

// The line starts at -32768, outside the accepted range. Committing the row's own loaded text must
// not leave an error pending, so the next edit on another row shows no box and applies.
TEST(Eventos_PAN, VisitarUnaFilaNoDejaNadaPendiente) {
  Banco_Eventos b;
  Entidad e = Linea(-32768, 20, 30, 40);
  b.Anade(e);
  b.Rellena();
  // The editor commits the text it was loaded with: the grid stores nothing.
  bool cancel = false;
  b.eventos.ValidateValue(b.Fila("7a"), b.Fila("7a")->Value(), cancel);
  b.Edita("2a", Variant(u"      Negro"));
  EXPECT_TRUE(b.sr.caja.shown.empty());
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Color, 0u);
  EXPECT_EQ(b.Cuenta("undo"), 1);
}

}  // namespace test_eventos_pan
