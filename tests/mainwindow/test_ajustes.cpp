// Settings: the INI store, reading every setting within its bounds, writing
// them at exit, the paths and folders of the start, and the number notation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "mainwindow/Numerico.h"
#include "render/Fuente_CNC.h"

namespace pic::test_ajustes {
namespace {

using prueba::Banco;
using prueba::Escribe;
using prueba::Lee;
namespace fs = std::filesystem;

// The only names the store accepts; their order is also the order in which save writes them.
const std::vector<std::string> kNombres = {"Path", "Lang", "Scale", "Reg", "HelpDraw", "NCol"};

// A fresh store for each case; get gives nullopt when a name was never set and an empty string
// when it was set to nothing.
TEST(SettingsStore, ReadsOnlyItsSectionAndNames) {
  struct Caso {
    const char* texto;
    const char* nombre;
    std::optional<std::string> valor;
  };
  const Caso casos[] = {
      {"[Pictaro15]\nReg=20\n", "Reg", "20"},
      {"\xEF\xBB\xBF[Pictaro15]\r\nReg=20\r\n", "Reg", "20"},      // BOM, CR LF
      {"[pictaro15]\n  reg =  20 \n", "Reg", "  20 "},              // names without case; value as written
      {"[Otro]\nReg=20\n", "Reg", std::nullopt},                    // another section
      {"Reg=20\n[Pictaro15]\n", "Reg", std::nullopt},               // before any section
      {"[Pictaro15]\nReg=1\nReg=2\n", "Reg", "2"},                  // the last wins
      {"[Pictaro15]\nReg\n=5\nPath=a=b\n", "Path", "a=b"},          // lines without a name are passed over
      {"[Pictaro15]\nReg\n=5\n", "Reg", std::nullopt},
      {"[Pictaro15]\nFoo=1\n", "Foo", std::nullopt},                // not one of the names
      {"[Pictaro15]\nPath=\n", "Path", ""},
      {"[Pictaro15]\nPath=x\ry\n", "Path", std::nullopt},           // a lone CR
      {"[Pictaro15", "Path", std::nullopt},
  };
  for (const auto& c : casos) {
    px::SettingsStore s("Pictaro15", kNombres);
    s.parse(c.texto);
    EXPECT_EQ(s.get(c.nombre), c.valor) << c.texto;
  }
}

// set refuses unknown names and values containing a line break; a refused value also removes the
// one already stored.
TEST(SettingsStore, WritesInNameOrderAndRefusesLineBreaks) {
  Banco b;
  const fs::path archivo = b.tmp.ruta / "nuevo" / "carpeta" / "a.ini";
  px::SettingsStore s("Pictaro15", kNombres);
  s.parse("[Pictaro15]\nPath=/viejo\n");
  EXPECT_TRUE(s.set("NCol", "1"));
  EXPECT_TRUE(s.set("lang", "ESP"));
  EXPECT_FALSE(s.set("Foo", "1"));
  EXPECT_FALSE(s.set("Path", "/a\nReg=300"));  // drops the old value as well
  EXPECT_FALSE(s.get("Path"));
  ASSERT_TRUE(s.save(archivo));  // the folder is created
  // Lang comes before NCol as in kNombres, not in the order of the set calls; the name given as
  // "lang" is written as "Lang", and Path is gone.
  EXPECT_EQ(Lee(archivo), "[Pictaro15]\nLang=ESP\nNCol=1\n");
}

// Each stored value and what it gives, read with the locale's separator.
TEST(Ajustes, ReadingKeepsEverySettingWithinItsBounds) {
  struct Caso {
    const char* nombre;
    std::u16string valor;
    char16_t separador;
    double esperado;
  };
  // The cases imply these bounds: Scale accepts 1 to 1000, clamps anything above 1000 to 1000 and
  // falls back to 2 otherwise; Reg rounds to the nearest integer with ties to even (2.5 to 2, 3.5
  // to 4) and keeps 2 to 300, otherwise 16; HelpDraw keeps 0 to 2, otherwise 1; NCol rounds to 0
  // or 1, otherwise 0.
  const Caso casos[] = {
      {"Scale", u"1000.5", u'.', 1000},  {"Scale", u"1000,5", u',', 1000}, {"Scale", u"1000,5", u'.', 2},
      {"Scale", u"0", u'.', 2},          {"Scale", u"0.5", u'.', 2},        {"Scale", u"0,5", u',', 2},
      {"Scale", u"1500", u'.', 1000},    {"Scale", u"abc", u'.', 2},        {"Scale", u"2.5", u'.', 2.5f},
      {"Scale", u"1", u'.', 1},          {"Scale", u"1e400", u'.', 2},      {"Scale", u"", u'.', 2},
      {"Scale", u"0.99999999", u'.', 1},  // compared as a single
      {"Reg", u"1", u'.', 16},           {"Reg", u"300", u'.', 300},        {"Reg", u"301", u'.', 16},
      {"Reg", u"2.5", u'.', 2},          {"Reg", u"3.5", u'.', 4},          {"Reg", u" 20 ", u'.', 20},
      {"Reg", u"70000", u'.', 16},       {"Reg", u"2", u'.', 2},            {"Reg", u"-20", u'.', 16},
      {"Reg", u"1.5", u'.', 2},          {"Reg", u"2,5", u',', 2},          {"Reg", u"1e2", u'.', 100},
      {"HelpDraw", u"-1", u'.', 1},      {"HelpDraw", u"0", u'.', 0},       {"HelpDraw", u"2", u'.', 2},
      {"HelpDraw", u"3", u'.', 1},       {"HelpDraw", u"2.4", u'.', 2},
      {"NCol", u"2", u'.', 0},           {"NCol", u"1", u'.', 1},           {"NCol", u"0.6", u'.', 1},
      {"NCol", u"-0.4", u'.', 0},        {"NCol", u"x", u'.', 0},
  };
  // A new Banco per case, so no settings file or application carries over between cases.
  for (const auto& c : casos) {
    Banco b;
    Escribe(b.ajustes(), "[Pictaro15]\n" + std::string(c.nombre) + "=" + px::utf16_to_utf8(c.valor) + "\n");
    b.regional.separador = c.separador;
    Aplicacion& a = b.Crea();
    a.Inicializa_Configuracion();
    const std::string n = c.nombre;
    // Any name other than the first three reads Modo_Colores, the NCol setting.
    const double real = n == "Scale"      ? a.Factor_Escala
                        : n == "Reg"      ? a.Tamano_Rejilla
                        : n == "HelpDraw" ? a.Sensibilidad_Ayudas
                                          : a.Modo_Colores;
    EXPECT_EQ(real, c.esperado) << n << "=" << px::utf16_to_utf8(c.valor);
    // The colour mode remembered from the file matches the one in use after every read.
    EXPECT_EQ(a.Modo_Colores_Archivo, a.Modo_Colores);
  }
}

// Without a settings file, the PAN and Exchange folders are created inside the program folder and
// used as the working and exchange folders.
TEST(Ajustes, NoFileGivesEveryDefault) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  EXPECT_EQ(a.Factor_Escala, 2.0f);
  EXPECT_EQ(a.Tamano_Rejilla, 16);
  EXPECT_EQ(a.Sensibilidad_Ayudas, 1);
  EXPECT_EQ(a.Modo_Colores, 0);
  EXPECT_EQ(a.Modo_Colores_Archivo, 0);
  EXPECT_EQ(a.Ruta_Trabajo, b.programa() / "PAN");
  EXPECT_TRUE(fs::is_directory(b.programa() / "PAN"));
  EXPECT_TRUE(fs::is_directory(b.programa() / "Exchange"));
  EXPECT_EQ(a.Ruta_Intercambio, b.programa() / "Exchange");
  EXPECT_EQ(a.Ruta_Transferencia_PAN, b.programa() / "ptpl2104.ptp");
  EXPECT_EQ(a.Ruta_Transferencia_WGD, b.programa() / "ptpl2105.ptp");
  EXPECT_EQ(a.msgfile.Ruta_MsgFile, b.programa() / "MsgFile.txt");
  EXPECT_EQ(a.msgfile.Carpeta_Programa, b.programa());
}

TEST(Ajustes, PathCountsOnlyAsAnExistingFolder) {
  struct Caso {
    std::string valor;  // "$" stands for the temporary folder
    std::string esperado;
  };
  const Caso casos[] = {
      {"$/trabajo", "$/trabajo"},
      {"$/trabajo/", "$/trabajo"},      // kept without a trailing separator
      {"$/archivo.pan", "$/prog/PAN"},  // a file is not a working folder
      {"$/borrada", "$/prog/PAN"},      // a folder deleted since
      {"", "$/prog/PAN"},
      {"/", "/"},
  };
  for (const auto& c : casos) {
    Banco b;
    // Replaces only the first '$' with the temporary folder's path.
    auto pon = [&](std::string s) {
      if (const size_t p = s.find('$'); p != std::string::npos) s.replace(p, 1, b.tmp.ruta.string());
      return s;
    };
    fs::create_directories(b.tmp.ruta / "trabajo");
    Escribe(b.tmp.ruta / "archivo.pan", "x");
    Escribe(b.ajustes(), "[Pictaro15]\nPath=" + pon(c.valor) + "\n");
    Aplicacion& a = b.Crea();
    a.Inicializa_Configuracion();
    EXPECT_EQ(a.Ruta_Trabajo.string(), pon(c.esperado)) << c.valor;
    EXPECT_TRUE(fs::is_directory(a.Ruta_Trabajo));
    // The next exit stores the folder in use.
    ASSERT_TRUE(a.Actualiza_registro());
    EXPECT_NE(Lee(b.ajustes()).find("\nPath=" + pon(c.esperado) + "\n"), std::string::npos);
  }
}

// The exact file: every name in kNombres order, Lang defaulting to ENG and Scale written as 2
// rather than 2.0.
TEST(Ajustes, FreshRunWritesTheDefaultsAtExit) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  ASSERT_TRUE(a.Actualiza_registro());
  EXPECT_EQ(Lee(b.ajustes()), "[Pictaro15]\nPath=" + (b.programa() / "PAN").string() +
                                  "\nLang=ENG\nScale=2\nReg=16\nHelpDraw=1\nNCol=0\n");
  EXPECT_TRUE(fs::is_directory(b.programa() / "PAN"));
}

// With ',' as the locale separator, a scale of 2.5 is written as 2,5.
TEST(Ajustes, WritesTheValuesInUse) {
  Banco b;
  b.regional.separador = u',';
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  a.Tamano_Rejilla = 20;
  a.Factor_Escala = 2.5f;
  a.Sensibilidad_Ayudas = 2;
  a.Modo_Colores = 1;
  ASSERT_TRUE(a.Actualiza_registro());
  const std::string texto = Lee(b.ajustes());
  for (const char* linea : {"\nReg=20\n", "\nScale=2,5\n", "\nHelpDraw=2\n", "\nNCol=1\n"})
    EXPECT_NE(texto.find(linea), std::string::npos) << linea;

  // The language base, and what the next start reads back.
  for (const auto& [base, palabra] : {std::pair<int16_t, std::string>{0, "ESP"}, {20000, "CHS"}, {10000, "ENG"}}) {
    a.Base_Idioma = base;
    ASSERT_TRUE(a.Actualiza_registro());
    EXPECT_NE(Lee(b.ajustes()).find("\nLang=" + palabra + "\n"), std::string::npos) << base;
  }
  // This destroys the application behind `a`, which is not used after this line.
  Aplicacion& otra = b.Crea();
  otra.Inicializa_Configuracion();
  EXPECT_EQ(otra.Factor_Escala, 2.5f);
  EXPECT_EQ(otra.Tamano_Rejilla, 20);
  EXPECT_EQ(otra.Modo_Colores, 1);
  EXPECT_EQ(otra.Lee_Valor_Registro("Lang"), u"ENG");
}

// The settings are still read from the read-only file, but writing them back fails and leaves the
// file untouched, including its comment line.
TEST(Ajustes, FailedWriteLeavesTheOldFile) {
  Banco b;
  const std::string viejo = "[Pictaro15]\nReg=40\n; kept as it is\n";
  Escribe(b.ajustes(), viejo);
  ::chmod(b.ajustes().c_str(), 0444);
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  EXPECT_EQ(a.Tamano_Rejilla, 40);
  a.Tamano_Rejilla = 50;
  EXPECT_FALSE(a.Actualiza_registro());
  EXPECT_EQ(Lee(b.ajustes()), viejo);
  // The folder holds only the settings file, so nothing was created beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(b.ajustes().parent_path()), {}), 1);  // no temporary left
}

// A working folder whose name holds a line break is left out of the file, while the other settings
// are still written.
TEST(Ajustes, AWorkingFolderWithALineBreakIsNotStored) {
  Banco b;
  const fs::path raro = b.tmp.ruta / "a\nReg=300";
  fs::create_directories(raro);
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  a.Ruta_Trabajo = raro;
  ASSERT_TRUE(a.Actualiza_registro());
  const std::string texto = Lee(b.ajustes());
  EXPECT_EQ(texto.find("Path="), std::string::npos);
  EXPECT_NE(texto.find("\nReg=16\n"), std::string::npos);
  Aplicacion& otra = b.Crea();
  otra.Inicializa_Configuracion();
  // Since Path was not stored, the next start falls back to the PAN folder, and the "Reg=300"
  // inside the folder name never becomes a setting.
  EXPECT_EQ(otra.Ruta_Trabajo, b.programa() / "PAN");
  EXPECT_EQ(otra.Tamano_Rejilla, 16);
}

// Thumbnail mode is set before the settings are read; nothing is written or created, and no
// message file folder is recorded.
TEST(Ajustes, ThumbnailRunLeavesNoTrace) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Modo_Miniatura = true;
  a.Inicializa_Configuracion();
  a.Actualiza_Ruta_MsgFile();
  EXPECT_FALSE(a.Actualiza_registro());
  EXPECT_FALSE(fs::exists(b.ajustes()));
  EXPECT_FALSE(fs::exists(b.ajustes().parent_path()));
  EXPECT_TRUE(fs::is_empty(b.programa()));  // no PAN, Exchange or MsgFile.txt
  EXPECT_TRUE(a.msgfile.Carpeta_Programa.empty());
  EXPECT_EQ(a.Tamano_Rejilla, 16);
}

// The data folder path is a regular file, so no folder can be made there; the steps after the
// working folder still run.
TEST(Ajustes, AFolderThatCannotBeCreatedLeavesTheDefaults) {
  Banco b;
  Escribe(b.ajustes(), "[Pictaro15]\nReg=40\n");
  Escribe(b.tmp.ruta / "no_carpeta", "a file where the data folder should be");
  Entorno e = b.entorno();
  e.Carpeta_Datos = b.tmp.ruta / "no_carpeta";
  Aplicacion a(e);
  a.Pon_Controles(&b.controles);
  a.Pon_Propiedades_Entidad(&b.vecinos);
  a.Inicializa_Configuracion();
  EXPECT_FALSE(fs::exists(a.Ruta_Trabajo));
  EXPECT_EQ(a.Tamano_Rejilla, 40);  // the later steps ran
  EXPECT_EQ(a.Factor_Escala, 2.0f);
  EXPECT_EQ(a.Sensibilidad_Ayudas, 1);
  // A non-empty character table order shows the character tables were still loaded.
  EXPECT_EQ(a.Tablas_Caracteres.Orden.size(), 81u);
  // Only the palette neighbour is called during start-up here.
  EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Configura_Paleta"});
}

TEST(Ajustes, TitleHelpTemplateAndCalculator) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  EXPECT_EQ(a.Titulo_Aplicacion, u"PICTARO 15");
  EXPECT_EQ(a.Ruta_Ayuda, b.programa() / "Help" / "Pictaro15_Help_ENG.chm");
  a.Base_Idioma = 0;
  a.Actualiza_Ruta_Ayuda();
  // Base 0 selects the SP help file, even though the same base is stored as ESP in the settings.
  EXPECT_EQ(a.Ruta_Ayuda, b.programa() / "Help" / "Pictaro15_Help_SP.chm");
  // Neither template nor calculator: both items off.
  EXPECT_EQ(b.controles.menus, (std::map<std::string, bool, std::less<>>{{"mnuAbrirDxf", false}, {"mnuCalculadora", false}}));
  EXPECT_TRUE(a.Ruta_Calculadora.empty());

  // Both present: the template in the installed data folder, help beside the
  // program, the second calculator of the list on the search path.
  Banco c;
  Escribe(c.tmp.ruta / "share" / "Pictaro15" / "Template_DXF" / "Template15.dxf", "0\nEOF\n");
  Escribe(c.programa() / "Help" / "Pictaro15_Help_ENG.chm", "x");
  Escribe(c.tmp.ruta / "share" / "Pictaro15" / "Help" / "Pictaro15_Help_ENG.chm", "x");
  Escribe(c.bin() / "xcalc", "#!/bin/sh\n");
  Escribe(c.bin() / "kcalc", "#!/bin/sh\n");
  // gnome-calculator lacks execute permission and is passed over, so kcalc is chosen ahead of
  // xcalc.
  Escribe(c.bin() / "gnome-calculator", "not executable");
  ::chmod((c.bin() / "xcalc").c_str(), 0755);
  ::chmod((c.bin() / "kcalc").c_str(), 0755);
  ::chmod((c.bin() / "gnome-calculator").c_str(), 0644);
  Aplicacion& d = c.Crea();
  d.Inicializa_Configuracion();
  // When the template and a calculator are both found, no menu item is disabled.
  EXPECT_TRUE(c.controles.menus.empty());
  EXPECT_EQ(d.Ruta_Plantilla_DXF, c.tmp.ruta / "share" / "Pictaro15" / "Template_DXF" / "Template15.dxf");
  // The help file beside the program is preferred over the installed copy, although both exist.
  EXPECT_EQ(d.Ruta_Ayuda, c.programa() / "Help" / "Pictaro15_Help_ENG.chm");
  EXPECT_EQ(d.Ruta_Calculadora, c.bin() / "kcalc");
}

TEST(Ajustes, TextFileOfTheWorkingFolderOrOfTheDataFolder) {
  Banco b;
  fs::create_directories(b.tmp.ruta / "trabajo");
  Escribe(b.tmp.ruta / "trabajo" / "msgfile.TXT", ";[CO999995],\n;1$;Hola\n");
  Escribe(b.ajustes(), "[Pictaro15]\nPath=" + (b.tmp.ruta / "trabajo").string() + "\n");
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  // The working folder's message file is found regardless of the case of its name.
  EXPECT_EQ(a.msgfile.Ruta_MsgFile, b.tmp.ruta / "trabajo" / "msgfile.TXT");  // found without case

  // Moving to a folder without one: the data folder's file is made and read.
  a.Ruta_Trabajo = b.tmp.ruta;
  // The temporary folder's root has no message file, so MsgFile.txt is created in the data folder
  // and its date is recorded.
  a.Actualiza_Ruta_MsgFile();
  EXPECT_EQ(a.msgfile.Ruta_MsgFile, b.programa() / "MsgFile.txt");
  EXPECT_TRUE(fs::is_regular_file(b.programa() / "MsgFile.txt"));
  EXPECT_TRUE(a.msgfile.Fecha_MsgFile.has_value());
}

// Surrounding spaces and tabs, a sign, a leading or trailing separator and an exponent are
// accepted; the other separator, digit grouping, hex, inf, nan, overflow and non-ASCII digits give
// nullopt.
TEST(Numerico, LocaleNumbers) {
  struct Caso {
    std::u16string texto;
    char16_t sep;
    std::optional<double> valor;
  };
  const Caso casos[] = {
      {u"2", u'.', 2},          {u" -2.5 ", u'.', -2.5},  {u"+3", u'.', 3},       {u"2,5", u',', 2.5},
      {u"2.5", u',', {}},       {u"2,5", u'.', {}},       {u".5", u'.', 0.5},     {u"5.", u'.', 5},
      {u"1e3", u'.', 1000},     {u"1E-1", u'.', 0.1},     {u"1e", u'.', {}},      {u"1e+", u'.', {}},
      {u"", u'.', {}},          {u" ", u'.', {}},         {u".", u'.', {}},       {u"-", u'.', {}},
      {u"1 000", u'.', {}},     {u"1,000.5", u'.', {}},   {u"0x10", u'.', {}},    {u"inf", u'.', {}},
      {u"nan", u'.', {}},       {u"1e999", u'.', {}},     {u"\t7\t", u'.', 7},    {u"--1", u'.', {}},
      {u"1..2", u'.', {}},      {u"٣", u'.', {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Lee_Numero_Local(c.texto, c.sep), c.valor) << px::utf16_to_utf8(c.texto);

  // Rounds to the nearest integer with ties to even: 32767.5 becomes 32768, which is out of range,
  // while -32768.5 and -0.5 become -32768 and 0.
  EXPECT_EQ(Lee_Entero16_Local(u"32767.4", u'.'), int16_t{32767});
  EXPECT_EQ(Lee_Entero16_Local(u"32767.5", u'.'), std::nullopt);
  EXPECT_EQ(Lee_Entero16_Local(u"-32768.5", u'.'), int16_t{-32768});
  EXPECT_EQ(Lee_Entero16_Local(u"-0.5", u'.'), int16_t{0});
}

// The shortest text that reads back as the same float; for 1/3 that takes eight digits.
TEST(Numerico, ScaleIsWrittenInTheFewestDigits) {
  const std::pair<float, std::u16string> casos[] = {
      {2.5f, u"2.5"}, {2.2f, u"2.2"}, {1000.0f, u"1000"}, {2.0f, u"2"}, {1.1f, u"1.1"}, {999.99f, u"999.99"},
      {1.0f / 3, u"0.33333334"}};
  for (const auto& [v, texto] : casos) {
    EXPECT_EQ(Escribe_Real_Local(v, u'.'), texto);
    EXPECT_EQ(static_cast<float>(*Lee_Numero_Local(texto, u'.')), v);
  }
  EXPECT_EQ(Escribe_Real_Local(2.5f, u','), u"2,5");
}

TEST(Ajustes, SmallTextHelpers) {
  const std::pair<std::string, std::string> barras[] = {
      {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"C:\\x\\", "C:\\x\\"}, {"/a/b  ", "/a/b/"}, {"/a/ ", "/a/ "}, {"", "/"}};
  // A separator is added unless the path already ends in a slash or backslash; an empty path
  // becomes "/".
  for (auto [ruta, esperado] : barras) {
    Anade_Barra_Final(ruta);
    EXPECT_EQ(ruta, esperado);
  }
  // Cuts the text at its first NUL.
  EXPECT_EQ(Hasta_Nulo(std::u16string(u"ab\0cd", 5)), u"ab");
  EXPECT_EQ(Hasta_Nulo(u"abc"), u"abc");
  Banco b;
  // The explicit length of 26 keeps the NUL and "junk" in the file, and the value is read only up
  // to the NUL.
  Escribe(b.ajustes(), std::string("[Pictaro15]\nLang=CHS\0junk\n", 26));
  EXPECT_EQ(b.Crea().Lee_Valor_Registro("Lang"), u"CHS");
  EXPECT_EQ(b.app->Lee_Valor_Registro("Scale"), std::nullopt);
  b.regional.separador = u',';
  // The separator comes from the regional double, returned as a one-character string.
  EXPECT_EQ(b.app->Separador_Decimal(), u",");
}

}  // namespace
}  // namespace pic::test_ajustes
