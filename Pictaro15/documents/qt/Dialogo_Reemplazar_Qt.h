// The resolve dialog of the packing, frmReemplazarEMP: the files the packing
// did not find, one row each, and the buttons that pick replacements. The
// rows and the checks are the core's (files/Reemplazo_Empaquetado.h); this
// window shows them and opens the pickers and dialogs of the application.
#pragma once
#include <array>
#include <memory>

#include "Leyendas_Dialogos.h"
#include "files/Reemplazo_Empaquetado.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "documents/Empaquetado_Aplicacion.h"
#include "Dialogo_Sobre_Lienzo.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace pic {

// EMPAQUETADO -- Resolver archivos no encontrados. Modal; closes only through
// Continuar or Cancelar (Escape and a close request do nothing). The effect
// is on `listas`: the replacement sets, and an emptied found list for
// Cancelar.
class Dialogo_ReemplazarEMP final : public Dialogo_Sobre_Lienzo {
 public:
  // `archivos` shows the texts file's dialog; `lienzo` is the active
  // canvas's widget, over which the dialog stands when `clase` is PicPAN or
  // PicDWG.
  Dialogo_ReemplazarEMP(Aplicacion& app, QWidget* parent, Listas_Empaquetado& listas, Servicios_Apertura& archivos,
                        Clase_Lienzo clase, QWidget* lienzo);
  ~Dialogo_ReemplazarEMP() override;

  // Captions, rows (row 1 selected) and the column widths.
  void Carga();
  uint8_t Juego_Caracteres() const { return leyendas_.Juego; }
  const Resolucion_Empaquetado& Resolucion() const { return *resolucion_; }

  QFrame* Frame2 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QTreeWidget* Lista = nullptr;
  std::array<QPushButton*, 4> Boton{};

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  class Servicios;
  void Muestra_Filas();
  void Toma_Seleccion();

  Aplicacion& app_;
  Leyendas_Dialogo leyendas_;
  std::unique_ptr<Servicios> servicios_;
  std::unique_ptr<Resolucion_Empaquetado> resolucion_;
};

}  // namespace pic
