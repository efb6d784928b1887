// The main window plugged into the application: the window's controls as the
// core sets them, the main window, status bar and scroll bars as the page
// model and the drawing use them, and the window's menus, buttons, panels and
// widget tools wired to the command table and the neighbours.
#pragma once
#include <string>
#include <string_view>

#include "Principal.h"
#include "mainwindow/Aplicacion.h"
#include "render/Servicios.h"

class QScrollBar;

namespace pic {

// A scroll bar of the window as the view sets it (visible, value, maximum).
class Barra_Qt final : public Barra_Desplazamiento {
 public:
  explicit Barra_Qt(QScrollBar* barra) : barra_(barra) {}
  void Visible(bool visible) override;
  void Posicion(int32_t valor) override;
  void Rango(int32_t valor) override;
  int32_t Rango() const override;

 private:
  QScrollBar* barra_;
};

class Enlace_Principal final : public Controles_Principal, public Ventana_Principal, public Barra_Estado {
 public:
  // Plugs itself into the application (controls, main window, status bar,
  // scroll bars) and wires the window's hooks; the destructor unplugs.
  Enlace_Principal(Aplicacion& app, Principal& ventana);
  ~Enlace_Principal() override;
  Enlace_Principal(const Enlace_Principal&) = delete;
  Enlace_Principal& operator=(const Enlace_Principal&) = delete;

  // What the caption procedures read, from the application now.
  Datos_Leyendas Leyendas() const;
  // The four caption procedures of the language application, over the application.
  void Traduce_Herramientas();
  void Traduce_Menus();
  void Traduce_Barra_Herramientas();
  void Traduce_Cabeceras_Propiedades();

  // ---- Controles_Principal -------------------------------------------------
  void Habilita_Menu(std::string_view nombre, bool habilitado) override;
  void Estado_Deshacer(bool habilitado) override;
  void Estado_Rehacer(bool habilitado) override;
  void Etiquetas_ID(int32_t n) override;
  void Actualiza_Menus(Lienzo& lienzo) override;
  void Marca_Menu(std::string_view nombre, bool marcado) override;
  bool Menu_Marcado(std::string_view nombre) const override;
  void Habilita_Panel(int numero, bool habilitado) override;
  int32_t Numero_Label_ID() const override;
  void Muestra_Label_ID(int32_t i, bool visible) override;
  void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) override;
  void Refresca_Lienzo(Lienzo& lienzo) override;
  void Texto_Panel1(std::u16string_view texto) override;
  void Texto_Aviso_Empaquetado(std::u16string_view texto) override;

  // ---- Ventana_Principal ---------------------------------------------------
  std::u16string Titulo_Aplicacion() const override;
  void Pone_Titulo(std::u16string_view titulo) override;
  void Titulo_Ventana(std::u16string_view clase) override;
  std::u16string Ruta_Documento() const override;
  void Documento_Guardado(bool guardado) override;
  bool Es_Ventana_Activa() const override;
  void Actualiza_Menus() override;
  void Actualiza_Menus_Lienzo(Lienzo& lienzo) override;
  void OptDibujo_Click(int16_t herramienta, bool marca_boton) override;
  void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) override;
  // A redrawn raster is shown: the canvas repaints once the event in hand ends.
  void Lienzo_Dibujado(Lienzo& lienzo) override { Refresca_Lienzo(lienzo); }

  // ---- Barra_Estado --------------------------------------------------------
  bool Rejilla_Visible() const override;
  bool Coordenadas_Forzadas() const override;
  void Texto_Coordenadas(std::u16string_view texto) override;

 private:
  // A value being typed into a grid (the focus in one of the grids with its
  // editor open) is committed, as the focus leaving the grid would commit it.
  void Confirma_Edicion_Rejillas();

  Aplicacion& app_;
  Principal& ventana_;
  Barra_Qt barra_h_, barra_v_;
};

}  // namespace pic
