// Small pieces the main window's Qt dialogs and editors share: the text
// conversion, the window flags of a fixed dialog, centring over the owner,
// twips, and a widget's colour in every state.
#pragma once
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string_view>

namespace pic {

// A UTF-16 text as a QString (a leading byte-order mark is read as one).
inline QString Q(std::u16string_view t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }

// A dialog with a title bar and no system buttons.
inline constexpr Qt::WindowFlags kVentana = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Centres a dialog on its parent's window, or on the screen without one.
inline void Centra(QWidget& dialogo) {
  const QWidget* padre = dialogo.parentWidget() ? dialogo.parentWidget()->window() : nullptr;
  QRect marco;
  if (padre)
    marco = padre->frameGeometry();
  else if (const QScreen* pantalla = dialogo.screen())
    marco = pantalla->availableGeometry();
  else
    return;
  const QSize tam = dialogo.frameGeometry().size();
  dialogo.move(marco.center() - QPoint(tam.width() / 2, tam.height() / 2));
}

// Twips per pixel of the editors' layouts.
inline constexpr float kTwipsPixel = 15.0f;

// Sets one colour role of a widget for the active, inactive and disabled states.
inline void pon_color(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
  QPalette p = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, papel, color);
  w->setPalette(p);
}

}  // namespace pic
