// The options, rotation-angle and about dialogs and the calculator command of
// the main window, without the windows: what the dialogs' fields show when
// they load, how typed keys and changed texts are filtered, the accept
// checks, and the command steps around each dialog. The Qt dialogs apply
// these; tests drive them directly.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ProcessLauncher.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Ayuda.h"

namespace pic {

// The about box's maker line and web address, empty by default (an empty
// address shows no link).
inline constexpr std::u16string_view kAviso_Fabricante = u"";
inline constexpr std::u16string_view kWeb_Fabricante = u"";
// The product name and version of the about box (not translated).
inline constexpr std::u16string_view kProducto_Version = u"Pictaro 15 v3.0 ";

// ---- Typed keys -----------------------------------------------------------

enum class Tecla_Dialogo { Pasa, Acepta, Descarta };

// What the dialogs' key preview does with a typed character (8 backspace,
// 13 Enter, control characters as typed): digits, backspace and the first
// character of the decimal separator pass, "-" too when `admite_menos`; Enter
// accepts; anything else is dropped. A character that would make the field
// longer than `maximo` (`longitud` is the field's length after the key, a
// selection replaced) is dropped as well.
Tecla_Dialogo Filtra_Tecla(char16_t c, char16_t separador, bool admite_menos, std::size_t longitud,
                           std::size_t maximo);

// Field lengths as typed.
inline constexpr std::size_t kMaximo_Rejilla = 3;
inline constexpr std::size_t kMaximo_Escala = 5;
inline constexpr std::size_t kMaximo_Angulo = 7;

// The text a field's change leaves: a numeric text whose value rounded to an
// integer (halves to even) is above `tope` becomes the tope; nothing when the
// text stays as it is.
std::optional<std::u16string> Limita_Texto(std::u16string_view texto, char16_t separador, int32_t tope);

// ---- Options --------------------------------------------------------------

// True when `color` is one of palette entries 0 to 15.
bool Es_color_16(const std::array<uint32_t, 32>& paleta, uint32_t color);
// True as soon as one colour of the open document (the page in page mode,
// the widget page in widget mode) is not a palette entry 0 to 15. A LED bar's
// four zone colours count too.
bool Uso_paleta_32(const Aplicacion& app);

// A scale factor with three decimals and the locale's separator ("2.000").
std::u16string Formato_Escala(float escala, char16_t separador);

// The fields of the options dialog.
struct Campos_Opciones {
  std::u16string Text1;    // grid size
  std::u16string Text2;    // scale factor
  int16_t Slider1 = 1;     // drawing-aid sensitivity 0..2
  int16_t Colores = 0;     // chosen colour button: 0 "16", 1 "32"
  bool Habilita_16 = true; // whether "16" may be chosen
  char16_t Separador = u'.';
};

// The fields at load, from the settings.
Campos_Opciones Carga_Options(const Aplicacion& app);

enum class Foco_Opciones { Ninguno, Text1, Text2 };

struct Resultado_Options {
  bool Cierra = false;
  Foco_Opciones Foco = Foco_Opciones::Ninguno;  // the field to focus when it stays open
};

// The accept button: the checks in order (grid numeric and 2..300, scale
// numeric and at least 1, a scale above 1000 becomes "1000" in the field and
// the dialog stays open); when they pass, stores the settings and sizes the
// palette for the colour count.
Resultado_Options Acepta_Options(Aplicacion& app, Campos_Opciones& campos);

// The command: ends a drawing in progress, shows the dialog (`muestra` runs
// it modally), then redraws what the new grid or colour count changes.
void Comando_Opciones(Aplicacion& app, const std::function<void()>& muestra);

// ---- Rotation angle -------------------------------------------------------

struct Resultado_Rotar {
  enum Accion { Cierra, Mensaje, Mensaje_Y_Cero } accion = Cierra;
  // The angle in degrees, anticlockwise positive, when it closes with one.
  std::optional<float> angulo;
};

// The accept button over the typed text: empty closes without an angle; not
// numeric shows message 31; a value not strictly between -360 and 360 shows
// message 31 and resets the field to "0"; else the value with two decimals,
// negated when clockwise.
Resultado_Rotar Acepta_frmRotar(std::u16string_view texto, char16_t separador, bool horario);

// The command: ends a drawing in progress, asks the angle (`dialogo` shows
// the dialog modally), and when one is given turns the selection, redraws,
// refills the page grid and records undo.
void Comando_Personalizado(Aplicacion& app, const std::function<std::optional<float>()>& dialogo);

// ---- About and calculator -------------------------------------------------

// Ends a drawing in progress and shows the about box.
void Comando_AcercaDe(Aplicacion& app, const std::function<void()>& muestra);

struct Estado_Calculadora {
  int64_t Proceso_Calculadora = 0;  // process of the last calculator started, 0 before the first
};

// Ends a drawing in progress; while the calculator started last still runs
// starts none, otherwise starts `Ruta_Calculadora`; message 32 when it could
// not be started.
void Comando_Calculadora(Aplicacion& app, Estado_Calculadora& estado, px::ProcessLauncher& lanzador);

}  // namespace pic
