// The numbered messages of the editor: the main catalogue (Muestra_Mensaje)
// and the catalogue of the pickers and the widget page check
// (Muestra_Mensaje_Dialogo). A message is composed from numbered texts in the
// user-interface language and the caller's arguments, and shown through the
// platform's message box with its buttons captioned in that language.
#pragma once
#include <cstdint>
#include <string_view>

#include "MessageBoxHost.h"

namespace pic {

// What showing a message needs from its caller.
struct ContextoMensajes {
  px::MessageBoxHost& caja;             // shows the box and returns the button pressed
  int16_t Base_Idioma = 10000;          // user-interface language
  std::u16string_view Ruta_Documento{}; // read by message 21 only (symbol or page wording)
};

// Message 43's first argument, naming the rows left unreplaced: empty for
// symbols, these for images or for files of several kinds.
inline constexpr std::u16string_view kSinReemplazarImagenes = u"PNG";
inline constexpr std::u16string_view kSinReemplazarArchivos = u"*";

// Message 75: a packing that went on without some files (a1 the document's
// file name, a2 the packing folder, a3 the names of the files left out).
inline constexpr int16_t kMensajeEmpaquetadoParcial = 75;

// Composes message `codigo` of the main catalogue without showing it: prompt,
// style, title and button captions. A code without entry gives an empty
// prompt and title, style 0 and the single caption "Ok".
px::MessageBoxRequest Compone_Mensaje(int16_t codigo, std::u16string_view a1, std::u16string_view a2,
                                      std::u16string_view a3, int16_t base_idioma,
                                      std::u16string_view ruta_documento = {});

// The same for the dialog catalogue (only a1 is read, and only by codes 1 to 5).
px::MessageBoxRequest Compone_Mensaje_Dialogo(int16_t codigo, std::u16string_view a1, int16_t base_idioma);

// The button captions of a style in the user-interface language: Yes/No for
// styles with bit 4, Yes/No/Cancel for styles whose low bits are 3, else Ok.
void Pon_Textos_Botones(px::MessageBoxRequest& peticion, int16_t base_idioma);

// Shows a message and returns the button pressed (1 Ok, 2 Cancel, 6 Yes, 7 No).
int32_t Muestra_Mensaje(const ContextoMensajes& ctx, int16_t codigo, std::u16string_view a1 = {},
                        std::u16string_view a2 = {}, std::u16string_view a3 = {});
int32_t Muestra_Mensaje_Dialogo(const ContextoMensajes& ctx, int16_t codigo, std::u16string_view a1 = {});

// Shows a box exactly as composed (captions included) and returns its result.
int32_t Muestra_Caja_Mensaje(const ContextoMensajes& ctx, px::MessageBoxRequest peticion);

}  // namespace pic
