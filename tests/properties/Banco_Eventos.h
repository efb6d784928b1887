// The page grid with its event handlers over a page canvas: recording
// stand-ins of the main window and of the grid's services, and a scripted
// message box.
#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Banco_Propiedades.h"
#include "canvas/Controlador_Lienzo.h"
#include "MessageBoxHost.h"
#include "MsgFile.h"
#include "gdi/Canvas.h"
#include "properties/Eventos_PAN.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"

namespace pic::prueba {

// Fixed settings for the tests: the editor palette, colour mode 1, grid size 16, help sensitivity
// 1, smart selection and double cursor off, and the Spanish language base.
struct Ajustes_Prueba : Ajustes_Editor {
  Paleta_Colores paleta = px::kPaletaEditor;
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return paleta; }
  int16_t Modo_Colores() const override { return 1; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 1; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return kBaseEspanol; }
};

// Writes "saved", "unsaved" and "menus" to the shared log. registro is dereferenced without a
// check, so it must be set before those calls; the bench's constructor sets it.
struct Ventana_Registro : Ventana_Principal {
  std::vector<std::string>* registro = nullptr;
  std::u16string Titulo_Aplicacion() const override { return u"App"; }
  void Pone_Titulo(std::u16string_view) override {}
  void Titulo_Ventana(std::u16string_view) override {}
  std::u16string Ruta_Documento() const override { return u"PAN"; }
  void Documento_Guardado(bool g) override { registro->push_back(g ? "saved" : "unsaved"); }
  bool Es_Ventana_Activa() const override { return true; }
  void Actualiza_Menus() override { registro->push_back("menus"); }
  void OptDibujo_Click(int16_t, bool) override {}
  void Selecciona_Entidad(Lienzo&, int32_t, bool) override {}
};

// A picker's call as the handler made it.
struct Llamada_Selector {
  std::string selector;  // "simbolo" or "texto"
  bool Is_STATIC = false;
  bool Is_PICTARO = false;
  std::filesystem::path Ruta_Actual;
  // Stays -1 for the symbol picker, which takes no text kind.
  int16_t TIPO_TXT = -1;
  std::string Nombre;
};

// Logs undo saves, answers messages through a scripted box, records each picker call and counts
// focus saves and restores.
struct Servicios_Registro : Servicios_Rejilla_PAN {
  px::ScriptedMessageBox caja;
  std::vector<std::string>* registro = nullptr;
  Controlador_Lienzo* controlador = nullptr;
  std::filesystem::path ruta_trabajo;
  std::u16string ruta_documento = u"PAN";
  // The pickers answer these in turn ("" once they run out: cancelled).
  std::vector<std::u16string> elecciones;
  std::vector<Llamada_Selector> selectores;
  int focos = 0;        // times the focus was remembered
  int devoluciones = 0;  // times it was given back
  void Guarda_Deshacer() override { registro->push_back("undo"); }
  Controlador_Lienzo* Controlador_PAN() override { return controlador; }
  // Messages go to the scripted box with the Spanish base and the current document path, so
  // Mensaje() can read their prompts.
  ContextoMensajes Mensajes() override { return ContextoMensajes{caja, kBaseEspanol, ruta_documento}; }
  std::filesystem::path Ruta_Trabajo() override { return ruta_trabajo; }
  std::u16string Ruta_Documento() override { return ruta_documento; }
  std::u16string Selector_Simbolo(bool estatico, bool pictaro, const std::filesystem::path& ruta,
                                  std::u16string_view nombre) override {
    // Records the call first, then returns the next queued choice.
    selectores.push_back({"simbolo", estatico, pictaro, ruta, -1, U8(nombre)});
    return Eleccion();
  }
  std::u16string Selector_Texto(int16_t tipo, bool pictaro, std::u16string_view nombre) override {
    // The text picker has no static flag and no path, so those stay false and empty.
    selectores.push_back({"texto", false, pictaro, {}, tipo, U8(nombre)});
    return Eleccion();
  }
  std::function<void()> Recuerda_Foco() override {
    ++focos;
    // The returned callback counts a restore when it runs, so a test can compare focos with
    // devoluciones.
    return [this] { ++devoluciones; };
  }
  std::u16string Eleccion() {
    // Choices are taken from the front, in the order the test queued them.
    if (elecciones.empty()) return {};
    std::u16string r = elecciones.front();
    elecciones.erase(elecciones.begin());
    return r;
  }
};

// The page grid with its handlers, over a page canvas.
struct Banco_Eventos : Banco {
  // The window and the services write to this one log, so a test can see the order of their calls.
  std::vector<std::string> registro;
  Estado_Vista vista;
  Ajustes_Prueba ajustes;
  Ventana_Registro ventana;
  // Only the settings and the window are given; the other five services are null.
  Servicios servicios{&ajustes, &ventana, nullptr, nullptr, nullptr, nullptr, nullptr};
  px::gdi::Canvas canvas{641, 336};
  Lienzo pan{canvas, Clase_Lienzo::PicPAN};
  // The page canvas is passed twice, for both canvas slots of the drawing context.
  Contexto_Dibujo dibujo{modelo, vista, edicion, servicios, &pan, &pan};
  TextosCNC cnc;
  Servicios_Registro sr;
  // Members are built in declaration order, so cp and eventos must stay after the Banco members
  // and sr that they reference.
  Contexto_Propiedades_PAN cp{rejilla, modelo, edicion, tablas, paleta, base, estado, &leyenda};
  Eventos_Rejilla_PAN eventos{Contexto_Eventos_PAN{cp, dibujo, cnc, sr}};
  Ventana_Lienzo ventana_lienzo;
  Controlador_Lienzo controlador{dibujo, ventana_lienzo};

  // Connects the members once all of them exist. The relay reaches eventos only from here, because
  // the grid in Banco is built before the handlers.
  Banco_Eventos() {
    ventana.registro = &registro;
    sr.registro = &registro;
    sr.controlador = &controlador;
    relevo.destino = &eventos;
  }
  // What the grid does with a committed value: check, store, notify.
  void Edita(std::string_view clave, const zkprop::Variant& v) {
    const auto p = Fila(clave);
    // When the row is missing, ASSERT_TRUE returns from Edita before any validation.
    ASSERT_TRUE(p) << clave;
    bool cancel = false;
    eventos.ValidateValue(p, v, cancel);
    // The value is stored whatever ValidateValue leaves in cancel; the effects of validation show
    // in the log and the message box.
    p->SetValue(v);
  }
  // Counts entries that equal que exactly.
  int Cuenta(const std::string& que) const { return static_cast<int>(std::count(registro.begin(), registro.end(), que)); }
  std::string Mensaje(size_t i = 0) const { return i < sr.caja.shown.size() ? U8(sr.caja.shown[i].prompt) : "<none>"; }
};

}  // namespace pic::prueba
