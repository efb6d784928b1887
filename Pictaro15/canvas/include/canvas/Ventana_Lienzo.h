// What the page canvas editing needs of the main window beyond
// `Ventana_Principal`: status panel 1, the coordinate boxes, canvas refresh,
// undo, the property grid, the palette popup, the dialogs and popups it opens,
// the tool buttons and the long-press timer. Every member does nothing by
// default, so a stand-in overrides only what it serves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/Lienzo.h"

namespace pic {

// One item of the tool buttons' variant popup.
struct Item_Variante {
  std::u16string Texto;
  const char* Icono = "";
};

// The variant popup of a paired tool button: the outline item, the filled
// item and which of them is the default (shown bold).
struct Menu_Variantes {
  int16_t Boton = -1;
  Item_Variante H1;
  Item_Variante H2;
  bool Defecto_H2 = false;
};

// Answer of the polyline popup.
enum class Respuesta_Poli { Ninguna, Terminar, Cerrar };

class Ventana_Lienzo {
 public:
  virtual ~Ventana_Lienzo() = default;

  // Status panel 1.
  virtual void Texto_Panel1(std::u16string_view texto) { (void)texto; }
  // The coordinate box LbPos(i), i 0 (X) or 1 (Y), repainted at once.
  virtual void Texto_LbPos(int i, std::u16string_view texto) {
    (void)i;
    (void)texto;
  }
  // Shows the canvas's raster on its window.
  virtual void Refresca(Lienzo& lienzo) { (void)lienzo; }
  // Records an undo snapshot.
  virtual void Guarda_Deshacer(bool Ini, bool abrir) {
    (void)Ini;
    (void)abrir;
  }
  // Fills the page grid (-1 the page's rows; else the selection's kind, written back).
  virtual void Gestiona_Propiedades_PAN(int16_t& tipo) { (void)tipo; }
  // Repaints the page property grid.
  virtual void Refresca_VProp() {}
  // Shows or hides the palette popup.
  virtual void Muestra_Paleta(bool visible) { (void)visible; }
  // The focus context of the main window (2 page canvas, 4 widget canvas).
  virtual void Contexto_Foco(int16_t contexto) { (void)contexto; }
  // Opens help page n.
  virtual void Muestra_Ayuda(int16_t n) { (void)n; }
  // The symbol picker: true when a symbol was chosen (it is then in
  // Lista_Simbolo and Copia_Simbolo); false when the choice was cancelled or
  // failed, in which case the picker has already chosen the select tool.
  virtual bool Insertar_simbolo() { return false; }
  // The text-entry dialog: the text typed, already in the CNC character set,
  // or nothing when cancelled.
  virtual std::optional<std::u16string> FrmTexto() { return std::nullopt; }
  // The canvas popup menu at canvas point (x, y) of the page canvas.
  virtual void Menu_Emergente_PAN(float x, float y) {
    (void)x;
    (void)y;
  }
  // The polyline popup at canvas point (x, y).
  virtual Respuesta_Poli Menu_Poli(float x, float y) {
    (void)x;
    (void)y;
    return Respuesta_Poli::Ninguna;
  }
  // The variant popup beside tool button m.Boton; answers 1 (outline),
  // 2 (filled) or 0 (dismissed).
  virtual int Menu_Herramientas(const Menu_Variantes& m) {
    (void)m;
    return 0;
  }
  // Shows tool button i chosen, without running the tool choice again.
  virtual void Marca_Boton(int16_t i) { (void)i; }
  // Shows or hides tool button i (the two buttons of a pair share one place).
  virtual void Muestra_Boton(int16_t i, bool visible) {
    (void)i;
    (void)visible;
  }
  // Starts or stops the 200 ms long-press timer of the tool buttons.
  virtual void Temporizador(bool activo) { (void)activo; }
  // Gives the page canvas the focus when it is enabled.
  virtual void Foco_PicPAN() {}
  // Redraws the whole widget page on the widget canvas.
  virtual void Dibuja_WGD(int16_t flag) { (void)flag; }

  // ---- The widget canvas's side ---------------------------------------------
  // The widget canvas's button release, codes as the page canvas's; button 2
  // ends the widget drawing in progress.
  virtual void PicDWG_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  // Presses widget-tool button i (0: the widget select tool).
  virtual void OptWidget(int16_t i) { (void)i; }
  // Deletes the selected widgets, ending like every edit.
  virtual void Borra_Widgets_Seleccionados() {}
  // Moves the selected widgets by the pointer's displacement from
  // Inicio_Arrastre, (x, y) in widget canvas units.
  virtual void Mueve_Widgets_Seleccionados(float x, float y) { (void)x, (void)y; }
  // Rebuilds the widget grid for the current selection.
  virtual void Gestiona_Propiedades_WGT() {}
  // Whether the palette frame of the page grid's colour editor is shown.
  virtual bool Paleta_Visible() const { return false; }
};

}  // namespace pic
