/*
 * Qt window for the packing's resolve step: a fixed-size modal dialog that lists the rows a
 * Resolucion_Empaquetado holds and drives it with four buttons. The nested Servicios class adapts
 * the application's symbol and image pickers, the texts file dialog, renaming and nested-symbol
 * reading to the Servicios_Reemplazo interface the resolution uses. The caller must construct the
 * dialog, call Carga (captions, resolution load, rows) and then show it. The selected row is
 * shared state: Toma_Seleccion copies the list's choice into resolucion_->Seleccion (1-based, 0
 * for none) before each action, and Muestra_Filas writes it back together with the replacement
 * column. The dialog is laid out in twips divided by kTw.
 */
#include "Dialogo_Reemplazar_Qt.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "Cp1252.h"
#include "KeyCodes.h"
#include "automation/Units.h"
#include "mainwindow/Ayuda.h"
#include "documents/Dialogos_Textos.h"
#include "Piezas_Qt.h"

// The resources of a static library are registered by hand.
static void Inicia_Recursos_Reemplazo() { Q_INIT_RESOURCE(documentos); }

namespace pic {

namespace {

// Every position and size written in twips below is divided by this; integer division drops the
// remainder.
constexpr int kTw = px::automation::kTwipsPerPixel;
// These widths are already pixels, so unlike the geometry they are not divided by kTw.
constexpr int kColumna_Nombre = 100, kColumna_Tipo = 80;  // pixels

}  // namespace

// The pickers, the texts file's dialogs and the reading of the application,
// owned by this dialog where the Part has it so.
class Dialogo_ReemplazarEMP::Servicios final : public Servicios_Reemplazo {
 public:
  // dueno_ is the resolve dialog itself, so the texts file dialog opened from here stands over it.
  Servicios(Aplicacion& app, Servicios_Apertura& archivos, QWidget* dueno)
      : app_(app), archivos_(archivos), dueno_(dueno) {}

  // The pickers may change their folder and take only what exists; the
  // folder they listed last is where the replacement comes from.
  Eleccion_Selector Elige_Simbolo(const std::u16string& Ruta_Actual) override {
    Servicios_Selector_Simbolo::Peticion_Simbolo p;
    // The pickers get the PICTARO setting only while the active canvas is a PicPAN canvas.
    p.Is_PICTARO = app_.Lienzo_Activo().clase == Clase_Lienzo::PicPAN;
    p.Permite_Seleccion_Ruta = true;
    p.Nombre_Debe_Existir = true;
    p.Ruta_Actual = std::filesystem::path(px::utf16_to_utf8(Ruta_Actual));
    const auto r = app_.Selector_Simbolo().frmDialogo(p);
    return {r.Simbolo_seleccionado, px::utf8_to_utf16(r.Ruta_Actual.string())};
  }
  Eleccion_Selector Elige_Imagen(const std::u16string& Ruta_Actual) override {
    Servicios_Selector_Simbolo::Peticion_Imagen p;
    p.Is_PICTARO = app_.Lienzo_Activo().clase == Clase_Lienzo::PicPAN;
    p.Permite_Seleccion_Ruta = true;
    p.Nombre_Debe_Existir = true;
    p.Ruta_Actual = std::filesystem::path(px::utf16_to_utf8(Ruta_Actual));
    const auto r = app_.Selector_Simbolo().frmDialogoPNG(p);
    return {r.PNG_seleccionado, px::utf8_to_utf16(r.Ruta_Actual.string())};
  }
  std::optional<std::u16string> Elige_Archivo_Textos(const std::u16string& carpeta) override {
    Peticion_Dialogo p;
    p.config = Configura_Dialogo_Archivo(4, app_.Ruta_Documento, app_.Modo_INT(), app_.Base_Idioma);
    p.carpeta = std::filesystem::path(px::utf16_to_utf8(carpeta));
    p.modo = Modo_Dialogo::Archivo_Existente;
    p.propietario = dueno_;
    const auto r = archivos_.Dialogo_Archivo(p);
    // A cancel or an empty selection both give nullopt, so callers never receive an empty name.
    if (!r || r->nombre.empty()) return std::nullopt;
    return r->nombre;
  }
  std::u16string Renombra_Textos(std::u16string_view nombre) override {
    return app_.Dialogos_Texto().frmRenombraTextFile(nombre);
  }
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    return Lee_Simbolos_Anidados(app_, ruta);
  }

 private:
  Aplicacion& app_;
  Servicios_Apertura& archivos_;
  QWidget* dueno_;
};

Dialogo_ReemplazarEMP::Dialogo_ReemplazarEMP(Aplicacion& app, QWidget* parent, Listas_Empaquetado& listas,
                                             Servicios_Apertura& archivos, Clase_Lienzo clase, QWidget* lienzo)
    : Dialogo_Sobre_Lienzo(parent, clase, lienzo), app_(app) {
  // The resources must be registered before Image1 loads its pixmap from them.
  Inicia_Recursos_Reemplazo();
  setObjectName(QStringLiteral("frmReemplazarEMP"));
  setModal(true);
  setFixedSize(8220 / kTw, 4890 / kTw);
  // Servicios must exist before the resolution, which receives *servicios_. Declaring servicios_
  // before resolucion_ in the class also destroys resolucion_ first.
  servicios_ = std::make_unique<Servicios>(app_, archivos, static_cast<QWidget*>(this));
  resolucion_ = std::make_unique<Resolucion_Empaquetado>(
      listas, *servicios_, app_.Mensajes(), px::utf8_to_utf16(app_.Ruta_Trabajo.string()));

  Frame2 = new QFrame(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setFrameShape(QFrame::StyledPanel);
  Frame2->setGeometry(75 / kTw, 105 / kTw, 990 / kTw, 1005 / kTw);
  Image1 = new QLabel(Frame2);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Unlike the rest of the layout, this is in pixels and relative to Frame2.
  Image1->setGeometry(9, 9, 48, 48);
  Image1->setPixmap(QPixmap(QStringLiteral(":/dialogos/renombra.png")));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(1185 / kTw, 165 / kTw, 5610 / kTw, 990 / kTw);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(90 / kTw, 1140 / kTw, 6660 / kTw, 3645 / kTw);
  Lista = new QTreeWidget(Frame1);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setGeometry(60 / kTw, 150 / kTw, 6525 / kTw, 3420 / kTw);
  Lista->setColumnCount(3);
  Lista->setRootIsDecorated(false);
  Lista->setUniformRowHeights(true);
  Lista->setSelectionMode(QAbstractItemView::SingleSelection);
  Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lista->header()->setStretchLastSection(false);
  Lista->header()->setSectionsMovable(false);
  struct Sitio {
    int x, y;
  };
  // Twip positions of Continuar, Cancelar, Reemplazar and Limpiar, in the order the connections
  // below give them.
  constexpr Sitio kBotones[] = {{6795, 195}, {6795, 675}, {6795, 1245}, {6810, 1740}};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Boton(%1)").arg(i));
    // No button is default or autoDefault, so Return never clicks one; keyPressEvent swallows it
    // as well.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(kBotones[i].x / kTw, kBotones[i].y / kTw, 1305 / kTw, 405 / kTw);
    Boton[static_cast<size_t>(i)] = b;
  }

  connect(Lista, &QTreeWidget::itemSelectionChanged, this, [this] { Toma_Seleccion(); });
  connect(Boton[0], &QPushButton::clicked, this, [this] {
    // Continuar may refuse, and then the dialog stays open.
    if (resolucion_->Continuar()) QDialog::done(QDialog::Accepted);
  });
  connect(Boton[1], &QPushButton::clicked, this, [this] {
    // Cancelar acts on the lists before the dialog closes as rejected.
    resolucion_->Cancelar();
    QDialog::done(QDialog::Rejected);
  });
  connect(Boton[2], &QPushButton::clicked, this, [this] {
    // The list's current choice is taken first so the action applies to the row the user sees
    // selected; Muestra_Filas then shows the new replacement and whatever selection the resolution
    // left.
    Toma_Seleccion();
    resolucion_->Reemplazar();
    Muestra_Filas();
  });
  connect(Boton[3], &QPushButton::clicked, this, [this] {
    Toma_Seleccion();
    resolucion_->Limpiar();
    Muestra_Filas();
  });
  // The key preview: F1 anywhere in the dialog.
  installEventFilter(this);
  // Every child exists by this point, so each one's key presses pass through eventFilter.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

Dialogo_ReemplazarEMP::~Dialogo_ReemplazarEMP() = default;

void Dialogo_ReemplazarEMP::Carga() {
  // The legends are keyed by control name, for example "Boton(0)" or "Lista(1)".
  leyendas_ = Traduce_frmReemplazarEMP(app_.Base_Idioma, app_.Pagina_Codigos);
  setWindowTitle(Q(leyendas_.Leyenda("frmReemplazarEMP")));
  Label1->setText(Q(leyendas_.Leyenda("Label1")));
  for (int i = 0; i < 4; ++i)
    Boton[static_cast<size_t>(i)]->setText(Q(leyendas_.Leyenda("Boton(" + std::to_string(i) + ")")));
  Lista->setHeaderLabels({Q(leyendas_.Leyenda("Lista(1)")), Q(leyendas_.Leyenda("Lista(2)")),
                          Q(leyendas_.Leyenda("Lista(3)"))});
  // The resolution fills Filas before the rows are built, so list row i is always Filas[i].
  resolucion_->Carga();
  Lista->clear();
  for (const Fila_Reemplazo& f : resolucion_->Filas) {
    auto* item = new QTreeWidgetItem(Lista);
    item->setText(0, Q(f.nombre));
    item->setText(1, Q(f.tipo));
  }
  // Column 3 takes the rest of the list's width, less 100 twips.
  Lista->setColumnWidth(0, kColumna_Nombre);
  Lista->setColumnWidth(1, kColumna_Tipo);
  Lista->setColumnWidth(2, Lista->width() - (kColumna_Nombre + kColumna_Tipo + 100 / kTw));
  Muestra_Filas();
}

void Dialogo_ReemplazarEMP::Muestra_Filas() {
  // Blocks itemSelectionChanged, so setSelected below does not call Toma_Seleccion and overwrite
  // Seleccion while rows change one by one.
  const QSignalBlocker bloqueo(Lista);
  for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
    const Fila_Reemplazo& f = resolucion_->Filas[static_cast<size_t>(i)];
    QTreeWidgetItem* item = Lista->topLevelItem(i);
    item->setText(2, Q(f.reemplazo));
    QFont fuente = Lista->font();
    fuente.setBold(f.negrita);
    item->setFont(2, fuente);
    item->setToolTip(2, Q(f.consejo));
    // Seleccion counts from 1, so row i is selected when Seleccion is i + 1, and 0 selects none.
    item->setSelected(i + 1 == resolucion_->Seleccion);
  }
  // Only a Seleccion within the rows moves the current item; 0 leaves the current item where it
  // was.
  if (resolucion_->Seleccion >= 1 && resolucion_->Seleccion <= Lista->topLevelItemCount())
    Lista->setCurrentItem(Lista->topLevelItem(resolucion_->Seleccion - 1));
}

void Dialogo_ReemplazarEMP::Toma_Seleccion() {
  const QList<QTreeWidgetItem*> s = Lista->selectedItems();
  // SingleSelection allows at most one row, so the first selected item is the selection; none
  // gives 0.
  resolucion_->Seleccion = s.isEmpty() ? 0 : Lista->indexOfTopLevelItem(s.front()) + 1;
}

bool Dialogo_ReemplazarEMP::eventFilter(QObject* objeto, QEvent* evento) {
  // F1 on the dialog or any child opens the packing help topic and is consumed.
  if (evento->type() == QEvent::KeyPress &&
      px::ui::KeyCodeOf(*static_cast<QKeyEvent*>(evento)).code == px::ui::vkF1) {
    app_.Ayuda().Ayuda_Tema(kTema_Empaquetado);
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void Dialogo_ReemplazarEMP::keyPressEvent(QKeyEvent* evento) {
  // No button is the default or the Cancel button.
  if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void Dialogo_ReemplazarEMP::closeEvent(QCloseEvent* evento) {
  // Only Continuar and Cancelar close the dialog.
  evento->ignore();
}

void Dialogo_ReemplazarEMP::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The dialog is centred on the main window's frame first; Coloca then moves it over the canvas
  // when a canvas is set and its class allows it, so the canvas placement wins.
  if (parentWidget()) {
    const QRect marco = parentWidget()->window()->frameGeometry();
    move(marco.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  Coloca();
}

}  // namespace pic
