// The grid's in-place editing: the editor collection and registry, the
// control-wide editor parameters, the editors' fonts, and the editing session
// (activation, loading, opening on request, commit and cancel, StartPropertyEdit).
#include <exception>
#include <string>

#include "Cp1252.h"
#include "GridWindowNode.h"
#include "Utils.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {

constexpr char16_t kSource[] = u"ZkProp";

std::u16string InternalKey(int32_t editorType) { return u"INTERNAL_" + px::utf8_to_utf16(std::to_string(editorType)); }

// "EDPARAM_" + upper-case trimmed name + "_" + type; a blank name is error 0x80040003.
std::u16string GridParamKey(int32_t editorType, std::u16string_view name) {
  const std::u16string_view trimmed = Trim(name);
  if (trimmed.empty()) throw AutomationError(err::InvalidKey, kSource, u"Invalid key specified.");
  return u"EDPARAM_" + UpperCase(trimmed) + u"_" + px::utf8_to_utf16(std::to_string(editorType));
}

// An editor parameter of the property, or the default text when it is empty.
std::u16string PromptOf(const CProperty& property, std::u16string_view name, std::u16string_view fallback) {
  std::u16string text = property.GetEditorParam(name);
  return text.empty() ? std::u16string(fallback) : text;
}

bool SameClass(std::u16string_view a, std::u16string_view b) { return LowerCase(a) == LowerCase(b); }

void HideQuietly(const CEditorRef& editor) {
  if (!editor) return;
  try {
    editor->SetVisible(false);
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- the editor collection ----

void PropertyGridCore::CreateInternalEditors() {
  editors_.clear();
  void* const tree = view_ ? view_->TreeWindowHandle() : nullptr;
  // The order of creation; type 4 shares type 9's editor, 7 uses 8's, 1 is the host's.
  for (const int32_t type : {2, 6, 3, 9, 5, 10, 0, 8, 11}) {
    CEditorRef editor = editorFactory_ ? editorFactory_->CreateInternalEditor(type) : nullptr;
    if (!editor) editor = std::make_shared<CEditorDefault>();
    try {
      editor->init(tree);
    } catch (const std::exception&) {
      // An editor whose windows cannot be made stays in the collection without them.
    }
    editors_[InternalKey(type)] = editor;
    if (type == zkListEditor) editors_[InternalKey(zkBooleanEditor)] = editor;
    HideQuietly(editor);
  }
}

bool PropertyGridCore::RegisterEditor(std::u16string_view key, const CEditorRef& editor) {
  if (key.empty()) throw AutomationError(err::InvalidKey, u"RegisterEditor : ", u"Invalid key specified.");
  if (!editor) return false;
  const std::u16string entry = u"CUSTOM_" + std::u16string(key);
  if (editors_.count(entry))
    throw AutomationError(err::EditorKeyPresent, u"RegisterEditor : ", u"Editor with this key is already present.");
  try {
    editor->init(view_ ? view_->TreeWindowHandle() : nullptr);
  } catch (const std::exception&) {
    // The editor stays registered without windows of its own.
  }
  editors_[entry] = editor;
  editor->SetVisible(false);
  return true;
}

void PropertyGridCore::UnRegisterEditor(std::u16string_view key) {
  CommitActiveEditor(false);
  editors_.erase(u"CUSTOM_" + std::u16string(key));
}

// ---- control-wide editor parameters ----

void PropertyGridCore::SetEditorParam(int32_t editorType, std::u16string_view name, std::u16string_view value) {
  editorParams_[GridParamKey(editorType, name)] = std::u16string(value);
}

std::u16string PropertyGridCore::GetEditorParam(int32_t editorType, std::u16string_view name) {
  const auto it = editorParams_.find(GridParamKey(editorType, name));
  return it == editorParams_.end() ? std::u16string() : it->second;
}

void PropertyGridCore::RemoveEditorParam(int32_t editorType, std::u16string_view name) {
  editorParams_.erase(GridParamKey(editorType, name));
}

// ---- editor classes ----

std::u16string_view PropertyGridCore::EditorClassOf(const CEditorRef& editor) {
  const auto* internal = dynamic_cast<const CInternalEditor*>(editor.get());
  return internal ? internal->EditorClass() : std::u16string_view();
}

bool PropertyGridCore::IsTextEditor(const CEditorRef& editor) const {
  return SameClass(EditorClassOf(editor), u"CTextEditor");
}
bool PropertyGridCore::IsColorEditor(const CEditorRef& editor) const {
  return SameClass(EditorClassOf(editor), u"CColorEditor");
}
bool PropertyGridCore::IsDateEditor(const CEditorRef& editor) const {
  return SameClass(EditorClassOf(editor), u"CDateEditor");
}

// ---- fonts ----

void PropertyGridCore::UpdateEditorFonts() {
  if (metrics_ && font_) {
    // The header: the height of "Qp" plus 6 pixels, through the control's units and back.
    const int64_t qp = metrics_->TextExtent(u"Qp", font_, font_->Bold(), font_->Italic()).y;
    SetHeaderHeight(gridunits::Nearest(PixelsToScaleY(static_cast<double>(qp + 6))));
  }
  CalcRowHeight();
  LayoutControl();
  const CEditorRef editor = activeEditor_;
  const CNodeRef row = editNode_;
  if (!editor || !row) return;
  const int32_t type = row->EditorType();
  auto* internal = dynamic_cast<CInternalEditor*>(editor.get());
  if (internal && (type == zkTextEditor || type == zkNumberEditor || type == zkListEditor || type == zkColorEditor)) {
    internal->SetWindowFont(font_);
  } else {
    CopyStdFont(*editorFont_, *font_);
    editorFont_->SetBold(row->Bold());
    editorFont_->SetItalic(row->Italic());
    editor->SetFont(editorFont_);
  }
  PositionEditor(editor, row);
}

// ---- the session ----

void PropertyGridCore::ReportEditorError(int32_t number, const char16_t* description) {
  DisplayErrorBox(AutomationError(number, kSource, description));
}

void PropertyGridCore::ReportException(const std::exception& error, bool focusTree) {
  try {
    if (const auto* e = dynamic_cast<const AutomationError*>(&error))
      DisplayErrorBox(*e, focusTree);
    else
      DisplayErrorBox(AutomationError(0, kSource, px::utf8_to_utf16(error.what())), focusTree);
  } catch (const std::exception&) {
    // A host's DisplayError that fails itself ends the report.
  }
}

void PropertyGridCore::ReportInputError(const std::exception& error) {
  DropActiveEditor();
  ReportException(error);
}

void PropertyGridCore::ActivateEditor() {
  const CNodeRef row = selectedNode_;
  if (!row || row->IsCategory()) return;
  const CPropertyRef property = row->Property();
  if (!property) return;
  if (property->ReadOnly() || settings_.ReadOnly) {
    editNode_ = row;
    return;
  }
  // No name or value tip over the editor.
  if (tooltip_) tooltip_->SetToolRect({-1, -1, -1, -1});

  const int32_t type = property->EditorType();
  CEditorRef editor;
  if (type == zkCustomEditor) {
    const auto it = editors_.find(u"CUSTOM_" + property->EditorKey());
    if (it == editors_.end() || !it->second) {
      editNode_ = row;
      ReportEditorError(err::EditorNotRegistered, u"Editor is not registered.");
      return;
    }
    editor = it->second;
  } else if (type >= zkCustomDialog && type <= zkPictureEditor) {
    const auto it = editors_.find(InternalKey(type == zkFileEditor ? zkDirectoryEditor : type));
    if (it != editors_.end()) editor = it->second;
  }
  if (!editor) {
    // A type outside the enumeration has no editor: the row is edited by nobody.
    editNode_ = row;
    return;
  }

  try {
    if (view_) view_->AdoptEditorWindow(editor->hwnd());
    CopyStdFont(*editorFont_, *font_);
    editorFont_->SetBold(row->Bold());
    editorFont_->SetItalic(row->Italic());
    // The editors on the grid's own windows get the font into those windows; the
    // others through their hFont.
    if (type == zkTextEditor || type == zkNumberEditor || type == zkDirectoryEditor || type == zkListEditor ||
        type == zkColorEditor) {
      if (auto* internal = dynamic_cast<CInternalEditor*>(editor.get())) internal->SetWindowFont(editorFont_);
    } else {
      editor->SetFont(editorFont_);
    }
    editor->Reset(property, &editListener_);
    if (LoadEditorValue(property, editor)) {
      editor->SetVisible(true);
      activeEditor_ = editor;
      PositionEditor(editor, row);
      editNode_ = row;
      SetFocusColumn(2);
    } else {
      editNode_ = row;
      ReportEditorError(err::InvalidEditorValue, u"Invalid value for specified editor.");
      PositionEditor(editor, row);
    }
  } catch (const std::exception&) {
    // The editor that failed to start is not left over the row.
    if (activeEditor_ == editor) activeEditor_.reset();
    HideQuietly(editor);
    editNode_ = row;
    throw;
  }
}

bool PropertyGridCore::IsPropertyValueValid(const CPropertyRef& property) const {
  if (!property) return false;
  const Variant value = property->Value();
  if (value.isNull() && !IsNullValueValid(property)) return false;
  return Utils::IsValidEditorValue(value, property->EditorType());
}

bool PropertyGridCore::LoadEditorValue(const CPropertyRef& property, const CEditorRef& editor) {
  if (!property || !editor || !IsPropertyValueValid(property)) return false;
  if (property->EditorType() != zkPictureEditor) {
    editor->SetValue(property->Value());
    return true;
  }
  // A picture row without an object gets Nothing: an ordinary change of its value.
  if (!property->Value().isObject()) property->SetValueRef(Variant::Nothing());
  const Variant v = property->Value();
  const auto picture = v.isObject() ? v.objectAs<Picture>() : nullptr;
  std::u16string shown;
  if (!picture) {
    shown = PromptOf(*property, u"EmptyPrompt", u"(none)");
  } else if (picture->Type() != Picture::None) {
    shown = PromptOf(*property, u"PicturePrompt", u"(Picture)");
  } else {
    shown = PromptOf(*property, u"NoPicturePrompt", u"(none)");
  }
  editor->SetValue(Variant(shown));
  return true;
}

void PropertyGridCore::OpenEditor(bool dropDown) {
  const CEditorRef editor = activeEditor_;
  if (!editor) return;
  if (view_) view_->FocusEditor(editor);
  if (auto* internal = dynamic_cast<CInternalEditor*>(editor.get())) internal->OpenOnRequest(dropDown);
}

void PropertyGridCore::StoreEditorValue(const CNodeRef& row, const CEditorRef& editor) {
  switch (row->EditorType()) {
    case zkTextEditor:
    case zkNumberEditor: {
      auto* internal = dynamic_cast<CInternalEditor*>(editor.get());
      if (internal && internal->IsModified()) row->SetValue(editor->Value());
      return;
    }
    case zkFontEditor: {
      // The property gets a font object of its own, never the editor's. No font,
      // or the very font the property holds, is no change.
      const Variant v = editor->Value();
      const auto font = v.objectAs<StdFont>();
      if (!font) return;
      const Variant current = row->Value();
      if (current.isObject() && current.object() == font) return;
      row->SetValueRef(Variant(CopyStdFont(font.get())));
      return;
    }
    case zkFileEditor:
      row->SetValue(editor->Value());
      return;
    case zkPictureEditor: {
      const CPropertyRef property = row->Property();
      if (!property) return;
      const std::u16string text = editor->Value().toText();
      if (IsNumeric(text)) return;
      if (text == PromptOf(*property, u"NoPicturePrompt", u"(none)")) {
        row->SetValueRef(Variant::Nothing());
        return;
      }
      if (text == PromptOf(*property, u"PicturePrompt", u"(Picture)")) return;
      // Any other text names a picture file: a new picture object at every commit.
      PictureRef picture = pictureLoader_ ? pictureLoader_->Load(text) : nullptr;
      if (!picture || picture->Type() == Picture::None)
        row->SetValueRef(Variant::Nothing());
      else
        row->SetValueRef(Variant(std::move(picture)));
      return;
    }
    case zkColorEditor: {
      // The very value the row holds (a Null included) is no change.
      const Variant v = editor->Value();
      if (v == row->Value()) return;
      row->SetValue(v);
      return;
    }
    default: {
      const Variant v = editor->Value();
      if (v.isObject())
        row->SetValueRef(v);
      else
        row->SetValue(v);
      return;
    }
  }
}

void PropertyGridCore::EndEdit(CEditor* editor, bool cancel) {
  // A late report of an editor that is no longer the active one stores nothing.
  if (!editor || editor != activeEditor_.get()) return;
  const CEditorRef active = activeEditor_;
  const CNodeRef row = editNode_;
  if (!row) return;
  try {
    const CPropertyRef property = row->Property();
    if (cancel) {
      LoadEditorValue(property, active);
      return;
    }
    bool refused = false;
    if (events_) events_->ValidateValue(property, active->Value(), refused);
    if (refused) return;
    // The store may raise PropertyValueChanged, whose host can rebuild the rows:
    // nothing follows it.
    StoreEditorValue(row, active);
  } catch (const std::exception& e) {
    if (activeEditor_ == active) activeEditor_.reset();
    HideQuietly(active);
    ReportException(e);
  }
}

void PropertyGridCore::StartPropertyEdit(const CPropertyRef& property) {
  if (!property) throw AutomationError(err::InvalidPropertyObject, kSource, u"Invalid property object specified.");
  if (!property->Visible() || property->ReadOnly() || settings_.ReadOnly)
    throw AutomationError(err::InvalidAction, kSource, u"Invalid action for this property.");
  try {
    SetSelectedProperty(property);
    OpenEditor(true);
  } catch (const std::exception&) {
    DropActiveEditor();
    throw;
  }
}

}  // namespace zkprop
