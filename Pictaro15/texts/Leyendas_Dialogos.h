// The words of the small dialogs of the main window (rotation angle, options,
// about box) in the user-interface language, by control name, and the
// character set their fonts take from the system's code page. The dialogs
// apply them when they load.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pic {

struct EstadoMsgFile;

// The font character set for the system's ANSI code page: 936 gives 134
// (GB2312), 1251 gives 204 (Russian), anything else 0 (ANSI). It follows the
// system, never the user-interface language. The main window uses it too.
int32_t Juego_Caracteres(int32_t pagina_codigos);

struct Leyendas_Dialogo {
  // Character set of the dialog's font and of the fonts of `Con_Juego`.
  uint8_t Juego = 0;
  // The controls whose font takes the character set; the dialog itself is
  // named by its form name.
  std::vector<std::string> Con_Juego;
  // (control, caption); the dialog's own caption under its form name.
  std::vector<std::pair<std::string, std::u16string>> Leyendas;

  // The caption of a control; empty for a control without one here.
  std::u16string Leyenda(std::string_view control) const;
};

// Rotation-angle dialog "frmRotar": frmRotar, lbAngulo, optSentido(0),
// optSentido(1), Boton(0), Boton(1).
Leyendas_Dialogo Traduce_frmRotar(int16_t base_idioma, int32_t pagina_codigos);
// Options dialog "Options": Options, Frame1 to Frame4, Label1 to Label5,
// Boton(0), Boton(1). The colour-count buttons keep "16" and "32".
Leyendas_Dialogo Traduce_Options(int16_t base_idioma, int32_t pagina_codigos);
// About box "frmAcerca": frmAcerca, Label2, Label4, Command1.
Leyendas_Dialogo Traduce_frmAcerca(int16_t base_idioma, int32_t pagina_codigos);
// Text number picker "frmMsgFile": frmMsgFile, Label2, Label3, Label4,
// Boton(0), Boton(1) and the one entry of the type list "Tipo" by TIPO_TXT
// (0 help texts, 1 user texts, any other value OEM messages).
Leyendas_Dialogo Traduce_frmMsgFile(int16_t base_idioma, int32_t pagina_codigos, int16_t TIPO_TXT);
// Symbol picker "frmDialogo": frmDialogo, Label2, Label3, Label4, Boton(0),
// Boton(1) and the one entry of the type list "Tipo".
Leyendas_Dialogo Traduce_frmDialogo(int16_t base_idioma, int32_t pagina_codigos);
// Image picker "frmDialogoPNG": frmDialogoPNG, Label2, Label3, Label4,
// Boton(0), Boton(1) and the two entries of the type list, "Tipo" (PNG) and
// "Tipo(1)" (JPEG).
Leyendas_Dialogo Traduce_frmDialogoPNG(int16_t base_idioma, int32_t pagina_codigos);
// Text entry dialog "FrmTexto": FrmTexto, Boton(0) to Boton(2), Frame1,
// Label1, Label2 (both with ":") and Label3 ("64").
Leyendas_Dialogo Traduce_FrmTexto(int16_t base_idioma, int32_t pagina_codigos);
// Value list editor "frmSimbolos" by kind: 1 texts, 2 symbols, 3 images give
// "Tag" ("1", "2" or "3"), frmSimbolos, Label2(0) to Label2(2) (each with
// one blank appended), Label4, Boton(2) and Boton(3); kind 1 also reads the
// text file again when it changed (`msgfile`). Any other kind gives the
// common captions Label3, Label5, Boton(0) and Boton(1).
Leyendas_Dialogo Traduce_frmSimbolos(int16_t base_idioma, int32_t pagina_codigos, int16_t tipo, EstadoMsgFile& msgfile);

// Text-file dialog "frmConvertirT": frmConvertirT, Label1(0) to Label1(3),
// Opt_tipo(0), Opt_tipo(1), Boton(0) to Boton(4).
Leyendas_Dialogo Traduce_frmConvertirT(int16_t base_idioma, int32_t pagina_codigos);
// Rename dialog of the packing "frmRenombraTextFile": frmRenombraTextFile,
// Frame1, Boton(0), Boton(1) (Text1 is emptied by the dialog, which also
// captions the packing notice).
Leyendas_Dialogo Traduce_frmRenombraTextFile(int16_t base_idioma, int32_t pagina_codigos);

// Resolve dialog of the packing "frmReemplazarEMP": frmReemplazarEMP, Label1,
// the list's columns "Lista(1)" to "Lista(3)", Boton(0) to Boton(3).
Leyendas_Dialogo Traduce_frmReemplazarEMP(int16_t base_idioma, int32_t pagina_codigos);

}  // namespace pic
