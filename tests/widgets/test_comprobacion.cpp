/*
 * Tests the widget ID check and the frame adjustment on small pages of records with only type, ID
 * and parent set. Each check case runs against a scripted message box, whose answers drive whether
 * the check goes on. The questions it shows are turned back into catalogue codes 10, 11 or 12 by
 * comparing prompts at the same language base.
 */
#include <gtest/gtest.h>

#include "MessageBoxHost.h"
#include "TextosRecurso.h"
#include "widgets/Comprobacion_WGD.h"

namespace test_comprobacion {

using namespace pic;

namespace {

// The code of the dialog-catalogue question a box showed (0 for none of them).
int32_t Codigo(const px::MessageBoxRequest& m, int16_t base) {
  // A box matches code c when its prompt equals the prompt composed for c with no arguments at the
  // same base.
  for (int16_t c : {10, 11, 12})
    if (m.prompt == Compone_Mensaje_Dialogo(c, {}, base).prompt) return c;
  return 0;
}

struct W {
  int32_t tipo;
  int16_t id, padre;
};

// Every other field of each record stays zeroed, and list positions start at 1.
Pagina_Widgets Pagina(const std::vector<W>& ws) {
  Pagina_Widgets p;
  for (const W& w : ws) {
    Registro_Widget r{};
    r.Tipo = w.tipo;
    r.ID = w.id;
    r.Padre = w.padre;
    p.Lista_Widgets.add(r);
  }
  return p;
}

}  // namespace

// Each case gives the widgets, the scripted answers, the expected question codes in order and the
// expected result. Each case runs at base 0 and 10000. A repeated ID asks code 10 once; an empty
// box asks 12; a button whose parent is no box asks 11. A No stops the check at once.
TEST(ComprobacionWGD, QuestionsAndAnswers) {
  struct Caso {
    const char* nombre;
    std::vector<W> widgets;
    std::vector<int32_t> respuestas;
    std::vector<int32_t> mostrados;
    bool sigue;
  };
  const std::vector<Caso> casos = {
      {"clean page", {{W_VALOR, 1, 0}, {W_CAJA_BOTONES, 2, 0}, {W_BOTON, 3, 2}}, {}, {}, true},
      {"repeated id reported once, Yes goes on",
       {{W_VALOR, 4, 0}, {W_VALOR, 4, 0}, {W_CAJA_BOTONES, 4, 0}, {W_BOTON, 5, 4}}, {}, {10}, true},
      {"repeated id, No stops", {{W_VALOR, 4, 0}, {W_VALOR, 4, 0}}, {px::kResultNo}, {10}, false},
      {"ids 0 and below are not checked", {{W_TITULO, 0, 0}, {W_TITULO, 0, 0}, {W_ESTATICO, -1, 0}, {W_ESTATICO, -1, 0}},
       {}, {}, true},
      {"empty box then orphan button", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {}, {12, 11}, true},
      {"No at the empty box stops", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {px::kResultNo}, {12}, false},
      {"No at the orphan stops", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {px::kResultYes, px::kResultNo}, {12, 11}, false},
      {"second box with the same id is empty", {{W_CAJA_BOTONES, 5, 0}, {W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 5}}, {},
       {10, 12}, true},
      {"button with parent 0 is not checked", {{W_BOTON, 1, 0}}, {}, {}, true},
      {"order 10, 12, 11", {{W_BOTON, 7, 3}, {W_CAJA_BOTONES, 6, 0}, {W_VALOR, 7, 0}}, {}, {10, 12, 11}, true},
  };
  for (const Caso& c : casos) {
    for (int16_t base : {int16_t{0}, int16_t{10000}}) {
      // A fresh page and a fresh box for each run, so answers and shown messages never carry over.
      Pagina_Widgets p = Pagina(c.widgets);
      px::ScriptedMessageBox caja;
      caja.answers.assign(c.respuestas.begin(), c.respuestas.end());
      EXPECT_EQ(Comprueba_IDs_WGD(p, ContextoMensajes{caja, base}), c.sigue) << c.nombre;
      std::vector<int32_t> mostrados;
      for (const auto& m : caja.shown) {
        mostrados.push_back(Codigo(m, base));
        // Questions with Yes and No, under the application's title, in the page's language.
        EXPECT_EQ(m.style, 36) << c.nombre;
        EXPECT_FALSE(m.prompt.empty()) << c.nombre;
        EXPECT_EQ(m.title, Texto_Recurso(1000, base)) << c.nombre;
      }
      EXPECT_EQ(mostrados, c.mostrados) << c.nombre << " base " << base;
    }
  }
}

// Mode 1 turns frames 12 and 13 into 14 and 15 and leaves 7 and 14 alone. Mode 0 turns 14 and 15
// back into 12 and 13. MarcoAct and the page's own frame keep 13 throughout.
TEST(ComprobacionWGD, FrameTypesAroundFiles) {
  Pagina_Widgets p = Pagina({{W_VALOR, 1, 0}, {W_VALOR, 2, 0}, {W_VALOR, 3, 0}, {W_VALOR, 4, 0}});
  const int32_t marcos[] = {12, 13, 7, 14};
  for (int i = 0; i < 4; ++i) {
    p.Lista_Widgets[i + 1].Marco = marcos[i];
    p.Lista_Widgets[i + 1].MarcoAct = 13;
  }
  p.Registro_Pagina_WGD.Marco = 13;
  Comprueba_Marco(p, 1);
  EXPECT_EQ(p.Lista_Widgets[1].Marco, 14);
  EXPECT_EQ(p.Lista_Widgets[2].Marco, 15);
  EXPECT_EQ(p.Lista_Widgets[3].Marco, 7);
  EXPECT_EQ(p.Lista_Widgets[4].Marco, 14);
  EXPECT_EQ(p.Lista_Widgets[2].MarcoAct, 13);
  EXPECT_EQ(p.Registro_Pagina_WGD.Marco, 13);
  Comprueba_Marco(p, 0);
  EXPECT_EQ(p.Lista_Widgets[1].Marco, 12);
  EXPECT_EQ(p.Lista_Widgets[2].Marco, 13);
  EXPECT_EQ(p.Lista_Widgets[4].Marco, 12);
}

}  // namespace test_comprobacion
