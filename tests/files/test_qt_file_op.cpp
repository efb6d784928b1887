// The Qt windows of file operations: the four-answer confirmation box and the
// progress dialog whose Cancel stops a copy between two files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Ayuda.h"
#include "QtFileOpHosts.h"
#include "files/SHFileOp.h"
#include "ui_test_app.h"

namespace fs = std::filesystem;
using prueba::Carpeta;
using prueba::Escribe;
using prueba::Lee;

namespace {

px::ConfirmRequest Pregunta(px::WindowHandle owner = 0) {
  px::ConfirmRequest r;
  r.title = u"Confirmar reemplazo de archivo";
  r.prompt = u"Ya existe el archivo /x/a.txt\r\n¿Desea reemplazarlo?";
  r.captions = {u"Sí", u"Sí a todo", u"No", u"Cancelar"};
  r.owner = owner;
  return r;
}

}  // namespace

// Each case arms a zero-delay timer before the blocking ask(). The timer then runs while the box
// is open, finds the box as the active modal widget, records its text, title and parent, and
// answers it.
TEST(QtConfirm, EachButtonGivesItsAnswerAndClosingCancels) {
  TestApp();
  QWidget principal;
  principal.show();
  px::QtConfirmHost host;
  const px::WindowHandle owner = px::window_handle(&principal);
  ASSERT_NE(owner, 0u);
  EXPECT_EQ(px::widget_of(owner), &principal);

  struct Caso {
    QString boton;  // empty: the window is closed
    px::ConfirmAnswer respuesta;
  };
  const Caso casos[] = {{"Sí", px::ConfirmAnswer::Yes},
                        {"Sí a todo", px::ConfirmAnswer::YesToAll},
                        {"No", px::ConfirmAnswer::No},
                        {"Cancelar", px::ConfirmAnswer::Cancel},
                        {"", px::ConfirmAnswer::Cancel}};
  for (const auto& c : casos) {
    QString texto, titulo;
    QWidget* padre = nullptr;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      texto = box->text();
      titulo = box->windowTitle();
      padre = box->parentWidget();
      // An empty caption closes the window without pressing a button, and the table expects that
      // to count as Cancel.
      if (c.boton.isEmpty()) return (void)box->close();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.boton) return QTest::mouseClick(b, Qt::LeftButton);
      // No button matched the caption. The box is still closed so that ask() returns and the loop
      // goes on.
      ADD_FAILURE() << c.boton.toStdString();
      box->close();
    });
    EXPECT_EQ(host.ask(Pregunta(owner)), c.respuesta) << c.boton.toStdString();
    EXPECT_EQ(texto, QString("Ya existe el archivo /x/a.txt\n¿Desea reemplazarlo?"));
    EXPECT_EQ(titulo, QString("Confirmar reemplazo de archivo"));
    EXPECT_EQ(padre, &principal);  // owned by the window the handle stands for
  }
}

TEST(QtProgress, AppearsAfterHalfASecondAndItsCancelStopsACopyBetweenFiles) {
  TestApp();
  {
    px::QtProgressHost normal;
    normal.start({u"Copying files", u"Cancel", 3, true, 0});
    ASSERT_NE(normal.dialog(), nullptr);
    // The default host gives the dialog a 500 ms minimum duration, so it is still hidden right
    // after start.
    EXPECT_EQ(normal.dialog()->minimumDuration(), 500);
    EXPECT_FALSE(normal.dialog()->isVisible());
    normal.finish();
  }

  Carpeta c("qt_cancela");
  px::ScriptedConfirm confirmacion;
  px::QtProgressHost progreso(nullptr, 0);  // shown at once, so the test can press its button
  pic::CSHFileOp op({confirmacion, progreso, 0});
  const int total = 200;
  for (int i = 0; i < total; ++i) {
    const fs::path p = c / "src" / (std::to_string(1000 + i) + ".txt");
    Escribe(p, std::string(2000, static_cast<char>('a' + i % 26)));
    op.AddSourceFile(p);
  }
  op.AddDestFile(c / "dest");
  fs::create_directory(c / "dest");

  QString titulo;
  QTimer mira;
  // Runs on each pass of the event loop during CopyFiles. It waits until the dialog is visible and
  // dest holds at least three entries, records the title, clicks the dialog's push button and
  // stops polling.
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QProgressDialog* d = progreso.dialog();
    if (!d || !d->isVisible()) return;
    if (std::distance(fs::directory_iterator(c / "dest"), {}) < 3) return;  // a few files done first
    titulo = d->windowTitle();
    if (auto* cancelar = d->findChild<QPushButton*>()) QTest::mouseClick(cancelar, Qt::LeftButton);
    mira.stop();
  });
  mira.start(0);
  // A cancelled copy makes CopyFiles report failure.
  EXPECT_FALSE(op.CopyFiles());
  EXPECT_EQ(titulo, QString("Copiando archivos"));
  EXPECT_EQ(progreso.dialog(), nullptr);  // gone when the operation ended

  // The files done before the Cancel are complete; the rest never started.
  int copiados = 0;
  for (const auto& e : fs::directory_iterator(c / "dest")) {
    const std::string nombre = e.path().filename().string();
    // A name of any other length means a partial or temporary file was left behind.
    ASSERT_EQ(nombre.size(), 8u) << nombre;  // no temporary file
    EXPECT_EQ(Lee(e.path()), Lee(c / "src" / nombre));
    ++copiados;
  }
  // At least the three files seen before the click were copied, but never all of them.
  EXPECT_GE(copiados, 3);
  EXPECT_LT(copiados, total);
}
