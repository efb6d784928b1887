/*
 * Builds the value list editor and keeps it in step with its Lista_Valores model. Each user action
 * (a slot click, a key on the frame, an edit in a box, a button) calls one model method and then
 * Sincroniza. Sincroniza copies the model's value, count, boxes, labels, visibility, scroll range,
 * red frame and button states back to the widgets. The sincronizando_ flag stops the widgets' own
 * change signals from feeding those copies back into the model. Previews are redrawn only when a
 * slot's drawing counter changes, and their kind follows Tag, which Traduce_frmSimbolos sets
 * before Carga. cerrando_ guards the deferred focus checks while the dialog closes.
 */
#include "Dialogo_Simbolos.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "KeyCodes.h"
#include "Piezas_Selector.h"
#include "Leyendas_Dialogos.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "QtAutomation.h"
#include "automation/PropertyBag.h"
#include "automation/Units.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Interfaces.h"

namespace pic {

namespace au = px::automation;

namespace {

using px::ui::ToQString;

constexpr int kRanuraPaso = 2280 / kTwip;  // 152 pixels from slot to slot
// These are the left edges of the three caption labels; Configura_Interfaz keeps them in both
// layouts and only changes the widths.
constexpr int kLabel2Izquierda[3] = {450 / kTwip, 2730 / kTwip, 5010 / kTwip};

// A slot's box: the typing filter and the typed length; leaving it is reported.
class Caja_Lista : public QLineEdit {
 public:
  Caja_Lista(Dialogo_Simbolos* d, int i, QWidget* padre) : QLineEdit(padre), d_(d), i_(i) {}
  // Configura_Interfaz sets this limit to 3 for numbers and 16 for image names.
  int largo = 3;
  // The dialog is going: a focus change while its children are destroyed reaches nothing.
  void Suelta() { d_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString t = e->text();
    // Only single-character keys without Ctrl are filtered. Enter and Escape reach QLineEdit
    // unfiltered, so the dialog's default button and rejection keep working.
    if (t.size() == 1 && !e->modifiers().testFlag(Qt::ControlModifier)) {
      const char16_t c = t[0].unicode();
      if (c != u'\r' && c != 27) {
        if (!Lista_Valores::Tecla_Admitida(c)) return;  // discarded
        // Backspace always passes. Any other key is dropped once the text reaches largo, unless a
        // selection would be replaced. For example, with largo 3 and "123" typed, a fourth digit
        // is ignored.
        if (c != 8 && !hasSelectedText() && text().size() >= largo) return;
      }
    }
    QLineEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // The base handler runs first, so the box has already lost focus when Sale_Caja queues its
    // check.
    QLineEdit::focusOutEvent(e);
    if (d_) d_->Sale_Caja(i_);
  }

 private:
  Dialogo_Simbolos* d_;
  int i_;
};

}  // namespace

// Focus entering slot i's text preview counts as choosing that slot.
class Dialogo_Simbolos::Oyente_Texto : public UniTextEvents {
 public:
  Oyente_Texto(Dialogo_Simbolos& d, int i) : d_(d), i_(i) {}
  void GotFocus() override { d_.Elige_Ranura(i_); }

 private:
  Dialogo_Simbolos& d_;
  int i_;
};

// A mouse press on slot i's picture chooses that slot.
class Dialogo_Simbolos::Oyente_Ranura : public px::ui::CanvasListener {
 public:
  Oyente_Ranura(Dialogo_Simbolos& d, int i) : d_(d), i_(i) {}
  void MouseDown(int, int, float, float) override { d_.Elige_Ranura(i_); }

 private:
  Dialogo_Simbolos& d_;
  int i_;
};

Dialogo_Simbolos::Dialogo_Simbolos(Aplicacion& app, Servicios_Selector_Simbolo& selectores, QWidget* dueno)
    : QDialog(dueno), app_(app), selectores_(selectores), entorno_(Entorno_Vista_Previa_De(app)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(7410 / kTwip, 3795 / kTwip);
  setModal(true);

  // The value frame.
  auto* frame1 = new QGroupBox(this);
  frame1->setGeometry(270 / kTwip, 90 / kTwip, 5070 / kTwip, 975 / kTwip);
  label3_ = new QLabel(frame1);
  label3_->setGeometry(8, 16, 80, 19);
  valor_ = new QLabel(frame1);
  valor_->setFrameShape(QFrame::Box);
  valor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  valor_->setGeometry(98, 14, 3480 / kTwip, 19);
  label4_ = new QLabel(frame1);
  label4_->setGeometry(8, 40, 282, 19);
  cantidad_ = new QLabel(frame1);
  cantidad_->setFrameShape(QFrame::Box);
  cantidad_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cantidad_->setGeometry(296, 38, 510 / kTwip, 19);

  // Button 0 accepts, 1 cancels, 2 inserts and 3 removes. Only button 0 is autoDefault, so Enter
  // does not press insert or remove just because they had focus.
  for (int i = 0; i < 4; ++i) botones_[static_cast<size_t>(i)] = new QPushButton(this);
  botones_[0]->setGeometry(5595 / kTwip, 180 / kTwip, 1575 / kTwip, 375 / kTwip);
  botones_[1]->setGeometry(5595 / kTwip, 690 / kTwip, 1575 / kTwip, 375 / kTwip);
  botones_[2]->setGeometry(300 / kTwip, 3240 / kTwip, 1965 / kTwip, 375 / kTwip);
  botones_[3]->setGeometry(5205 / kTwip, 3240 / kTwip, 1965 / kTwip, 375 / kTwip);
  botones_[0]->setDefault(true);
  botones_[0]->setAutoDefault(true);
  for (int i = 1; i < 4; ++i) botones_[static_cast<size_t>(i)]->setAutoDefault(false);
  // Remove stays disabled until Sincroniza applies the model's button state.
  botones_[3]->setEnabled(false);
  connect(botones_[0], &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(botones_[1], &QPushButton::clicked, this, [this] { reject(); });
  connect(botones_[2], &QPushButton::clicked, this, [this] { Insertar(); });
  connect(botones_[3], &QPushButton::clicked, this, [this] { Quitar(); });

  // The slots.
  secuencia_ = new Area_Teclas(this, [this](int k) { Tecla_Secuencia(k); });
  secuencia_->setGeometry(270 / kTwip, 1200 / kTwip, 6900 / kTwip, 1860 / kTwip);
  // One property bag gives all three text previews the same locked, multi-line, bold look.
  au::MemoryPropertyBag bag;
  bag.WriteProperty(u"Locked", au::Variant(true), au::Variant::Missing());
  bag.WriteProperty(u"MultiLine", au::Variant(true), au::Variant::Missing());
  bag.WriteProperty(u"ScrollBars", au::Variant(int32_t{2}), au::Variant::Missing());
  bag.WriteProperty(u"BorderStyle", au::Variant(int32_t{2}), au::Variant::Missing());
  bag.WriteProperty(u"BackColor", au::Variant(uint32_t{0x8000000F}), au::Variant::Missing());
  auto fuente = au::StdFont::Create(u"MS Sans Serif", 8.25);
  fuente->SetBold(true);
  bag.WriteProperty(u"Font", au::Variant(fuente), au::Variant::Missing());
  for (int i = 0; i < Lista_Valores::kRanuras; ++i) {
    const auto k = static_cast<size_t>(i);
    label1_[k] = new QLabel(secuencia_);
    label1_[k]->setFrameShape(QFrame::Box);
    label1_[k]->setAlignment(Qt::AlignCenter);
    label1_[k]->setGeometry(kRanuraPaso * i, 0, 465 / kTwip, 285 / kTwip);
    label2_[k] = new QLabel(secuencia_);
    label2_[k]->setFrameShape(QFrame::Box);
    label2_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each box reports its slot index on focus loss. textEdited fires only on user edits, not on
    // Sincroniza's setText.
    auto* caja = new Caja_Lista(this, i, secuencia_);
    text1_[k] = caja;
    connect(caja, &QLineEdit::textEdited, this, [this, i] { Caja_Editada(i); });
    // The initial caption gives box i a mnemonic; Sincroniza later replaces the text with the
    // model's label.
    label1_[k]->setBuddy(caja);
    label1_[k]->setText(QStringLiteral("&%1").arg(i + 1));

    // Each picture draws its own ranuras_ entry, which Dibuja_Vista fills before calling refresh.
    picture1_[k] = new Ventana_Ranura(ranuras_[k], secuencia_);
    picture1_[k]->move(4 + kRanuraPaso * i, 345 / kTwip);
    oyentes_ranura_[k] = std::make_unique<Oyente_Ranura>(*this, i);
    picture1_[k]->setListener(oyentes_ranura_[k].get());
    text2_[k] = new UniText(secuencia_);
    text2_[k]->ReadProperties(bag);
    // The text preview covers the picture exactly, and Sincroniza shows only one of the two,
    // depending on Tag.
    text2_[k]->setGeometry(picture1_[k]->geometry());
    oyentes_texto_[k] = std::make_unique<Oyente_Texto>(*this, i);
    text2_[k]->SetListener(oyentes_texto_[k].get());
    text2_[k]->hide();
  }
  barra_ = new QScrollBar(Qt::Horizontal, secuencia_);
  barra_->setGeometry(0, 1530 / kTwip, 6840 / kTwip, 270 / kTwip);
  barra_->setSingleStep(1);
  // A page step of 3 moves by one screen of three slots.
  barra_->setPageStep(3);
  barra_->setRange(0, 0);
  barra_->setEnabled(false);
  // It never keeps the focus: the frame takes the keys.
  barra_->setFocusPolicy(Qt::NoFocus);
  // Moving the bar sets the model's first shown entry. Moves caused by Sincroniza itself are
  // ignored through sincronizando_.
  connect(barra_, &QScrollBar::valueChanged, this, [this](int v) {
    if (sincronizando_) return;
    modelo_.Pon_Posicion(v);
    Sincroniza();
  });
  marco_ = new Marco_Rojo(secuencia_);
  // The red frame lets clicks through to the slot beneath it.
  marco_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marco_->setGeometry(0, 285 / kTwip, 2280 / kTwip, 1245 / kTwip);

  // Ordering.
  auto* frame2 = new QGroupBox(this);
  frame2->setGeometry(2580 / kTwip, 3150 / kTwip, 2280 / kTwip, 465 / kTwip);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QToolButton(frame2);
    b->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
    b->setGeometry((i == 0 ? 30 : 1860) / kTwip, 120 / kTwip, 390 / kTwip, 315 / kTwip);
    b->setEnabled(false);
    // The left arrow moves the current entry back and the right arrow moves it forward.
    connect(b, &QToolButton::clicked, this, [this, i] { Ordena(i == 1); });
    mover_[static_cast<size_t>(i)] = b;
  }
  label5_ = new QLabel(frame2);
  label5_->setAlignment(Qt::AlignCenter);
  label5_->setGeometry(420 / kTwip, 120 / kTwip, 1440 / kTwip, 315 / kTwip);
  label5_->setEnabled(false);
}

// Every back link is cut before Qt deletes the children, so a focus-out or listener call during
// teardown cannot reach a half-destroyed dialog.
Dialogo_Simbolos::~Dialogo_Simbolos() {
  cerrando_ = true;
  for (int i = 0; i < Lista_Valores::kRanuras; ++i) {
    static_cast<Caja_Lista*>(text1_[static_cast<size_t>(i)])->Suelta();
    text2_[static_cast<size_t>(i)]->SetListener(nullptr);
    picture1_[static_cast<size_t>(i)]->setListener(nullptr);
  }
}

// Kinds 1 to 3 set Tag and that kind's captions. Any other kind (Carga passes 10) sets the common
// captions and juego_.
void Dialogo_Simbolos::Traduce_frmSimbolos(int16_t tipo) {
  const Leyendas_Dialogo l = pic::Traduce_frmSimbolos(app_.Base_Idioma, app_.Pagina_Codigos, tipo, app_.msgfile);
  if (tipo >= 1 && tipo <= 3) {
    Tag = l.Leyenda("Tag");
    setWindowTitle(ToQString(l.Leyenda("frmSimbolos")));
    for (int i = 0; i < 3; ++i)
      label2_[static_cast<size_t>(i)]->setText(ToQString(l.Leyenda("Label2(" + std::to_string(i) + ")")));
    label4_->setText(ToQString(l.Leyenda("Label4")));
    botones_[2]->setText(ToQString(l.Leyenda("Boton(2)")));
    botones_[3]->setText(ToQString(l.Leyenda("Boton(3)")));
  } else {
    label3_->setText(ToQString(l.Leyenda("Label3")));
    label5_->setText(ToQString(l.Leyenda("Label5")));
    botones_[0]->setText(ToQString(l.Leyenda("Boton(0)")));
    botones_[1]->setText(ToQString(l.Leyenda("Boton(1)")));
    juego_ = l.Juego;
  }
}

void Dialogo_Simbolos::Configura_Interfaz() {
  // For numbers the caption label is wide and the box narrow. For image names (Tipo_Grafico 2) the
  // widths swap and the box moves left.
  const bool numeros = Tipo_Grafico != 2;
  const int ancho2 = (numeros ? 1335 : 645) / kTwip;
  const int ancho1 = (numeros ? 495 : 1185) / kTwip;
  static constexpr int kIzquierdaNumeros[3] = {1785 / kTwip, 4065 / kTwip, 6345 / kTwip};
  static constexpr int kIzquierdaNombres[3] = {1095 / kTwip, 3360 / kTwip, 5625 / kTwip};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<size_t>(i);
    label2_[k]->setGeometry(kLabel2Izquierda[i], 0, ancho2, 285 / kTwip);
    text1_[k]->setGeometry(numeros ? kIzquierdaNumeros[i] : kIzquierdaNombres[i], 0, ancho1, 285 / kTwip);
    static_cast<Caja_Lista*>(text1_[k])->largo = numeros ? 3 : 16;
  }
}

// Captions and layout come first, then the model is loaded. Both caches are zeroed, so the first
// Sincroniza redraws every slot whose drawing counter is not zero.
void Dialogo_Simbolos::Carga(std::u16string_view valor) {
  Traduce_frmSimbolos(10);
  Configura_Interfaz();
  Valor_NTexto.clear();
  modelo_.Carga(Tipo_Grafico, valor);
  dibujados_ = {};
  texto_visible_ = {};
  // All slot widgets start hidden; Sincroniza then shows those the model marks visible.
  for (int i = 0; i < 3; ++i) {
    text1_[static_cast<size_t>(i)]->clear();
    label1_[static_cast<size_t>(i)]->hide();
    label2_[static_cast<size_t>(i)]->hide();
    text1_[static_cast<size_t>(i)]->hide();
    picture1_[static_cast<size_t>(i)]->hide();
    text2_[static_cast<size_t>(i)]->hide();
  }
  Sincroniza();
  // This overwrites the value label, which Sincroniza set from the model, with the caller's text
  // exactly as given.
  valor_->setText(ToQString(valor));
}

void Dialogo_Simbolos::Mostrar_objetos() {
  modelo_.Mostrar_objetos();
  Sincroniza();
}

// If n is below 1, the preview is cleared and hidden. If n is 1 to 255, the preview shows that
// user text in the page's language. Larger n, or a text not found, leaves a visible but empty box.
void Dialogo_Simbolos::Muestra_Texto(int32_t n, int i) {
  UniText& t = *text2_[static_cast<size_t>(i)];
  if (n < 1) {
    t.hide();
    t.SetText(u"");
    texto_visible_[static_cast<size_t>(i)] = false;
    return;
  }
  std::u16string texto;
  if (n <= 255) {
    if (const auto s = app_.msgfile.tablas.Textos_Usuario.texto(app_.widgets.Idioma_Pagina, n)) texto = *s;
  }
  t.SetText(texto);
  t.show();
  texto_visible_[static_cast<size_t>(i)] = true;
}

void Dialogo_Simbolos::Dibuja_Vista(int i) {
  const auto k = static_cast<size_t>(i);
  const std::u16string& caja = modelo_.Ranura(i).caja;
  const int32_t n = Lista_Valores::Numero_Vista(caja);
  // Tag picks the preview: "1" a user text, "2" a symbol by number, "3" a PNG found by name in the
  // work folder.
  if (Tag == u"1") {
    Muestra_Texto(n, i);
  } else if (Tag == u"2") {
    // Numbers beyond 16 bits name no symbol file.
    const int16_t s = n > 32767 || n < -1 ? int16_t{32767} : static_cast<int16_t>(n);
    // For example, 40000 and -2 both become 32767, while -1 and 0 pass unchanged.
    Muestra_Simbolo(entorno_, s, ranuras_[k], {});
    picture1_[k]->refresh();
  } else if (Tag == u"3") {
    std::u16string ruta = app_.Ruta_Trabajo.u16string();
    // A separator is added only when missing, so "dir" and "dir/" both become "dir/" followed by
    // the box text.
    if (ruta.empty() || ruta.back() != u'/') ruta += u'/';
    ruta += caja;
    // The name as typed or picked may differ in letter case from the file's;
    // a link out of the page folder is no file (an empty slot).
    const std::filesystem::path pedido(ruta);
    Pinta_PNG(app_.Fuente_Imagen(), Busca_Archivo_Pagina(pedido).value_or(std::filesystem::path()), ranuras_[k]);
    picture1_[k]->refresh();
  }
}

void Dialogo_Simbolos::Sincroniza() {
  // Set for the whole copy, so the textEdited and valueChanged handlers ignore changes made here.
  sincronizando_ = true;
  valor_->setText(ToQString(modelo_.Valor()));
  cantidad_->setText(QString::number(modelo_.Cuenta()));
  for (int i = 0; i < Lista_Valores::kRanuras; ++i) {
    const auto k = static_cast<size_t>(i);
    const Lista_Valores::Ranura_Lista& r = modelo_.Ranura(i);
    // Box text is written only when it differs, so the cursor in the box being typed in is not
    // reset.
    if (text1_[k]->text().toStdU16String() != r.caja) text1_[k]->setText(ToQString(r.caja));
    label1_[k]->setText(ToQString(r.etiqueta));
    // Only a change in the model's drawing counter for the slot triggers a redraw.
    if (r.dibujos != dibujados_[k]) {
      dibujados_[k] = r.dibujos;
      Dibuja_Vista(i);
    }
    label1_[k]->setVisible(r.visible);
    label2_[k]->setVisible(r.visible);
    text1_[k]->setVisible(r.visible);
    const bool textos = Tag == u"1";
    picture1_[k]->setVisible(r.visible && !textos);
    // A visible slot in text mode keeps its text preview hidden while its number is below 1.
    text2_[k]->setVisible(r.visible && textos && texto_visible_[k]);
  }
  // The range is set before the value, so the new position is not clamped to the old maximum.
  barra_->setRange(0, modelo_.Maximo());
  barra_->setValue(modelo_.Posicion());
  barra_->setEnabled(modelo_.Barra_Habilitada());
  if (const auto m = modelo_.Marco()) {
    // The frame follows the chosen slot across only, sitting 4 pixels left of its picture; its
    // height stays fixed.
    marco_->move(picture1_[static_cast<size_t>(*m)]->x() - 4, marco_->y());
    marco_->show();
    marco_->raise();
  } else {
    marco_->hide();
  }
  const Lista_Valores::Botones& b = modelo_.Estado_Botones();
  label5_->setEnabled(b.Ordenar);
  mover_[0]->setEnabled(b.Atras);
  mover_[1]->setEnabled(b.Adelante);
  botones_[2]->setEnabled(b.Insertar);
  botones_[3]->setEnabled(b.Quitar);
  sincronizando_ = false;
}

void Dialogo_Simbolos::Elige_Ranura(int i) {
  modelo_.Elige_Ranura(i);
  Sincroniza();
  // Focus moves to the frame so the following keys reach Tecla_Secuencia.
  secuencia_->setFocus(Qt::OtherFocusReason);
}

void Dialogo_Simbolos::Tecla_Secuencia(int16_t codigo) {
  // The widgets are refreshed only when the model reports that the key changed something.
  if (modelo_.Tecla(codigo)) Sincroniza();
}

void Dialogo_Simbolos::Caja_Editada(int i) {
  if (sincronizando_) return;
  modelo_.Escribe_Caja(i, text1_[static_cast<size_t>(i)]->text().toStdU16String());
  Sincroniza();
}

void Dialogo_Simbolos::Sale_Caja(int i) {
  // Judged once the focus has arrived: only a move to another box or slot of
  // the list is taken back, so that Cancelar and closing always work.
  QTimer::singleShot(0, this, [this, i] {
    // The check is dropped if the dialog closed or was hidden before the queued call ran.
    if (cerrando_ || !isVisible()) return;
    QWidget* f = QApplication::focusWidget();
    QLineEdit* caja = text1_[static_cast<size_t>(i)];
    // Nothing happens if focus went nowhere, returned to the same box, or left the list area. For
    // example, clicking Cancel lands on a button outside secuencia_ and is let through.
    if (!f || f == caja || !(f == secuencia_ || secuencia_->isAncestorOf(f))) return;
    // Only a shown box that the model reports as empty brings up message 5 for this Tag, after
    // which focus returns to the box.
    if (!caja->isVisible() || !modelo_.Caja_Nula(i)) return;
    Muestra_Mensaje_Dialogo(app_.Mensajes(), 5, Tag);
    if (!cerrando_) caja->setFocus(Qt::OtherFocusReason);
  });
}

void Dialogo_Simbolos::Insertar() {
  std::u16string elegido;
  // Each Tag opens its own picker; an empty answer means it was cancelled, and nothing is
  // inserted.
  if (Tag == u"1")
    elegido = selectores_.frmMsgFile(1, false, u"");
  else if (Tag == u"2")
    elegido = selectores_.frmDialogo(false, false, app_.Ruta_Trabajo, u"");
  else if (Tag == u"3")
    elegido = selectores_.frmDialogoPNG(false, app_.Ruta_Trabajo, u"", std::nullopt);
  if (elegido.empty()) return;
  modelo_.Inserta(elegido);
  Sincroniza();
}

void Dialogo_Simbolos::Quitar() {
  modelo_.Quita();
  Sincroniza();
}

void Dialogo_Simbolos::Ordena(bool adelante) {
  modelo_.Mueve(adelante);
  Sincroniza();
}

void Dialogo_Simbolos::Aceptar() {
  // A non-zero code from Comprueba is the number of the message to show, and the dialog stays
  // open.
  if (const int16_t codigo = modelo_.Comprueba()) {
    Muestra_Mensaje_Dialogo(app_.Mensajes(), codigo, Tag);
    return;
  }
  // The accepted list is read from the value label, which holds the text last written to it.
  Valor_NTexto = valor_->text().toStdU16String();
  accept();
}

// Accept, reject and the title bar's close all pass through here, so cerrando_ is set before any
// queued focus check runs.
void Dialogo_Simbolos::done(int r) {
  cerrando_ = true;
  QDialog::done(r);
}

int Dialogo_Simbolos::Muestra() {
  // cerrando_ is reset so that a dialog shown again runs its focus checks.
  cerrando_ = false;
  Centra_Sobre_Dueno(*this);
  return exec();
}

}  // namespace pic
