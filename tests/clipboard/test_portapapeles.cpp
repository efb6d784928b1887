// The clipboard classes and the exchange of copy buffers between two editors
// over one in-memory clipboard and one data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "Banco_Principal.h"
#include "Clipboard.h"
#include "mainwindow/Despacho_Principal.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "clipboard/Portapapeles.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::test_portapapeles {
namespace {

using prueba::Banco;
using prueba::Lee;
namespace fs = std::filesystem;

// Checks the clipboard layer on an in-memory system clipboard: the private format table and MIME
// names, the count block, the change viewer and the other data members of cCustomClipboard. U16
// spells a UTF-16 text as little-endian bytes, the form in which count blocks travel. Two editors
// then share one board and one data folder. Each copy writes a transfer file in the folder and a
// count block on the board, and the other editor's viewer reloads its buffers from the file when
// the board delivers the change. The tests pin the transfer file layout, round trips of every
// carried field, widget kind filtering, and damaged files, failed publication and a board held by
// another program.
std::string U16(std::u16string_view t) {
  std::string out;
  for (char16_t c : t) out += static_cast<char>(c & 0xFF), out += static_cast<char>(c >> 8);
  return out;
}

// Reads a text handle back as a string; handle 0 stands for no text and gives an empty string.
std::u16string Texto(uint32_t h) { return h ? std::u16string(sysstr_chars(h), sysstr_length(h)) : std::u16string(); }

// Both editors see one board through two MemoryClipboard objects, and b is built on the bank's
// environment, so both use the same data folder. Members are initialised in declaration order, so
// the board and each Aplicacion exist before the clipboards and Portapapeles_Principal objects
// that refer to them.
struct Dos_Editores : ::testing::Test {
  std::shared_ptr<px::MemoryClipboard::Board> tablero = std::make_shared<px::MemoryClipboard::Board>();
  Banco banco;
  Aplicacion& a = banco.Crea();
  prueba::Controles controles_b;
  Aplicacion b{banco.entorno()};
  px::MemoryClipboard sistema_a{tablero};
  px::MemoryClipboard sistema_b{tablero};
  Portapapeles_Principal pa{a, sistema_a};
  Portapapeles_Principal pb{b, sistema_b};

  void SetUp() override {
    // b's controls count menu updates, which the exchange tests read.
    b.Pon_Controles(&controles_b);
    // Start-up steps 4 and 5 of both editors.
    pa.Registra_Formatos();
    // Attaching a viewer with a nonzero owner raises one change at once, as VisorDeCambios shows.
    pa.Une_Visor(1);
    pb.Registra_Formatos();
    pb.Une_Visor(2);
  }
  std::string Archivo_PAN() const { return Lee(a.entorno().Carpeta_Datos / kArchivoTransferenciaPAN); }
  std::string Archivo_WGD() const { return Lee(a.entorno().Carpeta_Datos / kArchivoTransferenciaWGD); }
  // The count block that a published for a format, or nothing when the board lacks that format.
  std::optional<std::string> Bloque(uint32_t formato) const { return sistema_a.data(formato); }
};

// A selected line from (106, 106) to (206, 106) in group 300 with both colours 0x00FFFFFF; these
// values appear in ArchivoDeEntidades as 0x6A, 0xCE and 0x012C.
Entidad Linea_Seleccionada() {
  Entidad e;
  e.Tipo = 1;
  e.Color = e.Color_Relleno = 0x00FFFFFF;
  e.Puntos[0] = {106, 106};
  e.Puntos[1] = {206, 106};
  e.Seleccionada = -1;
  e.Grupo = 300;
  return e;
}

// A selected value widget with id 3, at (115, 65), 60 by 20. Its tag of 30 NUL characters makes
// the tag length field nonzero.
Registro_Widget Valor_Seleccionado() {
  Registro_Widget w{};
  w.Tipo = W_VALOR;
  w.ID = 3;
  w.X = 115;
  w.Y = 65;
  w.SX = 60;
  w.SY = 20;
  w.Seleccionado = -1;
  Asigna_Texto(w.Tag, std::u16string(30, u'\0'));
  return w;
}

// Whether the menu state of the widget canvas offers Paste.
bool Pegar_Habilitado(Aplicacion& app) {
  for (const Estado_Item& i : Actualiza_Menus(app, &app.PicDWG, false).items)
    if (i.item == "mnuPegar") return i.habilitado;
  return false;
}

// A widget with only its type and id set, for the kind filtering test.
Registro_Widget Widget_De(int32_t tipo, int16_t id) {
  Registro_Widget w{};
  w.Tipo = tipo;
  w.ID = id;
  return w;
}

// Adds `w` to the buffer and frees the caller's texts.
void Agrega(Lista_Widgets_Propia& l, Registro_Widget w) {
  l.Agrega(w);
  Libera_Textos(w);
}

// ---- the format table and the count block -------------------------------------------------

TEST(Portapapeles, FormatosPrivados) {
  px::MemoryClipboard s(std::make_shared<px::MemoryClipboard::Board>());
  cCustomClipboard c(s);
  // Registered formats get ids above 0xC000; a name already registered returns its id, and an
  // empty name is refused with 0.
  const uint32_t pan = c.AddFormat(kFormatoPAN);
  EXPECT_GT(pan, 0xC000u);
  EXPECT_EQ(c.AddFormat(kFormatoPAN), pan);
  EXPECT_NE(c.AddFormat(kFormatoWGD), pan);
  EXPECT_EQ(c.AddFormat(""), 0u);
  EXPECT_EQ(s.mime_of(pan), "application/x-px15-cb-pan-format");
  // MIME names lowercase the format name and turn each run of other bytes into one '-' after
  // application/x-. Two spaces or two underscores give one dash, and the two UTF-8 bytes of Ñ give
  // one; an empty name gives no MIME type.
  const std::pair<const char*, const char*> casos[] = {
      {"PX15 CB_WGD Format", "application/x-px15-cb-wgd-format"},
      {"a  b__c", "application/x-a-b-c"},
      {"-X-", "application/x--x-"},
      {"ÑoÑo9", "application/x--o-o9"},
      {"", ""},
  };
  for (const auto& [nombre, mime] : casos) EXPECT_EQ(px::clipboard_mime_type(nombre), mime) << nombre;
}

TEST(Portapapeles, BloqueDeCuenta) {
  px::MemoryClipboard s(std::make_shared<px::MemoryClipboard::Board>());
  cCustomClipboard c(s);
  const uint32_t f = c.AddFormat(kFormatoPAN);
  // Not holding the clipboard: nothing written, nothing read.
  EXPECT_FALSE(c.SetPX15Data(f, 7));
  int32_t cuenta = 99;
  EXPECT_FALSE(c.GetPX15Data(f, cuenta));
  EXPECT_EQ(cuenta, 99);
  ASSERT_TRUE(c.ClipboardOpen(5));
  EXPECT_TRUE(c.SetPX15Data(f, 7));
  EXPECT_FALSE(s.has_format(f)) << "offered at the close, not before";
  c.ClipboardClose();
  EXPECT_TRUE(s.has_format(f));

  // The count is written as its decimal digits in UTF-16 little-endian, two bytes per digit and no
  // terminator: 12 becomes '1',0,'2',0.
  const std::pair<int32_t, std::string> escritos[] = {
      {7, std::string("7\0", 2)}, {12, std::string("1\0" "2\0", 4)}, {123, std::string("1\0" "2\0" "3\0", 6)}};
  for (const auto& [n, bytes] : escritos) {
    ASSERT_TRUE(c.ClipboardOpen(5));
    EXPECT_TRUE(c.SetPX15Data(f, n));
    c.ClipboardClose();
    EXPECT_EQ(s.data(f), bytes) << n;
  }

  struct Caso {
    std::string bloque;
    bool ok;
    int32_t cuenta;
  };
  // With the hold, any block that is present reads as true, and only plain digits up to 2147483647
  // give a count. A sign, a leading space, a non-digit, overflow or a lone byte give 0. An odd
  // trailing byte is ignored, so '1',0,'2' reads 1. An empty block returns false but still sets
  // the count to 0.
  const Caso leidos[] = {
      {U16(u"x"), true, 0},
      {std::string("1\0" "2", 3), true, 1},
      {U16(u"2147483647"), true, 2147483647},
      {U16(u"2147483648"), true, 0},
      {U16(u"12345678901"), true, 0},
      {U16(u"-5"), true, 0},
      {U16(u" 5"), true, 0},
      {U16(u"0"), true, 0},
      {std::string("5", 1), true, 0},
      {std::string(), false, 0},
  };
  for (const Caso& k : leidos) {
    // Each case gets its own board, so the block is the only thing offered under the PAN format's
    // MIME type.
    auto tablero = std::make_shared<px::MemoryClipboard::Board>();
    px::MemoryClipboard s2(tablero);
    cCustomClipboard c2(s2);
    const uint32_t g = c2.AddFormat(kFormatoPAN);
    tablero->replace({{s2.mime_of(g), k.bloque}});
    ASSERT_TRUE(c2.ClipboardOpen(1));
    int32_t n = 77;
    EXPECT_EQ(c2.GetPX15Data(g, n), k.ok) << k.bloque.size();
    EXPECT_EQ(n, k.cuenta) << k.bloque.size();
  }
}

// ---- the viewer -----------------------------------------------------------------------------

TEST(Portapapeles, VisorDeCambios) {
  auto tablero = std::make_shared<px::MemoryClipboard::Board>();
  px::MemoryClipboard s(tablero);
  int eventos = 0;
  {
    cClipboardViewer v(s);
    cCustomClipboard c(s);
    const uint32_t f = c.AddFormat(kFormatoPAN);
    v.ClipboardChanged = [&] {
      ++eventos;
      // The handler can always take the hold: never raised inside a close.
      EXPECT_TRUE(c.ClipboardOpen(1));
      c.ClipboardClose();
    };
    // Owner 0 does not attach; a nonzero owner attaches and raises one change at once.
    v.InitClipboardChangeNotification(0);
    EXPECT_EQ(eventos, 0);
    EXPECT_FALSE(v.Attached());
    v.InitClipboardChangeNotification(7);
    EXPECT_EQ(eventos, 1);
    // Changes are heard only when the board delivers them, not when its content is replaced.
    tablero->replace({{"text/plain", "x"}});
    EXPECT_EQ(eventos, 1);
    tablero->deliver();
    EXPECT_EQ(eventos, 2);
    // Own publication: heard after the close has returned.
    ASSERT_TRUE(c.ClipboardOpen(7));
    c.SetPX15Data(f, 3);
    c.ClipboardClose();
    EXPECT_EQ(eventos, 2);
    tablero->deliver();
    EXPECT_EQ(eventos, 3);
    // A close without a write is no change.
    ASSERT_TRUE(c.ClipboardOpen(7));
    c.ClipboardClose();
    // deliver returns 0 because nothing changed.
    EXPECT_EQ(tablero->deliver(), 0);
    // After Stop nothing is heard, and attaching again raises one change at once, as on the first
    // attach.
    v.StopClipboardChangeNotification();
    tablero->replace({});
    tablero->deliver();
    EXPECT_EQ(eventos, 3);
    v.InitClipboardChangeNotification(7);
    EXPECT_EQ(eventos, 4);
  }
  // The viewer ended with its scope: it hears nothing more.
  tablero->replace({});
  tablero->deliver();
  EXPECT_EQ(eventos, 4);
}

// ---- the other members ----------------------------------------------------------------------

TEST(Portapapeles, OtrosMiembros) {
  auto tablero = std::make_shared<px::MemoryClipboard::Board>();
  px::MemoryClipboard s(tablero);
  cCustomClipboard c(s);
  const uint32_t pan = c.AddFormat(kFormatoPAN);
  const uint32_t propio = c.AddFormat("Otro");
  // Four MIME types are offered; the unknown one maps to no format number.
  tablero->replace({{"text/plain", "héllo"}, {"application/x-qt-image", "img"}, {s.mime_of(pan), U16(u"4")},
                    {"application/x-desconocido", "?"}});

  // Fixed numbers below 0xC000 have built-in names, and 6, 16 and 17 have none. Registered formats
  // give back their own names, and the unregistered 0xC0FF gives an empty name.
  const std::pair<uint32_t, const char*> nombres[] = {
      {1, "Text"}, {2, "Bitmap Picture"}, {5, "Software Arts' Data Interchange information."}, {6, ""},
      {8, "DIB Bitmap Picture"}, {13, "Text (Unicode)"}, {15, "File List"}, {16, ""}, {17, ""},
      {pan, kFormatoPAN}, {propio, "Otro"}, {0xC0FF, ""}};
  for (const auto& [id, nombre] : nombres) EXPECT_EQ(c.FormatName(id), nombre) << id;

  // Three formats count, in board order: text/plain listed as 13, the Qt image as 8, and the PAN
  // type. The unknown type is not counted, and index 4 is past the end.
  EXPECT_EQ(c.FormatCount(), 3);
  EXPECT_EQ(c.GetCurrentFormats(1), 3);
  EXPECT_EQ(c.GetCurrentFormatID(1), 13u);
  EXPECT_EQ(c.GetCurrentFormatID(2), 8u);
  EXPECT_EQ(c.GetCurrentFormatID(3), pan);
  EXPECT_EQ(c.GetCurrentFormatID(4), 0u);
  EXPECT_EQ(c.GetCurrentFormatName(3), kFormatoPAN);
  EXPECT_TRUE(c.HasCurrentFormat(8));
  EXPECT_FALSE(c.HasCurrentFormat(propio));
  // Name lookup is case-sensitive.
  EXPECT_EQ(c.FormatIDForName(1, kFormatoPAN), pan);
  EXPECT_EQ(c.FormatIDForName(1, "px15 cb_pan format"), 0u);
  EXPECT_TRUE(c.IsDataAvailableForFormatName(1, "Text (Unicode)"));
  EXPECT_FALSE(c.IsDataAvailableForFormatName(1, "Otro"));
  // text/plain answers for 1, 7 and 13 and the image for 2 and 8; there is no file list (15) and
  // nothing for 3.
  EXPECT_TRUE(c.IsDataAvailableForFormat(1));
  EXPECT_TRUE(c.IsDataAvailableForFormat(7));
  EXPECT_TRUE(c.IsDataAvailableForFormat(2));
  EXPECT_FALSE(c.IsDataAvailableForFormat(15));
  EXPECT_FALSE(c.IsDataAvailableForFormat(3));

  // Data members without the hold: nothing.
  std::vector<uint8_t> bytes{1};
  std::u16string texto = u"sin";
  // A failed GetBinaryData also empties the output vector.
  EXPECT_FALSE(c.GetBinaryData(pan, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(c.GetTextData(13, texto));
  EXPECT_FALSE(c.SetTextData(13, u"x"));
  EXPECT_FALSE(c.GetClipboardMemoryHandle(pan));
  EXPECT_FALSE(c.ClearClipboard());
  // Opening as owner 0 succeeds but takes no hold, so writes still fail.
  ASSERT_TRUE(c.ClipboardOpen(0));
  EXPECT_FALSE(c.Holds()) << "owner 0 does not hold the clipboard";
  EXPECT_FALSE(c.SetBinaryData(propio, {1, 2}));
  c.ClipboardClose();

  ASSERT_TRUE(c.ClipboardOpen(9));
  // The PAN block comes back as stored: U16 of "4" is the bytes '4', 0.
  EXPECT_TRUE(c.GetBinaryData(pan, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'4', 0}));
  EXPECT_EQ(c.GetClipboardMemoryHandle(pan), U16(u"4"));
  // Text formats 1, 7 and 13 all read the UTF-8 text/plain entry, decoded to héllo.
  for (uint32_t id : {1u, 7u, 13u}) {
    EXPECT_TRUE(c.GetTextData(id, texto));
    EXPECT_EQ(texto, u"héllo") << id;
  }
  EXPECT_FALSE(c.GetTextData(propio, texto));
  // An empty text is refused for a private format.
  EXPECT_FALSE(c.SetTextData(propio, u""));
  // A private format stores one byte per character: Ñ and € each fit one byte and 中 becomes '?',
  // so the text reads back as Ñ€?.
  EXPECT_TRUE(c.SetTextData(propio, u"Ñ€中"));
  EXPECT_FALSE(c.SetBinaryData(0xC0FF, {1})) << "no MIME type: cannot be written";
  // A file list is written as text/uri-list: file URLs with the space and the UTF-8 bytes
  // percent-encoded, each ending in CRLF.
  EXPECT_TRUE(c.SetFileList({"/tmp/a b.txt", "/tmp/ñ"}));
  // SetClipboardMemoryHandle stores the given bytes as they are.
  EXPECT_TRUE(c.SetClipboardMemoryHandle(pan, U16(u"8")));
  EXPECT_TRUE(c.SetTextData(13, u"nuevo 中"));
  c.ClipboardClose();
  // Every format offered at the open stays, the written ones replaced or added.
  EXPECT_EQ(s.mimes(), (std::vector<std::string>{"text/plain", "application/x-qt-image", s.mime_of(pan),
                                                 "application/x-desconocido", "application/x-otro",
                                                 "text/uri-list"}));
  EXPECT_EQ(s.data(propio), std::string("\xD1\x80?", 3));
  EXPECT_EQ(s.data(15), "file:///tmp/a%20b.txt\r\nfile:///tmp/%C3%B1\r\n");

  ASSERT_TRUE(c.ClipboardOpen(9));
  EXPECT_TRUE(c.GetTextData(propio, texto));
  EXPECT_EQ(texto, u"Ñ€?");
  // Unicode text written as 13 reads back unchanged through format 1, since both go through
  // text/plain.
  EXPECT_TRUE(c.GetTextData(1, texto));
  EXPECT_EQ(texto, u"nuevo 中");
  std::vector<std::string> archivos;
  int32_t n = 0;
  EXPECT_TRUE(c.GetFileList(archivos, n));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(archivos, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/ñ"}));
  // ClearClipboard drops every offered format, so only the text written after it remains at the
  // close.
  EXPECT_TRUE(c.ClearClipboard());
  EXPECT_TRUE(c.SetTextData(1, u"solo"));
  c.ClipboardClose();
  EXPECT_EQ(s.mimes(), (std::vector<std::string>{"text/plain"}));
  ASSERT_TRUE(c.ClipboardOpen(9));
  // With no uri-list entry GetFileList fails and sets the count to 0.
  EXPECT_FALSE(c.GetFileList(archivos, n));
  EXPECT_EQ(n, 0);
  // The object closes on destruction: the hold is released.
}

TEST(Portapapeles, CierreAlDestruir) {
  auto tablero = std::make_shared<px::MemoryClipboard::Board>();
  px::MemoryClipboard s(tablero), otro(tablero);
  {
    cCustomClipboard c(s);
    ASSERT_TRUE(c.ClipboardOpen(1));
    // While c holds the board, another MemoryClipboard on the same board cannot lock it.
    EXPECT_FALSE(otro.lock());
  }
  // c's destructor released the hold.
  EXPECT_TRUE(otro.lock());
}

// ---- transfer files -------------------------------------------------------------------------

TEST_F(Dos_Editores, ArchivoDeEntidades) {
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  // Publishing writes the transfer file and the count block '1',0.
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  // 4224 bytes: 2112 zero bytes for slot 0, then the entity's 2112-byte record.
  std::string esperado(4224, '\0');
  auto pon = [&](size_t off, std::string_view b) { esperado.replace(off, b.size(), b); };
  // Record offsets: type 1 at 0, the two colours at 4 and 8, points (106,106) and (206,106) at 12
  // and 16 as 0x6A and 0xCE, the selected flag FF FF at 2086 and group 300 (0x012C) at 2096.
  pon(2112, std::string("\x01\x00", 2));
  pon(2116, std::string("\xFF\xFF\xFF\x00", 4));
  pon(2120, std::string("\xFF\xFF\xFF\x00", 4));
  pon(2124, std::string("\x6A\x00\x6A\x00", 4));
  pon(2128, std::string("\xCE\x00\x6A\x00", 4));
  pon(4198, "\xFF\xFF");
  pon(4208, std::string("\x2C\x01", 2));
  EXPECT_EQ(Archivo_PAN(), esperado);
  EXPECT_EQ(Bloque(pa.Formato_Portapapeles_PAN), std::string("1\0", 2));

  // A text is written inside the record at offset 2082 as a byte length, 4 for AB, then its UTF-16
  // bytes. The fields after it shift by those 4 bytes, so the selected flag moves from 4198 to
  // 4202.
  pa.Portapapeles_Entidades[1].pon_texto(u"AB");
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  const std::string f = Archivo_PAN();
  ASSERT_EQ(f.size(), 4228u);
  EXPECT_EQ(f.substr(4194, 6), std::string("\x04\x00" "A\0" "B\0", 6));
  EXPECT_EQ(f.substr(4202, 2), "\xFF\xFF");
}

TEST_F(Dos_Editores, ArchivoDeWidgets) {
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());
  // The widget file is 130 zero bytes for slot 0 and then the widget's record; the lambda adds
  // 130, so the offsets below are within the record.
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  std::string esperado(290, '\0');
  auto pon = [&](size_t off, std::string_view b) { esperado.replace(130 + off, b.size(), b); };
  // Record offsets: 3 at 34, X 115 (0x73) at 58, Y 65 at 62, width 60 at 104, height 20 at 108,
  // selected FF FF at 116, the tag's length 30 at 120, and 3 again at 156, where the damaged-file
  // test writes its bad types.
  pon(34, std::string("\x03\x00", 2));
  pon(58, std::string("\x73\0\0\0", 4));
  pon(62, std::string("\x41\0\0\0", 4));
  pon(104, std::string("\x3C\0\0\0", 4));
  pon(108, std::string("\x14\0\0\0", 4));
  pon(116, "\xFF\xFF");
  pon(120, std::string("\x1E\x00", 2));
  pon(156, std::string("\x03\x00", 2));
  EXPECT_EQ(Archivo_WGD(), esperado);

  Registro_Widget sin_tag = Valor_Seleccionado();
  Asigna_Texto(sin_tag.Tag, u"");
  pa.Portapapeles_Widgets.Vacia();
  Agrega(pa.Portapapeles_Widgets, sin_tag);
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  // With an empty tag the file is two 130-byte blocks, so the 30-NUL tag added 30 bytes.
  EXPECT_EQ(Archivo_WGD().size(), 260u);
}

// Every carried field and every text travels; what is not carried reads 0.
TEST_F(Dos_Editores, IdaYVuelta) {
  Entidad e = Linea_Seleccionada();
  e.Tipo = 15;
  e.Tipo_Linea = 3;
  // Point 3 and the reserved bytes take edge values, and all 256 entries of the point list are
  // filled, with Ultimo_Punto at the highest index, 255.
  e.Puntos[3] = {-5, 32767};
  std::memcpy(e.Reservado, "\x01\x02\x03\x04", 4);
  for (int i = 0; i < 256; ++i) e.Lista_Puntos[i] = {i * 1000 - 7, -i};
  e.Ultimo_Punto = 255;
  e.pon_texto(u"中文 Привет");
  e.Tamano = 2;
  e.Angulo = 1.5f;
  e.Angulo_Final = -0.25f;
  e.Grupo = 12;
  e.Fin_Grupo = 1;
  e.Insercion_X = -3;
  e.Insercion_Y = 4;
  e.Es_Referencia = -1;
  e.Clase_Referencia = 2;
  e.Numero_Texto = 99;
  e.Numero_Simbolo = 255;
  pa.Portapapeles_Entidades.add(e);
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());

  Registro_Widget w{};
  int32_t v = 1;
  // Each 32-bit field gets a distinct value from -1 to -27, so any swapped or dropped field shows
  // in the final memcmp.
  for (int32_t* campo : {&w.Align, &w.BColor, &w.BColorAct, &w.FColor, &w.FColorAct, &w.Font, &w.Formato, &w.Grafico,
                         &w.Marco, &w.MarcoAct, &w.OffsetX, &w.OffsetY, &w.X, &w.Y, &w.Color[1], &w.Color[2],
                         &w.Color[3], &w.Color[4], &w.Tipo_Margen, &w.Pos[1], &w.Pos[2], &w.Pos[3], &w.Pos[4],
                         &w.Tipo_Barra, &w.SX, &w.SY, &w.ColorSombra})
    *campo = -(v++);
  // A full 24-bit colour and the 16-bit limits -32768 and 32767 must survive the trip.
  w.BColor = 0x00FFEEDD;
  w.Pos[4] = -32768;
  w.Pos[3] = 32767;
  // The 16-bit fields continue the sequence from -28 to -42.
  for (int16_t* campo : {&w.Disabled, &w.Estado, &w.FormatoDecimal, &w.FormatoEntero, &w.Helptxt, &w.ID, &w.Notify,
                         &w.Padre, &w.Efecto_3D, &w.Color_Match, &w.Margen, &w.Vertical, &w.Seleccionado, &w.Tabstop,
                         &w.Transp})
    *campo = static_cast<int16_t>(-(v++));
  // W_BARRA_LEDS is a kind the receiving editor keeps, so this widget arrives in b.
  w.Tipo = W_BARRA_LEDS;
  uint32_t* textos[] = {&w.NImagen, &w.NImagenOn, &w.NTexto, &w.NTextoOn, &w.Tag, &w.Texto, &w.TxtOn};
  const char16_t* valores[] = {u"a.bmp", u"b", u"1;2", u"", u"Ñ中", u"Texto €", u"x"};
  for (int i = 0; i < 7; ++i) Asigna_Texto(*textos[i], valores[i]);
  // no_llevado is taken before Color[0] and Pos[0] are set, because index 0 of those arrays is not
  // carried and must read 0 on the other side.
  Registro_Widget no_llevado = w;
  w.Color[0] = 5;
  w.Pos[0] = 6;
  Agrega(pa.Portapapeles_Widgets, w);
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());

  // Both files and blocks are published, then one delivery lets b's viewer reload both buffers.
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  tablero->deliver();
  ASSERT_EQ(pb.Cuenta_Entidades(), 2);
  ASSERT_EQ(pb.Cuenta_Widgets(), 2);
  // Byte for byte the same records, texts compared as texts.
  for (int32_t i = 1; i <= 2; ++i) {
    // Text handles belong to each editor, so texts are compared as strings and the handles are
    // zeroed before memcmp.
    Registro_Entidad x = pb.Portapapeles_Entidades[i], y = pa.Portapapeles_Entidades[i];
    EXPECT_EQ(Texto(x.Texto), Texto(y.Texto));
    x.Texto = y.Texto = 0;
    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << i;
  }
  EXPECT_EQ(Texto(pb.Portapapeles_Entidades[1].Texto), u"中文 Привет");
  const Registro_Widget& r = pb.Portapapeles_Widgets[1];
  // Each text field is read from b's record at the same byte offset it has in w.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Texto(*reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(&r) +
                                                       (reinterpret_cast<char*>(textos[i]) - reinterpret_cast<char*>(&w)))),
              valores[i]);
  // All seven text handles are zeroed on both sides, so the rest of the record must match byte for
  // byte.
  Registro_Widget x = r;
  for (int i = 0; i < 7; ++i) {
    const auto off = reinterpret_cast<char*>(textos[i]) - reinterpret_cast<char*>(&w);
    std::memset(reinterpret_cast<char*>(&x) + off, 0, 4);
    std::memset(reinterpret_cast<char*>(&no_llevado) + off, 0, 4);
  }
  EXPECT_EQ(std::memcmp(&x, &no_llevado, sizeof x), 0);
  EXPECT_EQ(r.Color[0], 0);
  EXPECT_EQ(r.Pos[0], 0);
  // Slot 0 of b's entity buffer stays empty after the reload.
  EXPECT_EQ(pb.Portapapeles_Entidades[0].Texto, 0u);
}

// ---- exchange between two editors -----------------------------------------------------------

TEST_F(Dos_Editores, EntidadesLuegoWidgets) {
  // Another program's text is on the clipboard first.
  tablero->replace({{"text/plain", "de otro"}});
  // b hears the other program's text first, which carries no private format.
  tablero->deliver();
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  tablero->deliver();
  // After a's entity publication b reloads one entity.
  EXPECT_EQ(pb.Cuenta_Entidades(), 1);
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  // Publishing widgets keeps the PAN block and the other program's text, since the formats offered
  // at the open stay.
  EXPECT_TRUE(sistema_a.has_format(pa.Formato_Portapapeles_PAN));
  EXPECT_TRUE(sistema_a.has_format(pa.Formato_Portapapeles_WGD));
  EXPECT_EQ(sistema_a.mime_data("text/plain"), "de otro");
  // B had its entities replaced by hand; the widget change reloads both.
  pb.Portapapeles_Entidades.clear();
  // b's buffer was cleared by hand, so the reload after the widget change must restore the entity
  // from the file; the menus refresh once for this change.
  const int antes = controles_b.menus_actualizados;
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 1);
  EXPECT_EQ(pb.Cuenta_Widgets(), 1);
  EXPECT_EQ(controles_b.menus_actualizados, antes + 1);
  // b's entity transfer path lies in the shared data folder.
  EXPECT_EQ(b.Ruta_Transferencia_PAN, b.entorno().Carpeta_Datos / "ptpl2104.ptp");

  // Another program replaces the clipboard: both buffers keep their records.
  tablero->replace({{"text/plain", "nuevo"}});
  // With no private format left on the board, b reloads nothing and both editors keep what they
  // had.
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 1);
  EXPECT_EQ(pb.Cuenta_Widgets(), 1);
  EXPECT_EQ(pa.Cuenta_Widgets(), 1);
}

TEST_F(Dos_Editores, WidgetsSoloDEF) {
  // The INT editor publishes seven kinds. b, left out of INT mode, keeps only types 1, 4 and 7 in
  // their original order and drops 8, 9, 10 and 11.
  a.Modo_INT(true);
  for (int32_t t : {8, 1, 9, 10, 4, 11, 7}) Agrega(pa.Portapapeles_Widgets, Widget_De(t, static_cast<int16_t>(t)));
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  tablero->deliver();
  EXPECT_EQ(pa.Cuenta_Widgets(), 7) << "an INT editor keeps every kind";
  ASSERT_EQ(pb.Cuenta_Widgets(), 3);
  EXPECT_EQ(pb.Portapapeles_Widgets[1].Tipo, 1);
  EXPECT_EQ(pb.Portapapeles_Widgets[2].Tipo, 4);
  EXPECT_EQ(pb.Portapapeles_Widgets[3].Tipo, 7);
  EXPECT_TRUE(Pegar_Habilitado(b));

  pa.Portapapeles_Widgets.Vacia();
  // With only types 8 and 11, b's buffer is empty, so its Paste is off while a's stays on.
  for (int32_t t : {8, 11}) Agrega(pa.Portapapeles_Widgets, Widget_De(t, 1));
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Widgets(), 0);
  EXPECT_FALSE(Pegar_Habilitado(b));
  EXPECT_TRUE(Pegar_Habilitado(a));
}

// Files that do not hold what the count announces give an empty buffer.
TEST_F(Dos_Editores, ArchivosDanados) {
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  tablero->deliver();
  ASSERT_EQ(pb.Cuenta_Entidades(), 2);
  // The good files are kept so that each damaged case is built from them.
  const std::string pan = Archivo_PAN(), wgd = Archivo_WGD();
  const fs::path ruta_pan = a.entorno().Carpeta_Datos / kArchivoTransferenciaPAN;
  const fs::path ruta_wgd = a.entorno().Carpeta_Datos / kArchivoTransferenciaWGD;

  auto con = [](std::string s, size_t off, std::string_view b) { return s.replace(off, b.size(), b); };
  struct Caso {
    const char* que;
    std::string pan, wgd;
  };
  // In the entity file a record's offset 2082 is the text length and 2080 the last point index. An
  // odd length, a length past the file's end, type 4 or 0, and last point 256 are each refused. In
  // the widget file 130 + 42 and 130 + 120 are text lengths, and 130 + 156 is the type.
  const Caso casos[] = {
      {"truncated", pan.substr(0, pan.size() - 1), wgd.substr(0, wgd.size() - 1)},
      {"one record short", pan.substr(0, 2 * 2112), wgd.substr(0, 130)},
      {"empty", "", ""},
      {"odd text length", con(pan, 2112 + 2082, "\x01"), con(wgd, 130 + 42, "\x01")},
      {"text past the end", con(pan, 2 * 2112 + 2082, "\xFE\xFF"), con(wgd, 130 + 120, "\xFF\xFF")},
      {"bad type", con(pan, 2112, "\x04"), con(wgd, 130 + 156, "\x0C")},
      {"type 0", con(pan, 2 * 2112, std::string("\0", 1)), con(wgd, 130 + 156, std::string("\0", 1))},
      {"last point", con(pan, 2112 + 2080, std::string("\x00\x01", 2)), con(wgd, 130 + 157, "\x80")},
  };
  for (const Caso& k : casos) {
    prueba::Escribe(ruta_pan, k.pan);
    prueba::Escribe(ruta_wgd, k.wgd);
    // Offering the same content again counts as a change, so b's viewer rereads the files.
    tablero->replace(tablero->content);
    tablero->deliver();
    EXPECT_EQ(pb.Cuenta_Entidades(), 0) << k.que;
    EXPECT_EQ(pb.Cuenta_Widgets(), 0) << k.que;
  }
  // The original files read again; then missing files give 0.
  prueba::Escribe(ruta_pan, pan);
  prueba::Escribe(ruta_wgd, wgd);
  tablero->replace(tablero->content);
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 2);
  EXPECT_EQ(pb.Cuenta_Widgets(), 1);
  fs::remove(ruta_pan);
  fs::remove(ruta_wgd);
  tablero->replace(tablero->content);
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 0);
  EXPECT_EQ(pb.Cuenta_Widgets(), 0);
  // A count far beyond the file is refused before anything is allocated.
  prueba::Escribe(ruta_pan, pan);
  // A count block of 2147483647 against a two-entity file is refused, leaving b empty.
  tablero->replace({{sistema_a.mime_of(pa.Formato_Portapapeles_PAN), U16(u"2147483647")}});
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 0);
}

TEST_F(Dos_Editores, PublicacionFallida) {
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  tablero->deliver();
  const std::string pan = Archivo_PAN(), wgd = Archivo_WGD();
  // The published files and blocks are kept to check that each failure below leaves them as they
  // were.
  const auto bloque_pan = Bloque(pa.Formato_Portapapeles_PAN), bloque_wgd = Bloque(pa.Formato_Portapapeles_WGD);

  // A widget field that does not fit in 16 bits.
  Registro_Widget w = Valor_Seleccionado();
  // 40000 is above 32767, so the widget cannot be written. The publication fails, a keeps its
  // buffer, the file, the block and the board stay unchanged, and no change reaches b.
  w.Pos[1] = 40000;
  Agrega(pa.Portapapeles_Widgets, w);
  EXPECT_FALSE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  EXPECT_EQ(pa.Cuenta_Widgets(), 2) << "the editor keeps its copy";
  EXPECT_EQ(Archivo_WGD(), wgd);
  EXPECT_EQ(Bloque(pa.Formato_Portapapeles_WGD), bloque_wgd);
  EXPECT_EQ(tablero->deliver(), 0);
  EXPECT_EQ(pb.Cuenta_Widgets(), 1);

  // An entity text too long for its count.
  Entidad larga = Linea_Seleccionada();
  // 40000 UTF-16 characters take 80000 bytes, more than the record's two-byte length field holds,
  // so the entity file is not replaced.
  larga.pon_texto(std::u16string(40000, u'x'));
  pa.Portapapeles_Entidades.add(larga);
  EXPECT_FALSE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  EXPECT_EQ(Archivo_PAN(), pan);

  // A data folder that cannot be written.
  if (::geteuid() != 0) {
    pa.Portapapeles_Entidades[2].pon_texto(u"corto");
    fs::permissions(a.entorno().Carpeta_Datos, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
    fs::permissions(a.entorno().Carpeta_Datos, fs::perms::owner_all);
    EXPECT_EQ(Archivo_PAN(), pan);
  }
  // A transfer file that is a folder cannot be replaced either (also as root).
  const fs::path ruta_wgd = a.entorno().Carpeta_Datos / kArchivoTransferenciaWGD;
  fs::remove(ruta_wgd);
  fs::create_directory(ruta_wgd);
  pa.Portapapeles_Widgets.Vacia();
  Agrega(pa.Portapapeles_Widgets, Valor_Seleccionado());
  EXPECT_FALSE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_WGD, 2));
  // The failed write leaves the folder in place and both blocks unchanged; b still holds the one
  // entity from the first publication.
  EXPECT_TRUE(fs::is_directory(ruta_wgd));
  EXPECT_EQ(Bloque(pa.Formato_Portapapeles_PAN), bloque_pan);
  EXPECT_EQ(Bloque(pa.Formato_Portapapeles_WGD), bloque_wgd);
  EXPECT_EQ(tablero->deliver(), 0);
  EXPECT_EQ(pb.Cuenta_Entidades(), 1);
}

TEST_F(Dos_Editores, BloqueoAjeno) {
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  const std::string pan = Archivo_PAN();
  // With the board held by another program, publication fails and the file and block stay as
  // before.
  tablero->held_elsewhere = true;
  pa.Portapapeles_Entidades.add(Linea_Seleccionada());
  EXPECT_FALSE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  EXPECT_EQ(Archivo_PAN(), pan);
  EXPECT_EQ(Bloque(pa.Formato_Portapapeles_PAN), std::string("1\0", 2));
  const int antes = controles_b.menus_actualizados;
  // b's buffer is filled by hand. The change is delivered while the board is held, so b refreshes
  // its menus once but does not reload.
  pb.Portapapeles_Entidades.add(Linea_Seleccionada());
  pb.Portapapeles_Entidades.add(Linea_Seleccionada());
  tablero->deliver();
  EXPECT_EQ(pb.Cuenta_Entidades(), 2) << "nothing reloaded while another program holds the clipboard";
  EXPECT_EQ(controles_b.menus_actualizados, antes + 1);
  tablero->held_elsewhere = false;
}

TEST_F(Dos_Editores, CambioAjenoSinBloqueo) {
  // A change with no private format on the board makes b refresh its menus without taking the lock
  // and without any transfer file being written.
  const int antes = tablero->locks_taken;
  const int menus = controles_b.menus_actualizados;
  tablero->replace({{"text/plain", "x"}});
  tablero->deliver();
  EXPECT_EQ(tablero->locks_taken, antes);
  EXPECT_EQ(controles_b.menus_actualizados, menus + 1);
  EXPECT_FALSE(fs::exists(a.entorno().Carpeta_Datos / kArchivoTransferenciaPAN));
}

TEST(Portapapeles, SinTextosHuerfanos) {
  // The live string count before and after the block must match, so every text made, copied or
  // decoded inside is freed.
  const uint32_t vivos = sysstr_live_count();
  {
    Lista_Widgets_Propia l;
    Registro_Widget w = Valor_Seleccionado();
    Asigna_Texto(w.Texto, u"t");
    l.Agrega(w);
    // The list copies w's texts, so adding w twice and then freeing w's own texts leaves the
    // list's texts intact.
    l.Agrega(w);
    Libera_Textos(w);
    const auto bytes = Codifica_Widgets(l.lista());
    ASSERT_TRUE(bytes);
    Lista_Widgets_Propia otra;
    EXPECT_TRUE(Decodifica_Widgets(*bytes, 2, false, otra));
    EXPECT_TRUE(Decodifica_Widgets(*bytes, 2, false, otra)) << "a reload frees the old texts";
    // A widget buffer one byte short fails and leaves the list empty.
    EXPECT_FALSE(Decodifica_Widgets(bytes->substr(0, bytes->size() - 1), 2, false, otra));
    EXPECT_EQ(otra.count(), 0);
    px::List1<Entidad> e;
    e.add(Linea_Seleccionada());
    e[1].pon_texto(u"abc");
    const auto eb = Codifica_Entidades(e);
    ASSERT_TRUE(eb);
    px::List1<Entidad> f;
    EXPECT_TRUE(Decodifica_Entidades(*eb, 1, f));
    // An entity buffer two bytes short is refused too.
    EXPECT_FALSE(Decodifica_Entidades(eb->substr(0, eb->size() - 2), 1, f));
  }
  EXPECT_EQ(sysstr_live_count(), vivos);
}

}  // namespace
}  // namespace pic::test_portapapeles
