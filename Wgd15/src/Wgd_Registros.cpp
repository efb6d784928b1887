// One widget record of a WGD file in the 3710 (modelo 0) and 3715 (modelo 1) layouts.
#include <algorithm>
#include <limits>

#include "Archivos.h"
#include "Mapeo.h"

namespace wgd {

namespace {
// Indexed by widget type, each entry is the opcode of that type's record, or -1 when the type has
// no record. The opcodes other than -1 are all distinct, so the reverse search in Tipo_De_Opcode
// finds at most one type.
constexpr int32_t kOpcodes[29] = {-1, 1, 3, -1, 5, 9, -1, 11, 12, 0, -1, -1, 15, 6, 14,
                                  -1, -1, -1, 18, -1, -1, -1, -1, -1, -1, 25, 26, -1, 28};
// Largest colour each layout can hold: 3710 packs colours into 4-bit nibbles (0..15); 3715 gives
// them a byte or a word, but still allows only up to 31.
constexpr int64_t kColorMax3710 = 15, kColorMax3715 = 31;
}  // namespace

// A type outside 0..28 gets -1, the same answer as a type without a record.
int32_t Opcode_De_Tipo(int32_t tipo) { return (tipo >= 0 && tipo < 29) ? kOpcodes[tipo] : -1; }

// Linear search for the type whose opcode matches; -1 when no type uses it.
int32_t Tipo_De_Opcode(int32_t opcode) {
  for (int32_t t = 0; t < 29; ++t)
    if (kOpcodes[t] == opcode) return t;
  return -1;
}

// Out-of-range values set desborde but are still written as their low 8 bits, e.g. 300 writes 44
// and flags an overflow.
void Escritor_WGD::Byte(int64_t v) {
  if (v < 0 || v > 255) desborde = true;
  flujo.Escribe_Byte(static_cast<int>(v & 0xFF));
}

// Accepts the signed 16-bit range, so -1 writes 0xFFFF with no overflow; 70000 sets desborde and
// writes 4464.
void Escritor_WGD::Palabra(int64_t v) {
  if (v < -32768 || v > 32767) desborde = true;
  flujo.Escribe_Palabra(static_cast<int>(v & 0xFFFF));
}

// Packs two 4-bit values into one byte, high then low: alto 3, bajo 10 writes 0x3A (58).
void Escritor_WGD::Nibbles(int64_t alto, int64_t bajo) {
  if (alto < 0 || alto > 15 || bajo < 0 || bajo > 15) desborde = true;
  flujo.Escribe_Byte(static_cast<int>(((alto & 0xF) << 4) | (bajo & 0xF)));
}

// Checks the colour against the current layout's limit, then returns the mapped value for the
// caller to write.
int64_t Escritor_WGD::Color(int64_t c) {
  if (c < 0 || c > (modelo_ == 0 ? kColorMax3710 : kColorMax3715)) desborde = true;
  return Cambia_Color_7_8(static_cast<int32_t>(c & 0xFF));
}

void Escritor_WGD::Color_Byte(int64_t c) { Byte(Color(c)); }

void Escritor_WGD::Color_Palabra(int64_t c) { Palabra(Color(c)); }

// An explicit text number wins; only a 0 number falls back to the number that Numero_Inicial
// derives from the text.
void Escritor_WGD::Numero_Texto(int32_t numero, const std::string& texto) {
  Byte(numero != 0 ? numero : Numero_Inicial(texto));
}

// A fixed 16-character field: longer names are cut to 16 and flagged, and shorter ones are padded
// with spaces.
void Escritor_WGD::Texto(const std::string& t) {
  if (t.size() > 16) desborde = true;
  flujo.Escribe_Cadena_Hex(Rellena_Texto(t.substr(0, 16), 16, ' '));
}

// A type without an opcode writes no bytes and only counts in sin_registro. Every other record
// starts with opcode, identifier, flags, frame/colour and box, followed by a body that depends on
// the type and the layout.
void Escritor_WGD::Escribe_Widget(const Objeto_Widget& o, int32_t ox, int32_t oy) {
  const int32_t opcode = Opcode_De_Tipo(o.tipo);
  if (opcode < 0) {
    ++sin_registro;
    return;
  }
  const bool m15 = modelo_ == 1;
  const int32_t t = o.tipo;
  Byte(opcode);
  Byte(o.id);
  const bool tabstop = t == T_VALOR || t == T_RADIO || t == T_MESTATICO3 || t == T_MESTATICO_IMAGEN;
  // The tab-stop bit comes from the widget kind, not from the stored flags: it is forced on for
  // four kinds and cleared for all others.
  Byte((o.flags & 0xFF & ~FL_TABSTOP) | (tabstop ? FL_TABSTOP : 0));
  // 3715 gives the colour its own byte plus three zero bytes; 3710 shares one byte between frame
  // (high nibble) and colour (low nibble), which is why its colours stop at 15.
  if (m15) {
    Nibbles(o.marco, 0);
    Color_Byte(o.color);
    Byte(0), Byte(0), Byte(0);
  } else {
    Nibbles(o.marco, Color(o.color));
  }
  // The window's own box is ignored: it is always written at 0,0 with size 640 x 432.
  if (t == T_VENTANA) {
    Palabra(0), Palabra(0), Palabra(640), Palabra(432);
  } else {
    // Position is relative to the container origin passed in; sizes are inclusive, so x1 10 and x2
    // 19 give width 10.
    Palabra(int64_t{o.caja.x1} - ox);
    Palabra(int64_t{o.caja.y1} - oy);
    Palabra(int64_t{o.caja.x2} - o.caja.x1 + 1);
    Palabra(int64_t{o.caja.y2} - o.caja.y1 + 1);
  }
  // The byte placed before each text number: 61 when contenido is 0, otherwise 0.
  const int32_t prefijo = o.contenido == 0 ? 61 : 0;
  switch (t) {
    case T_VENTANA:
      Byte(240), Byte(0), Palabra(0);
      break;
    case T_BOTON:
    case T_BOTON_IMAGEN:
      Palabra(0), Byte(prefijo), Numero_Texto(o.num_texto_on, o.texto_on);
      Palabra(0), Byte(prefijo), Numero_Texto(o.num_texto_off, o.texto_off);
      Byte(o.contenido), Byte(o.estado);
      if (m15) {
        Byte(0), Byte(0), Color_Palabra(o.color_on), Color_Palabra(o.color_off);
      } else {
        Color_Byte(o.color_on), Color_Byte(o.color_off);
      }
      if (t == T_BOTON_IMAGEN && o.contenido == 5) Texto(o.imagen_off), Texto(o.imagen_on);
      break;
    case T_VALOR:
      Byte(o.fuente);
      if (m15) Byte(0), Color_Palabra(o.color_texto);
      else Color_Byte(o.color_texto);
      Byte(o.alineacion);
      // A Boolean: any non-zero byte, and never 0 for a value that is set.
      flujo.Escribe_Byte(o.sin_valor == 0 ? 0 : (o.sin_valor & 0xFF) != 0 ? (o.sin_valor & 0xFF) : 1);
      if (m15) Byte(0), Byte(0);
      // The format text is stored as a 32-bit word through Palabra_Formato; the reader turns it
      // back with Texto_Formato.
      flujo.Escribe_Doble_Palabra(Palabra_Formato(o.formato_def));
      Byte(o.marco_act);
      if (m15) {
        Byte(0);
        // 3715 packs both active colours into one word, text colour in the high byte and
        // background in the low byte; it is written unchecked, but each colour was range-checked
        // by Color.
        const int64_t cta = Color(o.color_texto_act), ca = Color(o.color_act);
        flujo.Escribe_Palabra(static_cast<int>((cta << 8) | ca));
      } else {
        // 3710 keeps the two active colours in one nibble byte, followed by a zero word.
        Nibbles(Color(o.color_texto_act), Color(o.color_act));
        Palabra(0);
      }
      break;
    case T_ESTATICO:
    case T_ESTATICO_IMAGEN:
      Byte(o.fuente);
      if (m15) Byte(0), Color_Palabra(o.color_texto);
      else Color_Byte(o.color_texto);
      Byte(o.contenido), Byte(o.alineacion);
      if (t == T_ESTATICO) {
        Palabra(0);
        if (m15) Palabra(0);
        Byte(prefijo), Numero_Texto(o.num_texto, o.texto);
      } else {
        if (m15) Palabra(0);
        if (o.contenido == 5) Texto(o.imagen);
      }
      break;
    case T_RADIO:
      Byte(o.marco_act);
      if (m15) Byte(0), Color_Palabra(o.color_act);
      else Color_Byte(o.color_act), Palabra(0);
      break;
    case T_TITULO:
      if (m15) Color_Palabra(o.color_sombra), Color_Palabra(o.color_texto);
      else Nibbles(Color(o.color_sombra), Color(o.color_texto));
      Nibbles(o.offset_x, o.offset_y);
      Nibbles(o.fuente, 0);
      if (!m15) Byte(0);
      Palabra(0);
      if (m15) Palabra(0);
      Byte(61), Numero_Texto(o.num_texto, o.texto);
      break;
    case T_BARRA:
      Byte(o.direccion), Byte(o.tipo_barra), Byte(o.margen_lados), Byte(o.margen);
      // Positions are written as raw 32-bit words; colours take a word in 3715 and a byte in 3710.
      for (int32_t p : o.posiciones) flujo.Escribe_Doble_Palabra(static_cast<uint32_t>(p));
      for (int32_t c : o.colores) m15 ? Color_Palabra(c) : Color_Byte(c);
      Byte(o.flags_barra), Byte(0), Byte(0), Byte(0);
      break;
    case T_MESTATICO3:
    case T_MESTATICO_IMAGEN: {
      // The list length is the number of leading non-zero numbers (or non-empty image names), at
      // most 10; the first gap ends the list.
      int32_t cuenta = 0;
      if (t == T_MESTATICO3) {
        while (cuenta < 10 && o.num_textos[cuenta] != 0) ++cuenta;
        // A number a byte cannot hold is refused: the layout would otherwise
        // write the list as empty and every entry would be lost.
        for (int32_t i = 0; i < cuenta; ++i)
          if (o.num_textos[i] < 1 || o.num_textos[i] > 255) desborde = true;
      } else {
        while (cuenta < 10 && !o.imagenes[cuenta].empty()) ++cuenta;
      }
      // An initial state outside the list falls back to 0: estado_inicial 4 with cuenta 3 writes
      // 0.
      const int32_t inicial = (o.estado_inicial >= 0 && o.estado_inicial < cuenta) ? o.estado_inicial : 0;
      Byte(o.fuente);
      if (m15) Byte(0), Color_Palabra(o.color_texto);
      else Color_Byte(o.color_texto);
      Byte(o.contenido), Byte(o.alineacion);
      // Zero padding: six words in 3715, five in 3710.
      for (int i = 0; i < (m15 ? 6 : 5); ++i) Palabra(0);
      Byte(0), Byte(inicial), Byte(o.marco_act);
      if (m15) Byte(0), Color_Palabra(o.color_act), Color_Palabra(o.color_texto_act);
      else Color_Byte(o.color_act), Color_Byte(o.color_texto_act);
      Byte(1), Byte(0);
      if (m15) Byte(0);
      Byte(cuenta);
      for (int32_t i = 0; i < cuenta; ++i) {
        if (t == T_MESTATICO3) Byte(prefijo), Byte(o.num_textos[i]);
        else Texto(o.imagenes[i]);
      }
      break;
    }
    default:
      break;
  }
}

namespace {

int32_t Color_Leido(int32_t c) { return Cambia_Color_7_8(c); }

// The byte of a colour stored in a byte or a word of the 3715 layout.
int32_t Color_Palabra_Leida(px15::Flujo_Pantalla& f) { return Color_Leido(static_cast<uint16_t>(f.Lee_Palabra())); }

// A byte inside a record: the data ending there cut the record.
int32_t Byte_Leido(px15::Flujo_Pantalla& f) {
  const int32_t b = f.Lee_Byte();
  // A negative result means the data ran out; the stream is marked corrupt so Lee_Widget returns
  // -3 at its end, and the field gets 0.
  if (b < 0) f.Marca_Corrupto();
  return std::max<int32_t>(b, 0);
}

// The opcode has already been consumed; this skips the header byte and two words, then reads
// entries of identifier, one skipped byte and help number.
void Lee_Tabla_Ayuda(px15::Flujo_Pantalla& f, Documento_WGD& doc) {
  f.Lee_Byte();
  f.Lee_Palabra();
  f.Lee_Palabra();
  for (;;) {
    // Identifier 0, help number 0 or the end of the data ends the table.
    const int32_t id = f.Lee_Byte();
    if (id <= 0) return;
    f.Lee_Byte();
    const int32_t numero = f.Lee_Byte();
    // A help number of 0, or data cut short mid-entry, ends the table without assigning.
    if (numero <= 0 || f.Corrupto()) return;
    doc.Asigna_Ayuda_Widget(id, numero);
  }
}

}  // namespace

// Returns the type read, 0 after a help table, -1 at a clean end, -2 for an unknown opcode and -3
// for a record cut short. Box coordinates are made absolute by adding ox and oy.
int32_t Lee_Widget(Objeto_Widget& o, px15::Flujo_Pantalla& f, int16_t modelo, int32_t ox, int32_t oy,
                   Documento_WGD& doc) {
  const bool m15 = modelo == 1;
  const int32_t opcode = f.Lee_Byte();
  // The data ending after the first character of the opcode cut a record.
  if (opcode < 0) return f.Corrupto() ? -3 : -1;
  const int32_t t = Tipo_De_Opcode(opcode);
  // Only the opcode byte has been consumed; the caller treats -2 as the end of usable data.
  if (t < 0) return -2;
  if (t == T_TABLA_AYUDA) {
    Lee_Tabla_Ayuda(f, doc);
    return f.Corrupto() ? -3 : 0;
  }
  // Defaults come first, so fields the record does not carry keep their default values.
  Widget_Defecto(o, t, doc.numero_pagina, false);
  o.id = Byte_Leido(f);
  // The end-of-group and end-of-window records hold only an identifier and one word.
  if (t == T_FIN_RADIO || t == T_FIN_VENTANA) {
    f.Lee_Palabra();
    return f.Corrupto() ? -3 : t;
  }
  o.flags = Byte_Leido(f);
  const int32_t mc = Byte_Leido(f);
  o.marco = mc >> 4;
  if (m15) {
    o.color = Color_Leido(Byte_Leido(f));
    Byte_Leido(f), Byte_Leido(f), Byte_Leido(f);
  } else {
    o.color = Color_Leido(mc & 0xF);
  }
  const int64_t x = f.Lee_Palabra(), y = f.Lee_Palabra(), w = f.Lee_Palabra(), h = f.Lee_Palabra();
  // The sums are done in 64 bits so they cannot overflow before Sat32: x 5, ox 100, w 10 gives x1
  // 105 and x2 114.
  const int64_t x1 = x + ox, y1 = y + oy;
  o.caja = {Sat32(x1), Sat32(y1), Sat32(x1 + w - 1), Sat32(y1 + h - 1)};

  auto color_byte = [&] { return Color_Leido(Byte_Leido(f)); };
  // A colour field is a word in 3715 and a byte in 3710.
  auto color_campo = [&] { return m15 ? Color_Palabra_Leida(f) : color_byte(); };
  switch (t) {
    case T_VENTANA:
      Byte_Leido(f), Byte_Leido(f), f.Lee_Palabra();
      break;
    case T_BOTON:
    case T_BOTON_IMAGEN:
      f.Lee_Palabra(), Byte_Leido(f);
      o.num_texto_on = Byte_Leido(f);
      f.Lee_Palabra(), Byte_Leido(f);
      o.num_texto_off = Byte_Leido(f);
      o.contenido = Byte_Leido(f);
      o.estado = Byte_Leido(f);
      if (m15) Byte_Leido(f), Byte_Leido(f);
      o.color_on = color_campo();
      o.color_off = color_campo();
      if (t == T_BOTON_IMAGEN) {
        o.imagen_off = f.Lee_Cadena_Hex(16);
        o.imagen_on = f.Lee_Cadena_Hex(16);
      }
      break;
    case T_VALOR:
      o.fuente = Byte_Leido(f);
      if (m15) Byte_Leido(f);
      o.color_texto = color_campo();
      o.alineacion = Byte_Leido(f);
      // Kept as the raw byte; the writer turns any non-zero value back into a non-zero byte.
      o.sin_valor = Byte_Leido(f);
      if (m15) Byte_Leido(f), Byte_Leido(f);
      o.formato = f.Lee_Doble_Palabra();
      o.formato_def = Texto_Formato(o.formato);
      o.marco_act = Byte_Leido(f);
      if (m15) {
        Byte_Leido(f);
        // High byte is the active text colour, low byte the active background, matching how the
        // writer packs them.
        const uint16_t c = static_cast<uint16_t>(f.Lee_Palabra());
        o.color_texto_act = Color_Leido(c >> 8);
        o.color_act = Color_Leido(c & 0xFF);
      } else {
        const int32_t c = Byte_Leido(f);
        o.color_texto_act = Color_Leido(c >> 4);
        o.color_act = Color_Leido(c & 0xF);
        f.Lee_Palabra();
      }
      break;
    case T_ESTATICO:
    case T_ESTATICO_IMAGEN:
      o.fuente = Byte_Leido(f);
      if (m15) Byte_Leido(f);
      o.color_texto = color_campo();
      o.contenido = Byte_Leido(f);
      o.alineacion = Byte_Leido(f);
      if (t == T_ESTATICO) {
        f.Lee_Palabra();
        if (m15) f.Lee_Palabra();
        Byte_Leido(f);
        o.num_texto = Byte_Leido(f);
      } else {
        if (m15) f.Lee_Palabra();
        o.imagen = f.Lee_Cadena_Hex(16);
      }
      break;
    case T_RADIO:
      o.marco_act = Byte_Leido(f);
      if (m15) {
        Byte_Leido(f);
        o.color_act = Color_Palabra_Leida(f);
      } else {
        o.color_act = color_byte();
        f.Lee_Palabra();
      }
      break;
    case T_TITULO: {
      if (m15) {
        o.color_sombra = Color_Palabra_Leida(f);
        o.color_texto = Color_Palabra_Leida(f);
      } else {
        const int32_t c = Byte_Leido(f);
        o.color_sombra = Color_Leido(c >> 4);
        o.color_texto = Color_Leido(c & 0xF);
      }
      const int32_t off = Byte_Leido(f);
      o.offset_x = off >> 4;
      o.offset_y = off & 0xF;
      o.fuente = Byte_Leido(f) >> 4;
      if (!m15) Byte_Leido(f);
      f.Lee_Palabra();
      if (m15) f.Lee_Palabra();
      Byte_Leido(f);
      o.num_texto = Byte_Leido(f);
      break;
    }
    case T_BARRA:
      o.direccion = Byte_Leido(f);
      o.tipo_barra = Byte_Leido(f);
      o.margen_lados = Byte_Leido(f);
      o.margen = Byte_Leido(f);
      for (auto& p : o.posiciones) p = static_cast<int32_t>(f.Lee_Doble_Palabra());
      for (auto& c : o.colores) c = color_campo();
      o.flags_barra = static_cast<uint8_t>(Byte_Leido(f));
      Byte_Leido(f), Byte_Leido(f), Byte_Leido(f);
      break;
    case T_MESTATICO3:
    case T_MESTATICO_IMAGEN: {
      o.fuente = Byte_Leido(f);
      if (m15) Byte_Leido(f);
      o.color_texto = color_campo();
      o.contenido = Byte_Leido(f);
      o.alineacion = Byte_Leido(f);
      if (m15) f.Lee_Palabra();
      f.Lee_Doble_Palabra(), f.Lee_Doble_Palabra();
      o.estado_inicial = static_cast<int32_t>(f.Lee_Doble_Palabra());
      o.marco_act = Byte_Leido(f);
      if (m15) Byte_Leido(f);
      o.color_act = color_campo();
      o.color_texto_act = color_campo();
      Byte_Leido(f);
      if (m15) Byte_Leido(f);
      // The count is read as unsigned, so it is 0..65535 and never negative.
      const int32_t cuenta = static_cast<uint16_t>(f.Lee_Palabra());
      // The list is what the record holds: without entries it is empty, not
      // the one text of a new widget (which would be written back as a list).
      if (t == T_MESTATICO3) o.num_textos.fill(0);
      // At most 10 entries are kept; the rest are read and dropped.
      for (int32_t i = 0; i < cuenta && !f.Corrupto(); ++i) {
        if (t == T_MESTATICO3) {
          Byte_Leido(f);
          const int32_t n = Byte_Leido(f);
          // Entries beyond the tenth are still consumed, so the stream stays aligned on the next
          // record.
          if (i < 10) o.num_textos[i] = n;
        } else {
          std::string s = f.Lee_Cadena_Hex(16);
          if (i < 10) o.imagenes[i] = std::move(s);
        }
      }
      break;
    }
    default:
      break;
  }
  // Any short read inside the record returns -3 and skips Completa_Objeto_Widget; widgets read
  // earlier are kept by the caller.
  if (f.Corrupto()) return -3;
  Completa_Objeto_Widget(o);
  return t;
}

}  // namespace wgd
