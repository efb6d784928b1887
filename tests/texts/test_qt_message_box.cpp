// The Qt message box: icon, buttons in order with the captions of the
// language, title, and the result of the button pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Mensajes.h"
#include "QtMessageBoxHost.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char arg0[] = "test_texts_qt";
  static char* argv[] = {arg0, nullptr};
  static QApplication app(argc, argv);
  return app;
}

QStringList Captions(const QMessageBox& box) {
  QStringList l;
  for (QAbstractButton* b : box.buttons()) l << b->text();
  return l;
}

}  // namespace

TEST(QtMessageBox, StyleGivesIconButtonsAndCaptionsInOrder) {
  App();
  struct Caso {
    int16_t codigo;
    int16_t base;
    QMessageBox::Icon icono;
    QStringList botones;
  };
  const Caso casos[] = {
      {33, 0, QMessageBox::Critical, {"Aceptar"}},
      {26, 10000, QMessageBox::Warning, {"Ok"}},
      {27, 10000, QMessageBox::Information, {"Ok"}},
      {21, 0, QMessageBox::Question, {"Sí", "No", "Cancelar"}},
      {28, 20000, QMessageBox::Question, {"是", "否"}},
      {22, 10000, QMessageBox::Information, {"Yes", "No"}},
  };
  for (const auto& c : casos) {
    const auto r = pic::Compone_Mensaje(c.codigo, u"a", u"b", u"1", c.base);
    const auto box = px::QtMessageBoxHost::build(r, nullptr);
    EXPECT_EQ(box->icon(), c.icono) << c.codigo;
    // The box lays its buttons out by role; compare as a set and check the
    // default (first) button separately.
    QStringList got = Captions(*box), want = c.botones;
    got.sort();
    want.sort();
    EXPECT_EQ(got, want) << c.codigo;
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.botones.front()) << c.codigo;
    EXPECT_EQ(box->windowTitle(), QString("PICTARO 15"));
  }
}

TEST(QtMessageBox, ShowReturnsTheButtonPressedAndEscapeMeansCancel) {
  App();
  px::QtMessageBoxHost host;
  const pic::ContextoMensajes ctx{host, 10000, u"SIM"};
  QString prompt;
  auto pulsa = [&prompt](const QString& caption) {
    QTimer::singleShot(0, [&prompt, caption] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      prompt = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == caption) return b->click();
      box->reject();  // Esc
    });
  };
  pulsa("No");
  EXPECT_EQ(pic::Muestra_Mensaje(ctx, 21), 7);
  EXPECT_EQ(prompt, QString("The current symbol has changed.\nSave changes before continue?."));
  pulsa("Yes");
  EXPECT_EQ(pic::Muestra_Mensaje_Dialogo(ctx, 11), 6);
  pulsa("<escape>");
  EXPECT_EQ(pic::Muestra_Mensaje(ctx, 21), 2);
  pulsa("<escape>");
  EXPECT_EQ(pic::Muestra_Mensaje(ctx, 5), 1);  // empty box: Ok
  pulsa("<escape>");
  EXPECT_EQ(pic::Muestra_Mensaje_Dialogo(ctx, 10), 7);  // Yes/No box: No, never an unknown result
}
