// The data source the grid binds to its rows: a cursor over records whose
// fields become properties. The grid knows it only through this interface; the
// library ships an SQLite implementation (ZkProp/sqlite/) and hosts may bring
// their own.
//
// Numbers follow the data-access conventions hosts know: field types and
// attributes, cursor and lock types, the support mask and the move reasons.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Variant.h"

namespace zkprop {

namespace rs {
// Field types.
inline constexpr int32_t adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
                         adBSTR = 8, adBoolean = 11, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17,
                         adUnsignedSmallInt = 18, adUnsignedInt = 19, adBigInt = 20, adUnsignedBigInt = 21,
                         adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131, adDBDate = 133,
                         adDBTime = 134, adDBTimeStamp = 135, adVarNumeric = 139, adVarChar = 200,
                         adLongVarChar = 201, adVarWChar = 202, adLongVarWChar = 203, adLongVarBinary = 205;
// Field attributes.
inline constexpr int32_t adFldUpdatable = 0x4, adFldIsNullable = 0x20;
// Cursor types.
inline constexpr int32_t adOpenForwardOnly = 0, adOpenStatic = 3;
// Lock types.
inline constexpr int32_t adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4;
// Support mask bits.
inline constexpr int32_t adMovePrevious = 0x200, adUpdateBatch = 0x10000, adUpdate = 0x1008000;
// State.
inline constexpr int32_t adStateClosed = 0, adStateOpen = 1;
// Positions.
inline constexpr int32_t adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3;
// Reasons of the events.
inline constexpr int32_t adRsnRequery = 7, adRsnClose = 9, adRsnMove = 10, adRsnMoveFirst = 12,
                         adRsnMoveNext = 13, adRsnMovePrevious = 14, adRsnMoveLast = 15;
}  // namespace rs

// One column of the current record.
class Field {
 public:
  virtual ~Field() = default;
  virtual std::u16string name() const = 0;
  // The current record's value (a pending change when one was assigned).
  virtual px::automation::Variant value() const = 0;
  // Assigns a value: a pending change of the current record.
  virtual void setValue(const px::automation::Variant& value) = 0;
  virtual int32_t type() const = 0;
  virtual int32_t attributes() const = 0;
  virtual int32_t definedSize() const = 0;
};
using FieldRef = std::shared_ptr<Field>;

class Recordset;

// Told of every move and change of a recordset, synchronously. An exception
// reaches the caller of the move; from willMove it stops the move.
class RecordsetListener {
 public:
  virtual void willMove(int32_t reason, Recordset& recordset) = 0;
  virtual void moveComplete(int32_t reason, Recordset& recordset) = 0;
  virtual void recordsetChangeComplete(int32_t reason, Recordset& recordset) = 0;

 protected:
  ~RecordsetListener() = default;
};

// A cursor over records. Failures are px::automation::AutomationError. A closed
// recordset answers state 0, BOF and EOF true, a record count of -1 and no
// fields; its moves fail.
class Recordset : public px::automation::AutoObject {
 public:
  virtual int32_t state() const = 0;
  virtual bool bof() const = 0;
  virtual bool eof() const = 0;
  // 1-based; rs::adPosUnknown, adPosBOF or adPosEOF when there is no number.
  virtual int32_t absolutePosition() const = 0;
  virtual int32_t recordCount() const = 0;
  virtual int32_t cursorType() const = 0;
  virtual int32_t lockType() const = 0;
  // True when every bit of the mask is supported.
  virtual bool supports(int32_t mask) const = 0;
  virtual std::vector<FieldRef> fields() const = 0;
  // The field of a name compared without case; a missing name fails.
  virtual FieldRef field(std::u16string_view name) const = 0;
  // Saves the pending changes of the current record.
  virtual void update() = 0;
  virtual void requery() = 0;
  virtual void close() = 0;

  // Moves: willMove to every listener, the move, then moveComplete.
  void setAbsolutePosition(int32_t position);
  void moveFirst();
  void movePrevious();
  void moveNext();
  void moveLast();

  // A listener is told until it is removed; one added twice is told once.
  void addListener(RecordsetListener* listener);
  void removeListener(RecordsetListener* listener);

 protected:
  // The moves themselves (the listeners are told around them).
  virtual void doSetAbsolutePosition(int32_t position) = 0;
  virtual void doMoveFirst() = 0;
  virtual void doMovePrevious() = 0;
  virtual void doMoveNext() = 0;
  virtual void doMoveLast() = 0;
  // recordsetChangeComplete to every listener (requery, close).
  void raiseChangeComplete(int32_t reason);

 private:
  template <class F>
  void move(int32_t reason, F&& body);
  bool listening(RecordsetListener* listener) const;
  std::vector<RecordsetListener*> listeners_;
};
using RecordsetRef = std::shared_ptr<Recordset>;

}  // namespace zkprop
