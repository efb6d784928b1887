// Whole-document snapshots and the five-slot undo and redo stacks, one pair
// for the page canvas and one for the widget canvas. A snapshot owns its
// texts: taking one copies the live document's, restoring one copies them
// back, so a snapshot never shares a text with the live lists. Shifting a
// stack only moves snapshots.
#pragma once
#include <array>
#include <cstdint>

#include "List1.h"
#include "page/Entidad.h"
#include "page/Modelo_Pagina.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

inline constexpr int kNivelesDeshacer = 5;

// A screen page or symbol.
struct Instantanea_PAN {
  px::List1<Entidad> Entidades;
  px::List1<Punto_Ayuda> Puntos_Ayuda;
  px::List1<int32_t> Seleccion;
  Pagina Pagina_PAN;
  // Undo stack: the oldest state kept. Redo stack: the slot is empty.
  bool Tope = true;

  // Empty lists and the given page record.
  void Vacia(const Pagina& pagina);
  // Empty lists (the page record stays).
  void Libera();
  void swap(Instantanea_PAN& o) noexcept;
};

inline void swap(Instantanea_PAN& a, Instantanea_PAN& b) noexcept { a.swap(b); }

// A widget page: widgets, selection and page record, with texts of their own.
struct Instantanea_WGD {
  px::List1<Registro_Widget> Widgets;
  px::List1<int32_t> Seleccion;
  Registro_Widget Pagina{};
  bool Tope = true;

  Instantanea_WGD() = default;
  Instantanea_WGD(const Instantanea_WGD& o);
  Instantanea_WGD& operator=(const Instantanea_WGD& o);
  Instantanea_WGD(Instantanea_WGD&& o);
  Instantanea_WGD& operator=(Instantanea_WGD&& o) noexcept;
  ~Instantanea_WGD();

  void swap(Instantanea_WGD& o) noexcept;
  // Empty lists and a copy of the given page record.
  void Vacia(const Registro_Widget& pagina);
  // Empty lists (the page record stays).
  void Libera();
};

inline void swap(Instantanea_WGD& a, Instantanea_WGD& b) noexcept { a.swap(b); }

// A widget page record that owns its texts.
class Registro_Widget_Propio {
 public:
  Registro_Widget_Propio() = default;
  Registro_Widget_Propio(const Registro_Widget_Propio& o);
  Registro_Widget_Propio& operator=(const Registro_Widget_Propio& o);
  ~Registro_Widget_Propio();
  // Replaces the record by a copy of `r` (texts duplicated).
  void Copia(const Registro_Widget& r);
  const Registro_Widget& get() const { return r_; }

 private:
  Registro_Widget r_{};
};

template <typename Instantanea>
struct Pilas {
  // Undo: slot 0 the current state, 1..4 the states before it, newest first.
  std::array<Instantanea, kNivelesDeshacer> Deshacer;
  // Redo: slot 4 the newest undone state, lower slots older ones.
  std::array<Instantanea, kNivelesDeshacer> Rehacer;
};

}  // namespace pic
