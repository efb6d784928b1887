/*
 * Provides the shared body of the preview pickers: a folder line with an optional folder button, a
 * grid of preview slots with a vertical scroll bar and a red frame, a name box, a type list, and
 * accept and cancel buttons. Each user action goes to the Selector_Vista model held by reference,
 * followed by Refresca. Refresca copies the model's scroll state, visible slots, legends, frame
 * position, accept state and name back to the widgets. refrescando_ and escribiendo_ keep those
 * copies from flowing back into the model. Subclasses fill the captions, then call Carga_Ruta and
 * Carga_Base. Muestra runs the dialog, then unloads the model and releases the wheel.
 */
#include "Dialogo_Vista.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "Cp1252.h"
#include "KeyCodes.h"
#include "Piezas_Selector.h"
#include "NombresValores.h"
#include "QtAutomation.h"
#include "automation/Units.h"
#include "mainwindow/Aplicacion.h"
#include "pickers/Carpeta.h"

namespace pic {

namespace {

using px::ui::ToQString;


// Clicks on a slot.
class Clic_Hueco_Filtro : public QObject {
 public:
  // The filter is parented to its slot window, so it is deleted along with that window.
  Clic_Hueco_Filtro(Dialogo_Vista* d, int k, QObject* padre) : QObject(padre), d_(d), k_(k) {}

 protected:
  // Any mouse press on the slot is reported with its index and consumed, so the slot window never
  // handles it.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      d_->Clic_Hueco(k_);
      return true;
    }
    return false;
  }

 private:
  Dialogo_Vista* d_;
  int k_;
};

}  // namespace

// Pasted text is filtered first: characters rejected by admite are dropped. The rest is cut to the
// room left, counting the selection as room because it gets replaced. For example, maximo 8 with 6
// characters present and 2 selected gives libre 4.
void Caja_Nombre::Inserta(const QString& t) {
  QString limpio;
  for (QChar c : t)
    if (!admite || admite(c.unicode())) limpio += c;
  if (maximo > 0) {
    const int libre = maximo - static_cast<int>(text().size()) + static_cast<int>(selectedText().size());
    if (libre <= 0) return;
    limpio = limpio.left(libre);
  }
  if (!limpio.isEmpty()) insert(limpio);
}

void Caja_Nombre::keyPressEvent(QKeyEvent* e) {
  // Paste goes through Inserta, so the character filter and the length cap also apply to clipboard
  // text.
  if (e->matches(QKeySequence::Paste)) {
    Inserta(QApplication::clipboard()->text());
    return;
  }
  const QString t = e->text();
  if (t.size() == 1 && !e->modifiers().testFlag(Qt::ControlModifier)) {
    const char16_t c = t[0].unicode();
    // Enter, Escape and Backspace always reach QLineEdit, whatever admite says.
    if (c == u'\r' || c == 27) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    if (c == 8) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    if (admite && !admite(c)) return;  // swallowed
    if (maximo > 0 && !hasSelectedText() && text().size() >= maximo) return;
  }
  QLineEdit::keyPressEvent(e);
}

Dialogo_Vista::Dialogo_Vista(Aplicacion& app, Servicios_Apertura& dialogos, Selector_Vista& modelo, QWidget* dueno)
    : QDialog(dueno), app_(app), dialogos_(dialogos), modelo_(modelo) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  for (auto& e : etiquetas_) e = new QLabel(this);
  etiquetas_[2]->setGeometry(300 / kTwip, 210 / kTwip, 1200 / kTwip - 300 / kTwip, 300 / kTwip);  // Label4
  ruta_ = new QLabel(this);
  ruta_->setFrameShape(QFrame::Box);
  ruta_->setGeometry(1200 / kTwip, 180 / kTwip, 6690 / kTwip, 300 / kTwip);
  cmdb_ruta_ = new QPushButton(QStringLiteral("..."), this);
  cmdb_ruta_->setGeometry(7545 / kTwip, 180 / kTwip, 285 / kTwip, 300 / kTwip);
  QFont negrita(QStringLiteral("Arial"));
  negrita.setPixelSize(11);
  negrita.setBold(true);
  cmdb_ruta_->setFont(negrita);
  cmdb_ruta_->hide();
  connect(cmdb_ruta_, &QPushButton::clicked, this, [this] { Elige(); });

  // The area takes the keys and the focus for the slots. The bar and the slot windows refuse
  // focus, so it stays in the area.
  secuencia_ = new Area_Teclas(this, [this](int k) { Tecla_Area(k); }, [this] { Foco_Area(); });
  secuencia_->setGeometry(300 / kTwip, 630 / kTwip, 7530 / kTwip, 3420 / kTwip);
  barra_ = new QScrollBar(Qt::Vertical, secuencia_);
  barra_->setGeometry(7200 / kTwip, 0, 270 / kTwip, 3360 / kTwip);
  barra_->setFocusPolicy(Qt::NoFocus);  // the focus stays in the preview area
  barra_->setSingleStep(1);
  barra_->setPageStep(2);
  barra_->setRange(0, 0);
  barra_->setEnabled(false);
  // Moves made by Refresca are skipped through refrescando_; user moves set the model's first
  // shown row.
  connect(barra_, &QScrollBar::valueChanged, this, [this](int v) {
    if (refrescando_) return;
    modelo_.Pon_Primera(v);
    Refresca();
  });

  for (int k = 0; k < Selector_Vista::kRanuras; ++k) {
    // Slots are laid out three per row, 156 pixels apart across and 108 down, with each legend 81
    // pixels below its slot's top. For example, slot 4 falls in row 1, column 1.
    const int x = 180 / kTwip + 156 * (k % 3), y = 180 / kTwip + 108 * (k / 3);
    // Each window draws the model's own slot k, so model changes show up on refresh.
    auto* h = new Ventana_Ranura(modelo_.Hueco(k), secuencia_);
    h->setGeometry(x, y, 144, 75);
    h->setFocusPolicy(Qt::NoFocus);
    h->installEventFilter(new Clic_Hueco_Filtro(this, k, h));
    h->hide();
    huecos_[static_cast<size_t>(k)] = h;
    auto* l = new QLabel(secuencia_);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setGeometry(x, y + 81, 144, 15);
    l->hide();
    leyendas_[static_cast<size_t>(k)] = l;
  }
  marco_ = new Marco_Rojo(secuencia_);
  marco_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marco_->resize(2280 / kTwip, 1245 / kTwip);
  marco_->hide();

  etiquetas_[0]->setGeometry(300 / kTwip, 4260 / kTwip, 900 / kTwip, 300 / kTwip);  // Label2
  nombre_ = new Caja_Nombre(this);
  nombre_->setContextMenuPolicy(Qt::NoContextMenu);  // pasting goes through the keys only
  nombre_->setGeometry(1230 / kTwip, 4230 / kTwip, 4725 / kTwip, 315 / kTwip);
  // Edits, typed or pasted, go to the model; writes made by Refresca are skipped through
  // escribiendo_.
  connect(nombre_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (escribiendo_) return;
    modelo_.Pon_Nombre(t.toStdU16String());
    Refresca();
  });
  etiquetas_[1]->setGeometry(300 / kTwip, 4710 / kTwip, 900 / kTwip, 300 / kTwip);  // Label3
  tipo_ = new QComboBox(this);
  tipo_->setGeometry(1230 / kTwip, 4680 / kTwip, 4725 / kTwip, 315 / kTwip);

  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(this);
    b->setGeometry(6255 / kTwip, (i == 0 ? 4170 : 4680) / kTwip, 1575 / kTwip, 375 / kTwip);
    botones_[static_cast<size_t>(i)] = b;
  }
  botones_[0]->setDefault(true);
  botones_[0]->setAutoDefault(true);
  connect(botones_[0], &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(botones_[1], &QPushButton::clicked, this, [this] { reject(); });
  marco_->raise();
  setTabOrder(secuencia_, nombre_);
}

// The wheel is also released when the dialog is destroyed without going through Muestra.
Dialogo_Vista::~Dialogo_Vista() { rueda_.Desactiva_Rueda_Raton(); }

void Dialogo_Vista::Carga_Ruta(bool permite_seleccion) {
  ruta_->setText(QString::fromStdString(app_.Ruta_Trabajo.string()));
  // With a folder button, the path line shrinks to make room for it, and the name label and name
  // box are disabled.
  if (permite_seleccion) {
    cmdb_ruta_->setToolTip(ToQString(Texto_Empaquetado(11, app_.Base_Idioma)));
    cmdb_ruta_->show();
    ruta_->resize(6270 / kTwip, ruta_->height());
    etiquetas_[0]->setEnabled(false);
    nombre_->setEnabled(false);
  } else {
    cmdb_ruta_->hide();
    ruta_->resize(6690 / kTwip, ruta_->height());
  }
}

void Dialogo_Vista::Carga_Base(bool listado_ok) {
  // The wheel is hooked only when the listing succeeded, but the view is refreshed either way.
  if (listado_ok) rueda_.Activa_Rueda_Raton(this);
  Refresca();
}

void Dialogo_Vista::Pon_Texto_Nombre(std::u16string_view t) { nombre_->setText(ToQString(t)); }

// refrescando_ covers only the bar updates, whose valueChanged would otherwise call Pon_Primera
// and re-enter Refresca. The range is set before the value, so the value is not clamped to the old
// maximum.
void Dialogo_Vista::Refresca() {
  refrescando_ = true;
  barra_->setRange(0, modelo_.Maximo());
  barra_->setEnabled(modelo_.Barra_Habilitada());
  barra_->setValue(modelo_.Primera());
  refrescando_ = false;
  for (int k = 0; k < Selector_Vista::kRanuras; ++k) {
    Ventana_Ranura& h = *huecos_[static_cast<size_t>(k)];
    QLabel& l = *leyendas_[static_cast<size_t>(k)];
    if (modelo_.Hueco_Visible(k)) {
      h.refresh();
      h.show();
      l.setText(ToQString(modelo_.Leyenda(k)));
      l.show();
    } else {
      h.hide();
      l.hide();
    }
  }
  if (modelo_.Marco_Visible()) {
    // The frame is placed 4 pixels up and to the left of the chosen slot.
    const QWidget& h = *huecos_[static_cast<size_t>(modelo_.Marco_Hueco())];
    marco_->move(h.x() - 4, h.y() - 4);
    marco_->show();
    marco_->raise();
  } else {
    marco_->hide();
  }
  botones_[0]->setEnabled(modelo_.Aceptar_Habilitado());
  // The name is written back only when it differs, which keeps the cursor where the user is
  // typing.
  if (nombre_->text().toStdU16String() != modelo_.Nombre()) {
    escribiendo_ = true;
    nombre_->setText(ToQString(modelo_.Nombre()));
    escribiendo_ = false;
  }
  Refresca_Extra();
}

void Dialogo_Vista::ScrollRueda(bool Arriba) {
  modelo_.ScrollRueda(Arriba);
  Refresca();
}

void Dialogo_Vista::Clic_Hueco(int k) {
  modelo_.Clic_Hueco(k);
  // If the area already has focus, no focus event will follow, so Foco_Area is called directly.
  if (secuencia_->hasFocus())
    Foco_Area();
  else
    secuencia_->setFocus(Qt::MouseFocusReason);
  // Offscreen or without an active window the focus may not move: the
  // selection is shown all the same.
  if (!secuencia_->hasFocus()) Foco_Area();
}

void Dialogo_Vista::Tecla_Area(int16_t codigo) {
  if (modelo_.Tecla(codigo)) Refresca();
}

void Dialogo_Vista::Foco_Area() {
  modelo_.Foco_Area();
  Refresca();
}

void Dialogo_Vista::Elige() {
  const std::u16string c =
      Elige_Carpeta(dialogos_, ruta_->text().toStdU16String(), Titulo_Elige_Carpeta(app_.Base_Idioma), this);
  // An empty answer means the choice was cancelled, and the current folder stays.
  if (c.empty()) return;
  // The model receives the new folder before Nueva_Carpeta lists it.
  modelo_.Ruta_Actual = std::filesystem::path(px::utf16_to_utf8(c));
  ruta_->setText(ToQString(c));
  Nueva_Carpeta();
  Refresca();
}

void Dialogo_Vista::Descarga() {
  modelo_.Descarga();
  rueda_.Desactiva_Rueda_Raton();
}

int Dialogo_Vista::Muestra() {
  Centra_Sobre_Dueno(*this);
  const int r = exec();
  // Descarga runs whatever exec returns, so every way of closing unloads the model and releases
  // the wheel.
  Descarga();
  return r;
}

}  // namespace pic
