// The palette popup of the main window (PaletaZerbo): a borderless frame of
// 32 colour cells from which a colour row of either property grid gets its
// colour. It is a child of the main window, kept above its siblings and
// hidden at start. A pointer over a cell frames it with the highlight square;
// a click on a cell reports the cell to the main window's hook (which writes
// the colour into the row the origin label names), hides the popup and then
// tells the other observers. Sizes in pixels.
#pragma once
#include <QFrame>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace pic {

class Paleta_Zerbo final : public QFrame {
 public:
  // A child of `ventana` (the main window), hidden, 87 x 151 until its width is set.
  explicit Paleta_Zerbo(QWidget* ventana);
  ~Paleta_Zerbo() override;

  // ---- Operations --------------------------------------------------------
  // Places the popup against the right edge of `rejilla` (a grid of the main
  // window; top at the grid's top), gives the grid the keyboard focus, frames
  // `celda` (0..31) with the highlight square and shows the popup above its
  // siblings. A null grid leaves the place and the focus as they are.
  void Abre(int32_t celda, QWidget* rejilla);
  // Hides the popup (the hide service of menus, canvases, keys and clicks).
  void Oculta();
  bool Visible() const { return isVisible(); }
  // Shows or hides the popup where it stands.
  void Muestra(bool visible);
  // The origin label (LblOrigen): the name of the page grid row or the key of
  // the widget grid row the popup writes into.
  void Pon_Origen(const std::u16string& origen);
  std::u16string Origen() const;
  // The width (44 pixels shows cells 0 to 15, 84 all 32); the height stays 151.
  void Pon_Ancho(int32_t ancho);
  // Frames cell i with the highlight square and shows the square.
  void Marca_Celda(int32_t i);
  // The cell the highlight square frames, or -1 while it is hidden.
  int32_t Celda_Marcada() const;

  // ---- Hooks -----------------------------------------------------------
  // A cell clicked: the main window writes its colour (set by the main window).
  std::function<void(int32_t celda)> Al_Click_Celda;
  // Observers told of each cell clicked, after the write and the hide.
  void Suscribe_Eleccion(std::function<void(int32_t celda)> observador);

  // ---- Controls --------------------------------------------------------
  QFrame* Shape1() const { return shape1_; }
  QWidget* ColPal(int32_t i) const;
  QFrame* Selector() const { return selector_; }
  QLabel* LblOrigen() const { return lbl_origen_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Presses on the popup stay in it (the window's surface would hide it).
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Click_Celda(int32_t i);

  QFrame* shape1_ = nullptr;
  QFrame* selector_ = nullptr;
  std::array<QWidget*, 32> celdas_{};
  QLabel* lbl_origen_ = nullptr;
  int32_t marcada_ = -1;
  std::vector<std::function<void(int32_t)>> observadores_;
};

}  // namespace pic
