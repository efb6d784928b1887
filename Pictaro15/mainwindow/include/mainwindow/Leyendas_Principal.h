// The texts of the main window besides its menus: tool tips of the drawing
// and widget tool buttons, the status-bar panels, the toolbar buttons, the
// grid column headers and the caption of an untitled document. The window
// applies them; the tables live here so that they can be read without Qt.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Leyendas_Dialogos.h"

namespace pic {

// Text numbers of the tips of the drawing-tool buttons (index 0 select, 1 to
// 15 the entity type drawn) and of the widget-tool buttons (0 select, 1 to 11
// the widget kind).
inline constexpr int32_t kTextosOptDibujo[16] = {902, 903, 904, 905, 906, 907, 908, 909,
                                                 910, 911, 912, 913, 920, 921, 922, 923};
inline constexpr int32_t kTextosOptWidget[12] = {902, 2010, 2011, 2012, 2013, 2014,
                                                 2015, 2016, 2017, 2018, 2019, 2020};

// Tip of a tool button; the empty text outside the table.
std::u16string Tip_OptDibujo(int32_t indice, int16_t base_idioma);
std::u16string Tip_OptWidget(int32_t indice, int16_t base_idioma);

// The status-bar panels, numbered from 1.
struct Panel_Estado {
  int32_t numero;
  std::string_view clave;  // empty for a panel without a key
  int32_t tip;             // text of its tool tip
  int32_t texto;           // text it shows after a language application; 0: left alone
};
inline constexpr int kPanelesEstado = 5;
std::span<const Panel_Estado> Tabla_Paneles_Estado();

// The toolbar buttons, in their order on the bar.
struct Boton_Barra {
  std::string_view clave;    // button key
  std::string_view comando;  // the menu item whose command the button runs and whose state it shares
  std::string_view icono;    // image key
  bool marcable;
};
std::span<const Boton_Barra> Tabla_Botones_Barra();
const Boton_Barra* Busca_Boton_Barra(std::string_view clave);

// Tip of a toolbar button; the empty text for an unknown key.
std::u16string Tip_Boton_Barra(std::string_view clave, int16_t base_idioma, bool modo_int);

// Grid column headers, the same on both grids.
inline constexpr int32_t kTextoCabeceraNombre = 1400;
inline constexpr int32_t kTextoCabeceraValor = 1401;

// The caption of the help-text label: the name of the "Helptxt" widget
// property followed by ":".
std::u16string Leyenda_Label1(int16_t base_idioma);

// The caption of a window showing an untitled document of `clase` ("PAN",
// "SIM", "WGD", "DEF" in any case): the application title, " -- " and the
// untitled wording of the kind; nothing after " -- " for any other kind.
std::u16string Texto_Titulo_Ventana(std::u16string_view clase, std::u16string_view titulo_aplicacion,
                                    int16_t base_idioma);

// The font character set of the windows for the system's ANSI code page is
// `Juego_Caracteres` of the texts (Leyendas_Dialogos.h). Qt fonts carry no
// character set, so the window computes it and applies nothing.

}  // namespace pic
