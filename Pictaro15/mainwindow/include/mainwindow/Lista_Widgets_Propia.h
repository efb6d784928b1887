// A list of widget records whose records own their texts. No Qt.
#pragma once
#include <cstdint>
#include <utility>

#include "List1.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

// A list of widget records indexed from 1 whose records own their texts:
// added records are copies, dropped ones free their texts. Element 0 stays
// blank.
class Lista_Widgets_Propia {
 public:
  Lista_Widgets_Propia() = default;
  Lista_Widgets_Propia(const Lista_Widgets_Propia&) = delete;
  Lista_Widgets_Propia& operator=(const Lista_Widgets_Propia&) = delete;
  Lista_Widgets_Propia(Lista_Widgets_Propia&& o) noexcept { lista_ = std::move(o.lista_); o.lista_.clear(); }
  Lista_Widgets_Propia& operator=(Lista_Widgets_Propia&& o) noexcept;
  ~Lista_Widgets_Propia() { Vacia(); }

  int32_t count() const { return lista_.count(); }
  const Registro_Widget& operator[](int32_t i) const { return lista_[i]; }
  // A record to change in place (its text handles stay the list's).
  Registro_Widget& operator[](int32_t i) { return lista_[i]; }
  const px::List1<Registro_Widget>& lista() const { return lista_; }
  // Appends a copy of `r` (texts of its own).
  void Agrega(const Registro_Widget& r) { lista_.add(Copia_Widget_Propio(r)); }
  // Appends `r`, taking over its texts.
  void Adopta(const Registro_Widget& r) { lista_.add(r); }
  void Vacia();
  void swap(Lista_Widgets_Propia& o) noexcept { std::swap(lista_, o.lista_); }

 private:
  static Registro_Widget Copia_Widget_Propio(const Registro_Widget& r);
  px::List1<Registro_Widget> lista_;
};

}  // namespace pic
