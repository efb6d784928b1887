// The window of the pickers that list a folder's files with previews: the
// path label with its folder button, the preview area with six slots, their
// captions, the red frame and the scroll bar, the name box, the type list and
// the two buttons. It shows a Selector_Vista and forwards the user's input to
// it; the symbol and image pickers derive from it.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <array>
#include <functional>

#include "Rueda_Raton.h"
#include "Ranura_Qt.h"
#include "pickers/Selector_Vista.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace pic {

class Aplicacion;
class Servicios_Apertura;

// The name box: keys the picker does not admit are swallowed, pasted text
// keeps only admitted characters, and at most `maximo` characters may be
// typed (0: no limit; a value written by the program is kept whole).
class Caja_Nombre : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<bool(char16_t)> admite;
  int maximo = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Inserta(const QString& t);
};

class Dialogo_Vista : public QDialog, public Desplaza_Rueda {
 public:
  Dialogo_Vista(Aplicacion& app, Servicios_Apertura& dialogos, Selector_Vista& modelo, QWidget* dueno);
  ~Dialogo_Vista() override;

  // Shows it modally, centred on its owner; then unloads (the four Booleans
  // false, the wheel released).
  int Muestra();
  void ScrollRueda(bool Arriba) override;

  // The controls, for tests.
  QLabel& Ruta() { return *ruta_; }
  QPushButton& CmdbRuta() { return *cmdb_ruta_; }
  QWidget& Secuencia() { return *secuencia_; }
  QScrollBar& Barra() { return *barra_; }
  Ventana_Ranura& Picture1(int k) { return *huecos_[static_cast<size_t>(k)]; }
  QLabel& Label1(int k) { return *leyendas_[static_cast<size_t>(k)]; }
  QWidget& Marco() { return *marco_; }
  Caja_Nombre& Nombre() { return *nombre_; }
  QComboBox& Tipo() { return *tipo_; }
  QPushButton& Boton(int i) { return *botones_[static_cast<size_t>(i)]; }
  QLabel& Etiqueta(int i) { return *etiquetas_[static_cast<size_t>(i)]; }  // Label2, Label3, Label4
  bool Rueda_Activa() const { return rueda_.Activa(); }

  // Input forwarded by the slots and the preview area.
  void Clic_Hueco(int k);
  void Tecla_Area(int16_t codigo);
  void Foco_Area();

 protected:
  // Loading steps 2 to the end for the picker: the folder button, the
  // model's loading, the wheel when the listing did not fail.
  void Carga_Base(bool listado_ok);
  // The working folder in the path label; with `permite_seleccion` the folder
  // button beside it (the label narrower) and the name box disabled.
  void Carga_Ruta(bool permite_seleccion);
  // The view follows the model.
  void Refresca();
  // The name box written by the program (the typing rule runs once).
  void Pon_Texto_Nombre(std::u16string_view t);
  virtual void Aceptar() = 0;
  // What the picker shows beyond the base, after every refresh.
  virtual void Refresca_Extra() {}
  // The folder button chose `carpeta`: the picker lists it again.
  virtual void Nueva_Carpeta() = 0;

  Aplicacion& app_;
  Servicios_Apertura& dialogos_;
  Selector_Vista& modelo_;
  QLabel* ruta_ = nullptr;
  QPushButton* cmdb_ruta_ = nullptr;
  QWidget* secuencia_ = nullptr;
  QScrollBar* barra_ = nullptr;
  std::array<Ventana_Ranura*, Selector_Vista::kRanuras> huecos_{};
  std::array<QLabel*, Selector_Vista::kRanuras> leyendas_{};
  QWidget* marco_ = nullptr;
  Caja_Nombre* nombre_ = nullptr;
  QComboBox* tipo_ = nullptr;
  std::array<QPushButton*, 2> botones_{};
  std::array<QLabel*, 3> etiquetas_{};

 private:
  void Elige();
  void Descarga();
  Rueda_Raton rueda_;
  bool refrescando_ = false;
  bool escribiendo_ = false;
};

}  // namespace pic
