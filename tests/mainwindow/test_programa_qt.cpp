// The built program itself, run as a user or a thumbnailer runs it: its
// thumbnail of a page with a text equals the in-process rendering of the same
// page, texts included (the font library is found beside the program); a copy
// of the program that cannot reach the font library still writes its picture,
// without texts, and says why on standard error.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "Ejecuta_Programa.h"
#include "Mensajes.h"
#include "Programa_Principal.h"
#include "gdi/Png.h"
#include "documents/Guardado.h"
#include "mainwindow/Linea_Comandos.h"
#include "mainwindow/Vida_Principal.h"
#include "page/Modelo_Pagina.h"
#include "render/Fuente_CNC.h"

namespace pic::prueba::test_programa_qt {
namespace {

// A private user: home, configuration, data, cache and runtime folders.
std::vector<std::string> Entorno_Privado(const fs::path& base, const fs::path& png) {
  for (const char* d : {"home", "config", "data", "cache", "run"}) fs::create_directories(base / d);
  fs::permissions(base / "run", fs::perms::owner_all, fs::perm_options::replace);
  return {"HOME=" + (base / "home").string(),
          "XDG_CONFIG_HOME=" + (base / "config").string(),
          "XDG_DATA_HOME=" + (base / "data").string(),
          "XDG_CACHE_HOME=" + (base / "cache").string(),
          "XDG_RUNTIME_DIR=" + (base / "run").string(),
          "PATH=/usr/bin:/bin",
          "QT_QPA_PLATFORM=offscreen",
          "PX15_THUMBNAIL_FILE=" + png.string()};
}

// A page of model `modelo` (0: 3710, 1: 3715) with a white line and, when
// asked, a text.
fs::path Escribe_Pagina_Texto(const fs::path& ruta, int16_t modelo, bool con_texto) {
  Modelo_Pagina m;
  Entidad linea;
  linea.Tipo = 1;
  linea.Grupo = 300;
  linea.Color = 0xFFFFFF;
  linea.Puntos[0] = {40, 40};
  linea.Puntos[1] = {200, 120};
  m.Lista_Entidades.add(linea);
  if (con_texto) {
    Entidad texto;
    texto.Tipo = 11;
    texto.Grupo = 300;
    texto.Color = 0xFFFF00;
    texto.Puntos[0] = {300, 150};
    texto.pon_texto(u"HOLA 15");
    m.Lista_Entidades.add(texto);
  }
  fs::create_directories(ruta.parent_path());
  EXPECT_EQ(Codifica_Pagina_Documento(m, ruta.string(), "PAN", modelo), 1) << ruta;
  return ruta;
}

std::vector<uint32_t> Pixeles(const fs::path& png, int32_t& ancho) {
  px::gdi::HBITMAP b;
  if (px::gdi::ReadPng(png, b) != px::gdi::PngResult::Ok) return {};
  ancho = b->Width();
  const uint32_t* p = b->Bits32();
  std::vector<uint32_t> v(p, p + static_cast<size_t>(b->Width()) * static_cast<size_t>(b->Height()));
  for (uint32_t& x : v) x &= 0xFFFFFFu;
  return v;
}

// The in-process thumbnail run of `pagina` over a program folder holding the
// font library (when `con_fuente`), as the program's `main` does it.
fs::path Miniatura_En_Proceso(const Carpeta_Temporal& tmp, const fs::path& pagina, const std::string& nombre,
                              bool con_fuente) {
  Entorno e = Entorno_Temporal(tmp);
  e.Carpeta_Programa = tmp.ruta / ("prog-" + nombre);
  e.Carpeta_Datos = e.Carpeta_Programa;
  fs::create_directories(e.Carpeta_Programa);
  if (con_fuente)
    fs::copy_file(PX_FONTSPX15_LIBRARY, e.Carpeta_Programa / "libfontspx15.so",
                  fs::copy_options::overwrite_existing);
  e.Archivo_Miniatura = tmp.ruta / (nombre + "-en-proceso.png");
  px::ScriptedMessageBox caja;
  Programa_Principal p(e, Lee_Argumentos({"::Thumb::" + pagina.string()}), &caja);
  p.Sale_Del_Bucle = true;
  p.Load();
  p.vida().Cierra();
  return *e.Archivo_Miniatura;
}

TEST(Programa, ThumbnailOfAPageWithTextEqualsTheInProcessPictureTextsIncluded) {
  Carpeta_Temporal tmp;
  for (int16_t modelo : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(modelo == 0 ? "3710" : "3715");
    const std::string n = std::to_string(modelo);
    const fs::path pagina = Escribe_Pagina_Texto(tmp.ruta / "docs" / (n + "/001.PAN"), modelo, true);
    const fs::path sin_texto = Escribe_Pagina_Texto(tmp.ruta / "docs" / (n + "/002.PAN"), modelo, false);
    const fs::path png = tmp.ruta / (n + "-programa.png");
    const Salida s = Ejecuta(PX_PICTARO15_PROGRAM, {"::Thumb::" + pagina.string()},
                             Entorno_Privado(tmp.ruta / ("usuario" + n), png), tmp.ruta / "errores.txt");
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(s.error.find("libfontspx15.so"), std::string::npos) << s.error;

    int32_t ancho = 0, ancho_p = 0, ancho_s = 0;
    const std::vector<uint32_t> programa = Pixeles(png, ancho);
    const std::vector<uint32_t> proceso = Pixeles(Miniatura_En_Proceso(tmp, pagina, n, true), ancho_p);
    const std::vector<uint32_t> vacia = Pixeles(Miniatura_En_Proceso(tmp, sin_texto, n + "s", true), ancho_s);
    ASSERT_EQ(programa.size(), 641u * 336u);
    ASSERT_EQ(proceso.size(), programa.size());
    ASSERT_EQ(vacia.size(), programa.size());
    EXPECT_TRUE(programa == proceso) << "the program's picture differs from the in-process one";
    int distintos = 0;
    for (size_t i = 0; i < programa.size(); ++i) distintos += programa[i] != vacia[i];
    EXPECT_GT(distintos, 20) << "no text pixels";
  }
}

TEST(Programa, WithoutTheFontLibraryTheThumbnailHasNoTextsAndTheRunSaysWhy) {
  Carpeta_Temporal tmp;
  // The program copied alone: the build tree's other folders beside it keep
  // its linked libraries reachable, the font library beside it is missing.
  const fs::path arbol = tmp.ruta / "arbol";
  fs::create_directories(arbol / "solo");
  const fs::path construccion = fs::path(PX_PICTARO15_PROGRAM).parent_path().parent_path();
  for (const auto& d : fs::directory_iterator(construccion))
    if (d.is_directory() && d.path().filename() != "Pictaro15" && d.path().filename() != "fontspx15")
      fs::create_directory_symlink(d.path(), arbol / d.path().filename());
  fs::copy_file(PX_PICTARO15_PROGRAM, arbol / "solo" / "Pictaro15");

  const fs::path pagina = Escribe_Pagina_Texto(tmp.ruta / "docs" / "001.PAN", 1, true);
  const fs::path sin_texto = Escribe_Pagina_Texto(tmp.ruta / "docs" / "002.PAN", 1, false);
  const fs::path png = tmp.ruta / "solo.png";
  const Salida s = Ejecuta(arbol / "solo" / "Pictaro15", {"::Thumb::" + pagina.string()},
                           Entorno_Privado(tmp.ruta / "usuario", png), tmp.ruta / "errores.txt");
  ASSERT_EQ(s.estado, 0) << s.error;
  // One line naming the library and the folders tried.
  EXPECT_NE(s.error.find("libfontspx15.so"), std::string::npos) << s.error;
  EXPECT_NE(s.error.find((arbol / "solo").string()), std::string::npos) << s.error;
  EXPECT_NE(s.error.find((arbol / "lib" / "Pictaro15").string()), std::string::npos) << s.error;
  size_t lineas = 0;
  std::istringstream in(s.error);
  for (std::string l; std::getline(in, l);) lineas += l.find("libfontspx15.so") != std::string::npos;
  EXPECT_EQ(lineas, 1u) << s.error;

  int32_t ancho = 0, ancho_v = 0;
  const std::vector<uint32_t> programa = Pixeles(png, ancho);
  const std::vector<uint32_t> vacia = Pixeles(Miniatura_En_Proceso(tmp, sin_texto, "v", true), ancho_v);
  ASSERT_EQ(programa.size(), 641u * 336u);
  EXPECT_TRUE(programa == vacia) << "the picture should be the page without its text";
}

// In the window, the same failure shows in the status bar's first panel when
// the first text is drawn; a page without texts, or a program folder holding
// the library, shows no notice. The test program itself cannot reach the
// library (it is neither beside it nor on its library path).
TEST(Programa, WithoutTheFontLibraryTheWindowSaysSoInTheFirstPanel) {
  {
    Fuente_CNC sonda;
    if (sonda.Entrada()) GTEST_SKIP() << "the font library is reachable from the test program";
  }
  struct Caso {
    bool con_texto;
    bool con_fuente;
    bool aviso;
  };
  for (const Caso c : {Caso{true, false, true}, Caso{false, false, false}, Caso{true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.con_texto) + " " + std::to_string(c.con_fuente));
    Carpeta_Temporal tmp;
    const Entorno e = Entorno_Temporal(tmp);
    if (c.con_fuente) fs::copy_file(PX_FONTSPX15_LIBRARY, e.Carpeta_Programa / "libfontspx15.so");
    const fs::path pagina = Escribe_Pagina_Texto(tmp.ruta / "docs" / "001.PAN", 1, c.con_texto);
    Escribe(tmp.ruta / "docs" / "MsgFile.txt", "\r\n");
    px::ScriptedMessageBox caja;
    Programa_Principal p(e, Lee_Argumentos({pagina.string()}), &caja);
    p.Load();
    p.ventana().show();
    QCoreApplication::processEvents();
    const std::string panel = p.ventana().Panel(1)->text().toStdString();
    const std::string aviso = p.app().vista.Fuente->Aviso();
    if (c.aviso) {
      EXPECT_EQ(panel, aviso);
      EXPECT_NE(panel.find("libfontspx15.so"), std::string::npos) << panel;
      EXPECT_NE(panel.find(e.Carpeta_Programa.string()), std::string::npos) << panel;
      // The next text drawn tells nothing new.
      p.ventana().Panel(1)->clear();
      EXPECT_EQ(p.app().vista.Fuente->Entrada(), nullptr);
      EXPECT_EQ(p.ventana().Panel(1)->text(), QString());
    } else {
      EXPECT_EQ(aviso, "");
      EXPECT_EQ(panel.find("libfontspx15.so"), std::string::npos) << panel;
    }
    EXPECT_EQ(caja.shown.size(), 0u);
  }
}

// The window belongs to its desktop entry and carries the program's icon.
// Started as a user or a file manager starts it, with a path that names a
// folder: the one message the user gets (read through the program's own
// message-box host, which writes each box on standard error when told to) is
// the read failure, not the question about the texts file; the window then
// comes up (its first paint ends the run).
TEST(Programa, AStartUpPathNamingAFolderGetsTheReadFailureMessage) {
  Carpeta_Temporal tmp;
  const fs::path carpeta = tmp.ruta / "docs" / "007.PAN";
  fs::create_directories(carpeta);
  std::vector<std::string> entorno = Entorno_Privado(tmp.ruta / "usuario", tmp.ruta / "x.png");
  std::erase_if(entorno, [](const std::string& v) { return v.starts_with("PX15_THUMBNAIL_FILE="); });
  entorno.push_back("PX15_REPORT_MESSAGES=1");
  entorno.push_back("PX15_REPORT_FIRST_PAINT=1");
  const Salida s = Ejecuta(PX_PICTARO15_PROGRAM, {carpeta.string()}, entorno, tmp.ruta / "errores.txt");
  ASSERT_EQ(s.estado, 0) << s.error;
  std::vector<std::string> mensajes;
  std::istringstream in(s.error);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with("message ")) mensajes.push_back(l);
  const px::MessageBoxRequest m = Compone_Mensaje(67, u"007.PAN", u"", u"", 10000);
  std::string texto = px::utf16_to_utf8(m.prompt);
  for (size_t i; (i = texto.find("\r\n")) != std::string::npos;) texto.replace(i, 2, " / ");
  EXPECT_EQ(mensajes, std::vector<std::string>{"message " + std::to_string(m.style) + ": " + texto}) << s.error;
  EXPECT_NE(texto.find("007.PAN"), std::string::npos);
}

TEST(Programa, DesktopEntryNameAndWindowIcon) {
  for (const char* modo : {"", "INT"}) {
    Carpeta_Temporal tmp;
    px::ScriptedMessageBox caja;
    std::vector<std::string> args;
    if (*modo) args.push_back(modo);
    Programa_Principal p(Entorno_Temporal(tmp), Lee_Argumentos(args), &caja);
    p.Sale_Del_Bucle = true;
    p.Load();
    EXPECT_EQ(QGuiApplication::desktopFileName(), *modo ? "pictaro15-int" : "pictaro15");
    EXPECT_FALSE(p.ventana().windowIcon().isNull());
    EXPECT_FALSE(p.ventana().windowIcon().pixmap(64, 64).isNull());
  }
}

}  // namespace
}  // namespace pic::prueba::test_programa_qt
