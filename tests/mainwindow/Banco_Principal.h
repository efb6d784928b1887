// A fresh application over temporary folders, with recording stand-ins of
// the main window's controls, the neighbours and the locale.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Aplicacion.h"

namespace pic::prueba {

namespace fs = std::filesystem;

// Owns a unique folder under /tmp for one test and deletes it with all its contents when the test
// object goes away.
struct Carpeta_Temporal {
  fs::path ruta;
  Carpeta_Temporal() {
    char nombre[] = "/tmp/px_mainwindowXXXXXX";
    // mkdtemp replaces the XXXXXX of the local buffer in place and returns that buffer; the path
    // copies it before the buffer goes out of scope.
    ruta = ::mkdtemp(nombre);
  }
  // The error_code overloads report failures through ec instead of throwing, so a folder that
  // cannot be cleaned is left behind and the destructor does not throw.
  ~Carpeta_Temporal() {
    std::error_code ec;
    // Read-only entries left by a test must not keep the folder.
    for (auto it = fs::recursive_directory_iterator(ruta, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Runs after the permission pass, so entries under folders a test made read-only can still be
    // unlinked.
    fs::remove_all(ruta, ec);
  }
};

// The folders of a program run inside a temporary folder: "prog" for the
// program and its data, "config.ini" for the settings.
inline Entorno Entorno_Temporal(const Carpeta_Temporal& tmp) {
  fs::create_directories(tmp.ruta / "prog");
  Entorno e;
  // The program and data folders are the same folder, so anything the program creates for its data
  // lands beside it.
  e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
  e.Archivo_Ajustes = tmp.ruta / "config.ini";
  return e;
}

// Reads in binary, so CR LF pairs and NUL bytes come back unchanged; a file that cannot be opened
// yields an empty string.
inline std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates any missing parent folders first; the temporary stream is closed at the end of the
// statement, so the file is complete before the next line reads it.
inline void Escribe(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The window's controls; also the status bar's grid panels, which a test
// plugs in as `servicios().estado` when the drawing should read them.
struct Controles : Controles_Principal, Barra_Estado {
  // std::less<> allows lookups by string_view, as Menu_Marcado does, without building a
  // std::string.
  std::map<std::string, bool, std::less<>> menus;
  std::map<std::string, bool, std::less<>> marcas;
  std::map<int32_t, bool> labels_visibles;
  // Panel 2 answers Rejilla_Visible and panel 3 answers Coordenadas_Forzadas.
  bool paneles[6] = {};
  // Each call is appended, so a test sees the whole sequence of enable and disable states in
  // order.
  std::vector<bool> deshacer, rehacer;
  int32_t etiquetas = 0;
  int menus_actualizados = 0;
  int refrescos = 0;
  // The class of the canvas passed to the most recent Actualiza_Menus call.
  Clase_Lienzo ultimo_lienzo = Clase_Lienzo::Otro;
  void Habilita_Menu(std::string_view n, bool h) override { menus[std::string(n)] = h; }
  void Estado_Deshacer(bool h) override { deshacer.push_back(h); }
  void Estado_Rehacer(bool h) override { rehacer.push_back(h); }
  void Etiquetas_ID(int32_t n) override { etiquetas = n; }
  void Actualiza_Menus(Lienzo& l) override {
    ++menus_actualizados;
    ultimo_lienzo = l.clase;
  }
  void Marca_Menu(std::string_view n, bool m) override { marcas[std::string(n)] = m; }
  // A menu that was never marked reads as unmarked.
  bool Menu_Marcado(std::string_view n) const override {
    auto it = marcas.find(n);
    return it != marcas.end() && it->second;
  }
  void Habilita_Panel(int n, bool h) override { paneles[n] = h; }
  int32_t Numero_Label_ID() const override { return etiquetas; }
  void Muestra_Label_ID(int32_t i, bool v) override { labels_visibles[i] = v; }
  void Refresca_Lienzo(Lienzo&) override { ++refrescos; }
  bool Rejilla_Visible() const override { return paneles[2]; }
  bool Coordenadas_Forzadas() const override { return paneles[3]; }
  void Texto_Coordenadas(std::u16string_view) override {}
};

// Tests set separador before Crea or before reading, so the application parses and writes numbers
// with it.
struct Regional : Configuracion_Regional {
  char16_t separador = u'.';
  char16_t Separador_Decimal() const override { return separador; }
};

// Records the calls of the neighbours in order.
struct Vecinos : Servicios_Edicion_Lienzo, Servicios_Propiedades_Entidad, Servicios_Modelo_Widgets,
                 Servicios_Edicion_Widgets {
  // One entry per call, with its arguments, so a test can compare the exact order of calls.
  std::vector<std::string> llamadas;
  void Cancela_Dibujo_Pendiente() override { llamadas.push_back("Cancela_Dibujo_Pendiente"); }
  void Gestiona_Propiedades_PAN(int16_t& t) override {
    llamadas.push_back("Gestiona_Propiedades_PAN(" + std::to_string(t) + ")");
  }
  void Configura_Paleta() override { llamadas.push_back("Configura_Paleta"); }
  void Dibuja_WGD(int16_t f) override { llamadas.push_back("Dibuja_WGD(" + std::to_string(f) + ")"); }
  void Gestiona_Propiedades_WGT() override { llamadas.push_back("Gestiona_Propiedades_WGT"); }
  bool transforma = true;  // what Gira_Seleccion and Voltea_Seleccion answer
  bool Gira_Seleccion(int16_t m, float g) override {
    llamadas.push_back("Gira_Seleccion(" + std::to_string(m) + "," + std::to_string(static_cast<int>(g)) + ")");
    return transforma;
  }
  bool Voltea_Seleccion(bool h) override {
    llamadas.push_back(std::string("Voltea_Seleccion(") + (h ? "1)" : "0)"));
    return transforma;
  }
  void Borra_Seleccion() override { llamadas.push_back("Borra_Seleccion"); }
  void Alinea_Widgets(int16_t m) override { llamadas.push_back("Alinea_Widgets(" + std::to_string(m) + ")"); }
  void Iguala_Tamano_Widgets(int16_t m) override {
    llamadas.push_back("Iguala_Tamano_Widgets(" + std::to_string(m) + ")");
  }
  void Espacia_Widgets(int16_t e, int16_t m) override {
    llamadas.push_back("Espacia_Widgets(" + std::to_string(e) + "," + std::to_string(m) + ")");
  }
  void Centra_Widgets(int16_t m) override { llamadas.push_back("Centra_Widgets(" + std::to_string(m) + ")"); }
  // The stacking check: answers `autoriza` and keeps the identifiers of each
  // proposed order.
  bool autoriza = true;
  std::vector<std::pair<int16_t, std::vector<int16_t>>> propuestas;
  // Records the identifiers in list order even when the move is refused.
  bool Autoriza_Movimiento_WGD(int16_t d, const px::List1<Registro_Widget>& p) override {
    std::vector<int16_t> ids;
    for (const auto& r : p) ids.push_back(r.ID);
    propuestas.emplace_back(d, ids);
    return autoriza;
  }
};

// The page model's view of the main window, forwarding the saved flag to
// the application.
struct Ventana : Ventana_Principal {
  // Must be set before any override that reads it is called; Banco::Crea sets it.
  Aplicacion* app = nullptr;
  std::u16string Titulo_Aplicacion() const override { return app->Titulo_Aplicacion; }
  void Pone_Titulo(std::u16string_view) override {}
  void Titulo_Ventana(std::u16string_view) override {}
  std::u16string Ruta_Documento() const override { return app->Ruta_Documento; }
  void Documento_Guardado(bool g) override { app->Documento_Guardado(g); }
  bool Es_Ventana_Activa() const override { return true; }
  void Actualiza_Menus() override {}
  void OptDibujo_Click(int16_t, bool) override {}
  void Selecciona_Entidad(Lienzo&, int32_t, bool) override {}
};

// Program folder "prog", search path "bin", settings under "config"; the settings and installed
// folders are not created here, so a test can tell whether the program made them.
struct Banco {
  Carpeta_Temporal tmp;
  Controles controles;
  Regional regional;
  Vecinos vecinos;
  Ventana ventana;
  std::unique_ptr<Aplicacion> app;

  fs::path programa() const { return tmp.ruta / "prog"; }
  // Escribe creates this file's folders when a test writes it; otherwise they stay absent, which
  // the thumbnail test checks.
  fs::path ajustes() const { return tmp.ruta / "config" / "Zerbo" / "Pictaro15.ini"; }
  fs::path bin() const { return tmp.ruta / "bin"; }

  Banco() {
    fs::create_directories(programa());
    fs::create_directories(bin());
  }

  Entorno entorno() const {
    Entorno e;
    e.Carpeta_Programa = programa();
    e.Carpeta_Datos = programa();
    e.Carpeta_Instalada = tmp.ruta / "share" / "Pictaro15";
    e.Archivo_Ajustes = ajustes();
    // Only "bin" is searched, so calculator lookup sees only what the test puts there.
    e.Rutas_Busqueda = {bin()};
    return e;
  }

  // A fresh application (the settings file is read now).
  Aplicacion& Crea() {
    // The previous application is destroyed before the new one is built, so the two never coexist;
    // references returned by an earlier Crea dangle afterwards.
    app.reset();
    app = std::make_unique<Aplicacion>(entorno());
    app->Pon_Controles(&controles);
    app->Pon_Regional(&regional);
    app->Pon_Edicion_Lienzo(&vecinos);
    app->Pon_Propiedades_Entidad(&vecinos);
    app->Pon_Modelo_Widgets(&vecinos);
    app->Pon_Edicion_Widgets(&vecinos);
    // The window double reads the title and document path from the new application, so it must
    // point at it before the services use it.
    ventana.app = app.get();
    app->servicios().ventana = &ventana;
    return *app;
  }
};

}  // namespace pic::prueba
