/*
 * Wraps a child QLineEdit or QPlainTextEdit as a text control for an automation host. The editor
 * is inset by the border width and rebuilt when Locked, MultiLine or ScrollBars change or a
 * password character is set or cleared. Editor events pass through Envuelve: EditorBefore may
 * raise host events and consume an event before the editor acts, and EditorAfter raises the rest
 * afterwards. A per-control application filter sends End, Home and the arrow keys straight to the
 * editor. The control's text uses CR LF breaks where the multi-line editor uses LF, and listener
 * calls may destroy the control, so later steps check it is still alive.
 */
#include "UniText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "KeyCodes.h"
#include "QtAutomation.h"
#include "automation/AutomationError.h"
#include "automation/Units.h"
#include "gdi/Color.h"

namespace pic {

namespace au = px::automation;

namespace {

// The password character as a style hint of one editor.
class Estilo_Clave : public QProxyStyle {
 public:
  // Reports caracter_ for the password-character hint and defers every other hint to the base
  // style; Pon changes the character in place.
  explicit Estilo_Clave(char16_t c) : caracter_(c) {}
  void Pon(char16_t c) { caracter_ = c; }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return caracter_;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }

 private:
  char16_t caracter_;
};

// Mouse-type events: Editor_Texto wraps these in its viewport and every other event in the widget
// itself, so each event is wrapped once.
bool Es_Raton(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Maps Qt buttons to bit flags: left 1, right 2, middle 4. Left and middle held together give 5.
int32_t Botones(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

// The COLORREF holds red in the low byte, green in the next byte and blue in the third. For
// example, 0x00FF8000 gives red 0, green 128 and blue 255.
QColor Color_Sistema(int32_t indice) {
  const px::gdi::COLORREF c = px::gdi::GetSysColor(indice);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The editor classes: the control sees each event before the base class (and
// may consume it) and once more after it. A scrolling editor takes the mouse
// in its viewport.
template <class F>
bool Envuelve(const QPointer<UniText>& owner, QWidget* editor, QEvent* e, F base) {
  // A local copy keeps tracking the control even if Suelta clears the editor's own pointer while
  // base() runs.
  QPointer<UniText> o(owner);
  // A detached editor behaves as a plain Qt editor.
  if (!o) return base();
  // Each path below that finds the control alive calls EndHandler, keeping the pair balanced.
  o->BeginHandler();
  // A true result from EditorBefore consumes the event: the editor never sees it and it is
  // reported as handled.
  if (o->EditorBefore(editor, e)) {
    o->EndHandler();
    return true;
  }
  const bool r = base();
  // The base handler or a listener may have destroyed the control, so it is checked again both
  // before and after EditorAfter.
  if (o) {
    o->EditorAfter(editor, e);
    if (o) o->EndHandler();
  }
  return r;
}

class Editor_Linea final : public QLineEdit {
 public:
  explicit Editor_Linea(UniText* owner) : QLineEdit(owner), owner_(owner) {}
  // Suelta detaches the editor from its control; from then on Envuelve passes its events straight
  // to the base class.
  void Suelta() { owner_ = nullptr; }
  // Calls the base key handlers directly, bypassing event() and therefore the control's wrapping;
  // KeyHook uses this path.
  void Directo(QKeyEvent* e) {
    if (e->type() == QEvent::KeyPress)
      QLineEdit::keyPressEvent(e);
    else
      QLineEdit::keyReleaseEvent(e);
  }

 protected:
  bool event(QEvent* e) override { return Envuelve(owner_, this, e, [&] { return QLineEdit::event(e); }); }

 private:
  QPointer<UniText> owner_;  // an editor detached from its control may outlive it
};

class Editor_Texto final : public QPlainTextEdit {
 public:
  explicit Editor_Texto(UniText* owner) : QPlainTextEdit(owner), owner_(owner) {}
  void Suelta() { owner_ = nullptr; }
  void Directo(QKeyEvent* e) {
    if (e->type() == QEvent::KeyPress)
      QPlainTextEdit::keyPressEvent(e);
    else
      QPlainTextEdit::keyReleaseEvent(e);
  }

 protected:
  // Non-mouse events are wrapped here; mouse events pass unwrapped because viewportEvent wraps
  // them.
  bool event(QEvent* e) override {
    if (Es_Raton(e->type())) return QPlainTextEdit::event(e);
    return Envuelve(owner_, this, e, [&] { return QPlainTextEdit::event(e); });
  }
  // Mouse events arrive at the viewport, so they are wrapped here instead of in event().
  bool viewportEvent(QEvent* e) override {
    if (!Es_Raton(e->type())) return QPlainTextEdit::viewportEvent(e);
    return Envuelve(owner_, this, e, [&] { return QPlainTextEdit::viewportEvent(e); });
  }

 private:
  QPointer<UniText> owner_;  // an editor detached from its control may outlive it
};

// Calls the base key handler of whichever editor class this is; any other widget is left
// untouched.
void Directo(QWidget* editor, QKeyEvent* e) {
  if (auto* l = dynamic_cast<Editor_Linea*>(editor))
    l->Directo(e);
  else if (auto* t = dynamic_cast<Editor_Texto*>(editor))
    t->Directo(e);
}

// Positions in the editor's text (a line break one unit) and in the control's
// text (a line break two units, CR LF).
int32_t A_CrLf(const QString& plano, int32_t pos) {
  // Clamps the position to the text, then adds one for each LF before it. For example, in "ab\ncd"
  // position 4 becomes 5.
  pos = std::clamp<int32_t>(pos, 0, static_cast<int32_t>(plano.size()));
  return pos + static_cast<int32_t>(plano.left(pos).count(u'\n'));
}
// Counts each LF as two units and returns the index whose units would pass pos. A position between
// CR and LF falls back before the break: in "ab\ncd", 3 gives 2 and 4 gives 3. Negative positions
// give 0 and positions past the end give the length.
int32_t De_CrLf(const QString& plano, int32_t pos) {
  int32_t u = 0;
  for (int32_t i = 0; i < plano.size(); ++i) {
    const int32_t paso = plano[i] == u'\n' ? 2 : 1;
    if (u + paso > pos) return i;
    u += paso;
  }
  return static_cast<int32_t>(plano.size());
}

}  // namespace

// The keyboard filter of one control: while its editor has the focus and no
// popup is open, End, Home and the arrows go straight to the editor (KeyDown
// for every press, auto-repeats included; KeyUp after the release) and reach
// nothing else.
class UniText::KeyHook : public QObject {
 public:
  // As an application filter it sees key events before the editor's own event(); InitialState
  // creates one per control.
  explicit KeyHook(UniText* owner) : owner_(owner) { qApp->installEventFilter(this); }
  ~KeyHook() override {
    if (qApp) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    UniText* o = owner_;
    // Only keys aimed at the current editor while the control holds the focus are taken; an open
    // popup keeps its keys.
    if (!o->focusFlag_ || !o->editor_ || watched != o->editor_.data() || QApplication::activePopupWidget())
      return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int16_t vk = px::ui::VirtualKeyOf(k->key(), k->modifiers());
    // Codes outside vkEnd to vkDown go their normal way.
    if (vk < px::ui::vkEnd || vk > px::ui::vkDown) return false;
    // The listener may destroy the control or rebuild its editor, so both are held through
    // QPointer and checked again.
    QPointer<QWidget> editor = o->editor_;
    QPointer<UniText> vivo(o);
    // The raised depth makes DropEditor defer deleting an editor that is rebuilt while this
    // handler runs.
    ++o->handlerDepth_;
    if (e->type() == QEvent::KeyPress) {
      // KeyDown reaches the listener before the editor moves the caret, and it is raised for
      // auto-repeated presses too.
      if (o->useEvents_ && o->listener_) o->listener_->KeyDown(vk, o->keyState_);
      if (editor) Directo(editor, k);
    } else if (!k->isAutoRepeat()) {
      if (editor) Directo(editor, k);
      // The editor sees the release before KeyUp is raised.
      if (vivo && o->listener_) o->listener_->KeyUp(vk, o->keyState_);
    }
    // If the control has died, its counter has gone with it.
    if (vivo) --o->handlerDepth_;
    k->accept();  // used here: it goes no further
    return true;
  }

 private:
  QPointer<UniText> owner_;  // an editor detached from its control may outlive it
};

// The control never takes input itself; CreateEditBox makes the editor its focus proxy.
UniText::UniText(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

UniText::~UniText() {
  // The hook goes first so no key filter runs on a dying control, and the cleared listener means
  // no host event fires during teardown.
  hook_.reset();
  listener_ = nullptr;
  // The base class's destructor still sends the editors events (the focus
  // leaving them), when this object is no longer a UniText: they must not
  // reach it any more.
  for (QObject* c : findChildren<QObject*>()) {
    if (auto* l = dynamic_cast<Editor_Linea*>(c))
      l->Suelta();
    else if (auto* t = dynamic_cast<Editor_Texto*>(c))
      t->Suelta();
  }
}

void UniText::SetSite(au::ControlSite* site) { site_ = site; }

// Without a host site, a RecordingControlSite is created on first use and kept; const_cast allows
// this from a const method.
au::ControlSite& UniText::Site() const {
  if (site_) return *site_;
  if (!ownSite_) const_cast<UniText*>(this)->ownSite_ = std::make_unique<au::RecordingControlSite>();
  return *ownSite_;
}

// ---- Persistence -------------------------------------------------------------

void UniText::InitProperties() {
  backColor_ = 0x8000000F;  // the host's background
  borderStyle_ = 2;
  font_ = au::CopyStdFont(Site().AmbientFont().get());
  foreColor_ = 0x80000008;
  useEvents_ = true;
  locked_ = multiLine_ = false;
  scrollBars_ = 0;
  passwordChar_.clear();
  text_.clear();
  // InitialState builds the editor from these fields, so it runs after all of them are set.
  InitialState();
}

void UniText::ReadProperties(au::PropertyBag& bag) {
  // Reads one key only if it is present. An AutomationError raised while taking the value is
  // logged to the site and leaves that field at its default, so the remaining keys are still read.
  auto lee = [&](const char16_t* key, auto&& toma) {
    const au::Variant v = bag.ReadProperty(key, au::Variant::Missing());
    if (v.isMissing()) return;
    try {
      toma(v);
    } catch (const au::AutomationError& e) {
      Site().DebugLog(std::u16string(u"UniText ReadProperties ") + key + u": " + e.description());
    }
  };
  backColor_ = 0x80000005;
  borderStyle_ = 2;
  font_ = au::CopyStdFont(Site().AmbientFont().get());
  foreColor_ = 0x80000008;
  locked_ = multiLine_ = false;
  passwordChar_.clear();
  scrollBars_ = 0;
  // The text read before the initial state stays, unless one is stored.
  useEvents_ = true;
  lee(u"BackColor", [&](const au::Variant& v) { backColor_ = static_cast<uint32_t>(v.toInt32()); });
  lee(u"BorderStyle", [&](const au::Variant& v) { borderStyle_ = v.toInt32(); });
  lee(u"Font", [&](const au::Variant& v) {
    auto f = v.objectAs<au::StdFont>();
    // A Font value that is not a StdFont fails like any other conversion: it is logged and
    // ignored.
    if (!f) throw au::AutomationError(13, u"UniText", u"Type mismatch");
    font_ = f;
  });
  lee(u"ForeColor", [&](const au::Variant& v) { foreColor_ = static_cast<uint32_t>(v.toInt32()); });
  lee(u"Locked", [&](const au::Variant& v) { locked_ = v.toBool(); });
  lee(u"MultiLine", [&](const au::Variant& v) { multiLine_ = v.toBool(); });
  lee(u"PasswordChar", [&](const au::Variant& v) {
    const std::u16string t = v.toText();
    // Only the first character is kept: "ab" gives "a".
    passwordChar_ = t.empty() ? std::u16string() : t.substr(0, 1);
  });
  lee(u"ScrollBars", [&](const au::Variant& v) { scrollBars_ = v.toInt32(); });
  lee(u"Text", [&](const au::Variant& v) { text_ = v.toText(); });
  lee(u"UseEvents", [&](const au::Variant& v) { useEvents_ = v.toBool(); });
  // Rebuilds the editor from the values read; the first call also installs the key hook.
  InitialState();
}

void UniText::WriteProperties(au::PropertyBag& bag) const {
  const au::Variant nada = au::Variant::Missing();
  bag.WriteProperty(u"BackColor", au::Variant(static_cast<uint32_t>(backColor_)), nada);
  bag.WriteProperty(u"BorderStyle", au::Variant(borderStyle_), nada);
  // A control without a font stores Nothing.
  bag.WriteProperty(u"Font", font_ ? au::Variant(font_) : au::Variant::Nothing(), nada);
  bag.WriteProperty(u"ForeColor", au::Variant(static_cast<uint32_t>(foreColor_)), nada);
  bag.WriteProperty(u"Locked", au::Variant(locked_), nada);
  bag.WriteProperty(u"MultiLine", au::Variant(multiLine_), nada);
  bag.WriteProperty(u"PasswordChar", au::Variant(passwordChar_), nada);
  bag.WriteProperty(u"ScrollBars", au::Variant(scrollBars_), nada);
  // Text() reads the live editor, so the stored text has CR LF breaks.
  bag.WriteProperty(u"Text", au::Variant(Text()), nada);
  bag.WriteProperty(u"UseEvents", au::Variant(useEvents_), nada);
}

void UniText::InitialState() {
  ComputeScale();
  // The key hook is created only on the first call; later calls only recompute the scale and
  // rebuild the editor.
  if (!started_) {
    started_ = true;
    hook_ = std::make_unique<KeyHook>(this);
  }
  CreateEditBox();
}

void UniText::AmbientChanged(std::u16string_view name) {
  std::u16string n(name);
  // ASCII upper-casing, so "ScaleUnits" matches in any letter case.
  std::transform(n.begin(), n.end(), n.begin(), [](char16_t c) { return c >= u'a' && c <= u'z' ? c - 32 : c; });
  if (n == u"SCALEUNITS") ComputeScale();
}

// Maps the host's scale name to a code from 1 to 7 for mouse coordinates. An unknown name gives 0,
// which leaves raw pixels. "User" switches the host to twips and uses code 1.
void UniText::ComputeScale() {
  const std::u16string u = Site().AmbientScaleUnits();
  struct Par {
    const char16_t* nombre;
    int32_t codigo;
  };
  static constexpr Par kEscalas[] = {{u"Twip", 1}, {u"Point", 2},      {u"Pixel", 3},     {u"Character", 4},
                                     {u"Inch", 5}, {u"Millimeter", 6}, {u"Centimeter", 7}};
  containerScale_ = 0;
  for (const Par& p : kEscalas)
    if (u == p.nombre) containerScale_ = p.codigo;
  if (u == u"User") {
    Site().SetContainerScaleMode(au::vbTwips);
    containerScale_ = 1;
  }
}

// ---- The editor ----------------------------------------------------------------

bool UniText::IsMultiLineEditor() const { return plain_ != nullptr; }

// The editor's text is saved into text_ first, so a rebuilt editor, or Text() with no editor,
// keeps it.
void UniText::DropEditor() {
  if (!editor_) return;
  text_ = Text();
  QWidget* viejo = editor_;
  editor_ = nullptr;
  line_ = nullptr;
  plain_ = nullptr;
  // Disconnecting textChanged stops the departing editor from raising Change.
  viejo->disconnect(this);
  if (handlerDepth_ > 0) {
    // One of the old editor's handlers is running: detach it now, delete it once it has returned.
    viejo->hide();
    viejo->setParent(nullptr);
    viejo->deleteLater();
  } else {
    delete viejo;
  }
}

void UniText::CreateEditBox() {
  // The focus is noted before the old editor goes and handed to the new one at the end.
  const bool tenia_foco = editor_ && editor_->hasFocus();
  DropEditor();
  // creating_ keeps EditorTextChanged quiet while the new editor receives its text.
  creating_ = true;
  // Only ScrollBars 0 to 3 give a multi-line editor; MultiLine with any other value falls back to
  // one line.
  const bool varias = multiLine_ && scrollBars_ >= 0 && scrollBars_ <= 3;
  if (varias) {
    auto* t = new Editor_Texto(this);
    plain_ = t;
    editor_ = t;
    t->setTabChangesFocus(true);
    t->setFrameShape(QFrame::NoFrame);
    t->viewport()->setMouseTracking(true);
    // 1 gives a horizontal bar, 2 a vertical bar with wrapping at the widget width, 3 both bars
    // and 0 none; only 2 wraps.
    const bool h = scrollBars_ == 1 || scrollBars_ == 3, v = scrollBars_ == 2 || scrollBars_ == 3;
    t->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setLineWrapMode(scrollBars_ == 2 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // A bar the style asks for is shown, disabled while there is nothing to scroll.
    for (QScrollBar* b : {t->horizontalScrollBar(), t->verticalScrollBar()}) {
      b->setEnabled(b->maximum() > b->minimum());
      // The enabled state follows the range as the text grows or shrinks.
      connect(b, &QScrollBar::rangeChanged, b, [b](int lo, int hi) { b->setEnabled(hi > lo); });
    }
    // CR LF and a lone CR each become one LF: "a\r\nb\rc" becomes "a\nb\nc".
    std::u16string plano;
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == u'\r') {
        plano += u'\n';
        if (i + 1 < text_.size() && text_[i + 1] == u'\n') ++i;
      } else {
        plano += text_[i];
      }
    }
    t->setPlainText(px::ui::ToQString(plano));
    t->setReadOnly(locked_);
    connect(t, &QPlainTextEdit::textChanged, this, [this, t] { EditorTextChanged(t); });
  } else {
    auto* l = new Editor_Linea(this);
    line_ = l;
    editor_ = l;
    l->setFrame(false);
    l->setMouseTracking(true);
    l->setText(px::ui::ToQString(text_));
    // Starts with the caret at the beginning, so a long text shows its start.
    l->setCursorPosition(0);
    l->setReadOnly(locked_);
    if (!passwordChar_.empty()) {
      // Parented to the editor, the style is deleted with it; SetPasswordChar finds it there to
      // change the character.
      auto* estilo = new Estilo_Clave(passwordChar_[0]);
      estilo->setParent(l);
      l->setStyle(estilo);
      l->setEchoMode(QLineEdit::Password);
    }
    connect(l, &QLineEdit::textChanged, this, [this, l] { EditorTextChanged(l); });
  }
  editor_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // Giving the control the focus focuses the editor.
  setFocusProxy(editor_);
  ApplyFont();
  ApplyColours();
  PlaceEditor();
  editor_->show();
  creating_ = false;
  if (tenia_foco) editor_->setFocus(Qt::OtherFocusReason);
}

void UniText::ApplyFont() {
  if (editor_ && font_) editor_->setFont(px::ui::ToQFont(*font_));
}

void UniText::ApplyColours() {
  if (!editor_) return;
  QPalette p = editor_->palette();
  const QColor fondo = px::ui::ToQColor(backColor_), texto = px::ui::ToQColor(foreColor_);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Base, fondo);
    p.setColor(g, QPalette::Window, fondo);
    p.setColor(g, QPalette::Text, texto);
    p.setColor(g, QPalette::WindowText, texto);
  }
  editor_->setPalette(p);
  editor_->update();
  if (plain_) plain_->viewport()->update();
}

// The border style doubles as the inset in pixels, clamped to half the smaller side: style 2 in a
// 20x3 control gives 1.
int32_t UniText::Inset() const {
  const int32_t limite = std::min(width() / 2, height() / 2);
  return std::clamp(borderStyle_, 0, std::max(0, limite));
}

void UniText::PlaceEditor() {
  if (!editor_) return;
  const int32_t i = Inset();
  // Sizes that would be negative clamp to 0.
  editor_->setGeometry(i, i, std::max(0, width() - 2 * i), std::max(0, height() - 2 * i));
}

void UniText::resizeEvent(QResizeEvent*) { PlaceEditor(); }

void UniText::paintEvent(QPaintEvent*) {
  // Style 1 draws one bevelled ring; any other non-zero style draws a second ring one pixel in.
  if (borderStyle_ == 0) return;
  QPainter p(this);
  const int w = width(), h = height();
  auto marco = [&](int d, const QColor& arriba, const QColor& abajo) {
    p.setPen(arriba);
    p.drawLine(d, d, w - 1 - d, d);
    p.drawLine(d, d, d, h - 1 - d);
    p.setPen(abajo);
    p.drawLine(d, h - 1 - d, w - 1 - d, h - 1 - d);
    p.drawLine(w - 1 - d, d, w - 1 - d, h - 1 - d);
  };
  if (borderStyle_ == 1) {
    marco(0, Color_Sistema(16), Color_Sistema(20));
  } else {
    marco(0, Color_Sistema(16), Color_Sistema(20));
    marco(1, Color_Sistema(21), Color_Sistema(22));
  }
}

// Keys the editor leaves: Escape, and Enter of a one-line editor, go on to the
// host's buttons; every other key stops here.
void UniText::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (e->key() == Qt::Key_Escape || (enter && !plain_))
    e->ignore();
  else
    e->accept();
}
void UniText::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

// Lets every event through; key filtering lives in KeyHook.
bool UniText::eventFilter(QObject*, QEvent*) { return false; }

// ---- Properties ------------------------------------------------------------------

void UniText::SetBackColor(au::OLE_COLOR c) {
  backColor_ = c;
  ApplyColours();
}
void UniText::SetForeColor(au::OLE_COLOR c) {
  foreColor_ = c;
  ApplyColours();
}
void UniText::SetBorderStyle(int32_t v) {
  borderStyle_ = v;
  PlaceEditor();
  update();
}
void UniText::SetFont(au::StdFontRef font) {
  font_ = std::move(font);
  ApplyFont();
}
void UniText::SetLocked(bool v) {
  // Setting the same value does nothing; otherwise the editor is rebuilt, but only once
  // InitialState has run. The same rule holds for MultiLine and ScrollBars.
  if (v == locked_) return;
  locked_ = v;
  if (started_) CreateEditBox();
}
void UniText::SetMultiLine(bool v) {
  if (v == multiLine_) return;
  multiLine_ = v;
  if (started_) CreateEditBox();
}
void UniText::SetScrollBars(int32_t v) {
  if (v == scrollBars_) return;
  scrollBars_ = v;
  if (started_) CreateEditBox();
}

void UniText::SetPasswordChar(std::u16string_view v) {
  // Clearing a set character rebuilds the editor to drop password mode.
  if (v.empty()) {
    if (passwordChar_.empty()) return;
    passwordChar_.clear();
    if (started_) CreateEditBox();
    return;
  }
  if (v == passwordChar_) return;
  // Going from no character to one rebuilds the editor into password mode. Changing one character
  // for another only updates the existing style.
  const bool nuevo = passwordChar_.empty();
  passwordChar_ = std::u16string(v.substr(0, 1));
  if (nuevo) {
    if (started_) CreateEditBox();
  } else if (line_) {
    // The style exists only on a password-mode line editor; StyleChange makes the editor pick up
    // the new character.
    if (auto* estilo = line_->findChild<Estilo_Clave*>()) {
      estilo->Pon(passwordChar_[0]);
      QEvent cambio(QEvent::StyleChange);
      QApplication::sendEvent(line_, &cambio);
      line_->update();
    }
  }
}

// Without an editor the stored text_ is returned; the multi-line editor's LFs become CR LF.
std::u16string UniText::Text() const {
  if (line_) return px::ui::ToU16(line_->text());
  if (plain_) {
    QString t = plain_->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return px::ui::ToU16(t);
  }
  return text_;
}

void UniText::SetText(std::u16string_view text) {
  // Before InitialState the text is only stored; CreateEditBox loads it later.
  if (!editor_) {
    text_ = std::u16string(text);
    return;
  }
  // settingText_ keeps EditorTextChanged quiet, so the events below are raised once and
  // explicitly.
  settingText_ = true;
  if (line_) {
    line_->setText(px::ui::ToQString(text));
  } else {
    QString t = px::ui::ToQString(text);
    // CR LF is replaced before lone CRs, so "a\r\nb" gives one break, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    plain_->setPlainText(t);
  }
  settingText_ = false;
  // A one-line editor tells of a text written into it; a multi-line one does not.
  if (line_ && useEvents_ && listener_) {
    // Update may destroy the control; vivo guards the Change that follows.
    QPointer<UniText> vivo(this);
    listener_->Update();
    if (vivo && listener_) listener_->Change();
  }
}

void UniText::EditorTextChanged(QWidget* editor) {
  // Ignores signals from a replaced editor and text set by the program or during creation. It also
  // ignores every signal while events are off or no listener is set.
  if (editor != editor_ || settingText_ || creating_ || !useEvents_ || !listener_) return;
  QPointer<UniText> vivo(this);
  listener_->Update();
  if (vivo && listener_) listener_->Change();
}

void UniText::GetSel(int32_t& start, int32_t& end) const {
  // Positions are in the control's units; in the multi-line editor each LF counts as two.
  start = end = 0;
  if (line_) {
    if (line_->hasSelectedText()) {
      start = static_cast<int32_t>(line_->selectionStart());
      end = static_cast<int32_t>(line_->selectionEnd());
    } else {
      // With no selection, both ends sit at the caret.
      start = end = static_cast<int32_t>(line_->cursorPosition());
    }
  } else if (plain_) {
    const QString t = plain_->toPlainText();
    const QTextCursor c = plain_->textCursor();
    start = A_CrLf(t, c.selectionStart());
    end = A_CrLf(t, c.selectionEnd());
  }
}

void UniText::SetSel(int32_t start, int32_t end) {
  if (line_) {
    const int32_t n = static_cast<int32_t>(line_->text().size());
    if (start < 0) start = n;  // the Edit's rule: -1 removes the selection at the caret's end
    // An end below zero or past the text means the end: SetSel(2, -1) on "hello" selects "llo".
    if (end < 0 || end > n) end = n;
    start = std::min(start, n);
    line_->setSelection(start, end - start);
  } else if (plain_) {
    const QString t = plain_->toPlainText();
    const int32_t n = static_cast<int32_t>(t.size());
    // A negative position means the text's end; other positions go through De_CrLf.
    const int32_t a = start < 0 ? n : De_CrLf(t, start);
    const int32_t b = end < 0 ? n : De_CrLf(t, end);
    QTextCursor c = plain_->textCursor();
    c.setPosition(a);
    // The anchor is at a and the caret at b.
    c.setPosition(b, QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
  }
}

// ---- Host members --------------------------------------------------------------------

void UniText::Move(double left, double top, double width, double height) {
  // The host gives twips; each value is converted to pixels along its own axis.
  const auto px = [](double tw, au::Axis a) { return au::ToPixelsInt(tw, au::vbTwips, a); };
  setGeometry(px(left, au::Axis::Horizontal), px(top, au::Axis::Vertical), px(width, au::Axis::Horizontal),
              px(height, au::Axis::Vertical));
}
// Geometry is reported back in twips.
double UniText::Left() const { return au::FromPixels(x(), au::vbTwips, au::Axis::Horizontal); }
double UniText::Top() const { return au::FromPixels(y(), au::vbTwips, au::Axis::Vertical); }
double UniText::Width() const { return au::FromPixels(width(), au::vbTwips, au::Axis::Horizontal); }
double UniText::Height() const { return au::FromPixels(height(), au::vbTwips, au::Axis::Vertical); }

// Focuses the editor directly when one exists.
void UniText::SetFocus() {
  if (editor_)
    editor_->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

// ---- The editor's events -------------------------------------------------------------

void UniText::MouseArgs(QWidget* editor, QEvent* e, int32_t& button, int32_t& shift, float& x, float& y) const {
  (void)editor;
  // button holds the buttons still down as flags; shift holds Shift as 1 and Ctrl as 2.
  const auto* m = static_cast<QMouseEvent*>(e);
  button = Botones(m->buttons());
  shift = ((m->modifiers() & Qt::ShiftModifier) ? 1 : 0) | ((m->modifiers() & Qt::ControlModifier) ? 2 : 0);
  const QPointF p = m->position();
  // Positions are converted to the container's scale only for codes 1 to 7; code 0 leaves raw
  // pixels.
  if (containerScale_ >= 1 && containerScale_ <= 7) {
    x = static_cast<float>(au::FromPixels(p.x(), containerScale_, au::Axis::Horizontal));
    y = static_cast<float>(au::FromPixels(p.y(), containerScale_, au::Axis::Vertical));
  } else {
    x = static_cast<float>(p.x());
    y = static_cast<float>(p.y());
  }
}

bool UniText::EditorBefore(QWidget* editor, QEvent* e) {
  // Events from an editor that is no longer current are ignored.
  if (editor != editor_) return false;
  bool consumido = false;
  switch (e->type()) {
    case QEvent::FocusIn: {
      const auto r = static_cast<QFocusEvent*>(e)->reason();
      // Focus moving to or from a popup does not count, so GotFocus fires once for each real focus
      // gain.
      if (!focusFlag_ && r != Qt::PopupFocusReason) {
        focusFlag_ = true;
        if (listener_) listener_->GotFocus();
      }
      break;
    }
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) focusFlag_ = false;
      break;
    case QEvent::KeyPress: {
      if (!useEvents_) break;
      const auto* k = static_cast<QKeyEvent*>(e);
      const int16_t vk = px::ui::KeyCodeOf(*k).code;
      // An auto-repeated press raises only KeyPress. A first press updates the Shift and Ctrl bits
      // and raises KeyDown.
      if (k->isAutoRepeat()) {
        if (listener_) listener_->KeyPress(vk);
      } else {
        if (vk == px::ui::vkShift) keyState_ |= 1;
        if (vk == px::ui::vkControl) keyState_ |= 2;
        if (listener_) listener_->KeyDown(vk, keyState_);
      }
      break;
    }
    // The listener can cancel the editor's own context menu by setting cancel, which consumes the
    // event.
    case QEvent::ContextMenu:
      if (useEvents_ && listener_) {
        bool cancel = false;
        listener_->ContextMenu(cancel);
        consumido = cancel;
      }
      break;
    // MouseDown is raised before the editor handles the press.
    case QEvent::MouseButtonPress:
      if (useEvents_ && listener_) {
        int32_t b, s;
        float x, y;
        MouseArgs(editor, e, b, s, x, y);
        listener_->MouseDown(b, s, x, y);
      }
      break;
    default:
      break;
  }
  return consumido;
}

void UniText::EditorAfter(QWidget* editor, QEvent* e) {
  if (editor != editor_) return;
  // Listeners may destroy the control; vivo guards each call after the first.
  QPointer<UniText> vivo(this);
  switch (e->type()) {
    case QEvent::KeyPress: {
      // Keys the editor did not use stop here, except those the host's buttons take.
      auto* k = static_cast<QKeyEvent*>(e);
      const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      if (!(k->key() == Qt::Key_Escape || (enter && !plain_))) k->accept();
      break;
    }
    case QEvent::KeyRelease: {
      const auto* k = static_cast<QKeyEvent*>(e);
      // Auto-repeated releases raise nothing, and the state bits clear only on the real release.
      if (k->isAutoRepeat()) break;
      const int16_t vk = px::ui::KeyCodeOf(*k).code;
      if (vk == px::ui::vkShift) keyState_ &= ~1;
      if (vk == px::ui::vkControl) keyState_ &= ~2;
      if (listener_) listener_->KeyUp(vk, keyState_);
      break;
    }
    case QEvent::MouseMove: {
      // The first move after a Leave raises MouseEnter; every move then raises MouseMove.
      if (!mouseOver_) {
        mouseOver_ = true;
        if (useEvents_ && listener_) listener_->MouseEnter();
      }
      if (vivo && useEvents_ && listener_) {
        int32_t b, s;
        float x, y;
        MouseArgs(editor, e, b, s, x, y);
        listener_->MouseMove(b, s, x, y);
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (useEvents_ && listener_) {
        int32_t b, s;
        float x, y;
        MouseArgs(editor, e, b, s, x, y);
        // Click gets the released button, while MouseUp gets the buttons still held. For example,
        // releasing left alone gives b 0 and Click(1).
        const int32_t soltado = Botones(static_cast<QMouseEvent*>(e)->button());
        listener_->MouseUp(b, s, x, y);
        if (vivo && listener_) listener_->Click(soltado);
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (useEvents_ && listener_) listener_->DblClick(Botones(static_cast<QMouseEvent*>(e)->button()));
      break;
    // Resetting mouseOver_ makes the next move raise MouseEnter again.
    case QEvent::Leave:
      mouseOver_ = false;
      if (useEvents_ && listener_) listener_->MouseLeave();
      break;
    default:
      break;
  }
}

}  // namespace pic
