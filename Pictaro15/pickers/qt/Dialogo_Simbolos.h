// The value list editor of a multi-state widget: the list text and count, three
// slots of the ten entries with a number or name box and a preview (the user
// text, the symbol or the image), a scroll bar and the red frame of the
// current entry, and the buttons to insert through the matching picker,
// remove and reorder. It shows a Lista_Valores and forwards the user's input.
#pragma once
#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Ranura_Qt.h"
#include "UniText.h"
#include "pickers/Lista_Valores.h"
#include "pickers/Ranura.h"
#include "pickers/Vista_Previa.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace pic {

class Aplicacion;
class Servicios_Selector_Simbolo;

class Dialogo_Simbolos : public QDialog {
 public:
  // `selectores`: the pickers Insertar opens.
  Dialogo_Simbolos(Aplicacion& app, Servicios_Selector_Simbolo& selectores, QWidget* dueno = nullptr);
  ~Dialogo_Simbolos() override;

  // 1 numbers, 2 image names; set before loading.
  int16_t Tipo_Grafico = 1;
  // "1" texts, "2" symbols, "3" images; set by Traduce_frmSimbolos.
  std::u16string Tag;
  // The list accepted; empty when cancelled.
  std::u16string Valor_NTexto;

  // Loading over the row's value: common captions, the slot layout, the entries.
  void Carga(std::u16string_view valor);
  // Captions of a kind (1 texts, 2 symbols, 3 images: also the Tag), or the common ones.
  void Traduce_frmSimbolos(int16_t tipo);
  void Configura_Interfaz();
  void Mostrar_objetos();
  // The text preview of slot i: user text n in the page's language.
  void Muestra_Texto(int32_t n, int i);
  // Shows it modally, centred on its owner.
  int Muestra();

  // For tests and the caller.
  const Lista_Valores& Modelo() const { return modelo_; }
  QLabel& Valor() { return *valor_; }
  QLabel& Cantidad() { return *cantidad_; }
  QLabel& Label1(int i) { return *label1_[static_cast<size_t>(i)]; }
  QLabel& Label2(int i) { return *label2_[static_cast<size_t>(i)]; }
  QLabel& Label3() { return *label3_; }
  QLabel& Label4() { return *label4_; }
  QLabel& Label5() { return *label5_; }
  QLineEdit& Text1(int i) { return *text1_[static_cast<size_t>(i)]; }
  Ventana_Ranura& Picture1(int i) { return *picture1_[static_cast<size_t>(i)]; }
  UniText& Text2(int i) { return *text2_[static_cast<size_t>(i)]; }
  QScrollBar& HScroll1() { return *barra_; }
  QWidget& Shape1() { return *marco_; }
  QWidget& Secuencia() { return *secuencia_; }
  QPushButton& Boton(int i) { return *botones_[static_cast<size_t>(i)]; }
  QToolButton& Mover(int i) { return *mover_[static_cast<size_t>(i)]; }

  // Input forwarded by the slots, the boxes and the frame.
  void Elige_Ranura(int i);
  void Tecla_Secuencia(int16_t codigo);
  void Caja_Editada(int i);
  void Sale_Caja(int i);

  void done(int r) override;

 private:
  class Oyente_Texto;
  class Oyente_Ranura;
  void Sincroniza();
  void Dibuja_Vista(int i);
  void Insertar();
  void Quitar();
  void Ordena(bool adelante);
  void Aceptar();

  Aplicacion& app_;
  Servicios_Selector_Simbolo& selectores_;
  Lista_Valores modelo_;
  Entorno_Vista_Previa entorno_;
  std::array<Ranura, Lista_Valores::kRanuras> ranuras_;
  std::array<uint32_t, Lista_Valores::kRanuras> dibujados_{};
  std::array<bool, Lista_Valores::kRanuras> texto_visible_{};
  uint8_t juego_ = 0;  // the font character set of the system's code page

  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* valor_ = nullptr;
  QLabel* cantidad_ = nullptr;
  QWidget* secuencia_ = nullptr;
  std::array<QLabel*, 3> label1_{};
  std::array<QLabel*, 3> label2_{};
  std::array<QLineEdit*, 3> text1_{};
  std::array<Ventana_Ranura*, 3> picture1_{};
  std::array<UniText*, 3> text2_{};
  std::array<std::unique_ptr<Oyente_Texto>, 3> oyentes_texto_;
  std::array<std::unique_ptr<Oyente_Ranura>, 3> oyentes_ranura_;
  QScrollBar* barra_ = nullptr;
  QWidget* marco_ = nullptr;
  std::array<QPushButton*, 4> botones_{};
  std::array<QToolButton*, 2> mover_{};
  bool sincronizando_ = false;
  bool cerrando_ = false;
};

}  // namespace pic
