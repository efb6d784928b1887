// What the page model and the page drawing need of the main window, the
// status bar, the scroll buttons, the UI texts and the settings. The main
// window and the texts subsystem implement these; tests use recording ones.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pic {

struct Lienzo;

// Settings read by the drawing and the page model.
class Ajustes_Editor {
 public:
  virtual ~Ajustes_Editor() = default;
  // The 32 palette colours (red in the low byte).
  virtual const std::array<uint32_t, 32>& Colores_Paleta() const = 0;
  // 0: 16 colours, 1: 32 colours (the settings take no other value).
  virtual int16_t Modo_Colores() const = 0;
  // Grid size in page units; the view uses it only within 2..300.
  virtual int16_t Tamano_Rejilla() const = 0;
  // Drawing-aid sensitivity 0, 1 or 2.
  virtual int16_t Sensibilidad_Ayudas() const = 0;
  // Snap the pointer to the drawing-aid points.
  virtual bool Seleccion_Inteligente() const = 0;
  // Set around copy-as-bitmap: every cross drawing draws it twice.
  virtual bool Cursor_Doble() const = 0;
  // UI language base: 0 Spanish, 10000 English, 20000 Simplified Chinese.
  virtual int16_t Base_Idioma() const = 0;
};

// The main window as the page model and the drawing use it.
class Ventana_Principal {
 public:
  virtual ~Ventana_Principal() = default;
  // The application title (caption of a fresh page).
  virtual std::u16string Titulo_Aplicacion() const = 0;
  virtual void Pone_Titulo(std::u16string_view titulo) = 0;
  // Caption for an untitled document of the kind ("PAN", "SIM", ...).
  virtual void Titulo_Ventana(std::u16string_view clase) = 0;
  // The open document's path, or the three letters of an untitled kind.
  virtual std::u16string Ruta_Documento() const = 0;
  virtual void Documento_Guardado(bool guardado) = 0;
  // Whether the main window is the application's active window.
  virtual bool Es_Ventana_Activa() const = 0;
  // Refreshes the menus and toolbar for the page canvas.
  virtual void Actualiza_Menus() = 0;
  // Refreshes the menus and toolbar for the canvas given.
  virtual void Actualiza_Menus_Lienzo(Lienzo& lienzo) {
    (void)lienzo;
    Actualiza_Menus();
  }
  // The tool button handler (0 select .. 15), followed by showing button 0
  // as selected when `marca_boton` is set.
  virtual void OptDibujo_Click(int16_t herramienta, bool marca_boton) = 0;
  // Draws the selection handles of entity `indice` on the canvas; with
  // `simbolo_entero` the handles of the whole inserted symbol it ends.
  virtual void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) = 0;
  // The canvas's raster was drawn again (the page and widget page redraws end
  // with this): the window shows it. Whatever road changed the document, its
  // redraw reaches the screen here.
  virtual void Lienzo_Dibujado(Lienzo& lienzo) { (void)lienzo; }
};

// Panels 2 to 4 of the status bar.
class Barra_Estado {
 public:
  virtual ~Barra_Estado() = default;
  virtual bool Rejilla_Visible() const = 0;        // panel 2 "REJ"
  virtual bool Coordenadas_Forzadas() const = 0;   // panel 3 "FORZ"
  virtual void Texto_Coordenadas(std::u16string_view texto) = 0;  // panel 4
};

// One scroll-button control of the main window.
class Barra_Desplazamiento {
 public:
  virtual ~Barra_Desplazamiento() = default;
  virtual void Visible(bool visible) = 0;
  virtual void Posicion(int32_t valor) = 0;
  virtual void Rango(int32_t valor) = 0;
  virtual int32_t Rango() const = 0;
};

// UI texts by resource number (plus the language base).
class Textos_Recurso {
 public:
  virtual ~Textos_Recurso() = default;
  virtual std::u16string Texto_Recurso(int32_t numero) const = 0;
};

// Moves the system pointer to a screen point.
class Puntero_Sistema {
 public:
  virtual ~Puntero_Sistema() = default;
  virtual void Mueve(int32_t x, int32_t y) = 0;
};

// Everything above, as one bundle handed to the operations that need it.
struct Servicios {
  Ajustes_Editor* ajustes = nullptr;
  Ventana_Principal* ventana = nullptr;
  Barra_Estado* estado = nullptr;
  Barra_Desplazamiento* barra_h = nullptr;
  Barra_Desplazamiento* barra_v = nullptr;
  Textos_Recurso* textos = nullptr;
  Puntero_Sistema* puntero = nullptr;
};

}  // namespace pic
