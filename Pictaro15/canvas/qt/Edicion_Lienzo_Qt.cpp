/*
 * Connects the page canvas controller `ctl_` to the Qt main window. The constructor builds the
 * tool-button column, the 200 ms single-shot timer, the scroll-bar links and the key handling,
 * then registers itself with the application; the destructor undoes this, unregistering first.
 * Page-canvas mouse and focus events come in through the listener methods. Widget-canvas focus and
 * presses, and tool-button press, move and release, come in through `eventFilter`, while a
 * button's click runs the tool choice. The `Ventana_Lienzo` and service callbacks mostly forward
 * to the window, the application or the widget editing.
 */
#include "Edicion_Lienzo_Qt.h"

#include "Ayuda_Empaquetado_Qt.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cstring>

#include "Paleta_Zerbo.h"
#include "Principal.h"
#include "canvas/Herramientas.h"
#include "page/Transformar.h"
#include "mainwindow/Leyendas_Principal.h"
#include "clipboard/Insercion_Simbolo.h"
#include "clipboard/Cortar_Pegar.h"
#include "render/Lienzo.h"

namespace pic {

namespace {

// Passes the size explicitly, so the view need not be null-terminated.
QString q(std::u16string_view t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }

// Maps Qt's held buttons to the controller's bit codes; other buttons add nothing, so none held
// gives 0.
int16_t botones_de(Qt::MouseButtons b) {
  int16_t r = 0;
  if (b & Qt::LeftButton) r |= kBotonIzquierdo;
  if (b & Qt::RightButton) r |= kBotonDerecho;
  if (b & Qt::MiddleButton) r |= kBotonCentral;
  return r;
}

}  // namespace

// A null control is ignored, here and in `Retira_Flash`.
void Registra_Flash(QWidget* control) {
  if (control) control->setCursor(Qt::BlankCursor);
}

void Retira_Flash(QWidget* control) {
  if (control) control->unsetCursor();
}

// Draws a 20x20 icon for the key; a key matching no branch yields a transparent, empty icon.
QIcon Icono_Herramienta(const char* clave) {
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(20, 20, 90), 1.6));
  const QColor relleno(70, 130, 200);
  const std::string k = clave;
  // A key longer than 7 characters that contains "relleno" gets a filled brush. A filled variant
  // whose key starts with, say, "circulo" therefore draws the same ellipse as the outline one, but
  // filled.
  const bool lleno = k.size() > 7 && k.find("relleno") != std::string::npos;
  if (lleno) g.setBrush(relleno);
  if (k == "seleccionar") {
    QPainterPath f;
    f.moveTo(5, 3);
    f.lineTo(5, 16);
    f.lineTo(8.5, 12.5);
    f.lineTo(11, 17);
    f.lineTo(13, 16);
    f.lineTo(10.5, 11.5);
    f.lineTo(15, 11.5);
    f.closeSubpath();
    // The select arrow is always white-filled, whatever the `relleno` test gave.
    g.setBrush(Qt::white);
    g.drawPath(f);
  } else if (k == "linea") {
    g.drawLine(3, 17, 17, 3);
  } else if (k == "polilinea") {
    g.drawPolyline(QPolygon({QPoint(2, 16), QPoint(7, 5), QPoint(12, 13), QPoint(18, 4)}));
  } else if (k == "arco") {
    // Qt angles are in sixteenths of a degree: 0 to 180*16 draws the upper half of the circle.
    g.drawArc(QRectF(3, 5, 14, 14), 0, 180 * 16);
  } else if (k == "simbolo") {
    g.drawRect(3, 3, 8, 8);
    g.drawEllipse(QRectF(9, 9, 8, 8));
  } else if (k.rfind("rectangulo", 0) == 0) {
    g.drawRect(3, 5, 14, 10);
  } else if (k.rfind("poligono", 0) == 0) {
    g.drawPolygon(QPolygon({QPoint(10, 2), QPoint(18, 8), QPoint(15, 17), QPoint(5, 17), QPoint(2, 8)}));
  } else if (k.rfind("circulo", 0) == 0) {
    g.drawEllipse(QRectF(3, 3, 14, 14));
  } else if (k == "texto") {
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(15);
    g.setFont(f);
    g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
  } else if (k.rfind("elipse", 0) == 0) {
    g.drawEllipse(QRectF(2, 5, 16, 10));
  } else if (k.rfind("cilindro", 0) == 0) {
    g.drawLine(QPointF(4, 5), QPointF(4, 15));
    g.drawLine(QPointF(16, 5), QPointF(16, 15));
    g.drawEllipse(QRectF(4, 12, 12, 6));
    g.drawEllipse(QRectF(4, 2, 12, 6));
  }
  // The painter must end before the pixmap is wrapped in the icon.
  g.end();
  return QIcon(p);
}

Edicion_Lienzo_Qt::Edicion_Lienzo_Qt(Aplicacion& app, Principal& ventana)
    : app_(app), ventana_(ventana), ctl_(app.ctx(), *this) {
  // Gives the controller the application's widget list before any event can reach it.
  ctl_.Pon_Widgets(&app.widgets);
  QFrame* marco = ventana_.Frame1();
  grupo_ = new QButtonGroup(this);
  grupo_->setExclusive(true);
  const auto& tabla = Tabla_Herramientas();
  // Tops of the column's places in pixels; the two buttons of a pair share one.
  static constexpr int kArriba[16] = {11, 40, 68, 96, 124, 152, 152, 180, 180, 208, 208, 292, 236, 236, 264, 264};
  // Pairs 5/6, 7/8, 9/10, 12/13 and 14/15 have equal tops (5 and 6 both at 152), so one place
  // shows whichever member is visible. Button 11 stands alone at 292.
  for (int i = 0; i < kHerramientas; ++i) {
    auto* b = new QToolButton(marco);
    b->setObjectName(QStringLiteral("OptDibujo(%1)").arg(i));
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(Icono_Herramienta(tabla[static_cast<size_t>(i)].Icono));
    b->setIconSize(QSize(18, 18));
    // Button 0 is 23 pixels wide; every other button is 25.
    b->setGeometry(5, kArriba[i], i == 0 ? 23 : 25, 25);
    b->setToolTip(q(Tip_OptDibujo(i, app_.Base_Idioma)));
    // The outline member of each pair shows at start.
    b->setVisible(!tabla[static_cast<size_t>(i)].Rellena);
    // Lets `eventFilter` see press, move and release for the long-press handling as well as the
    // click.
    b->installEventFilter(this);
    // In the exclusive group, checking one button unchecks the rest; the id is the tool index.
    grupo_->addButton(b, i);
    botones_[static_cast<size_t>(i)] = b;
    // Only `clicked` runs the tool choice; `setChecked` in `Marca_Boton` does not emit it.
    connect(b, &QToolButton::clicked, this, [this, i](bool) { ctl_.OptDibujo_Click(static_cast<int16_t>(i)); });
  }
  // Starts with the select tool shown chosen.
  botones_[0]->setChecked(true);
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(200);
  // The controller starts and stops this timer through `Temporizador`; on timeout it gets
  // `Timer1_Timer`.
  connect(timer_, &QTimer::timeout, this, [this] { ctl_.Timer1_Timer(); });

  // The page canvas reports through the listener methods below; the widget canvas through
  // `eventFilter`.
  ventana_.PicPAN()->setListener(this);
  ventana_.PicDWG()->installEventFilter(this);
  // Keeps the coordinate boxes from taking focus away from the canvases.
  for (int i = 0; i < 2; ++i) ventana_.LbPos(i)->setFocusPolicy(Qt::NoFocus);
  ::pic::Registra_Flash(ventana_.PicPAN());
  ::pic::Registra_Flash(ventana_.PicDWG());
  // The scroll buttons pan the zoomed view, also when code sets them (the
  // zoom step centres the view that way).
  for (int16_t b = 0; b < 2; ++b)
    connect(b == 0 ? ventana_.BarraH() : ventana_.BarraV(), &QScrollBar::valueChanged, this, [this, b](int v) {
      // `b` is 0 for the horizontal bar and 1 for the vertical; both canvases are redrawn after
      // each step.
      ctl_.Desplaza_Lienzo(b, v);
      ventana_.Refresca_Lienzos();
    });
  teclas_ = std::make_unique<Teclas_Lienzo_Qt>(&ventana_, ctl_, [this] { ventana_.Refresca_Lienzos(); });
  // Escape hides a shown palette popup and goes on to the control; with the
  // popup hidden it goes no further than the window's own handling.
  teclas_->Pon_Previo([this](const QKeyEvent& k) {
    // Recorded before the palette can be hidden, so the handler below sees the state from before
    // this key.
    if (k.key() == Qt::Key_Escape) esc_con_paleta_ = Paleta_Visible();
  });
  // True only for an Escape that arrived with the palette hidden.
  teclas_->Pon_Manejador([this](const QKeyEvent& k) { return k.key() == Qt::Key_Escape && !esc_con_paleta_; });
  // Registered last, so the application never reaches a half-built editor.
  app_.Pon_Edicion_Lienzo(this);
}

Edicion_Lienzo_Qt::~Edicion_Lienzo_Qt() {
  // Unregistered first, so no call arrives while the links below are being undone.
  app_.Pon_Edicion_Lienzo(nullptr);
  ventana_.PicPAN()->setListener(nullptr);
  ventana_.PicDWG()->removeEventFilter(this);
  ::pic::Retira_Flash(ventana_.PicPAN());
  ::pic::Retira_Flash(ventana_.PicDWG());
  // The buttons belong to the window's frame, not to this object, so they are deleted here. The
  // group and timer are children of this object and go with it.
  for (QToolButton* b : botones_) delete b;
}

// ---- Servicios_Edicion_Lienzo ---------------------------------------------

bool Edicion_Lienzo_Qt::Dibujo_Pendiente(Clase_Lienzo clase) const {
  // Slot 0 is the page canvas and slot 1 the widget canvas; any other canvas has no drawing
  // pending.
  if (clase == Clase_Lienzo::PicPAN) return app_.edicion.Dibujo_Pendiente[0];
  if (clase == Clase_Lienzo::PicDWG) return app_.edicion.Dibujo_Pendiente[1];
  return false;
}

void Edicion_Lienzo_Qt::Cancela_Dibujo_Pendiente() { ctl_.Cancela_Dibujo_Pendiente(); }
void Edicion_Lienzo_Qt::Borra_Seleccion() { ctl_.Borra_Seleccion(); }
void Edicion_Lienzo_Qt::Retira_Seleccion() { ctl_.Retira_Seleccion(); }

bool Edicion_Lienzo_Qt::Gira_Seleccion(int16_t modo, float angulo) {
  return pic::Gira_Seleccion(app_.ctx(), modo, angulo, app_.Factor_Escala);
}

// Passes -1 for a horizontal flip and 0 otherwise.
bool Edicion_Lienzo_Qt::Voltea_Seleccion(bool horizontal) { return pic::Voltea_Seleccion(app_.ctx(), horizontal ? -1 : 0); }

void Edicion_Lienzo_Qt::MouseUp(Lienzo& lienzo, int16_t boton, int16_t shift, float x, float y) {
  // A widget-canvas release goes to `PicDWG_MouseUp`, which forwards it to the widget editing.
  if (lienzo.clase == Clase_Lienzo::PicPAN) ctl_.MouseUp(boton, shift, x, y);
  if (lienzo.clase == Clase_Lienzo::PicDWG) PicDWG_MouseUp(boton, shift, x, y);
}

void Edicion_Lienzo_Qt::OptDibujo_Click(int16_t herramienta, bool marca_boton) {
  ctl_.OptDibujo_Click(herramienta);
  // Checks button 0, whatever tool was chosen.
  if (marca_boton) Marca_Boton(0);
}

QWidget* Edicion_Lienzo_Qt::Widget_De(const Lienzo& lienzo) const {
  if (lienzo.clase == Clase_Lienzo::PicPAN) return ventana_.PicPAN();
  if (lienzo.clase == Clase_Lienzo::PicDWG) return ventana_.PicDWG();
  return nullptr;
}

void Edicion_Lienzo_Qt::Registra_Flash(Lienzo& lienzo) { ::pic::Registra_Flash(Widget_De(lienzo)); }

void Edicion_Lienzo_Qt::Retira_Flash(Lienzo& lienzo) { ::pic::Retira_Flash(Widget_De(lienzo)); }

void Edicion_Lienzo_Qt::Boton_Herramienta_Pulsado(int16_t boton) { ctl_.estado().Boton_Pulsado = boton; }

int16_t Edicion_Lienzo_Qt::Boton_Herramienta_Pulsado() const { return ctl_.estado().Boton_Pulsado; }

// The commit always clears the selection.
bool Edicion_Lienzo_Qt::Quitar_Seleccion_Al_Dibujar() const { return true; }

void Edicion_Lienzo_Qt::Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) {
  // Passes zeros for the first four arguments.
  ctl_.Selecciona_Entidad(0, 0, 0, 0, lienzo, indice, simbolo_entero);
}

// ---- Ventana_Lienzo ---------------------------------------------------------

void Edicion_Lienzo_Qt::Texto_Panel1(std::u16string_view texto) {
  if (QLabel* p = ventana_.Panel(1)) p->setText(q(texto));
}

void Edicion_Lienzo_Qt::Texto_LbPos(int i, std::u16string_view texto) {
  // `i & 1` keeps the index at 0 or 1, so 2 maps to 0; `repaint` draws at once instead of waiting
  // for the event loop.
  QLineEdit* caja = ventana_.LbPos(i & 1);
  caja->setText(q(texto));
  caja->repaint();
}

void Edicion_Lienzo_Qt::Refresca(Lienzo& lienzo) {
  if (lienzo.clase == Clase_Lienzo::PicPAN) ventana_.PicPAN()->refresh();
  if (lienzo.clase == Clase_Lienzo::PicDWG) ventana_.PicDWG()->refresh();
}

void Edicion_Lienzo_Qt::Guarda_Deshacer(bool Ini, bool abrir) { app_.Guarda_Deshacer(Ini, abrir); }

void Edicion_Lienzo_Qt::Gestiona_Propiedades_PAN(int16_t& tipo) {
  app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
}

// Any nonzero `general` asks for the general help page.
void Edicion_Lienzo_Qt::Muestra_Ayuda(int16_t general) { ::pic::Muestra_Ayuda(app_, ventana_, general != 0); }

void Edicion_Lienzo_Qt::Refresca_VProp() { ventana_.VProp().Refresh(); }

void Edicion_Lienzo_Qt::Contexto_Foco(int16_t contexto) { app_.Contexto_Foco = contexto; }

bool Edicion_Lienzo_Qt::Insertar_simbolo() { return pic::Insertar_simbolo(app_); }

void Edicion_Lienzo_Qt::Menu_Emergente_PAN(float x, float y) {
  ventana_.Muestra_Emergente_PAN(ventana_.PicPAN(), x, y);
}

Respuesta_Poli Edicion_Lienzo_Qt::Menu_Poli(float x, float y) {
  QMenu* m = ventana_.Menu("mnuPoli");
  if (!m) return Respuesta_Poli::Ninguna;
  // Blocks until the user chooses; a dismissed menu gives null, answered as `Ninguna`.
  QAction* a = m->exec(ventana_.Punto_Pantalla(ventana_.PicPAN(), x, y));
  if (a && a == ventana_.Item("mnuPoliTerminar")) return Respuesta_Poli::Terminar;
  if (a && a == ventana_.Item("mnuPoliCerrarPol")) return Respuesta_Poli::Cerrar;
  return Respuesta_Poli::Ninguna;
}

int Edicion_Lienzo_Qt::Menu_Herramientas(const Menu_Variantes& m) {
  QMenu* menu = ventana_.Menu("mnuEmergenteHtas");
  QAction* h1 = ventana_.Item("mnuH1");
  QAction* h2 = ventana_.Item("mnuH2");
  // A missing menu or item, or an out-of-range button, answers 0 without showing anything.
  if (!menu || !h1 || !h2 || m.Boton < 0 || m.Boton >= kHerramientas) return 0;
  h1->setText(q(m.H1.Texto));
  h2->setText(q(m.H2.Texto));
  h1->setIcon(Icono_Herramienta(m.H1.Icono));
  h2->setIcon(Icono_Herramienta(m.H2.Icono));
  // The default action is the one shown bold.
  menu->setDefaultAction(m.Defecto_H2 ? h2 : h1);
  // Left of the tool column, level with the button, right-aligned there.
  QToolButton* b = botones_[static_cast<size_t>(m.Boton)];
  // The menu's right edge lands 5 pixels right of the button's left edge. With the button at
  // window x 5 and a menu 120 wide, the corner is x 10 and the menu's left edge is at global(10) -
  // 120.
  const QPoint esquina = b->mapTo(&ventana_, QPoint(0, 0)) + QPoint(5, 0);
  QPoint donde = ventana_.mapToGlobal(esquina);
  donde.rx() -= menu->sizeHint().width();
  QAction* elegida = menu->exec(donde);
  // Clears the sunken look the press left on the button while the menu was open.
  b->setDown(false);
  return elegida == h1 ? 1 : elegida == h2 ? 2 : 0;
}

void Edicion_Lienzo_Qt::Marca_Boton(int16_t i) {
  // Out-of-range indexes are ignored, here and in `Muestra_Boton`.
  if (i >= 0 && i < kHerramientas) botones_[static_cast<size_t>(i)]->setChecked(true);
}

void Edicion_Lienzo_Qt::Muestra_Boton(int16_t i, bool visible) {
  if (i >= 0 && i < kHerramientas) botones_[static_cast<size_t>(i)]->setVisible(visible);
}

void Edicion_Lienzo_Qt::Temporizador(bool activo) {
  if (activo) {
    timer_->start();
  } else {
    timer_->stop();
  }
}

void Edicion_Lienzo_Qt::Foco_PicPAN() {
  if (ventana_.PicPAN()->isEnabled()) ventana_.PicPAN()->setFocus(Qt::OtherFocusReason);
}

void Edicion_Lienzo_Qt::Dibuja_WGD(int16_t flag) { app_.Modelo_Widgets().Dibuja_WGD(flag); }

void Edicion_Lienzo_Qt::PicDWG_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  app_.Edicion_Widgets().MouseUp(Button, Shift, X, Y);
}

void Edicion_Lienzo_Qt::OptWidget(int16_t i) {
  // Setting the button chooses the tool through its own handler.
  if (i >= 0 && i < 12) ventana_.OptWidget(i)->setChecked(true);
}

void Edicion_Lienzo_Qt::Borra_Widgets_Seleccionados() { pic::Borra_Widgets_Seleccionados(app_); }

void Edicion_Lienzo_Qt::Mueve_Widgets_Seleccionados(float x, float y) {
  app_.Edicion_Widgets().Mueve_Widgets_Seleccionados(x, y);
}

void Edicion_Lienzo_Qt::Gestiona_Propiedades_WGT() { app_.Edicion_Widgets().Gestiona_Propiedades_WGT(); }

// ---- The page canvas ------------------------------------------------------

void Edicion_Lienzo_Qt::MouseDown(int boton, int shift, float x, float y) {
  ctl_.MouseDown(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
}

void Edicion_Lienzo_Qt::MouseMove(int boton, int shift, float x, float y) {
  ctl_.MouseMove(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
}

void Edicion_Lienzo_Qt::MouseUp(int boton, int shift, float x, float y) {
  ctl_.MouseUp(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
  // Only the release refreshes the page canvas here; press and move leave redraws to the
  // controller.
  ventana_.PicPAN()->refresh();
}

void Edicion_Lienzo_Qt::Muestra_Paleta(bool visible) {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Muestra(visible);
}

bool Edicion_Lienzo_Qt::Paleta_Visible() const {
  const Paleta_Zerbo* p = ventana_.PaletaZerbo();
  return p && p->Visible();
}

// Context 2 is the page canvas; the widget canvas's focus gives 4 below.
void Edicion_Lienzo_Qt::GotFocus() { Contexto_Foco(2); }

bool Edicion_Lienzo_Qt::eventFilter(QObject* objeto, QEvent* evento) {
  // Widget-canvas events are only observed: returning false lets the canvas handle them as well.
  if (objeto == ventana_.PicDWG()) {
    if (evento->type() == QEvent::FocusIn) Contexto_Foco(4);
    // A press on the widget canvas hides the palette popup.
    if (evento->type() == QEvent::MouseButtonPress) Muestra_Paleta(false);
    return false;
  }
  // Finds which tool button sent the event; returning false keeps the button's own click and check
  // behaviour.
  for (int i = 0; i < kHerramientas; ++i) {
    if (objeto != botones_[static_cast<size_t>(i)]) continue;
    const auto indice = static_cast<int16_t>(i);
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
        ctl_.OptDibujo_MouseDown(indice);
        break;
      case QEvent::MouseMove:
        // A move passes the held buttons as bit codes.
        ctl_.OptDibujo_MouseMove(indice, botones_de(static_cast<QMouseEvent*>(evento)->buttons()));
        break;
      case QEvent::MouseButtonRelease:
        ctl_.OptDibujo_MouseUp(indice);
        break;
      default:
        break;
    }
    break;
  }
  return false;
}

}  // namespace pic
