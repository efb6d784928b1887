// Reading the CNC text tables from MsgFile.txt and refreshing them when the
// file changes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "MsgFile.h"

namespace test_msgfile {

namespace fs = std::filesystem;
using namespace pic;

namespace {

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* nombre) { return Lee(fs::path(PX_TEST_SOURCE_DIR) / "fixtures" / nombre); }

void Escribe(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int Celdas_Con_Texto(const TextosCNC& t) {
  int n = 0;
  for (const TablaTextosCNC* tabla : {&t.Textos_Usuario, &t.Textos_Ayuda, &t.Mensajes_OEM})
    for (int32_t idioma = 0; idioma < kIdiomasMsgFile; ++idioma)
      for (int32_t numero = tabla->primero(); numero <= tabla->ultimo(); ++numero)
        n += tabla->texto(idioma, numero).has_value();
  return n;
}

// A fresh folder under the test output folder.
fs::path Carpeta(const std::string& nombre) {
  const fs::path p = fs::path(PX_TEST_OUTPUT_DIR) / "msgfile" / nombre;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

void Adelanta_Fecha(const fs::path& p) {
  fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(2));
}

using OT = std::optional<std::u16string_view>;

}  // namespace

TEST(LeeMsgFile, Utf16WithByteOrderMark) {
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("utf16_bom.txt"));
  EXPECT_EQ(t.Textos_Usuario.texto(1, 12), OT(u"Hola mundo"));  // blanks around the text removed
  EXPECT_EQ(t.Textos_Usuario.texto(1, 13), OT(u""));            // empty text is a text
  EXPECT_EQ(t.Textos_Usuario.texto(1, 9999), OT(u"último"));
  EXPECT_EQ(t.Textos_Usuario.texto(0, 12), std::nullopt);      // other language: no text
  EXPECT_EQ(t.Textos_Ayuda.texto(0, 1), OT(u"Help one"));
  EXPECT_EQ(t.Textos_Ayuda.texto(0, 255), OT(u"Help last"));
  EXPECT_EQ(t.Mensajes_OEM.texto(9, 0), OT(u"零号消息"));
  EXPECT_EQ(t.Mensajes_OEM.texto(9, 511), OT(u"最后"));
  EXPECT_EQ(Celdas_Con_Texto(t), 7);
}

TEST(LeeMsgFile, AnsiFormIsWindows1252) {
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("ansi.txt"));
  EXPECT_EQ(t.Textos_Usuario.texto(1, 1), OT(u"Año € ñ"));
  EXPECT_EQ(t.Textos_Usuario.texto(0, 1), OT(u"Year"));
  EXPECT_EQ(Celdas_Con_Texto(t), 2);
}

TEST(LeeMsgFile, OtherByteOrderMarksAreReadAsAnsi) {
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("bom_fe_ff.txt"));
  EXPECT_EQ(t.Textos_Usuario.texto(0, 1), OT(u"x"));
  EXPECT_EQ(Celdas_Con_Texto(t), 1);
}

TEST(LeeMsgFile, Utf8WithItsMarkIsReadAsUtf8) {
  // Saved by a Linux editor: the mark is not part of the first line, so a
  // section standing first opens, and non-ASCII texts keep their characters.
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("bom_utf8.txt"));
  EXPECT_EQ(t.Textos_Usuario.texto(0, 2), OT(u"é"));
  EXPECT_EQ(Celdas_Con_Texto(t), 1);
}

TEST(LeeMsgFile, OddAndMalformedLines) {
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("odd_lines.txt"));
  const auto& u = t.Textos_Usuario;
  EXPECT_EQ(u.texto(1, 12), OT(u"blanks inside the number"));
  EXPECT_EQ(u.texto(1, 8), OT(u"seven and a half"));  // halves go to the even neighbour
  EXPECT_EQ(u.texto(1, 6), OT(u"six and a half"));
  EXPECT_EQ(u.texto(1, 3), std::nullopt);             // after a line that closed the section
  EXPECT_EQ(u.texto(0, 3), OT(u"language 0 from an empty header"));
  EXPECT_EQ(u.texto(1, 30), OT(u"still in the user section"));
  EXPECT_EQ(u.texto(1, 20), OT(u"second replaces first"));
  EXPECT_EQ(u.texto(1, 21), std::nullopt);
  EXPECT_EQ(u.texto(1, 22), OT(u"kept"));
  EXPECT_EQ(u.texto(1, 23), std::nullopt);  // a lower-case header closes the section
  EXPECT_EQ(u.texto(1, 24), std::nullopt);  // so does a line with a digit only after its "$"
  for (int32_t idioma = 0; idioma < kIdiomasMsgFile; ++idioma) {
    EXPECT_EQ(u.texto(idioma, 4), std::nullopt) << idioma;  // out-of-range languages, lower-case header
    EXPECT_EQ(u.texto(idioma, 5), std::nullopt) << idioma;  // before any header
  }
  EXPECT_EQ(t.Mensajes_OEM.texto(2, 0), OT(u"zone 1$ text part with a further dollar"));
  EXPECT_EQ(t.Textos_Ayuda.texto(1, 255), OT(u"help 255"));
  EXPECT_EQ(Celdas_Con_Texto(t), 9);
}

TEST(LeeMsgFile, NumericValuesOfNumbersAndLanguages) {
  struct Caso {
    const char16_t* texto;
    double valor;
  };
  const Caso casos[] = {{u"12", 12},      {u" 1 2 ", 12},  {u"7.5", 7.5},  {u"-3", -3}, {u"- 3", -3},
                        {u"+4x", 4},      {u"abc", 0},     {u"", 0},       {u"1.2.3", 1.2}, {u"\t9", 9},
                        {u".5", 0.5},     {u"0x1F", 0},    {u"1e3", 1}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Valor_Numerico(c.texto), c.valor);

  // A fraction longer than a double can weigh stays a fraction: its later
  // digits, and a second ".", add nothing.
  const std::string ceros(400, '0');
  const std::u16string u16ceros(ceros.begin(), ceros.end());
  EXPECT_DOUBLE_EQ(Valor_Numerico(u"2." + u16ceros + u"7.5"), 2);
  TextosCNC t;
  Lee_MsgFile_Datos(t, ";[CO999995],1." + ceros + "9\r\n;2." + ceros + "3$two\r\n");
  EXPECT_EQ(t.Textos_Usuario.texto(1, 2), OT(u"two"));
}

TEST(LeeMsgFile, EveryReadStartsFromEmptyTablesAndGarbageIsHarmless) {
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("utf16_bom.txt"));
  Lee_MsgFile_Datos(t, "");
  EXPECT_EQ(Celdas_Con_Texto(t), 0);
  // Odd byte count, lone CR line ends, a NUL text, no final line end.
  static const char kBytes[] =
      "\xFF\xFE;\0[\0C\0O\0""9\0""9\0""9\0""9\0""9\0""5\0]\0,\0""1\0\r\0;\0""1\0$\0a\0\r\0;\0""2\0$\0\0\0\x41";
  Lee_MsgFile_Datos(t, std::string(kBytes, sizeof kBytes - 1));
  EXPECT_EQ(t.Textos_Usuario.texto(1, 1), OT(u"a"));
  EXPECT_EQ(t.Textos_Usuario.texto(1, 2), std::nullopt);  // the single U+0000 text means "no text"
}

TEST(LeeMsgFile, MissingOrNonRegularFileLeavesEveryCellEmpty) {
  const fs::path dir = Carpeta("lee");
  TextosCNC t;
  Lee_MsgFile_Datos(t, Fixture("ansi.txt"));
  Lee_MsgFile(t, dir / "none.txt");
  EXPECT_EQ(Celdas_Con_Texto(t), 0);
  Lee_MsgFile_Datos(t, Fixture("ansi.txt"));
  Lee_MsgFile(t, dir);  // a folder
  EXPECT_EQ(Celdas_Con_Texto(t), 0);
  Lee_MsgFile(t, "");
  EXPECT_EQ(Celdas_Con_Texto(t), 0);
}

TEST(ActualizaMsgFile, ReadsOnceAndAgainOnlyWhenTheFileChanges) {
  const fs::path dir = Carpeta("cambia");
  const fs::path f = dir / "MsgFile.txt";
  Escribe(f, ";[CO999995],0\r\n;1$one\r\n");
  EstadoMsgFile e;
  e.Ruta_MsgFile = f;
  e.Carpeta_Programa = Carpeta("programa1");
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"one"));
  ASSERT_TRUE(e.Fecha_MsgFile.has_value());

  // Same modification time: not read again, even though the bytes changed.
  const auto fecha = fs::last_write_time(f);
  Escribe(f, ";[CO999995],0\r\n;1$two\r\n");
  fs::last_write_time(f, fecha);
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"one"));

  // A new modification time: read again.
  Adelanta_Fecha(f);
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"two"));

  // An earlier time counts as a change too.
  Escribe(f, ";[CO999995],0\r\n;1$three\r\n");
  fs::last_write_time(f, fecha - std::chrono::seconds(60));
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"three"));

  // Forgetting the time forces a read.
  Escribe(f, ";[CO999995],0\r\n;1$four\r\n");
  fs::last_write_time(f, fecha - std::chrono::seconds(60));
  e.Fecha_MsgFile.reset();
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"four"));
  EXPECT_EQ(e.Ruta_MsgFile, f);
}

TEST(ActualizaMsgFile, MissingFileFallsBackToTheProgramFolderAndCreatesIt) {
  const fs::path pagina = Carpeta("sin_texto");
  const fs::path programa = Carpeta("programa2") / "nueva";  // not there yet
  EstadoMsgFile e;
  Lee_MsgFile_Datos(e.tablas, Fixture("ansi.txt"));
  e.Ruta_MsgFile = pagina / "MsgFile.txt";
  e.Carpeta_Programa = programa;
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.Ruta_MsgFile, programa / "MsgFile.txt");
  EXPECT_EQ(Lee(programa / "MsgFile.txt"), "\r\n");
  EXPECT_EQ(Celdas_Con_Texto(e.tablas), 0);
  EXPECT_TRUE(e.Fecha_MsgFile.has_value());

  // An existing program-folder file is used as it is.
  Escribe(programa / "MsgFile.txt", ";[OEMMSG],0\r\n;511$oem\r\n");
  e.Ruta_MsgFile = pagina / "MsgFile.txt";
  e.Fecha_MsgFile.reset();
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Mensajes_OEM.texto(0, 511), OT(u"oem"));
}

TEST(ActualizaMsgFile, FailureToCreateTheFileLeavesEveryCellEmpty) {
  const fs::path dir = Carpeta("no_se_crea");
  Escribe(dir / "archivo", "x");
  EstadoMsgFile e;
  Lee_MsgFile_Datos(e.tablas, Fixture("ansi.txt"));
  e.Ruta_MsgFile = dir / "MsgFile.txt";
  e.Carpeta_Programa = dir / "archivo" / "sub";  // a folder that cannot exist
  Actualiza_MsgFile(e);
  EXPECT_EQ(Celdas_Con_Texto(e.tablas), 0);
  EXPECT_FALSE(e.Fecha_MsgFile.has_value());
  EXPECT_FALSE(fs::exists(dir / "archivo" / "sub"));
  Actualiza_MsgFile(e);  // tried again, still harmless
  EXPECT_EQ(Celdas_Con_Texto(e.tablas), 0);
}

TEST(ActualizaMsgFile, FindsTheFileWithoutRegardToCaseAndIgnoresNonRegularFiles) {
  const fs::path dir = Carpeta("mayusculas");
  Escribe(dir / "msgfile.TXT", ";[CO999994],3\r\n;7$seven\r\n");
  EstadoMsgFile e;
  e.Ruta_MsgFile = dir / "MsgFile.txt";
  e.Carpeta_Programa = Carpeta("programa3");
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Ayuda.texto(3, 7), OT(u"seven"));
  EXPECT_EQ(e.Ruta_MsgFile, dir / "MsgFile.txt");

  const fs::path otra = Carpeta("carpeta_llamada_msgfile");
  fs::create_directories(otra / "MsgFile.txt");
  e.Ruta_MsgFile = otra / "MsgFile.txt";
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.Ruta_MsgFile, e.Carpeta_Programa / "MsgFile.txt");
  EXPECT_EQ(Celdas_Con_Texto(e.tablas), 0);
}

TEST(ActualizaMsgFile, AnotherFileAtTheSameTimeIsReadToo) {
  const fs::path a = Carpeta("uno") / "MsgFile.txt";
  const fs::path b = Carpeta("dos") / "MsgFile.txt";
  Escribe(a, ";[CO999995],0\r\n;1$a\r\n");
  Escribe(b, ";[CO999995],0\r\n;1$b\r\n");
  fs::last_write_time(b, fs::last_write_time(a));
  EstadoMsgFile e;
  e.Ruta_MsgFile = a;
  Actualiza_MsgFile(e);
  e.Ruta_MsgFile = b;  // the time remembered stays, the file is another one
  Actualiza_MsgFile(e);
  EXPECT_EQ(e.tablas.Textos_Usuario.texto(0, 1), OT(u"b"));
}

TEST(CarpetaDatos, BesideTheProgramWhenWritableElseTheUserDataFolder) {
  const fs::path dir = Carpeta("ejecutable");
  EXPECT_EQ(Carpeta_Datos_Programa(dir), dir);
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test-data", 1);
  EXPECT_EQ(Carpeta_Datos_Programa(dir / "missing"), fs::path("/tmp/xdg-test-data/Pictaro15"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/tmp/home-test", 1);
  EXPECT_EQ(Carpeta_Datos_Programa(dir / "missing"), fs::path("/tmp/home-test/.local/share/Pictaro15"));
}

}  // namespace test_msgfile
