// The thumbnail run without the main window writes the very bytes the main
// window's own thumbnail run writes, for pages, symbols and widget pages
// (texts, symbols, image files through the image library), broken and blank
// files, under several settings; the built program takes the same road.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Edicion_Lienzo_Qt.h"
#include "Ejecuta_Programa.h"
#include "Edicion_Widgets_Qt.h"
#include "Programa_Principal.h"
#include "QtImageSource.h"
#include "Regional_Qt.h"
#include "mainwindow/Linea_Comandos.h"
#include "documents/Miniatura.h"
#include "widgets/Pagina_Widgets.h"
#include "wgd15/Wgd15.h"

namespace pic::prueba::test_miniatura_qt {
namespace {

const fs::path kPrograma = PX_PICTARO15_PROGRAM;
const fs::path kCorpus = PX_CORPUS_DIR;

// The program's own folders: its data beside it in the build tree, and the
// settings file under the private configuration folder.
Entorno Entorno_Miniatura(const fs::path& usuario, const fs::path& png) {
  Entorno e;
  e.Carpeta_Programa = e.Carpeta_Datos = kPrograma.parent_path();
  e.Carpeta_Instalada = usuario / "sin-instalar";
  e.Archivo_Ajustes = usuario / "config" / "Zerbo" / "Pictaro15.ini";
  e.Archivo_Miniatura = png;
  return e;
}

// The main window's thumbnail run, as the editor library's entry does it.
std::string Por_La_Ventana(const fs::path& usuario, const fs::path& doc, const fs::path& png) {
  {
    Programa_Principal p(Entorno_Miniatura(usuario, png), Lee_Argumentos({"::Thumb::" + doc.string()}));
    Edicion_Lienzo_Qt edicion(p.app(), p.ventana());
    Edicion_Widgets_Qt widgets(p.app(), p.ventana());
    p.Sale_Del_Bucle = true;
    p.Load();
    p.vida().Cierra();
  }
  return Lee(png);
}

std::string Sin_Ventana(const fs::path& usuario, const fs::path& doc, const fs::path& png) {
  Regional_Qt regional;
  px::ui::QtImageSource imagenes;
  EXPECT_EQ(Ejecuta_Miniatura(Entorno_Miniatura(usuario, png), Lee_Argumentos({"::Thumb::" + doc.string()}),
                              regional, imagenes),
            0);
  return Lee(png);
}

// The built program with a private user and this process's locale.
std::string Por_El_Programa(const fs::path& usuario, const fs::path& doc, const fs::path& png) {
  std::vector<std::string> entorno{"HOME=" + (usuario / "home").string(),
                                    "XDG_CONFIG_HOME=" + (usuario / "config").string(),
                                    "XDG_DATA_HOME=" + (usuario / "data").string(),
                                    "XDG_RUNTIME_DIR=" + (usuario / "run").string(), "PATH=/usr/bin:/bin",
                                    "PX15_THUMBNAIL_FILE=" + png.string()};
  for (const char* v : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC"})
    if (const char* valor = std::getenv(v)) entorno.push_back(std::string(v) + "=" + valor);
  for (const char* d : {"home", "data", "run"}) fs::create_directories(usuario / d);
  // Standard error beside the user's folders: nothing but the pictures may appear in them.
  const fs::path errores = usuario.string() + "-errores.txt";
  const Salida s = Ejecuta(kPrograma, {"::Thumb::" + doc.string()}, entorno, errores);
  EXPECT_EQ(s.estado, 0) << doc << "\n" << s.error;
  return Lee(png);
}

// A widget page beside two image files (PNG and JPEG), scaled into the
// widgets, and a title with a text.
fs::path Pagina_Con_Imagenes(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  QImage foto(37, 23, QImage::Format_RGB32);
  for (int y = 0; y < foto.height(); ++y)
    for (int x = 0; x < foto.width(); ++x) foto.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF));
  EXPECT_TRUE(foto.save(QString::fromStdString((carpeta / "foto.png").string()), "PNG"));
  EXPECT_TRUE(foto.save(QString::fromStdString((carpeta / "foto.jpg").string()), "JPEG"));
  Registro_Widget pagina{};
  pagina.BColor = 0x808000;
  Registro_Widget w[3]{};
  auto imagen = [](Registro_Widget& r, int32_t x, int32_t y, const char16_t* nombre) {
    r.Tipo = W_ESTATICO, r.X = x, r.Y = y, r.SX = 90, r.SY = 70, r.Marco = 7, r.Grafico = 2;
    Asigna_Texto(r.NImagen, nombre);
  };
  imagen(w[0], 10, 10, u"foto.png");
  imagen(w[1], 150, 10, u"foto.jpg");
  w[2].Tipo = W_TITULO, w[2].X = 10, w[2].Y = 120, w[2].SX = 200, w[2].SY = 30, w[2].Marco = 4, w[2].Font = 1;
  w[2].FColor = 0xFFFFFF;
  Asigna_Texto(w[2].NTexto, u"12");
  int32_t n = 3;
  int16_t modelo = 0;
  const fs::path doc = carpeta / "003.WGD";
  EXPECT_EQ(Codifica_WGD(doc.c_str(), "WGD", w, &n, &pagina, &modelo), 1);
  for (auto& r : w) Libera_Textos(r);
  Escribe(carpeta / "MsgFile.txt", ";[CO999995],0\r\n;12$Titulo\r\n;[CO999995],1\r\n;12$Titulo\r\n");
  return doc;
}

TEST(Miniatura, WithoutTheWindowTheSameBytesAsTheWindowsRunAndTheProgramsRun) {
  Carpeta_Temporal tmp;
  const fs::path blanco = tmp.ruta / "docs" / "blanco" / "001.PAN";
  fs::create_directories(blanco.parent_path());
  Escribe(blanco, std::string(64, '\0'));
  const std::vector<fs::path> documentos{
      kCorpus / "pan" / "all_entities.pan",   kCorpus / "pan" / "all_entities_3715.pan",
      kCorpus / "pan" / "nested_symbols.pan", kCorpus / "pan" / "long_text.pan",
      kCorpus / "pan" / "symbol_3715.sim",    kCorpus / "pan" / "truncated.pan",
      kCorpus / "wgd" / "kinds_0.wgd",        kCorpus / "wgd" / "kinds_1.wgd",
      kCorpus / "wgd" / "badmodel.wgd",       kCorpus / "documentos" / "example.def",
      Pagina_Con_Imagenes(tmp.ruta / "docs" / "imagenes"), blanco,
      tmp.ruta / "docs" / "no-existe.PAN"};
  const std::vector<fs::path> ilegibles{kCorpus / "pan" / "truncated.pan", kCorpus / "wgd" / "badmodel.wgd", blanco};
  // No settings; a language with comma decimals, the colour mode and the grid;
  // the Chinese interface.
  const std::vector<std::string> ajustes{"", "[Pictaro15]\nLang=ESP\nScale=1,5\nNCol=1\nReg=20\nHelpDraw=3\n",
                                         "[Pictaro15]\nLang=CHS\nScale=2.5\n"};
  int n = 0;
  for (size_t a = 0; a < ajustes.size(); ++a) {
    for (const fs::path& doc : documentos) {
      SCOPED_TRACE(doc.string() + " settings " + std::to_string(a));
      const fs::path usuario = tmp.ruta / ("u" + std::to_string(n++));
      fs::create_directories(usuario / "config" / "Zerbo");
      if (!ajustes[a].empty()) Escribe(usuario / "config" / "Zerbo" / "Pictaro15.ini", ajustes[a]);
      // A document that cannot be read (damaged, a wrong model word, bytes
      // that are no page) leaves no picture on any road.
      const bool ilegible = std::count(ilegibles.begin(), ilegibles.end(), doc) > 0;
      const std::string ventana = Por_La_Ventana(usuario, doc, usuario / "ventana.png");
      if (ilegible) {
        EXPECT_EQ(ventana, "");
      } else {
        ASSERT_GT(ventana.size(), 8u);
        EXPECT_EQ(ventana.substr(1, 3), "PNG");
      }
      EXPECT_TRUE(Sin_Ventana(usuario, doc, usuario / "sin-ventana.png") == ventana);
      EXPECT_TRUE(Por_El_Programa(usuario, doc, usuario / "programa.png") == ventana);
      // Nothing written but the pictures (the settings file as it was).
      std::vector<std::string> escritos;
      for (const auto& f : fs::recursive_directory_iterator(usuario))
        if (f.is_regular_file()) escritos.push_back(f.path().filename().string());
      std::sort(escritos.begin(), escritos.end());
      std::vector<std::string> esperados{"programa.png", "sin-ventana.png", "ventana.png"};
      if (ilegible) esperados.clear();
      if (!ajustes[a].empty()) esperados.insert(esperados.begin(), "Pictaro15.ini");
      EXPECT_EQ(escritos, esperados);
    }
  }
}

// The widget page with images differs from the same page with its image
// files gone: the pictures above do come from the image library.
TEST(Miniatura, TheImageFilesReachThePicture) {
  Carpeta_Temporal tmp;
  const fs::path doc = Pagina_Con_Imagenes(tmp.ruta / "docs");
  const std::string con = Por_El_Programa(tmp.ruta / "u1", doc, tmp.ruta / "con.png");
  fs::remove(tmp.ruta / "docs" / "foto.png");
  fs::remove(tmp.ruta / "docs" / "foto.jpg");
  const std::string sin = Por_El_Programa(tmp.ruta / "u2", doc, tmp.ruta / "sin.png");
  ASSERT_GT(con.size(), 8u);
  ASSERT_GT(sin.size(), 8u);
  EXPECT_NE(con, sin);
}

}  // namespace
}  // namespace pic::prueba::test_miniatura_qt
