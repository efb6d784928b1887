/*
 * Writes a page or symbol document to a byte stream and reads one back, with an option to write
 * the stream as C source text instead. On writing, Guarda_Pantalla opens the stream and
 * Escribe_Pantalla writes the header, then a full attribute set, then each present entity through
 * Escribe_Entidad. Each entity's attributes are written only where they differ from the previous
 * ones. On reading, Lee_Pantalla skips the comment line and reads the header, then pulls entities
 * one at a time through Lee_Siguiente_Entidad until the end byte 0. Estado_Px15 carries state
 * across these calls: the model chosen by the header, the background used for outlines, and the
 * colour flags.
 */
#include "px15/Archivo.h"

#include <cstdio>

#include "px15/Resultados.h"

namespace px15 {

namespace {

// Maps line types 0 to 4 to the word written after opcode 23. Reading maps a word back to its
// index.
constexpr int Patrones[5] = {65535, 61680, 52428, 58596, 32768};

// An operand byte: the end of the file here makes the stream corrupt.
int lee_operando(Flujo_Pantalla& s) {
  int b = s.Lee_Byte();
  if (b < 0) s.Marca_Corrupto();
  return b;
}

// Reads bytes while they are 1; returns the first other one.
int salta_unos(Flujo_Pantalla& s) {
  int b;
  do b = s.Lee_Byte();
  while (b == 1);
  return b;
}

// Each word read is discarded. This is used to step over the header's fixed boxes.
void salta_palabras(Flujo_Pantalla& s, int n) {
  for (int i = 0; i < n; ++i) s.Lee_Palabra();
}

// Colour takes one byte of two 4-bit indices in C source or in any model but 1. Otherwise it takes
// a word with one index per byte.
bool byte_de_color(const Estado_Px15& st) { return st.Fuente_C || st.Modelo_Actual != 1; }

// Symbols get a short header with only the background. Pages also get the box, pen start and
// second box that Lee_Cabecera_Pantalla reads back field by field. The background is packed twice,
// for example 3 becomes 3*16+3 = 51 as a byte or 3*256+3 = 771 as a word.
int escribe_cabecera(Documento_Pantalla& d, Flujo_Pantalla& s, Estado_Px15& st) {
  const int bg = d.Atributos.Color_Fondo;
  const bool v15 = st.Modelo_Actual == 1;
  // The byte form holds only 4-bit indices, so a wider background is refused before anything is
  // written.
  if (!v15 && bg > 15) return Res_Color_Fuera_De_Rango;
  if (d.Simbolo) {
    s.Escribe_Byte(v15 ? 137 : 101);
    s.Escribe_Byte(d.Numero);
    s.Escribe_Byte(1);
    if (v15) {
      s.Escribe_Byte(115);
      s.Escribe_Palabra(bg * 256 + bg);
    } else {
      s.Escribe_Byte(21);
      s.Escribe_Byte(bg * 16 + bg);
    }
    return 0;
  }
  s.Escribe_Byte(v15 ? 136 : 100);
  s.Escribe_Byte(d.Numero);
  s.Escribe_Byte(50);
  s.Escribe_Byte(240);
  if (v15) {
    s.Escribe_Byte(132);
    s.Escribe_Palabra(bg * 256 + bg);
  } else {
    s.Escribe_Byte(93);
    s.Escribe_Byte(bg * 16 + bg);
  }
  for (int w : {0, 0, 639, 335}) s.Escribe_Palabra(w);
  s.Escribe_Byte(30);
  s.Escribe_Palabra(0);
  s.Escribe_Palabra(0);
  s.Escribe_Byte(24);
  for (int w : {0, 0, 639, 335}) s.Escribe_Palabra(w);
  return 0;
}

bool es_contorno(int32_t clase) {
  return clase == Clase::Linea || clase == Clase::Circulo || clase == Clase::Rectangulo ||
         clase == Clase::Polilinea || clase == Clase::Arco;
}

}  // namespace

int Escribe_Atributos(const Atributos_Entidad& a_in, const Atributos_Entidad* previo, Flujo_Pantalla& s,
                      Estado_Px15& st) {
  Atributos_Entidad a = a_in;
  // The opening attribute set of C source never selects a pattern.
  if (st.Fuente_C && !previo) a.Propiedades = static_cast<uint8_t>(a.Propiedades & ~Bit_Patron);
  // With no previous set, everything is written. After that, only what changed is written.
  const bool color = !previo || previo->Color != a.Color || previo->Color_Relleno != a.Color_Relleno;
  const bool linea = !previo || previo->Tipo_Linea != a.Tipo_Linea;
  if (color && !st.Sin_Color) {
    const int c = Cambia_Gris(a.Color), r = Cambia_Gris(a.Color_Relleno);
    if (byte_de_color(st)) {
      // Sixteen colours: a larger index would be written as another colour.
      if (c > 15 || r > 15) return Res_Color_Fuera_De_Rango;
      s.Escribe_Byte(21);
      // For example, c = 2 and r = 5 give 37.
      s.Escribe_Byte((c * 16 + r) % 256);
    } else {
      s.Escribe_Byte(115);
      s.Escribe_Palabra(c * 256 + r);
    }
  }
  if (!st.Fuente_C) {
    if (linea) {
      s.Escribe_Byte(22);
      s.Escribe_Byte(a.Tipo_Linea);
    }
    return 0;
  }
  const bool patron = (a.Propiedades & Bit_Patron) != 0;
  if (linea) {
    // A nonzero line type with the pattern bit is written as its pattern word. Types 5 and above
    // get word 0.
    if (patron && a.Tipo_Linea != 0) {
      s.Escribe_Byte(23);
      s.Escribe_Palabra(a.Tipo_Linea < 5 ? Patrones[a.Tipo_Linea] : 0);
    } else {
      s.Escribe_Byte(22);
      s.Escribe_Byte(a.Tipo_Linea);
    }
  } else if (previo && (previo->Propiedades & Bit_Patron) && !patron) {
    s.Escribe_Byte(22);
    s.Escribe_Byte(0);
  }
  return 0;
}

int Escribe_Entidad(Entidad_Pantalla& e, Atributos_Entidad& previo, Punto& pluma, Flujo_Pantalla& s,
                    Estado_Px15& st) {
  Atributos_Entidad a = e.Atributos;
  bool relleno = a.Relleno;
  // The reader takes a byte 1 after a filled figure to mean an outline follows. That outline's
  // attributes supply the outline colour.
  if (relleno && a.Color != a.Color_Relleno) {
    // The filled figure in the fill colour, then its outline.
    Atributos_Entidad f = a;
    f.Color = a.Color_Relleno;
    if (int r = Escribe_Atributos(f, &previo, s, st)) return r;
    if (int r = Escribe_Figura(e.Fig, true, pluma, s)) return r;
    previo = f;
    s.Escribe_Byte(1);
    relleno = false;
  } else if (!relleno && es_contorno(e.Clase) && a.Tipo_Linea != 0) {
    // An unfilled outline with a line type carries the current background as its fill colour.
    a.Color_Relleno = Bits6(st.Fondo_Actual);
  }
  if (int r = Escribe_Atributos(a, &previo, s, st)) return r;
  if (int r = Escribe_Figura(e.Fig, relleno, pluma, s)) return r;
  // The next entity's attributes are compared with what was just written.
  previo = a;
  return 0;
}

int Escribe_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Estado_Px15& st) {
  // Fuente_C is cleared on every return path, including errors.
  struct Limpia_C {
    Estado_Px15& st;
    ~Limpia_C() { st.Fuente_C = false; }
  } limpia{st};
  st.Fuente_C = s.Fuente_C();
  if (!st.Fuente_C) {
    // The comment line is one line: line breaks of the title become blanks.
    std::string linea = "%" + d.Titulo + ",";
    for (char& c : linea)
      if (c == '\r' || c == '\n') c = ' ';
    s.Escribe_Cadena(linea);
  }
  s.Columna = 0;
  if (st.Fuente_C) {
    s.Escribe_Texto_C("const int " + std::to_string(d.Numero) + "[] = {");
  } else if (int r = escribe_cabecera(d, s, st)) {
    return r;
  }
  Atributos_Entidad previo = d.Atributos;
  Punto pluma{0, 0};
  // With no previous set, the full attribute set is written after the header.
  if (int r = Escribe_Atributos(d.Atributos, nullptr, s, st)) return r;
  for (auto& nodo : d.Entidades) {
    if (!nodo.Presente) continue;
    if (int r = Escribe_Entidad(nodo.Entidad, previo, pluma, s, st)) return r;
  }
  if (!st.Fuente_C) {
    // The pen goes back to the origin before the title and the end byte.
    Escribe_Desplazamiento({0, 0}, pluma, s);
    if (!d.Titulo.empty()) {
      s.Escribe_Byte(106);
      for (char c : d.Titulo) s.Escribe_Byte(static_cast<uint8_t>(c));
      s.Escribe_Byte(0);
    }
  }
  s.Escribe_Byte(0);
  if (st.Fuente_C) {
    s.Vacia_Bloque_C();
    s.Escribe_Texto_C(" };\r\n");
  }
  return 0;
}

int Guarda_Pantalla(Documento_Pantalla& d, Estado_Px15& st, bool fuente_c) {
  Flujo_Pantalla s;
  // C source goes to d.Nombre and the binary form goes to d.Ruta. On a failed write the stream is
  // discarded, not closed.
  if (s.Abre_Flujo(fuente_c ? d.Nombre : d.Ruta, true, fuente_c) != 0) return Res_Error_Escritura;
  if (int r = Escribe_Pantalla(d, s, st)) {
    s.Descarta();
    return r;
  }
  return s.Cierra_Flujo() == 0 ? 0 : Res_Error_Escritura;
}

// ---- reading ----

void Salta_Comentario(Flujo_Pantalla& s) {
  // The first character after line breaks is examined. If it is not '%', it is stepped back over
  // so the header reads it.
  int c = s.Salta_Saltos();
  if (c == '%')
    s.Lee_Linea_Texto(nullptr, 0);
  else
    s.Retrocede_Flujo(1);
  s.Columna = 0;
}

int Lee_Cabecera_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Punto& inicio, Estado_Px15& st) {
  // Leading 1 bytes are skipped. The opcode chooses the model, and an unknown opcode returns -1.
  int op = salta_unos(s);
  if (op == 100)
    st.Modelo_Actual = 0;
  else if (op == 136)
    st.Modelo_Actual = 1;
  else
    return -1;
  d.Numero = lee_operando(s);
  // These are the two fixed bytes escribe_cabecera writes after the number.
  s.Lee_Byte();
  s.Lee_Byte();
  inicio = {0, 0};
  int fondo = -1;
  bool resto = false;
  int b = s.Lee_Byte();
  if (b == 132 && st.Modelo_Actual == 1) {
    fondo = s.Lee_Palabra() & 0x3F;
    resto = true;
  } else if (b == 93) {
    fondo = lee_operando(s) & 0x0F;
    resto = true;
  } else if (b == 24) {
    salta_palabras(s, 4);
    salta_unos(s);
    fondo = lee_operando(s) & 0x0F;
    salta_palabras(s, 4);
    salta_unos(s);
    inicio.x = s.Lee_Palabra();
    inicio.y = s.Lee_Palabra();
    salta_unos(s);
    s.Retrocede_Flujo(2);
  } else if (b == 51) {
    fondo = lee_operando(s) & 0x0F;
  }
  // After a colour opcode come the box, the pen start and the second box, as escribe_cabecera lays
  // them out.
  if (resto) {
    salta_palabras(s, 4);
    s.Lee_Byte();
    inicio.x = s.Lee_Palabra();
    inicio.y = s.Lee_Palabra();
    s.Lee_Byte();
    salta_palabras(s, 4);
  }
  // A header without a recognised colour leaves the document background as it was.
  if (fondo >= 0) {
    d.Atributos.Color_Fondo = Bits6(fondo);
    st.Fondo_Actual = fondo;
  }
  return 0;
}

int Lee_Cabecera_Simbolo(Documento_Pantalla* d, Flujo_Pantalla& s, Estado_Px15& st) {
  int op = s.Lee_Byte();
  int numero = lee_operando(s);
  if (d) d->Numero = numero;
  if (op == 101)
    st.Modelo_Actual = 0;
  else if (op == 137)
    st.Modelo_Actual = 1;
  else
    return -1;
  // With no document, only the opcode and number are consumed.
  if (!d) return 0;
  int b = s.Lee_Byte();
  // The background block is optional. Without the byte 1 and a colour opcode, the stream is
  // stepped back and 0 is returned.
  if (b != 1) {
    s.Retrocede_Flujo(2);
    return 0;
  }
  b = s.Lee_Byte();
  int fondo;
  if (b == 21)
    fondo = lee_operando(s) & 0x0F;
  else if (b == 115)
    fondo = s.Lee_Palabra() & 0x3F;
  else {
    s.Retrocede_Flujo(2);
    return 0;
  }
  d->Atributos.Color_Fondo = Bits6(fondo);
  st.Fondo_Actual = fondo;
  return 0;
}

// Reads attribute opcodes until another byte appears, returning how many were read. Bytes of 1 are
// skipped without being counted. For example, byte 37 gives Color 2 and Color_Fondo 5.
int Lee_Atributos(Atributos_Entidad& r, Flujo_Pantalla& s, Estado_Px15& st) {
  int n = 0;
  for (;;) {
    if (s.Corrupto()) return n;
    int b = s.Lee_Byte();
    if (b == 1) continue;
    if (b == 21 || b == 115) {
      int c, f;
      if (b == 21) {
        int v = lee_operando(s);
        c = (v >> 4) & 0x0F;
        f = v & 0x0F;
      } else {
        int w = s.Lee_Palabra() & 0xFFFF;
        c = (w >> 8) & 0x3F;
        f = w & 0x3F;
      }
      if (s.Corrupto()) return n;
      // A colour in the file means the edited document has colours.
      if (st.Sigue_Color) st.Sin_Color = false;
      r.Color = Bits6(Cambia_Gris(c));
      r.Color_Fondo = Bits6(Cambia_Gris(f));
    } else if (b == 22) {
      r.Tipo_Linea = Bits6(lee_operando(s));
    } else if (b == 23) {
      int w = s.Lee_Palabra() & 0xFFFF;
      int t = 0;
      // If no word matches, the type is 0.
      for (int i = 0; i < 5; ++i)
        if (Patrones[i] == w) t = i;
      r.Tipo_Linea = static_cast<uint8_t>(t);
    } else {
      s.Retrocede_Flujo(2);
      return n;
    }
    ++n;
  }
}

int Lee_Entidad(Entidad_Pantalla& e, Punto& pluma, Atributos_Entidad& r, Flujo_Pantalla& s, Estado_Px15& st) {
  Figura fig;
  bool relleno = false;
  bool vacio_antes = false;
  // Attributes and an entity code alternate until a code yields a figure. Two rounds in a row with
  // no attribute consume a byte and count as corrupt, so a stuck stream cannot loop forever.
  for (;;) {
    int n = Lee_Atributos(r, s, st);
    int res = Lee_Codigo_Entidad(fig, relleno, pluma, s);
    if (s.Corrupto()) return -16;
    if (res == -1) return 0;
    if (res == 1) break;
    if (n == 0) {
      if (vacio_antes) {
        s.Lee_Byte();
        return -16;
      }
      vacio_antes = true;
    } else {
      vacio_antes = false;
    }
  }
  if (relleno) {
    r.Relleno = true;
    r.Color_Relleno = r.Color;
    int b = s.Lee_Byte();
    if (b == 1) {
      // The outline of a filled figure: only its colour matters. It was
      // written from where the filled figure left the pen, so its own pen
      // starts there and stays on the plane wherever the figure lies.
      Lee_Atributos(r, s, st);
      Figura contorno;
      bool rr = false;
      // The outline figure is read from a copy of the pen and then discarded, so the caller's pen
      // stays where the filled figure left it.
      Punto p = pluma;
      Lee_Codigo_Entidad(contorno, rr, p, s);
      if (s.Corrupto()) return -16;
    } else {
      s.Retrocede_Flujo(2);
    }
  } else {
    r.Relleno = false;
  }
  const int fila = Tipo_Figura(fig);
  if (auto* t = std::get_if<Fig_Texto>(&fig)) r.Tamano = Bits6(t->tamano);
  if (auto* t = std::get_if<Fig_Referencia>(&fig)) r.Tamano = Bits6(t->tamano);
  e.Clase = Clase_De_Fila(fila);
  e.Fig = std::move(fig);
  Asigna_Atributos(e, r);
  return 1;
}

bool Lee_Titulo(Flujo_Pantalla& s, std::string& titulo) {
  titulo.clear();
  for (;;) {
    int b = s.Lee_Byte();
    if (b < 0) {
      s.Marca_Corrupto();
      return false;
    }
    if (b == 0) return true;
    // A title longer than Max_Titulo is cut short, but it is still read up to its terminating 0.
    if (titulo.size() < Max_Titulo) titulo.push_back(static_cast<char>(b));
  }
}

int Lee_Pantalla(Documento_Pantalla& d, Estado_Px15& st) {
  Flujo_Pantalla s;
  // A file that cannot be opened is read as nothing, with result 0.
  if (s.Abre_Flujo(d.Ruta, false) != 0) return 0;
  return Lee_Pantalla(d, s, st);
}

// Returns 1 for an entity, 0 at the end byte and 2 for corruption. Title opcodes can appear
// between entities and are absorbed here.
int Lee_Siguiente_Entidad(Entidad_Pantalla& e, Punto& pluma, Atributos_Entidad& r, std::string& titulo,
                          Flujo_Pantalla& s, Estado_Px15& st) {
  for (;;) {
    if (s.Corrupto()) return 2;
    int b = s.Lee_Byte();
    if (b == 0) return 0;
    if (b < 0) return 2;  // the file ends before the end opcode
    if (b == 106) {
      if (!Lee_Titulo(s, titulo)) return 2;
      continue;
    }
    s.Retrocede_Flujo(2);
    int res = Lee_Entidad(e, pluma, r, s, st);
    if (res == -16) return 2;
    // Classes outside 0 to 20 count as corrupt.
    if (res == 1) return (e.Clase < 0 || e.Clase > 20) ? 2 : 1;
  }
}

int Lee_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Estado_Px15& st, size_t max_entidades,
                 Resto_Pantalla* resto) {
  Salta_Comentario(s);
  Punto pluma{0, 0};
  // Only a page header sets the pen start. A symbol starts at the origin.
  int cab = d.Simbolo ? Lee_Cabecera_Simbolo(&d, s, st) : Lee_Cabecera_Pantalla(d, s, pluma, st);
  if (cab != 0 || s.Corrupto()) return 2;
  Atributos_Entidad r = d.Atributos;
  // This stays set unless Lee_Atributos finds a colour somewhere in the file.
  if (st.Sigue_Color) st.Sin_Color = true;
  Lee_Atributos(r, s, st);
  size_t guardadas = 0;
  Entidad_Pantalla e;
  for (;;) {
    // The position, pen and attributes before each entity are saved. If this entity is the first
    // one past max_entidades, the saved state lets it be read again later.
    const Marca_Flujo_Pos marca = s.Marca_Flujo();
    const Punto pluma_antes = pluma;
    const Atributos_Entidad r_antes = r;
    const int res = Lee_Siguiente_Entidad(e, pluma, r, d.Titulo, s, st);
    if (res == 2) return 2;
    if (res == 0) break;
    // Entities past the limit are still parsed, so corruption anywhere in the file is reported.
    if (guardadas < max_entidades) {
      Inserta_Entidad(d, e);
      ++guardadas;
    } else if (resto && !resto->pendiente) {
      *resto = Resto_Pantalla{true, marca, pluma_antes, r_antes};
    }
  }
  return s.Corrupto() ? 2 : 0;
}

}  // namespace px15
