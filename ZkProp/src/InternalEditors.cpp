#include "InternalEditors.h"

namespace zkprop {

CEditorRef ZkPropertyList::InternalEditors::CreateInternalEditor(int32_t /*editorType*/) { return nullptr; }

}  // namespace zkprop
