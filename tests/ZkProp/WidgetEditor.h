// A host editor for the Qt tests: its window is a plain widget made without a
// parent, which the grid takes into its row area.
#pragma once
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "Editors.h"

namespace zkprop::testing {

// CEditor whose window is a QWidget; Value and SetValue only store a Variant, and init, SetFont
// and Reset are recorded by name in calls.
class WidgetEditor : public CEditor {
 public:
  // Made without a parent; QPointer tracks it and turns null if a parent that took it deletes it.
  WidgetEditor() : widget_(new QWidget) {
    widget_->setObjectName(QStringLiteral("HostEditorWindow"));
    widget_->setFocusPolicy(Qt::StrongFocus);
  }
  ~WidgetEditor() override {
    // Deleted here only while no parent has taken it; once the grid reparents it, the parent
    // deletes it and the QPointer guard stops a second delete.
    if (widget_ && !widget_->parent()) delete widget_;
  }
  QWidget* widget() const { return widget_; }
  std::vector<std::string> calls;

  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return value_; }
  void SetValue(const Variant& v) override { value_ = v; }
  bool Visible() override { return widget_ && widget_->isVisible(); }
  void SetVisible(bool v) override {
    if (widget_) widget_->setVisible(v);
  }
  Window hwnd() override { return widget_.data(); }
  void SetFont(const px::automation::StdFontRef&) override { calls.push_back("hFont"); }
  void Reset(const CPropertyRef&, CEditorListener* listener) override {
    calls.push_back("Reset");
    // Only a weak link is kept; a null listener clears it, so Commit and Cancel then notify
    // nobody.
    listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  }
  void Commit() override {
    if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
  }
  void Cancel() override {
    if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
  }
  void Move(float l, float t, float w, float h) override {
    // The float geometry is truncated to whole pixels.
    if (widget_) widget_->setGeometry(int(l), int(t), int(w), int(h));
  }
  void init(Window) override { calls.push_back("init"); }

 private:
  QPointer<QWidget> widget_;
  Variant value_;
  WeakLink<CEditorListener> listener_;
};

}  // namespace zkprop::testing
