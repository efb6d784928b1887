// The page canvas's editing controller: the tool choice, the tool buttons'
// long press and the pointer handlers of the page canvas, over the page
// model, the view and the shared editing state of a `Contexto_Dibujo`.
// Button codes: 1 left, 2 right, 4 middle (for a move, the buttons held);
// shift codes: 1 Shift, 2 Ctrl, 4 Alt. Pointer coordinates are canvas units,
// scroll origin included.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas/Contornos_Grabados.h"
#include "canvas/Ventana_Lienzo.h"
#include "page/Estado_Edicion.h"
#include "page/Marco.h"
#include "render/Contexto.h"

namespace pic {

struct Pagina_Widgets;

inline constexpr int16_t kBotonIzquierdo = 1;
inline constexpr int16_t kBotonDerecho = 2;
inline constexpr int16_t kBotonCentral = 4;
inline constexpr int16_t kMayusculas = 1;
inline constexpr int16_t kControl = 2;
inline constexpr int16_t kAlt = 4;

// What a stretch keeps from one drag step to the next; all zero after a reset.
struct Estado_Estiramiento {
  float R = 0;             // circle: radius, canvas units; cylinder: perspective, page units
  int16_t W0 = 0, H0 = 0;  // ellipse: axis lengths at the first step
  Marco S{};               // ellipse: its frame; cylinder: the points of the first step
  int16_t C[4] = {0, 0, 0, 0};  // cylinder: frame corners of the last preview, canvas
  float v = 0;             // cylinder: the perspective of the record when grabbed
  Punto_Entidad Ejes[4] = {};  // ellipse: P0..P3 at the first step, the directions of its frame
};

// The page canvas's own drawing variables.
struct Estado_Lienzo {
  Punto16 Inicio_Dibujo;          // first point of the entity being drawn, page units
  Punto16 Fin_Dibujo;             // end of the current segment or entity, page units
  Punto16 Inicio_Tramo_Lienzo;    // start of the current segment (select tool: band anchor), canvas
  Punto16 Fin_Tramo_Lienzo;       // end of the current segment, canvas
  Punto16 Punto_Restringido;      // end of the Shift-constrained segment preview, canvas
  Punto16 Esquina_Banda;          // the band's far corner, canvas
  Punto16 Desplazamiento_Dibujado;  // the move outline on the canvas
  int32_t Contador_Vertices = 0;  // last vertex collected of a polyline or polygon
  Punto32 Primer_Vertice_Lienzo;  // canvas position of vertex 0
  bool Poli_Terminar = false;
  bool Poli_Cerrar = false;
  bool Cuerda_Arco = false;            // the arc's first two points are given
  bool Omite_Borrado_Simbolo = false;  // the next move must not erase the symbol preview
  bool Tramo_Restringido = false;      // the segment preview is the constrained one
  bool Simbolo_Cancelado = false;      // the symbol choice was cancelled or failed
  int32_t Marco_Texto[4] = {0, 0, 0, 0};  // canvas rectangle of the last text preview
  Punto16 Fin_Cuerda;                  // the arc's second point, canvas
  bool Contorno_Previa = false;        // the last ellipse or cylinder preview stored an outline
  bool Simbolo_Rechazado = false;      // the last move could not carry the symbol preview
  int16_t Boton_Pulsado = -1;          // tool button held while the timer runs
  bool Temporizador = false;           // the long-press timer runs
  // The page point last shown in the coordinate boxes; the release reads the
  // click's page point from here.
  int32_t Pagina_Mostrada[2] = {0, 0};
  // The stretch: a copy of the entity whose handle was grabbed and the
  // handle's index.
  Entidad Entidad_Estirada;
  int16_t Punto_Estirado = 0;
  Estado_Estiramiento Estiramiento;
};

// Constrains the segment from `inicio` to the end (X, Y) to the nearest of the
// horizontal, vertical and two diagonal directions: the horizontal and
// vertical keep the projection of the drag, a diagonal keeps its length. On
// equal scores the earlier of 0, 45, 90 and 135 degrees wins.
void Restringe_Direccion(Punto16 inicio, float& X, float& Y);

// "000": at least three digits, a minus sign before a negative value.
std::u16string Formato_000(int32_t v);

// Pointer coordinate v rounded (halves to even), then one pixel back when the
// pixel before it lies in the same page unit (`factor` page units per pixel):
// the first pixel of the unit, as both canvases take the pointer.
float Primer_Pixel(float v, float factor);

class Controlador_Lienzo {
 public:
  Controlador_Lienzo(Contexto_Dibujo& ctx, Ventana_Lienzo& ventana) : ctx_(ctx), ventana_(ventana) {}

  // Chooses tool i (0 select, 1..15), as the tool button's click does.
  void OptDibujo_Click(int16_t i);

  // The tool buttons' long press.
  void OptDibujo_MouseDown(int16_t i);
  void OptDibujo_MouseMove(int16_t i, int16_t Button);
  void OptDibujo_MouseUp(int16_t i);
  void Timer1_Timer();
  // Opens the variant popup of button i (paired buttons only) and acts on
  // the item chosen.
  void Muestra_menu_htas_dibujo(int16_t i);
  // The variant items: choose the outline (false) or filled (true) member of
  // the pair of button i, show it and hide its partner.
  void Elige_Variante(int16_t i, bool rellena);

  // The page canvas's pointer handlers.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

  // Decides what lies under the pointer (x, y) of the canvas, or takes
  // record NumEntidad (1..count) as hit: selects it (Ctrl toggles), draws its
  // handles and, during a drag's classification, sets Moviendo_Seleccion or
  // Estirando_Entidad. A symbol's run and a filled cylinder's pair act as one;
  // SelRedibuja re-marks a symbol after a redraw without listing it again.
  void Selecciona_Entidad(int16_t Button, int16_t Shift, float x, float y, Lienzo& Pantalla, int32_t NumEntidad,
                          bool SelRedibuja = false);
  // Empties the selection of the active canvas and takes its handles away.
  void Retira_Seleccion();
  // Deletes the selected entities of the page, as one undoable edit.
  void Borra_Seleccion();

  // One step of a move drag to the pointer (Dx, Dy): the selection's XOR
  // outlines at the last displacement are taken away and drawn at the new one.
  void Mueve_Entidades_Seleccionadas(int16_t Dx, int16_t Dy, Lienzo& Pantalla);
  // The end of a move drag: the records move by Desplazamiento_Actual, the
  // page is redrawn, the grid refilled and an undo snapshot recorded.
  void Termina_Movimiento();
  // The same end without the drag flags (the keyboard nudge).
  void Aplica_Movimiento();

  // One step of a stretch drag to the pointer (Dx, Dy): the copy's preview
  // is drawn again (which removes it), the copy reshaped by the grabbed
  // handle and drawn. `IniRad` only resets the kept state.
  void Estira_Entidad_Seleccionada(int16_t Dx, int16_t Dy, Lienzo& Pantalla, bool IniRad);
  // The end of a stretch at the release: the copy is finished and written
  // back over the selected record, the page redrawn, an undo snapshot taken.
  void Termina_Estiramiento();
  // Projects the pointer (page units) on the cylinder's axis through the
  // base point of handle pTo, giving (x, y); sets `neg` when it lies behind
  // the base point. With `modifica`, handles 1 and 4 slide one of P0 and P2
  // along the axis and move the other across it.
  void DistPtoRecta(Registro_Entidad& ent, float ptoX, float ptoY, int16_t pTo, int16_t& x, int16_t& y, bool& neg,
                    const Marco& ptos, bool modifica);

  // Ends the page canvas's drawing as a right-button release at the last
  // pointer position does. Should that fail, the drawing is left idle and the
  // page redrawn, so that the command that asked goes on from a known state.
  // A drawing pending on the widget canvas is then ended by that canvas's
  // right-button release at its own last pointer position.
  void Cancela_Dibujo_Pendiente();

  // Appends vertex (x, y) (page units; canvas point (xl, yl)) to the polyline
  // or polygon being drawn; the first call also stores the drawing's first
  // point as vertex 0. An ordinary vertex (`ultimo` false) becomes the start
  // of the next segment; a closing one leaves it. Returns false, changing
  // nothing, when the point table has no room left.
  bool Puntos_polilinea(int16_t Tipo, int16_t x, int16_t y, int16_t xl, int16_t yl, bool ultimo);

  // The canvas keys of both editing modes, on the active canvas whatever has
  // the focus: F1 (112), Esc (27), Delete (46), the arrows Left, Up, Right,
  // Down (37 to 40). Of Shift only Ctrl (2) counts: Ctrl and an arrow nudge
  // the selection by one canvas unit, at least one page unit.
  void KeyDown(int16_t KeyCode, int16_t Shift);
  // A scroll button's new value (barra 0 BarraH, 1 BarraV) pans the zoomed
  // view of the active canvas.
  void Desplaza_Lienzo(int16_t barra, int32_t valor);

  // With false each move step draws the outlines it takes off again instead of
  // doing the last step's pixel operations again (the same pixels; tests compare).
  void Repite_Contornos(bool si) { grabados_.activos = si; }
  // Outlines the last move step took off by doing their operations again.
  int32_t Contornos_Repetidos() const { return grabados_.repetidos; }
  // Outlines the last move step drew by moving the last step's operations.
  int32_t Contornos_Movidos() const { return grabados_.movidos; }

  // The widget page, for clearing the widget canvas's selection.
  void Pon_Widgets(Pagina_Widgets* widgets) { widgets_ = widgets; }

  Estado_Lienzo& estado() { return e_; }
  const Estado_Lienzo& estado() const { return e_; }
  Contexto_Dibujo& contexto() { return ctx_; }

 private:
  // The move step: the selection's outlines taken off at the offset drawn last
  // and drawn at the new one.
  void Paso_Movimiento(int16_t Dx, int16_t Dy, Lienzo& Pantalla);
  Lienzo& pan() { return *ctx_.PicPAN; }
  void Elige_Herramienta(int16_t i);
  void Abandona_Dibujo();
  void Reconstruye_Seleccion(Lienzo& Pantalla);
  void Termina_Seleccion();
  void Termina_Banda(int16_t Shift);
  void Dibuja_Banda(Punto16 a, Punto16 b);
  void Arrastre_Seleccion(int16_t Shift, float X, float Y);
  void Contorno_Movido(const Registro_Entidad& e, const Registro_Entidad* otra, int32_t dx, int32_t dy,
                       Lienzo& Pantalla);
  void Liberacion_Seleccion(int16_t Button, int16_t Shift, float X, float Y);
  // Drawing: the rubber band of the pending entity from Inicio_Tramo_Lienzo
  // to `fin` (XOR, so drawing it twice removes it), the preview step of a
  // move, its erasure, the clicks and the commit.
  void Dibuja_Goma(Punto16 fin);
  void Vista_Previa(int16_t Shift, float X, float Y);
  void Borra_Goma(Punto16 fin);
  void Liberacion_Dibujo(int16_t Button, int16_t Shift, float X, float Y);
  void Confirma_Entidad();
  void Cierra_Poligono();
  void Termina_Poligono(int16_t tipo, float X, float Y);
  void Limpia_Entidad_Dibujo();
  // The tools' own steps of the preview, the next click and the right button.
  bool Es_Tramo() const;
  void Previa_Simbolo(float X, float Y);
  void Previa_Texto(float X, float Y);
  bool Dibuja_Contorno(Punto16 fin);
  void Borra_Marco_Texto();
  void Paso_Derecho(float X, float Y);
  bool Clic_Arco(float X, float Y);
  void Clic_Simbolo();
  void Clic_Texto(Punto16 lienzo, Punto16 pagina);
  // Toggles the cross at Posicion_Cursor when it is on the canvas.
  void Conmuta_Cruz();
  // Ends a move or stretch drag that something other than its release ends
  // (a tool choice, the selection emptied): its state back to rest, and the
  // rest of the drag and its release only refresh the menus.
  void Anula_Arrastre();
  // The nudges of Ctrl and an arrow key.
  void Empuja_Entidades(int16_t KeyCode);
  void Empuja_Widgets(int16_t KeyCode);

  Contexto_Dibujo& ctx_;
  Ventana_Lienzo& ventana_;
  Estado_Lienzo e_;
  Pagina_Widgets* widgets_ = nullptr;
  // A Ctrl band is selecting: the page is redrawn once at its end.
  bool banda_ctrl_ = false;
  bool redibujo_pendiente_ = false;
  // The units a Ctrl band marked before a redraw was asked for (record and
  // first record of its pair): their handles are drawn at the band's end, in
  // order, unless the page is redrawn then.
  std::vector<std::pair<int32_t, int32_t>> asas_banda_;
  // A Ctrl band rebuilds the selection from the marks once, when the
  // selection is next used or at its end, not at each unit.
  bool seleccion_pendiente_ = false;
  void Asegura_Seleccion();
  // The selection's count of units, kept for the marking steps of one page
  // redraw (Estado_Vista::Serie_Redibujo), which leave the selection as it is;
  // `anunciada` once the menus and panel 1 were given that selection.
  struct Cuenta_Redibujo {
    uint64_t serie = 0;
    int32_t seleccion = -1;
    int32_t cuenta = 0;
    bool anunciada = false;
  } cuenta_redibujo_;
  // While a band selects unit by unit; a plain band's count of selection
  // entries at its last call of Termina_Seleccion (-1: none), which its end
  // gives the menus and panel 1.
  bool banda_ = false;
  int32_t anuncio_banda_ = -1;
  // A move or stretch was ended while the button was held (Anula_Arrastre).
  bool arrastre_anulado_ = false;
  // The outlines of the last move step (Paso_Movimiento).
  Contornos_Grabados grabados_;
};

}  // namespace pic
