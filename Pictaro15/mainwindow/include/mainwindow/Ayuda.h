// The editor's help: the topic ids, the tables that map what is selected to
// a topic, the choice of the context topic from what has the focus, and the
// opening of a topic's page through the desktop. No Qt: the window reads its
// controls into `Lectura_Ayuda` and hands them here.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "HelpOpener.h"
#include "mainwindow/Interfaces.h"

namespace pic {

class Aplicacion;
class Modelo_Pagina;
class Pagina_Widgets;

// ---- Topics -----------------------------------------------------------------

inline constexpr int32_t kTema_General = 100;
inline constexpr int32_t kTema_Simbolo = 600;
inline constexpr int32_t kTema_Texto = 610;          // also the text-entry dialog
inline constexpr int32_t kTema_Rotar = 700;          // rotation-angle dialog
inline constexpr int32_t kTema_Opciones = 701;       // options dialog
inline constexpr int32_t kTema_Empaquetado = 702;    // the packing dialogs
inline constexpr int32_t kTema_Archivo_Textos = 800; // the text-file dialog

// The topics that do not come from a table: the general one, the inserted
// symbol's and those the dialogs open on F1.
std::span<const int32_t> Temas_Fijos();

// One row of a topic table.
struct Tema_Numero {
  int16_t valor;  // entity type or widget kind
  int32_t tema;
};
struct Tema_Clave {
  std::u16string_view clave;  // grid row key
  int32_t tema;
};

std::span<const Tema_Numero> Tabla_Ayuda_Entidad();
std::span<const Tema_Numero> Tabla_Ayuda_Widget();
std::span<const Tema_Clave> Tabla_Ayuda_Propiedad_PAN();
std::span<const Tema_Clave> Tabla_Ayuda_Propiedad_WGT();

// A value or key in its table, 0 for anything else (keys compare exactly).
int32_t Contexto_Ayuda_Entidad(int16_t tipo);
int32_t Contexto_Ayuda_Widget(int16_t tipo);
int32_t Contexto_Ayuda_Propiedad_PAN(std::u16string_view clave);
int32_t Contexto_Ayuda_Propiedad_WGT(std::u16string_view clave);

// ---- The context topic ------------------------------------------------------

// What the topic choice reads of the window.
struct Lectura_Ayuda {
  int16_t Contexto_Foco = 0;
  // The keys of the rows selected in the page grid and in the widget grid;
  // nothing when no row is selected.
  std::optional<std::u16string> Clave_PAN;
  std::optional<std::u16string> Clave_WGT;
  // The caption of the property pane's title.
  std::u16string Leyenda_Propiedades;
};

// The topic for the focus and selection (never 0: the general topic stands
// for a context that gives none).
int32_t Tema_Ayuda(bool general, const Lectura_Ayuda& lectura, int16_t base_idioma, const Modelo_Pagina& modelo,
                   const Pagina_Widgets& widgets);

// The context help: the topic chosen, then opened through app.Ayuda().
void Muestra_Ayuda(Aplicacion& app, bool general, const Lectura_Ayuda& lectura);

// ---- Opening ------------------------------------------------------------------

// The file that opens topic `tema` in the language of `base_idioma`: the
// language's page folder (text 2650 without ".chm", under "Help/") beside
// the program, else in the installed data folder, its page "<tema>.html"
// or, missing that, its "100.html"; without such a page the help file
// `ruta_ayuda` itself when it exists; nothing otherwise.
std::optional<std::filesystem::path> Archivo_Tema_Ayuda(const std::filesystem::path& carpeta_programa,
                                                        const std::filesystem::path& carpeta_instalada,
                                                        const std::filesystem::path& ruta_ayuda,
                                                        int16_t base_idioma, int32_t tema);

// The help as the application uses it: opens a topic's file with the
// desktop, message 33 when there is none or the desktop refuses it, and
// Aplicacion::Ventana_Ayuda set to the outcome.
class Ayuda_Principal final : public Servicios_Ayuda {
 public:
  Ayuda_Principal(Aplicacion& app, px::HelpOpener& abridor) : app_(app), abridor_(abridor) {}
  void Ayuda_Tema(int32_t tema) override;

 private:
  Aplicacion& app_;
  px::HelpOpener& abridor_;
};

}  // namespace pic
