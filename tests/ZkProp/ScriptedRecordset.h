// A recordset for tests: fields and records given by the test, every cursor and
// lock type, any record count, every call written to a log, and failures
// injected by call name ("state", "bof", "supports", "field", "assign", "update",
// "moveNext", "value", ...).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Recordset.h"
#include "automation/Text.h"

namespace zkprop::testing {

// Recordset whose answers come from public fields that a test may change between calls; each
// overridden query first runs Call with its own name, so an entry in failures makes that query
// throw the stored AutomationError instead of answering.
class ScriptedRecordset : public Recordset {
 public:
  // Describes one field; the defaults give an updatable, nullable wide-text column with a defined
  // size of 0.
  struct Column {
    std::u16string name;
    int32_t type = rs::adVarWChar;
    int32_t attributes = rs::adFldUpdatable | rs::adFldIsNullable;
    int32_t definedSize = 0;
  };

  // log is kept by reference and must outlive the recordset; one ScriptedField is made per column
  // here, so fields() and field() hand out the same field objects on every call.
  ScriptedRecordset(std::vector<std::string>& log, std::vector<Column> columns,
                    std::vector<std::vector<px::automation::Variant>> records)
      : log_(log), columns_(std::move(columns)), records(std::move(records)) {
    // The cursor starts on the first record, or at BOF (-1) when there are no records.
    position = this->records.empty() ? -1 : 0;
    for (size_t i = 0; i < columns_.size(); ++i) fields_.push_back(std::make_shared<ScriptedField>(*this, i));
  }

  std::vector<std::vector<px::automation::Variant>> records;
  int64_t position = -1;  // -1 BOF, records.size() EOF
  int32_t openState = rs::adStateOpen;
  int32_t cursor = rs::adOpenStatic;
  int32_t lock = rs::adLockOptimistic;
  // supports() is true only when every bit of the asked mask is in this set; a mask with any bit
  // outside it gives false.
  int32_t supported = rs::adMovePrevious | rs::adUpdate | rs::adUpdateBatch;
  // When set, recordCount returns -1 as it does for a forward-only cursor.
  bool countUnknown = false;
  // Calls that throw, by name.
  std::map<std::string, px::automation::AutomationError> failures;

  // The comma operator runs Call first, which may throw, and only then yields the value.
  int32_t state() const override { return Call("state"), openState; }
  // Closed (state 0), empty or below the first record counts as BOF; an empty open recordset is
  // therefore both BOF and EOF.
  bool bof() const override { return Call("bof"), openState == 0 || records.empty() || position < 0; }
  bool eof() const override {
    return Call("eof"), openState == 0 || records.empty() || position >= static_cast<int64_t>(records.size());
  }
  // The result is 1-based: position 2 gives 3. A closed or forward-only recordset answers
  // adPosUnknown before BOF or EOF is looked at.
  int32_t absolutePosition() const override {
    Call("absolutePosition");
    if (openState == 0 || cursor == rs::adOpenForwardOnly) return rs::adPosUnknown;
    if (position < 0 || records.empty()) return rs::adPosBOF;
    if (position >= static_cast<int64_t>(records.size())) return rs::adPosEOF;
    return static_cast<int32_t>(position + 1);
  }
  // -1 when closed, when countUnknown is set or for a forward-only cursor; otherwise the number of
  // records.
  int32_t recordCount() const override {
    Call("recordCount");
    return openState == 0 || countUnknown || cursor == rs::adOpenForwardOnly ? -1
                                                                            : static_cast<int32_t>(records.size());
  }
  int32_t cursorType() const override { return Call("cursorType"), cursor; }
  int32_t lockType() const override { return Call("lockType"), lock; }
  bool supports(int32_t mask) const override {
    Call("supports");
    return (mask & ~supported) == 0;
  }
  // A closed recordset lists no fields, but the field objects themselves stay alive in fields_.
  std::vector<FieldRef> fields() const override {
    Call("fields");
    return openState == 0 ? std::vector<FieldRef>() : fields_;
  }
  // Names match without regard to case; on a closed recordset nothing matches, so it throws the
  // same 3265 error as an unknown name.
  FieldRef field(std::u16string_view name) const override {
    Call("field");
    for (size_t i = 0; i < columns_.size(); ++i)
      if (openState != 0 && px::automation::EqualsNoCase(columns_[i].name, name)) return fields_[i];
    throw px::automation::AutomationError(3265, u"Scripted", u"Item cannot be found.");
  }
  // The entry is logged before Call, so an injected update failure still shows in the log.
  void update() override {
    log_.push_back("update");
    Call("update");
  }
  // Records and position stay as they are; only the requery change notification is raised, after
  // Call.
  void requery() override {
    Call("requery");
    raiseChangeComplete(rs::adRsnRequery);
  }
  // The state is set to closed before the notification, so listeners reading state() see it
  // closed.
  void close() override {
    Call("close");
    openState = rs::adStateClosed;
    raiseChangeComplete(rs::adRsnClose);
  }

 protected:
  // p is 1-based; out of range throws before Move, so neither the log nor the position changes. p
  // = 2 logs "position 2" and moves to index 1.
  void doSetAbsolutePosition(int32_t p) override {
    if (p < 1 || p > static_cast<int32_t>(records.size()))
      throw px::automation::AutomationError(px::automation::err::InvalidArgument, u"Scripted", u"No such record.");
    Move("position " + std::to_string(p), p - 1);
  }
  void doMoveFirst() override { Move("moveFirst", 0); }
  void doMovePrevious() override {
    // At BOF this throws 3021; from index 0 the move goes to -1, which is BOF.
    if (position < 0) throw px::automation::AutomationError(3021, u"Scripted", u"BOF");
    Move("movePrevious", position - 1);
  }
  void doMoveNext() override {
    // At EOF this throws 3021; from the last record the move goes to records.size(), which is EOF.
    if (position >= static_cast<int64_t>(records.size()))
      throw px::automation::AutomationError(3021, u"Scripted", u"EOF");
    Move("moveNext", position + 1);
  }
  // With no records this asks for -1, which Move keeps as BOF.
  void doMoveLast() override { Move("moveLast", static_cast<int64_t>(records.size()) - 1); }

 private:
  // Reads and writes the owning recordset's columns_ and records by column index; it holds a
  // reference, so it must not outlive the recordset.
  class ScriptedField : public Field {
   public:
    ScriptedField(ScriptedRecordset& rs, size_t i) : rs_(rs), i_(i) {}
    std::u16string name() const override { return rs_.columns_[i_].name; }
    px::automation::Variant value() const override {
      rs_.Call("value");
      // Reading at BOF or EOF throws 3021 instead of indexing records.
      if (!rs_.OnRecord()) throw px::automation::AutomationError(3021, u"Scripted", u"BOF or EOF");
      return rs_.records[static_cast<size_t>(rs_.position)][i_];
    }
    void setValue(const px::automation::Variant& v) override {
      // Logged as "assign Name=text" before Call, so a failed assign is still in the log.
      rs_.log_.push_back("assign " + px::utf16_to_utf8(name()) + "=" + px::utf16_to_utf8(v.toText()));
      rs_.Call("assign");
      rs_.records[static_cast<size_t>(rs_.position)][i_] = v;
    }
    int32_t type() const override { return rs_.columns_[i_].type; }
    int32_t attributes() const override { return rs_.columns_[i_].attributes; }
    int32_t definedSize() const override { return rs_.columns_[i_].definedSize; }

   private:
    ScriptedRecordset& rs_;
    size_t i_;
  };

  // True only for positions 0 to records.size() - 1.
  bool OnRecord() const { return position >= 0 && position < static_cast<int64_t>(records.size()); }
  void Call(const std::string& name) const {
    // The name must match exactly; the entry stays in the map, so every later call of that name
    // throws a copy of the same error.
    if (const auto f = failures.find(name); f != failures.end()) throw f->second;
  }
  void Move(const std::string& what, int64_t to) {
    // Failures are keyed by the text before the first space, so "position 3" fails under
    // "position". Call comes before the log and the move, so a failed move leaves both unchanged.
    Call(what.substr(0, what.find(' ')));
    log_.push_back(what);
    const int64_t n = static_cast<int64_t>(records.size());
    // Clamped to -1..n: with 3 records, to = 5 gives 3 (EOF) and to = -4 gives -1 (BOF); with
    // none, always -1.
    position = n == 0 ? -1 : std::max<int64_t>(-1, std::min<int64_t>(to, n));
  }

  std::vector<std::string>& log_;
  std::vector<Column> columns_;
  // Built once in the constructor; index i belongs to columns_[i].
  std::vector<FieldRef> fields_;
};

// Writes the listener calls of a recordset to a log (added before the grid, it is told first).
struct RecordsetSpy : RecordsetListener {
  // Held by reference, so the log must outlive the spy.
  std::vector<std::string>& log;
  explicit RecordsetSpy(std::vector<std::string>& l) : log(l) {}
  void willMove(int32_t reason, Recordset&) override { log.push_back("willMove " + std::to_string(reason)); }
  void moveComplete(int32_t reason, Recordset&) override { log.push_back("moveComplete " + std::to_string(reason)); }
  void recordsetChangeComplete(int32_t reason, Recordset&) override {
    log.push_back("recordsetChangeComplete " + std::to_string(reason));
  }
};

}  // namespace zkprop::testing
