// A widget grid with its event handlers over a widget page: recording
// services (document flag, menus, redraw, undo, help list) and the fill's
// help reload sent to the handlers, as in the main window.
#pragma once
#include <gtest/gtest.h>

#include "Banco_WGT.h"
#include "properties/Eventos_WGT.h"

namespace pic::prueba_wgt {

using zkprop::Variant;

struct Servicios_Edicion : Servicios_Rejilla_WGT {
  Strings registro;
  const Pagina_Widgets* pagina = nullptr;
  void Documento_Modificado() override { registro.push_back("documento"); }
  void Actualiza_Menus() override { registro.push_back("menus"); }
  void Dibuja_WGD() override {
    registro.push_back("dibuja " + std::to_string(pagina ? pagina->Registro_Pagina_WGD.BColor : 0));
  }
  void Guarda_Deshacer() override { registro.push_back("deshacer"); }
  void Muestra_Textos_Ayuda(const Lista_Ayuda_WGT&) override { registro.push_back("ayuda"); }
  int Cuenta(const std::string& que) const {
    int n = 0;
    for (const auto& r : registro) n += r.rfind(que, 0) == 0;
    return n;
  }
};

struct Paleta_Nula : Servicios_Paleta_PAN {
  bool Paleta_Visible() override { return false; }
  void Muestra_Paleta(bool) override {}
  void Encola_Click_Editor(const zkprop::CPropertyRef&) override {}
  void Pon_Contexto_Foco(int16_t) override {}
  bool Dibujo_Pendiente() override { return false; }
  bool Cruz_Borrada() override { return true; }
  Punto16 Posicion_Cursor() override { return {}; }
  void Suelta_Boton_Derecho(Punto16) override {}
};

// The fill's help reload goes to the listener, as in the main window.
struct Recarga : Servicios_Propiedades_WGT {
  Eventos_Rejilla_WGT* ev = nullptr;
  void Carga_Textos_Ayuda() override {
    if (ev) ev->Carga_Textos_Ayuda();
  }
};

struct Aplicacion_WGT : ::testing::Test {
  Banco_WGT b;
  TablaTextosCNC ayuda{1, 255};
  Estado_Propiedades_PAN pan;
  Servicios_Edicion s;
  Paleta_Nula paleta;
  Recarga recarga;
  Contexto_Propiedades_WGT ctx{b.rejilla, b.pagina, b.lista, b.paleta, b.base, b.estado, &b.leyenda, &recarga};
  Eventos_Rejilla_WGT ev{Contexto_Eventos_WGT{ctx, b.pagina, pan, ayuda, s, paleta}};

  void SetUp() override {
    s.pagina = &b.pagina;
    recarga.ev = &ev;
    b.relevo.destino = &ev;
  }
  void Rellena() {
    Gestiona_Propiedades_WGT(ctx);
    s.registro.clear();
    b.leyenda.leyendas.clear();
  }
  void Pon(std::u16string_view clave, const Variant& v) {
    const auto f = b.Fila(clave);
    ASSERT_TRUE(f) << U8(clave);
    f->SetValue(v);
  }
  int Rellenos() const { return static_cast<int>(b.leyenda.leyendas.size()); }
};

}  // namespace pic::prueba_wgt
