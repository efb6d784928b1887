// What the main window's core calls outside itself: the canvas editing, the
// entity properties, the widget drawing and editing, the main window's own
// controls and the system locale. Each is a small interface whose members do
// nothing by default, so a stand-in overrides only what it serves; the Qt
// main window and the subsystems plug in real ones, tests recording ones.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "List1.h"
#include "page/Servicios_Documentos.h"
#include "render/Lienzo.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

class Controlador_Lienzo;

// Services of the page canvas editing (and the widget canvas's pending work).
class Servicios_Edicion_Lienzo {
 public:
  virtual ~Servicios_Edicion_Lienzo() = default;
  // Ends a drawing or placement in progress on either canvas as a right-button
  // release at the canvas's last pointer position does; nothing when none is
  // pending.
  virtual void Cancela_Dibujo_Pendiente() {}
  // The page canvas's controller (the page grid closes a polyline through
  // it); none without a canvas editing.
  virtual Controlador_Lienzo* Controlador_PAN() { return nullptr; }
  // A drawing or placement is in progress on the canvas of that class.
  virtual bool Dibujo_Pendiente(Clase_Lienzo clase) const {
    (void)clase;
    return false;
  }
  // The canvas's button release: button 1 left, 2 right; shift mask 1 Shift,
  // 2 Ctrl, 4 Alt; (x, y) in the canvas's scale.
  virtual void MouseUp(Lienzo& lienzo, int16_t boton, int16_t shift, float x, float y) {
    (void)lienzo, (void)boton, (void)shift, (void)x, (void)y;
  }
  // The drawing-tool choice (0 select .. 15), then button 0 shown chosen when
  // `marca_boton` is set.
  virtual void OptDibujo_Click(int16_t herramienta, bool marca_boton) { (void)herramienta, (void)marca_boton; }
  // Draws the selection handles of entity `indice` (of the whole inserted
  // symbol it ends with `simbolo_entero`).
  virtual void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) {
    (void)lienzo, (void)indice, (void)simbolo_entero;
  }
  // The canvas joins or leaves the pointer enter and leave notices.
  virtual void Registra_Flash(Lienzo& lienzo) { (void)lienzo; }
  virtual void Retira_Flash(Lienzo& lienzo) { (void)lienzo; }
  // The drawing-tool button held down (-1: none).
  virtual void Boton_Herramienta_Pulsado(int16_t boton) { (void)boton; }
  virtual int16_t Boton_Herramienta_Pulsado() const { return -1; }
  // A new drawing first clears the selection.
  virtual void Quitar_Seleccion_Al_Dibujar(bool quitar) { (void)quitar; }
  virtual bool Quitar_Seleccion_Al_Dibujar() const { return false; }
  // Scales (modes 1 up, 2 down), rotates (3 half turn, 4 quarter clockwise,
  // 5 quarter anticlockwise, 6 by `angulo` degrees) or mirrors (horizontal:
  // left to right) the selected entities about the centre of their extent.
  // Neither redraws nor records undo. False when the result would not fit
  // the page's coordinates: then nothing was changed.
  virtual bool Gira_Seleccion(int16_t modo, float angulo) { (void)modo, (void)angulo; return true; }
  virtual bool Voltea_Seleccion(bool horizontal) { (void)horizontal; return true; }
  // Deletes the selected entities and ends like every edit (redraw, menus,
  // page grid, undo).
  virtual void Borra_Seleccion() {}
  // Clears the selection of the active canvas (marks, list, status panel 1),
  // redraws it and refreshes the menus.
  virtual void Retira_Seleccion() {}
};

// Services of the entity properties (the page grid and the palette popup).
class Servicios_Propiedades_Entidad {
 public:
  virtual ~Servicios_Propiedades_Entidad() = default;
  // -1 fills the page grid with the page's own rows; any other value with the
  // rows of the selected entities' kind, written back into `tipo`.
  virtual void Gestiona_Propiedades_PAN(int16_t& tipo) { (void)tipo; }
  // Fills the widget grid with the rows shared by the selected widgets, or
  // with the widget page's own rows without a selection.
  virtual void Gestiona_Propiedades_WGT() {}
  // Sizes the palette popup for 16 or 32 colours and writes the colour count
  // into status panel 5.
  virtual void Configura_Paleta() {}
  // Hides the palette popup (a top-level menu opened, a canvas or tool button
  // pressed, Escape).
  virtual void Oculta_Paleta() {}
};

// Services of the widget model's drawing.
class Servicios_Modelo_Widgets {
 public:
  virtual ~Servicios_Modelo_Widgets() = default;
  // Redraws the whole widget page on the widget canvas; the flag decides the
  // drawing mode left (0 after edits).
  virtual void Dibuja_WGD(int16_t flag) { (void)flag; }
  // Layout of the selected widgets, each ending like every edit: align
  // (1 left .. 6 bottom), same size (1 width, 2 height, 3 both), spacing
  // (axis 1 horizontal, 2 vertical; mode 1 equal, 2 increase, 3 decrease,
  // 4 remove) and centre in the page (1 horizontally, 2 vertically).
  virtual void Alinea_Widgets(int16_t modo) { (void)modo; }
  virtual void Iguala_Tamano_Widgets(int16_t modo) { (void)modo; }
  virtual void Espacia_Widgets(int16_t eje, int16_t modo) { (void)eje, (void)modo; }
  virtual void Centra_Widgets(int16_t modo) { (void)modo; }
};

// Services of the widget page editing.
class Servicios_Edicion_Widgets {
 public:
  virtual ~Servicios_Edicion_Widgets() = default;
  // Fills the widget grid with the properties common to the selected widgets,
  // or with the page's own rows when nothing is selected.
  virtual void Gestiona_Propiedades_WGT() {}
  // The widget-tool choice (0 select, 1 to 11 the widget kind).
  virtual void OptWidget_Click(int16_t indice) { (void)indice; }
  // The widget canvas's button release (codes as the page canvas's): button 2
  // ends the widget drawing in progress.
  virtual void MouseUp(int16_t boton, int16_t shift, float x, float y) { (void)boton, (void)shift, (void)x, (void)y; }
  // Moves the selected widgets by the pointer's displacement from
  // Inicio_Arrastre, (x, y) in widget canvas units.
  virtual void Mueve_Widgets_Seleccionados(float x, float y) { (void)x, (void)y; }
  // Whether the widget list may take the proposed stacking order (1 selection
  // to the front, 2 to the back); a refusal is reported to the user here.
  // Every order is allowed until the widget editing checks it.
  virtual bool Autoriza_Movimiento_WGD(int16_t direccion, const px::List1<Registro_Widget>& propuesta) {
    (void)direccion, (void)propuesta;
    return true;
  }
};

// The main window's controls as the core sets them.
class Controles_Principal {
 public:
  virtual ~Controles_Principal() = default;
  // Enables or disables a menu item by name ("mnuAbrirDxf", "mnuCalculadora").
  virtual void Habilita_Menu(std::string_view nombre, bool habilitado) {
    (void)nombre;
    (void)habilitado;
  }
  // The undo and redo states: menu item and toolbar button together.
  virtual void Estado_Deshacer(bool habilitado) { (void)habilitado; }
  virtual void Estado_Rehacer(bool habilitado) { (void)habilitado; }
  // Keeps identifier labels 1..n of the widget canvas loaded (label 0 always
  // stays): loads the missing ones, unloads those above n.
  virtual void Etiquetas_ID(int32_t n) { (void)n; }
  // Refreshes menus, toolbar and popups for the canvas.
  virtual void Actualiza_Menus(Lienzo& lienzo) { (void)lienzo; }
  // The check mark of a menu item, with the toolbar button that runs it.
  virtual void Marca_Menu(std::string_view nombre, bool marcado) { (void)nombre, (void)marcado; }
  virtual bool Menu_Marcado(std::string_view nombre) const {
    (void)nombre;
    return false;
  }
  // The enabled state of status panel 2 (grid) or 3 (forced coordinates).
  virtual void Habilita_Panel(int numero, bool habilitado) { (void)numero, (void)habilitado; }
  // The highest identifier label loaded, and showing or hiding label i.
  virtual int32_t Numero_Label_ID() const { return 0; }
  virtual void Muestra_Label_ID(int32_t i, bool visible) { (void)i, (void)visible; }
  // Captions label i and places its top-left corner at (izquierda, arriba)
  // of the widget canvas's coordinates (which scroll with the page).
  virtual void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) {
    (void)i, (void)leyenda, (void)izquierda, (void)arriba;
  }
  // Shows the canvas's raster on its window.
  virtual void Refresca_Lienzo(Lienzo& lienzo) { (void)lienzo; }
  // The text of status panel 1.
  virtual void Texto_Panel1(std::u16string_view texto) { (void)texto; }
  // The text of the packing notice (lblMsg), painted at once: the packing
  // runs without returning to the event loop.
  virtual void Texto_Aviso_Empaquetado(std::u16string_view texto) { (void)texto; }
};

// The pickers: the symbol-number picker and the text-number picker.
class Servicios_Selector_Simbolo {
 public:
  virtual ~Servicios_Selector_Simbolo() = default;
  // What the symbol picker is opened with: the members its callers set, the
  // folder listed and the value written into the name box (nothing: the
  // first symbol listed).
  struct Peticion_Simbolo {
    bool Is_STATIC = false;               // number 0 may be chosen
    bool Is_PICTARO = false;              // the caller edits a screen page
    bool Permite_Seleccion_Ruta = false;  // the folder button; the name box disabled
    bool Nombre_Debe_Existir = false;     // an empty folder leaves nothing to accept
    std::filesystem::path Ruta_Actual;
    std::optional<std::u16string> Nombre;
  };
  // The number chosen as text (Simbolo_seleccionado, empty when cancelled)
  // and the folder listed last.
  struct Respuesta_Simbolo {
    std::u16string Simbolo_seleccionado;
    std::filesystem::path Ruta_Actual;
  };
  // Shows the symbol picker modally. Until the picker exists every choice is
  // cancelled.
  virtual Respuesta_Simbolo frmDialogo(const Peticion_Simbolo& p) { return {{}, p.Ruta_Actual}; }
  // The same with both folder flags false, opened on the number `Nombre`
  // when it is not empty.
  virtual std::u16string frmDialogo(bool Is_STATIC, bool Is_PICTARO, const std::filesystem::path& Ruta_Actual,
                                    std::u16string_view Nombre) {
    Peticion_Simbolo p;
    p.Is_STATIC = Is_STATIC;
    p.Is_PICTARO = Is_PICTARO;
    p.Ruta_Actual = Ruta_Actual;
    if (!Nombre.empty()) p.Nombre = std::u16string(Nombre);
    return frmDialogo(p).Simbolo_seleccionado;
  }
  // Shows the text-number picker modally for the texts of kind `TIPO_TXT`
  // (0 help texts, 1 user texts, 2 OEM messages; `Is_PICTARO`: user texts
  // up to 9999 for screen pages), opened on the number `Nombre`, and answers
  // the number chosen as text (Texto_seleccionado), empty when cancelled.
  // Until the picker exists every choice is cancelled.
  virtual std::u16string frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
    (void)TIPO_TXT, (void)Is_PICTARO, (void)Nombre;
    return {};
  }
  // Shows the image picker modally over the folder `Ruta_Actual` with the
  // file type `T_Activo` (three letters, upper case) and, for a non-empty
  // current value, the name `Nombre` typed in and the first type entry
  // starting with `T_Activo` selected; answers the file chosen
  // (PNG_seleccionado), empty when cancelled. Until the picker exists every
  // choice is cancelled.
  virtual std::u16string frmDialogoPNG(bool Is_STATIC, const std::filesystem::path& Ruta_Actual,
                                       std::u16string_view T_Activo, const std::optional<std::u16string>& Nombre) {
    Peticion_Imagen p;
    p.Is_STATIC = Is_STATIC;
    p.Ruta_Actual = Ruta_Actual;
    p.T_Activo = std::u16string(T_Activo);
    p.Nombre = Nombre;
    return frmDialogoPNG(p).PNG_seleccionado;
  }
  // The image picker with all its members: those of the symbol picker, the
  // type `T_Activo` and, when given, the name preset (the type entry of
  // `T_Activo` then selected). Answers the file chosen and the folder listed
  // last.
  struct Peticion_Imagen {
    bool Is_STATIC = false;
    bool Is_PICTARO = false;
    bool Permite_Seleccion_Ruta = false;
    bool Nombre_Debe_Existir = false;
    std::filesystem::path Ruta_Actual;
    std::u16string T_Activo;
    std::optional<std::u16string> Nombre;
  };
  struct Respuesta_Imagen {
    std::u16string PNG_seleccionado;
    std::filesystem::path Ruta_Actual;
  };
  virtual Respuesta_Imagen frmDialogoPNG(const Peticion_Imagen& p) { return {{}, p.Ruta_Actual}; }
  // Shows the state-list editor of a multi-static modally (`Tipo_Grafico`
  // 1 numbers, 2 image names; `modo` the captions of texts 1, symbols 2 or
  // images 3) over the list `lista`; answers the list edited (Valor_NTexto),
  // empty when cancelled. Until the editor exists every choice is cancelled.
  virtual std::u16string frmSimbolos(int16_t Tipo_Grafico, int16_t modo, std::u16string_view lista) {
    (void)Tipo_Grafico, (void)modo, (void)lista;
    return {};
  }
};

// The help of the editor.
class Servicios_Ayuda {
 public:
  virtual ~Servicios_Ayuda() = default;
  // Opens a fixed help topic (the dialogs' F1), with the missing-help
  // message when it cannot.
  virtual void Ayuda_Tema(int32_t tema) { (void)tema; }
};

struct Listas_Empaquetado;

// The packing's dialogs: the text file's rename dialog and the resolve
// dialog of the files not found.
class Servicios_Dialogos_Texto {
 public:
  virtual ~Servicios_Dialogos_Texto() = default;
  // Shows the resolve dialog modally over `listas` (at least one missing
  // file): the replacement sets are filled, and an emptied found list means
  // the user cancelled. Until the dialog exists nothing is shown.
  virtual void frmReemplazarEMP(Listas_Empaquetado& listas) { (void)listas; }
  // Shows the rename dialog modally, proposing the file-name part of
  // `nombre` (a full path or a name), and answers the name exactly as typed
  // when accepted, "" when cancelled. Until the dialog exists every showing
  // is cancelled.
  virtual std::u16string frmRenombraTextFile(std::u16string_view nombre) {
    (void)nombre;
    return {};
  }
};

// The packing of the open document with the files it uses into a folder
// under the exchange folder, with its own questions and messages.
class Servicios_Empaquetado {
 public:
  virtual ~Servicios_Empaquetado() = default;
  virtual void Empaqueta_Pantalla() {}
};

// The system locale.
class Configuracion_Regional {
 public:
  virtual ~Configuracion_Regional() = default;
  // The decimal separator of numbers typed or stored by the user.
  virtual char16_t Separador_Decimal() const { return u'.'; }
  // The ANSI code page of the system language, 0 when unknown.
  virtual int32_t Pagina_Codigos() const { return 0; }
};

}  // namespace pic
