/*
 * Picker of a text message from the message file. Carga reads the file into the application and
 * loads the Selector_Texto model with its tables and the page language. Refresca then copies the
 * model's state to the scroll bar, the row boxes, the red mark and the number box. Every user
 * action (scroll, wheel, row focus, keys, typing a number) goes to the model first and then
 * through Refresca. Flags stop the widgets' own change signals from feeding Refresca's writes back
 * into the model. Muestra runs the dialog modally and unloads it afterwards.
 */
#include "Dialogo_MsgFile.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "Cp1252.h"
#include "KeyCodes.h"
#include "Piezas_Selector.h"
#include "Leyendas_Dialogos.h"
#include "Mensajes.h"
#include "QtAutomation.h"
#include "automation/PropertyBag.h"
#include "automation/Units.h"
#include "mainwindow/Aplicacion.h"

namespace pic {

namespace au = px::automation;

namespace {

using px::ui::ToQString;

constexpr int kFilaArriba = 8;                        // 120 twips
constexpr int kFilaAlto = 16;                         // 240 twips
// Row i's box starts at 8 + 24 i pixels and its mark sits 4 pixels higher, so row 3 is at 80 and
// its mark at 76.
constexpr int kFilaPaso = kFilaAlto + 120 / kTwip;    // every 24 pixels
constexpr int kMarcaArriba = 60 / kTwip;              // the mark 4 pixels above its row

// The number box: digits and Backspace only, at most the digit count typed.
class Caja_Numero : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  int digitos = 3;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString t = e->text();
    if (t.size() == 1 && !e->modifiers().testFlag(Qt::ControlModifier)) {
      const char16_t c = t[0].unicode();
      // Refused single characters are dropped. Enter and Escape pass on, so the dialog's default
      // button and reject still receive them.
      if (!Selector_Texto::Tecla_Admitida(c) && c != u'\r' && c != 27) return;  // swallowed
      // A digit beyond the limit is refused unless it replaces selected text. With 3 digits and
      // "123" already typed, a fourth digit is dropped.
      if (c >= u'0' && c <= u'9' && !hasSelectedText() && text().size() >= digitos) return;
    }
    // Ctrl combinations and keys without a single character, such as arrows, reach the line edit
    // unfiltered.
    QLineEdit::keyPressEvent(e);
  }
};

}  // namespace

class Dialogo_MsgFile::Oyente_Fila : public UniTextEvents {
 public:
  Oyente_Fila(Dialogo_MsgFile& d, int i) : d_(d), i_(i) {}
  void GotFocus() override { d_.Fila_Foco(i_); }
  // The box index is not passed with keys, because the model acts on its marked entry.
  void KeyDown(int16_t codigo, int32_t) override { d_.Tecla_Fila(codigo); }

 private:
  Dialogo_MsgFile& d_;
  int i_;
};

Dialogo_MsgFile::Dialogo_MsgFile(Aplicacion& app, QWidget* dueno) : QDialog(dueno), app_(app) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(8130 / kTwip, 5235 / kTwip);
  setModal(true);

  for (int i = 0; i < 3; ++i) etiquetas_[i] = new QLabel(this);
  ruta_ = new QLabel(this);
  ruta_->setFrameShape(QFrame::Box);
  ruta_->setGeometry(1170 / kTwip, 180 / kTwip, 6660 / kTwip, 300 / kTwip);
  etiquetas_[2]->setGeometry(8, 12, 68, 20);  // Label4, left of Ruta

  secuencia_ = new Area_Teclas(
      this, [this](int k) { Tecla_Secuencia(k); }, [this] { Foco_Secuencia(); });
  secuencia_->setGeometry(300 / kTwip, 630 / kTwip, 7530 / kTwip, 3420 / kTwip);
  barra_ = new QScrollBar(Qt::Vertical, secuencia_);
  barra_->setGeometry(7200 / kTwip, 0, 270 / kTwip, 3360 / kTwip);
  barra_->setSingleStep(1);
  // The range stays 0..0 and the bar disabled until the first Refresca sets them from the model.
  barra_->setPageStep(9);
  barra_->setRange(0, 0);
  barra_->setEnabled(false);
  connect(barra_, &QScrollBar::valueChanged, this, [this](int v) {
    // Skipped while Refresca itself sets the value, which would otherwise feed the model's own
    // value back into it.
    if (refrescando_) return;
    modelo_.Pon_Primera(v);
    // The focus: from the frame or a row box to the marked row's box when it is visible.
    QWidget* f = focusWidget();
    // Read before Refresca, since hiding row boxes can move the focus. The bar itself is excluded,
    // so dragging it keeps the focus on the bar.
    const bool en_fila = f && f != secuencia_ && secuencia_->isAncestorOf(f) && f != barra_;
    Refresca();
    if (en_fila || f == secuencia_) Foco_Secuencia();
  });

  marca_ = new Marco_Rojo(secuencia_);
  // Mouse clicks pass through the mark to the row box beneath it.
  marca_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marca_->setGeometry(120 / kTwip, 60 / kTwip, 6960 / kTwip, 360 / kTwip);
  marca_->hide();

  nombre_ = new Caja_Numero(this);
  nombre_->setGeometry(1230 / kTwip, 4230 / kTwip, 4725 / kTwip, 315 / kTwip);
  etiquetas_[0]->setGeometry(8, 282, 72, 21);  // Label2
  connect(nombre_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Set while the dialog writes the model's own name into the box, so that this write does not
    // run the typing rule.
    if (escribiendo_nombre_) return;
    modelo_.Pon_Nombre(t.toStdU16String());
    Refresca();
  });
  tipo_ = new QComboBox(this);
  tipo_->setGeometry(1230 / kTwip, 4680 / kTwip, 4725 / kTwip, 315 / kTwip);
  etiquetas_[1]->setGeometry(8, 312, 72, 21);  // Label3

  for (int i = 0; i < 2; ++i) {
    botones_[static_cast<size_t>(i)] = new QPushButton(this);
    botones_[static_cast<size_t>(i)]->setGeometry(6255 / kTwip, (i == 0 ? 4170 : 4680) / kTwip, 1575 / kTwip,
                                                  375 / kTwip);
  }
  botones_[0]->setDefault(true);
  botones_[0]->setAutoDefault(true);
  connect(botones_[0], &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(botones_[1], &QPushButton::clicked, this, [this] { reject(); });

  // Box 0 with the settings the window keeps; boxes 1 to 8 are copies of it.
  filas_[0] = new UniText(secuencia_);
  au::MemoryPropertyBag bag;
  bag.WriteProperty(u"Locked", au::Variant(true), au::Variant::Missing());
  bag.WriteProperty(u"BorderStyle", au::Variant(int32_t{0}), au::Variant::Missing());
  bag.WriteProperty(u"BackColor", au::Variant(uint32_t{0x8000000F}), au::Variant::Missing());
  bag.WriteProperty(u"ForeColor", au::Variant(uint32_t{0x80000008}), au::Variant::Missing());
  auto fuente = au::StdFont::Create(u"Arial", 8.25);
  fuente->SetCharset(static_cast<int16_t>(Juego_Caracteres(app_.Pagina_Codigos)));
  bag.WriteProperty(u"Font", au::Variant(fuente), au::Variant::Missing());
  filas_[0]->ReadProperties(bag);
  filas_[0]->setGeometry(180 / kTwip, kFilaArriba, 6840 / kTwip, kFilaAlto);
  // Boxes 1 onward get box 0's settings by writing its properties into a bag and reading that bag.
  // Every box stays hidden until Refresca gives it text.
  for (int i = 0; i < Selector_Texto::kCajas; ++i) {
    oyentes_[static_cast<size_t>(i)] = std::make_unique<Oyente_Fila>(*this, i);
    if (i > 0) {
      au::MemoryPropertyBag copia;
      filas_[0]->WriteProperties(copia);
      filas_[static_cast<size_t>(i)] = new UniText(secuencia_);
      filas_[static_cast<size_t>(i)]->ReadProperties(copia);
      filas_[static_cast<size_t>(i)]->setGeometry(180 / kTwip, kFilaArriba + i * kFilaPaso, 6840 / kTwip, kFilaAlto);
    }
    filas_[static_cast<size_t>(i)]->SetListener(oyentes_[static_cast<size_t>(i)].get());
    filas_[static_cast<size_t>(i)]->hide();
  }
  // Raised above the row boxes, which were created after it and would otherwise cover it.
  marca_->raise();
  setTabOrder(secuencia_, nombre_);
}

Dialogo_MsgFile::~Dialogo_MsgFile() {
  rueda_.Desactiva_Rueda_Raton();
  // The listeners are detached because oyentes_ is destroyed before the QDialog base deletes the
  // child boxes.
  for (UniText* f : filas_)
    if (f) f->SetListener(nullptr);
}

int32_t Dialogo_MsgFile::Idioma() const {
  // The page language comes from the widgets page in widgets mode, and from the page model
  // otherwise.
  return app_.Modo_Widgets() ? app_.widgets.Idioma_Pagina : app_.modelo.Idioma_Pagina;
}

void Dialogo_MsgFile::Carga() {
  const Leyendas_Dialogo l = Traduce_frmMsgFile(app_.Base_Idioma, app_.Pagina_Codigos, TIPO_TXT);
  setWindowTitle(ToQString(l.Leyenda("frmMsgFile")));
  etiquetas_[0]->setText(ToQString(l.Leyenda("Label2")));
  etiquetas_[1]->setText(ToQString(l.Leyenda("Label3")));
  etiquetas_[2]->setText(ToQString(l.Leyenda("Label4")));
  botones_[0]->setText(ToQString(l.Leyenda("Boton(0)")));
  botones_[1]->setText(ToQString(l.Leyenda("Boton(1)")));
  tipo_->clear();
  tipo_->addItem(ToQString(l.Leyenda("Tipo")));
  tipo_->setCurrentIndex(0);
  Texto_seleccionado.clear();
  Actualiza_MsgFile(app_.msgfile);
  // Written after the reading, so that it names the file the rows come from.
  ruta_->setText(QString::fromStdString(app_.msgfile.Ruta_MsgFile.string()));

  modelo_.Carga(app_.msgfile.tablas, TIPO_TXT, Is_PICTARO, Idioma());
  // The number box's digit limit follows the model's range.
  static_cast<Caja_Numero*>(nombre_)->digitos = modelo_.Rango().digitos;
  // Guarded so that the loaded name is not run back through the model's Pon_Nombre.
  escribiendo_nombre_ = true;
  nombre_->setText(ToQString(modelo_.Nombre()));
  escribiendo_nombre_ = false;
  Refresca();
  rueda_.Activa_Rueda_Raton(this);
}

// Unlike in Carga, the caller's name is written unguarded, so textChanged runs the model's typing
// rule and then Refresca.
void Dialogo_MsgFile::Pon_Nombre(std::u16string_view nombre) { nombre_->setText(ToQString(nombre)); }

void Dialogo_MsgFile::Refresca() {
  // setRange and setValue can emit valueChanged, and the flag keeps that handler from calling the
  // model again.
  refrescando_ = true;
  barra_->setRange(0, modelo_.Maximo());
  barra_->setEnabled(modelo_.Barra_Habilitada());
  barra_->setValue(modelo_.Primera());
  refrescando_ = false;
  for (int i = 0; i < Selector_Texto::kCajas; ++i) {
    UniText& f = *filas_[static_cast<size_t>(i)];
    if (const auto t = modelo_.Caja(i)) {
      f.SetText(*t);
      f.show();
    } else {
      f.hide();
    }
  }
  if (const auto c = modelo_.Caja_Marcada()) {
    // The mark keeps its x position and sits kMarcaArriba above the marked box.
    marca_->move(marca_->x(), filas_[static_cast<size_t>(*c)]->y() - kMarcaArriba);
    marca_->show();
    marca_->raise();
  } else {
    marca_->hide();
  }
  // Written back only when different, because setText moves QLineEdit's caret to the end and would
  // disturb typing.
  if (nombre_->text().toStdU16String() != modelo_.Nombre()) {
    escribiendo_nombre_ = true;
    nombre_->setText(ToQString(modelo_.Nombre()));
    escribiendo_nombre_ = false;
  }
}

void Dialogo_MsgFile::ScrollRueda(bool Arriba) {
  if (!barra_->isEnabled()) return;
  const int v = barra_->value() + (Arriba ? -1 : 1);
  // Outside 0..maximum nothing moves; at value 0 an up step gives -1 and is ignored. setValue
  // reaches the model through valueChanged.
  if (v >= 0 && v <= barra_->maximum()) barra_->setValue(v);
}

void Dialogo_MsgFile::Fila_Foco(int i) {
  modelo_.Marca_Caja(i);
  Refresca();
}

void Dialogo_MsgFile::Tecla_Fila(int16_t codigo) {
  if (!modelo_.Tecla(codigo)) return;
  Refresca();
  // Focusing the box raises its GotFocus, so Fila_Foco marks the same entry again.
  if (const auto c = modelo_.Caja_Marcada()) filas_[static_cast<size_t>(*c)]->SetFocus();
}

void Dialogo_MsgFile::Tecla_Secuencia(int16_t codigo) {
  // Keys on the area count only while an entry is marked.
  if (modelo_.Marcada() < 0) return;
  Tecla_Fila(codigo);
}

void Dialogo_MsgFile::Foco_Secuencia() {
  if (const auto c = modelo_.Caja_Marcada())
    filas_[static_cast<size_t>(*c)]->SetFocus();
  else
    secuencia_->setFocus(Qt::OtherFocusReason);
}

void Dialogo_MsgFile::Aceptar() {
  std::u16string elegido;
  // Nada keeps the dialog open. A refusal shows message 6. Acceptance stores the chosen text in
  // Texto_seleccionado before closing.
  switch (modelo_.Acepta(app_.Modo_INT(), Is_PICTARO, elegido)) {
    case Selector_Texto::Resultado::Nada:
      return;
    case Selector_Texto::Resultado::Rechazado:
      Muestra_Mensaje_Dialogo(app_.Mensajes(), 6);
      return;
    case Selector_Texto::Resultado::Aceptado:
      Texto_seleccionado = elegido;
      accept();
      return;
  }
}

void Dialogo_MsgFile::Descarga() {
  // Is_PICTARO does not survive a showing, so a caller sets it again before each Carga.
  Is_PICTARO = false;
  rueda_.Desactiva_Rueda_Raton();
}

int Dialogo_MsgFile::Muestra() {
  Centra_Sobre_Dueno(*this);
  const int r = exec();
  // Unloading follows every exec, whether accepted or not.
  Descarga();
  return r;
}

}  // namespace pic
