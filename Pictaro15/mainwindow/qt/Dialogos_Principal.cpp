/*
 * Builds the Qt windows of the options, custom rotation and about dialogs, and registers the menu
 * commands that open them. Dialogo_Principal gives the first two a shared key preview, installed
 * on the dialog and on each child once they exist. The preview handles F1, Esc and Enter, and
 * passes characters typed into the fields a subclass declares numeric through Campo_Numerico to
 * the core's Filtra_Tecla. Each Acepta reads the controls, hands them to the core and then either
 * accepts or refocuses the field the result names. Comandos_Dialogos registers four commands whose
 * callbacks build a dialog on the stack and run it with exec.
 */
#include "Dialogos_Principal.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "KeyCodes.h"
#include "Mensajes.h"
#include "Piezas_Qt.h"

// The resources of a static library are registered by hand.
static void Inicia_Recursos_Dialogos() { Q_INIT_RESOURCE(dialogos); }

namespace pic {

namespace {

// The character a key press types, as the dialogs' key preview counts it
// (8 backspace, 13 Enter, 27 Esc, Ctrl+letters 1 to 26); 0 for a key that
// types none. Tab moves the focus and Delete edits: neither reaches the
// filter.
char16_t Caracter(const QKeyEvent& k) {
  const int16_t c = px::ui::KeyAsciiOf(k);
  if (c == px::ui::vkTab || c == 127) return 0;
  return static_cast<char16_t>(c);
}

}  // namespace

// ---- Common -----------------------------------------------------------------

Dialogo_Principal::Dialogo_Principal(Aplicacion& app, QWidget* parent, int32_t tema)
    : QDialog(parent, kVentana), app_(app), tema_(tema), separador_(app.Regional().Separador_Decimal()) {
  // The decimal separator is read once from the regional settings in the initializer and used for
  // the dialog's whole life.
  setModal(true);
}

void Dialogo_Principal::Instala_Vista_Previa() {
  installEventFilter(this);
  // The filter reaches only the children that exist now; that is why each constructor calls this
  // after its last control is made.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void Dialogo_Principal::Enfoca(QLineEdit* campo) {
  campo->setFocus(Qt::OtherFocusReason);
  campo->selectAll();
}

void Dialogo_Principal::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The dialog is centred after the base show, when its final size is known.
  Centra(*this);
}

bool Dialogo_Principal::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn) {
    // A field that gets the focus shows its whole text selected (after the
    // click that may have given it the focus).
    if (auto* campo = qobject_cast<QLineEdit*>(objeto))
      QTimer::singleShot(0, campo, [campo] {
        if (campo->hasFocus()) campo->selectAll();
      });
    // Returning false lets the field still receive its FocusIn.
    return false;
  }
  // Every other event type passes untouched.
  if (evento->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(evento);
  // F1 opens the topic given at construction and is consumed, so the focused control never sees
  // it.
  if (px::ui::KeyCodeOf(*k).code == px::ui::vkF1) {
    app_.Ayuda().Ayuda_Tema(tema_);
    return true;
  }
  const char16_t c = Caracter(*k);
  if (c == 0) return false;  // Tab, arrows, Delete, Home, End...
  // Esc cancels from any control, before the field check, so even numeric fields cannot keep it.
  if (c == 27) {
    reject();
    return true;
  }
  auto* campo = qobject_cast<QLineEdit*>(objeto);
  std::size_t maximo = 0;
  bool menos = false;
  // Outside a numeric field, Enter accepts. Other control characters such as backspace or
  // Ctrl+letters are consumed, and printable ones, space included, reach the control.
  if (!campo || !Campo_Numerico(campo, maximo, menos)) {
    if (c == 13) {
      Acepta();
      return true;
    }
    // A button or option button keeps its space bar; other characters do
    // nothing there.
    return c != u' ' && c < 32;
  }
  // This is the field's length once the key is typed: the selected text is replaced by the key.
  // Example: "12.5" with "2" selected gives 4 - 1 + 1 = 4.
  const std::size_t longitud =
      static_cast<std::size_t>(campo->text().size() - campo->selectedText().size()) + 1;
  // Pasa lets the field insert the character itself; Descarta swallows it; Acepta accepts the
  // dialog as Enter would.
  switch (Filtra_Tecla(c, separador_, menos, longitud, maximo)) {
    case Tecla_Dialogo::Acepta: Acepta(); return true;
    case Tecla_Dialogo::Descarta: return true;
    case Tecla_Dialogo::Pasa: return false;
  }
  return false;
}

// ---- Options ----------------------------------------------------------------

Dialogo_Options::Dialogo_Options(Aplicacion& app, QWidget* parent) : Dialogo_Principal(app, parent, kTema_Opciones) {
  // Captions come from the language base and code page; L looks up one control's caption by its
  // control name.
  leyendas_ = Traduce_Options(app.Base_Idioma, app.Pagina_Codigos);
  auto L = [&](const char* control) { return Q(leyendas_.Leyenda(control)); };
  setObjectName("Options");
  setWindowTitle(L("Options"));

  Frame3 = new QGroupBox(L("Frame3"), this);
  Label5 = new QLabel(L("Label5"), Frame3);
  Text2 = new QLineEdit(Frame3);
  auto* f3 = new QHBoxLayout(Frame3);
  f3->addWidget(Label5, 1);
  f3->addWidget(Text2);

  Frame1 = new QGroupBox(L("Frame1"), this);
  Slider1 = new QSlider(Qt::Horizontal, Frame1);
  // The slider has three positions, 0 to 2, one label under each.
  Slider1->setRange(0, 2);
  Slider1->setPageStep(1);
  Slider1->setTickPosition(QSlider::TicksBelow);
  Slider1->setTickInterval(1);
  Label1 = new QLabel(L("Label1"), Frame1);
  Label2 = new QLabel(L("Label2"), Frame1);
  Label3 = new QLabel(L("Label3"), Frame1);
  auto* f1 = new QGridLayout(Frame1);
  f1->addWidget(Slider1, 0, 0, 1, 3);
  f1->addWidget(Label1, 1, 0, Qt::AlignLeft);
  f1->addWidget(Label2, 1, 1, Qt::AlignHCenter);
  f1->addWidget(Label3, 1, 2, Qt::AlignRight);

  Frame2 = new QGroupBox(L("Frame2"), this);
  Label4 = new QLabel(L("Label4"), Frame2);
  Text1 = new QLineEdit(Frame2);
  auto* f2 = new QHBoxLayout(Frame2);
  f2->addWidget(Label4, 1);
  f2->addWidget(Text1);

  Frame4 = new QGroupBox(L("Frame4"), this);
  OptColores[0] = new QRadioButton(QStringLiteral("16"), Frame4);
  OptColores[1] = new QRadioButton(QStringLiteral("32"), Frame4);
  auto* f4 = new QHBoxLayout(Frame4);
  f4->addWidget(OptColores[0]);
  f4->addWidget(OptColores[1]);
  f4->addStretch(1);

  Boton[0] = new QPushButton(L("Boton(0)"), this);
  Boton[1] = new QPushButton(L("Boton(1)"), this);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(Boton[0]);
  botones->addWidget(Boton[1]);

  for (QLineEdit* t : {Text1, Text2}) {
    // Both fields get a fixed width that fits "0000.000" plus 16 pixels, right-aligned.
    const int ancho = t->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 16;
    t->setFixedWidth(ancho);
    t->setAlignment(Qt::AlignRight);
  }
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(Frame3);
  todo->addWidget(Frame1);
  todo->addWidget(Frame2);
  todo->addWidget(Frame4);
  todo->addLayout(botones);
  // SetFixedSize makes the dialog take its layout's size and not be resizable.
  todo->setSizeConstraint(QLayout::SetFixedSize);
  // The fields are loaded and the handlers connected last, once every control exists.
  Carga_Campos(app);
}

// Load: the settings into the fields, and the fields' and buttons' handlers.
void Dialogo_Options::Carga_Campos(Aplicacion& app) {
  const Campos_Opciones c = Carga_Options(app);
  Text1->setText(Q(c.Text1));
  Text2->setText(Q(c.Text2));
  Slider1->setValue(c.Slider1);
  // c.Colores is used directly as the index into the two options, so it is expected to be 0 or 1.
  OptColores[c.Colores]->setChecked(true);
  Marca_Colores(c.Colores);
  // The loaded settings can disable the "16" option while leaving it visible.
  OptColores[0]->setEnabled(c.Habilita_16);

  // A grid above 300 or a scale above 1000 is cut back as it is typed.
  auto limita = [this](QLineEdit* campo, int32_t tope) {
    // When Limita_Texto returns a replacement text, setText puts it in the field and emits
    // textChanged again.
    QObject::connect(campo, &QLineEdit::textChanged, this, [this, campo, tope](const QString& t) {
      if (auto nuevo = Limita_Texto(t.toStdU16String(), separador_, tope)) campo->setText(Q(*nuevo));
    });
  };
  limita(Text1, 300);
  limita(Text2, 1000);
  // clicked fires only on user action, so the bold mark of the loaded choice comes from the
  // explicit Marca_Colores call above.
  for (int i = 0; i < 2; ++i) QObject::connect(OptColores[i], &QRadioButton::clicked, this, [this, i] { Marca_Colores(i); });
  QObject::connect(Boton[0], &QPushButton::clicked, this, [this] { Acepta(); });
  QObject::connect(Boton[1], &QPushButton::clicked, this, &QDialog::reject);
  Instala_Vista_Previa();
}

void Dialogo_Options::Marca_Colores(int indice) {
  for (int i = 0; i < 2; ++i) {
    QFont f = OptColores[i]->font();
    f.setBold(i == indice);
    OptColores[i]->setFont(f);
  }
}

bool Dialogo_Options::Campo_Numerico(const QLineEdit* campo, std::size_t& maximo, bool& menos) const {
  // Neither Options field takes a minus sign.
  menos = false;
  if (campo == Text1) maximo = kMaximo_Rejilla;
  else if (campo == Text2) maximo = kMaximo_Escala;
  else return false;
  return true;
}

void Dialogo_Options::Acepta() {
  Campos_Opciones c;
  c.Separador = separador_;
  c.Text1 = Text1->text().toStdU16String();
  c.Text2 = Text2->text().toStdU16String();
  c.Slider1 = static_cast<int16_t>(Slider1->value());
  c.Colores = OptColores[1]->isChecked() ? 1 : 0;
  const Resultado_Options r = Acepta_Options(app_, c);
  // Acepta_Options can rewrite c.Text2; the field is updated only when the text differs, which
  // avoids needless textChanged signals.
  if (Q(c.Text2) != Text2->text()) Text2->setText(Q(c.Text2));
  if (r.Cierra) {
    accept();
    return;
  }
  // When the dialog stays open, the focus goes to the field the result names, with its text
  // selected for retyping.
  if (r.Foco == Foco_Opciones::Text1) Enfoca(Text1);
  else if (r.Foco == Foco_Opciones::Text2) Enfoca(Text2);
}

// ---- Rotation angle -----------------------------------------------------------

Dialogo_Rotar::Dialogo_Rotar(Aplicacion& app, QWidget* parent) : Dialogo_Principal(app, parent, kTema_Rotar) {
  leyendas_ = Traduce_frmRotar(app.Base_Idioma, app.Pagina_Codigos);
  auto L = [&](const char* control) { return Q(leyendas_.Leyenda(control)); };
  setObjectName("frmRotar");
  setWindowTitle(L("frmRotar"));

  lbAngulo = new QLabel(L("lbAngulo"), this);
  txAngulo = new QLineEdit(QStringLiteral("0"), this);
  txAngulo->setAlignment(Qt::AlignRight);
  txAngulo->setFixedWidth(txAngulo->fontMetrics().horizontalAdvance(QStringLiteral("-000.000")) + 16);
  lbGrados = new QLabel(QStringLiteral("\u00BA"), this);
  optSentido[0] = new QRadioButton(L("optSentido(0)"), this);
  optSentido[1] = new QRadioButton(L("optSentido(1)"), this);
  // The first direction is chosen by default.
  optSentido[0]->setChecked(true);
  Boton[0] = new QPushButton(L("Boton(0)"), this);
  Boton[1] = new QPushButton(L("Boton(1)"), this);

  auto* angulo = new QHBoxLayout;
  angulo->addWidget(lbAngulo);
  angulo->addWidget(txAngulo);
  angulo->addWidget(lbGrados);
  angulo->addStretch(1);
  auto* sentido = new QHBoxLayout;
  sentido->addWidget(optSentido[0]);
  sentido->addWidget(optSentido[1]);
  sentido->addStretch(1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(Boton[0]);
  botones->addWidget(Boton[1]);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(angulo);
  todo->addLayout(sentido);
  todo->addLayout(botones);
  todo->setSizeConstraint(QLayout::SetFixedSize);

  QObject::connect(Boton[0], &QPushButton::clicked, this, [this] { Acepta(); });
  QObject::connect(Boton[1], &QPushButton::clicked, this, &QDialog::reject);
  // Any rejection (Cancel, Esc or reject) clears the angle, so Angulo() gives nothing after a
  // cancel.
  QObject::connect(this, &QDialog::rejected, this, [this] { angulo_.reset(); });
  Instala_Vista_Previa();
}

bool Dialogo_Rotar::Campo_Numerico(const QLineEdit* campo, std::size_t& maximo, bool& menos) const {
  if (campo != txAngulo) return false;
  maximo = kMaximo_Angulo;
  // The angle field accepts a minus sign, unlike the Options fields.
  menos = true;
  return true;
}

void Dialogo_Rotar::Acepta() {
  // The second argument is true when the first direction option is chosen.
  const Resultado_Rotar r = Acepta_frmRotar(txAngulo->text().toStdU16String(), separador_, optSentido[0]->isChecked());
  if (r.accion == Resultado_Rotar::Cierra) {
    angulo_ = r.angulo;
    accept();
    return;
  }
  // Every outcome other than Cierra shows message 31. Mensaje_Y_Cero also resets the field to "0"
  // before it is refocused.
  Muestra_Mensaje(app_.Mensajes(), 31);
  if (r.accion == Resultado_Rotar::Mensaje_Y_Cero) txAngulo->setText(QStringLiteral("0"));
  Enfoca(txAngulo);
}

// ---- About ----------------------------------------------------------------------

Dialogo_Acerca::Dialogo_Acerca(Aplicacion& app, QWidget* parent, px::HelpOpener& abridor, std::u16string_view aviso,
                               std::u16string_view web)
    : QDialog(parent, kVentana), abridor_(abridor), web_(Q(web).toStdString()) {
  setModal(true);
  // The resources are registered before the pixmap below is loaded from ":/dialogos/acerca.png".
  Inicia_Recursos_Dialogos();
  leyendas_ = Traduce_frmAcerca(app.Base_Idioma, app.Pagina_Codigos);
  auto L = [&](const char* control) { return Q(leyendas_.Leyenda(control)); };
  setObjectName("frmAcerca");
  setWindowTitle(L("frmAcerca"));

  Imagen = new QLabel(this);
  Imagen->setPixmap(QPixmap(QStringLiteral(":/dialogos/acerca.png")));
  Imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  Label1 = new QLabel(Q(kProducto_Version), this);
  QFont negrita = Label1->font();
  negrita.setBold(true);
  // The product line is bold at 1.25 times the default point size.
  negrita.setPointSizeF(negrita.pointSizeF() * 1.25);
  Label1->setFont(negrita);
  Label2 = new QLabel(L("Label2"), this);
  Label3 = new QLabel(Q(aviso), this);
  // An empty notice hides its label. An empty web address hides the link and skips its styling and
  // filter.
  Label3->setVisible(!aviso.empty());
  Label4 = new QLabel(L("Label4"), this);
  Label4->setWordWrap(true);
  Label4->setFrameShape(QFrame::StyledPanel);
  Label4->setMargin(6);
  Enlace = new QLabel(Q(web), this);
  Enlace->setVisible(!web.empty());
  if (!web.empty()) {
    QFont subrayada = Enlace->font();
    subrayada.setUnderline(true);
    Enlace->setFont(subrayada);
    QPalette p = Enlace->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    Enlace->setPalette(p);
    Enlace->setCursor(Qt::PointingHandCursor);
    Enlace->installEventFilter(this);
  }
  Command1 = new QPushButton(L("Command1"), this);
  Command1->setDefault(true);

  auto* textos = new QVBoxLayout;
  textos->addWidget(Label1);
  textos->addWidget(Label2);
  textos->addWidget(Label3);
  textos->addWidget(Enlace);
  textos->addStretch(1);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Imagen);
  arriba->addLayout(textos, 1);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(Label4, 1);
  abajo->addWidget(Command1, 0, Qt::AlignBottom);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addLayout(abajo);
  // Label4 has a minimum width of 360 pixels; with SetFixedSize this sets the dialog's least
  // width.
  Label4->setMinimumWidth(360);
  todo->setSizeConstraint(QLayout::SetFixedSize);

  QObject::connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

bool Dialogo_Acerca::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Enlace && evento->type() == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(evento);
    // The page opens only on a left-button release inside the link, and every release on the link
    // is consumed.
    if (m->button() == Qt::LeftButton && Enlace->rect().contains(m->position().toPoint())) abridor_.open(web_);
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void Dialogo_Acerca::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  Centra(*this);
}

// ---- Commands ---------------------------------------------------------------------

Comandos_Dialogos::Comandos_Dialogos(Aplicacion& app, QWidget* ventana, px::ProcessLauncher& lanzador,
                                     px::HelpOpener& abridor)
    : app_(app) {
  // Each command passes the core function a callback that builds its dialog on the stack with
  // `ventana` as parent and runs it modally.
  app.Comandos.Registra("mnuOpciones", [&app, ventana] {
    Comando_Opciones(app, [&app, ventana] {
      Dialogo_Options d(app, ventana);
      d.exec();
    });
  });
  app.Comandos.Registra("mnuPersonalizado", [&app, ventana] {
    Comando_Personalizado(app, [&app, ventana]() -> std::optional<float> {
      Dialogo_Rotar d(app, ventana);
      // An angle is returned only when the dialog was accepted; otherwise the result is empty.
      return d.exec() == QDialog::Accepted ? d.Angulo() : std::nullopt;
    });
  });
  app.Comandos.Registra("mnuAcercaDe", [&app, ventana, &abridor] {
    Comando_AcercaDe(app, [&app, ventana, &abridor] {
      Dialogo_Acerca d(app, ventana, abridor);
      d.exec();
    });
  });
  // The calculator state lives in this object between calls, so the entry captures `this` and is
  // withdrawn by the destructor.
  app.Comandos.Registra("mnuCalculadora",
                        [this, &app, &lanzador] { Comando_Calculadora(app, calculadora_, lanzador); });
}

Comandos_Dialogos::~Comandos_Dialogos() {
  // The four names withdrawn match the four registered in the constructor.
  for (const char* n : {"mnuOpciones", "mnuPersonalizado", "mnuAcercaDe", "mnuCalculadora"}) app_.Comandos.Retira(n);
}

}  // namespace pic
