// The widget record exchanged between the editor and the widget page codec
// library: one widget of a widget page (or the page itself), fixed binary
// layout with natural alignment. Integers are signed little-endian, Booleans
// hold 0 or -1, colours are 24-bit RGB values (red in the low byte), texts are
// 32-bit system-string handles owned by the record.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Registro_Widget {
  int32_t Align;           // text alignment: 0 left, 1 right, 2 centre
  int32_t BColor;          // background colour
  int32_t BColorAct;       // background colour in the active state
  int16_t Disabled;        // widget starts disabled (DEF pages)
  int16_t Estado;          // kind-dependent state (no value / pressed / initial state)
  int32_t FColor;          // text or foreground colour
  int32_t FColorAct;       // foreground colour in the active state
  int32_t Font;            // text size 1 to 3
  int32_t Formato;         // number format of a value widget (0 to 24)
  int16_t FormatoDecimal;  // decimal digits of a value widget
  int16_t FormatoEntero;   // integer digits of a value widget
  int32_t Grafico;         // content kind: 0 text, 1 symbol, 2 image
  int16_t Helptxt;         // help text number, 0 none
  int16_t ID;              // widget identifier, 0 none
  int32_t Marco;           // frame type
  int32_t MarcoAct;        // frame type in the active state
  int16_t Notify;          // widget sends notifications (DEF pages)
  uint32_t NImagen;        // text: image name, or ";"-list of up to 10 names
  uint32_t NImagenOn;      // text: a button's pressed image
  uint32_t NTexto;         // text: text or symbol number, or ";"-list of numbers
  uint32_t NTextoOn;       // text: a button's pressed text or symbol number
  int32_t OffsetX;         // title shadow offset x
  int32_t OffsetY;         // title shadow offset y
  int32_t X;               // left edge, absolute page units
  int32_t Y;               // top edge, absolute page units
  int16_t Padre;           // parent identifier (window, button box or page number)
  int16_t Efecto_3D;       // LED bar with relief
  int32_t Color[5];        // LED-bar zone colours, elements 1 to 4
  int16_t Color_Match;     // LED bar colour match
  int16_t Margen;          // LED-bar margin
  int32_t Tipo_Margen;     // LED-bar margin sides: 1, 2, 3
  int32_t Pos[5];          // LED-bar zone limits, elements 1 to 4
  int32_t Tipo_Barra;      // LED-bar type
  int16_t Vertical;        // LED bar runs vertically
  int32_t SX;              // width in page units
  int32_t SY;              // height in page units
  int32_t ColorSombra;     // title shadow colour; list cursor colour
  int16_t Seleccionado;    // selected in the editor
  int16_t Tabstop;         // widget in the keyboard focus order (DEF pages)
  uint32_t Tag;            // text: free text of up to 30 characters
  uint32_t Texto;          // text: title / static / released button text
  uint32_t TxtOn;          // text: a button's pressed text
  int32_t Tipo;            // widget kind 1 to 11 (0: select tool in the template)
  int16_t Transp;          // transparent background
} Registro_Widget;

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#define WGD15_CHECK(off, field) static_assert(offsetof(Registro_Widget, field) == off, #field)
static_assert(sizeof(Registro_Widget) == 184, "Registro_Widget must be 184 bytes");
WGD15_CHECK(0, Align);
WGD15_CHECK(4, BColor);
WGD15_CHECK(8, BColorAct);
WGD15_CHECK(12, Disabled);
WGD15_CHECK(14, Estado);
WGD15_CHECK(16, FColor);
WGD15_CHECK(20, FColorAct);
WGD15_CHECK(24, Font);
WGD15_CHECK(28, Formato);
WGD15_CHECK(32, FormatoDecimal);
WGD15_CHECK(34, FormatoEntero);
WGD15_CHECK(36, Grafico);
WGD15_CHECK(40, Helptxt);
WGD15_CHECK(42, ID);
WGD15_CHECK(44, Marco);
WGD15_CHECK(48, MarcoAct);
WGD15_CHECK(52, Notify);
WGD15_CHECK(56, NImagen);
WGD15_CHECK(60, NImagenOn);
WGD15_CHECK(64, NTexto);
WGD15_CHECK(68, NTextoOn);
WGD15_CHECK(72, OffsetX);
WGD15_CHECK(76, OffsetY);
WGD15_CHECK(80, X);
WGD15_CHECK(84, Y);
WGD15_CHECK(88, Padre);
WGD15_CHECK(90, Efecto_3D);
WGD15_CHECK(92, Color);
WGD15_CHECK(112, Color_Match);
WGD15_CHECK(114, Margen);
WGD15_CHECK(116, Tipo_Margen);
WGD15_CHECK(120, Pos);
WGD15_CHECK(140, Tipo_Barra);
WGD15_CHECK(144, Vertical);
WGD15_CHECK(148, SX);
WGD15_CHECK(152, SY);
WGD15_CHECK(156, ColorSombra);
WGD15_CHECK(160, Seleccionado);
WGD15_CHECK(162, Tabstop);
WGD15_CHECK(164, Tag);
WGD15_CHECK(168, Texto);
WGD15_CHECK(172, TxtOn);
WGD15_CHECK(176, Tipo);
WGD15_CHECK(180, Transp);
#undef WGD15_CHECK
#endif
