/*
 * Snapshots of the page and widget editors for undo, plus an owning widget record. The widget
 * types deep-copy the texts of a widget record with Copia_Widget and Duplica_Textos, and free them
 * with Libera_Textos. Each copy therefore owns its texts and its destructor releases them. Moves
 * and assignments go through swap.
 */
#include <utility>

#include "mainwindow/Deshacer.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

void Instantanea_PAN::Vacia(const Pagina& pagina) {
  Libera();
  Pagina_PAN = pagina;
}

void Instantanea_PAN::Libera() {
  Entidades.clear();
  Puntos_Ayuda.clear();
  Seleccion.clear();
}

void Instantanea_PAN::swap(Instantanea_PAN& o) noexcept {
  std::swap(Entidades, o.Entidades);
  std::swap(Puntos_Ayuda, o.Puntos_Ayuda);
  std::swap(Seleccion, o.Seleccion);
  // The record's bytes, comment handle included: no text is copied.
  std::swap(static_cast<Registro_Pagina_PAN&>(Pagina_PAN), static_cast<Registro_Pagina_PAN&>(o.Pagina_PAN));
  std::swap(Tope, o.Tope);
}

Instantanea_WGD::Instantanea_WGD(const Instantanea_WGD& o)
    : Widgets(o.Widgets), Seleccion(o.Seleccion), Pagina(Copia_Widget(o.Pagina)), Tope(o.Tope) {
  // Each copied record gets its texts duplicated, so freeing either snapshot leaves the other's
  // texts in place.
  for (auto& r : Widgets) Duplica_Textos(r);
}

Instantanea_WGD& Instantanea_WGD::operator=(const Instantanea_WGD& o) {
  if (this != &o) {
    // Copy and swap: the old contents end up in copia and are freed when it goes out of scope.
    Instantanea_WGD copia(o);
    swap(copia);
  }
  return *this;
}

// Starts from an empty snapshot and swaps, so the source is left empty.
Instantanea_WGD::Instantanea_WGD(Instantanea_WGD&& o) : Instantanea_WGD() { swap(o); }

Instantanea_WGD& Instantanea_WGD::operator=(Instantanea_WGD&& o) noexcept {
  // The source receives the old contents and frees them when it is destroyed.
  swap(o);
  return *this;
}

Instantanea_WGD::~Instantanea_WGD() {
  Libera();
  Libera_Textos(Pagina);
}

void Instantanea_WGD::swap(Instantanea_WGD& o) noexcept {
  std::swap(Widgets, o.Widgets);
  std::swap(Seleccion, o.Seleccion);
  std::swap(Pagina, o.Pagina);
  std::swap(Tope, o.Tope);
}

void Instantanea_WGD::Vacia(const Registro_Widget& pagina) {
  // The copy is taken before the old texts are freed, so passing this snapshot's own page still
  // works.
  Registro_Widget nueva = Copia_Widget(pagina);
  Libera();
  Libera_Textos(Pagina);
  Pagina = nueva;
}

void Instantanea_WGD::Libera() {
  for (auto& r : Widgets) Libera_Textos(r);
  Widgets.clear();
  Seleccion.clear();
}

Registro_Widget_Propio::Registro_Widget_Propio(const Registro_Widget_Propio& o) : r_(Copia_Widget(o.r_)) {}

Registro_Widget_Propio& Registro_Widget_Propio::operator=(const Registro_Widget_Propio& o) {
  if (this != &o) Copia(o.r_);
  return *this;
}

Registro_Widget_Propio::~Registro_Widget_Propio() { Libera_Textos(r_); }

void Registro_Widget_Propio::Copia(const Registro_Widget& r) {
  // Copied before freeing, so copying from this record's own contents stays valid.
  Registro_Widget nuevo = Copia_Widget(r);
  Libera_Textos(r_);
  r_ = nuevo;
}

}  // namespace pic
