#pragma once
// Small pieces the picker windows share: the focusable area whose keys move
// a selection, the red frame that marks the selected place, placing a dialog
// over its owner, and the twips of the windows' layouts.

#include <QWidget>
#include <functional>

#include "automation/Units.h"

namespace pic {

// Twips per pixel: the windows' layouts are written in twips.
inline constexpr int kTwip = px::automation::kTwipsPerPixel;

// A focusable area. Enter and Escape go on to the dialog's buttons; every
// other key goes to `tecla` with its key code, and gaining the focus calls
// `foco` when it is set.
class Area_Teclas : public QWidget {
 public:
  Area_Teclas(QWidget* padre, std::function<void(int)> tecla, std::function<void()> foco = {});

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  std::function<void(int)> tecla_;
  std::function<void()> foco_;
};

// The red frame: a 4-pixel border inside its rectangle.
class Marco_Rojo : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Centres `dialogo` over its owner's window; a dialog without owner stays where it is.
void Centra_Sobre_Dueno(QWidget& dialogo);

}  // namespace pic
