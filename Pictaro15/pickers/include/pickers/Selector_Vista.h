// The pickers that list the files of one folder with a drawn preview of each,
// three per row and two rows at a time, without their window: the list of
// entries, the six slots and their captions, the selection and its frame, the
// top row of the scroll bar, the name box as the picker shows it, the keys,
// the wheel and the folder change. What differs between the pickers (which
// files are listed and as what, the preview, the caption, what the name box
// does) is supplied by the picker through the virtual members.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pickers/Ranura.h"

namespace pic {

class Selector_Vista {
 public:
  static constexpr int32_t kRanuras = 6;
  static constexpr int32_t kColumnas = 3;

  virtual ~Selector_Vista() = default;

  // Members the caller sets before loading. The four Booleans go back to
  // false when the dialog unloads (Descarga); Ruta_Actual stays.
  std::filesystem::path Ruta_Actual;
  bool Is_STATIC = false;
  bool Is_PICTARO = false;  // accepted, never read
  bool Permite_Seleccion_Ruta = false;
  bool Nombre_Debe_Existir = false;

  // The entries listed (0-based) and the index of the last one (-1: none).
  const std::vector<std::u16string>& Lista() const { return lista_; }
  int32_t Ultimo() const { return static_cast<int32_t>(lista_.size()) - 1; }
  // The selected entry, -1 for none.
  int32_t Seleccion() const { return seleccion_; }
  // The scroll bar: value (top row), maximum, enabled.
  int32_t Primera() const { return primera_; }
  int32_t Maximo() const { return maximo_; }
  bool Barra_Habilitada() const { return barra_; }

  // Slot k (0..5): its raster and tag, whether it is shown, its caption.
  Ranura& Hueco(int32_t k) { return ranuras_[static_cast<size_t>(k)]; }
  const Ranura& Hueco(int32_t k) const { return ranuras_[static_cast<size_t>(k)]; }
  bool Hueco_Visible(int32_t k) const { return visibles_[static_cast<size_t>(k)]; }
  const std::u16string& Leyenda(int32_t k) const { return leyendas_[static_cast<size_t>(k)]; }
  // The frame around the selected slot: shown, and the slot it surrounds.
  bool Marco_Visible() const { return marco_; }
  int32_t Marco_Hueco() const { return marco_hueco_; }
  bool Aceptar_Habilitado() const { return aceptar_; }
  // The name box.
  const std::u16string& Nombre() const { return nombre_; }
  // Whether the last listing ended on an error of the folder.
  bool Listado_Fallido() const { return fallido_; }
  // How many previews were drawn since loading (for measuring).
  int64_t Previews() const { return previews_; }

  // Loading steps after the captions: the result and the selection emptied,
  // the Listing and, when it did not fail, its closing step. False when the
  // folder could not be read to its end (the wheel is then not served).
  bool Carga();
  // The folder listed again after a change of Ruta_Actual.
  void Lista_De_Nuevo();
  // Unloading: the four Booleans false.
  void Descarga();

  // The name box's text changed (typed, pasted, preset or written by the
  // picker): the picker's typing rule.
  void Pon_Nombre(std::u16string_view texto);
  // The scroll bar moved to `fila` (clamped to 0..Maximo): the six slots
  // drawn again, the frame shown when the selection is among them.
  void Pon_Primera(int32_t fila);
  // One wheel step: Arriba one row up, else down; nothing while the bar is
  // disabled or at its end.
  void ScrollRueda(bool Arriba);
  // Shows the selection: scrolled into view, framed, then the picker's rule
  // for accept and the name box (`escribe`: the name box is updated).
  void Selecciona(bool escribe);
  // Key codes of the preview area (Left 37, Up 38, Right 39, Down 40,
  // Page Up 33, Page Down 34, Home 36, End 35): only while an entry is
  // selected; the selection moves by the table and is shown with the name
  // box updated, moved or not. True when the key was one of them.
  bool Tecla(int16_t codigo);
  // A click on slot k: entry top row x 3 + k selected (shown when the
  // preview area takes the focus, Foco_Area).
  void Clic_Hueco(int32_t k);
  // The preview area took the focus: with an entry selected, it is shown
  // with the name box updated.
  void Foco_Area();

 protected:
  // Whether a file name (as the folder holds it) is listed and as what entry.
  virtual bool Entrada(const std::u16string& archivo, std::u16string& entrada) const = 0;
  // Draws entry e into the slot (cleared first by the preview).
  virtual void Dibuja(int32_t e, Ranura& ranura) = 0;
  // The caption of entry e as the listing writes it, and as scrolling writes it.
  virtual std::u16string Leyenda_Listado(int32_t e) const = 0;
  virtual std::u16string Leyenda_Scroll(int32_t e) const { return Leyenda_Listado(e); }
  // The listing met its first entry (index 0).
  virtual void Primera_Entrada() = 0;
  // The rule of typing: what a change of the name box's text does.
  virtual void Escribe(std::u16string_view texto) = 0;
  // Step 3 of showing the selection: accept and the name box.
  virtual void Muestra_Hueco(int32_t k, bool escribe) = 0;
  // Loading steps of the picker between clearing and the listing.
  virtual void Antes_De_Listar() {}
  // After the closing step of the loading or of a new listing.
  virtual void Despues_Del_Cierre() {}

  // For the pickers: the selection, accept, the frame and the name box as
  // the picker sets them (no typing rule runs).
  void Pon_Seleccion(int32_t s) { seleccion_ = s; }
  void Pon_Aceptar(bool a) { aceptar_ = a; }
  void Oculta_Marco() { marco_ = false; }
  void Escribe_Nombre(std::u16string_view t) { nombre_ = t; }

 private:
  void Listado();
  void Cierre();
  void Dibuja_Hueco(int32_t k, int32_t e, const std::u16string& leyenda);
  void Vacia();

  std::vector<std::u16string> lista_;
  int32_t seleccion_ = -1;
  int32_t primera_ = 0;
  int32_t maximo_ = 0;
  bool barra_ = false;
  std::array<Ranura, kRanuras> ranuras_;
  std::array<bool, kRanuras> visibles_{};
  std::array<std::u16string, kRanuras> leyendas_;
  bool marco_ = false;
  int32_t marco_hueco_ = 0;
  bool aceptar_ = true;
  std::u16string nombre_;
  bool fallido_ = false;
  int64_t previews_ = 0;
};

}  // namespace pic
