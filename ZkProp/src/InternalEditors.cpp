#include "InternalEditors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QValidator>

#include <algorithm>
#include <exception>

#include "CTextEditor.h"
#include "CustomDialog.h"
#include "DatePickerWindow.h"
#include "FontEditor.h"
#include "EventTap.h"
#include "KeyCodes.h"
#include "QtAutomation.h"
#include "automation/StdFont.h"

namespace zkprop {

namespace {

// The length limit of the text box: an edit that makes the text longer than the
// limit and longer than it was is refused, so typing and pasting stop at the
// limit while a longer text the grid wrote can still be shortened. setText is
// not validated.
class LengthLimit final : public QValidator {
 public:
  LengthLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit), before_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = t.size(); });
  }
  State validate(QString& input, int&) const override {
    return input.size() > limit_ && input.size() > before_ ? Invalid : Acceptable;
  }

 private:
  int limit_;
  qsizetype before_;
};

}  // namespace

// m_TextEditor: a borderless single-line box on the row area, and the grid's
// handlers of its keys and focus loss.
class ZkPropertyList::InternalEditors::TextBoxWindow final : public TextBox, public px::ui::EventTapListener {
 public:
  explicit TextBoxWindow(ZkPropertyList& grid) : grid_(grid), edit_(new QLineEdit(grid.TreeWindow())) {
    edit_->setObjectName(QStringLiteral("m_TextEditor"));
    edit_->setFrame(false);
    edit_->hide();
    px::ui::EventTap::Tap(edit_, this);
    px::ui::EventTap::AddEvent(edit_, QEvent::KeyPress);
    px::ui::EventTap::AddEvent(edit_, QEvent::FocusOut);
  }
  ~TextBoxWindow() override {
    if (edit_) px::ui::EventTap::Untap(edit_);
  }
  QLineEdit* edit() const { return edit_; }

  // TextBox
  std::u16string Text() const override { return edit_ ? px::ui::ToU16(edit_->text()) : std::u16string(); }
  void SetText(const std::u16string& text) override {
    if (edit_) edit_->setText(px::ui::ToQString(text));
  }
  bool IsModified() const override { return edit_ && edit_->isModified(); }
  void SetModified(bool modified) override {
    if (edit_) edit_->setModified(modified);
  }
  int32_t SelStart() const override {
    if (!edit_) return 0;
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
  }
  int32_t SelLength() const override { return edit_ ? static_cast<int32_t>(edit_->selectedText().size()) : 0; }
  void Select(int32_t start, int32_t length) override {
    if (edit_) edit_->setSelection(start, length);
  }
  bool Visible() const override { return edit_ && !edit_->isHidden(); }
  void SetVisible(bool visible) override {
    if (edit_) edit_->setVisible(visible);
  }
  CEditor::Window Handle() override { return edit_.data(); }
  void Move(int32_t x, int32_t y, int32_t width, int32_t height) override {
    if (edit_) edit_->setGeometry(x, y, std::max(0, width), std::max(0, height));
  }
  void SetColors(px::automation::OLE_COLOR back, px::automation::OLE_COLOR fore) override {
    if (!edit_) return;
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, px::ui::ToQColor(back));
    p.setColor(QPalette::Text, px::ui::ToQColor(fore));
    edit_->setPalette(p);
  }
  void SetLengthLimit(int32_t limit) override {
    if (!edit_) return;
    const QValidator* old = edit_->validator();
    edit_->setValidator(limit > 0 ? new LengthLimit(edit_, limit) : nullptr);
    delete old;
  }
  void SetIBeam() override {
    if (edit_) edit_->setCursor(Qt::IBeamCursor);
  }
  void SetLeftMargin(int32_t pixels) override {
    if (edit_) edit_->setTextMargins(pixels, 0, 0, 0);
  }
  void SetFont(const px::automation::StdFontRef& font) override {
    if (edit_ && font) edit_->setFont(px::ui::ToQFont(*font));
  }
  void FocusContainer() override { grid_.TreeWindow()->setFocus(Qt::OtherFocusReason); }
  char16_t DecimalSeparator() const override {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? u'.' : point.at(0).unicode();
  }

  // The grid's handlers: KeyDown, KeyPress and LostFocus of the box, each doing
  // nothing while no text editor is active.
  bool TappedEvent(QWidget*, QEvent* event) override {
    const auto editor = std::dynamic_pointer_cast<CTextEditor>(grid_.core().ActiveEditor());
    if (!editor) return false;
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The error box itself and the box's own menu take the focus without ending the edit.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      try {
        editor->Commit();
      } catch (const std::exception& e) {
        grid_.core().ReportException(e);
      }
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const px::ui::KeyCode code = px::ui::KeyCodeOf(*key);
    if (code.code == px::ui::vkDown && code.shift == px::ui::kAltMask) {
      editor->OpenOnRequest(true);
      return true;
    }
    int16_t ascii = px::ui::KeyAsciiOf(*key);
    if (ascii == 0) return false;
    try {
      editor->KeyPress(ascii);
    } catch (const std::exception& e) {
      // The box keeps the focus: the report does not move it (its focus loss would report again).
      grid_.core().ReportException(e, false);
      return true;
    }
    return ascii == 0;
  }

 private:
  ZkPropertyList& grid_;
  QPointer<QLineEdit> edit_;
};

class ZkPropertyList::InternalEditors::ListEvents final : public zk::ZkListBoxEvents {
 public:
  ListEvents(ZkPropertyList& grid, std::weak_ptr<CListEditor> editor) : grid_(grid), editor_(std::move(editor)) {}
  // Closed by a cancel: the active editor cancels; closed with a choice: the list editor commits it.
  void CloseUp(bool cancel) override {
    Run([&](CListEditor& e, bool active) {
      if (cancel) {
        if (const CEditorRef a = grid_.core().ActiveEditor()) a->Cancel();
      } else if (active) {
        e.ListEditorChange();
      }
    });
  }
  void KeyPress(int16_t& key) override {
    Run([&](CListEditor& e, bool active) {
      if (active) e.KeyPress(key);
    });
  }
  // The focus went to another widget: the list editor commits what it shows.
  void LostFocus() override {
    Run([&](CListEditor& e, bool active) {
      if (active) e.ListEditorChange();
    });
  }

 private:
  template <class F>
  void Run(F&& f) {
    const std::shared_ptr<CListEditor> e = editor_.lock();
    if (!e || !grid_.core_) return;
    grid_.GuardInput([&] { f(*e, grid_.core().ActiveEditor().get() == e.get()); });
  }
  ZkPropertyList& grid_;
  std::weak_ptr<CListEditor> editor_;
};

class ZkPropertyList::InternalEditors::ColorEvents final : public ColorPickerListener {
 public:
  ColorEvents(ZkPropertyList& grid, std::weak_ptr<CColorEditor> editor) : grid_(grid), editor_(std::move(editor)) {}
  // A chosen colour commits while the colour editor is the active editor.
  void SelectedColorChanged() override {
    const std::shared_ptr<CColorEditor> e = editor_.lock();
    if (!e || !grid_.core_) return;
    grid_.GuardInput([&] {
      if (grid_.core().ActiveEditor().get() == e.get()) e->ColorPickerSelectedColorChanged();
    });
  }
  // The drop-down closed: the row area takes the focus; the edit stays open.
  void PaletteClosed() override { grid_.TreeWindow()->setFocus(Qt::OtherFocusReason); }

 private:
  ZkPropertyList& grid_;
  std::weak_ptr<CColorEditor> editor_;
};

ZkPropertyList::InternalEditors::InternalEditors(ZkPropertyList& grid)
    : grid_(grid), textBox_(std::make_shared<TextBoxWindow>(grid)) {}

ZkPropertyList::InternalEditors::~InternalEditors() {
  if (list_) list_->SetEvents(nullptr);
  if (colorPicker_) colorPicker_->SetListener(nullptr);
}

FileEditorServices ZkPropertyList::InternalEditors::FileServices() {
  FileEditorServices s;
  s.dialog = [&grid = grid_] { return grid.FileDialog(); };
  s.scrollBarWidth = [&grid = grid_] { return grid.VScrollWidth(); };
  s.report = [&grid = grid_](const std::exception& e) {
    if (grid.core_) grid.core().ReportException(e);
  };
  return s;
}

CEditorRef ZkPropertyList::InternalEditors::CreateInternalEditor(int32_t editorType) {
  switch (editorType) {
    case zkTextEditor:
    case zkNumberEditor: {
      auto editor = std::make_shared<CTextEditor>();
      editor->TextEdit(textBox_);
      return editor;
    }
    case zkListEditor: {
      // m_ListEditor: the drop-down list on the row area, borderless and hidden.
      if (!list_) {
        list_ = new zk::ZkListBox(grid_.TreeWindow(), grid_.site_);
        list_->setObjectName(QStringLiteral("m_ListEditor"));
        list_->SetBorderStyle(zk::zkNone);
        list_->SetFont(*px::automation::StdFont::Create(u"MS Sans Serif", 8.25));
        list_->SetVisible(false);
      }
      auto editor = std::make_shared<CListEditor>();
      editor->ListEdit(list_.data());
      listEvents_ = std::make_unique<ListEvents>(grid_, editor);
      list_->SetEvents(listEvents_.get());
      return editor;
    }
    case zkColorEditor: {
      // m_ColorEditor: the colour picker on the row area, borderless and hidden.
      if (!colorPicker_) {
        colorPicker_ = new ZkColorPicker(grid_.TreeWindow());
        colorPicker_->setObjectName(QStringLiteral("m_ColorEditor"));
        px::automation::MemoryPropertyBag designed;
        designed.WriteProperty(u"BorderStyle", px::automation::Variant(int32_t(0)), px::automation::Variant(int32_t(1)));
        colorPicker_->Model().ReadProperties(designed);
        colorPicker_->hide();
      }
      auto editor = std::make_shared<CColorEditor>();
      editor->ColorPicker(colorPicker_.data());
      colorEvents_ = std::make_unique<ColorEvents>(grid_, editor);
      colorPicker_->SetListener(colorEvents_.get());
      return editor;
    }
    case zkDateEditor: {
      auto window = std::make_unique<DatePickerWindow>();
      DatePickerWindow* picker = window.get();
      auto editor = std::make_shared<CDateEditor>(std::move(window), std::make_shared<QtDateLocale>());
      editor->ContainerForEditor(grid_.TreeWindow());
      const std::weak_ptr<CDateEditor> weak = editor;
      // Enter and Escape in the picker, while the date editor is the active editor;
      // a refused Enter is reported with the focus left in the picker.
      picker->OnKey = [&grid = grid_, weak](int16_t code) {
        const std::shared_ptr<CDateEditor> e = weak.lock();
        if (!e || !grid.core_ || grid.core().ActiveEditor().get() != e.get()) return;
        try {
          e->PickerKeyDown(code);
        } catch (const std::exception& error) {
          grid.core().ReportException(error, false);
        }
      };
      // The calendar closed by the user commits the active date editor, which stays open.
      picker->OnCloseUp = [&grid = grid_] {
        if (grid.core_) grid.GuardInput([&grid] { grid.core().DateEditorClosedUp(); });
      };
      return editor;
    }
    case zkFontEditor: {
      auto editor = std::make_shared<CFontEditor>();
      editor->SetFontDialog([&grid = grid_] { return grid.FontDialog(); });
      editor->SetErrorReport([&grid = grid_](const std::exception& e) {
        if (grid.core_) grid.core().ReportException(e);
      });
      return editor;
    }
    case zkDirectoryEditor: {
      if (!dirSelBG_) {
        // m_picDirSelBG: borderless and hidden on the row area, in the window colours.
        dirSelBG_ = new DirSelBox(grid_.TreeWindow());
        dirSelBG_->setObjectName(QStringLiteral("m_picDirSelBG"));
        dirSelBG_->setAutoFillBackground(true);
        dirSelBG_->setFocusPolicy(Qt::ClickFocus);
        QPalette p = dirSelBG_->palette();
        p.setColor(QPalette::Window, px::ui::ToQColor(px::automation::OLE_COLOR(0x80000005)));
        p.setColor(QPalette::WindowText, px::ui::ToQColor(px::automation::OLE_COLOR(0x80000008)));
        dirSelBG_->setPalette(p);
        dirSelBG_->hide();
        txtDirSel_ = new QLineEdit(dirSelBG_);
        txtDirSel_->setObjectName(QStringLiteral("m_txtDirSel"));
        txtDirSel_->setFrame(false);
        txtDirSel_->setReadOnly(true);
        btnDirSel_ = new QPushButton(QStringLiteral("..."), dirSelBG_);
        btnDirSel_->setObjectName(QStringLiteral("m_btnDirSel"));
        btnDirSel_->setFocusPolicy(Qt::NoFocus);
        auto buttonFont = px::automation::StdFont::Create(u"Arial Narrow", 8.25);
        buttonFont->SetBold(true);
        btnDirSel_->setFont(px::ui::ToQFont(*buttonFont));
        dirSelBG_->OnResize = [this] {
          if (!dirSelBG_) return;
          const DirSelLayout l = LayoutDirSel(dirSelBG_->width(), dirSelBG_->height(), grid_.VScrollWidth());
          if (btnDirSel_) btnDirSel_->setGeometry(l.button.x, l.button.y, l.button.width, l.button.height);
          if (txtDirSel_) txtDirSel_->setGeometry(l.text.x, l.text.y, l.text.width, l.text.height);
        };
      }
      auto editor = std::make_shared<CDirectoryEditor>(FileServices());
      editor->InitControls(dirSelBG_.data(), txtDirSel_.data(), btnDirSel_.data(), false);
      return editor;
    }
    case zkPictureEditor:
      return std::make_shared<CPictureEditor>(FileServices());
    case zkCustomDialog: {
      auto editor = std::make_shared<CCustomDialog>();
      editor->SetDialogListener(&grid_.core().CustomDialogListener());
      return editor;
    }
    default:
      return nullptr;
  }
}

}  // namespace zkprop
