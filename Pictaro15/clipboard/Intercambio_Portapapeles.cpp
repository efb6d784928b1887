/*
 * Moves the entity and widget paste buffers between editor instances through one transfer file per
 * kind and a private clipboard format that carries only the record count. Publishing encodes the
 * buffer as little-endian records, a blank element 0 followed by each record, and writes the file
 * atomically while the clipboard is open. A clipboard change notice reads the count back and
 * decodes the file into the application's buffers. Widget buffers own their text handles: Vacia
 * frees them and decoding creates new ones.
 */
#include "clipboard/Intercambio_Portapapeles.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "mainwindow/Aplicacion.h"
#include "widgets/Pagina_Widgets.h"

namespace fs = std::filesystem;

namespace pic {

// ---- Lista_Widgets_Propia ---------------------------------------------------------

Lista_Widgets_Propia& Lista_Widgets_Propia::operator=(Lista_Widgets_Propia&& o) noexcept {
  // Own texts are freed first; o is left empty so its moved texts are not freed a second time.
  if (this != &o) {
    Vacia();
    lista_ = std::move(o.lista_);
    o.lista_.clear();
  }
  return *this;
}

void Lista_Widgets_Propia::Vacia() {
  // Each record's texts are freed before the list is cleared.
  for (Registro_Widget& r : lista_) Libera_Textos(r);
  lista_.clear();
}

Registro_Widget Lista_Widgets_Propia::Copia_Widget_Propio(const Registro_Widget& r) { return Copia_Widget(r); }

// ---- byte writing and reading -------------------------------------------------------

namespace {

class Escritor {
 public:
  std::string bytes;
  // Little-endian: u16(0x1234) appends 0x34 then 0x12, and u32 writes its low half first.
  void u8(uint8_t v) { bytes += static_cast<char>(v); }
  void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void f32(float v) {
    uint32_t u;
    // The float's bits are copied as they are, without conversion.
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void raw(std::string_view s) { bytes.append(s); }
  // A 32-bit field kept in 16 bits; false when it does not fit.
  bool estrecho(int32_t v) {
    // Nothing is written on failure; 40000 fails, while -32768 and 32767 fit.
    if (v < INT16_MIN || v > INT16_MAX) return false;
    i16(static_cast<int16_t>(v));
    return true;
  }
};

class Lector {
 public:
  explicit Lector(std::string_view b) : b_(b) {}
  bool ok() const { return ok_; }
  size_t resto() const { return b_.size() - pos_; }
  uint8_t u8() {
    // Failure persists: past the end every read returns 0 and ok stays false, so callers check ok
    // once after a group of reads.
    if (!ok_ || pos_ >= b_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(b_[pos_++]);
  }
  uint16_t u16() {
    const uint16_t lo = u8();
    // The low byte comes first, matching Escritor.
    return static_cast<uint16_t>(lo | (u8() << 8));
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | (static_cast<uint32_t>(u16()) << 16);
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() {
    const uint32_t u = u32();
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  std::string_view raw(size_t n) {
    // A length beyond what remains fails without moving the position.
    if (!ok_ || n > resto()) {
      ok_ = false;
      return {};
    }
    const std::string_view s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view b_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Handle 0, or one whose characters come back null, reads as the empty text.
std::u16string Texto_De(uint32_t h) {
  if (h == 0) return {};
  const char16_t* p = sysstr_chars(h);
  return p ? std::u16string(p, sysstr_length(h)) : std::u16string();
}

uint32_t Nuevo_Texto(std::u16string_view t) { return sysstr_alloc(t.data(), static_cast<uint32_t>(t.size())); }

// ---- entities ----

bool Escribe_Entidad(Escritor& w, const Registro_Entidad& e) {
  const std::u16string texto = Texto_De(e.Texto);
  // The length field counts bytes, so a text above 32767 characters makes the record fail.
  if (texto.size() * 2 > UINT16_MAX) return false;
  w.i16(e.Tipo);
  w.i16(e.Tipo_Linea);
  w.u32(e.Color);
  w.u32(e.Color_Relleno);
  for (const Punto_Entidad& p : e.Puntos) {
    w.i16(p.X);
    w.i16(p.Y);
  }
  for (const uint8_t b : e.Reservado) w.u8(b);
  for (const Punto_Lista& p : e.Lista_Puntos) {
    w.i32(p.X);
    w.i32(p.Y);
  }
  w.i16(e.Ultimo_Punto);
  // The text is stored as its byte count followed by its UTF-16 units, low byte first.
  w.u16(static_cast<uint16_t>(texto.size() * 2));
  for (const char16_t c : texto) w.u16(c);
  w.i16(e.Tamano);
  w.i16(e.Seleccionada);
  w.f32(e.Angulo);
  w.f32(e.Angulo_Final);
  w.i16(e.Grupo);
  w.i16(e.Fin_Grupo);
  w.i16(e.Insercion_X);
  w.i16(e.Insercion_Y);
  w.i16(e.Es_Referencia);
  w.i16(e.Clase_Referencia);
  w.i16(e.Numero_Texto);
  w.i16(e.Numero_Simbolo);
  return true;
}

// Reads one record into `e` (whose text must be 0); false on a bound or a
// value that paste cannot use.
bool Lee_Entidad(Lector& r, Entidad& e, bool comprobar) {
  e.Tipo = r.i16();
  e.Tipo_Linea = r.i16();
  e.Color = r.u32();
  e.Color_Relleno = r.u32();
  for (Punto_Entidad& p : e.Puntos) {
    p.X = r.i16();
    p.Y = r.i16();
  }
  for (uint8_t& b : e.Reservado) b = r.u8();
  for (Punto_Lista& p : e.Lista_Puntos) {
    p.X = r.i32();
    p.Y = r.i32();
  }
  e.Ultimo_Punto = r.i16();
  const uint16_t l = r.u16();
  // An odd byte count cannot hold whole UTF-16 units and is rejected.
  if (!r.ok() || l % 2 != 0) return false;
  const std::string_view bytes = r.raw(l);
  if (!r.ok()) return false;
  // Without comprobar, as for element 0, the text bytes are skipped and no text is set.
  if (l > 0 && comprobar) {
    std::u16string texto(l / 2, u'\0');
    for (size_t i = 0; i < texto.size(); ++i)
      texto[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    e.pon_texto(texto);
  }
  e.Tamano = r.i16();
  e.Seleccionada = r.i16();
  e.Angulo = r.f32();
  e.Angulo_Final = r.f32();
  e.Grupo = r.i16();
  e.Fin_Grupo = r.i16();
  e.Insercion_X = r.i16();
  e.Insercion_Y = r.i16();
  e.Es_Referencia = r.i16();
  e.Clase_Referencia = r.i16();
  e.Numero_Texto = r.i16();
  e.Numero_Simbolo = r.i16();
  if (!r.ok()) return false;
  if (!comprobar) return true;
  // Paste accepts types 1 to 15 except 4, with Ultimo_Punto from 0 to 255.
  return e.Tipo >= 1 && e.Tipo <= 15 && e.Tipo != 4 && e.Ultimo_Punto >= 0 && e.Ultimo_Punto <= 255;
}

// ---- widgets ----

bool Escribe_Texto_Widget(Escritor& w, uint32_t h) {
  // Widget texts are stored as a byte count and UTF-8 bytes; more than 65535 bytes fails.
  const std::string t = px::utf16_to_utf8(Texto_De(h));
  if (t.size() > UINT16_MAX) return false;
  w.u16(static_cast<uint16_t>(t.size()));
  w.raw(t);
  return true;
}

bool Escribe_Widget(Escritor& w, const Registro_Widget& x) {
  // Once ok is false, the && chains skip the later narrow fields and texts, so the bytes no longer
  // follow the layout; Codifica_Widgets then discards them.
  bool ok = w.estrecho(x.Align);
  w.i32(x.BColor);
  w.i32(x.BColorAct);
  w.i16(x.Disabled);
  w.i16(x.Estado);
  w.i32(x.FColor);
  w.i32(x.FColorAct);
  ok = ok && w.estrecho(x.Font) && w.estrecho(x.Formato);
  w.i16(x.FormatoDecimal);
  w.i16(x.FormatoEntero);
  ok = ok && w.estrecho(x.Grafico);
  w.i16(x.Helptxt);
  w.i16(x.ID);
  ok = ok && w.estrecho(x.Marco) && w.estrecho(x.MarcoAct);
  w.i16(x.Notify);
  ok = ok && Escribe_Texto_Widget(w, x.NImagen) && Escribe_Texto_Widget(w, x.NImagenOn) &&
       Escribe_Texto_Widget(w, x.NTexto) && Escribe_Texto_Widget(w, x.NTextoOn);
  w.i32(x.OffsetX);
  w.i32(x.OffsetY);
  w.i32(x.X);
  w.i32(x.Y);
  w.i16(x.Padre);
  w.i16(x.Efecto_3D);
  for (int i = 1; i <= 4; ++i) w.i32(x.Color[i]);
  w.i16(x.Color_Match);
  w.i16(x.Margen);
  ok = ok && w.estrecho(x.Tipo_Margen);
  for (int i = 1; i <= 4; ++i) ok = ok && w.estrecho(x.Pos[i]);
  ok = ok && w.estrecho(x.Tipo_Barra);
  w.i16(x.Vertical);
  w.i32(x.SX);
  w.i32(x.SY);
  w.i32(x.ColorSombra);
  w.i16(x.Seleccionado);
  w.i16(x.Tabstop);
  ok = ok && Escribe_Texto_Widget(w, x.Tag) && Escribe_Texto_Widget(w, x.Texto) && Escribe_Texto_Widget(w, x.TxtOn);
  ok = ok && w.estrecho(x.Tipo);
  w.i16(x.Transp);
  return ok;
}

// A text of the record: its byte count and UTF-8 bytes. With `crea` false
// the bytes are only skipped.
void Lee_Texto_Widget(Lector& r, uint32_t& campo, bool crea) {
  const uint16_t n = r.u16();
  const std::string_view b = r.raw(n);
  // An empty text, or reading without crea, leaves the field as it was.
  if (r.ok() && crea && n > 0) campo = Nuevo_Texto(px::utf8_to_utf16(b));
}

// Reads one record into `x` (zeroed, no texts); its texts are created only
// with `crea`. The caller frees them.
void Lee_Widget(Lector& r, Registro_Widget& x, bool crea) {
  x.Align = r.i16();
  x.BColor = r.i32();
  x.BColorAct = r.i32();
  x.Disabled = r.i16();
  x.Estado = r.i16();
  x.FColor = r.i32();
  x.FColorAct = r.i32();
  x.Font = r.i16();
  x.Formato = r.i16();
  x.FormatoDecimal = r.i16();
  x.FormatoEntero = r.i16();
  x.Grafico = r.i16();
  x.Helptxt = r.i16();
  x.ID = r.i16();
  x.Marco = r.i16();
  x.MarcoAct = r.i16();
  x.Notify = r.i16();
  Lee_Texto_Widget(r, x.NImagen, crea);
  Lee_Texto_Widget(r, x.NImagenOn, crea);
  Lee_Texto_Widget(r, x.NTexto, crea);
  Lee_Texto_Widget(r, x.NTextoOn, crea);
  x.OffsetX = r.i32();
  x.OffsetY = r.i32();
  x.X = r.i32();
  x.Y = r.i32();
  x.Padre = r.i16();
  x.Efecto_3D = r.i16();
  for (int i = 1; i <= 4; ++i) x.Color[i] = r.i32();
  x.Color_Match = r.i16();
  x.Margen = r.i16();
  x.Tipo_Margen = r.i16();
  for (int i = 1; i <= 4; ++i) x.Pos[i] = r.i16();
  x.Tipo_Barra = r.i16();
  x.Vertical = r.i16();
  x.SX = r.i32();
  x.SY = r.i32();
  x.ColorSombra = r.i32();
  x.Seleccionado = r.i16();
  x.Tabstop = r.i16();
  Lee_Texto_Widget(r, x.Tag, crea);
  Lee_Texto_Widget(r, x.Texto, crea);
  Lee_Texto_Widget(r, x.TxtOn, crea);
  x.Tipo = r.i16();
  x.Transp = r.i16();
}

std::optional<std::string> Lee_Archivo(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  // The whole file is read; a stream error gives no bytes.
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> Codifica_Entidades(const px::List1<Entidad>& buffer) {
  Escritor w;
  w.bytes.reserve(kRegistroTransferenciaPAN * static_cast<size_t>(buffer.count() + 1));
  // Element 0 is blank whatever the list holds.
  Escribe_Entidad(w, Registro_Entidad{});
  for (const Entidad& e : buffer)
    if (!Escribe_Entidad(w, e)) return std::nullopt;
  return std::move(w.bytes);
}

bool Decodifica_Entidades(std::string_view bytes, int32_t cuenta, px::List1<Entidad>& buffer) {
  buffer.clear();
  if (cuenta < 0) return false;
  // Every record takes at least its fixed part: check before allocating.
  if (bytes.size() / kRegistroTransferenciaPAN < static_cast<uint64_t>(cuenta) + 1) return false;
  Lector r(bytes);
  {
    Entidad cero;
    // Element 0 is read without checks and discarded.
    if (!Lee_Entidad(r, cero, false)) return false;
  }
  px::List1<Entidad> leidas;
  leidas.reserve(cuenta);
  for (int32_t i = 1; i <= cuenta; ++i) {
    Entidad e;
    if (!Lee_Entidad(r, e, true)) return false;
    leidas.add(Entidad());
    leidas[leidas.count()] = std::move(e);
  }
  // The buffer takes the records only when every one was read; on failure it stays empty, as
  // cleared above.
  buffer = std::move(leidas);
  return true;
}

std::optional<std::string> Codifica_Widgets(const px::List1<Registro_Widget>& buffer) {
  Escritor w;
  w.bytes.reserve(kRegistroTransferenciaWGD * static_cast<size_t>(buffer.count() + 1));
  // Element 0 is always the blank record.
  Escribe_Widget(w, Registro_Widget{});
  for (const Registro_Widget& x : buffer)
    if (!Escribe_Widget(w, x)) return std::nullopt;
  return std::move(w.bytes);
}

bool Decodifica_Widgets(std::string_view bytes, int32_t cuenta, bool modo_int, Lista_Widgets_Propia& buffer) {
  // The buffer is emptied first, so it is empty on any failure.
  buffer.Vacia();
  if (cuenta < 0) return false;
  if (bytes.size() / kRegistroTransferenciaWGD < static_cast<uint64_t>(cuenta) + 1) return false;
  Lector r(bytes);
  {
    Registro_Widget cero{};
    Lee_Widget(r, cero, false);
    if (!r.ok()) return false;
  }
  Lista_Widgets_Propia leidos;
  for (int32_t i = 1; i <= cuenta; ++i) {
    Registro_Widget x{};
    Lee_Widget(r, x, true);
    // A type outside 1 to 11 rejects the whole transfer; this record's texts are freed first.
    if (!r.ok() || x.Tipo < 1 || x.Tipo > 11) {
      Libera_Textos(x);
      return false;
    }
    // Types from W_VENTANA to W_LISTA are kept only in INT mode and otherwise freed and dropped,
    // so the buffer can end up smaller than the count.
    const bool solo_def = x.Tipo >= W_VENTANA && x.Tipo <= W_LISTA;
    if (modo_int || !solo_def) leidos.Adopta(x);
    else Libera_Textos(x);
  }
  buffer = std::move(leidos);
  return true;
}

// ---- Portapapeles_Principal ------------------------------------------------------------

Portapapeles_Principal::Portapapeles_Principal(Aplicacion& app, px::ClipboardService& sistema)
    : Portapapeles_Entidades(app.Portapapeles_Entidades),
      Portapapeles_Widgets(app.Portapapeles_Widgets),
      app_(app),
      sistema_(sistema) {}

Portapapeles_Principal::~Portapapeles_Principal() {
  // The viewer ends first: no notice reaches a half-gone object.
  m_cCV.reset();
  Portapapeles_Privado.reset();
}

cCustomClipboard& Portapapeles_Principal::Privado() {
  // Created on first use.
  if (!Portapapeles_Privado) Portapapeles_Privado = std::make_unique<cCustomClipboard>(sistema_);
  return *Portapapeles_Privado;
}

void Portapapeles_Principal::Registra_Formatos() {
  cCustomClipboard& c = Privado();
  // m_cCV_ClipboardChanged treats a format id of 0 as not registered.
  Formato_Portapapeles_PAN = c.AddFormat(kFormatoPAN);
  Formato_Portapapeles_WGD = c.AddFormat(kFormatoWGD);
}

void Portapapeles_Principal::Une_Visor(Ventana_Portapapeles ventana) {
  ventana_ = ventana;
  // Each call replaces the viewer; its change notices go to m_cCV_ClipboardChanged.
  m_cCV = std::make_unique<cClipboardViewer>(sistema_);
  m_cCV->ClipboardChanged = [this] { m_cCV_ClipboardChanged(); };
  m_cCV->InitClipboardChangeNotification(ventana);
}

void Portapapeles_Principal::Forma_Rutas() {
  const fs::path& datos = app_.entorno().Carpeta_Datos;
  // Both transfer files live in the data folder.
  app_.Ruta_Transferencia_PAN = datos / kArchivoTransferenciaPAN;
  app_.Ruta_Transferencia_WGD = datos / kArchivoTransferenciaWGD;
}

bool Portapapeles_Principal::Guarda_Portapapeles_WGD() {
  const auto bytes = Codifica_Widgets(Portapapeles_Widgets.lista());
  return bytes && px::write_file_atomic(app_.Ruta_Transferencia_WGD.string(), *bytes);
}

bool Portapapeles_Principal::Guarda_Archivo_Portapapeles(int16_t tipo) {
  if (tipo == 2) return Guarda_Portapapeles_WGD();
  if (tipo != 1) return false;
  const auto bytes = Codifica_Entidades(Portapapeles_Entidades);
  return bytes && px::write_file_atomic(app_.Ruta_Transferencia_PAN.string(), *bytes);
}

bool Portapapeles_Principal::Actualiza_Portapapeles_Windows(uint32_t formato, int16_t tipo) {
  // The paths are formed on first need.
  if (app_.Ruta_Transferencia_PAN.empty() || app_.Ruta_Transferencia_WGD.empty()) Forma_Rutas();
  cCustomClipboard& c = Privado();
  if (!c.ClipboardOpen(ventana_)) return false;
  // The file is written only while the clipboard is open and held, and the count is set only after
  // the file was written; the clipboard is closed on every path.
  bool ok = c.Holds() && Guarda_Archivo_Portapapeles(tipo);
  if (ok) ok = c.SetPX15Data(formato, tipo == 1 ? Cuenta_Entidades() : Cuenta_Widgets());
  c.ClipboardClose();
  return ok;
}

void Portapapeles_Principal::Lee_Portapapeles_WGD(int32_t cuenta) {
  Portapapeles_Widgets.Vacia();
  // A count below 1 or an unreadable file leaves the buffer empty.
  if (cuenta < 1) return;
  const auto bytes = Lee_Archivo(app_.Ruta_Transferencia_WGD);
  if (!bytes) return;
  Decodifica_Widgets(*bytes, cuenta, app_.Modo_INT(), Portapapeles_Widgets);
}

void Portapapeles_Principal::m_cCV_ClipboardChanged() {
  Forma_Rutas();
  cCustomClipboard& c = Privado();
  // Nothing announced: no hold, no file (a thumbnail run leaves no trace).
  const bool pan = Formato_Portapapeles_PAN != 0 && c.IsDataAvailableForFormat(Formato_Portapapeles_PAN);
  const bool wgd = Formato_Portapapeles_WGD != 0 && c.IsDataAvailableForFormat(Formato_Portapapeles_WGD);
  // The clipboard is opened only when one of the two formats is announced.
  if ((pan || wgd) && c.ClipboardOpen(ventana_)) {
    // Availability is checked again once the clipboard is open.
    if (pan && c.IsDataAvailableForFormat(Formato_Portapapeles_PAN)) {
      int32_t cuenta = 0;
      c.GetPX15Data(Formato_Portapapeles_PAN, cuenta);
      // The entity buffer is emptied even when the count is 0, the file is unreadable or decoding
      // fails.
      Portapapeles_Entidades.clear();
      if (cuenta > 0)
        if (const auto bytes = Lee_Archivo(app_.Ruta_Transferencia_PAN))
          Decodifica_Entidades(*bytes, cuenta, Portapapeles_Entidades);
    }
    if (wgd && c.IsDataAvailableForFormat(Formato_Portapapeles_WGD)) {
      int32_t cuenta = 0;
      c.GetPX15Data(Formato_Portapapeles_WGD, cuenta);
      Lee_Portapapeles_WGD(cuenta);
    }
    c.ClipboardClose();
  }
  // The menus are refreshed on every notice, whether or not anything was read.
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
}

}  // namespace pic
