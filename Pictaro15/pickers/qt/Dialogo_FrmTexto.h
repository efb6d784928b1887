// The text entry dialog: a Unicode text box of at most 64 characters, the
// remaining count, and the 81 special characters of the control as cells
// that insert their character at the caret.
#pragma once
#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "UniText.h"
#include "pickers/Texto_Entrada.h"

class QPushButton;
class QGroupBox;

namespace pic {

class Aplicacion;

// A special-character cell: plain text, centred, with press and click signals.
class Celda_Caracter : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> al_pulsar;
  std::function<void()> al_hacer_clic;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class Dialogo_FrmTexto : public QDialog, private UniTextEvents {
 public:
  // `estado`: CadTexto, DeProp and Cancel, shared with the caller.
  // `escribe_46a`: writes the page grid's text row (used with DeProp).
  Dialogo_FrmTexto(Aplicacion& app, Estado_FrmTexto& estado, std::function<void(std::u16string_view)> escribe_46a,
                   QWidget* dueno = nullptr);
  ~Dialogo_FrmTexto() override;

  void Carga();
  int Muestra();

  UniText& Texto() { return *texto_; }
  QLabel& Etiqueta(int i) { return *etiquetas_[static_cast<size_t>(i)]; }  // Label1, Label2, Label3
  QWidget& Marco_Cuenta() { return *shape_; }
  Celda_Caracter& Celda(int i) { return *celdas_[static_cast<size_t>(i)]; }
  int Celdas() const { return static_cast<int>(celdas_.size()); }
  QPushButton& Boton(int i) { return *botones_[static_cast<size_t>(i)]; }
  QWidget& Picture1() { return *picture_; }
  int Seleccionada() const { return seleccionada_; }

  void Aceptar();
  void Cancelar();
  void Inserta(int celda);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Change() override { Maneja_Cambio(); }
  void Maneja_Cambio();
  void Selecciona(int celda);
  bool Es_Mio(QObject* o) const;

  Aplicacion& app_;
  Estado_FrmTexto& estado_;
  std::function<void(std::u16string_view)> escribe_46a_;
  UniText* texto_ = nullptr;
  std::array<QLabel*, 3> etiquetas_{};
  QWidget* shape_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QWidget* picture_ = nullptr;
  std::vector<Celda_Caracter*> celdas_;
  std::vector<QWidget*> marcos_;
  std::array<QPushButton*, 3> botones_{};
  int seleccionada_ = 0;
  bool manejando_ = false;
  bool cerrando_ = false;
};

}  // namespace pic
