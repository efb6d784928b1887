/*
 * Runs the text entry dialog on the shared Estado_FrmTexto: Carga fills the captions, the colours
 * and the text from CadTexto, then Muestra runs the dialog modally. Every change of the text box
 * goes through Maneja_Cambio, which cuts and filters the text with Ajusta_Texto and repaints the
 * remaining count. Pressing a special-character cell selects it, and releasing on it inserts its
 * character at the caret. Only Aceptar and Cancelar set cerrando_, so any other close is recorded
 * as a cancel in the shared state, and an application-wide event filter takes Enter and F1 first.
 */
#include "Dialogo_FrmTexto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "KeyCodes.h"
#include "Piezas_Selector.h"
#include "Leyendas_Dialogos.h"
#include "QtAutomation.h"
#include "automation/PropertyBag.h"
#include "automation/Units.h"
#include "gdi/Color.h"
#include "mainwindow/Aplicacion.h"

namespace pic {

namespace au = px::automation;

namespace {
using px::ui::ToQString;
// Reads the low byte as red, the next byte as green and the one above as blue, ignoring the top
// byte; for example 0x0000FF gives pure red.
QColor Color(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

void Celda_Caracter::mousePressEvent(QMouseEvent* e) {
  if (al_pulsar) al_pulsar();
  e->accept();
}
void Celda_Caracter::mouseReleaseEvent(QMouseEvent* e) {
  // The click fires only when the button is released inside the cell, so pressing and then
  // dragging off selects the cell without inserting its character.
  if (rect().contains(e->position().toPoint()) && al_hacer_clic) al_hacer_clic();
  e->accept();
}

Dialogo_FrmTexto::Dialogo_FrmTexto(Aplicacion& app, Estado_FrmTexto& estado,
                                   std::function<void(std::u16string_view)> escribe_46a, QWidget* dueno)
    : QDialog(dueno), app_(app), estado_(estado), escribe_46a_(std::move(escribe_46a)) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(6120 / kTwip, 5130 / kTwip);
  setModal(true);
  for (auto& e : etiquetas_) e = new QLabel(this);
  etiquetas_[0]->move(16, 8);

  texto_ = new UniText(this);
  au::MemoryPropertyBag bag;
  bag.WriteProperty(u"MultiLine", au::Variant(true), au::Variant::Missing());
  bag.WriteProperty(u"ScrollBars", au::Variant(int32_t{2}), au::Variant::Missing());
  bag.WriteProperty(u"Font", au::Variant(au::StdFont::Create(u"Arial", 11.25)), au::Variant::Missing());
  texto_->ReadProperties(bag);
  texto_->setGeometry(16, 23, 291, 64);
  // The dialog listens to the box, and its Change event runs Maneja_Cambio.
  texto_->SetListener(this);

  for (int i = 0; i < 3; ++i) botones_[static_cast<size_t>(i)] = new QPushButton(this);
  botones_[0]->setGeometry(317, 26, 81, 25);
  botones_[1]->setGeometry(317, 58, 81, 25);
  botones_[2]->setGeometry(164, 310, 81, 25);
  // No button takes Enter as the default, because the event filter catches Enter and runs Aceptar.
  for (QPushButton* b : botones_) b->setAutoDefault(false);
  connect(botones_[0], &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(botones_[1], &QPushButton::clicked, this, [this] { Cancelar(); });
  // Button 2 inserts the last selected cell, which is cell 0 after Carga.
  connect(botones_[2], &QPushButton::clicked, this, [this] { Inserta(seleccionada_); });

  auto* marco = new QFrame(this);
  marco->setFrameShape(QFrame::Box);
  shape_ = marco;
  // Sent to the back so that the count labels, created earlier, stay drawn over the frame.
  shape_->lower();

  frame_ = new QGroupBox(this);
  frame_->setGeometry(9, 111, 389, 194);
  picture_ = new QWidget(frame_);
  picture_->setGeometry(23, 19, 343, 161);
  picture_->setAutoFillBackground(true);
  QPalette blanco = picture_->palette();
  blanco.setColor(QPalette::Window, Qt::white);
  picture_->setPalette(blanco);

  const QFont fuente = px::ui::ToQFont(*[] {
    auto f = au::StdFont::Create(u"Arial", 14.25);
    f->SetBold(true);
    return f;
  }());
  const std::vector<std::pair<char16_t, char16_t>>& orden = app_.Tablas_Caracteres.Orden;
  // Each entry of the character order gets one frame and one cell, and cell k shows the second
  // character of pair k.
  for (size_t i = 0; i < orden.size(); ++i) {
    const int k = static_cast<int>(i);
    const Caja_Celda m = Marco_Especial(k);
    auto* f = new QFrame(picture_);
    f->setFrameShape(QFrame::Box);
    f->setGeometry(m.x, m.y, m.ancho, m.alto);
    marcos_.push_back(f);
    const Caja_Celda c = Celda_Especial(k);
    auto* celda = new Celda_Caracter(picture_);
    celda->setTextFormat(Qt::PlainText);
    celda->setAlignment(Qt::AlignCenter);
    celda->setFont(fuente);
    celda->setAutoFillBackground(true);
    celda->setText(QString(QChar(orden[i].second)));
    celda->setGeometry(c.x, c.y, c.ancho, c.alto);
    celda->al_pulsar = [this, k] { Selecciona(k); };
    celda->al_hacer_clic = [this, k] { Inserta(k); };
    celdas_.push_back(celda);
  }
  // Installed on the application rather than on the dialog so that key presses reach eventFilter
  // before the focused control handles them; the destructor removes it.
  qApp->installEventFilter(this);
}

Dialogo_FrmTexto::~Dialogo_FrmTexto() {
  if (qApp) qApp->removeEventFilter(this);
  // Detached so that the box cannot call Change on a dialog whose body is already gone while its
  // children are still being deleted.
  texto_->SetListener(nullptr);
}

void Dialogo_FrmTexto::Carga() {
  const Leyendas_Dialogo l = Traduce_FrmTexto(app_.Base_Idioma, app_.Pagina_Codigos);
  setWindowTitle(ToQString(l.Leyenda("FrmTexto")));
  for (int i = 0; i < 3; ++i)
    botones_[static_cast<size_t>(i)]->setText(ToQString(l.Leyenda("Boton(" + std::to_string(i) + ")")));
  frame_->setTitle(ToQString(l.Leyenda("Frame1")));
  etiquetas_[0]->setText(ToQString(l.Leyenda("Label1")));
  etiquetas_[1]->setText(ToQString(l.Leyenda("Label2")));
  etiquetas_[2]->setText(ToQString(l.Leyenda("Label3")));
  QFont negrita = etiquetas_[2]->font();
  negrita.setBold(true);
  etiquetas_[2]->setFont(negrita);
  for (QLabel* e : etiquetas_) e->adjustSize();
  // The count frame: both labels' widths, centred in the dialog.
  const int w2 = QFontMetrics(etiquetas_[1]->font()).horizontalAdvance(etiquetas_[1]->text());
  const int w3 = QFontMetrics(negrita).horizontalAdvance(etiquetas_[2]->text());
  // The width is both labels plus 160 twips of margin, converted back to pixels. The kTwip factor
  // cancels, so the result is w2 + w3 + 160/kTwip, rounded.
  const int ancho = static_cast<int>(std::lround((kTwip * (w2 + w3) + 160) / double(kTwip)));
  const int izquierda = (width() - ancho) / 2;
  shape_->setGeometry(izquierda, 93, ancho, 17);
  // Label2 sits 40 twips inside the left edge, and the count sits 40 twips inside the right edge,
  // placed by its bold width.
  etiquetas_[1]->move(izquierda + 40 / kTwip, 95);
  etiquetas_[2]->move(izquierda + ancho - w3 - 40 / kTwip, 95);

  texto_->SetText(u"");
  texto_->SetBackColor(app_.Raster_PAN().BackColor());
  texto_->SetForeColor(app_.edicion.Entidad_Dibujo.Color);
  texto_->SetText(estado_.CadTexto);
  // Reset here because the state object outlives the dialog and may still hold the Cancel of an
  // earlier run.
  estado_.Cancel = false;
  // The count follows the text loaded (no change is raised for it).
  const Cuenta_Restante r = Restantes(texto_->Text());
  etiquetas_[2]->setText(ToQString(r.texto));
  QPalette p = etiquetas_[2]->palette();
  // The colour comes from the count's palette entry. A loaded text is not cut here, so for example
  // a 70-character text shows -06 in entry 12.
  p.setColor(QPalette::WindowText, Color(app_.Colores_Paleta[static_cast<size_t>(r.paleta)]));
  etiquetas_[2]->setPalette(p);
  // The first cell starts out highlighted, so button 2 inserts it if no other cell is pressed.
  Selecciona(0);
}

int Dialogo_FrmTexto::Muestra() {
  Centra_Sobre_Dueno(*this);
  // Queued so that the focus is set once exec has shown the dialog and is running its loop.
  QMetaObject::invokeMethod(this, [this] { texto_->SetFocus(); }, Qt::QueuedConnection);
  return exec();
}

void Dialogo_FrmTexto::Selecciona(int celda) {
  const QColor fondo = Color(app_.Colores_Paleta[15]), letra = Color(app_.Colores_Paleta[0]);
  // Every cell goes back to palette 15 on palette 0 first. An index out of range leaves all cells
  // plain and seleccionada_ as it was.
  for (Celda_Caracter* c : celdas_) {
    QPalette p = c->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    c->setPalette(p);
  }
  if (celda >= 0 && celda < Celdas()) {
    QPalette p = celdas_[static_cast<size_t>(celda)]->palette();
    p.setColor(QPalette::Window, Color(px::gdi::GetSysColor(13)));
    p.setColor(QPalette::WindowText, Color(app_.Colores_Paleta[15]));
    celdas_[static_cast<size_t>(celda)]->setPalette(p);
    seleccionada_ = celda;
  }
}

void Dialogo_FrmTexto::Inserta(int celda) {
  if (celda < 0 || celda >= Celdas()) return;
  const char16_t c = app_.Tablas_Caracteres.Orden[static_cast<size_t>(celda)].second;
  int32_t inicio = 0, fin = 0;
  texto_->GetSel(inicio, fin);
  // The character goes after the end of the selection, and the selected text stays. For example,
  // "abc" with 1..2 selected gives "ab", then the character, then "c", with the caret at 3.
  const Texto_Ajustado r = Inserta_Caracter(texto_->Text(), fin, c);
  texto_->SetText(r.texto);
  texto_->SetFocus();
  texto_->SetSel(r.cursor, r.cursor);
  // Called directly so that the 64-character cut and the count apply to an inserted character just
  // as they do to typing.
  Maneja_Cambio();
  seleccionada_ = celda;
}

void Dialogo_FrmTexto::Maneja_Cambio() {
  // Guards against re-entry, because the SetText below raises Change again and would otherwise run
  // this method inside itself.
  if (manejando_) return;
  manejando_ = true;
  const std::u16string t = texto_->Text();
  int32_t inicio = 0, fin = 0;
  texto_->GetSel(inicio, fin);
  const Texto_Ajustado a = Ajusta_Texto(app_.Tablas_Caracteres, t, fin);
  // Only an adjusted text is written back, so ordinary typing keeps its caret and its selection.
  if (a.texto != t) {
    texto_->SetText(a.texto);
    texto_->SetSel(a.cursor, a.cursor);
  }
  const Cuenta_Restante r = Restantes(a.texto);
  etiquetas_[2]->setText(ToQString(r.texto));
  QPalette p = etiquetas_[2]->palette();
  p.setColor(QPalette::WindowText, Color(app_.Colores_Paleta[static_cast<size_t>(r.paleta)]));
  etiquetas_[2]->setPalette(p);
  manejando_ = false;
}

void Dialogo_FrmTexto::Aceptar() {
  const std::u16string t = texto_->Text();
  // Accepting an empty text counts as a cancel and leaves CadTexto unchanged.
  if (t.empty()) {
    estado_.Cancel = true;
  } else {
    // CadTexto receives the converted text, while the grid row receives the text as it was typed.
    estado_.CadTexto = Convierte_Caracteres(app_.Tablas_Caracteres, t, true);
    if (estado_.DeProp && escribe_46a_) escribe_46a_(t);
  }
  // Marks the close as chosen so that reject and closeEvent do not overwrite Cancel.
  cerrando_ = true;
  accept();
}

void Dialogo_FrmTexto::Cancelar() {
  estado_.Cancel = true;
  cerrando_ = true;
  QDialog::reject();
}

void Dialogo_FrmTexto::reject() {
  // Rejects that do not come from Cancelar, such as Escape, run through Cancelar. After Aceptar or
  // Cancelar it does nothing.
  if (!cerrando_) Cancelar();
}

void Dialogo_FrmTexto::closeEvent(QCloseEvent* e) {
  // A close that neither button started is recorded as a cancel.
  if (!cerrando_) estado_.Cancel = true;
  QDialog::closeEvent(e);
}

bool Dialogo_FrmTexto::Es_Mio(QObject* o) const {
  auto* w = qobject_cast<QWidget*>(o);
  // Objects that are not widgets never count as part of the dialog.
  return w && (w == this || isAncestorOf(w));
}

// The key preview: Enter and F1 reach the dialog before any of its controls.
bool Dialogo_FrmTexto::eventFilter(QObject* o, QEvent* e) {
  // Each activation of the dialog puts the focus back in the text box, and the event still passes
  // on.
  if (e->type() == QEvent::WindowActivate && o == this) {
    texto_->SetFocus();
    return false;
  }
  // Key presses meant for other windows, or arriving while the dialog is hidden, pass through
  // untouched.
  if (e->type() != QEvent::KeyPress || !isVisible() || !Es_Mio(o)) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    Aceptar();
    // The key is consumed, so the multi-line box never gets a line break from Enter.
    return true;
  }
  if (px::ui::KeyCodeOf(*k).code == px::ui::vkF1) {
    // F1 is consumed as well, so no control sees it.
    app_.Ayuda().Ayuda_Tema(610);
    return true;
  }
  return false;
}

}  // namespace pic
