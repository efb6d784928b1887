/*
 * Qt windows for two texts-file dialogs: frmConvertirT, which collects the paths of old texts
 * files or a file to import plus a language and then runs Convierte_Textos, and
 * frmRenombraTextFile, which asks for a new texts file name. Both are built at fixed pixel
 * geometry, and Aplica then sets their captions from translated legends by object name, so Carga
 * must follow construction and object names must match the legend keys. Each installs its event
 * filter on every child, so F1 anywhere opens help, and each swallows Escape and Enter so that
 * only its buttons close it. The conversion dialog keeps full paths in its Ruta_ members and shows
 * shortened forms in labels; Aceptar checks both.
 */
#include "Dialogos_Textos_Qt.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "Cp1252.h"
#include "KeyCodes.h"
#include "Mensajes.h"
#include "NombresValores.h"
#include "QtFileOpHosts.h"
#include "TextosRecurso.h"
#include "files/ConvierteTextos.h"
#include "mainwindow/Ayuda.h"
#include "documents/Dialogos_Textos.h"
#include "Piezas_Qt.h"

// The resources of a static library are registered by hand.
static void Inicia_Recursos_Textos() { Q_INIT_RESOURCE(documentos); }

namespace pic {

namespace {

namespace fs = std::filesystem;

// Longest path shown in a label; Abrevia_Ruta shortens longer ones.
constexpr int16_t kLimite_Ruta = 40;
// Number of entries in the language box, indexes 0 to 11, each named by Nombre_Idioma.
constexpr int32_t kIdiomas = 12;

// Messages of the conversion dialog.
constexpr int16_t kSin_Antiguos = 52, kSin_Importar = 53, kAntiguo_Inexistente = 54, kImportar_Inexistente = 55,
                  kError_Usuario = 57, kError_Ayuda = 58;

// Neither default nor autoDefault, so Return never presses the button.
QPushButton* Boton_Sin_Defecto(const QString& nombre, QWidget* padre) {
  auto* b = new QPushButton(padre);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QFont Negrita(QFont f) {
  f.setBold(true);
  return f;
}

// A path that names a regular file (read-only and hidden ones included).
bool Existe(std::u16string_view ruta) {
  // An empty path is rejected without touching the filesystem; the error_code form returns false
  // instead of throwing when the path cannot be examined.
  std::error_code ec;
  return !ruta.empty() && fs::is_regular_file(fs::path(px::utf16_to_utf8(ruta)), ec);
}

fs::path Ruta(std::u16string_view r) { return fs::path(px::utf16_to_utf8(r)); }

// Applies captions to the named controls of a dialog.
void Aplica(const Leyendas_Dialogo& l, QWidget& dialogo, std::string_view nombre_dialogo) {
  // The entry named like the dialog sets its title. Other entries are looked up by object name,
  // and only buttons (radio buttons included), group boxes and labels take their text. Unknown
  // names and other widget types are skipped, because qobject_cast of a null pointer stays null.
  for (const auto& [control, texto] : l.Leyendas) {
    if (control == nombre_dialogo) {
      dialogo.setWindowTitle(Q(texto));
      continue;
    }
    QWidget* w = dialogo.findChild<QWidget*>(QString::fromStdString(control));
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(Q(texto));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(Q(texto));
    else if (auto* e = qobject_cast<QLabel*>(w))
      e->setText(Q(texto));
  }
}

// Shared by both dialogs' event filters.
bool Es_F1(QEvent* e) {
  return e->type() == QEvent::KeyPress && px::ui::KeyCodeOf(*static_cast<QKeyEvent*>(e)).code == px::ui::vkF1;
}

}  // namespace

// ---- frmConvertirT -----------------------------------------------------------

Dialogo_ConvertirT::Dialogo_ConvertirT(Aplicacion& app, QWidget* parent, Servicios_Apertura& archivos)
    : QDialog(parent, kVentana), app_(app), archivos_(archivos) {
  setObjectName(QStringLiteral("frmConvertirT"));
  setModal(true);
  // Unlike the packing dialog, this geometry is in pixels.
  setFixedSize(482, 255);
  const QFont negrita = Negrita(font());

  Opt_tipo[0] = new QRadioButton(this);
  Opt_tipo[0]->setObjectName(QStringLiteral("Opt_tipo(0)"));
  Opt_tipo[0]->setGeometry(8, 4, 360, 20);
  Frame1[0] = new QGroupBox(this);
  Frame1[0]->setObjectName(QStringLiteral("Frame1(0)"));
  Frame1[0]->setGeometry(8, 24, 362, 150);
  Opt_tipo[1] = new QRadioButton(this);
  Opt_tipo[1]->setObjectName(QStringLiteral("Opt_tipo(1)"));
  Opt_tipo[1]->setGeometry(8, 178, 360, 20);
  Frame1[1] = new QGroupBox(this);
  Frame1[1]->setObjectName(QStringLiteral("Frame1(1)"));
  Frame1[1]->setGeometry(8, 198, 362, 52);

  for (int i = 0; i < 4; ++i) {
    // Labels 0 to 2 belong to the conversion frame and label 3 to the import frame.
    Label1[static_cast<size_t>(i)] = new QLabel(Frame1[i < 3 ? 0 : 1]);
    Label1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
  }
  // Each file row: its caption and chooser button, then the path across the
  // frame's width (40 bold characters).
  Label1[0]->setGeometry(8, 8, 260, 16);
  Label1[1]->setGeometry(8, 54, 260, 16);
  Label1[2]->setGeometry(8, 100, 260, 16);
  Label1[3]->setGeometry(8, 8, 260, 16);
  Label3 = new QLabel(Frame1[0]);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(8, 30, 346, 18);
  Label4 = new QLabel(Frame1[0]);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(8, 76, 346, 18);
  Label6 = new QLabel(Frame1[1]);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(8, 30, 346, 18);
  for (QLabel* l : {Label3, Label4, Label6}) l->setFont(negrita);
  comboIdioma = new QComboBox(Frame1[0]);
  comboIdioma->setObjectName(QStringLiteral("comboIdioma"));
  comboIdioma->setEditable(false);
  comboIdioma->setGeometry(8, 120, 200, 24);
  for (int i = 0; i < 3; ++i) {
    // Buttons 0 and 1 choose the two old files in the conversion frame, and button 2 chooses the
    // import file; 3 and 4 sit on the dialog itself.
    Boton[static_cast<size_t>(i)] = Boton_Sin_Defecto(QStringLiteral("Boton(%1)").arg(i), Frame1[i < 2 ? 0 : 1]);
  }
  Boton[0]->setGeometry(274, 3, 82, 26);
  Boton[1]->setGeometry(274, 49, 82, 26);
  Boton[2]->setGeometry(274, 3, 82, 26);
  Boton[3] = Boton_Sin_Defecto(QStringLiteral("Boton(3)"), this);
  Boton[3]->setGeometry(382, 10, 92, 28);
  Boton[4] = Boton_Sin_Defecto(QStringLiteral("Boton(4)"), this);
  Boton[4]->setGeometry(382, 44, 92, 28);

  // Radio clicks go through Elige_Opcion, so opcion_ and the enabled controls always match.
  for (int i = 0; i < 2; ++i)
    connect(Opt_tipo[static_cast<size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { Elige_Opcion(static_cast<int16_t>(i)); });
  for (int i = 0; i < 3; ++i)
    connect(Boton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Elige_Archivo(i); });
  connect(Boton[3], &QPushButton::clicked, this, [this] { Aceptar(); });
  // Boton(4) is Cancelar; with no button set as Cancel, it is the only way besides the window's
  // close.
  connect(Boton[4], &QPushButton::clicked, this, [this] { reject(); });

  // The key preview: F1 anywhere; the language box's typing.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The popup list is a separate widget, so it needs its own filter to catch typing while it is
  // open.
  comboIdioma->view()->installEventFilter(this);
}

Dialogo_ConvertirT::~Dialogo_ConvertirT() = default;

// Both hosts may be null; Aceptar then uses Qt hosts owned by this dialog.
void Dialogo_ConvertirT::Pon_Operaciones(px::ConfirmHost* confirmacion, px::ProgressHost* progreso) {
  confirmacion_ = confirmacion;
  progreso_ = progreso;
}

void Dialogo_ConvertirT::Carga() {
  leyendas_ = Traduce_frmConvertirT(app_.Base_Idioma, app_.Pagina_Codigos);
  Aplica(leyendas_, *this, "frmConvertirT");
  // The import path starts empty on each Carga; the other paths come from the caller.
  Ruta_Msg.clear();
  Muestra_Rutas();
  comboIdioma->clear();
  for (int32_t c = 0; c < kIdiomas; ++c) comboIdioma->addItem(Q(Nombre_Idioma(c, app_.Base_Idioma)));
  comboIdioma->setCurrentIndex(Idioma_Preseleccionado(app_.Base_Idioma));
  // The first option comes from the label texts, so Muestra_Rutas must run before this; an empty
  // label counts as no path.
  Elige_Opcion(Opcion_Inicial_ConvertirT(Label3->text().toStdU16String(), Label4->text().toStdU16String()));
}

void Dialogo_ConvertirT::Elige_Opcion(int16_t opcion) {
  opcion_ = opcion;
  // Any option other than kOpcion_Convertir checks the second radio button.
  Opt_tipo[static_cast<size_t>(opcion == kOpcion_Convertir ? 0 : 1)]->setChecked(true);
  const Habilitacion_ConvertirT h = Habilitacion_Opcion(opcion);
  // The conversion controls follow h.conversion and the import controls follow h.importacion, so
  // both groups can be enabled or disabled independently.
  for (QWidget* w : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                     static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                     static_cast<QWidget*>(comboIdioma), static_cast<QWidget*>(Boton[0]),
                     static_cast<QWidget*>(Boton[1])})
    w->setEnabled(h.conversion);
  for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(Label6), static_cast<QWidget*>(Boton[2])})
    w->setEnabled(h.importacion);
}

void Dialogo_ConvertirT::Muestra_Rutas() {
  Label3->setText(Q(Abrevia_Ruta(Ruta_Wgtexto, kLimite_Ruta)));
  Label4->setText(Q(Abrevia_Ruta(Ruta_999994, kLimite_Ruta)));
  Label6->setText(Q(Abrevia_Ruta(Ruta_Msg, kLimite_Ruta)));
}

void Dialogo_ConvertirT::Elige_Archivo(int boton) {
  // Button 0 sets Ruta_Wgtexto, button 1 sets Ruta_999994, and any other value sets Ruta_Msg.
  std::u16string& miembro = boton == 0 ? Ruta_Wgtexto : boton == 1 ? Ruta_999994 : Ruta_Msg;
  Peticion_Dialogo p;
  // Each button asks for its own configuration: 5, 6 or 7.
  p.config = Configura_Dialogo_Archivo(static_cast<int16_t>(5 + boton), app_.Ruta_Documento, app_.Modo_INT(),
                                       app_.Base_Idioma);
  // The chooser opens in Ruta_pag with the current path preselected.
  p.carpeta = Ruta(Ruta_pag);
  p.nombre = miembro;
  p.propietario = static_cast<QWidget*>(this);
  p.modo = Modo_Dialogo::Archivo_Existente;
  // A typed or scripted answer may still name a missing file: only an
  // existing regular file is taken.
  if (const auto r = archivos_.Dialogo_Archivo(p); r && Existe(r->nombre)) miembro = r->nombre;
  Muestra_Rutas();
}

void Dialogo_ConvertirT::Aceptar() {
  const ContextoMensajes m = app_.Mensajes();
  DatosConversion d;
  if (opcion_ == kOpcion_Convertir) {
    // Refuses when both labels are empty. It then checks only the paths that are set, so a single
    // existing old file is enough.
    if (Label3->text().isEmpty() && Label4->text().isEmpty()) {
      Muestra_Mensaje(m, kSin_Antiguos);
      return;
    }
    if ((!Ruta_Wgtexto.empty() && !Existe(Ruta_Wgtexto)) || (!Ruta_999994.empty() && !Existe(Ruta_999994))) {
      Muestra_Mensaje(m, kAntiguo_Inexistente);
      return;
    }
  } else {
    if (Label6->text().isEmpty()) {
      Muestra_Mensaje(m, kSin_Importar);
      return;
    }
    // Existe also fails on an empty path, but the label check above catches that case first with
    // its own message.
    if (!Existe(Ruta_Msg)) {
      Muestra_Mensaje(m, kImportar_Inexistente);
      return;
    }
  }
  d.Ruta_Wgtexto = Ruta(Ruta_Wgtexto);
  d.Ruta_999994 = Ruta(Ruta_999994);
  d.Ruta_pag = Ruta(Ruta_pag);
  d.Ruta_Msg = Ruta(Ruta_Msg);
  // An empty language box reports -1, which becomes language 0.
  d.Idioma = comboIdioma->currentIndex() < 0 ? 0 : comboIdioma->currentIndex();
  // The import's copy windows belong to this dialog, so they stand above it.
  if (!confirmacion_qt_) confirmacion_qt_ = std::make_unique<px::QtConfirmHost>(this);
  if (!progreso_qt_) progreso_qt_ = std::make_unique<px::QtProgressHost>(this);
  ServiciosOperacion op{confirmacion_ ? *confirmacion_ : *confirmacion_qt_,
                        progreso_ ? *progreso_ : *progreso_qt_, app_.Base_Idioma};
  const int16_t r = Convierte_Textos(opcion_, d, m, op);
  // Only a finished conversion closes the dialog; every other result keeps it open for another
  // attempt.
  if (r == kConversionHecha) {
    accept();
    return;
  }
  // A format error is told; a refusal at message 56, a failed import (its
  // message 59 already shown) or a file that could not be read or written
  // keep the dialog open as it is.
  if (r == kErrorTextosUsuario) Muestra_Mensaje(m, kError_Usuario);
  if (r == kErrorTextosAyuda) Muestra_Mensaje(m, kError_Ayuda);
}

bool Dialogo_ConvertirT::eventFilter(QObject* objeto, QEvent* evento) {
  if (Es_F1(evento)) {
    app_.Ayuda().Ayuda_Tema(kTema_Archivo_Textos);
    return true;
  }
  // Key presses are filtered on the closed box and on its open list alike.
  if (evento->type() == QEvent::KeyPress &&
      (objeto == comboIdioma || (comboIdioma && objeto == comboIdioma->view()))) {
    // The user only chooses from the list: typed characters (also Qt's jump
    // to an entry by its first letters), Backspace, Insert and Delete do nothing.
    auto* k = static_cast<QKeyEvent*>(evento);
    switch (k->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Insert:
      case Qt::Key_Delete:
        return true;
      default:
        break;
    }
    const QString t = k->text();
    // Any text beginning with a printable character is dropped, which also stops jumping to an
    // entry by typing.
    if (!t.isEmpty() && t.at(0).isPrint()) return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void Dialogo_ConvertirT::keyPressEvent(QKeyEvent* evento) {
  // No button is the default or the Cancel button: Escape and Enter do nothing.
  if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void Dialogo_ConvertirT::closeEvent(QCloseEvent* evento) {
  // The window manager's close acts as Cancelar.
  evento->accept();
  // done(Rejected) makes exec return exactly as the Cancelar button does.
  QDialog::done(QDialog::Rejected);
}

void Dialogo_ConvertirT::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  Centra(*this);
}

// ---- frmRenombraTextFile -----------------------------------------------------

Dialogo_RenombraTextFile::Dialogo_RenombraTextFile(Aplicacion& app, QWidget* parent, Clase_Lienzo clase,
                                                   QWidget* lienzo)
    : Dialogo_Sobre_Lienzo(parent, clase, lienzo), app_(app) {
  // Needed before Image1 loads its pixmap from the resources.
  Inicia_Recursos_Textos();
  setObjectName(QStringLiteral("frmRenombraTextFile"));
  setModal(true);
  setFixedSize(498, 75);
  Boton[0] = Boton_Sin_Defecto(QStringLiteral("Boton(0)"), this);
  Boton[0]->setGeometry(399, 6, 87, 27);
  Boton[1] = Boton_Sin_Defecto(QStringLiteral("Boton(1)"), this);
  Boton[1]->setGeometry(399, 39, 87, 27);
  Frame2 = new QFrame(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setFrameShape(QFrame::StyledPanel);
  Frame2->setGeometry(6, 0, 66, 67);
  Image1 = new QLabel(Frame2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(9, 12, 48, 48);
  Image1->setPixmap(QPixmap(QStringLiteral(":/dialogos/renombra.png")));
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(78, 6, 315, 59);
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(14, 24, 283, 19);

  // Aceptar stays disabled while the name box is empty.
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { Boton[0]->setEnabled(!t.isEmpty()); });
  connect(Boton[0], &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(Boton[1], &QPushButton::clicked, this, [this] {
    // Cancelar leaves Nombre empty, so the dialog's result and Nombre both show the cancel.
    Nombre.clear();
    QDialog::done(QDialog::Rejected);
  });
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void Dialogo_RenombraTextFile::Carga() {
  leyendas_ = Traduce_frmRenombraTextFile(app_.Base_Idioma, app_.Pagina_Codigos);
  Aplica(leyendas_, *this, "frmRenombraTextFile");
  Text1->clear();
  // Before the name is shown, the application's controls get packing text 3 as their notice.
  app_.Controles().Texto_Aviso_Empaquetado(Texto_Empaquetado(3, app_.Base_Idioma));
  // Nombre must be set before Carga; the box shows the part of it that Parte_Ruta returns.
  Text1->setText(Q(Parte_Ruta(Nombre, false)));
  // Set directly because setText does not emit textChanged when the text stays empty after clear.
  Boton[0]->setEnabled(!Text1->text().isEmpty());
  Text1->setFocus(Qt::OtherFocusReason);
}

void Dialogo_RenombraTextFile::Aceptar() {
  Nombre = Text1->text().toStdU16String();
  // A nonzero result is a message number: the name is refused, Nombre keeps the refused text and
  // the box is selected for retyping.
  if (const int16_t m = Comprueba_Nombre_Textos(Nombre)) {
    Muestra_Mensaje(app_.Mensajes(), m);
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
    return;
  }
  QDialog::done(QDialog::Accepted);
}

bool Dialogo_RenombraTextFile::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn && objeto == Text1) {
    // The whole name selected when the box gets the focus (after the click
    // that may have given it).
    QTimer::singleShot(0, Text1, [t = Text1] {
      if (t->hasFocus() && !t->text().isEmpty()) t->selectAll();
    });
    // Returns false so the line edit still receives its focus event.
    return false;
  }
  if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
  auto* k = static_cast<QKeyEvent*>(evento);
  if (Es_F1(evento)) {
    app_.Ayuda().Ayuda_Tema(kTema_Empaquetado);
    return true;
  }
  // Return accepts only when Aceptar is enabled, that is, when the name is not empty; the key is
  // consumed either way.
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    if (Boton[0]->isEnabled()) Aceptar();
    return true;
  }
  // Escape is consumed here as well, so no child widget acts on it.
  if (k->key() == Qt::Key_Escape) return true;
  return QDialog::eventFilter(objeto, evento);
}

void Dialogo_RenombraTextFile::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void Dialogo_RenombraTextFile::closeEvent(QCloseEvent* evento) {
  // The window manager's close does nothing: only Aceptar or Cancelar close.
  evento->ignore();
}

void Dialogo_RenombraTextFile::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Centred first; Coloca then moves the dialog over the canvas when one is set, so the canvas
  // placement overrides the centring.
  Centra(*this);
  Coloca();
}

}  // namespace pic
