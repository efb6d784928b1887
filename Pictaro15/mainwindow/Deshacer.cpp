// Undo and redo: the stack moves are the same for both modes; taking and
// restoring a snapshot differ.
#include "mainwindow/Aplicacion.h"
#include "render/Dibujo.h"

namespace pic {

namespace {

// slot i <- slot i - 1; slot 0 receives the old slot 4.
template <typename T>
void Rota_Arriba(std::array<T, kNivelesDeshacer>& p) {
  for (int i = kNivelesDeshacer - 1; i > 0; --i) swap(p[i], p[i - 1]);
}

// slot i <- slot i + 1; slot 4 receives the old slot 0.
template <typename T>
void Rota_Abajo(std::array<T, kNivelesDeshacer>& p) {
  for (int i = 0; i + 1 < kNivelesDeshacer; ++i) swap(p[i], p[i + 1]);
}

// The stack moves of both modes. `vacia_base(s)`: empty lists and the page
// record of the last reset; `toma(s)`: the current document into s.
template <typename T, typename Vacia, typename Toma>
void Guarda(Pilas<T>& p, bool Ini, bool abrir, Vacia vacia_actual, Toma toma) {
  // A reset: every undo slot becomes an empty floor and every redo slot is freed, so neither undo
  // nor redo finds anything.
  if (Ini) {
    for (int i = 0; i < kNivelesDeshacer; ++i) {
      vacia_actual(p.Deshacer[i]);
      p.Deshacer[i].Tope = true;
      p.Rehacer[i].Libera();
      p.Rehacer[i].Tope = true;
    }
    // The opened document fills slot 0 but keeps Tope, so Deshace refuses to go below it.
    if (abrir) toma(p.Deshacer[0]);
    return;
  }
  Rota_Arriba(p.Deshacer);  // the oldest state is dropped into slot 0 and replaced
  // Example with slots A,B,C,D,E, A newest: the rotation gives E,A,B,C,D and this step N,A,B,C,D,
  // so E is lost.
  toma(p.Deshacer[0]);
  p.Deshacer[0].Tope = false;
  // A new edit drops what was undone: slot 4, which Rehace reads first, becomes a floor.
  for (int i = 1; i < kNivelesDeshacer; ++i) {
    p.Rehacer[i].Libera();
    p.Rehacer[i].Tope = true;
  }
}

template <typename T, typename Vacia>
bool Deshace(Pilas<T>& p, Vacia vacia_base) {
  auto& u = p.Deshacer;
  auto& r = p.Rehacer;
  if (u[0].Tope) return false;  // nothing older is kept
  // After the redo slots shift down, the current state u[0] is swapped onto the redo top at slot
  // 4.
  Rota_Abajo(r);
  swap(r[kNivelesDeshacer - 1], u[0]);
  const bool tope_ultimo = u[kNivelesDeshacer - 1].Tope;
  // Example: N,A,B,C,D becomes A,B,C,D and an emptied slot 4, with N on top of redo; A, the old
  // slot 1, is the state restored.
  Rota_Abajo(u);
  // The old oldest state, now in slot 3, becomes the floor, since nothing older is kept after the
  // shift.
  u[kNivelesDeshacer - 2].Tope = true;
  vacia_base(u[kNivelesDeshacer - 1]);
  u[kNivelesDeshacer - 1].Tope = tope_ultimo;
  return true;
}

template <typename T>
bool Rehace(Pilas<T>& p) {
  auto& u = p.Deshacer;
  auto& r = p.Rehacer;
  if (r[kNivelesDeshacer - 1].Tope) return false;  // nothing undone
  // The reverse of Deshace: the redo top returns to undo slot 0, and the slot the undo rotation
  // carried there passes into redo, ends in redo slot 0 after its rotation, and is freed.
  Rota_Arriba(u);
  swap(u[0], r[kNivelesDeshacer - 1]);
  Rota_Arriba(r);
  r[0].Libera();
  r[0].Tope = true;
  return true;
}

}  // namespace

void Aplicacion::Habilita_Deshacer(bool h) {
  deshacer_habilitado_ = h;
  controles_->Estado_Deshacer(h);
}

void Aplicacion::Habilita_Rehacer(bool h) {
  rehacer_habilitado_ = h;
  controles_->Estado_Rehacer(h);
}

void Aplicacion::Toma_Instantanea(Instantanea_PAN& s) const {
  // Entities are copied into a local and swapped in last, so the previous entities of s leave with
  // the local on return.
  auto entidades = modelo.Lista_Entidades;
  s.Puntos_Ayuda = modelo.Puntos_Ayuda;
  s.Seleccion = modelo.Seleccion_Entidades;
  s.Pagina_PAN = modelo.Registro_Pagina_PAN;
  std::swap(s.Entidades, entidades);
}

void Aplicacion::Toma_Instantanea(Instantanea_WGD& s) const {
  Instantanea_WGD copia;
  copia.Widgets = widgets.Lista_Widgets;
  // Records hold their texts by handle; each copy gets its own texts, so the snapshot shares none
  // with the live page.
  for (auto& r : copia.Widgets) Duplica_Textos(r);
  copia.Seleccion = widgets.Seleccion_Widgets;
  copia.Pagina = Copia_Widget(widgets.Registro_Pagina_WGD);
  // Tope belongs to the stack slot, not to the document, so it is carried over the swap.
  copia.Tope = s.Tope;
  s.swap(copia);
}

void Aplicacion::Restaura(const Instantanea_PAN& s) {
  auto entidades = s.Entidades;
  auto puntos = s.Puntos_Ayuda;
  auto seleccion = s.Seleccion;
  modelo.Registro_Pagina_PAN = s.Pagina_PAN;
  std::swap(modelo.Lista_Entidades, entidades);
  std::swap(modelo.Puntos_Ayuda, puntos);
  std::swap(modelo.Seleccion_Entidades, seleccion);
  Dibuja_Pantalla(ctx_, Lienzo_Activo(), false);
  int16_t tipo = 0;
  propiedades_->Gestiona_Propiedades_PAN(tipo);
}

void Aplicacion::Restaura(const Instantanea_WGD& s) {
  // Working on a copy keeps the snapshot in the stack intact for further undo or redo.
  Instantanea_WGD copia(s);
  widgets.Vacia_Lista();
  std::swap(widgets.Lista_Widgets, copia.Widgets);
  std::swap(widgets.Seleccion_Widgets, copia.Seleccion);
  std::swap(widgets.Registro_Pagina_WGD, copia.Pagina);  // the old record's texts go with `copia`
  // One ID label per restored widget; the template then gets the first free ID, as after
  // Borra_Todo.
  controles_->Etiquetas_ID(widgets.Lista_Widgets.count());
  widgets.Plantilla_Widget.ID = Siguiente_ID_Libre(widgets);
  if (widgets.Plantilla_Widget.Tipo == W_BOTON) widgets.Plantilla_Widget.Padre = Mayor_ID_Caja_Botones(widgets);
  modelo_widgets_->Dibuja_WGD(0);
  edicion_widgets_->Gestiona_Propiedades_WGT();
}

void Aplicacion::Guarda_Deshacer(bool Ini, bool abrir) {
  if (Modo_Widgets()) {
    // The page record at a reset is the base from which Deshacer_cambio later fills each emptied
    // undo slot.
    if (Ini) Pagina_Inicial_WGD.Copia(widgets.Registro_Pagina_WGD);
    const Registro_Widget& pagina = widgets.Registro_Pagina_WGD;
    Guarda(
        pilas_wgd_, Ini, abrir, [&](Instantanea_WGD& s) { s.Vacia(pagina); },
        [&](Instantanea_WGD& s) { Toma_Instantanea(s); });
  } else {
    if (Ini) Pagina_Inicial_PAN = modelo.Registro_Pagina_PAN;
    const Pagina& pagina = modelo.Registro_Pagina_PAN;
    Guarda(
        pilas_pan_, Ini, abrir, [&](Instantanea_PAN& s) { s.Vacia(pagina); },
        [&](Instantanea_PAN& s) { Toma_Instantanea(s); });
  }
  // Any save disables redo: a reset frees the redo slots and a new edit makes redo slot 4 a floor.
  Habilita_Rehacer(false);
  // Undo is offered after an edit but not after a reset, even one that opened a document.
  Habilita_Deshacer(!Ini);
}

void Aplicacion::Deshacer_cambio() {
  bool hecho;
  if (Modo_Widgets()) {
    hecho = Deshace(pilas_wgd_, [&](Instantanea_WGD& s) { s.Vacia(Pagina_Inicial_WGD.get()); });
    if (!hecho) return;
    // Undo stays available while the restored slot is not the floor.
    Habilita_Deshacer(!pilas_wgd_.Deshacer[0].Tope);
    Restaura(pilas_wgd_.Deshacer[0]);
  } else {
    hecho = Deshace(pilas_pan_, [&](Instantanea_PAN& s) { s.Vacia(Pagina_Inicial_PAN); });
    if (!hecho) return;
    Habilita_Deshacer(!pilas_pan_.Deshacer[0].Tope);
    Restaura(pilas_pan_.Deshacer[0]);
  }
  Habilita_Rehacer(true);
  // What is on screen is no longer what was saved.
  Documento_Guardado(false);
  controles_->Actualiza_Menus(Lienzo_Activo());
}

void Aplicacion::Rehacer_cambio() {
  if (Modo_Widgets()) {
    if (!Rehace(pilas_wgd_)) return;
    // Redo stays available while the redo top still holds a state.
    Habilita_Rehacer(!pilas_wgd_.Rehacer[kNivelesDeshacer - 1].Tope);
    Habilita_Deshacer(true);
    Restaura(pilas_wgd_.Deshacer[0]);
  } else {
    if (!Rehace(pilas_pan_)) return;
    Habilita_Rehacer(!pilas_pan_.Rehacer[kNivelesDeshacer - 1].Tope);
    Habilita_Deshacer(true);
    Restaura(pilas_pan_.Deshacer[0]);
  }
  Documento_Guardado(false);
  controles_->Actualiza_Menus(Lienzo_Activo());
}

void Aplicacion::Libera_Deshacer() {
  for (int i = 0; i < kNivelesDeshacer; ++i) {
    for (auto* s : {&pilas_pan_.Deshacer[i], &pilas_pan_.Rehacer[i]}) {
      // The stacks of both modes are emptied with blank page records, whatever mode is active.
      s->Vacia(Pagina());
      s->Tope = true;
    }
    for (auto* s : {&pilas_wgd_.Deshacer[i], &pilas_wgd_.Rehacer[i]}) {
      s->Vacia(Registro_Widget{});
      s->Tope = true;
    }
  }
  Pagina_Inicial_PAN = Pagina();
  Pagina_Inicial_WGD.Copia(Registro_Widget{});
  Habilita_Deshacer(false);
  Habilita_Rehacer(false);
}

}  // namespace pic
