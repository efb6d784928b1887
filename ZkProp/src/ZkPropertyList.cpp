/*
 * Hosts a PropertyGridCore inside a Qt widget. The constructor builds the tree of child windows
 * that the core addresses by GridWindow id, then wires the core to this widget as its view,
 * metrics, tooltip host and editor factory, and starts it. The core places, repaints and measures
 * windows through the GridView and GridMetrics overrides here. Child windows, the record toolbar
 * and an event filter on every descendant widget feed mouse, wheel, key and focus input back to
 * the core. Core events reach the host's listener through Relay. Calls into the core run under
 * Guard or GuardInput, so exceptions are logged or reported instead of leaving the Qt handler, and
 * forwarding_ keeps this widget's own changes from being fed back.
 */
#include "zkprop/ZkPropertyList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <exception>

#include "DrawText.h"
#include "EventTap.h"
#include "GdiPainter.h"
#include "InternalEditors.h"
#include "KeyCodes.h"
#include "QtAutomation.h"
#include "automation/AutomationError.h"

namespace zkprop {

using px::automation::OLE_COLOR;
using px::automation::StdFontRef;

// Passes the core's events on to the host's listener.
class ZkPropertyList::Relay final : public ZkPropertyListEvents {
 public:
  explicit Relay(ZkPropertyList& owner) : owner_(owner) {}
// Each relay method passes its arguments, by-reference out-parameters included, to the host's
// listener when one is set. With no listener, the out-parameters keep the values the core put in
// them.
#define PX_RELAY(name, params, args) \
  void name params override {        \
    if (owner_.listener_) owner_.listener_->name args; \
  }
  PX_RELAY(AddingProperty, (const std::u16string& n, std::u16string& c, int32_t& e, bool& x), (n, c, e, x))
  PX_RELAY(PropertyAdded, (const CPropertyRef& p), (p))
  PX_RELAY(PropertyDeleted, (const CPropertyRef& p), (p))
  PX_RELAY(PropertyDraw, (PropertyDC& dc, const CPropertyRef& p, int32_t cx, int32_t cy, int32_t s, bool& d),
           (dc, p, cx, cy, s, d))
  PX_RELAY(PropertyCompare, (const CPropertyRef& a, const CPropertyRef& b, bool n, bool& s), (a, b, n, s))
  PX_RELAY(PropertyValueChanged, (const CPropertyRef& p), (p))
  PX_RELAY(CategoryCompare, (const std::u16string& a, const std::u16string& b, bool n, bool& s), (a, b, n, s))
  PX_RELAY(CategoryExpanding, (const std::u16string& c, bool& x), (c, x))
  PX_RELAY(CategoryCollapsing, (const std::u16string& c, bool& x), (c, x))
  PX_RELAY(SelChanged, (const CPropertyRef& p), (p))
  PX_RELAY(HelpRequested, (const CPropertyRef& p, bool& d), (p, d))
  PX_RELAY(ValidateValue, (const CPropertyRef& p, const Variant& v, bool& x), (p, v, x))
  PX_RELAY(ShowEditorDialog, (const CPropertyRef& p, Variant& v), (p, v))
  PX_RELAY(ActiveViewChanged, (), ())
  PX_RELAY(DisplayError, (const std::u16string& m, int32_t c, bool& s), (m, c, s))
  PX_RELAY(KeyUp, (int16_t & k, int16_t& s), (k, s))
  PX_RELAY(KeyDown, (int16_t & k, int16_t& s), (k, s))
  PX_RELAY(KeyPress, (int16_t & k), (k))
  PX_RELAY(MouseDown, (int16_t & b, int16_t& s, float& x, float& y, int32_t h), (b, s, x, y, h))
  PX_RELAY(MouseMove, (int16_t & b, int16_t& s, float& x, float& y, int32_t h), (b, s, x, y, h))
  PX_RELAY(MouseUp, (int16_t & b, int16_t& s, float& x, float& y, int32_t h), (b, s, x, y, h))
  PX_RELAY(GotFocus, (), ())
#undef PX_RELAY
 private:
  ZkPropertyList& owner_;
};

// A child window of the control: forwards its mouse events and paints its part.
class ZkPropertyList::ChildWindow final : public QWidget {
 public:
  // Mouse tracking lets moves reach the core with no button held. Only the tree window is marked
  // as painting every one of its pixels itself.
  ChildWindow(ZkPropertyList& owner, GridWindow id, QWidget* parent) : QWidget(parent), owner_(owner), id_(id) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, id == GridWindow::TreeContainer);
  }
  // True for the record toolbar strip and for every window that has a record button index, so
  // leaving any of them tells the core.
  bool RecordToolbarPart() const {
    return id_ == GridWindow::RSToolbar || PropertyGridCore::RecordButtonIndex(id_) >= 0;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { owner_.ChildMouse(id_, e); }
  void mouseMoveEvent(QMouseEvent* e) override { owner_.ChildMouse(id_, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { owner_.ChildMouse(id_, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { owner_.ChildMouse(id_, e); }
  void leaveEvent(QEvent* e) override {
    if (RecordToolbarPart()) owner_.RecordToolbarLeave();
    QWidget::leaveEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Record buttons are recognised by their index before the switch and drawn by the owner.
    if (const int b = PropertyGridCore::RecordButtonIndex(id_); b >= 0) {
      owner_.DrawRecordButton(p, b);
      return;
    }
    switch (id_) {
      case GridWindow::TreeContainer:
        owner_.PaintTree(p, e->rect());
        return;
      case GridWindow::NameHeader:
      case GridWindow::ValueHeader:
        // Headers fill with the grid's back colour before the header text and lines are drawn on
        // top.
        p.fillRect(e->rect(), px::ui::ToQColor(owner_.core_->settings().BackColor));
        owner_.DrawHeader(p, id_ == GridWindow::NameHeader);
        return;
      case GridWindow::TabContainer:
        owner_.DrawTabs(p);
        return;
      case GridWindow::DescPane:
        owner_.DrawDescription(p);
        return;
      default:
        // Any other window gets the grid's back colour, or a fixed colour while core_ does not
        // exist yet, as during construction.
        p.fillRect(e->rect(), px::ui::ToQColor(owner_.core_ ? owner_.core_->settings().BackColor : 0x8000000F));
        return;
    }
  }

 private:
  ZkPropertyList& owner_;
  GridWindow id_;
};

// The record toolbar's count label: its mouse events go to the core.
class ZkPropertyList::RecordLabel final : public QLabel {
 public:
  // Every mouse event on the count label reaches the core under the RSTotal id.
  RecordLabel(ZkPropertyList& owner, QWidget* parent) : QLabel(parent), owner_(owner) { setMouseTracking(true); }

 protected:
  void mousePressEvent(QMouseEvent* e) override { owner_.ChildMouse(GridWindow::RSTotal, e); }
  void mouseMoveEvent(QMouseEvent* e) override { owner_.ChildMouse(GridWindow::RSTotal, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { owner_.ChildMouse(GridWindow::RSTotal, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { owner_.ChildMouse(GridWindow::RSTotal, e); }

 private:
  ZkPropertyList& owner_;
};

// The record number box's own KeyPress, after the control's event filter: digits
// and Backspace pass, Enter applies the number again and goes on, every other
// character is discarded.
class ZkPropertyList::RecordKeys final : public px::ui::EventTapListener {
 public:
  explicit RecordKeys(ZkPropertyList& owner) : owner_(owner) {}
  // Returns true to swallow the key. Enter applies the current text explicitly, because
  // textChanged fires only when the text changes; the key still passes on afterwards.
  bool TappedEvent(QWidget* widget, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int16_t ascii = px::ui::KeyAsciiOf(*static_cast<QKeyEvent*>(event));
    if (ascii == 0 || ascii == 8 || (ascii >= '0' && ascii <= '9')) return false;
    if (ascii == 13) {
      const QString text = static_cast<QLineEdit*>(widget)->text();
      owner_.GuardInput([&] { owner_.core_->OnRecordNumberChange(px::ui::ToU16(text)); });
      return false;
    }
    return true;
  }

 private:
  ZkPropertyList& owner_;
};

// The tree container's border (sunken with Appearance 3-D, a flat line otherwise);
// the tree window fills the rest. Clicks on the border reach no one.
class ZkPropertyList::TreeFrame final : public QWidget {
 public:
  TreeFrame(ZkPropertyList& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // Accepting the click stops it from reaching the tab container beneath the frame.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    px::ui::GdiPainter g(p);
    const px::gdi::Rect r{0, 0, width(), height()};
    // The two sunken outlines for Appearance 1 are 2 pixels thick, and the flat frame is 1,
    // matching TreeFrameThickness and the inset PlaceTreeWindow uses.
    if (owner_.core_ && owner_.core_->Appearance() == 1) {
      g.SunkenOuter(r, px::ui::ToQColor(0x80000010), px::ui::ToQColor(0x80000014));
      g.SunkenOuter({1, 1, r.right - 1, r.bottom - 1}, px::ui::ToQColor(0x80000015), px::ui::ToQColor(0x80000016));
    } else {
      g.Frame(r, px::ui::ToQColor(0x80000006));
    }
  }

 private:
  ZkPropertyList& owner_;
};

namespace {

// Maps a single button to the bit values 1, 2 and 4 used in the core's mouse calls. Any other
// button gives 0, which ChildMouse never treats as a click.
int16_t ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Combines every held button into the same bits; left and right together give 3.
int16_t ButtonsOf(Qt::MouseButtons b) {
  return static_cast<int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                              ((b & Qt::MiddleButton) ? 4 : 0));
}

// A null font falls back to the application font. Bold and italic always come from the arguments,
// never from the font itself.
QFont QFontOf(const StdFontRef& font, bool bold, bool italic) {
  QFont f = font ? px::ui::ToQFont(*font) : QApplication::font();
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace

// The core's tooltip: the one tool (uId 1) of the tree window's CTooltip.
class ZkPropertyList::TipAdapter final : public GridTooltip {
 public:
  explicit TipAdapter(ZkPropertyList& owner) : o_(owner) {}
  // The tool is stored as origin and size; {10,20,110,40} becomes x 10, y 20, width 100, height
  // 20.
  void SetToolRect(const px::gdi::Rect& r) override {
    o_.tooltip_.SetNewToolRect(1, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  void SetText(const std::u16string& text) override { o_.tooltip_.SetText(1, px::ui::ToQString(text)); }
  void SetColors(OLE_COLOR back, OLE_COLOR fore) override {
    o_.tooltip_.SetBackColor(back);
    o_.tooltip_.SetForeColor(fore);
  }
  void SetFont(const StdFontRef& font, bool bold, bool italic) override {
    o_.tooltip_.SethFont(QFontOf(font, bold, italic));
  }
  void SetUnicode(bool unicode) override { o_.tooltip_.SetUnicode(unicode); }
  void Activate(bool active) override { o_.tooltip_.Activate(active); }
  // The core gives tree-window coordinates, and the tip window is placed in global ones.
  void SetToolWindowPos(int32_t x, int32_t y) override {
    const QPoint g = o_.TreeWindow()->mapToGlobal(QPoint(x, y));
    o_.tooltip_.SetToolWindowPos(g.x(), g.y());
  }
  // The tip window takes the size of its text when it shows.
  void AdjustRect(const px::gdi::Rect&) override {}

 private:
  ZkPropertyList& o_;
};

// Each window is stored in windows_ at its GridWindow index, with this control itself in slot 0.
ZkPropertyList::ZkPropertyList(QWidget* parent, px::automation::ControlSite* site)
    : QWidget(parent), site_(site), relay_(std::make_unique<Relay>(*this)), messageBox_(this) {
  setFocusPolicy(Qt::StrongFocus);
  windows_[0] = this;
  // make parents the new ChildWindow to the widget already stored for parentId, so a parent must
  // be made before its children.
  auto make = [&](GridWindow id, GridWindow parentId) {
    auto* w = new ChildWindow(*this, id, windows_[static_cast<size_t>(parentId)]);
    windows_[static_cast<size_t>(id)] = w;
    return w;
  };
  make(GridWindow::Background, GridWindow::Control)->setObjectName(QStringLiteral("m_picBG"));
  QWidget* tabs = make(GridWindow::TabContainer, GridWindow::Background);
  tabs->setObjectName(QStringLiteral("m_picTabContainer"));
  tabs->setFocusPolicy(Qt::ClickFocus);  // a click on a tab gives the tab strip the keys
  make(GridWindow::DescPane, GridWindow::Background)->setObjectName(QStringLiteral("m_picDescPane"));
  // The tree container is its frame; its client area, the tree window, holds the rows,
  // the header strip, the scroll bar and the editors.
  auto* frame = new TreeFrame(*this, Window(GridWindow::TabContainer));
  frame->setObjectName(QStringLiteral("m_picTreeContainer"));
  windows_[static_cast<size_t>(GridWindow::TreeContainer)] = frame;
  tree_ = new ChildWindow(*this, GridWindow::TreeContainer, frame);
  QWidget* tree = tree_;
  tree->setObjectName(QStringLiteral("TreeWindow"));
  tree->setFocusPolicy(Qt::StrongFocus);
  // Focus given to the control goes to the tree window, whose keys Key sends to the core's row
  // handling.
  setFocusProxy(tree);
  // The record toolbar: the strip over the tree container's bottom, its buttons, box and label.
  recordToolbar_ = make(GridWindow::RSToolbar, GridWindow::TabContainer);
  recordToolbar_->setObjectName(QStringLiteral("m_picRSToolbar"));
  recordToolbar_->setCursor(Qt::ArrowCursor);
  recordToolbar_->hide();
  make(GridWindow::RSFirst, GridWindow::RSToolbar)->setObjectName(QStringLiteral("m_picShowFirst"));
  make(GridWindow::RSPrevious, GridWindow::RSToolbar)->setObjectName(QStringLiteral("m_picShowPrevious"));
  recordNo_ = new QLineEdit(recordToolbar_);
  recordNo_->setObjectName(QStringLiteral("m_txtRecordNo"));
  windows_[static_cast<size_t>(GridWindow::RSRecordNo)] = recordNo_;
  recordKeys_ = std::make_unique<RecordKeys>(*this);
  px::ui::EventTap::Tap(recordNo_, recordKeys_.get());
  px::ui::EventTap::AddEvent(recordNo_, QEvent::KeyPress);
  // core_ is checked because the box exists, and can change, before the core is made.
  connect(recordNo_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (core_) GuardInput([&] { core_->OnRecordNumberChange(px::ui::ToU16(text)); });
  });
  recordTotal_ = new RecordLabel(*this, recordToolbar_);
  recordTotal_->setObjectName(QStringLiteral("m_lblTotalRecords"));
  recordTotal_->setText(QStringLiteral(" of "));
  windows_[static_cast<size_t>(GridWindow::RSTotal)] = recordTotal_;
  make(GridWindow::RSNext, GridWindow::RSToolbar)->setObjectName(QStringLiteral("m_picShowNext"));
  make(GridWindow::RSLast, GridWindow::RSToolbar)->setObjectName(QStringLiteral("m_picShowLast"));
  // Until the core places them, the toolbar's windows have no size (as the core records them).
  for (GridWindow w : {GridWindow::RSToolbar, GridWindow::RSFirst, GridWindow::RSPrevious, GridWindow::RSNext,
                       GridWindow::RSLast, GridWindow::RSRecordNo, GridWindow::RSTotal})
    windows_[static_cast<size_t>(w)]->setGeometry(0, 0, 0, 0);
  // The header strip is a child of the tree window, and ScrollTree leaves its area out so it stays
  // put while the rows move.
  auto* headers = new ChildWindow(*this, GridWindow::HeaderContainer, tree);
  windows_[static_cast<size_t>(GridWindow::HeaderContainer)] = headers;
  headers->setObjectName(QStringLiteral("m_picHeaderContainer"));
  make(GridWindow::NameHeader, GridWindow::HeaderContainer)->setObjectName(QStringLiteral("m_picNameHeader"));
  make(GridWindow::ValueHeader, GridWindow::HeaderContainer)->setObjectName(QStringLiteral("m_picValueHeader"));
  vscroll_ = new QScrollBar(Qt::Vertical, tree);
  vscroll_->setObjectName(QStringLiteral("m_VScroll"));
  vscroll_->setFocusPolicy(Qt::NoFocus);
  vscroll_->hide();
  windows_[static_cast<size_t>(GridWindow::ScrollBar)] = vscroll_;
  // Changes made by SetScrollBar run with forwarding_ set and are not sent back, so only scrolling
  // by the user reaches SetScrollValue.
  connect(vscroll_, &QScrollBar::valueChanged, this, [this](int v) {
    if (!forwarding_) Guard([&] { core_->SetScrollValue(v); });
  });
  // A grey bar parented to the control itself, so SetDragLine can lay it over any container. It
  // ignores the mouse, so the drag stays with the pressed window.
  dragLine_ = new QWidget(this);
  dragLine_->setObjectName(QStringLiteral("DragLine"));
  dragLine_->setAutoFillBackground(true);
  QPalette pal = dragLine_->palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  dragLine_->setPalette(pal);
  dragLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dragLine_->hide();

  // The start: the core with its collaborators, the tree window's units, the tooltip's one tool.
  core_ = std::make_unique<PropertyGridCore>(relay_.get(), static_cast<GridView*>(this), &messageBox_);
  core_->SetSite(site_);
  core_->SetMetrics(static_cast<GridMetrics*>(this));
  core_->SetPictureLoader(&pictureLoader_);
  // The strip's own font, made once.
  const QFont toolbarFont = px::ui::ToQFont(*core_->RecordToolbarFont());
  // The toolbar strip, the number box and the count label share one font taken from the core once,
  // at construction.
  for (QWidget* w : {recordToolbar_, static_cast<QWidget*>(recordNo_), static_cast<QWidget*>(recordTotal_)})
    w->setFont(toolbarFont);
  tipAdapter_ = std::make_unique<TipAdapter>(*this);
  core_->SetTooltip(tipAdapter_.get());
  internalEditors_ = std::make_unique<InternalEditors>(*this);
  core_->SetEditorFactory(internalEditors_.get());
  // Tool id 1 on the tree window is the only tool, and it is the one TipAdapter addresses.
  tooltip_.SetListener(static_cast<CTooltipListener*>(this));
  tooltip_.init(tree);
  tooltip_.AddTool(1, false, 0, 0, 0, 0, QString());
  // With a site, the ambient font and scale units are applied before InitControl lays anything
  // out.
  if (site_) {
    if (StdFontRef f = site_->AmbientFont()) SetFont(*f);
    core_->ScaleModeFromUnits(site_->AmbientScaleUnits());
  }
  Guard([&] { core_->InitControl(); });

  // Installs the filter on this widget and every widget below it. The ChildAdded case extends it
  // to children added later.
  Watch(this);
  connect(qApp, &QApplication::focusChanged, this, &ZkPropertyList::FocusChanged);
}

// Signal connections go first, so no focus or text slot runs into a core being torn down.
ZkPropertyList::~ZkPropertyList() {
  disconnect(qApp, nullptr, this, nullptr);
  if (recordNo_) {
    disconnect(recordNo_, nullptr, this, nullptr);
    px::ui::EventTap::Untap(recordNo_);
  }
  tooltip_.SetListener(nullptr);
  // One teardown: the core's release runs here, while the windows still exist.
  if (!cleanedUp_) {
    cleanedUp_ = true;
    try {
      // Exceptions from Cleanup are dropped, so the destructor never lets one escape.
      core_->Cleanup();
    } catch (...) {
    }
  }
  // The core lets go of this widget's metrics, tooltip adapter and editor factory before the
  // adapter and the core are destroyed. internalEditors_ is destroyed after the core.
  core_->SetMetrics(nullptr);
  core_->SetTooltip(nullptr);
  core_->SetEditorFactory(nullptr);
  tipAdapter_.reset();
  core_.reset();
  internalEditors_.reset();
}

// A new site re-reads its scale units, as if the ambient ScaleUnits property had changed.
void ZkPropertyList::SetSite(px::automation::ControlSite* site) {
  site_ = site;
  core_->SetSite(site);
  if (site_) AmbientChanged(u"ScaleUnits");
}

// Only ASCII letters are upper-cased, so "scaleUnits" matches SCALEUNITS. Every other ambient name
// is ignored, as is every call without a site.
void ZkPropertyList::AmbientChanged(std::u16string_view name) {
  if (!site_) return;
  std::u16string upper(name);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  if (upper == u"SCALEUNITS") Guard([&] { core_->ScaleModeFromUnits(site_->AmbientScaleUnits()); });
}

void ZkPropertyList::SetFont(const px::automation::StdFont& font) {
  // The grid copies the attributes into its own font, whose change re-measures and lays out.
  auto copy = px::automation::StdFont::Create(font.Name(), font.Size());
  copy->SetBold(font.Bold());
  copy->SetItalic(font.Italic());
  copy->SetUnderline(font.Underline());
  copy->SetStrikethrough(font.Strikethrough());
  copy->SetWeight(font.Weight());
  copy->SetCharset(font.Charset());
  Guard([&] { core_->SetFont(copy); });
  Refresh();
}

// A value above 0 replaces the style's extent in VScrollWidth, and the layout runs again with it.
void ZkPropertyList::SetScrollBarExtent(int pixels) {
  scrollBarExtent_ = pixels;
  Guard([&] { core_->LayoutControl(); });
}

// Repaints every stored window and skips empty slots.
void ZkPropertyList::Refresh() {
  for (QWidget* w : windows_)
    if (w) w->update();
}

void ZkPropertyList::Log(const std::u16string& line) const {
  if (site_) site_->DebugLog(line);
}

// For calls that are not direct user input. Any exception is written to the site's debug log, or
// dropped when there is no site, and the caller carries on.
void ZkPropertyList::Guard(const std::function<void()>& step) {
  try {
    step();
  } catch (const px::automation::AutomationError& e) {
    Log(u"ZkPropertyList: " + e.description());
  } catch (const std::exception& e) {
    Log(u"ZkPropertyList: " + px::ui::ToU16(QString::fromUtf8(e.what())));
  } catch (...) {
    Log(u"ZkPropertyList: unknown error");
  }
}

// For user input. Standard exceptions go to the core's ReportInputError when a core exists, and
// anything else is only logged.
void ZkPropertyList::GuardInput(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    if (core_) core_->ReportInputError(e);
  } catch (...) {
    Log(u"ZkPropertyList: unknown error");
  }
}

// ---- geometry ----

void ZkPropertyList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // core_ is null for resizes that happen during construction, before the core is made.
  if (core_) Guard([&] { core_->OnResize(); });
}

// A window id with no widget gives {0, 0}.
px::gdi::Point ZkPropertyList::ClientSize(GridWindow window) {
  const QWidget* w = Window(window);
  return w ? px::gdi::Point{w->width(), w->height()} : px::gdi::Point{};
}

void ZkPropertyList::PlaceWindow(GridWindow window, const px::gdi::Rect& r, bool visible) {
  // Placing Control does nothing here. The scroll bar is only sized, because SetScrollBar decides
  // whether it shows.
  if (window == GridWindow::Control || window == GridWindow::ScrollBar) {
    if (window == GridWindow::ScrollBar) vscroll_->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return;
  }
  QWidget* w = Window(window);
  if (!w) return;
  // A right edge left of the left edge, or a bottom above the top, gives a size of 0 instead of a
  // negative one.
  w->setGeometry(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
  w->setVisible(visible);
  // Placing the tree container fits the tree window into the new frame size.
  if (window == GridWindow::TreeContainer) PlaceTreeWindow();
}

// Only the record count label and the toolbar strip take these colours. The label fills its own
// background so the back colour shows behind the text.
void ZkPropertyList::SetColors(OLE_COLOR back, OLE_COLOR fore) {
  const QColor b = px::ui::ToQColor(back), f = px::ui::ToQColor(fore);
  QPalette label = recordTotal_->palette();
  label.setColor(QPalette::Window, b);
  label.setColor(QPalette::WindowText, f);
  recordTotal_->setPalette(label);
  recordTotal_->setAutoFillBackground(true);
  QPalette strip = recordToolbar_->palette();
  strip.setColor(QPalette::Window, b);
  strip.setColor(QPalette::WindowText, f);
  recordToolbar_->setPalette(strip);
  Refresh();
}

void ZkPropertyList::SetWindowEnabled(GridWindow window, bool enabled) {
  if (QWidget* w = Window(window)) w->setEnabled(enabled);
}

void ZkPropertyList::RepaintWindow(GridWindow window) {
  if (QWidget* w = Window(window)) w->update();
}

// The same text is not set again, so textChanged does not fire and apply the record number a
// second time.
void ZkPropertyList::SetRecordNumberText(const std::u16string& text) {
  const QString t = px::ui::ToQString(text);
  if (recordNo_->text() != t) recordNo_->setText(t);
}

void ZkPropertyList::SetRecordCountCaption(const std::u16string& caption) {
  recordTotal_->setText(px::ui::ToQString(caption));
}

// Width and height of the caption in the label's font, as the core needs them to lay out the
// toolbar.
px::gdi::Point ZkPropertyList::RecordCountLabelSize(const std::u16string& caption) {
  const QFontMetrics m(recordTotal_->font());
  return {m.horizontalAdvance(px::ui::ToQString(caption)), m.height()};
}

void ZkPropertyList::RecordToolbarLeave() {
  if (core_) Guard([&] { core_->OnRecordToolbarLeave(); });
}

// Fills the button with the translated back colour and draws the core's triangle, whose flags are
// index < 2 and index being 0 or 3. It adds the shape's bar line when it has one, then the edge
// RecordButtonEdge picks: 1 sunken, 2 raised, any other value none.
void ZkPropertyList::DrawRecordButton(QPainter& painter, int index) {
  const QWidget* w = Window(PropertyGridCore::RecordButtonWindow(index));
  const PropertyGridCore& c = *core_;
  const OLE_COLOR back = px::automation::TranslateColor(c.settings().BackColor);
  const px::gdi::Rect r{0, 0, w->width(), w->height()};
  px::ui::GdiPainter g(painter);
  g.FillRect(r, px::ui::ToQColor(back));
  const QColor colour = px::ui::ToQColor(c.RecordArrowColor(index, back));
  const PropertyGridCore::ArrowShape a = PropertyGridCore::RecordArrow(r, index < 2, index == 0 || index == 3);
  g.Polygon(a.points.data(), 3, colour);
  if (a.bar) {
    g.SetPenColor(colour);
    g.MoveTo(a.tipX, a.barTop);
    g.LineTo(a.tipX, a.barEnd);
  }
  const QColor highlight = px::ui::ToQColor(px::gdi::GetSysColor(20)), shadow = px::ui::ToQColor(px::gdi::GetSysColor(16));
  switch (c.RecordButtonEdge(index)) {
    case 1: g.SunkenOuter(r, shadow, highlight); break;
    case 2: g.RaisedInner(r, highlight, shadow); break;
    default: break;
  }
}

// Insets tree_ by the core's TreeBorder on every side; a 200 x 100 frame with border 2 puts the
// tree window at (2, 2), sized 196 x 96. Without a core, the border is 0.
void ZkPropertyList::PlaceTreeWindow() {
  const int b = core_ ? core_->TreeBorder() : 0;
  const QWidget* frame = Window(GridWindow::TreeContainer);
  tree_->setGeometry(b, b, std::max(0, frame->width() - 2 * b), std::max(0, frame->height() - 2 * b));
}

// The two arguments are not used.
void ZkPropertyList::SetFrame(int32_t, int32_t) {
  // The tree window's border follows Appearance; the layout that follows places the rest.
  PlaceTreeWindow();
  Window(GridWindow::TreeContainer)->update();
}

int32_t ZkPropertyList::TreeFrameThickness(int32_t appearance) { return appearance == 1 ? 2 : 1; }

// forwarding_ is set while the bar changes, so valueChanged does not call back into the core, and
// the previous value is restored for nested calls. A max below min is raised to min, and steps
// below 1 become 1.
void ZkPropertyList::SetScrollBar(int32_t min, int32_t max, int32_t value, int32_t smallChange,
                                  int32_t largeChange, bool visible) {
  const bool was = forwarding_;
  forwarding_ = true;
  vscroll_->setRange(min, std::max(min, max));
  vscroll_->setSingleStep(std::max(1, smallChange));
  vscroll_->setPageStep(std::max(1, largeChange));
  vscroll_->setValue(value);
  vscroll_->setVisible(visible);
  forwarding_ = was;
}

// Scrolls only the rows, from just below a visible header strip to the bottom and from the left
// edge to a visible scroll bar. With the header's bottom at 19 and the bar at x 180, the area is
// QRect(0, 20, 180, height - 20).
void ZkPropertyList::ScrollTree(int32_t dy) {
  QWidget* tree = TreeWindow();
  const QWidget* header = Window(GridWindow::HeaderContainer);
  const int top = header && header->isVisible() ? std::max(0, header->geometry().bottom() + 1) : 0;
  const int right = vscroll_->isVisible() ? vscroll_->x() : tree->width();
  // The rows' pixels only: the header strip, the scroll bar and editors stay where they are.
  tree->scroll(0, dy, QRect(0, top, std::max(0, right), std::max(0, tree->height() - top)));
}

void ZkPropertyList::RaiseHeaders() {
  if (QWidget* h = Window(GridWindow::HeaderContainer)) h->raise();
}

// Pointer values other than 7 and 9 unset the cursor, so the parent's cursor shows.
void ZkPropertyList::SetMousePointer(GridWindow window, int32_t pointer) {
  QWidget* w = Window(window);
  if (!w) return;
  if (pointer == 7)
    w->setCursor(Qt::SizeVerCursor);
  else if (pointer == 9)
    w->setCursor(Qt::SizeHorCursor);
  else
    w->unsetCursor();
}

// Orientation 1 gives a horizontal line at y = pixels, and any other value a vertical one at x =
// pixels. In a container 100 pixels high, pixels 120 clamps to y 96. With shown false or an
// unknown window, the line is hidden.
void ZkPropertyList::SetDragLine(GridWindow window, bool shown, int32_t orientation, int32_t pixels) {
  QWidget* container = Window(window);
  if (!shown || !container) {
    dragLine_->hide();
    return;
  }
  // A 4-pixel line across the container, within it.
  const QPoint origin = container->mapTo(this, QPoint(0, 0));
  QRect line;
  if (orientation == 1) {
    const int y = std::clamp(pixels, 0, std::max(0, container->height() - 4));
    line = QRect(origin.x(), origin.y() + y, container->width(), 4);
  } else {
    const int x = std::clamp(pixels, 0, std::max(0, container->width() - 4));
    line = QRect(origin.x() + x, origin.y(), 4, container->height());
  }
  dragLine_->setGeometry(line);
  dragLine_->show();
  dragLine_->raise();
}

void ZkPropertyList::SetDragging(GridWindow, bool) {
  // Qt's implicit grab keeps the mouse with the pressed window; there is no confinement.
}

// ---- repainting ----

void ZkPropertyList::InvalidateRect(const px::gdi::Rect& r) {
  // Coordinates are in the tree window's pixels.
  TreeWindow()->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}
// Repaints from row top to the bottom; a top below the bottom gives an empty area.
void ZkPropertyList::InvalidateFrom(int32_t top) {
  QWidget* t = TreeWindow();
  t->update(QRect(0, top, t->width(), std::max(0, t->height() - top)));
}
void ZkPropertyList::RepaintTree() { TreeWindow()->update(); }
void ZkPropertyList::RepaintHeaders() {
  Window(GridWindow::NameHeader)->update();
  Window(GridWindow::ValueHeader)->update();
}
void ZkPropertyList::RepaintTabs() { Window(GridWindow::TabContainer)->update(); }
void ZkPropertyList::RepaintDescription() { Window(GridWindow::DescPane)->update(); }
void ZkPropertyList::FocusTree() { TreeWindow()->setFocus(Qt::OtherFocusReason); }

// ---- measuring ----

px::gdi::Point ZkPropertyList::TextExtent(std::u16string_view text, const StdFontRef& font, bool bold,
                                          bool italic) {
  // Measured with DrawText in calculate mode. Empty text reports the font's line height rather
  // than the height DrawText calculates.
  const QFontMetrics fm(QFontOf(font, bold, italic));
  px::gdi::Rect r{0, 0, 0, 0};
  px::DrawText(nullptr, fm, text, r, px::dt::kCalcRect | px::dt::kSingleLine | px::dt::kNoPrefix);
  return {r.right, text.empty() ? fm.height() : r.bottom};
}

// The height of one line of "Ag" in the font's own bold and italic, taken from the value DrawText
// returns in calculate mode.
int32_t ZkPropertyList::AgHeight(const StdFontRef& font) {
  const QFontMetrics fm(QFontOf(font, font && font->Bold(), font && font->Italic()));
  px::gdi::Rect r{0, 0, 0, 0};
  return px::DrawText(nullptr, fm, u"Ag", r, px::dt::kCalcRect | px::dt::kSingleLine | px::dt::kNoPrefix);
}

int32_t ZkPropertyList::WrappedTextHeight(std::u16string_view text, const StdFontRef& font, int32_t width) {
  const QFontMetrics fm(QFontOf(font, font && font->Bold(), font && font->Italic()));
  // The width is at least 1, so word breaking always has a width to wrap against.
  px::gdi::Rect r{0, 0, std::max(1, width), 0};
  return px::DrawText(nullptr, fm, text, r, px::dt::kCalcRect | px::dt::kWordBreak | px::dt::kNoPrefix);
}

// A value set through SetScrollBarExtent wins over the style's extent.
int32_t ZkPropertyList::VScrollWidth() {
  return scrollBarExtent_ > 0 ? scrollBarExtent_ : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ---- the in-place tooltip ----

bool ZkPropertyList::TooltipShowing(int32_t, QPoint pointer) {
  bool placed = false;
  // Reports whether the core placed the tip. An exception leaves the answer false.
  Guard([&] { placed = core_->PositionToolTip(pointer.x(), pointer.y()); });
  return placed;
}
void ZkPropertyList::TooltipPopped(int32_t) {
  Guard([&] { core_->ToolTipPopped(); });
}

// ---- input ----

void ZkPropertyList::ChildMouse(GridWindow window, QMouseEvent* e) {
  // Presses and releases carry the one button that changed, and moves carry every held button. The
  // kinds 0, 1 and 2 tell the core press, move and release apart.
  const QPoint p = e->position().toPoint();
  const int16_t shift = px::ui::ShiftMaskOf(e->modifiers());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      afterDoubleClick_ = false;
      GuardInput([&] { core_->OnMouse(window, 0, ButtonOf(e->button()), shift, p.x(), p.y()); });
      break;
    case QEvent::MouseMove:
      GuardInput([&] { core_->OnMouse(window, 1, ButtonsOf(e->buttons()), shift, p.x(), p.y()); });
      break;
    case QEvent::MouseButtonRelease: {
      const int16_t b = ButtonOf(e->button());
      GuardInput([&] { core_->OnMouse(window, 2, b, shift, p.x(), p.y()); });
      // The release of a double click's second press ends it without another click.
      if (!afterDoubleClick_ && (b == 1 || b == 2)) GuardInput([&] { core_->OnClick(window, p.x(), p.y()); });
      afterDoubleClick_ = false;
      break;
    }
    case QEvent::MouseButtonDblClick:
      // The flag set here keeps the next release from making a click, and the next press clears
      // it.
      afterDoubleClick_ = true;
      if (e->button() == Qt::LeftButton) GuardInput([&] { core_->OnDblClick(window, p.x(), p.y()); });
      break;
    default:
      break;
  }
}

// Installs this control's filter on the object and, recursively, on every widget child.
void ZkPropertyList::Watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children())
    if (child->isWidgetType()) Watch(child);
}

bool ZkPropertyList::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      // Palette and style changes repaint every window, since they paint themselves with their own
      // colours.
      Refresh();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool ZkPropertyList::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      // Widgets parented later (editors) are watched as well.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child && child->isWidgetType()) Watch(child);
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return Key(watched, static_cast<QKeyEvent*>(event));
    case QEvent::Show:
    case QEvent::Paint:
      // While an editor is active, each part of it is recoloured as it shows or paints.
      if (core_ && core_->ActiveEditor()) ColorEditorPart(watched);
      return false;
    case QEvent::Wheel:
      // A wheel over the tree window goes to the core and is consumed, so Qt's own wheel handling
      // does not run as well.
      if (watched == TreeWindow()) {
        const auto* w = static_cast<QWheelEvent*>(event);
        GuardInput([&] { core_->OnMouseWheel(w->angleDelta().y()); });
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Sees keys for every watched widget, and keys it re-sent itself pass untouched. The listener
// first gets KeyDown or KeyUp, then KeyPress for a typed character, and it may change or zero the
// code, shift or character. Returns true when the original event must not reach its target.
bool ZkPropertyList::Key(QObject* target, QKeyEvent* event) {
  if (forwarding_) return false;
  const bool press = event->type() == QEvent::KeyPress;
  const px::ui::KeyCode original = px::ui::KeyCodeOf(*event);
  int16_t code = original.code;
  int16_t shift = original.shift;
  if (code != 0) {
    if (press)
      GuardInput([&] { relay_->KeyDown(code, shift); });
    else
      GuardInput([&] { relay_->KeyUp(code, shift); });
  }
  const int16_t typed = press ? px::ui::KeyAsciiOf(*event) : 0;
  int16_t ascii = typed;
  if (ascii != 0) GuardInput([&] { relay_->KeyPress(ascii); });
  // The control's own keys: access keys of the tab captions, then the rows' or the tab strip's keys.
  if (press && code != 0 && (code != original.code || shift != original.shift || ascii == typed)) {
    const bool tree = target == TreeWindow();
    const bool tabs = target == Window(GridWindow::TabContainer);
    // keyText_ holds the character while the handlers run, so a ReplayKey call from them can give
    // it to the posted events.
    keyText_ = ascii != 0 ? QString(QChar(char16_t(ascii))) : QString();
    bool handled = false;
    // Alt without Ctrl plus a letter that is one of the tab captions' access keys, and only while
    // tabs are shown.
    if ((shift & px::ui::kAltMask) && !(shift & px::ui::kCtrlMask) && core_->settings().ShowTabs &&
        code >= 'A' && code <= 'Z' && core_->AccessKeys().find(char16_t(code)) != std::u16string::npos) {
      GuardInput([&] { core_->OnAccessKeyPress(code); });
      handled = true;
    } else if (tabs && core_->m_bTabsFocused) {
      GuardInput([&] { core_->OnTabKeyDown(code, shift); });
      handled = true;
    } else if (tree) {
      int16_t k = code, sh = shift;
      GuardInput([&] { core_->OnTreeKeyDown(k, sh); });
      handled = true;
    }
    keyText_.clear();
    if (handled) return true;
  }
  if (code == original.code && shift == original.shift && ascii == typed) return false;  // unchanged
  if (original.code != 0 && code == 0) return true;                                      // consumed
  if (typed != 0 && ascii == 0) return true;                                             // character dropped
  // The target gets the key as the handlers left it.
  Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (shift & px::ui::kShiftMask) mods |= Qt::ShiftModifier;
  if (shift & px::ui::kCtrlMask) mods |= Qt::ControlModifier;
  if (shift & px::ui::kAltMask) mods |= Qt::AltModifier;
  int key = event->key();
  // A changed code maps to its Qt key, or to Key_unknown when there is none, and the keypad flag
  // follows the new code.
  if (code != original.code && code != 0) {
    const QKeyCombination k = px::ui::QtKeyOf(code);
    key = k.key() != Qt::Key(0) ? int(k.key()) : int(Qt::Key_unknown);
    mods = (mods & ~Qt::KeypadModifier) | (k.keyboardModifiers() & Qt::KeypadModifier);
  }
  // When only the character changed, the key comes from the upper-cased character's virtual key,
  // if it has one.
  if (ascii != typed && ascii != 0) {
    const int16_t c = px::ui::VirtualKeyOf(QChar(char16_t(ascii)).toUpper().unicode(), Qt::NoModifier);
    if (code == original.code && c != 0) key = px::ui::QtKeyOf(c).key();
  }
  const QString text = ascii != 0 ? QString(QChar(char16_t(ascii))) : QString();
  QKeyEvent replacement(event->type(), key, mods, text, event->isAutoRepeat());
  const bool was = forwarding_;
  // forwarding_ lets the replacement pass this filter untouched when it reaches the target.
  forwarding_ = true;
  QCoreApplication::sendEvent(target, &replacement);
  forwarding_ = was;
  return true;
}

void ZkPropertyList::AdoptEditorWindow(void* window) {
  auto* w = static_cast<QWidget*>(window);
  // Editors are moved into the tree window, where the ChildAdded case of the filter starts
  // watching them.
  if (w && w->parentWidget() != TreeWindow()) w->setParent(TreeWindow());
}

void ZkPropertyList::ColorEditorPart(QObject* watched) {
  // The read-only parts of the active editor (labels, read-only line edits) take the
  // selected property's colours when they paint; editable fields keep the style's.
  auto* label = qobject_cast<QLabel*>(watched);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!label && !(edit && edit->isReadOnly())) return;
  auto* part = static_cast<QWidget*>(watched);
  QWidget* editor = nullptr;
  CPropertyRef property;
  Guard([&] {
    editor = static_cast<QWidget*>(core_->ActiveEditor()->hwnd());
    if (const CNodeRef row = core_->SelectedNode(); row && !row->IsCategory()) property = row->Property();
  });
  // Only parts of the active editor are coloured, and only while a property row, not a category,
  // is selected.
  if (!editor || !property || !(part == editor || editor->isAncestorOf(part))) return;
  const QColor back = px::ui::ToQColor(property->BackColor());
  const QColor fore = px::ui::ToQColor(property->ForeColor());
  QPalette pal = part->palette();
  // No change when the palette already matches, so the repaint that setPalette causes does not set
  // it again.
  if (pal.color(QPalette::Window) == back && pal.color(QPalette::Base) == back &&
      pal.color(QPalette::WindowText) == fore && pal.color(QPalette::Text) == fore)
    return;
  // All three colour groups are set, so the colours stay when the part loses focus or is disabled.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Window, back);
    pal.setColor(g, QPalette::Base, back);
    pal.setColor(g, QPalette::WindowText, fore);
    pal.setColor(g, QPalette::Text, fore);
  }
  part->setPalette(pal);
  if (label) label->setAutoFillBackground(true);
}

void ZkPropertyList::FocusEditor(const std::shared_ptr<CEditor>& editor) {
  if (!editor) return;
  if (auto* w = static_cast<QWidget*>(editor->hwnd())) w->setFocus(Qt::OtherFocusReason);
}

// Keys are replayed only when the focus lies within the control. Outside Key's handling, keyText_
// is empty, so the posted events carry no text.
void ZkPropertyList::ReplayKey(int16_t keyCode) {
  QWidget* target = QApplication::focusWidget();
  if (!target || !(target == this || isAncestorOf(target))) return;
  const QKeyCombination k = px::ui::QtKeyOf(keyCode);
  const QString text = keyText_;
  // Delivered after this key's handling ends, to the widget that has the focus.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, int(k.key()), k.keyboardModifiers(), text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, int(k.key()), k.keyboardModifiers(), text));
}

void ZkPropertyList::FocusChanged(QWidget* old, QWidget* now) {
  // GotFocus is raised only when the focus enters from outside the control. Moves between its own
  // children raise nothing.
  const bool inNow = now && (now == this || isAncestorOf(now));
  const bool inOld = old && (old == this || isAncestorOf(old));
  if (inNow && !inOld) Guard([&] { relay_->GotFocus(); });
  // The tab strip's focus mark goes with its focus.
  QWidget* tabs = Window(GridWindow::TabContainer);
  if (old == tabs && now != tabs && core_->m_bTabsFocused) Guard([&] { core_->OnTabsLostFocus(); });
}

}  // namespace zkprop
