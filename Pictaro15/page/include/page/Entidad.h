// Owning form of the entity record. `Registro_Entidad` is the byte layout
// shared with the page codec library; its one owning field is the system
// string `Texto`. `Entidad` adds nothing to the layout (same size, same
// offsets, so a list of them can be handed to the codec as records) and makes
// a copy of a record an independent copy of its text, and dropping a record
// free its text.
#pragma once
#include <cstring>
#include <string_view>
#include <type_traits>

#include "px15/Registros.h"
#include "sysstr.h"

namespace pic {

// Duplicates a system string (0 stays 0).
inline uint32_t duplica_texto(uint32_t h) {
  if (h == 0) return 0;
  const char16_t* p = sysstr_chars(h);
  return p ? sysstr_alloc(p, sysstr_length(h)) : 0;
}

// Makes `destino` a copy of `origen`: all bytes, and an independent copy of
// the text. The previous text of `destino` is freed. Copying a record onto
// itself changes nothing.
inline void copia_registro(Registro_Entidad& destino, const Registro_Entidad& origen) {
  if (&destino == &origen) return;
  const uint32_t nuevo = duplica_texto(origen.Texto);
  const uint32_t viejo = destino.Texto;
  std::memcpy(&destino, &origen, sizeof(Registro_Entidad));
  destino.Texto = nuevo;
  sysstr_free(viejo);
}

class Entidad : public Registro_Entidad {
 public:
  Entidad() : Registro_Entidad{} {}
  Entidad(const Registro_Entidad& r) : Registro_Entidad{} { copia_registro(*this, r); }  // NOLINT: implicit on purpose
  Entidad(const Entidad& r) : Registro_Entidad{} { copia_registro(*this, r); }
  Entidad(Entidad&& r) noexcept : Registro_Entidad(r) { r.Texto = 0; }
  Entidad& operator=(const Entidad& r) {
    copia_registro(*this, r);
    return *this;
  }
  Entidad& operator=(const Registro_Entidad& r) {
    copia_registro(*this, r);
    return *this;
  }
  Entidad& operator=(Entidad&& r) noexcept {
    if (this != &r) {
      sysstr_free(Texto);
      std::memcpy(static_cast<Registro_Entidad*>(this), static_cast<const Registro_Entidad*>(&r),
                  sizeof(Registro_Entidad));
      r.Texto = 0;
    }
    return *this;
  }
  ~Entidad() { sysstr_free(Texto); }

  // Replaces the text (the record takes a copy).
  void pon_texto(std::u16string_view t) {
    sysstr_free(Texto);
    Texto = sysstr_alloc(t.data(), static_cast<uint32_t>(t.size()));
  }
};

static_assert(sizeof(Entidad) == sizeof(Registro_Entidad));
static_assert(std::is_standard_layout_v<Entidad>);

// Owning form of the page record (its comment is a system string).
class Pagina : public Registro_Pagina_PAN {
 public:
  Pagina() : Registro_Pagina_PAN{} {}
  Pagina(const Pagina& p) : Registro_Pagina_PAN(p) { Comentario = duplica_texto(p.Comentario); }
  Pagina& operator=(const Pagina& p) {
    if (this != &p) {
      const uint32_t nuevo = duplica_texto(p.Comentario);
      sysstr_free(Comentario);
      static_cast<Registro_Pagina_PAN&>(*this) = p;
      Comentario = nuevo;
    }
    return *this;
  }
  ~Pagina() { sysstr_free(Comentario); }
  void pon_comentario(std::u16string_view t) {
    sysstr_free(Comentario);
    Comentario = sysstr_alloc(t.data(), static_cast<uint32_t>(t.size()));
  }
};

static_assert(sizeof(Pagina) == sizeof(Registro_Pagina_PAN));

}  // namespace pic
