// The text number picker: the rows of one text table of the page folder's
// text file in nine read-only boxes with a scroll bar and a red mark, the
// number box, the type entry and the two buttons. It shows a
// Selector_Texto and forwards the user's input to it.
#pragma once
#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "Rueda_Raton.h"
#include "UniText.h"
#include "pickers/Selector_Texto.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace pic {

class Aplicacion;

class Dialogo_MsgFile : public QDialog, public Desplaza_Rueda {
 public:
  explicit Dialogo_MsgFile(Aplicacion& app, QWidget* dueno = nullptr);
  ~Dialogo_MsgFile() override;

  // Set before loading.
  int16_t TIPO_TXT = 1;
  bool Is_PICTARO = false;
  // The number chosen; empty when cancelled.
  std::u16string Texto_seleccionado;

  // Loading: captions, the text file read again when it changed, the rows.
  void Carga();
  // The caller's value in the number box (shown whole).
  void Pon_Nombre(std::u16string_view nombre);
  // Shows it modally; then unloads (Is_PICTARO false, the wheel released).
  int Muestra();

  void ScrollRueda(bool Arriba) override;

  // For tests and the caller.
  const Selector_Texto& Modelo() const { return modelo_; }
  UniText& Fila(int i) { return *filas_[static_cast<size_t>(i)]; }
  QLineEdit& Nombre() { return *nombre_; }
  QScrollBar& Barra() { return *barra_; }
  QWidget& Marca() { return *marca_; }
  QWidget& Secuencia() { return *secuencia_; }
  QLabel& Ruta() { return *ruta_; }
  QComboBox& Tipo() { return *tipo_; }
  QPushButton& Boton(int i) { return *botones_[static_cast<size_t>(i)]; }

  // Input forwarded by the row boxes and the frame.
  void Fila_Foco(int i);
  void Tecla_Fila(int16_t codigo);
  void Tecla_Secuencia(int16_t codigo);
  void Foco_Secuencia();

 private:
  class Oyente_Fila;
  void Refresca();
  void Aceptar();
  void Descarga();
  int32_t Idioma() const;

  Aplicacion& app_;
  Selector_Texto modelo_;
  Rueda_Raton rueda_;
  QWidget* secuencia_ = nullptr;
  std::array<UniText*, Selector_Texto::kCajas> filas_{};
  std::array<std::unique_ptr<Oyente_Fila>, Selector_Texto::kCajas> oyentes_;
  QScrollBar* barra_ = nullptr;
  QWidget* marca_ = nullptr;
  QLabel* ruta_ = nullptr;
  QLabel* etiquetas_[3] = {};
  QLineEdit* nombre_ = nullptr;
  QComboBox* tipo_ = nullptr;
  std::array<QPushButton*, 2> botones_{};
  bool refrescando_ = false;
  bool escribiendo_nombre_ = false;
};

}  // namespace pic
