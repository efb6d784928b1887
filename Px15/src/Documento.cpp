/*
 * Maps entity classes to figure rows and back, builds entities by giving their figure a type and
 * then their attributes, decides which entities may become records, resets a document, hands out
 * entity ids and converts colors between palette indices and packed values. Crea_Entidad ties the
 * row table to the figure variant, and Da_Registro reads that variant back, so an entity's Clase
 * and the alternative held in Fig must agree.
 */
#include "px15/Documento.h"

#include "PaletaCNC.h"

namespace px15 {

Atributos_Entidad Atributos_Defecto() { return Atributos_Entidad{}; }

// Any class without a row of its own, unknown values included, falls back to the Punto row.
int Fila_De_Clase(int32_t clase) {
  switch (clase) {
    case Clase::Linea: return Fila::Linea;
    case Clase::Circulo: return Fila::Circulo;
    case Clase::Rectangulo: return Fila::Rectangulo;
    case Clase::Polilinea: return Fila::Polilinea;
    case Clase::Texto: return Fila::Texto;
    case Clase::Referencia: return Fila::Referencia;
    case Clase::Arco: return Fila::Arco;
    case Clase::Llamada: return Fila::Llamada;
    default: return Fila::Punto;
  }
}

// Only Circulo and Rectangulo need translating; every other row number is returned unchanged as
// the class value.
int32_t Clase_De_Fila(int fila) {
  switch (fila) {
    case Fila::Circulo: return Clase::Circulo;
    case Fila::Rectangulo: return Clase::Rectangulo;
    default: return fila;
  }
}

void Asigna_Atributos(Entidad_Pantalla& e, const Atributos_Entidad& a) {
  e.Atributos = a;
  auto& at = e.Atributos;
  auto patron = [&](bool si) {
    at.Propiedades = static_cast<uint8_t>(si ? (at.Propiedades | Bit_Patron) : (at.Propiedades & ~Bit_Patron));
  };
  // The fill flag and pattern bit are forced by class after the copy, so the caller's values for
  // them are kept only where a case leaves them alone (fill for Circulo, Rectangulo and
  // Polilinea).
  switch (e.Clase) {
    case Clase::Linea: at.Relleno = false; patron(true); break;
    case Clase::Circulo: patron(false); break;
    case Clase::Rectangulo: patron(true); break;
    case Clase::Polilinea: patron(true); break;
    case Clase::Texto:
      at.Relleno = false;
      patron(false);
      // get_if leaves the size untouched if the figure holds some other alternative.
      if (auto* t = std::get_if<Fig_Texto>(&e.Fig)) t->tamano = at.Tamano;
      break;
    case Clase::Referencia:
      at.Relleno = false;
      patron(false);
      if (auto* r = std::get_if<Fig_Referencia>(&e.Fig)) r->tamano = at.Tamano;
      break;
    default: at.Relleno = false; patron(false); break;
  }
}

void Crea_Entidad(Entidad_Pantalla& e, int32_t clase, const Atributos_Entidad& a) {
  // Clase must be set before Asigna_Atributos, which switches on it and writes into the figure
  // created on the next line.
  e.Clase = clase;
  Asigna_Tipo(e.Fig, Fila_De_Clase(clase));
  Asigna_Atributos(e, a);
}

bool Da_Registro(const Entidad_Pantalla& e, bool en_simbolo) {
  // Outside a symbol, a rectangle with any corner coordinate beyond ±15000 is rejected; std::get
  // throws if a Rectangulo entity does not hold Fig_Rectangulo.
  if (e.Clase == Clase::Rectangulo && !en_simbolo) {
    const auto& d = std::get<Fig_Rectangulo>(e.Fig);
    for (int32_t v : {d.p1.x, d.p1.y, d.p2.x, d.p2.y})
      if (v < -15000 || v > 15000) return false;
  }
  if (e.Clase == Clase::Arco) {
    const auto& d = std::get<Fig_Arco>(e.Fig);
    // An arc whose first and last points coincide gives no record.
    if (d.primero == d.ultimo) return false;
  }
  return e.Clase >= Clase::Linea && e.Clase <= Clase::Arco;
}

void Inicia_Documento(Documento_Pantalla& d, Estado_Px15& st) {
  d.Entidades.Vacia();
  d.Atributos = Atributos_Defecto();
  d.Atributos.Propiedades = 15;
  d.Atributos.Color_Fondo = Bits6(d.Fondo_Defecto);
  st.Fondo_Actual = d.Fondo_Defecto;
  d.Siguiente_Id = 1;
  d.Siguiente_Id_Frente = -1;
  d.Nombre.clear();
  // A document that keeps its name also keeps its number.
  if (!d.Con_Nombre) d.Numero = -1;
  d.Titulo.clear();
}

int32_t Inserta_Entidad(Documento_Pantalla& d, const Entidad_Pantalla& e) {
  // Post-increment: after Inicia_Documento the first entity gets id 1, the next 2, and ids are
  // never reused.
  int32_t id = d.Siguiente_Id++;
  d.Entidades.Nuevo_Nodo(Nodo_Entidad{id, true, e});
  return id;
}

namespace {
uint32_t rgb(int i) { return px::kPaletaControl[static_cast<size_t>(i)]; }
}  // namespace

uint32_t Color_VB(int32_t indice) {
  // Values outside 0..31 pass through as raw colors, so -1 comes back as 0xFFFFFFFF.
  if (indice < 0 || indice > 31) return static_cast<uint32_t>(indice);
  return rgb(indice);
}

int32_t Color_CNC(uint32_t color) {
  // Zero maps to index 0 before the search, whatever the palette holds.
  if (color == 0) return 0;
  for (int i = 0; i < 32; ++i)
    if (rgb(i) == color) return i;
  // The first matching palette entry wins; a color matching none is returned as its own value.
  return static_cast<int32_t>(color);
}

}  // namespace px15
