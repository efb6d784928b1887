// Scope guards shared by the fills and event handlers of both property grids
// (internal to this library).
#pragma once
#include "PropertyGridCore.h"

namespace pic {

// Holds the grid's refresh lock for a fill and releases it on every path; on
// the normal path an error of the release reaches the caller.
class Bloqueo_Refresco {
 public:
  explicit Bloqueo_Refresco(zkprop::PropertyGridCore& g) : g_(g) { g_.LetLockRefresh(true); }
  ~Bloqueo_Refresco() {
    if (liberado_) return;
    try {
      g_.LetLockRefresh(false);
    } catch (...) {
      // Already unwinding with the error that ended the fill.
    }
  }
  void Libera() {
    liberado_ = true;
    g_.LetLockRefresh(false);
  }
  Bloqueo_Refresco(const Bloqueo_Refresco&) = delete;
  Bloqueo_Refresco& operator=(const Bloqueo_Refresco&) = delete;

 private:
  zkprop::PropertyGridCore& g_;
  bool liberado_ = false;
};

// Sets a flag for one scope (a program write into a row whose change is not
// to be applied) and clears it on leaving, whatever the write raised.
class Guarda_Bandera {
 public:
  explicit Guarda_Bandera(bool& b) : b_(b) { b_ = true; }
  ~Guarda_Bandera() { b_ = false; }
  Guarda_Bandera(const Guarda_Bandera&) = delete;
  Guarda_Bandera& operator=(const Guarda_Bandera&) = delete;

 private:
  bool& b_;
};

}  // namespace pic
