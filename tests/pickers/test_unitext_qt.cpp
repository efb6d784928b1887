// The Unicode edit box offscreen: text and persistence, the editor kinds,
// password characters, the events and their arguments, the keys it keeps or
// passes on, the navigation keys that go straight to its editor, focus,
// fonts, colours and border, and an editor replaced from its own handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "UniText.h"
#include "automation/PropertyBag.h"

namespace pic::test_unitext_qt {
namespace {

namespace au = px::automation;

// Converts UTF-16 to UTF-8 for failure messages.
std::string S(std::u16string_view t) { return px::utf16_to_utf8(t); }

// Logs each event as text with its arguments, in the order raised. al_keydown lets a test act from
// inside KeyDown, and cancela is the answer ContextMenu writes back.
struct Registro : UniTextEvents {
  std::vector<std::string> e;
  std::function<void(int16_t)> al_keydown;
  void Change() override { e.push_back("Change"); }
  void Update() override { e.push_back("Update"); }
  void KeyDown(int16_t k, int32_t s) override {
    e.push_back("KeyDown " + std::to_string(k) + " " + std::to_string(s));
    if (al_keydown) al_keydown(k);
  }
  void KeyPress(int16_t k) override { e.push_back("KeyPress " + std::to_string(k)); }
  void KeyUp(int16_t k, int32_t s) override { e.push_back("KeyUp " + std::to_string(k) + " " + std::to_string(s)); }
  // %g prints 30 as "30" and 1.5 as "1.5", so mouse positions compare as short text.
  static std::string N(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  void MouseDown(int32_t b, int32_t s, float x, float y) override {
    e.push_back("MouseDown " + std::to_string(b) + " " + std::to_string(s) + " " + N(x) + " " + N(y));
  }
  void MouseMove(int32_t, int32_t, float, float) override { e.push_back("MouseMove"); }
  void MouseUp(int32_t b, int32_t, float, float) override { e.push_back("MouseUp " + std::to_string(b)); }
  void Click(int32_t b) override { e.push_back("Click " + std::to_string(b)); }
  void DblClick(int32_t b) override { e.push_back("DblClick " + std::to_string(b)); }
  void MouseEnter() override { e.push_back("MouseEnter"); }
  void MouseLeave() override { e.push_back("MouseLeave"); }
  // Written into ContextMenu's flag; true keeps the editor's menu closed, as ContextMenuCancel
  // checks.
  bool cancela = false;
  void ContextMenu(bool& c) override {
    e.push_back("ContextMenu");
    c = cancela;
  }
  void GotFocus() override { e.push_back("GotFocus"); }
  // rfind with start 0 is a starts-with test: "KeyDown" counts every KeyDown, and "KeyDown 65 0"
  // counts only key 65 with state 0.
  size_t Cuenta(const std::string& prefijo) const {
    size_t n = 0;
    for (const auto& x : e)
      if (x.rfind(prefijo, 0) == 0) ++n;
    return n;
  }
};

// The host's key preview: an event filter on the dialog and its children.
struct Vista_Previa : QObject {
  std::vector<int> teclas;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) teclas.push_back(static_cast<QKeyEvent*>(e)->key());
    return false;
  }
};

// Keys reach this handler before QDialog's own, which is where Enter presses the default button.
struct Dialogo : QDialog {
  std::vector<int> propias;  // keys that reached the dialog's own handler
  void keyPressEvent(QKeyEvent* e) override {
    propias.push_back(e->key());
    QDialog::keyPressEvent(e);
  }
};

// A dialog holding the control at 10,10 sized 200 x 60, a second line edit to take the focus away,
// and a default OK button that counts its clicks in pulsado.
struct Banco_UniText {
  Dialogo d;
  au::RecordingControlSite site;
  Registro r;
  UniText* u;
  QPushButton* ok;
  QLineEdit* otro;
  Vista_Previa vista;
  int pulsado = 0;

  // MultiLine and ScrollBars are written to a bag and read, since the editor kind follows those
  // properties, as EditorKindsAndRecreation shows.
  explicit Banco_UniText(bool varias = false, int barras = 0) {
    u = new UniText(&d);
    u->SetSite(&site);
    u->SetListener(&r);
    u->setGeometry(10, 10, 200, 60);
    au::MemoryPropertyBag bag;
    bag.WriteProperty(u"MultiLine", au::Variant(varias), au::Variant::Missing());
    bag.WriteProperty(u"ScrollBars", au::Variant(int32_t{barras}), au::Variant::Missing());
    u->ReadProperties(bag);
    otro = new QLineEdit(&d);
    otro->setGeometry(10, 80, 100, 20);
    ok = new QPushButton("OK", &d);
    ok->setGeometry(10, 110, 60, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++pulsado; });
    d.resize(260, 150);
    d.installEventFilter(&vista);
    // The preview filter goes on the dialog and on each child that exists at this point.
    for (QObject* c : d.findChildren<QObject*>()) c->installEventFilter(&vista);
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
  }
  QWidget* Editor() { return u->Editor(); }
  // Where the mouse goes: the editor, or a scrolling editor's viewport.
  QWidget* Raton() {
    // A QPlainTextEdit takes mouse input on its viewport, so mouse events are sent there.
    if (auto* t = qobject_cast<QPlainTextEdit*>(u->Editor())) return t->viewport();
    return u->Editor();
  }
  // Focus first goes to otro, so SetFocus is a real change; processEvents then delivers the focus
  // events.
  void Foco() {
    otro->setFocus();
    u->SetFocus();
    QApplication::processEvents();
  }
};

// Sends one key event directly with the given modifiers and text, so a modifier key can be pressed
// and released on its own.
void Tecla(QWidget* w, QEvent::Type t, int key, Qt::KeyboardModifiers mods, const QString& texto = {}) {
  QKeyEvent e(t, key, mods, texto);
  QApplication::sendEvent(w, &e);
}

// Sends press events marked as auto-repeat, with no text.
void Repite(QWidget* w, int key, int veces) {
  for (int i = 0; i < veces; ++i) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w, &e);
  }
}

// Text set before ReadProperties of an empty bag is kept in the editor. It also survives a bag
// round trip with characters beyond U+00FF.
TEST(UniText, TextBeforeTheStateAndThroughTheBag) {
  UniText a;
  a.SetText(u"primero");
  au::MemoryPropertyBag vacia;
  a.ReadProperties(vacia);
  EXPECT_EQ(qobject_cast<QLineEdit*>(a.Editor())->text(), QStringLiteral("primero"));
  a.SetText(u"Añ中€");
  au::MemoryPropertyBag bag;
  a.WriteProperties(bag);
  UniText b;
  b.ReadProperties(bag);
  EXPECT_EQ(b.Text(), u"Añ中€");

  // In a multi-line control Text gives CRLF breaks and a lone CR or LF becomes CRLF: "x\ry\r\nz"
  // reads "x\r\ny\r\nz", while the editor holds "x\ny\nz".
  UniText m;
  au::MemoryPropertyBag mb;
  mb.WriteProperty(u"MultiLine", au::Variant(true), au::Variant::Missing());
  m.ReadProperties(mb);
  m.SetText(u"a\nb");
  EXPECT_EQ(m.Text(), u"a\r\nb");
  m.SetText(u"x\ry\r\nz");
  EXPECT_EQ(m.Text(), u"x\r\ny\r\nz");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(m.Editor())->toPlainText(), QStringLiteral("x\ny\nz"));
}

TEST(UniText, EditorKindsAndRecreation) {
  struct Caso {
    bool varias;
    int barras;
    bool plano, envuelve, horizontal, vertical;
  };
  // One line with bars 2 still gives a QLineEdit. In multi-line mode bars 0 has none, 1 horizontal
  // without wrapping, 2 vertical with wrapping, 3 both without wrapping, and 4 a QLineEdit.
  const Caso casos[] = {
      {false, 2, false, false, false, false}, {true, 0, true, false, false, false},
      {true, 1, true, false, true, false},    {true, 2, true, true, false, true},
      {true, 3, true, false, true, true},     {true, 4, false, false, false, false},
  };
  for (const Caso& c : casos) {
    Banco_UniText b(c.varias, c.barras);
    auto* t = qobject_cast<QPlainTextEdit*>(b.Editor());
    ASSERT_EQ(t != nullptr, c.plano) << c.varias << " " << c.barras;
    EXPECT_EQ(qobject_cast<QLineEdit*>(b.Editor()) != nullptr, !c.plano);
    if (!t) continue;
    EXPECT_EQ(t->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.envuelve);
    EXPECT_EQ(t->horizontalScrollBar()->isVisible(), c.horizontal) << c.barras;
    EXPECT_EQ(t->verticalScrollBar()->isVisible(), c.vertical) << c.barras;
    // The vertical bar is shown but disabled while the text fits.
    if (c.vertical) EXPECT_FALSE(t->verticalScrollBar()->isEnabled());  // the text fits
  }

  Banco_UniText b;
  b.u->SetText(u"guardado");
  b.r.e.clear();
  QPointer<QWidget> antes = b.Editor();
  // Setting Locked, MultiLine and ScrollBars to their current values keeps the editor. Changing
  // any of them replaces it, and the QPointer becomes null once the old editor is deleted.
  b.u->SetLocked(false);
  b.u->SetMultiLine(false);
  b.u->SetScrollBars(0);
  EXPECT_FALSE(antes.isNull());  // the same editor
  EXPECT_EQ(b.Editor(), antes.data());
  b.u->SetLocked(true);
  EXPECT_TRUE(antes.isNull());  // replaced
  EXPECT_TRUE(qobject_cast<QLineEdit*>(b.Editor())->isReadOnly());
  antes = b.Editor();
  b.u->SetMultiLine(true);
  EXPECT_TRUE(antes.isNull());
  antes = b.Editor();
  b.u->SetScrollBars(2);
  EXPECT_TRUE(antes.isNull());
  EXPECT_EQ(b.u->Text(), u"guardado");
  // Text carries over each replacement without raising Change.
  EXPECT_TRUE(b.r.e.empty());  // no Change from a re-creation
}

TEST(UniText, PasswordCharacter) {
  Banco_UniText b;
  b.u->SetText(u"abc");
  QPointer<QWidget> antes = b.Editor();
  // Only the first character of "ab" is kept. Going from none to a character replaces the editor;
  // switching or repeating it keeps the editor; clearing it replaces the editor again.
  b.u->SetPasswordChar(u"ab");
  EXPECT_EQ(b.u->PasswordChar(), u"a");
  EXPECT_TRUE(antes.isNull());
  auto* l = qobject_cast<QLineEdit*>(b.Editor());
  EXPECT_EQ(l->echoMode(), QLineEdit::Password);
  EXPECT_EQ(l->displayText(), QStringLiteral("aaa"));
  antes = b.Editor();
  b.u->SetPasswordChar(u"x");
  EXPECT_FALSE(antes.isNull());
  EXPECT_EQ(l->displayText(), QStringLiteral("xxx"));
  b.u->SetPasswordChar(u"x");
  EXPECT_FALSE(antes.isNull());
  b.u->SetPasswordChar(u"");
  EXPECT_TRUE(antes.isNull());
  EXPECT_EQ(qobject_cast<QLineEdit*>(b.Editor())->displayText(), QStringLiteral("abc"));
  EXPECT_EQ(b.u->Text(), u"abc");
}

TEST(UniText, ChangeAndUpdate) {
  for (bool varias : {false, true}) {
    Banco_UniText b(varias, 2);
    b.r.e.clear();
    b.u->SetText(u"nuevo");
    // In a single-line control SetText raises Update then Change; in a multi-line one it raises
    // neither. Typing raises one of each in both, with Change right after Update.
    if (varias)
      EXPECT_TRUE(b.r.e.empty());
    else
      EXPECT_EQ(b.r.e, (std::vector<std::string>{"Update", "Change"}));
    b.Foco();
    b.r.e.clear();
    QTest::keyClick(b.Editor(), Qt::Key_A);
    EXPECT_EQ(b.r.Cuenta("Update"), 1u) << varias;
    EXPECT_EQ(b.r.Cuenta("Change"), 1u) << varias;
    const auto update = std::find(b.r.e.begin(), b.r.e.end(), "Update");
    ASSERT_NE(update, b.r.e.end());
    EXPECT_EQ(*(update + 1), "Change");
  }
}

TEST(UniText, UseEventsFalse) {
  Banco_UniText b;
  // With UseEvents off, the mouse and the B key give only GotFocus and KeyUp 66 0, while MouseOver
  // still follows the pointer in and out.
  b.u->SetUseEvents(false);
  b.otro->setFocus();
  QApplication::processEvents();
  b.r.e.clear();
  QTest::mouseMove(b.Raton(), QPoint(5, 5));
  EXPECT_TRUE(b.u->MouseOver());
  QTest::mouseClick(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::keyClick(b.Editor(), Qt::Key_B);
  QEvent salida(QEvent::Leave);
  QApplication::sendEvent(b.Raton(), &salida);
  EXPECT_FALSE(b.u->MouseOver());
  EXPECT_EQ(b.r.e, (std::vector<std::string>{"GotFocus", "KeyUp 66 0"}));
}

TEST(UniText, KeyCodesStateAndRepeats) {
  Banco_UniText b;
  b.Foco();
  b.r.e.clear();
  Tecla(b.Editor(), QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  Tecla(b.Editor(), QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  Tecla(b.Editor(), QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  Tecla(b.Editor(), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  // Shift gives KeyDown 16 with state 1, A with Shift gives 65 with state 1, and the Shift release
  // reports state 0 because no modifier remains. Update and Change come between A's KeyDown and
  // KeyUp.
  EXPECT_EQ(b.r.e, (std::vector<std::string>{"KeyDown 16 1", "KeyDown 65 1", "Update", "Change", "KeyUp 65 1",
                                             "KeyUp 16 0"}));
  b.r.e.clear();
  QTest::keyPress(b.Editor(), Qt::Key_A);
  Repite(b.Editor(), Qt::Key_A, 2);
  // One plain press and two auto-repeats give a single KeyDown with state 0 and two KeyPress 65.
  EXPECT_EQ(b.r.Cuenta("KeyDown 65 0"), 1u);
  EXPECT_EQ(b.r.Cuenta("KeyPress 65"), 2u);
}

TEST(UniText, NavigationKeysGoStraightToTheEditor) {
  Banco_UniText b;
  b.u->SetText(u"abcdef");
  b.Foco();
  b.r.e.clear();
  b.vista.teclas.clear();
  // Each key is pressed, repeated once and released. None of them reach the preview filter, and
  // each gives two KeyDown and one KeyUp, with codes 35 to 40 in the order listed.
  const int teclas[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
  for (int k : teclas) {
    QTest::keyPress(b.Editor(), Qt::Key(k));
    Repite(b.Editor(), k, 1);
    QTest::keyRelease(b.Editor(), Qt::Key(k));
  }
  EXPECT_TRUE(b.vista.teclas.empty());
  const int16_t codigos[] = {35, 36, 37, 38, 39, 40};
  for (int16_t c : codigos) {
    EXPECT_EQ(b.r.Cuenta("KeyDown " + std::to_string(c) + " "), 2u) << c;
    EXPECT_EQ(b.r.Cuenta("KeyUp " + std::to_string(c) + " "), 1u) << c;
  }
  // They reached the editor: End put the caret at the end, Home at the start.
  QTest::keyClick(b.Editor(), Qt::Key_End);
  // 6 is the length of "abcdef", so the caret is at the end.
  EXPECT_EQ(qobject_cast<QLineEdit*>(b.Editor())->cursorPosition(), 6);

  // Page Down takes the ordinary road: the key preview first, then KeyDown; never the dialog's own handler.
  b.r.e.clear();
  QTest::keyClick(b.Editor(), Qt::Key_PageDown);
  EXPECT_EQ(b.vista.teclas, std::vector<int>{Qt::Key_PageDown});
  // PageDown reaches the control as code 34.
  EXPECT_EQ(b.r.Cuenta("KeyDown 34 0"), 1u);
  EXPECT_TRUE(b.d.propias.empty());

  // Enter in a one-line editor clicks the default button.
  QTest::keyClick(b.Editor(), Qt::Key_Return);
  // In a one-line editor Enter reaches the default button, so pulsado becomes 1.
  EXPECT_EQ(b.pulsado, 1);
}

TEST(UniText, AnOpenPopupKeepsTheArrows) {
  Banco_UniText b;
  b.Foco();
  b.r.e.clear();
  QMenu menu;
  menu.addAction("uno");
  menu.addAction("dos");
  // While the popup is open, Down goes to it and moves to the second action; the control gets no
  // KeyDown.
  menu.popup(QPoint(50, 50));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.setActiveAction(menu.actions()[0]);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
  EXPECT_EQ(menu.activeAction(), menu.actions()[1]);
  EXPECT_EQ(b.r.Cuenta("KeyDown"), 0u);
  menu.close();
}

TEST(UniText, TabLeavesAMultiLineEditor) {
  // Multi-line with a vertical bar: Tab moves the focus out and clears HasFocusFlag, while Enter
  // inserts a break, read back as CRLF, and does not press OK.
  Banco_UniText b(true, 2);
  b.Foco();
  ASSERT_TRUE(b.Editor()->hasFocus());
  QTest::keyClick(b.Editor(), Qt::Key_Tab);
  EXPECT_FALSE(b.Editor()->hasFocus());
  EXPECT_FALSE(b.u->HasFocusFlag());
  // Enter stays in it.
  b.Foco();
  QTest::keyClick(b.Editor(), Qt::Key_Return);
  EXPECT_EQ(b.pulsado, 0);
  EXPECT_EQ(b.u->Text(), u"\r\n");
}

TEST(UniText, MouseEventsAndTheirArguments) {
  Banco_UniText b;
  b.Foco();
  b.r.e.clear();
  // A double click as Qt delivers it: press, release, double click (the second press), release.
  QTest::mousePress(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  QTest::mouseRelease(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  QTest::mouseDClick(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  QTest::mouseRelease(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  std::vector<std::string> raton;
  for (const auto& x : b.r.e)
    if (x != "MouseMove" && x != "MouseEnter") raton.push_back(x);
  EXPECT_EQ(raton, (std::vector<std::string>{"MouseDown 1 0 30 45", "MouseUp 0", "Click 1", "DblClick 1",
                                             "MouseUp 0", "Click 1"}));
  b.r.e.clear();
  b.r.cancela = true;  // keep the editor's menu closed during the clicks
  // The right button gives Click 2; the middle button gives Click 4 and, with Ctrl, MouseDown
  // state 2.
  QTest::mouseClick(b.Raton(), Qt::RightButton, Qt::NoModifier, QPoint(2, 3));
  QTest::mouseClick(b.Raton(), Qt::MiddleButton, Qt::ControlModifier, QPoint(2, 3));
  EXPECT_EQ(b.r.Cuenta("Click 2"), 1u);
  EXPECT_EQ(b.r.Cuenta("Click 4"), 1u);
  EXPECT_EQ(b.r.Cuenta("MouseDown 4 2 "), 1u);

  struct Escala {
    const char16_t* unidades;
    std::string esperado;
    size_t cambios;
  };
  // With Point units, (2,3) becomes 1.5 2.25, i.e. 0.75 per pixel, and the container's scale mode
  // is not asked. With User units it is 30 45, and one request is logged with mode 1.
  const Escala escalas[] = {{u"Point", "MouseDown 1 0 1.5 2.25", 0}, {u"User", "MouseDown 1 0 30 45", 1}};
  for (const Escala& e : escalas) {
    b.site.SetAmbientScaleUnits(e.unidades);
    // AmbientChanged makes the control read the site's new ScaleUnits before the next click.
    b.u->AmbientChanged(u"ScaleUnits");
    b.r.e.clear();
    QTest::mousePress(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    QTest::mouseRelease(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    EXPECT_EQ(b.r.Cuenta(e.esperado), 1u) << S(e.unidades);
    EXPECT_EQ(b.site.ContainerScaleModes().size(), e.cambios);
  }
  EXPECT_EQ(b.site.ContainerScaleModes(), std::vector<int16_t>{1});
}

TEST(UniText, ContextMenuCancel) {
  Banco_UniText b;
  b.Foco();
  for (bool cancela : {true, false}) {
    b.r.cancela = cancela;
    bool abierto = false;
    // After 50 ms the timer closes any open popup and notes that one was open; the 100 ms wait
    // lets it run. With cancela true no menu opens, yet ContextMenu is raised both times.
    QTimer::singleShot(50, [&] {
      if (QWidget* p = QApplication::activePopupWidget()) {
        abierto = true;
        p->close();
      }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), b.Raton()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b.Raton(), &e);
    QTest::qWait(100);
    EXPECT_EQ(abierto, !cancela);
  }
  EXPECT_EQ(b.r.Cuenta("ContextMenu"), 2u);
}

TEST(UniText, EnteringTheControlRaisesGotFocusOnce) {
  Banco_UniText b;
  b.otro->setFocus();
  QApplication::processEvents();
  b.r.e.clear();
  // Clicking in from otro raises GotFocus once and sets HasFocusFlag; coming back by Backtab also
  // raises it once.
  QTest::mouseClick(b.Raton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_EQ(b.r.Cuenta("GotFocus"), 1u);
  EXPECT_TRUE(b.Editor()->hasFocus());
  EXPECT_TRUE(b.u->HasFocusFlag());
  b.otro->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(b.u->HasFocusFlag());
  b.r.e.clear();
  QTest::keyClick(b.otro, Qt::Key_Backtab, Qt::ShiftModifier);  // back into the control
  EXPECT_TRUE(b.Editor()->hasFocus());
  EXPECT_EQ(b.r.Cuenta("GotFocus"), 1u);
}

TEST(UniText, PropertyBagDefaultsOrderAndBadValues) {
  au::RecordingControlSite site;
  // The ambient font becomes the control's Font when the bag has none.
  site.SetAmbientFont(au::StdFont::Create(u"Arial", 9));
  UniText u;
  u.SetSite(&site);
  au::MemoryPropertyBag vacia;
  u.ReadProperties(vacia);
  // These are the values read from an empty bag.
  EXPECT_EQ(u.BackColor(), 0x80000005u);
  EXPECT_EQ(u.BorderStyle(), 2);
  EXPECT_EQ(u.Font()->Name(), u"Arial");
  EXPECT_EQ(u.ForeColor(), 0x80000008u);
  EXPECT_FALSE(u.Locked());
  EXPECT_FALSE(u.MultiLine());
  EXPECT_EQ(u.PasswordChar(), u"");
  EXPECT_EQ(u.ScrollBars(), 0);
  EXPECT_EQ(u.Text(), u"");
  EXPECT_TRUE(u.UseEvents());

  au::MemoryPropertyBag bag;
  // Recording shows the write order: ten properties in alphabetical order, one entry per key.
  bag.SetRecording(true);
  u.WriteProperties(bag);
  std::vector<std::u16string> claves;
  for (const auto& c : bag.Calls()) claves.push_back(c.key);
  EXPECT_EQ(claves, (std::vector<std::u16string>{u"BackColor", u"BorderStyle", u"Font", u"ForeColor", u"Locked",
                                                 u"MultiLine", u"PasswordChar", u"ScrollBars", u"Text",
                                                 u"UseEvents"}));
  EXPECT_EQ(bag.Count(), 10u);

  au::MemoryPropertyBag mala;
  // A BorderStyle text and an integer Font are ignored, keeping 2 and the ambient Arial, and each
  // is logged to the site in that order. The valid Locked and Text are still read.
  mala.WriteProperty(u"BorderStyle", au::Variant(std::u16string(u"grueso")), au::Variant::Missing());
  mala.WriteProperty(u"Font", au::Variant(int32_t{5}), au::Variant::Missing());
  mala.WriteProperty(u"Locked", au::Variant(true), au::Variant::Missing());
  mala.WriteProperty(u"Text", au::Variant(std::u16string(u"leído")), au::Variant::Missing());
  UniText v;
  v.SetSite(&site);
  v.ReadProperties(mala);
  EXPECT_EQ(v.BorderStyle(), 2);
  EXPECT_EQ(v.Font()->Name(), u"Arial");
  EXPECT_TRUE(v.Locked());
  EXPECT_EQ(v.Text(), u"leído");
  ASSERT_EQ(site.Log().size(), 2u);
  EXPECT_NE(site.Log()[0].find(u"BorderStyle"), std::u16string::npos);
  EXPECT_NE(site.Log()[1].find(u"Font"), std::u16string::npos);
}

TEST(UniText, Fonts) {
  struct Caso {
    double puntos;
    int pixeles;
  };
  // Each pair matches points times 4/3 rounded: 8.25 gives 11, 14.5 gives 19.33 and so 19, and
  // 15.5 gives 20.67 and so 21.
  const Caso casos[] = {{8.25, 11}, {11.25, 15}, {14.5, 19}, {15.5, 21}};
  for (const Caso& c : casos) {
    UniText u;
    au::MemoryPropertyBag vacia;
    u.ReadProperties(vacia);
    u.SetFont(au::StdFont::Create(u"Arial", c.puntos));
    EXPECT_EQ(u.Editor()->font().pixelSize(), c.pixeles) << c.puntos;
  }
  UniText u;
  au::MemoryPropertyBag vacia;
  u.ReadProperties(vacia);
  auto f = au::StdFont::Create(u"Arial", 8.25);
  u.SetFont(f);
  EXPECT_EQ(u.Editor()->font().weight(), QFont::Normal);
  f->SetBold(true);  // not followed until the font is written again or the editor is made again
  EXPECT_EQ(u.Editor()->font().weight(), QFont::Normal);
  u.SetFont(f);
  EXPECT_EQ(u.Editor()->font().weight(), QFont::Bold);
  f->SetBold(false);
  // Rebuilding the editor through SetMultiLine reads the font again, now no longer bold.
  u.SetMultiLine(true);
  EXPECT_EQ(u.Editor()->font().weight(), QFont::Normal);
}

TEST(UniText, ColoursAndBorder) {
  Banco_UniText b;
  b.u->SetBackColor(0x8000000F);
  b.u->SetForeColor(0xFF);
  b.u->SetText(u"WWWW");
  QApplication::processEvents();
  const QImage e = b.Editor()->grab().toImage();
  // The back colour shows as 240,240,240 right of the text, and the fore colour 0xFF draws reddish
  // pixels in the left half, where "WWWW" sits.
  EXPECT_EQ(e.pixelColor(e.width() - 3, e.height() / 2), QColor(240, 240, 240));
  bool rojo = false;
  for (int y = 0; y < e.height(); ++y)
    for (int x = 0; x < e.width() / 2; ++x) {
      const QColor c = e.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) rojo = true;
    }
  EXPECT_TRUE(rojo);

  auto sistema = [](int i) {
    const auto c = px::gdi::GetSysColor(i);
    // Splits the system colour value with its low byte as red.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  };
  // Both styles draw the outer top and left edges in colour 16 and the bottom and right in 20.
  // Style 2 adds inner lines in 21 and 22, and the editor is inset by the style on each side,
  // giving QRect(2,2,196,56) for style 2.
  for (int estilo : {1, 2}) {
    b.u->SetBorderStyle(estilo);
    const QImage g = b.u->grab().toImage();
    const int w = g.width(), h = g.height();
    EXPECT_EQ(g.pixelColor(w / 2, 0), sistema(16)) << estilo;
    EXPECT_EQ(g.pixelColor(0, h / 2), sistema(16)) << estilo;
    EXPECT_EQ(g.pixelColor(w / 2, h - 1), sistema(20)) << estilo;
    EXPECT_EQ(g.pixelColor(w - 1, h / 2), sistema(20)) << estilo;
    EXPECT_EQ(b.Editor()->geometry(), QRect(estilo, estilo, 200 - 2 * estilo, 60 - 2 * estilo));
    if (estilo == 2) {
      EXPECT_EQ(g.pixelColor(w / 2, 1), sistema(21));
      EXPECT_EQ(g.pixelColor(1, h / 2), sistema(21));
      EXPECT_EQ(g.pixelColor(w / 2, h - 2), sistema(22));
      EXPECT_EQ(g.pixelColor(w - 2, h / 2), sistema(22));
    }
  }
  // Out-of-range styles still leave the editor inside the 200 x 60 control, or empty, and never at
  // a negative size or position.
  for (int estilo : {1000, -5}) {
    b.u->SetBorderStyle(estilo);
    const QRect r = b.Editor()->geometry();
    EXPECT_TRUE(QRect(0, 0, 200, 60).contains(r) || r.isEmpty()) << estilo;
    EXPECT_GE(r.width(), 0);
    EXPECT_GE(r.height(), 0);
    EXPECT_GE(r.left(), 0);
  }
}

TEST(UniText, AKeyDownHandlerRecreatesTheEditor) {
  Banco_UniText b;
  b.u->SetText(u"texto");
  b.Foco();
  b.r.al_keydown = [&](int16_t k) {
    // The handler swaps the editor while that editor's own key event is running. processEvents
    // then lets the deferred work finish, and only the first five characters are checked, since
    // the M may also have been typed.
    if (k == 'M') b.u->SetMultiLine(!b.u->MultiLine());
  };
  QTest::keyClick(b.Editor(), Qt::Key_M);
  QApplication::processEvents();
  ASSERT_NE(qobject_cast<QPlainTextEdit*>(b.Editor()), nullptr);
  EXPECT_EQ(b.u->Text().substr(0, 5), u"texto");
  // The same from a navigation key, which goes through the keyboard filter.
  b.r.al_keydown = [&](int16_t k) {
    // 36 is Home, which goes through the navigation path rather than the ordinary one.
    if (k == 36) b.u->SetMultiLine(false);
  };
  b.Foco();
  QTest::keyClick(b.Editor(), Qt::Key_Home);
  QApplication::processEvents();
  ASSERT_NE(qobject_cast<QLineEdit*>(b.Editor()), nullptr);
  EXPECT_EQ(b.u->Text().substr(0, 5), u"texto");
}

TEST(UniText, HostMembersInTwips) {
  QWidget padre;
  UniText u(&padre);
  au::MemoryPropertyBag vacia;
  u.ReadProperties(vacia);
  // Move takes twips at 15 per pixel here: 150, 300, 1500 and 450 become 10, 20, 100 and 30, and
  // the getters give back the twips as given.
  u.Move(150, 300, 1500, 450);
  EXPECT_EQ(u.geometry(), QRect(10, 20, 100, 30));
  EXPECT_EQ(u.Left(), 150);
  EXPECT_EQ(u.Top(), 300);
  EXPECT_EQ(u.Width(), 1500);
  EXPECT_EQ(u.Height(), 450);
  u.SetVisible(false);
  EXPECT_FALSE(u.Visible());
  int32_t a = -1, z = -1;
  u.SetText(u"hola");
  // In "hola" the selection 1 to 3 reads back unchanged.
  u.SetSel(1, 3);
  u.GetSel(a, z);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(z, 3);
  u.SetMultiLine(true);
  u.SetText(u"ab\r\ncd");
  u.SetSel(3, 5);  // inside the line break counted as two
  u.GetSel(a, z);
  // In "ab\r\ncd", start 3 falls between CR and LF and reads back as 2, while end 5 stays 5.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(z, 5);
}

}  // namespace
}  // namespace pic::test_unitext_qt
