/*
 * Builds the captions of each editor dialog for a language base and a code page. Each Traduce_
 * function gives Compone the dialog's control names and its rows of (control, resource number,
 * suffix). Compone looks each number up through Texto_Recurso with the base, appends the suffix
 * and fills one Leyendas_Dialogo, together with the character set chosen from the code page. Some
 * dialogs then add rows Compone cannot express: a caption picked by a kind, a fixed text or a tag.
 * Callers read a caption back by control name with Leyenda.
 */
#include "Leyendas_Dialogos.h"

#include "MsgFile.h"
#include "TextosRecurso.h"

namespace pic {

namespace {

// One caption row: the control's name, the resource number of its text, and a literal suffix
// appended to that text (for example a colon after a label).
struct Fila {
  const char* control;
  int32_t texto;
  const char16_t* sufijo;
};

// Rows are added in the order given, so for a repeated name Leyenda, which returns the first
// match, sees the earliest row. The con_juego names are stored as they are, whether or not a row
// names them. Juego holds Juego_Caracteres of the code page narrowed to 8 bits; 0, 134 and 204 all
// fit.
Leyendas_Dialogo Compone(int16_t base, int32_t pagina, std::vector<std::string> con_juego,
                         std::initializer_list<Fila> filas) {
  Leyendas_Dialogo d;
  d.Juego = static_cast<uint8_t>(Juego_Caracteres(pagina));
  d.Con_Juego = std::move(con_juego);
  for (const Fila& f : filas) d.Leyendas.emplace_back(f.control, Texto_Recurso(f.texto, base) + f.sufijo);
  return d;
}

}  // namespace

// Maps a code page to a character-set number: 936 gives 134, 1251 gives 204, and every other page,
// including 0 or a negative one, gives 0.
int32_t Juego_Caracteres(int32_t pagina_codigos) {
  switch (pagina_codigos) {
    case 936: return 134;
    case 1251: return 204;
    default: return 0;
  }
}

// Searches linearly in insertion order, and the first row whose name equals the control wins. An
// unknown name gives an empty text rather than an error, so a caller cannot tell a missing row
// from an empty caption.
std::u16string Leyendas_Dialogo::Leyenda(std::string_view control) const {
  for (const auto& [nombre, texto] : Leyendas)
    if (nombre == control) return texto;
  return {};
}

// The angle label gets a colon after its resource text. The two buttons reuse 2604 and 2605,
// numbers that the Options, frmAcerca, frmConvertirT and frmRenombraTextFile dialogs also use for
// their buttons.
Leyendas_Dialogo Traduce_frmRotar(int16_t base, int32_t pagina) {
  return Compone(base, pagina, {"frmRotar", "lbAngulo", "optSentido(0)", "optSentido(1)", "Boton(0)", "Boton(1)"},
                 {{"frmRotar", 2600, u""},
                  {"lbAngulo", 2601, u":"},
                  {"optSentido(0)", 2602, u""},
                  {"optSentido(1)", 2603, u""},
                  {"Boton(0)", 2604, u""},
                  {"Boton(1)", 2605, u""}});
}

Leyendas_Dialogo Traduce_Options(int16_t base, int32_t pagina) {
  return Compone(base, pagina,
                 {"Options", "Frame3", "Label5", "Frame1", "Label1", "Label2", "Label3", "Frame2", "Label4",
                  "Boton(0)", "Boton(1)", "Frame4"},
                 {{"Options", 2620, u""},
                  {"Frame3", 2621, u""},
                  {"Label5", 2622, u""},
                  {"Frame1", 2623, u""},
                  {"Label1", 2624, u""},
                  {"Label2", 2625, u""},
                  {"Label3", 2626, u""},
                  {"Frame2", 2627, u""},
                  {"Label4", 2628, u""},
                  {"Boton(0)", 2604, u""},
                  {"Boton(1)", 2605, u""},
                  {"Frame4", 2629, u""}});
}

Leyendas_Dialogo Traduce_frmAcerca(int16_t base, int32_t pagina) {
  return Compone(base, pagina, {"frmAcerca", "Label2", "Label4", "Command1"},
                 {{"frmAcerca", 2640, u""}, {"Label2", 2641, u""}, {"Label4", 2642, u""}, {"Command1", 2604, u""}});
}

Leyendas_Dialogo Traduce_frmMsgFile(int16_t base, int32_t pagina, int16_t TIPO_TXT) {
  Leyendas_Dialogo d = Compone(base, pagina,
                               {"frmMsgFile", "Text1(0)", "Label2", "Nombre", "Label3", "Tipo", "Label4", "Boton(0)",
                                "Boton(1)"},
                               {{"frmMsgFile", 2880, u""},
                                {"Label2", 2881, u""},
                                {"Label3", 2882, u""},
                                {"Label4", 2885, u""},
                                {"Boton(0)", 2886, u""},
                                {"Boton(1)", 2887, u""}});
  // The Tipo caption is chosen by TIPO_TXT: 0 takes text 2883 with the suffix (CO999994), 1 takes
  // 2884 with (CO999995), and any other value, negative included, takes 2888 with (OEMMSG). It is
  // appended after Compone's rows, so it is the last entry.
  const std::u16string tipo = TIPO_TXT == 0   ? Texto_Recurso(2883, base) + u" (CO999994)"
                              : TIPO_TXT == 1 ? Texto_Recurso(2884, base) + u" (CO999995)"
                                              : Texto_Recurso(2888, base) + u" (OEMMSG)";
  d.Leyendas.emplace_back("Tipo", tipo);
  return d;
}

Leyendas_Dialogo Traduce_frmDialogo(int16_t base, int32_t pagina) {
  return Compone(base, pagina,
                 {"frmDialogo", "Label1(0)", "Label2", "Nombre", "Label3", "Tipo", "Label4", "Boton(0)", "Boton(1)"},
                 {{"frmDialogo", 2850, u""},
                  {"Label2", 2851, u""},
                  {"Label3", 2852, u""},
                  {"Tipo", 2853, u""},
                  {"Label4", 2854, u""},
                  {"Boton(0)", 2855, u""},
                  {"Boton(1)", 2856, u""}});
}

Leyendas_Dialogo Traduce_frmDialogoPNG(int16_t base, int32_t pagina) {
  return Compone(base, pagina,
                 {"frmDialogoPNG", "Label1(0)", "Label2", "Nombre", "Label3", "Tipo", "Label4", "Boton(0)",
                  "Boton(1)"},
                 {{"frmDialogoPNG", 2857, u""},
                  {"Label2", 2851, u""},
                  {"Label3", 2852, u""},
                  {"Tipo", 2858, u""},
                  {"Tipo(1)", 2859, u""},
                  {"Label4", 2854, u""},
                  {"Boton(0)", 2855, u""},
                  {"Boton(1)", 2856, u""}});
}

Leyendas_Dialogo Traduce_FrmTexto(int16_t base, int32_t pagina) {
  Leyendas_Dialogo d = Compone(base, pagina,
                               {"FrmTexto", "Texto", "Boton(0)", "Boton(1)", "Boton(2)", "Label1", "Label2", "Frame1"},
                               {{"FrmTexto", 1306, u""},
                                {"Boton(0)", 1302, u""},
                                {"Boton(1)", 1303, u""},
                                {"Boton(2)", 1325, u""},
                                {"Frame1", 1324, u""},
                                {"Label1", 1304, u":"},
                                {"Label2", 1305, u":"}});
  // Label3 shows the fixed text 64 instead of a resource text, so it reads the same in every
  // language.
  d.Leyendas.emplace_back("Label3", u"64");
  return d;
}

// Boton(0) to Boton(2) all take resource 3207, so those three buttons carry the same caption.
Leyendas_Dialogo Traduce_frmConvertirT(int16_t base, int32_t pagina) {
  return Compone(base, pagina,
                 {"frmConvertirT", "Opt_tipo(0)", "Opt_tipo(1)", "Frame1(0)", "Frame1(1)", "Label1(0)", "Label1(1)",
                  "Label1(2)", "Label1(3)", "Label3", "Label4", "Label6", "comboIdioma", "Boton(0)", "Boton(1)",
                  "Boton(2)", "Boton(3)", "Boton(4)"},
                 {{"frmConvertirT", 3200, u""},
                  {"Label1(0)", 3201, u""},
                  {"Label1(1)", 3202, u""},
                  {"Label1(2)", 3203, u""},
                  {"Label1(3)", 3204, u""},
                  {"Opt_tipo(0)", 3205, u""},
                  {"Opt_tipo(1)", 3206, u""},
                  {"Boton(0)", 3207, u""},
                  {"Boton(1)", 3207, u""},
                  {"Boton(2)", 3207, u""},
                  {"Boton(3)", 2604, u""},
                  {"Boton(4)", 2605, u""}});
}

Leyendas_Dialogo Traduce_frmRenombraTextFile(int16_t base, int32_t pagina) {
  return Compone(base, pagina, {"frmRenombraTextFile", "Frame1", "Text1", "Boton(0)", "Boton(1)"},
                 {{"frmRenombraTextFile", 3100, u""},
                  {"Frame1", 3101, u""},
                  {"Boton(0)", 2604, u""},
                  {"Boton(1)", 2605, u""}});
}

Leyendas_Dialogo Traduce_frmReemplazarEMP(int16_t base, int32_t pagina) {
  return Compone(base, pagina,
                 {"frmReemplazarEMP", "Frame1", "Label1", "Lista", "Boton(0)", "Boton(1)", "Boton(2)", "Boton(3)"},
                 {{"frmReemplazarEMP", 3150, u""},
                  {"Lista(1)", 3151, u""},
                  {"Lista(2)", 3152, u""},
                  {"Lista(3)", 3153, u""},
                  {"Boton(0)", 3154, u""},
                  {"Boton(1)", 3155, u""},
                  {"Boton(2)", 3156, u""},
                  {"Boton(3)", 3157, u""},
                  {"Label1", 3158, u""}});
}

Leyendas_Dialogo Traduce_frmSimbolos(int16_t base, int32_t pagina, int16_t tipo, EstadoMsgFile& msgfile) {
  const std::vector<std::string> con_juego{"frmSimbolos", "Label1(0)", "Label1(1)", "Label1(2)", "Label2(0)",
                                           "Label2(1)",   "Label2(2)", "Label3",    "Label4",    "Label5",
                                           "Valor",       "Cantidad",  "Text1(0)",  "Text1(1)",  "Text1(2)",
                                           "Text2(0)",    "Text2(1)",  "Text2(2)",  "Boton(0)",  "Boton(1)",
                                           "Boton(2)",    "Boton(3)"};
  // A tipo outside 1..3, 0 included, gets only the four generic rows 2810 to 2813 and no Tag, and
  // it leaves msgfile untouched.
  if (tipo < 1 || tipo > 3)
    return Compone(base, pagina, con_juego,
                   {{"Label3", 2810, u""}, {"Label5", 2811, u""}, {"Boton(0)", 2812, u""}, {"Boton(1)", 2813, u""}});
  // Caption, Label2, Label4, Insert, Remove of each kind.
  static constexpr int32_t kTextos[3][5] = {{2800, 2801, 2802, 2803, 2804},
                                            {2805, 2806, 2807, 2808, 2809},
                                            {2814, 2815, 2816, 2817, 2818}};
  // Here tipo is 1..3, so tipo - 1 indexes a row of kTextos; for tipo 2 the caption is 2805 and
  // the Insert and Remove buttons get 2808 and 2809.
  const int32_t* t = kTextos[tipo - 1];
  // The three Label2 captions share one text, each followed by a space.
  Leyendas_Dialogo d = Compone(base, pagina, con_juego,
                               {{"frmSimbolos", t[0], u""},
                                {"Label2(0)", t[1], u" "},
                                {"Label2(1)", t[1], u" "},
                                {"Label2(2)", t[1], u" "},
                                {"Label4", t[2], u""},
                                {"Boton(2)", t[3], u""},
                                {"Boton(3)", t[4], u""}});
  // Tag holds the kind as a single digit character: tipo 3 gives u'0' + 3, the text "3".
  d.Leyendas.emplace_back("Tag", std::u16string(1, static_cast<char16_t>(u'0' + tipo)));
  // Only kind 1 updates the message-file state, and it does so after the captions are built.
  if (tipo == 1) Actualiza_MsgFile(msgfile);
  return d;
}

}  // namespace pic
