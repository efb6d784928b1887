// The real main window offscreen over temporary folders, with a scripted
// file dialog, import and desktop, and files written by the codecs: the
// fixture of the document tests (new, open, save).
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "Programa_Principal.h"
#include "documents/Documentos.h"
#include "px15/Px15.h"
#include "wgd15/Wgd15.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::prueba {

// The dialog, the import and the desktop, scripted.
struct Apertura_Guion : Servicios_Apertura {
  std::deque<std::optional<Respuesta_Dialogo>> respuestas;
  std::vector<Peticion_Dialogo> dialogos;
  int16_t resultado_dxf = 0;
  std::u16string informe_dxf;
  bool dxf_real = false;  // the real import instead of the scripted result
  std::vector<std::u16string> conversiones;
  bool abre = true;
  bool borra = true;
  std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo& p) override {
    dialogos.push_back(p);
    if (respuestas.empty()) return std::nullopt;
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  int16_t Importa_DXF(Aplicacion& app, const fs::path& ruta, std::u16string& informe) override {
    if (dxf_real) return Servicios_Apertura::Importa_DXF(app, ruta, informe);
    informe = informe_dxf;
    return resultado_dxf;
  }
  void Convertir_Textos(std::u16string_view a, std::u16string_view b, std::u16string_view c) override {
    conversiones = {std::u16string(a), std::u16string(b), std::u16string(c)};
  }
  bool Abre_Con_Programa(const fs::path&) override { return abre; }
  bool Borra_Archivo(const fs::path& r) override { return borra && Servicios_Apertura::Borra_Archivo(r); }
};

// A canvas editing with a drawing pending on the page canvas.
struct Dibujo_Pendiente_Registro : Edicion_Lienzo_Provisional {
  std::vector<std::string>* registro = nullptr;
  bool pendiente = true;
  bool Dibujo_Pendiente(Clase_Lienzo c) const override { return pendiente && c == Clase_Lienzo::PicPAN; }
  void MouseUp(Lienzo&, int16_t b, int16_t s, float x, float y) override {
    registro->push_back("MouseUp " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(int(x)) +
                        "," + std::to_string(int(y)));
    pendiente = false;
  }
};

struct Caja_Registro : px::MessageBoxHost {
  px::ScriptedMessageBox* caja;
  std::vector<std::string>* registro;
  int32_t show(const px::MessageBoxRequest& r) override {
    registro->push_back("message");
    return caja->show(r);
  }
};

struct Prueba_Doc {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Apertura_Guion apertura;
  std::vector<std::string> comandos;
  std::unique_ptr<Programa_Principal> p;

  fs::path docs() const { return tmp.ruta / "docs"; }

  // `guardado_simulado`: mnuGuardar and Guarda_archivo only record their runs.
  // `archivo_miniatura`: the PNG file a thumbnail run is told to write.
  explicit Prueba_Doc(std::vector<std::string> args = std::vector<std::string>{}, bool miniatura = false,
                      bool guardado_simulado = true,
                      std::optional<fs::path> archivo_miniatura = std::nullopt) {
    fs::create_directories(tmp.ruta / "prog");
    fs::create_directories(docs());
    Entorno e;
    e.Carpeta_Programa = tmp.ruta / "prog";
    e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    e.Archivo_Miniatura = std::move(archivo_miniatura);
    Linea_Comandos l = Lee_Argumentos(args);
    if (miniatura) l.modo = std::u16string(kModoMiniatura);
    p = std::make_unique<Programa_Principal>(e, l, &caja);
    p->Pon_Servicios_Apertura(&apertura);
    if (guardado_simulado)
      for (const char* n : {"mnuGuardar", "Guarda_archivo"})
        p->app().Comandos.Registra(n, [this, n] { comandos.emplace_back(n); });
    p->Load();
  }
  ~Prueba_Doc() { p->Pon_Servicios_Apertura(nullptr); }
  Aplicacion& app() { return p->app(); }
  QString Titulo() { return p->ventana().windowTitle(); }
};

// A page or symbol file written by the page codec: `n` lines, 16 or 32 colours.
inline fs::path Escribe_Pagina(const fs::path& ruta, int n, int16_t modelo = 0, const char* tipo = "PAN") {
  std::vector<Registro_Entidad> r(static_cast<size_t>(n) + 1, Registro_Entidad{});
  for (int i = 1; i <= n; ++i) {
    Registro_Entidad& e = r[static_cast<size_t>(i)];
    e.Tipo = 1;
    e.Grupo = px15::Grupo_Propio;
    e.Color = 0xFFFFFF;
    e.Puntos[0] = {static_cast<int16_t>(10 + i % 300), 20};
    e.Puntos[1] = {static_cast<int16_t>(100 + i % 300), static_cast<int16_t>(200 - i % 100)};
  }
  Registro_Pagina_PAN pag{};
  pag.Color_Fondo = 0x000080;
  fs::create_directories(ruta.parent_path());
  int16_t cuenta = static_cast<int16_t>(n);
  EXPECT_EQ(Codifica_Pantalla(ruta.c_str(), tipo, r.data() + 1, &cuenta, &pag, 0, &modelo), 1) << ruta;
  return ruta;
}

// A widget page written by the widget codec.
inline fs::path Escribe_WGD(const fs::path& ruta, std::vector<Registro_Widget> widgets) {
  Registro_Widget pag{};
  int32_t cuenta = static_cast<int32_t>(widgets.size());
  int16_t modelo = 0;
  EXPECT_LE(Codifica_WGD(ruta.c_str(), "WGD", widgets.data(), &cuenta, &pag, &modelo), 2) << ruta;
  for (auto& w : widgets) Libera_Textos(w);
  return ruta;
}

inline std::u16string U(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

inline Registro_Widget Widget(int32_t tipo, int16_t id) {
  Registro_Widget w{};
  w.Tipo = tipo;
  w.ID = id;
  w.SX = 40;
  w.SY = 20;
  w.X = 10 * id;
  w.Y = 10;
  return w;
}

}  // namespace pic::prueba
