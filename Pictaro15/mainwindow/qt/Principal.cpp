/*
 * Builds the main window and wires user actions to hooks. The constructor fills menus and toolbar
 * from the menu and button tables, lays out the property pane, the two canvases, the scroll bars,
 * the coordinate boxes and the tool columns, and adds the status panels and both property grids.
 * User actions leave only through hooks (Al_Comando, Al_Boton, Al_OptWidget, Al_Panel, Al_Cerrar,
 * Al_Activar), and each is called only when set. State comes back by name through acciones_, which
 * groups each name's menu item, popup twin and toolbar buttons. The Traduce_* methods fill
 * captions from Datos_Leyendas.
 */
#include "Principal.h"

#include "zkprop/ZkPropertyList.h"

#include <QAction>
#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "CanvasWidget.h"
#include "Paleta_Zerbo.h"
#include "gdi/Canvas.h"
#include "mainwindow/Empaquetado.h"
#include "mainwindow/Leyendas_Principal.h"
#include "mainwindow/Tabla_Menus.h"
#include "TextosRecurso.h"

// The icons are a resource of this static library: the linker keeps them only
// when something refers to them.
static void Inicia_Iconos() {
  // Called outside namespace pic, since Q_INIT_RESOURCE cannot be used inside a namespace. It runs
  // in the constructor before any icon is loaded.
  Q_INIT_RESOURCE(iconos);
  Q_INIT_RESOURCE(empaquetado);
}

namespace pic {

// Tries ":/iconos/<nombre>.svg", then ".png", and the first that exists wins. For example, "W3"
// gives ":/iconos/W3.svg" when that file is in the resources. With neither file present, the bare
// path is passed to QIcon as it stands.
QIcon Icono_Recurso(const QString& nombre) {
  const QString ruta = QStringLiteral(":/iconos/") + nombre;
  for (const QString& sufijo : {QStringLiteral(".svg"), QStringLiteral(".png")})
    if (QFile::exists(ruta + sufijo)) return QIcon(ruta + sufijo);
  return QIcon(ruta);
}

namespace {

// UTF-16 views are read as UTF-16. The overload below reads narrow views, such as table keys, as
// Latin-1, so each byte becomes one character.
QString q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
QString q(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// A caption as the menu shows it: "&" is no mnemonic here.
QString leyenda(std::u16string_view s) { return q(s).replace(u'&', QStringLiteral("&&")); }

// Icons are looked up by a narrow table key, through the same .svg/.png search.
QIcon icono(std::string_view clave) { return Icono_Recurso(q(clave)); }

// A triggered checkable action keeps its check as it was: the command it runs
// sets the check itself.
void conecta_sin_marca(QAction* a, std::function<void()> f) {
  // The connection's context is the action itself, so it ends when the action is deleted. Qt has
  // already flipped a checkable action when triggered fires, and `marcado` is the new state, so
  // setting !marcado restores the old check before f runs.
  QObject::connect(a, &QAction::triggered, a, [a, f = std::move(f)](bool marcado) {
    if (a->isCheckable()) a->setChecked(!marcado);
    f();
  });
}

// Twips become pixels at 15 twips per pixel (kTwipsPixel): 525 / 15 = 35.
constexpr int kAnchoColumna = 35;    // the tool column, 525 twips
// 6120 / 15 = 408.
constexpr int kAltoColumna = 408;    // 6120 twips
// 735 / 15 = 49 wide and 315 / 15 = 21 high. The boxes are made 11 pixels wider than this.
constexpr int kAnchoLbPos = 49;      // 735 x 315 twips
constexpr int kAltoLbPos = 21;

}  // namespace

// The order of construction matters. Construye_Acciones looks up items_ and botones_, so it
// follows the menus and the toolbar. Construye_Rejillas fills the grid places made by the panel
// inside Construye_Centro.
Principal::Principal(px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("Principal"));
  Inicia_Iconos();
  Construye_Menus();
  Construye_Barra();
  Construye_Acciones();
  // The centre is built before the status bar and the grids, because Construye_Rejillas needs
  // lugar_vprop_ and lugar_vpropwgd_ to exist.
  setCentralWidget(Construye_Centro(raster_pan, raster_dwg));
  Construye_Estado();
  Construye_Rejillas();
  // The palette popup, created last so that it lies above the other controls.
  paleta_ = new Paleta_Zerbo(this);
  // The packing notice lies above everything while it shows.
  Construye_Aviso_Empaquetado();
  // A press on any of these widgets hides the palette, through eventFilter. The press itself is
  // not consumed.
  for (QWidget* w : {static_cast<QWidget*>(frame1_), static_cast<QWidget*>(lb_pos_[0]),
                     static_cast<QWidget*>(lb_pos_[1]), static_cast<QWidget*>(statusBar()),
                     static_cast<QWidget*>(toolbar_)})
    w->installEventFilter(this);
  // The toolbar is one band: a press on any of its buttons counts too.
  for (QWidget* w : toolbar_->findChildren<QWidget*>()) w->installEventFilter(this);
}

// The widgets themselves are deleted later with the window's Qt children. This body runs first, so
// the interfaces must let go of them here.
Principal::~Principal() {
  // The grids' interfaces go before the controls they stand for.
  vprop_ = vpropwgd_ = nullptr;
  // Both controls are detached from sitio_rejillas_ before their wrappers are destroyed. The null
  // test covers grids that were never built.
  for (zkprop::ZkPropertyList* c : {Control_VProp(), Control_VPropWGD()})
    if (c) c->SetSite(nullptr);
  rejilla_vprop_.reset();
  rejilla_vpropwgd_.reset();
}

// ---- Construction ------------------------------------------------------------

void Principal::Construye_Aviso_Empaquetado() {
  // A child of the window itself, not of the central widget, so that it
  // keeps its normal look while the controls are locked.
  frm_emp_ = new QFrame(this);
  frm_emp_->setObjectName(QStringLiteral("FrmEMP"));
  // The notice is a pale-yellow band of 320 x 56 at the window's top-left, hidden until it is
  // shown. Its icon sits at 12,12 and the bold message fills the rest.
  frm_emp_->setFrameShape(QFrame::NoFrame);
  frm_emp_->setAutoFillBackground(true);
  QPalette pal = frm_emp_->palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  pal.setColor(QPalette::WindowText, Qt::black);
  frm_emp_->setPalette(pal);
  frm_emp_->setGeometry(0, 0, 320, 56);
  picture3_ = new QLabel(frm_emp_);
  picture3_->setObjectName(QStringLiteral("Picture3"));
  picture3_->setGeometry(12, 12, 32, 32);
  lbl_msg_ = new QLabel(frm_emp_);
  lbl_msg_->setObjectName(QStringLiteral("lblMsg"));
  QFont f = lbl_msg_->font();
  f.setBold(true);
  f.setPointSizeF(9.75);
  lbl_msg_->setFont(f);
  lbl_msg_->setGeometry(56, 0, 256, 56);
  lbl_msg_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  frm_emp_->hide();
  // The timer is only set up here, with interval kIntervalo_Empaquetado, and is not started. Each
  // timeout advances the animation by one frame.
  timer_emp_ = new QTimer(this);
  timer_emp_->setObjectName(QStringLiteral("TimerEMP"));
  timer_emp_->setInterval(kIntervalo_Empaquetado);
  connect(timer_emp_, &QTimer::timeout, this, [this] { TimerEMP_Timer(); });
}

void Principal::TimerEMP_Timer() {
  // Paso_Animacion_Empaquetado gives the next frame number, which is kept in fotograma_mostrado_.
  // The picture comes from ":/empaquetado/<n>.png", so frame 3 loads ":/empaquetado/3.png".
  fotograma_mostrado_ = Paso_Animacion_Empaquetado(Fotograma_Empaquetado);
  picture3_->setPixmap(QPixmap(QStringLiteral(":/empaquetado/%1.png").arg(fotograma_mostrado_)));
}

void Principal::Construye_Menus() {
  // The first pass collects every name that some item gives as its parent. Each such item then
  // becomes a submenu, not a plain action.
  std::set<std::string_view> padres;
  for (const Item_Menu& i : Tabla_Menus())
    if (!i.padre.empty()) padres.insert(i.padre);

  for (const Item_Menu& i : Tabla_Menus()) {
    const QString nombre = q(i.nombre);
    const std::string clave(i.nombre);
    QAction* a = nullptr;
    // A popup item becomes a free-standing QMenu that is not attached to the bar. It is registered
    // in menus_ and items_ and skips the rest of the loop, so its action gets no name, enabled
    // state or visible state here.
    if (i.emergente()) {
      auto* m = new QMenu(this);
      m->setObjectName(nombre);
      menus_[clave] = m;
      items_[clave] = m->menuAction();
      continue;
    }
    // menus_.at throws std::out_of_range when the parent has not been made yet. The table must
    // therefore list each parent before its children.
    QMenu* madre = i.padre.empty() ? nullptr : menus_.at(std::string(i.padre));
    if (padres.count(i.nombre)) {
      // A submenu with no parent goes on the menu bar. Its title is left empty until Traduce_Menus
      // sets it.
      QMenu* m = madre ? madre->addMenu(QString()) : menuBar()->addMenu(QString());
      m->setObjectName(nombre);
      a = m->menuAction();
      menus_[clave] = m;
      // Opening a menu of the bar or the language menu is its click.
      if (i.padre.empty() || i.nombre == "MnuLang") {
        // Each bar menu and the language menu sends its own name to Al_Comando just before it
        // opens.
        connect(m, &QMenu::aboutToShow, this, [this, n = i.nombre] {
          if (Al_Comando) Al_Comando(n);
        });
      }
    } else if (i.separador()) {
      a = madre->addSeparator();
    } else {
      a = madre->addAction(QString());
      // The shortcut is parsed in portable form, such as "Ctrl+S", so it reads the same in any
      // locale.
      if (!i.atajo.empty()) a->setShortcut(QKeySequence(q(i.atajo), QKeySequence::PortableText));
      a->setCheckable(i.marcable());
      conecta_sin_marca(a, [this, n = i.nombre] {
        if (Al_Comando) Al_Comando(n);
      });
    }
    // Every non-popup entry (submenu, separator or action) is named, enabled unless apagado,
    // visible unless oculto, and kept in items_ by its name.
    a->setObjectName(nombre);
    a->setEnabled(!i.apagado());
    a->setVisible(!i.oculto());
    items_[clave] = a;
  }
}

void Principal::Construye_Barra() {
  toolbar_ = addToolBar(QString());
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(22, 22));
  for (const Boton_Barra& b : Tabla_Botones_Barra()) {
    // Groups: new | open, save | clipboard | undo, redo | delete | drawing aids | zoom.
    if (b.clave == "Abrir" || b.clave == "Cortar" || b.clave == "Deshacer" || b.clave == "Borrar" ||
        b.clave == "AyDibujo" || b.clave == "ZoomMas")
      toolbar_->addSeparator();
    QAction* a = toolbar_->addAction(icono(b.icono), QString());
    a->setObjectName(q(b.clave));
    a->setCheckable(b.marcable);
    // A button starts enabled unless its command has a menu item that starts apagado. A command
    // with no menu item starts enabled.
    const Item_Menu* gemelo = Busca_Item_Menu(b.comando);
    a->setEnabled(!gemelo || !gemelo->apagado());
    conecta_sin_marca(a, [this, k = b.clave] {
      if (Al_Boton) Al_Boton(k);
    });
    botones_[std::string(b.clave)] = a;
  }
  // The zoom label goes after all the buttons and starts as "x1". Aplica_Menus replaces its text.
  lbl_zoom_ = new QLabel(QStringLiteral("x1"), toolbar_);
  lbl_zoom_->setObjectName(QStringLiteral("lblZoom"));
  lbl_zoom_->setMinimumWidth(28);
  lbl_zoom_->setAlignment(Qt::AlignCenter);
  toolbar_->addWidget(lbl_zoom_);
}

QWidget* Principal::Construye_Centro(px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg) {
  auto* centro = new QWidget(this);
  auto* fila = new QHBoxLayout(centro);
  // From left to right: the property pane, the canvases, a stretch that takes the spare width, and
  // the tool columns at the right edge.
  fila->addWidget(Construye_Panel(centro));
  fila->addLayout(Construye_Lienzos(centro, raster_pan, raster_dwg));
  fila->addStretch(1);
  fila->addLayout(Construye_Herramientas(centro));
  // Identifier label 0 of the widget canvas.
  Carga_Label_ID(0);
  return centro;
}

// The named controls of the property pane, in the order they are made: each
// entry makes one as a child of the pane (or of the frame it names) and keeps
// it in its member.
struct Principal::Control_Panel {
  // The object name given to the control once it has been made.
  const char* nombre;
  // Makes the control, stores it in its Principal member and returns it for naming.
  QWidget* (*crea)(Principal&, QWidget* panel);
};

// The order of the entries matters. Label2, Shape2 and Command1 are made inside p.frame3_, so
// Frame3 must come before them, and the same holds for Frame5 and its children.
const Principal::Control_Panel Principal::kControles_Panel[] = {
    {"LbPropiedades", [](Principal& p, QWidget* panel) -> QWidget* { return p.lb_propiedades_ = new QLabel(panel); }},
    {"VProp", [](Principal& p, QWidget* panel) -> QWidget* { return p.lugar_vprop_ = new QFrame(panel); }},
    {"VPropWGD", [](Principal& p, QWidget* panel) -> QWidget* { return p.lugar_vpropwgd_ = new QFrame(panel); }},
    {"Label1", [](Principal& p, QWidget* panel) -> QWidget* { return p.label1_ = new QLabel(panel); }},
    {"Cmb_Hlptxt", [](Principal& p, QWidget* panel) -> QWidget* { return p.cmb_hlptxt_ = new QComboBox(panel); }},
    {"LbParam",
     [](Principal& p, QWidget* panel) -> QWidget* { return p.lb_param_ = new QLabel(QStringLiteral("INT"), panel); }},
    // Controls the grid editors take over (the palette popup, the Unicode text box).
    {"Frame3", [](Principal& p, QWidget* panel) -> QWidget* { return p.frame3_ = new QFrame(panel); }},
    {"Label2", [](Principal& p, QWidget*) -> QWidget* { return p.label2_ = new QLabel(p.frame3_); }},
    {"Shape2", [](Principal& p, QWidget*) -> QWidget* { return p.shape2_ = new QFrame(p.frame3_); }},
    {"Command1", [](Principal& p, QWidget*) -> QWidget* { return p.command1_ = new QPushButton(p.frame3_); }},
    {"Frame5", [](Principal& p, QWidget* panel) -> QWidget* { return p.frame5_ = new QFrame(panel); }},
    {"Ulabel", [](Principal& p, QWidget*) -> QWidget* { return p.ulabel_ = new QLabel(p.frame5_); }},
    {"Command2", [](Principal& p, QWidget*) -> QWidget* { return p.command2_ = new QPushButton(p.frame5_); }},
};

QWidget* Principal::Construye_Panel(QWidget* centro) {
  // Property pane: the page grid and the widget grid share one place.
  auto* panel = new QWidget(centro);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  // Every table entry is created and named, but only some are placed in the layout below. Frame3
  // and Frame5 stay outside it, at their created position.
  for (const Control_Panel& c : kControles_Panel) c.crea(*this, panel)->setObjectName(QLatin1String(c.nombre));
  v->addWidget(lb_propiedades_);
  // Both grid places get the same minimum width of 260 and stretch 1. Only the page grid's place
  // shows at start.
  for (QWidget* w : {lugar_vprop_, lugar_vpropwgd_}) {
    static_cast<QFrame*>(w)->setFrameShape(QFrame::StyledPanel);
    w->setMinimumWidth(260);
    v->addWidget(w, 1);
  }
  lugar_vpropwgd_->hide();
  auto* ayuda = new QHBoxLayout;
  ayuda->addWidget(label1_);
  ayuda->addWidget(cmb_hlptxt_, 1);
  v->addLayout(ayuda);
  // Locked: it only shows the help texts; a pick (popup, keys, wheel) is taken back.
  connect(cmb_hlptxt_, &QComboBox::activated, this, [this] { cmb_hlptxt_->setCurrentIndex(fila_hlptxt_); });
  // The parameter label is red and bold, and hidden until it is needed.
  lb_param_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  lb_param_->hide();
  v->addWidget(lb_param_);
  shape2_->setFrameShape(QFrame::Box);
  frame3_->hide();
  frame5_->hide();
  return panel;
}

QLayout* Principal::Construye_Lienzos(QWidget* centro, px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg) {
  // The canvases, one shown at a time, with their scroll bars and the
  // coordinate boxes below the canvas's right end.
  auto* rejilla = new QGridLayout;
  // Grid cells: canvases at (0,0), vertical bar at (0,1), horizontal bar at (1,0), coordinate
  // boxes at (2,0). Row 3 takes any extra height, so the canvases stay at the top.
  rejilla->setSpacing(0);
  auto* lienzos = new QVBoxLayout;
  lienzos->setSpacing(0);
  pic_pan_ = new px::ui::CanvasWidget(raster_pan, centro);
  pic_pan_->setObjectName(QStringLiteral("PicPAN"));
  pic_dwg_ = new px::ui::CanvasWidget(raster_dwg, centro);
  pic_dwg_->setObjectName(QStringLiteral("PicDWG"));
  // Only the page canvas shows at start. The widget canvas and both scroll bars are hidden.
  pic_dwg_->hide();
  lienzos->addWidget(pic_pan_);
  lienzos->addWidget(pic_dwg_);
  rejilla->addLayout(lienzos, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  barra_v_ = new QScrollBar(Qt::Vertical, centro);
  barra_v_->setObjectName(QStringLiteral("BarraV"));
  barra_h_ = new QScrollBar(Qt::Horizontal, centro);
  barra_h_->setObjectName(QStringLiteral("BarraH"));
  barra_v_->hide();
  barra_h_->hide();
  rejilla->addWidget(barra_v_, 0, 1);
  rejilla->addWidget(barra_h_, 1, 0);
  auto* posiciones = new QHBoxLayout;
  // A small gap keeps the boxes apart from the canvas of the same blue.
  posiciones->setContentsMargins(0, 3, 0, 0);
  posiciones->addStretch(1);
  for (int i = 0; i < 2; ++i) {
    auto* lb = new QLineEdit(centro);
    lb->setObjectName(QStringLiteral("LbPos(%1)").arg(i));
    lb->setReadOnly(true);
    // The cross stands at page (0, 0) until the pointer first moves: the boxes
    // say so, rather than showing as a bare strip under the canvas.
    lb->setText(i == 0 ? QStringLiteral("X 000") : QStringLiteral("Y 000"));
    // Each box is a fixed 60 x 21: the 49-pixel width plus 11, by the 21-pixel height.
    lb->setFixedSize(kAnchoLbPos + 11, kAltoLbPos);
    lb->setStyleSheet(QStringLiteral("QLineEdit { background: #000080; color: white; font-weight: bold; "
                                     "font-family: sans-serif; font-size: 9.75pt; border: none; }"));
    // These two boxes are among the widgets whose presses hide the palette.
    lb_pos_[i] = lb;
    posiciones->addWidget(lb);
  }
  rejilla->addLayout(posiciones, 2, 0);
  rejilla->setRowStretch(3, 1);
  return rejilla;
}

QLayout* Principal::Construye_Herramientas(QWidget* centro) {
  // Tool columns at the right edge: the drawing tools (page mode) and the
  // widget tools (widget mode).
  auto* columna = new QVBoxLayout;
  frame1_ = new QFrame(centro);
  frame1_->setObjectName(QStringLiteral("Frame1(1)"));
  // The drawing-tool column is fixed at 35 x 408 and holds no buttons here. Traduce_Herramientas
  // finds any OptDibujo buttons in it by name.
  frame1_->setFixedSize(kAnchoColumna, kAltoColumna);
  frame1_->setFrameShape(QFrame::StyledPanel);
  frame2_ = new QFrame(centro);
  frame2_->setObjectName(QStringLiteral("Frame2(1)"));
  frame2_->setFrameShape(QFrame::StyledPanel);
  auto* herramientas = new QVBoxLayout(frame2_);
  herramientas->setContentsMargins(2, 2, 2, 2);
  herramientas->setSpacing(1);
  // The group is exclusive, so checking one widget tool unchecks the one before it.
  grupo_widget_ = new QButtonGroup(frame2_);
  grupo_widget_->setExclusive(true);
  for (int i = 0; i < 12; ++i) {
    auto* b = new QToolButton(frame2_);
    b->setObjectName(QStringLiteral("OptWidget(%1)").arg(i));
    b->setCheckable(true);
    // The icons are looked up as "W0" to "W11" through Icono_Recurso.
    b->setIcon(Icono_Recurso(QStringLiteral("W%1").arg(i)));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    grupo_widget_->addButton(b, i);
    herramientas->addWidget(b);
    opt_widget_[i] = b;
    // Choosing a button, by a click or by setting it, runs the tool's choice.
    connect(b, &QAbstractButton::toggled, this, [this, i](bool marcado) {
      // toggled fires on both check and uncheck. Only the check calls the hook, so a change of
      // tool calls it once.
      if (marcado && Al_OptWidget) Al_OptWidget(i);
    });
  }
  // Button 0 starts as the chosen tool. Its toggled handler calls Al_OptWidget(0) only if the hook
  // is already set at this point.
  opt_widget_[0]->setChecked(true);
  frame2_->hide();
  columna->addWidget(frame1_);
  columna->addWidget(frame2_);
  columna->addStretch(1);
  return columna;
}

void Principal::Construye_Estado() {
  QStatusBar* barra = statusBar();
  barra->setObjectName(QStringLiteral("Status"));
  for (const Panel_Estado& p : Tabla_Paneles_Estado()) {
    auto* l = new QLabel(barra);
    // A panel without a key is named "Panel<n>" after its number.
    l->setObjectName(p.clave.empty() ? QStringLiteral("Panel%1").arg(p.numero) : q(p.clave));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Panel 1 is at least 200 wide and takes the spare width (stretch 1). The others are at least
    // 60 wide and do not stretch.
    l->setMinimumWidth(p.numero == 1 ? 200 : 60);
    l->setAlignment(Qt::AlignCenter);
    // Clicks reach the status bar even on a greyed panel.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    barra->addPermanentWidget(l, p.numero == 1 ? 1 : 0);
    // Panel numbers are 1-based, so panel n goes in slot n-1. The table must keep numbers within
    // 1..kPanelesEstado.
    paneles_[static_cast<size_t>(p.numero - 1)] = l;
  }
  // Panel 1 shows messages from the left.
  paneles_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Panels 2 and 3 start greyed.
  Habilita_Panel(2, false);
  Habilita_Panel(3, false);
  barra->installEventFilter(this);
}

bool Principal::eventFilter(QObject* o, QEvent* e) {
  // The toolbar test also covers children made after the constructor's filter loop, as long as
  // they lie inside the toolbar. The palette is hidden and the event goes on.
  if (e->type() == QEvent::MouseButtonPress && paleta_ &&
      (o == frame1_ || o == lb_pos_[0] || o == lb_pos_[1] || o == statusBar() || o == toolbar_ ||
       (o->isWidgetType() && toolbar_->isAncestorOf(static_cast<QWidget*>(o)))))
    paleta_->Oculta();
  if (o == statusBar() && e->type() == QEvent::MouseButtonPress) {
    // The press point, in status bar coordinates, is matched against each visible panel's
    // geometry. Greyed panels match too, because the test does not check whether a panel is
    // enabled.
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    for (const Panel_Estado& panel : Tabla_Paneles_Estado()) {
      QLabel* l = paneles_[static_cast<size_t>(panel.numero - 1)];
      if (l->isVisible() && l->geometry().contains(p)) {
        if (Al_Panel) Al_Panel(panel.clave);
        // A press on a panel is consumed even when Al_Panel is unset. A press between panels goes
        // on to QMainWindow.
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void Principal::closeEvent(QCloseEvent* e) {
  // Only a set hook returning false keeps the window open. With no hook, the close is always
  // accepted.
  if (Al_Cerrar && !Al_Cerrar()) e->ignore();
  else e->accept();
}

void Principal::mousePressEvent(QMouseEvent* e) {
  // A press on the window's own surface, not taken by a child, also hides the palette.
  if (paleta_) paleta_->Oculta();
  QMainWindow::mousePressEvent(e);
}

void Principal::changeEvent(QEvent* e) {
  // The hook runs only when the window becomes active, not when it loses activation.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && Al_Activar) Al_Activar();
  QMainWindow::changeEvent(e);
}

// ---- Controls -------------------------------------------------------------------

QAction* Principal::Boton(std::string_view clave) const {
  // An unknown key gives nullptr, and callers such as Traduce_Barra_Herramientas use the result
  // without a check.
  auto it = botones_.find(clave);
  return it == botones_.end() ? nullptr : it->second;
}

QLabel* Principal::Panel(int numero) const {
  // Out-of-range numbers, including 0, give nullptr.
  return numero >= 1 && numero <= kPanelesEstado ? paneles_[static_cast<size_t>(numero - 1)] : nullptr;
}

void Principal::Pon_Texto(QLabel* l, std::u16string_view texto) {
  const QStringView t(texto.data(), static_cast<qsizetype>(texto.size()));
  // The text is set only when it differs, so repeated updates with the same text do not touch the
  // label.
  if (QStringView(l->text()) != t) l->setText(t.toString());
}

QAction* Principal::Item(std::string_view nombre) const {
  auto it = items_.find(nombre);
  return it == items_.end() ? nullptr : it->second;
}

QMenu* Principal::Menu(std::string_view nombre) const {
  auto it = menus_.find(nombre);
  return it == menus_.end() ? nullptr : it->second;
}

QPoint Principal::Punto_Pantalla(px::ui::CanvasWidget* lienzo, float x, float y) const {
  const px::gdi::Canvas& c = lienzo->canvas();
  // Scale units become pixels as Width / ScaleWidth, and a zero scale counts as 1. For example,
  // with Width 800, ScaleWidth 400 and ScaleLeft 0, x = 100 gives pixel 200 before mapToGlobal.
  // The cast truncates toward zero.
  const double sx = c.ScaleWidth() != 0 ? c.Width() / c.ScaleWidth() : 1.0;
  const double sy = c.ScaleHeight() != 0 ? c.Height() / c.ScaleHeight() : 1.0;
  const QPoint p(static_cast<int>((x - c.ScaleLeft()) * sx), static_cast<int>((y - c.ScaleTop()) * sy));
  return lienzo->mapToGlobal(p);
}

QAction* Principal::Muestra_Emergente_PAN(px::ui::CanvasWidget* lienzo, float x, float y) {
  QMenu* m = Menu("mnuEmergentePAN");
  // The popup runs modally and returns the chosen action. It returns nullptr when it is dismissed,
  // when the menu is missing or when no canvas is given.
  return m && lienzo ? m->exec(Punto_Pantalla(lienzo, x, y)) : nullptr;
}

void Principal::Fija_Fila_Hlptxt(int fila) {
  // The row is remembered so that the activated handler can put it back after any user pick.
  fila_hlptxt_ = fila;
  cmb_hlptxt_->setCurrentIndex(fila);
}

void Principal::Pon_Rejillas(Rejilla_Propiedades* vprop, Rejilla_Propiedades* vpropwgd) {
  // A null argument falls back to the built-in grid wrapper. Construye_Rejillas passes two nulls.
  vprop_ = vprop ? vprop : rejilla_vprop_.get();
  vpropwgd_ = vpropwgd ? vpropwgd : rejilla_vpropwgd_.get();
}

void Principal::Construye_Rejillas() {
  // One site object serves both grid controls.
  sitio_rejillas_ = std::make_unique<Sitio_Rejilla>(*this);
  auto pon = [&](QWidget* lugar, bool widgets) {
    auto* capa = new QVBoxLayout(lugar);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* control = new zkprop::ZkPropertyList(lugar, sitio_rejillas_.get());
    control->setObjectName(lugar->objectName() + QStringLiteral("_Rejilla"));
    capa->addWidget(control);
    // The geometry is set directly because the layout has not run yet, so the control already has
    // its place's size while its settings load.
    control->setGeometry(lugar->contentsRect());
    Carga_Ajustes_Rejilla(*control, widgets);
    return std::make_unique<Rejilla_Zk>(*control);
  };
  // The grids get their place's size before they load, so settings in control
  // units (the column divider) apply as they will show.
  for (QWidget* lugar : {lugar_vprop_, lugar_vpropwgd_})
    lugar->resize(std::max(lugar->width(), lugar->minimumWidth()), std::max(lugar->height(), 200));
  // Each place has already been resized to at least 260 wide by 200 high, so a place still 100 x
  // 30 becomes 260 x 200 before its grid loads. The page grid gets false and the widget grid gets
  // true.
  rejilla_vprop_ = pon(lugar_vprop_, false);
  rejilla_vpropwgd_ = pon(lugar_vpropwgd_, true);
  Pon_Rejillas(nullptr, nullptr);
}

zkprop::ZkPropertyList* Principal::Control_VProp() const {
  // Returns null before the grids are built and after the destructor has reset them.
  return rejilla_vprop_ ? &rejilla_vprop_->Control() : nullptr;
}

zkprop::ZkPropertyList* Principal::Control_VPropWGD() const {
  return rejilla_vpropwgd_ ? &rejilla_vpropwgd_->Control() : nullptr;
}

// ---- Identifier labels ---------------------------------------------------------------

QLabel* Principal::Label_ID(int32_t i) const {
  // Also returns nullptr for a slot inside the range that holds no label.
  return i >= 0 && i < static_cast<int32_t>(labels_id_.size()) ? labels_id_[static_cast<size_t>(i)] : nullptr;
}

void Principal::Carga_Label_ID(int32_t i) {
  // Negative indices are ignored.
  if (i < 0) return;
  while (static_cast<int32_t>(labels_id_.size()) <= i) labels_id_.push_back(nullptr);
  // A label that is already loaded is kept, so loading twice makes no duplicate. Growing the
  // vector leaves any skipped slots null: with size 1 and i = 3, slots 1 and 2 stay empty.
  if (labels_id_[static_cast<size_t>(i)]) return;
  // The label is a child of the widget canvas, so it lies over it. It starts hidden, with pale
  // yellow behind bold black text.
  auto* l = new QLabel(pic_dwg_);
  l->setObjectName(QStringLiteral("Label_ID(%1)").arg(i));
  QFont f(QStringLiteral("Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  l->setFont(f);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  pal.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(pal);
  l->hide();
  labels_id_[static_cast<size_t>(i)] = l;
}

void Principal::Descarga_Label_ID(int32_t i) {
  // Label 0 is never unloaded, because i <= 0 is rejected.
  if (i <= 0 || i >= static_cast<int32_t>(labels_id_.size()) || !labels_id_[static_cast<size_t>(i)]) return;
  delete labels_id_[static_cast<size_t>(i)];
  // The trailing empty slots are trimmed, but at least one slot is kept. [L0, null, L2] becomes
  // [L0] once label 2 goes.
  labels_id_[static_cast<size_t>(i)] = nullptr;
  while (labels_id_.size() > 1 && !labels_id_.back()) labels_id_.pop_back();
}

void Principal::Etiquetas_ID(int32_t n) {
  // Labels above n are unloaded, counting down from Numero_Label_ID() but never below 1. If that
  // count is 4 and n is 2, labels 4 and 3 go; the next loop then loads labels 1 to n, skipping any
  // already there.
  for (int32_t i = Numero_Label_ID(); i > n && i >= 1; --i) Descarga_Label_ID(i);
  for (int32_t i = 1; i <= n; ++i) Carga_Label_ID(i);
}

void Principal::Leyenda_Label_ID(int32_t i, std::u16string_view texto) {
  if (QLabel* l = Label_ID(i)) {
    l->setText(q(texto));
    // The label is resized to fit the new text. An unknown index is ignored.
    l->adjustSize();
  }
}

// ---- Captions -------------------------------------------------------------------------

void Principal::Traduce_Herramientas(const Datos_Leyendas& d) {
  const int16_t base = d.Base_Idioma;
  // Whatever drawing-tool buttons the column holds, by the index in their name.
  for (QAbstractButton* b : frame1_->findChildren<QAbstractButton*>()) {
    const QString n = b->objectName();
    if (!n.startsWith(QStringLiteral("OptDibujo(")) || !n.endsWith(u')')) continue;
    bool ok = false;
    // "OptDibujo(" is 10 characters long, so mid(10, size - 11) takes what lies between the
    // brackets. "OptDibujo(7)" has size 12 and gives "7". A name whose inside is not a number is
    // skipped.
    const int i = n.mid(10, n.size() - 11).toInt(&ok);
    if (ok) b->setToolTip(q(Tip_OptDibujo(i, base)));
  }
  for (int i = 0; i < 12; ++i) opt_widget_[i]->setToolTip(q(Tip_OptWidget(i, base)));
  // Every panel gets its tooltip. Only panels whose table entry has a text get new text.
  for (const Panel_Estado& p : Tabla_Paneles_Estado()) {
    QLabel* l = Panel(p.numero);
    l->setToolTip(q(Texto_Recurso(p.tip, base)));
    if (p.texto) l->setText(q(Texto_Recurso(p.texto, base)));
  }
  // The character set of the status bar and of Label2: Qt fonts carry none.
  (void)Juego_Caracteres(d.Pagina_Codigos);
  // Panels 2 and 3 keep the state the grid and force commands gave them.
  label1_->setText(q(Leyenda_Label1(base)));
}

void Principal::Traduce_Menus(const Datos_Leyendas& d) {
  for (const Item_Menu& i : Tabla_Menus()) {
    // Items of the polyline menu are skipped here and are handled by Traduce_Menu_Polilinea.
    // Separators have no caption.
    if (i.padre == "mnuPoli" || i.separador()) continue;
    const auto t = Leyenda_Menu(i, d.Base_Idioma, d.Titulo_Aplicacion);
    // An item with no caption keeps its text, and its icon is skipped too.
    if (!t) continue;
    // Menus get a title and other items get text. Both go through leyenda, so "&" shows literally.
    if (QMenu* m = Menu(i.nombre)) m->setTitle(leyenda(*t));
    else Item(i.nombre)->setText(leyenda(*t));
    if (!i.icono.empty()) Item(i.nombre)->setIcon(icono(i.icono));
  }
  Traduce_Menu_Polilinea(d);
  // Only when Ruta_Documento is exactly three characters is it passed as the class to
  // Titulo_Ventana.
  if (d.Ruta_Documento.size() == 3) Titulo_Ventana(d.Ruta_Documento, d);
}

void Principal::Traduce_Menu_Polilinea(const Datos_Leyendas& d) {
  for (const Item_Menu& i : Tabla_Menus()) {
    if (i.padre != "mnuPoli" || i.separador()) continue;
    // Unlike Traduce_Menus, the icon here is set even when the item has no caption.
    if (const auto t = Leyenda_Menu(i, d.Base_Idioma, d.Titulo_Aplicacion)) Item(i.nombre)->setText(leyenda(*t));
    if (!i.icono.empty()) Item(i.nombre)->setIcon(icono(i.icono));
  }
}

void Principal::Traduce_Barra_Herramientas(const Datos_Leyendas& d) {
  for (const Boton_Barra& b : Tabla_Botones_Barra())
    Boton(b.clave)->setToolTip(q(Tip_Boton_Barra(b.clave, d.Base_Idioma, d.Modo_INT)));
}

void Principal::Traduce_Cabeceras_Propiedades(const Datos_Leyendas& d) {
  // This needs vprop_ and vpropwgd_ to be non-null, which Pon_Rejillas in the constructor ensures.
  for (Rejilla_Propiedades* r : {vprop_, vpropwgd_}) {
    r->NameCaption(Texto_Recurso(kTextoCabeceraNombre, d.Base_Idioma));
    r->ValueCaption(Texto_Recurso(kTextoCabeceraValor, d.Base_Idioma));
  }
}

void Principal::Titulo_Ventana(std::u16string_view clase, const Datos_Leyendas& d) {
  Pone_Titulo(Texto_Titulo_Ventana(clase, d.Titulo_Aplicacion, d.Base_Idioma));
}

void Principal::Pone_Titulo(std::u16string_view titulo) { setWindowTitle(q(titulo)); }

// ---- State ------------------------------------------------------------------------------

void Principal::Construye_Acciones() {
  // Every name a state may be applied to: the menu items, the items with a
  // popup twin and the toolbar buttons' commands. Any other name reaches nothing.
  auto entrada = [this](std::string_view n) {
    // Each name gets one entry. Its item is null for a name with no menu item, such as a toolbar
    // command absent from the menu table.
    if (acciones_.find(n) == acciones_.end()) acciones_.emplace(std::string(n), Acciones_Item{Item(n), {}, {}});
  };
  for (const Item_Menu& i : Tabla_Menus()) entrada(i.nombre);
  for (const Gemelos_Item& g : Tabla_Gemelos()) entrada(g.item);
  for (const Boton_Barra& b : Tabla_Botones_Barra()) entrada(b.comando);
  for (auto& [nombre, a] : acciones_) {
    // The menu item comes first among the twins, then the popup twin, then each toolbar button
    // with this command. A name with all three, and one checkable button, gets three twins and one
    // entry in marcables.
    if (a.item) a.gemelos.push_back(a.item);
    if (const Gemelos_Item* g = Busca_Gemelos(nombre))
      if (QAction* e = Item(g->emergente)) a.gemelos.push_back(e);
    for (const Boton_Barra& b : Tabla_Botones_Barra()) {
      if (b.comando != nombre) continue;
      a.gemelos.push_back(Boton(b.clave));
      if (b.marcable) a.marcables.push_back(Boton(b.clave));
    }
  }
}

const Principal::Acciones_Item* Principal::Acciones(std::string_view item) const {
  // acciones_ changes only in Construye_Acciones, so the pointer returned refers to a fixed entry.
  auto it = acciones_.find(item);
  return it == acciones_.end() ? nullptr : &it->second;
}

void Principal::Habilita(std::string_view item, bool habilitado) {
  // An unknown name does nothing. A known one enables or disables every twin.
  if (const Acciones_Item* a = Acciones(item))
    for (QAction* g : a->gemelos) g->setEnabled(habilitado);
}

bool Principal::Habilitado(std::string_view item) const {
  const Acciones_Item* a = Acciones(item);
  // Only the menu item is read, so a name without a menu item always reads as disabled.
  return a && a->item && a->item->isEnabled();
}

void Principal::Marca(std::string_view item, bool marcado) {
  const Acciones_Item* a = Acciones(item);
  if (!a) return;
  // The check goes to the menu item and the checkable buttons. Popup twins are not checked.
  if (a->item) a->item->setChecked(marcado);
  for (QAction* b : a->marcables) b->setChecked(marcado);
}

bool Principal::Marcado(std::string_view item) const {
  const Acciones_Item* a = Acciones(item);
  return a && a->item && a->item->isChecked();
}

void Principal::Aplica_Menus(const Estado_Menus& estado) {
  // aplicados_ caches, by position, each name and its resolved entry. A state list repeated in the
  // same order skips the map lookups. The cache only grows.
  if (aplicados_.size() < estado.items.size()) aplicados_.resize(estado.items.size());
  for (size_t k = 0; k < estado.items.size(); ++k) {
    const Estado_Item& e = estado.items[k];
    auto& [nombre, acciones] = aplicados_[k];
    // The entry is looked up again only when the name at this position changes. An unknown name
    // resolves to null and is skipped.
    if (nombre != e.item) {
      nombre.assign(e.item);
      acciones = Acciones(e.item);
    }
    if (acciones)
      for (QAction* g : acciones->gemelos) g->setEnabled(e.habilitado);
  }
  // An empty zoom text leaves the label as it is.
  if (!estado.lblZoom.empty()) Pon_Texto(lbl_zoom_, estado.lblZoom);
}

void Principal::Refresca_Lienzos() {
  // Both canvases are refreshed, whichever one shows.
  pic_pan_->refresh();
  pic_dwg_->refresh();
}

void Principal::Habilita_Panel(int numero, bool habilitado) {
  // An out-of-range panel number is ignored.
  if (QLabel* l = Panel(numero)) l->setEnabled(habilitado);
}

}  // namespace pic
