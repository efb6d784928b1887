/*
 * Wraps a non-editable combo box in a bordered widget and exposes it as an automation control with
 * list items, item data, colours, font, border, saved properties and events. The combo box sits
 * inside client_, which Resize insets by the border. Key events and the combo box's focus loss
 * reach TappedEvent through EventTap, and so does the hiding of its popup window. Opening the list
 * runs ZkCombo::showPopup, then BeforeDropDown, then AfterDropDown. Closing runs PopupHidden and a
 * deferred DecideCloseUp, which reads chosen_ as set by activated. quiet_ keeps programmatic item
 * changes from raising Click, and terminated_ stops all events after Terminate.
 */
#include "zklist/ZkListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <limits>

#include "KeyCodes.h"
#include "QtAutomation.h"
#include "automation/AutomationError.h"

namespace zk {

namespace pa = px::automation;
using pa::Variant;

namespace {

constexpr const char16_t* kSource = u"ZkList";
constexpr pa::OLE_COLOR kDefaultBackColor = 0x80000005u;  // window background
constexpr pa::OLE_COLOR kDefaultForeColor = 0x80000008u;  // window text
constexpr pa::OLE_COLOR kBorderColor = 0x80000006u;       // window frame

// Raises an automation error with the given number and kSource as its source; control never comes
// back to the caller.
[[noreturn]] void Fail(int32_t number) { pa::Raise(number, kSource); }

// Index arguments travel as 16-bit values.
void Check16(int32_t index) {
  // The 16-bit check runs before any range check, so an index of 40000 reports Overflow and not
  // InvalidArgument.
  if (index < std::numeric_limits<int16_t>::min() || index > std::numeric_limits<int16_t>::max())
    Fail(pa::err::Overflow);
}

// Shared by SetAppearance and ReadProperties, because automation callers can pass any integer even
// where the type is the enum.
zkAppearance AppearanceOf(int32_t v) {
  if (v != zkFlat && v != zk3d) Fail(pa::err::PropertyValueInvalid);
  return zkAppearance(v);
}

zkBorderStyle BorderStyleOf(int32_t v) {
  if (v != zkNone && v != zkFixedSingle) Fail(pa::err::PropertyValueInvalid);
  return zkBorderStyle(v);
}

// Sets a flag for the life of a scope.
class FlagScope {
 public:
  // Restores the earlier value rather than false, so a nested scope never clears a flag that an
  // outer scope still holds.
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

// The combo box: a drop-down list whose opening the control sees first (to
// raise DropDown) and last (to right-align the list).
class ZkCombo final : public QComboBox {
 public:
  ZkCombo(ZkListBox* owner, QWidget* parent) : QComboBox(parent), owner_(owner) { setEditable(false); }

  // Qt shows the list in the view's top-level window; if it is already open, returning here keeps
  // DropDown from being raised a second time.
  void showPopup() override {
    QWidget* popup = view()->window();
    if (popup->isVisible()) return;
    // DropDown handlers run while the list is still closed; AfterDropDown runs after Qt has placed
    // the list, so its move is the one that sticks.
    owner_->BeforeDropDown();
    QComboBox::showPopup();
    owner_->AfterDropDown();
  }

 private:
  ZkListBox* owner_;
};

ZkListBox::ZkListBox(QWidget* parent, pa::ControlSite* site)
    : QWidget(parent), site_(site), font_(pa::StdFont::Create()) {
  // client_ is the combo box's parent, so the border inset in Resize is applied by moving client_;
  // the focus proxy sends focus given to the control on to the combo box.
  client_ = new QWidget(this);
  combo_ = new ZkCombo(this, client_);
  setFocusProxy(combo_);
  setFocusPolicy(combo_->focusPolicy());
  // Any change to font_, including the copy made in SetFont, reapplies it to the combo box and its
  // list; Terminate removes this listener.
  fontListener_ = font_->AddListener([this](const std::u16string&) { ApplyFont(); });
  // Fires for user choices and for SetListIndex; AddItem, RemoveItem, Clear and Terminate hold
  // quiet_, so their index changes raise no Click.
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!quiet_) Raise([](ZkListBoxEvents& e) { e.Click(); });
  });
  // A choice in the list (click or Enter); it may come after the list has closed.
  connect(combo_, &QComboBox::activated, this, [this](int) { chosen_ = true; });
  ApplyColors();
  ApplyFont();
  // InitProperties also calls InitComboBox, so the event taps and popup_ are set before the
  // constructor returns.
  InitProperties();
}

// Terminate returns at once when it has already run, so an explicit Terminate followed by
// destruction does the work only once.
ZkListBox::~ZkListBox() { Terminate(); }

QComboBox* ZkListBox::comboBox() const { return combo_; }

template <class F>
void ZkListBox::Raise(F&& f) const {
  // Without an event sink, or once Terminate has run, nothing is called.
  if (events_ == nullptr || terminated_) return;
  // Events also come from Qt's event loop, which cannot carry an exception.
  try {
    f(*events_);
  } catch (...) {
  }
}

// Tells the host site which property changed; it is skipped when the control has no site.
void ZkListBox::Report(const char16_t* name) const {
  if (site_ != nullptr) site_->PropertyChanged(name);
}

// --- Creation and end.

void ZkListBox::InitComboBox() {
  using px::ui::EventTap;
  // Only KeyPress, KeyRelease and FocusOut of the combo box, and Hide of its popup window, are
  // routed to TappedEvent.
  EventTap::Tap(combo_, this);
  EventTap::AddEvent(combo_, QEvent::KeyPress);
  EventTap::AddEvent(combo_, QEvent::KeyRelease);
  EventTap::AddEvent(combo_, QEvent::FocusOut);
  // popup_ stays null until this runs; ShowDropDown and AfterDropDown test for null before they
  // use it.
  popup_ = combo_->view()->window();
  EventTap::Tap(popup_, this);
  EventTap::AddEvent(popup_, QEvent::Hide);
  Resize();
}

void ZkListBox::Terminate() {
  if (terminated_) return;
  // The flag is set first, so the clear below and any tapped event that arrives later raise
  // nothing; clearing closePending_ turns a queued DecideCloseUp into a no-op.
  terminated_ = true;
  closePending_ = false;
  {
    FlagScope quiet(quiet_);
    combo_->clear();
  }
  // Removes the combo box connections that use this control as their context, which are the Click
  // and activated lambdas of the constructor.
  combo_->disconnect(this);
  px::ui::EventTap::Untap(combo_);
  px::ui::EventTap::Untap(popup_);
  itemData_.clear();
  font_->RemoveListener(fontListener_);
}

// --- Look.

void ZkListBox::SetAppearance(zkAppearance value) {
  value = AppearanceOf(value);
  if (value == appearance_) return;
  appearance_ = value;
  // update repaints the border drawn by paintEvent, and Resize moves client_ and the combo box to
  // match whether the border is there.
  update();
  Resize();
  Report(u"Appearance");
}

void ZkListBox::SetBorderStyle(zkBorderStyle value) {
  value = BorderStyleOf(value);
  if (value == borderStyle_) return;
  borderStyle_ = value;
  update();
  Resize();
  Report(u"BorderStyle");
}

// Colours are not validated; an unchanged value causes no repaint and no PropertyChanged.
void ZkListBox::SetBackColor(pa::OLE_COLOR value) {
  if (value == backColor_) return;
  backColor_ = value;
  ApplyColors();
  Redraw();
  Report(u"Backcolor");
}

void ZkListBox::SetForeColor(pa::OLE_COLOR value) {
  if (value == foreColor_) return;
  foreColor_ = value;
  ApplyColors();
  Redraw();
  Report(u"Forecolor");
}

void ZkListBox::SetFont(const pa::StdFont& font) {
  pa::CopyStdFont(*font_, font);  // the font's listener shows the change
  Redraw();
  Report(u"Font");
}

void ZkListBox::ApplyColors() {
  const QColor back = px::ui::ToQColor(backColor_);
  QPalette own = palette();
  own.setColor(QPalette::Window, back);
  own.setColor(QPalette::WindowText, px::ui::ToQColor(foreColor_));
  setPalette(own);
  // The combo box takes the back colour in its field and its list; its text
  // keeps its own colour.
  QPalette combo = combo_->palette();
  // Only the background roles are set, and the same palette goes to the view, so the open list
  // takes the back colour as well.
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    combo.setColor(role, back);
  combo_->setPalette(combo);
  combo_->view()->setPalette(combo);
}

void ZkListBox::ApplyFont() {
  const QFont f = px::ui::ToQFont(*font_);
  combo_->setFont(f);
  combo_->view()->setFont(f);
}

void ZkListBox::Redraw() {
  combo_->update();
  update();
}

void ZkListBox::Resize() {
  // With a border the client is inset by one pixel on each side: a 100x21 control gives a 98x19
  // client at (1,1).
  const int b = hasOwnBorder(appearance_, borderStyle_) ? 1 : 0;
  client_->setGeometry(rect().adjusted(b, b, -b, -b));
  // The height the combo box's frame adds around its selection field.
  QStyleOptionComboBox opt;
  opt.initFrom(combo_);
  opt.editable = false;
  opt.frame = combo_->hasFrame();
  // Twice the style's combo frame width, i.e. the frame on the top and bottom edges, is passed on
  // to comboGeometry.
  const int allowance = 2 * combo_->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &opt, combo_);
  const ComboGeometry g =
      comboGeometry(client_->width(), client_->height(), allowance, appearance_, borderStyle_);
  // Width and height are clamped at zero, so a tiny control never passes a negative size to
  // setGeometry.
  combo_->setGeometry(g.x, g.y, std::max(0, g.width), std::max(0, g.height));
  combo_->raise();
}

void ZkListBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Resize();
}

void ZkListBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), px::ui::ToQColor(backColor_));
  if (hasOwnBorder(appearance_, borderStyle_)) {
    p.setPen(px::ui::ToQColor(kBorderColor));
    p.setBrush(Qt::NoBrush);
    // The rectangle is one pixel smaller on the right and bottom so the 1-pixel pen draws its
    // right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// --- Items.

std::u16string ZkListBox::ItemText(int index) const {
  // An index out of range gives an empty string rather than an error; List and the item-data
  // lookups rely on this.
  if (index < 0 || index >= combo_->count()) return {};
  return px::ui::ToU16(combo_->itemText(index));
}

int ZkListBox::CheckedItem(int32_t index) const {
  Check16(index);
  // The valid range is 0 to count-1, after the 16-bit check.
  if (index < 0 || index >= combo_->count()) Fail(pa::err::InvalidArgument);
  return index;
}

void ZkListBox::AddItem(const std::u16string& sText, int32_t Index) {
  const int count = combo_->count();
  // -1 appends; otherwise 0 to count inserts. With 3 items, an Index of 3 appends and 4 fails.
  if (Index != -1 && (Index < 0 || Index > count)) Fail(pa::err::InvalidArgument);
  FlagScope quiet(quiet_);
  // Recorded before the insert, because the insert can make an item current; resetting to -1
  // inside the quiet scope raises no Click either.
  const bool none = combo_->currentIndex() == -1;
  combo_->insertItem(Index == -1 ? count : Index, px::ui::ToQString(sText));
  // A new item never becomes current by itself.
  if (none) combo_->setCurrentIndex(-1);
}

void ZkListBox::AddItemEx(const std::u16string& sText, const Variant& anItemData, int32_t Index) {
  // The index is checked before the data is stored, so a bad index leaves itemData_ unchanged.
  // Data is keyed by item text, so a text that already has data fails with DuplicateKey.
  if (Index != -1 && (Index < 0 || Index > combo_->count())) Fail(pa::err::InvalidArgument);
  if (!itemData_.add(sText, anItemData)) Fail(pa::err::DuplicateKey);
  AddItem(sText, Index);
}

void ZkListBox::RemoveItem(int32_t Index) {
  const int i = CheckedItem(Index);
  // Item data is found by text, so the text is read before the item is removed.
  itemData_.remove(ItemText(i));
  FlagScope quiet(quiet_);
  // Recorded before removeItem, which shifts the indexes of later items.
  const bool wasCurrent = combo_->currentIndex() == i;
  combo_->removeItem(i);
  // Removing the current item leaves no item current.
  if (wasCurrent) combo_->setCurrentIndex(-1);
}

void ZkListBox::Clear() {
  {
    FlagScope quiet(quiet_);
    combo_->clear();
  }
  itemData_.clear();
}

int32_t ZkListBox::ListCount() const { return combo_->count(); }

int32_t ZkListBox::ListIndex() const { return combo_->currentIndex(); }

void ZkListBox::SetListIndex(int32_t Index) {
  Check16(Index);
  // -1 clears the selection; with 5 items the valid range is -1 to 4. Click is raised only if the
  // index really changes.
  if (Index < -1 || Index >= combo_->count()) Fail(pa::err::PropertyValueInvalid);
  combo_->setCurrentIndex(Index);  // a change raises Click
  Report(u"ListIndex");
}

Variant ZkListBox::ItemData(int32_t Index) const {
  // A valid index whose text has no stored data also fails with InvalidArgument.
  const Variant* v = itemData_.find(ItemText(CheckedItem(Index)));
  if (v == nullptr) Fail(pa::err::InvalidArgument);
  return *v;
}

void ZkListBox::SetItemData(int32_t Index, const Variant& value) {
  // Goes through the same add as AddItemEx, so any refusal from it is reported as DuplicateKey.
  if (!itemData_.add(ItemText(CheckedItem(Index)), value)) Fail(pa::err::DuplicateKey);
}

std::u16string ZkListBox::List(int32_t Index) const {
  // After the 16-bit check, an index outside the items returns an empty string rather than
  // failing.
  Check16(Index);
  return ItemText(Index);
}

// --- The dropped list.

void ZkListBox::ShowDropDown(bool bShow) {
  if (bShow) {
    // Goes through ZkCombo::showPopup, so DropDown is raised here too, and it does nothing when
    // the list is already open.
    combo_->showPopup();
    return;
  }
  if (popup_ == nullptr || !popup_->isVisible()) return;
  combo_->hidePopup();
  // If the Hide tap has already set closePending_, CloseUp is raised now, normally with cancel
  // true; the queued call then finds nothing pending.
  DecideCloseUp();  // closed by the program: no choice can follow
}

void ZkListBox::BeforeDropDown() {
  // Clears any choice from an earlier opening, so only an activation during this opening makes
  // CloseUp report no cancel.
  chosen_ = false;
  Raise([](ZkListBoxEvents& e) { e.DropDown(); });
}

void ZkListBox::AfterDropDown() {
  // Right-align the open list with the combo box, keeping its top and size.
  if (popup_ == nullptr || !popup_->isVisible()) return;
  // The combo box's right edge in global coordinates: with that edge at x=300 and a list 250 wide,
  // the list moves to x=50.
  const int right = combo_->mapToGlobal(QPoint(combo_->width(), 0)).x();
  popup_->move(right - popup_->width(), popup_->y());
}

void ZkListBox::PopupHidden() {
  closePending_ = true;
  // Qt reports the chosen item after hiding the list: decide once both are known.
  QTimer::singleShot(0, this, [this] { DecideCloseUp(); });
}

void ZkListBox::DecideCloseUp() {
  // Whichever of ShowDropDown and the timer comes first raises CloseUp; the other finds
  // closePending_ false, so each close gives one event.
  if (!closePending_) return;
  closePending_ = false;
  // No activation since the list opened means the list was cancelled; chosen_ is reset for the
  // next opening.
  cancel_ = !chosen_;
  chosen_ = false;
  const bool cancel = cancel_;
  Raise([cancel](ZkListBoxEvents& e) { e.CloseUp(cancel); });
}

// --- Events of the combo box and its list.

bool ZkListBox::TappedEvent(QWidget* widget, QEvent* event) {
  if (terminated_) return false;
  if (widget == popup_) {
    // The popup is tapped only for Hide, and its events always pass on to Qt.
    if (event->type() == QEvent::Hide) PopupHidden();
    return false;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return ComboKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Opening the list, or another program's window, is no focus change of the form.
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      QWidget* now = QApplication::focusWidget();
      // Focus that moves to the control itself, one of its children, or the open list does not
      // count as losing focus.
      if (now != nullptr && (now == this || isAncestorOf(now))) return false;
      if (now != nullptr && popup_ != nullptr && (now == popup_ || popup_->isAncestorOf(now))) return false;
      Raise([](ZkListBoxEvents& e) { e.LostFocus(); });
      return false;
    }
    default:
      return false;
  }
}

bool ZkListBox::ComboKey(QKeyEvent* event) {
  // The replacement event sent at the end comes back through the tap; this flag lets it through to
  // the combo box untouched.
  if (forwarding_) return false;
  const bool press = event->type() == QEvent::KeyPress;
  const px::ui::KeyCode original = px::ui::KeyCodeOf(*event);
  int16_t code = original.code;
  int16_t shift = original.shift;
  // Code, shift and ascii are captured by reference and then compared with the originals, so what
  // the handlers leave in them decides what the combo box gets.
  if (code != 0) {
    if (press)
      Raise([&](ZkListBoxEvents& e) { e.KeyDown(code, shift); });
    else
      Raise([&](ZkListBoxEvents& e) { e.KeyUp(code, shift); });
  }
  // Only a key press can carry a character, so KeyPress is never raised for a release.
  const int16_t typed = press ? px::ui::KeyAsciiOf(*event) : 0;
  int16_t ascii = typed;
  if (ascii != 0) Raise([&](ZkListBoxEvents& e) { e.KeyPress(ascii); });
  // A handler may have ended the control; the key is then consumed.
  if (terminated_) return true;

  // Returning false lets Qt deliver the original event unchanged.
  if (code == original.code && shift == original.shift && ascii == typed) return false;  // unchanged
  if (code == 0 && ascii == 0) return true;                                              // dropped
  // The combo box gets the key as the handlers left it.
  Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (shift & px::ui::kShiftMask) mods |= Qt::ShiftModifier;
  if (shift & px::ui::kCtrlMask) mods |= Qt::ControlModifier;
  if (shift & px::ui::kAltMask) mods |= Qt::AltModifier;
  int key = event->key();
  // A changed key code is mapped back to a Qt key; a code with no mapping becomes Key_unknown, and
  // the keypad flag comes from the mapping.
  if (code != original.code) {
    const QKeyCombination k = px::ui::QtKeyOf(code);
    key = k.key() != Qt::Key(0) ? int(k.key()) : int(Qt::Key_unknown);
    mods = (mods & ~Qt::KeypadModifier) | (k.keyboardModifiers() & Qt::KeypadModifier);
  }
  // The possibly changed character becomes the event text: a handler that turns ascii 97 into 65
  // makes the combo box receive "A".
  const QString text = ascii != 0 ? QString(QChar(char16_t(ascii))) : QString();
  QKeyEvent replacement(event->type(), key, mods, text, event->isAutoRepeat());
  FlagScope forwarding(forwarding_);
  QCoreApplication::sendEvent(combo_, &replacement);
  return true;
}

// --- The placed control.

bool ZkListBox::Visible() const { return parentWidget() != nullptr ? isVisibleTo(parentWidget()) : isVisible(); }

void ZkListBox::Move(double left, double top, double width, double height) {
  using pa::Axis;
  const int x = pa::ToPixelsInt(left, pa::vbTwips, Axis::Horizontal);
  const int y = pa::ToPixelsInt(top, pa::vbTwips, Axis::Vertical);
  const int w = pa::ToPixelsInt(width, pa::vbTwips, Axis::Horizontal);
  const int h = pa::ToPixelsInt(height, pa::vbTwips, Axis::Vertical);
  // A negative position is accepted; only a negative width or height is refused.
  if (w < 0 || h < 0) Fail(pa::err::PropertyValueInvalid);
  setGeometry(x, y, w, h);
}

// --- Saved properties.

void ZkListBox::InitProperties() {
  // Defaults are applied through the setters, so each one also reports its change; a ListIndex of
  // -1 is always valid.
  InitComboBox();
  SetAppearance(zkFlat);
  SetBackColor(kDefaultBackColor);
  SetBorderStyle(zkFixedSingle);
  // SetFont copies the chosen font into font_, so font_ is never the host's ambient font object.
  const pa::StdFontRef ambient = site_ != nullptr ? site_->AmbientFont() : nullptr;
  SetFont(ambient != nullptr ? *ambient : *pa::StdFont::Create());
  SetForeColor(kDefaultForeColor);
  SetListIndex(-1);
}

void ZkListBox::ReadProperties(pa::PropertyBag& bag) {
  InitComboBox();
  // A stored value that its setter refuses is logged and skipped; the other
  // keys are still read.
  const auto read = [&](const char16_t* key, const Variant& def, auto apply) {
    try {
      apply(bag.ReadProperty(key, def));
    } catch (const pa::AutomationError& e) {
      if (site_ != nullptr)
        site_->DebugLog(u"ZkListBox.ReadProperties " + std::u16string(key) + u": " + e.description() + u" (" +
                        pa::Variant(e.number()).toText() + u")");
    }
  };
  read(u"Appearance", Variant(int32_t(zkFlat)), [&](const Variant& v) { SetAppearance(AppearanceOf(v.toInt32())); });
  read(u"Backcolor", Variant(int32_t(kDefaultBackColor)),
       [&](const Variant& v) { SetBackColor(pa::OLE_COLOR(v.toInt32())); });
  read(u"BorderStyle", Variant(int32_t(zkFixedSingle)),
       [&](const Variant& v) { SetBorderStyle(BorderStyleOf(v.toInt32())); });
  const pa::StdFontRef ambient = site_ != nullptr ? site_->AmbientFont() : pa::StdFont::Create();
  read(u"Font", Variant(ambient), [&](const Variant& v) {
    const auto font = v.objectAs<pa::StdFont>();
    // A stored value that is not a font object is refused as a type mismatch and logged like any
    // other bad value.
    if (font == nullptr) Fail(pa::err::TypeMismatch);
    SetFont(*font);
  });
  read(u"ForeColor", Variant(int32_t(kDefaultForeColor)),
       [&](const Variant& v) { SetForeColor(pa::OLE_COLOR(v.toInt32())); });
  // Items are not among the saved keys, so a stored index at or past the current item count is
  // refused by SetListIndex and logged.
  read(u"ListIndex", Variant(int16_t(-1)), [&](const Variant& v) { SetListIndex(v.toInt16()); });
}

void ZkListBox::WriteProperties(pa::PropertyBag& bag) const {
  bag.WriteProperty(u"Appearance", Variant(int32_t(appearance_)), Variant(int32_t(zkFlat)));
  bag.WriteProperty(u"Backcolor", Variant(int32_t(backColor_)), Variant(int32_t(kDefaultBackColor)));
  bag.WriteProperty(u"BorderStyle", Variant(int32_t(borderStyle_)), Variant(int32_t(zkFixedSingle)));
  // The control's own font object is never the host's, so it is always written.
  bag.WriteProperty(u"Font", Variant(font_), Variant::Nothing());
  bag.WriteProperty(u"Forecolor", Variant(int32_t(foreColor_)), Variant(int32_t(kDefaultForeColor)));
  const int32_t index = ListIndex();
  // An index that does not fit in 16 bits is saved as -1: 40000 is written as -1.
  bag.WriteProperty(u"ListIndex", Variant(int16_t(index <= std::numeric_limits<int16_t>::max() ? index : -1)),
                    Variant(int16_t(-1)));
}

}  // namespace zk
