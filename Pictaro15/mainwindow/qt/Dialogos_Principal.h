// The Qt windows of the options, rotation-angle and about dialogs, and the
// four menu commands that open them or start the calculator, registered in
// the application's command table. Their logic is the core's
// (mainwindow/Dialogos.h); these windows show it.
#pragma once
#include <optional>
#include <string>

#include <QDialog>

#include "HelpOpener.h"
#include "Leyendas_Dialogos.h"
#include "ProcessLauncher.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Dialogos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace pic {

// A modal dialog of the main window: no close box or minimise button,
// centred on its parent, with a key preview that sees every key first: F1
// opens the dialog's help topic, Esc cancels, Enter accepts, and the
// characters typed into its numeric fields are filtered.
class Dialogo_Principal : public QDialog {
 public:
  // The character set the captions gave the dialog's fonts (a value only:
  // Qt fonts carry none).
  uint8_t Juego_Caracteres() const { return leyendas_.Juego; }
  const Leyendas_Dialogo& Leyendas() const { return leyendas_; }

 protected:
  Dialogo_Principal(Aplicacion& app, QWidget* parent, int32_t tema_ayuda);
  // Installs the key preview on the dialog and on every child; called once
  // the controls exist.
  void Instala_Vista_Previa();
  // Whether `campo` is a numeric field, with its typed length and whether it
  // takes "-".
  virtual bool Campo_Numerico(const QLineEdit* campo, std::size_t& maximo, bool& menos) const = 0;
  virtual void Acepta() = 0;
  // Focuses a field with its whole text selected.
  static void Enfoca(QLineEdit* campo);

  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

  Aplicacion& app_;
  int32_t tema_;
  char16_t separador_;
  Leyendas_Dialogo leyendas_;
};

// Herramientas > Opciones.
class Dialogo_Options final : public Dialogo_Principal {
 public:
  Dialogo_Options(Aplicacion& app, QWidget* parent);

  QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  QLineEdit *Text1, *Text2;
  QSlider* Slider1;
  QRadioButton* OptColores[2];
  QPushButton* Boton[2];

 protected:
  bool Campo_Numerico(const QLineEdit* campo, std::size_t& maximo, bool& menos) const override;
  void Acepta() override;

 private:
  void Carga_Campos(Aplicacion& app);
  void Marca_Colores(int indice);
};

// Dibujo > Rotar > Personalizado: the angle, or nothing when no rotation.
class Dialogo_Rotar final : public Dialogo_Principal {
 public:
  Dialogo_Rotar(Aplicacion& app, QWidget* parent);
  std::optional<float> Angulo() const { return angulo_; }

  QLabel *lbAngulo, *lbGrados;
  QLineEdit* txAngulo;
  QRadioButton* optSentido[2];
  QPushButton* Boton[2];

 protected:
  bool Campo_Numerico(const QLineEdit* campo, std::size_t& maximo, bool& menos) const override;
  void Acepta() override;

 private:
  std::optional<float> angulo_;
};

// Ayuda > Acerca de. The maker's line and web address default to the
// program's own (empty: no line, no link).
class Dialogo_Acerca final : public QDialog {
 public:
  Dialogo_Acerca(Aplicacion& app, QWidget* parent, px::HelpOpener& abridor,
                 std::u16string_view aviso = kAviso_Fabricante, std::u16string_view web = kWeb_Fabricante);
  uint8_t Juego_Caracteres() const { return leyendas_.Juego; }

  QLabel *Imagen, *Label1, *Label2, *Label3, *Label4, *Enlace;
  QPushButton* Command1;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  px::HelpOpener& abridor_;
  std::string web_;
  Leyendas_Dialogo leyendas_;
};

// Registers mnuOpciones, mnuPersonalizado, mnuAcercaDe and mnuCalculadora in
// the application's command table, with `ventana` as the dialogs' parent;
// the destructor withdraws them. The launcher and the opener must outlive it.
class Comandos_Dialogos {
 public:
  Comandos_Dialogos(Aplicacion& app, QWidget* ventana, px::ProcessLauncher& lanzador, px::HelpOpener& abridor);
  ~Comandos_Dialogos();
  Comandos_Dialogos(const Comandos_Dialogos&) = delete;
  Comandos_Dialogos& operator=(const Comandos_Dialogos&) = delete;

  const Estado_Calculadora& Calculadora() const { return calculadora_; }

 private:
  Aplicacion& app_;
  Estado_Calculadora calculadora_;
};

}  // namespace pic
