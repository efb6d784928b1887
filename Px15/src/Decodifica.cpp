// Decoding a page or symbol file into the caller's entity records, with every
// symbol instance expanded from its symbol file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "FolderIndex.h"
#include "SysString.h"
#include "px15/Archivo.h"
#include "px15/Codec.h"
#include "px15/Simbolos.h"

namespace px15 {

namespace {

// Sets the low byte of a 16-bit mark to 1, leaving the high byte as it was.
void marca_byte(int16_t& campo) { reinterpret_cast<uint8_t*>(&campo)[0] = 1; }

struct Fuera_De_Rango {};

int16_t a16(int64_t v) {
  if (!Cabe16(v)) throw Fuera_De_Rango{};
  return static_cast<int16_t>(v);
}

class Decodificador {
 public:
  Decodificador(Estado_Px15& st, Registro_Entidad* regs, Registro_Pagina_PAN* pagina, int16_t modo,
                Tabla_Simbolos& tabla)
      : st_(st), regs_(regs), pagina_(pagina), modo_(modo), tabla_(tabla) {}

  // Fills the records from the document's entities and then from those the
  // read left out of the list (read again from the stream, one at a time).
  int32_t Ejecuta(Documento_Pantalla& doc, int16_t* count, Flujo_Pantalla& s, const Resto_Pantalla& resto);

 private:
  // Next record to fill, or null when the 800 are used (noted as dropped).
  Registro_Entidad* siguiente() {
    if (cuenta_ >= Max_Registros) {
      truncado_ = true;
      return nullptr;
    }
    if (tocados_ <= cuenta_) {
      respaldo_.push_back(regs_[cuenta_]);
      tocados_ = cuenta_ + 1;
    }
    return &regs_[cuenta_];
  }
  void pon_texto(Registro_Entidad& r, std::u16string_view t) {
    if (r.Texto) viejos_.push_back(r.Texto);
    // The slot is taken first, so a text made is always freed on a rollback.
    nuevos_.push_back(0);
    r.Texto = nuevos_.back() = px::sysstr_make(t);
  }
  void llena(Registro_Entidad& r, const Entidad_Pantalla& e, Punto o, bool en_simbolo);
  // Turns one entity of the document into records; false when decoding ends
  // with it (800 records are full, or `resultado` tells why).
  bool entidad(Entidad_Pantalla& e, const Documento_Pantalla& doc, int32_t& resultado);
  int32_t expande(const Fig_Llamada& ll, Punto offset, int nivel, int32_t corrida, Punto insercion, bool superior);
  void confirma() {
    for (uint32_t h : viejos_) sysstr_free(h);
    viejos_.clear();
    nuevos_.clear();
  }
  void deshace() {
    for (int32_t i = 0; i < tocados_; ++i) regs_[i] = respaldo_[static_cast<size_t>(i)];
    for (uint32_t h : nuevos_) sysstr_free(h);
    nuevos_.clear();
    viejos_.clear();
  }
  void restaura(const Registro_Pagina_PAN& pagina_previa) {
    deshace();
    *pagina_ = pagina_previa;
    st_.Anidado = false;
  }

  Estado_Px15& st_;
  Registro_Entidad* regs_;
  Registro_Pagina_PAN* pagina_;
  int16_t modo_;
  Tabla_Simbolos& tabla_;
  int32_t cuenta_ = 0;
  int32_t tocados_ = 0;
  bool truncado_ = false;
  std::vector<Registro_Entidad> respaldo_;
  std::vector<uint32_t> viejos_, nuevos_;
  std::vector<const Simbolo*> cadena_;  // symbols being expanded, outermost first
};

void Decodificador::llena(Registro_Entidad& r, const Entidad_Pantalla& e, Punto o, bool en_simbolo) {
  const auto& at = e.Atributos;
  r.Color = Color_VB(at.Color);
  r.Color_Relleno = Color_VB(at.Color_Relleno);
  r.Tipo_Linea = at.Tipo_Linea;
  auto pon = [&](Punto_Entidad& p, Punto q, int64_t dx = 0) {
    p.X = a16(static_cast<int64_t>(q.x) + o.x + dx);
    p.Y = a16(static_cast<int64_t>(q.y) + o.y);
  };
  switch (e.Clase) {
    case Clase::Linea: {
      const auto& d = std::get<Fig_Linea>(e.Fig);
      r.Tipo = px15::Tipo_Entidad::Linea;
      pon(r.Puntos[0], d.inicio);
      pon(r.Puntos[1], d.fin);
      break;
    }
    case Clase::Circulo: {
      const auto& d = std::get<Fig_Circulo>(e.Fig);
      r.Tipo = at.Relleno ? px15::Tipo_Entidad::Circulo_Relleno : px15::Tipo_Entidad::Circulo;
      pon(r.Puntos[0], d.centro);
      pon(r.Puntos[1], d.centro, d.radio);
      break;
    }
    case Clase::Rectangulo: {
      const auto& d = std::get<Fig_Rectangulo>(e.Fig);
      r.Tipo = at.Relleno ? px15::Tipo_Entidad::Rectangulo_Relleno : px15::Tipo_Entidad::Rectangulo;
      pon(r.Puntos[0], d.p1);
      pon(r.Puntos[1], d.p2);
      break;
    }
    case Clase::Polilinea: {
      const auto& d = std::get<Fig_Polilinea>(e.Fig);
      const size_t n = std::min<size_t>(d.puntos.size(), PX15_PUNTOS_LISTA);
      r.Tipo = !d.cerrada ? px15::Tipo_Entidad::Polilinea
                          : (at.Relleno ? px15::Tipo_Entidad::Poligono_Relleno : px15::Tipo_Entidad::Poligono);
      for (size_t i = 0; i < n; ++i) {
        r.Lista_Puntos[i].X = a16(static_cast<int64_t>(d.puntos[i].x) + o.x);
        r.Lista_Puntos[i].Y = a16(static_cast<int64_t>(d.puntos[i].y) + o.y);
      }
      r.Ultimo_Punto = static_cast<int16_t>(n - 1);
      if (d.cerrada && n < PX15_PUNTOS_LISTA) {
        r.Lista_Puntos[n] = r.Lista_Puntos[0];
        r.Ultimo_Punto = static_cast<int16_t>(n);
      }
      break;
    }
    case Clase::Texto: {
      const auto& d = std::get<Fig_Texto>(e.Fig);
      r.Tipo = px15::Tipo_Entidad::Texto;
      std::u16string t;
      for (char c : d.texto) t.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
      pon(r.Puntos[0], d.posicion);
      pon_texto(r, t);
      r.Tamano = static_cast<int16_t>(d.tamano);
      r.Clase_Referencia = 0;
      if (en_simbolo) r.Color_Relleno = Color_VB(at.Color);
      break;
    }
    case Clase::Referencia: {
      const auto& d = std::get<Fig_Referencia>(e.Fig);
      r.Tipo = px15::Tipo_Entidad::Texto;
      pon(r.Puntos[0], d.posicion);
      r.Numero_Texto = a16(d.numero);
      marca_byte(r.Es_Referencia);
      r.Tamano = static_cast<int16_t>(d.tamano);
      r.Clase_Referencia = (d.flags & 1) ? 2 : 1;
      pon_texto(r, px::utf8_to_utf16(Nombre_Referencia(d)));
      if (en_simbolo) r.Color_Relleno = Color_VB(at.Color);
      break;
    }
    case Clase::Arco: {
      const auto& d = std::get<Fig_Arco>(e.Fig);
      r.Tipo = px15::Tipo_Entidad::Arco;
      pon(r.Puntos[0], d.primero);
      pon(r.Puntos[1], d.medio);
      pon(r.Puntos[2], d.ultimo);
      break;
    }
    default: break;
  }
}

int32_t Decodificador::expande(const Fig_Llamada& ll, Punto offset, int nivel, int32_t corrida, Punto insercion,
                               bool superior) {
  const int64_t ox = static_cast<int64_t>(ll.insercion.x) + offset.x;
  const int64_t oy = static_cast<int64_t>(ll.insercion.y) + offset.y;
  const Punto o{static_cast<int32_t>(a16(ox)), static_cast<int32_t>(a16(oy))};
  const int32_t antes = cuenta_;
  // An instance of a symbol already being expanded closes a cycle: it is
  // shown as the placeholder of a missing symbol instead.
  Simbolo* sim = ll.simbolo;
  for (const Simbolo* c : cadena_)
    if (c == sim) sim = nullptr;

  if (sim) {
    if (sim->Error == 16) return Res_Simbolo_Corrupto;
    if (sim->Estado != 2) return Res_Simbolo_No_Cargado;
    if (!Aporta_Registros(*sim)) return 0;
    cadena_.push_back(sim);
    for (auto& e : sim->Entidades) {
      if (truncado_) break;
      if (auto* anidada = std::get_if<Fig_Llamada>(&e.Fig)) {
        anidada->carpeta = sim->Carpeta;
        Asigna_Simbolo(*anidada, anidada->numero, tabla_, st_);
        st_.Anidado = true;
        int32_t r = expande(*anidada, o, 1, corrida, insercion, false);
        if (r != 0) {
          cadena_.pop_back();
          return r;
        }
      } else if (Da_Registro(e, true)) {
        Registro_Entidad* reg = siguiente();
        if (!reg) break;
        llena(*reg, e, o, true);
        reg->Grupo = static_cast<int16_t>(sim->Numero);
        reg->Numero_Simbolo = static_cast<int16_t>(corrida);
        reg->Insercion_X = static_cast<int16_t>(insercion.x);
        reg->Insercion_Y = static_cast<int16_t>(insercion.y);
        ++cuenta_;
      }
    }
    cadena_.pop_back();
  } else {
    const bool blanco = Color_CNC(pagina_->Color_Fondo) == 15;
    char texto[24];
    std::snprintf(texto, sizeof texto, "SYM %03d", static_cast<int>(ll.numero));
    for (int k = 0; k < 3; ++k) {
      Registro_Entidad* reg = siguiente();
      if (!reg) break;
      if (k < 2) {
        const int m = 2 * k;
        reg->Tipo = px15::Tipo_Entidad::Rectangulo;
        reg->Puntos[0] = {a16(ox + m), a16(oy + m)};
        reg->Puntos[1] = {a16(ox + 64 - m), a16(oy + 20 - m)};
      } else {
        reg->Tipo = px15::Tipo_Entidad::Texto;
        pon_texto(*reg, px::utf8_to_utf16(texto));
        reg->Puntos[0] = {a16(ox + 4), a16(oy + 4)};
        reg->Tamano = 0;
        reg->Clase_Referencia = 0;
      }
      reg->Color = Color_VB(blanco ? 0 : 15);
      reg->Tipo_Linea = 0;
      // Numbers from 500 on keep a group below 300, the mark of a symbol
      // member: number - 500 where the run is the instance's own; inside
      // another symbol's run, that run's number, so the placeholder names no
      // nested symbol file (512 is no 012.SIM) and the run stays whole.
      reg->Grupo = static_cast<int16_t>(ll.numero < 300 ? ll.numero : corrida == ll.numero ? ll.numero - 500 : corrida);
      reg->Numero_Simbolo = static_cast<int16_t>(corrida);
      reg->Insercion_X = static_cast<int16_t>(insercion.x);
      reg->Insercion_Y = static_cast<int16_t>(insercion.y);
      ++cuenta_;
    }
  }
  // Only the run of a whole top-level instance ends with the mark: a mark
  // inside would split the run.
  const bool marca = superior && (nivel == 0 || modo_ == 1);
  if (marca && cuenta_ > antes) marca_byte(regs_[cuenta_ - 1].Fin_Grupo);
  return 0;
}

bool Decodificador::entidad(Entidad_Pantalla& e, const Documento_Pantalla& doc, int32_t& resultado) {
  if (auto* ll = std::get_if<Fig_Llamada>(&e.Fig)) {
    ll->carpeta = doc.Carpeta;
    Asigna_Simbolo(*ll, ll->numero, tabla_, st_);
    const int32_t corrida = (!doc.Simbolo || modo_ == 1) ? ll->numero : doc.Numero;
    resultado = expande(*ll, {0, 0}, doc.Simbolo ? 1 : 0, corrida, ll->insercion, true);
    st_.Anidado = false;
    return resultado == 0;
  }
  if (!Da_Registro(e, false)) return true;
  Registro_Entidad* reg = siguiente();
  if (!reg) return false;
  llena(*reg, e, {0, 0}, false);
  if (doc.Simbolo) {
    reg->Grupo = static_cast<int16_t>(modo_ == 1 ? Grupo_Propio : doc.Numero);
    reg->Numero_Simbolo = static_cast<int16_t>(doc.Numero);
  } else {
    reg->Grupo = Grupo_Propio;
  }
  ++cuenta_;
  return true;
}

int32_t Decodificador::Ejecuta(Documento_Pantalla& doc, int16_t* count, Flujo_Pantalla& s,
                               const Resto_Pantalla& resto) {
  Registro_Pagina_PAN pagina_previa = *pagina_;
  const uint32_t comentario_previo = pagina_->Comentario;
  try {
    pagina_->Numero = static_cast<int16_t>(doc.Numero);
    pagina_->Color_Fondo = Color_VB(doc.Atributos.Color_Fondo);
    pagina_->Color = Color_VB(doc.Atributos.Color);
    pagina_->Color_Relleno = Color_VB(doc.Atributos.Color_Relleno);
    if (comentario_previo) viejos_.push_back(comentario_previo);
    nuevos_.push_back(0);
    pagina_->Comentario = nuevos_.back() = px::sysstr_make(px::cp1252_decode(doc.Titulo));
    pagina_->Tamano = doc.Atributos.Tamano;
    pagina_->Tipo_Linea = doc.Atributos.Tipo_Linea;

    int32_t resultado = 0;
    bool sigue = true;
    for (auto& nodo : doc.Entidades) {
      if (truncado_ || !(sigue = entidad(nodo.Entidad, doc, resultado))) break;
    }
    if (sigue && !truncado_ && resto.pendiente) {
      s.Vuelve_A_Marca(resto.marca);
      Punto pluma = resto.pluma;
      Atributos_Entidad r = resto.atributos;
      std::string titulo;
      Entidad_Pantalla e;
      while (!truncado_ && Lee_Siguiente_Entidad(e, pluma, r, titulo, s, st_) == 1)
        if (!entidad(e, doc, resultado)) break;
    }
    if (resultado == 0 && doc.Simbolo && cuenta_ > 0) marca_byte(regs_[cuenta_ - 1].Fin_Grupo);
    confirma();
    *count = static_cast<int16_t>(cuenta_);
    if (resultado == 0 && truncado_) resultado = Res_Demasiados_Registros;
    return resultado;
  } catch (const Fuera_De_Rango&) {
    // A coordinate beyond 16 bits: the stream is taken as corrupt and the
    // caller's records, count and page record stay as they were.
    restaura(pagina_previa);
    return Res_Corrupto;
  } catch (...) {
    // Out of memory half way: the caller's records and page record are put
    // back, and the texts made so far freed, before it is passed on.
    restaura(pagina_previa);
    throw;
  }
}

}  // namespace

int32_t Decodifica_Entidades(Estado_Px15& st, const char* path, const char* kind, Registro_Entidad* records,
                             int16_t* count, Registro_Pagina_PAN* page, int16_t mode, int16_t* model) {
  if (!kind || !path) return Res_Tipo_Desconocido;
  const bool pan = std::strcmp(kind, "PAN") == 0;
  const bool sim = std::strcmp(kind, "SIM") == 0;
  if (!pan && !sim) return Res_Tipo_Desconocido;

  Documento_Pantalla doc;
  doc.Simbolo = sim;
  Inicia_Documento(doc, st);
  Tabla_Simbolos tabla(10);
  // Symbol files are looked up in the document's folder through one index
  // per decode.
  px::FolderIndex indice;
  struct Con_Indice {
    Estado_Px15& st;
    Con_Indice(Estado_Px15& e, px::FolderIndex& i) : st(e) { st.Indice_Simbolos = &i; }
    ~Con_Indice() { st.Indice_Simbolos = nullptr; }
  } con_indice(st, indice);
  doc.Ruta = path;
  doc.Carpeta = Carpeta_Archivo(doc.Ruta);

  // A file that cannot be read (result 2, or an exception) leaves the colour
  // state as it was: the editor keeps the document it had open, and that
  // document must save with or without colours as before.
  struct Sigue {
    Estado_Px15& st;
    const bool sin_color;
    bool leido = false;
    explicit Sigue(Estado_Px15& e) : st(e), sin_color(e.Sin_Color) {}
    ~Sigue() {
      st.Sigue_Color = false;
      if (!leido) st.Sin_Color = sin_color;
    }
  } sigue(st);
  // Only the document being edited follows the colour state: a page (the
  // editor reads pages only to open them, with reason flag 0) or a symbol
  // opened in mode 1; symbols read for placing, previews, packing or their
  // properties leave it alone.
  const bool documento = pan || mode == 1;
  st.Sigue_Color = documento;

  // The list keeps the entities that can give the 800 records and one more,
  // which tells a page of more than 800 records from a full one; the rest of
  // the file is only checked, and read again if those entities give fewer.
  Flujo_Pantalla s;
  Resto_Pantalla resto;
  int resultado = 0;
  if (s.Abre_Flujo(doc.Ruta, false) == 0)
    resultado = Lee_Pantalla(doc, s, st, static_cast<size_t>(Max_Registros) + 1, &resto);
  if (model) *model = st.Modelo_Actual;
  if (resultado != 0) return resultado;
  st.Sigue_Color = documento;
  Decodificador dec(st, records, page, mode, tabla);
  const int32_t leido = dec.Ejecuta(doc, count, s, resto);
  sigue.leido = leido != Res_Corrupto;
  return leido;
}

}  // namespace px15
