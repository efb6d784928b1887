#include <gtest/gtest.h>

#include <deque>

#include "widgets/Comprobacion_WGD.h"

using namespace pic;

namespace {

struct Mensajes_Guionados : MensajesWidget {
  std::vector<int32_t> mostrados;
  std::deque<int32_t> respuestas;
  int32_t Muestra_Mensaje_Dialogo(int32_t codigo, const std::u16string&) override {
    mostrados.push_back(codigo);
    if (respuestas.empty()) return kRespuestaSi;
    const int32_t r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

struct W {
  int32_t tipo;
  int16_t id, padre;
};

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
      {"repeated id, No stops", {{W_VALOR, 4, 0}, {W_VALOR, 4, 0}}, {kRespuestaNo}, {10}, false},
      {"ids 0 and below are not checked", {{W_TITULO, 0, 0}, {W_TITULO, 0, 0}, {W_ESTATICO, -1, 0}, {W_ESTATICO, -1, 0}},
       {}, {}, true},
      {"empty box then orphan button", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {}, {12, 11}, true},
      {"No at the empty box stops", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {kRespuestaNo}, {12}, false},
      {"No at the orphan stops", {{W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 9}}, {kRespuestaSi, kRespuestaNo}, {12, 11}, false},
      {"second box with the same id is empty", {{W_CAJA_BOTONES, 5, 0}, {W_CAJA_BOTONES, 5, 0}, {W_BOTON, 1, 5}}, {},
       {10, 12}, true},
      {"button with parent 0 is not checked", {{W_BOTON, 1, 0}}, {}, {}, true},
      {"order 10, 12, 11", {{W_BOTON, 7, 3}, {W_CAJA_BOTONES, 6, 0}, {W_VALOR, 7, 0}}, {}, {10, 12, 11}, true},
  };
  for (const Caso& c : casos) {
    Pagina_Widgets p = Pagina(c.widgets);
    Mensajes_Guionados m;
    m.respuestas.assign(c.respuestas.begin(), c.respuestas.end());
    EXPECT_EQ(Comprueba_IDs_WGD(p, m), c.sigue) << c.nombre;
    EXPECT_EQ(m.mostrados, c.mostrados) << c.nombre;
  }
}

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
