// The recordset binding: a bound recordset's fields are the rows, its moves load
// the rows, and edited rows are written back into the current record.
#include <exception>

#include "GridWindowNode.h"
#include "LockRefreshScope.h"
#include "PropertyGridCore.h"

namespace zkprop {

using namespace px::automation;

namespace {

// A step of the record loading: its failure is skipped.
template <class F>
void Skipping(F&& step) {
  // Binds a recordset to the grid: its fields become rows with editors chosen by field type, and
  // edited row values are written into the current record. LoadRecordset moves the listener, so
  // recordsetEvents_ passes only the bound recordset's willMove, moveComplete and
  // recordsetChangeComplete on to WillMove, MoveComplete and RecordsetChangeComplete. MoveComplete
  // reloads the row values and then resets the toolbar. Loading steps run through Skipping, which
  // swallows std::exception, so one unreadable field or position leaves the rest loaded.
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Throws InvalidRecordset for an object that is not a Recordset. Binding the recordset already
// bound only re-shows the number box and reloads nothing.
bool PropertyGridCore::LoadRecordset(const ObjectRef& object, bool autoUpdate) {
  const auto recordset = std::dynamic_pointer_cast<zkprop::Recordset>(object);
  if (!recordset) throw AutomationError(err::InvalidRecordset, u"ZkProp", u"Invalid RecordSet object.");
  m_bRecordNumberShown = true;
  if (recordset == m_RecordSet) return true;
  // Rows are cleared and the listener detached before m_RecordSet changes, so the old recordset's
  // events stop reaching the grid.
  properties_.Clear();
  if (m_RecordSet) m_RecordSet->removeListener(&recordsetEvents_);
  m_RecordSet = recordset;
  m_RecordSet->addListener(&recordsetEvents_);
  // Under zkAutomatic the toolbar's visibility follows the binding, so fonts and the tab container
  // are laid out again.
  if (settings_.RecordsetToolbar == zkAutomatic) {
    UpdateEditorFonts();
    LayoutTabContainer();
  }
  LoadRecordsetFields(m_RecordSet, autoUpdate);
  // The box shows the bound recordset's position, never one of a recordset bound before.
  std::u16string position;
  Skipping([&] {
    // A closed recordset, an empty one (bof and eof together), or a position of 0 or less leaves
    // the box empty.
    if (m_RecordSet->state() != rs::adStateClosed && !(m_RecordSet->bof() && m_RecordSet->eof())) {
      const int32_t at = m_RecordSet->absolutePosition();
      if (at > 0) position = px::utf8_to_utf16(std::to_string(at));
    }
  });
  SetRecordNumberText(position);
  UpdateRecordsetInfo(m_RecordSet);
  return true;
}

void PropertyGridCore::UnbindRecordset() {
  // Drops only the listener and the reference; the rows stay.
  if (!m_RecordSet) return;
  m_RecordSet->removeListener(&recordsetEvents_);
  m_RecordSet.reset();
}

void PropertyGridCore::LoadRecordsetFields(const RecordsetRef& recordset, bool autoUpdate) {
  if (!recordset) return;
  // The refresh lock is taken before the closed check and held until the loop ends.
  LockRefreshScope lock(*this);
  if (recordset->state() == rs::adStateClosed) return;
  // Without a current record (an empty recordset) there is no value to read: the rows start empty.
  const bool noRecord = recordset->bof() || recordset->eof();
  for (const FieldRef& field : recordset->fields()) {
    if (!field) continue;
    // Fields without adFldUpdatable give read-only rows, and EditorTypeForField can also force
    // read-only.
    bool readOnly = (field->attributes() & rs::adFldUpdatable) == 0;
    const int32_t editorType = EditorTypeForField(*field, readOnly);
    const std::u16string name = field->name();
    const CPropertyRef property =
        properties_.AddProperty(nullptr, name, noRecord ? Variant() : field->value(), u"", name, nullptr, autoUpdate, editorType, u"", readOnly);
    // Editor params are added only when AddProperty returned a row.
    if (property) SetFieldEditorParams(*field, property);
  }
}

// Numeric types take the number editor, date types the date editor, string types the text editor,
// and booleans the boolean editor. Any other type is forced read-only with zkCustomDialog.
int32_t PropertyGridCore::EditorTypeForField(const Field& field, bool& readOnly) {
  switch (field.type()) {
    case rs::adSmallInt:
    case rs::adInteger:
    case rs::adCurrency:
    case rs::adTinyInt:
    case rs::adBigInt:
    case rs::adNumeric:
    case rs::adVarNumeric:
    case rs::adSingle:
    case rs::adDouble:
    case rs::adDecimal:
    case rs::adUnsignedTinyInt:
    case rs::adUnsignedSmallInt:
    case rs::adUnsignedInt:
    case rs::adUnsignedBigInt: return zkNumberEditor;
    case rs::adDate:
    case rs::adDBDate:
    case rs::adDBTimeStamp: return zkDateEditor;
    case rs::adBSTR:
    case rs::adChar:
    case rs::adVarChar:
    case rs::adLongVarChar:
    case rs::adVarWChar: return zkTextEditor;
    case rs::adBoolean: return zkBooleanEditor;
    default: readOnly = true; return zkCustomDialog;
  }
}

// Integer-like and currency types allow negatives, floating types allow a decimal point, and
// strings get MaxLength from the defined size (50 gives "50"). Unsigned types and all others get
// no params.
void PropertyGridCore::SetFieldEditorParams(const Field& field, const CPropertyRef& property) {
  switch (field.type()) {
    case rs::adSmallInt:
    case rs::adInteger:
    case rs::adCurrency:
    case rs::adTinyInt:
    case rs::adBigInt:
    case rs::adNumeric:
    case rs::adVarNumeric: property->SetEditorParam(u"AllowNegative", u"True"); return;
    case rs::adSingle:
    case rs::adDouble:
    case rs::adDecimal: property->SetEditorParam(u"AllowFloatingPoint", u"True"); return;
    case rs::adBSTR:
    case rs::adChar:
    case rs::adVarChar:
    case rs::adLongVarChar:
    case rs::adVarWChar:
      property->SetEditorParam(u"MaxLength", px::utf8_to_utf16(std::to_string(field.definedSize())));
      return;
    default: return;
  }
}

void PropertyGridCore::LoadCurrentRecord(const RecordsetRef& recordset) {
  if (!recordset) return;
  bool closed = false;
  // If reading the state throws, closed stays false and loading goes on.
  Skipping([&] { closed = recordset->state() == rs::adStateClosed; });
  if (closed) return;
  Skipping([&] {
    // With no current record, the box keeps its text.
    if (recordset->bof() && recordset->eof()) return;
    const int32_t at = recordset->absolutePosition();
    if (at > 0) SetRecordNumberText(px::utf8_to_utf16(std::to_string(at)));
  });
  std::vector<FieldRef> fields;
  // If reading the field list throws, the list stays empty and no row is updated.
  Skipping([&] { fields = recordset->fields(); });
  for (const FieldRef& field : fields) {
    Skipping([&] {
      if (!field) return;
      const std::u16string name = field->name();
      // A numeric text would be read as a position and find another field's row;
      // no field of such a name has a row.
      if (IsNumeric(name)) return;
      const CPropertyRef property = properties_.Item(Variant(name));
      if (!property) return;
      const Variant value = field->value();
      // AutoUpdateSource is off only while the loaded value is set, then restored to what it was.
      const bool autoUpdate = property->AutoUpdateSource();
      property->SetAutoUpdateSource(false);
      try {
        // Object values go through SetValueRef; all others through SetValueOrNull.
        if (value.isObject())
          property->SetValueRef(value);
        else
          property->SetValueOrNull(value);
      } catch (...) {
        // On failure the flag is restored before rethrowing, and Skipping then drops only this
        // field.
        property->SetAutoUpdateSource(autoUpdate);
        throw;
      }
      property->SetAutoUpdateSource(autoUpdate);
    });
  }
}

void PropertyGridCore::WriteToRecordset(const CPropertyRef& property) {
  const RecordsetRef recordset = m_RecordSet;
  if (!recordset || !property) return;
  // Writes only to an open recordset on a current record that supports update or batch update; the
  // field is looked up by the row's name.
  if (recordset->state() == rs::adStateClosed || recordset->bof() || recordset->eof()) return;
  if (!recordset->supports(rs::adUpdate) && !recordset->supports(rs::adUpdateBatch)) return;
  const FieldRef field = recordset->field(property->Name());
  if (!field) return;
  field->setValue(property->Value());
  // Only optimistic locking gets an update call here.
  if (recordset->lockType() == rs::adLockOptimistic) recordset->update();
}

bool PropertyGridCore::IsNullValueValid(const CPropertyRef& property) const {
  // Unbound allows null. A missing field, or a lookup that throws, refuses it.
  if (!m_RecordSet || !property) return true;
  try {
    const FieldRef field = m_RecordSet->field(property->Name());
    return field && (field->attributes() & rs::adFldIsNullable) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool PropertyGridCore::IsRecordsetToolbarVisible() const {
  // zkShow always shows the toolbar, zkAutomatic shows it only while a recordset is bound, and
  // other settings hide it.
  if (settings_.RecordsetToolbar == zkShow) return true;
  if (settings_.RecordsetToolbar == zkAutomatic) return m_RecordSet != nullptr;
  return false;
}

double PropertyGridCore::RecordsetToolbarHeight() const {
  // The stored height counts only while the toolbar is visible, so a height left from an earlier
  // binding reads as 0.
  return IsRecordsetToolbarVisible() ? recordToolbarHeight_ : 0;
}

void PropertyGridCore::MoveRecord(bool next) {
  const RecordsetRef recordset = m_RecordSet;
  if (!recordset) return;
  // A failed move is swallowed without any report.
  try {
    if (next)
      recordset->moveNext();
    else
      recordset->movePrevious();
  } catch (const std::exception&) {
  }
}

// ---- the bound recordset's events ----

void PropertyGridCore::WillMove() {
  // A refused value is reported and dropped; the move goes on.
  if (activeEditor_) CommitActiveEditor(false);
}

void PropertyGridCore::MoveComplete(int32_t reason) {
  // Rows, and with them the box text, are reloaded before the toolbar flags are reset.
  LoadCurrentRecord(m_RecordSet);
  RecordToolbarAfterMove(reason);
}

void PropertyGridCore::RecordsetChangeComplete(int32_t /*reason*/) {
  const RecordsetRef recordset = m_RecordSet;
  // An open recordset that does not support moving back gets buttons 0 and 1, First and Previous,
  // disabled.
  if (recordset->state() != rs::adStateClosed && !recordset->supports(rs::adMovePrevious)) {
    SetRecordButtonEnabled(0, false);
    SetRecordButtonEnabled(1, false);
  }
  RefreshRecordsetToolbar();
}

void PropertyGridCore::RecordsetEvents::willMove(int32_t, zkprop::Recordset& recordset) {
  // Compared by address with the bound recordset, so events from one bound earlier are ignored.
  if (&recordset == grid_.m_RecordSet.get()) grid_.WillMove();
}

void PropertyGridCore::RecordsetEvents::moveComplete(int32_t reason, zkprop::Recordset& recordset) {
  if (&recordset == grid_.m_RecordSet.get()) grid_.MoveComplete(reason);
}

void PropertyGridCore::RecordsetEvents::recordsetChangeComplete(int32_t reason, zkprop::Recordset& recordset) {
  if (&recordset == grid_.m_RecordSet.get()) grid_.RecordsetChangeComplete(reason);
}

}  // namespace zkprop
