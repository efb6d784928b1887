// The text file the conversion writes, the reading of old text files, the
// writer's question before replacing, the import and the path labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "Ayuda.h"
#include "files/ConvierteTextos.h"
#include "Cp1252.h"
#include "MsgFile.h"
#include "Sha256.h"

namespace test_convierte_textos {

namespace fs = std::filesystem;
using namespace pic;
namespace prueba = ::prueba;  // the helpers of Ayuda.h, not pic::prueba
using prueba::Carpeta;
using prueba::Escribe;
using prueba::Lee;

namespace {

using OT = std::optional<std::u16string_view>;

// Joins the lines, ending each one with `fin` (CRLF by default), the last one too; {"a", "b"}
// gives "a\r\nb\r\n" and an empty list gives "".
std::string Lineas(std::initializer_list<std::string_view> l, std::string_view fin = "\r\n") {
  std::string r;
  for (auto x : l) (r += x) += fin;
  return r;
}

// Holds the reading's status together with the block it filled, so each case can check both.
struct Resultado {
  LecturaTextos lectura;
  std::u16string bloque;
};

// Runs the reader on bytes already in memory. The status comes back as the result and the block is
// filled through the out parameter.
Resultado Lee_Bloque(std::string_view bytes, TipoTextosAntiguos tipo) {
  Resultado r;
  r.lectura = Lee_Textos_Antiguos_Datos(bytes, tipo, r.bloque);
  return r;
}

// A conversion run with scripted windows.
struct Conversion {
  // The tests queue replies in `answers` and check what was shown through `shown`; the
  // confirmation and progress windows below are scripted the same way.
  px::ScriptedMessageBox caja;
  px::ScriptedConfirm confirmacion;
  px::ScriptedProgress progreso;
  // Built from `caja`, so it has to be declared after it: members are initialised in declaration
  // order.
  ContextoMensajes ctx{caja, 10000};
  // Runs one conversion. In these tests option 0 converts the old text files, option 1 imports a
  // ready file, and any other option does nothing and still reports success.
  int16_t corre(int16_t opcion, const DatosConversion& d) {
    return Convierte_Textos(opcion, d, ctx, {confirmacion, progreso, 10000});
  }
};

}  // namespace

// The two files differ by 7 bytes, the length of ";1$Hola", so the user text takes the place of
// the blank line an empty section holds and adds no line of its own.
TEST(ComponeMsgFile, ExactBytesOfTheConvertedFile) {
  const std::string con_texto = Codifica_MsgFile(Compone_MsgFile(u";1$Hola", u"", 1));
  EXPECT_EQ(con_texto.size(), 1261u);
  EXPECT_EQ(prueba::Sha256(con_texto), "c4837dad4aec5d3f0f9ea7e9b44a120fe3218ea55a4a87166f58ddf38b51adb8");
  std::size_t pares = 0;
  // Each search starts past the pair just found, so "\r\n\r\n" counts as two pairs and no byte is
  // counted twice.
  for (std::size_t i = con_texto.find("\r\n"); i != std::string::npos; i = con_texto.find("\r\n", i + 2)) ++pares;
  EXPECT_EQ(pares, 182u);
  EXPECT_NE(con_texto.find(";[CO999995],1\r\n;1$Hola\r\n;;\r\n;[CO999995],2\r\n\r\n;;"), std::string::npos);

  const std::string vacio = Codifica_MsgFile(Compone_MsgFile(u"", u"", 1));
  EXPECT_EQ(vacio.size(), 1254u);
  EXPECT_EQ(prueba::Sha256(vacio), "6cb2be2b9721fb3b3c909a84804e3ed6c22b7c0198c472ca9958e6c956db3e29");
  EXPECT_TRUE(vacio.starts_with("%MSGFILE (CONVERTED FROM OLD FORMAT TEXTS)    ,MX--,\r\n;[PLCMSG],0\r\n\r\n;;\r\n"));
  EXPECT_TRUE(vacio.ends_with(";[OEMMSG],11\r\n\r\n;;\r\n\r\n"));
}

TEST(ComponeMsgFile, WindowsCodePageWhenEveryCharacterFitsElseUtf16) {
  // Every character of "Año €" has a Windows-1252 byte (ñ F1, € 80), so the text is written one
  // byte per character with no mark. "中" has none, so the whole text becomes UTF-16LE behind FF
  // FE: 'a' is 61 00 and U+4E2D is 2D 4E. The explicit length 6 keeps the NUL byte in the expected
  // string.
  EXPECT_EQ(Codifica_MsgFile(u"Año €"), "A\xF1o \x80");
  EXPECT_EQ(Codifica_MsgFile(u"a中"), std::string("\xFF\xFE" "a\0\x2D\x4E", 6));
}

TEST(ComponeMsgFile, WrittenFileReadsBackInTheChosenColumnOnly) {
  const std::u16string usuario = u";1$ Marcha \r\n;9999$último\r\n;1$Marcha 2\r\n;10000$fuera";
  const std::u16string ayuda = u";1$ayuda\r\n;255$fin\r\n;256$no se lee";
  TextosCNC t;
  Lee_MsgFile_Datos(t, Codifica_MsgFile(Compone_MsgFile(usuario, ayuda, 4)));
  EXPECT_EQ(t.Textos_Usuario.texto(4, 1), OT(u"Marcha 2"));  // the later line of a number wins, trimmed
  EXPECT_EQ(t.Textos_Usuario.texto(4, 9999), OT(u"último"));
  EXPECT_EQ(t.Textos_Ayuda.texto(4, 1), OT(u"ayuda"));
  EXPECT_EQ(t.Textos_Ayuda.texto(4, 255), OT(u"fin"));
  // Walks every language column of every table. Exactly four cells hold text: user 1 and 9999 and
  // help 1 and 255. So user 10000 is not stored, the duplicate number takes no second cell, and no
  // other column gets a copy.
  int celdas = 0;
  for (const TablaTextosCNC* tabla : {&t.Textos_Usuario, &t.Textos_Ayuda, &t.Mensajes_OEM})
    for (int32_t idioma = 0; idioma < kIdiomasMsgFile; ++idioma)
      for (int32_t n = tabla->primero(); n <= tabla->ultimo(); ++n) celdas += tabla->texto(idioma, n).has_value();
  EXPECT_EQ(celdas, 4);  // help 256 is written but not kept; every other cell has no text
}

// In the user reading the header line, the blank line and the ";;" line are left out, and the
// trailing blank of " Paro " is kept. The reading stops before ";300$Fuera", so neither that line
// nor ";3$No llega" reaches the block.
TEST(TextosAntiguos, LinesOfUserAndHelpFiles) {
  const std::string archivo = Lineas({"%TEXTOS DE USUARIO", ";1$Marcha", "", ";;", ";2$ Paro ", "abc;;",
                                      ";300$Fuera", ";3$No llega"});
  const auto u = Lee_Bloque(archivo, TipoTextosAntiguos::Usuario);
  EXPECT_EQ(u.lectura, LecturaTextos::Correcta);
  EXPECT_EQ(u.bloque, u";1$Marcha\r\n;2$ Paro ");
  EXPECT_EQ(Lee_Bloque(archivo, TipoTextosAntiguos::Ayuda).lectura, LecturaTextos::Error_Formato);  // "abc;;"

  // Each line is followed by ";8$after", so a line that ends the reading
  // shows by that line's absence.
  struct Caso {
    const char* linea;
    TipoTextosAntiguos tipo;
    LecturaTextos lectura;
    const char16_t* bloque;
  };
  using enum TipoTextosAntiguos;
  // Blanks and tabs may surround the number, and a sign is accepted. The accepted line is copied
  // into the block exactly as written, blanks included. Every error leaves the block empty.
  const Caso casos[] = {
      {"hola", Usuario, LecturaTextos::Error_Formato, u""},
      {"X5$;7$", Usuario, LecturaTextos::Error_Formato, u""},  // never read as a text line: an error
      {"; 12 $x", Usuario, LecturaTextos::Correcta, u"; 12 $x\r\n;8$after"},
      {";\t-3$x", Usuario, LecturaTextos::Correcta, u";\t-3$x\r\n;8$after"},
      {";+7$a$b", Ayuda, LecturaTextos::Correcta, u";+7$a$b\r\n;8$after"},
      {";1 2$x", Usuario, LecturaTextos::Error_Formato, u""},  // no blank among the digits
      {";1.5$x", Usuario, LecturaTextos::Error_Formato, u""},  // no fraction
      {";a1$x", Usuario, LecturaTextos::Error_Formato, u""},
      {"x;;1$y", Usuario, LecturaTextos::Error_Formato, u""},
      {"100% ;x$", Usuario, LecturaTextos::Correcta, u";8$after"},  // no digit after the ";": skipped for "%"
      {" %x", Ayuda, LecturaTextos::Error_Formato, u""},             // "%" counts only at the start of a help line
      {"%x", Ayuda, LecturaTextos::Correcta, u";8$after"},
      {";256$x", Ayuda, LecturaTextos::Correcta, u";256$x\r\n;8$after"},
      {";257$x", Ayuda, LecturaTextos::Correcta, u""},
      {";99999999999999999999$x", Ayuda, LecturaTextos::Correcta, u""},  // ends the reading, no overflow
      {";99999999999999999999$x", Usuario, LecturaTextos::Correcta, u""},
  };
  // Each line is read followed by ";8$after". A correct reading whose block is empty means the
  // case's own line stopped the reading, as help 257 and the twenty-digit numbers do.
  for (const auto& c : casos) {
    const auto r = Lee_Bloque(Lineas({c.linea, ";8$after"}), c.tipo);
    EXPECT_EQ(r.lectura, c.lectura) << c.linea;
    EXPECT_EQ(r.bloque, c.bloque) << c.linea;
  }
}

// One text in four encodings: Windows-1252, UTF-16LE behind FF FE, that UTF-16 with a stray odd
// byte at the end, and UTF-8 behind EF BB BF. Its lines end in CRLF, LF and lone CR. Every form
// must compose to the same bytes as the Windows-1252 reading.
TEST(TextosAntiguos, EveryEncodingGivesTheSameFileAndOtherCharactersSurvive) {
  const std::u16string texto = u"%USUARIO\r\n;1$Año €\r\n;2$ Paro\n;3$x\r";
  const std::string ansi = px::cp1252_encode(texto);
  const std::string utf16 = "\xFF\xFE" + px::utf16le_encode(texto);
  const std::string utf8 = "\xEF\xBB\xBF" + px::utf16_to_utf8(texto);
  std::u16string bloque;
  ASSERT_EQ(Lee_Textos_Antiguos_Datos(ansi, TipoTextosAntiguos::Usuario, bloque), LecturaTextos::Correcta);
  const std::string esperado = Codifica_MsgFile(Compone_MsgFile(bloque, u"", 1));
  for (const std::string& forma : {utf16, utf16 + "x", utf8}) {
    ASSERT_EQ(Lee_Textos_Antiguos_Datos(forma, TipoTextosAntiguos::Usuario, bloque), LecturaTextos::Correcta);
    EXPECT_EQ(Codifica_MsgFile(Compone_MsgFile(bloque, u"", 1)), esperado);
  }

  // "中文" has no Windows-1252 byte. It survives the reading, forces the written file to UTF-16LE
  // (FF FE, then "%M" as two-byte units) and reads back into language column 9.
  ASSERT_EQ(Lee_Textos_Antiguos_Datos("\xFF\xFE" + px::utf16le_encode(u";5$中文\r\n"), TipoTextosAntiguos::Usuario, bloque),
            LecturaTextos::Correcta);
  Carpeta c("chino");
  Conversion conv;
  ASSERT_EQ(Escribe_MsgFile(conv.ctx, bloque, u"", 9, c.ruta), kMsgFileEscrito);
  EXPECT_TRUE(Lee(c / "MsgFile.txt").starts_with("\xFF\xFE%\0M\0"));
  TextosCNC t;
  Lee_MsgFile(t, c / "MsgFile.txt");
  EXPECT_EQ(t.Textos_Usuario.texto(9, 5), OT(u"中文"));
}

// The 1 MiB line has no line end, so the block holds the whole input unchanged. A NUL inside a
// line stays in the block as an ordinary character.
TEST(TextosAntiguos, NulBytesOddCountsAndLongLinesAreHarmless) {
  std::u16string bloque;
  const std::string larga = ";1$" + std::string(1 << 20, 'x');
  EXPECT_EQ(Lee_Textos_Antiguos_Datos(larga, TipoTextosAntiguos::Ayuda, bloque), LecturaTextos::Correcta);
  EXPECT_EQ(bloque.size(), larga.size());
  EXPECT_EQ(Lee_Textos_Antiguos_Datos(std::string(";2$a\0b\r\n", 8), TipoTextosAntiguos::Usuario, bloque),
            LecturaTextos::Correcta);
  EXPECT_EQ(bloque, std::u16string(u";2$a\0b", 6));
  EXPECT_EQ(Lee_Textos_Antiguos_Datos(std::string("\xFF\xFE;\0", 5), TipoTextosAntiguos::Usuario, bloque),
            LecturaTextos::Error_Formato);  // ";" then an odd byte: a line of one ";"
  // Empty input is a correct reading, and it leaves the block empty even after earlier calls had
  // filled it.
  EXPECT_EQ(Lee_Textos_Antiguos_Datos("", TipoTextosAntiguos::Usuario, bloque), LecturaTextos::Correcta);
  EXPECT_EQ(bloque, u"");
}

// The page folder already holds "msgfile.txt" in lower case. Answering No returns
// kMsgFileRechazado after exactly one question and leaves the old bytes untouched.
TEST(EscribeMsgFile, AsksBeforeReplacingAndReplacesTheFileFoundInAnyCase) {
  Carpeta c("escribe");
  Conversion conv;
  const std::string viejo = "old texts\r\n";
  Escribe(c / "msgfile.txt", viejo);

  conv.caja.answers = {px::kResultNo};
  EXPECT_EQ(Escribe_MsgFile(conv.ctx, u";1$Hola", u"", 1, c.ruta), kMsgFileRechazado);
  ASSERT_EQ(conv.caja.shown.size(), 1u);
  EXPECT_EQ(conv.caja.shown[0].prompt, u"A texts file MsgFile.txt was found in the page path.\r\nOverwrite?");
  EXPECT_EQ(Lee(c / "msgfile.txt"), viejo);

  // Yes replaces, also a read-only file; never a second file beside it.
  fs::permissions(c / "msgfile.txt", fs::perms(0444));
  conv.caja.answers = {px::kResultYes};
  EXPECT_EQ(Escribe_MsgFile(conv.ctx, u";1$Hola", u"", 1, c.ruta), kMsgFileEscrito);
  EXPECT_EQ(Lee(c / "msgfile.txt"), Codifica_MsgFile(Compone_MsgFile(u";1$Hola", u"", 1)));
  // Only the lower-case name is left: the file that was found is replaced under its own name
  // rather than written as "MsgFile.txt" beside it.
  EXPECT_EQ(c.contenido(), (std::set<std::string>{"msgfile.txt"}));

  // A write that fails keeps the old file as it was, its mode too.
  Escribe(c / "msgfile.txt", viejo);
  fs::permissions(c / "msgfile.txt", fs::perms(0444));
  conv.caja.answers = {px::kResultYes};
  // The write is made to fail by running it under Con_Limite_Tamano with 100.
  const int16_t r = prueba::Con_Limite_Tamano(100, [&] { return Escribe_MsgFile(conv.ctx, u"", u"", 1, c.ruta); });
  EXPECT_EQ(r, kMsgFileFallido);
  EXPECT_EQ(Lee(c / "msgfile.txt"), viejo);
  // After the failure the old file keeps its read-only mode as well as its bytes.
  EXPECT_EQ(fs::status(c / "msgfile.txt").permissions() & fs::perms::all, fs::perms(0444));
  EXPECT_EQ(c.contenido(), (std::set<std::string>{"msgfile.txt"}));
}

// The errors come in this order: a user file with a format error, a help file with a format error,
// then a help path that names no file. None of them writes a file or asks a question.
TEST(ConvierteTextos, ResultCodesOfConversion) {
  Carpeta c("convierte");
  Escribe(c / "Wgtexto.txt", Lineas({"%U", ";1$Marcha"}));
  Escribe(c / "999994.pim", Lineas({"abc;;"}));
  Escribe(c / "malo.txt", Lineas({"hola"}));
  DatosConversion d;
  d.Ruta_pag = c.ruta;
  d.Idioma = 1;
  Conversion conv;

  d.Ruta_Wgtexto = c / "malo.txt";
  EXPECT_EQ(conv.corre(0, d), kErrorTextosUsuario);
  d.Ruta_Wgtexto = c / "Wgtexto.txt";
  d.Ruta_999994 = c / "999994.pim";
  EXPECT_EQ(conv.corre(0, d), kErrorTextosAyuda);
  d.Ruta_999994 = c / "falta.pim";
  EXPECT_EQ(conv.corre(0, d), kErrorArchivoTextos);
  EXPECT_FALSE(fs::exists(c / "MsgFile.txt"));  // nothing written in any of these
  EXPECT_TRUE(conv.caja.shown.empty());

  // With no help path set, only the user texts are converted and the file is written.
  d.Ruta_999994.clear();
  EXPECT_EQ(conv.corre(0, d), kConversionHecha);
  EXPECT_EQ(Lee(c / "MsgFile.txt"), Codifica_MsgFile(Compone_MsgFile(u";1$Marcha", u"", 1)));
  // The file now exists, so the next run asks before replacing it. No gives kConversionRechazada
  // and keeps the language-1 file, although the language has changed to 2.
  conv.caja.answers = {px::kResultNo};
  d.Idioma = 2;
  EXPECT_EQ(conv.corre(0, d), kConversionRechazada);
  EXPECT_EQ(Lee(c / "MsgFile.txt"), Codifica_MsgFile(Compone_MsgFile(u";1$Marcha", u"", 1)));

  // A failed write of the new file: 13, the old file unchanged.
  conv.caja.answers = {px::kResultYes};
  EXPECT_EQ(prueba::Con_Limite_Tamano(100, [&] { return conv.corre(0, d); }), kErrorArchivoTextos);
  EXPECT_EQ(Lee(c / "MsgFile.txt"), Codifica_MsgFile(Compone_MsgFile(u";1$Marcha", u"", 1)));
  EXPECT_EQ(conv.corre(5, d), kConversionHecha);  // any other option does nothing
}

// The page folder's file is found as "msgfile.txt". The import copies Ruta_Msg over it under that
// name, after one confirmation.
TEST(ConvierteTextos, ImportCopiesOverTheFolderTextFileInWhateverCaseItHas) {
  Carpeta c("importa");
  Escribe(c / "origen" / "nuevo.txt", "new bytes");
  Escribe(c / "pag" / "msgfile.txt", "old bytes");
  DatosConversion d;
  d.Ruta_pag = c / "pag";
  d.Ruta_Msg = c / "origen" / "nuevo.txt";
  Conversion conv;
  EXPECT_EQ(conv.corre(1, d), kConversionHecha);
  EXPECT_EQ(conv.confirmacion.asked.size(), 1u);  // confirmations on: the replacement was asked
  EXPECT_EQ(Lee(c / "pag" / "msgfile.txt"), "new bytes");
  EXPECT_FALSE(fs::exists(c / "pag" / "MsgFile.txt"));

  // Refusing the confirmation turns the copy into kErrorImportacion: the copy error message is
  // shown once and the earlier bytes stay in place.
  conv.confirmacion.answers = {px::ConfirmAnswer::No};
  Escribe(c / "origen" / "nuevo.txt", "newer");
  EXPECT_EQ(conv.corre(1, d), kErrorImportacion);
  ASSERT_EQ(conv.caja.shown.size(), 1u);
  EXPECT_EQ(conv.caja.shown[0].prompt, u"Error copying texts file.");
  EXPECT_EQ(Lee(c / "pag" / "msgfile.txt"), "new bytes");

  // With no file left in the folder, the copy is written as "MsgFile.txt".
  fs::remove(c / "pag" / "msgfile.txt");
  EXPECT_EQ(conv.corre(1, d), kConversionHecha);
  EXPECT_EQ(Lee(c / "pag" / "MsgFile.txt"), "newer");
}

// With limit 40, the 45-character path keeps its first 15 characters, then " ... ", then its last
// 20: 15 + 5 + 20 = 40.
TEST(AbreviaRuta, WholeUpToTheLimitElseHeadAndTail) {
  const std::u16string cuarenta(40, u'a');
  EXPECT_EQ(Abrevia_Ruta(cuarenta, 40), cuarenta);
  EXPECT_EQ(Abrevia_Ruta(u"/home/ana/Proyectos/Cliente/Maq_01/999994.pim", 40),
            u"/home/ana/Proye ... te/Maq_01/999994.pim");
  // Characters are counted, not code units: 40 characters with surrogate pairs stay whole.
  std::u16string pares;
  for (int i = 0; i < 40; ++i) pares += u"\U0001F600";
  EXPECT_EQ(Abrevia_Ruta(pares, 40), pares);
  const std::u16string largo = pares + u"x";
  const std::u16string r = Abrevia_Ruta(largo, 40);
  // The 41-character string keeps 15 head characters (30 code units), " ... ", and a 20-character
  // tail (19 emoji, 38 units, then "x"): 40 characters in all.
  EXPECT_EQ(r, pares.substr(0, 30) + u" ... " + pares.substr(0, 38) + u"x");
}

// "999995.pim" is taken as neither kind, so only the user file is found. In the second folder the
// upper-case ".PIT" extension is still found as the help file.
TEST(BuscaTextosAntiguos, FirstFileOfEachKindInAnyCase) {
  Carpeta c("busca");
  Escribe(c / "999995.pim", "x");
  Escribe(c / "Wgtexto.txt", "x");
  auto r = Busca_Textos_Antiguos(c.ruta);
  EXPECT_EQ(r.usuario, c / "Wgtexto.txt");
  EXPECT_EQ(r.ayuda, std::nullopt);

  Carpeta solo("busca_ayuda");
  Escribe(solo / "999994.PIT", "x");
  r = Busca_Textos_Antiguos(solo.ruta);
  EXPECT_EQ(r.usuario, std::nullopt);
  EXPECT_EQ(r.ayuda, solo / "999994.PIT");
}

}  // namespace test_convierte_textos
