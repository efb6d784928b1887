// The grid's built-in editors as the Qt control makes them: the windows of the
// grid they work on (children of the row area) and the editor objects the core
// asks for while it starts. Each editor type fills its case of the factory.
#pragma once
#include <memory>

#include "ColorEditor.h"
#include "Editors.h"
#include "ListEditor.h"
#include "PathEditors.h"
#include "zkprop/ZkPropertyList.h"

namespace zkprop {

class ZkPropertyList::InternalEditors final : public EditorFactory {
 public:
  explicit InternalEditors(ZkPropertyList& grid);
  ~InternalEditors() override;
  // Null for a type whose editor is not built: the core gives it the do-nothing editor.
  CEditorRef CreateInternalEditor(int32_t editorType) override;

 private:
  class TextBoxWindow;
  // The grid's handlers of m_ListEditor's events.
  class ListEvents;
  // The grid's handlers of m_ColorEditor's events.
  class ColorEvents;
  ZkPropertyList& grid_;
  std::shared_ptr<TextBoxWindow> textBox_;
  QPointer<zk::ZkListBox> list_;
  std::unique_ptr<ListEvents> listEvents_;
  QPointer<ZkColorPicker> colorPicker_;
  // m_picDirSelBG with m_txtDirSel and m_btnDirSel.
  QPointer<DirSelBox> dirSelBG_;
  QPointer<QLineEdit> txtDirSel_;
  QPointer<QPushButton> btnDirSel_;
  FileEditorServices FileServices();
  std::unique_ptr<ColorEvents> colorEvents_;
};

}  // namespace zkprop
