// The Qt windows of the two text-file dialogs: the conversion dialog
// frmConvertirT, which writes the page folder's text file by converting old
// text files or importing a ready one, and the rename dialog
// frmRenombraTextFile of the packing. Their choices and checks are the core's
// (mainwindow/Dialogos_Textos.h); these windows show them.
#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "FileOpHost.h"
#include "Leyendas_Dialogos.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "Dialogo_Sobre_Lienzo.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pic {

// Importar y convertir archivos de texto. The caller sets Ruta_Wgtexto,
// Ruta_999994 and Ruta_pag (ending in "/"), then Carga() and exec(); the
// effect is the page folder's text file. Escape does nothing; a close request
// of the window manager acts as Cancelar.
class Dialogo_ConvertirT final : public QDialog {
 public:
  // `archivos` shows the file choosers; it must outlive the dialog.
  Dialogo_ConvertirT(Aplicacion& app, QWidget* parent, Servicios_Apertura& archivos);
  ~Dialogo_ConvertirT() override;

  std::u16string Ruta_Wgtexto, Ruta_999994, Ruta_pag, Ruta_Msg;

  // Captions, path labels, language list and option, as each showing loads.
  void Carga();
  // The confirmation and progress windows of the import's copy (nullptr: the
  // dialog's own Qt windows); they must outlive the dialog.
  void Pon_Operaciones(px::ConfirmHost* confirmacion, px::ProgressHost* progreso);
  uint8_t Juego_Caracteres() const { return leyendas_.Juego; }
  int16_t Opcion() const { return opcion_; }

  std::array<QRadioButton*, 2> Opt_tipo{};
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QLabel*, 4> Label1{};
  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label6 = nullptr;
  QComboBox* comboIdioma = nullptr;
  std::array<QPushButton*, 5> Boton{};

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void Elige_Opcion(int16_t opcion);
  void Muestra_Rutas();
  void Elige_Archivo(int boton);
  void Aceptar();

  Aplicacion& app_;
  Servicios_Apertura& archivos_;
  Leyendas_Dialogo leyendas_;
  int16_t opcion_ = 1;
  px::ConfirmHost* confirmacion_ = nullptr;
  px::ProgressHost* progreso_ = nullptr;
  std::unique_ptr<px::ConfirmHost> confirmacion_qt_;
  std::unique_ptr<px::ProgressHost> progreso_qt_;
};

// Renombrar archivo de textos. Nombre in (a full path or a name) and out (the
// name as typed when accepted, "" when cancelled). A fresh dialog for each
// showing. Enter accepts while Aceptar is enabled; Escape and a close request
// do nothing.
class Dialogo_RenombraTextFile final : public Dialogo_Sobre_Lienzo {
 public:
  // `lienzo` is the active canvas's widget, over which the dialog stands when
  // `clase` is PicPAN or PicDWG.
  Dialogo_RenombraTextFile(Aplicacion& app, QWidget* parent, Clase_Lienzo clase, QWidget* lienzo);

  std::u16string Nombre;

  // Captions, the notice's text, the name proposed and the placement.
  void Carga();
  uint8_t Juego_Caracteres() const { return leyendas_.Juego; }

  QFrame* Frame2 = nullptr;
  QLabel* Image1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text1 = nullptr;
  std::array<QPushButton*, 2> Boton{};

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void Aceptar();

  Aplicacion& app_;
  Leyendas_Dialogo leyendas_;
};

}  // namespace pic
