// A fresh widget drawing bundle over fakes: the editor palette, a 641 x 433
// canvas, a recording font entry, a scripted symbol reader, an in-memory
// image source and a scripted message box, with the page folder a fresh
// temporary folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../render/Servicios_Prueba.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "PaletaCNC.h"
#include "gdi/Png.h"
#include "render/Fuente_CNC.h"
#include "render/Numeros.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic::prueba {

// One call of the font entry, as the fake saw it.
struct Llamada_Fuente {
  std::u16string texto;  // the record's codes 0..255 as characters, wide runs as their units
  int32_t tamano, frente, fondo_texto, fondo, x, y, ancho_bm, alto_bm, modo, ancho, alto, juego;
};

inline std::vector<Llamada_Fuente>& Llamadas_Fuente() {
  static std::vector<Llamada_Fuente> v;
  return v;
}

inline int32_t Fuente_Grabadora(px::gdi::DC*, const Cadena_CNC* r, int32_t tamano, int32_t frente, int32_t fondo_texto,
                                int32_t fondo, int32_t x, int32_t y, int32_t ancho_bm, int32_t alto_bm, int32_t modo,
                                int32_t ancho, int32_t alto, int32_t juego) {
  std::u16string t;
  for (int i = 0; i < r->Longitud && r->Codigos[i] != 0; ++i) {
    if (r->Codigos[i] == kCadenaInicioUnicode) {
      for (++i; i + 1 < r->Longitud && !(r->Codigos[i] == 0 && r->Codigos[i + 1] == kCadenaFinUnicode); i += 2)
        t += static_cast<char16_t>(r->Codigos[i] | (r->Codigos[i + 1] << 8));
      ++i;
      continue;
    }
    t += static_cast<char16_t>(r->Codigos[i]);
  }
  Llamadas_Fuente().push_back({t, tamano, frente, fondo_texto, fondo, x, y, ancho_bm, alto_bm, modo, ancho, alto, juego});
  return 0;
}

// The symbol reader: records path and reason, and fills Lista_Simbolo with
// what the test put in `simbolo`.
struct Lector_Simbolos : Servicios_Documentos {
  std::vector<std::pair<std::u16string, int16_t>> leidos;
  px::List1<Entidad>* destino = nullptr;
  std::vector<Entidad> simbolo;
  bool falla = false;
  bool* error = nullptr;
  void Decodifica_Archivo(std::u16string& ruta, int16_t flag, bool) override {
    leidos.emplace_back(ruta, flag);
    if (falla) {
      if (error) *error = true;
      return;
    }
    if (!destino) return;
    destino->clear();
    for (const Entidad& e : simbolo) destino->add(e);
  }
};

// Images by file name: size and pixels, counting what was opened and decoded.
struct Imagenes_Memoria : px::ImageSource {
  struct Imagen {
    int32_t w = 0, h = 0;
    std::vector<uint32_t> argb;
  };
  std::map<std::string, Imagen> archivos;  // by file name
  std::vector<std::string> abiertos;
  int decodificados = 0;
  std::unique_ptr<px::OpenImage> Open(const std::filesystem::path& p) override {
    abiertos.push_back(p.filename().string());
    auto it = archivos.find(p.filename().string());
    if (it == archivos.end()) return nullptr;
    struct Abierta : px::OpenImage {
      Imagen img;
      int* contador;
      int32_t Width() const override { return img.w; }
      int32_t Height() const override { return img.h; }
      bool Pixels(std::vector<uint32_t>& v) override {
        ++*contador;
        v = img.argb;
        return true;
      }
    };
    auto a = std::make_unique<Abierta>();
    a->img = it->second;
    a->contador = &decodificados;
    return a;
  }
};

struct Banco_Widgets {
  Modelo_Pagina modelo;
  Estado_Vista vista;
  Estado_Edicion edicion;
  Ajustes ajustes;
  Ventana ventana;
  Estado estado;
  Barra h, v;
  Textos textos;
  Servicios servicios{&ajustes, &ventana, &estado, &h, &v, &textos, nullptr};
  px::gdi::Canvas canvas{641, 433};
  Lienzo dwg{canvas, Clase_Lienzo::PicDWG};
  Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, &dwg};
  Pagina_Widgets pagina;
  EstadoMsgFile msgfile;
  Tablas_Caracteres tablas;
  std::filesystem::path carpeta;
  bool Error_Carga = false;
  px::ScriptedMessageBox caja;
  Lector_Simbolos lector;
  Imagenes_Memoria imagenes;
  Fuente_CNC fuente{&Fuente_Grabadora};
  Contexto_Widgets w{ctx,           pagina, msgfile, tablas, carpeta, Error_Carga,
                     ContextoMensajes{caja, 0, {}}, lector, imagenes};

  Banco_Widgets() {
    ajustes.paleta = px::kPaletaEditor;
    ajustes.modo_colores = 0;
    vista.Fuente = &fuente;
    Llamadas_Fuente().clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    carpeta = std::filesystem::temp_directory_path() /
              ("px15_widgets_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    lector.destino = &modelo.Lista_Simbolo;
    lector.error = &Error_Carga;
  }
  ~Banco_Widgets() { std::filesystem::remove_all(carpeta); }

  void Zoom(float f) {
    vista.Factor_Zoom = {f, f};
  }
  uint32_t pal(int i) const { return ajustes.paleta[static_cast<size_t>(i)]; }
  uint32_t pixel(int32_t x, int32_t y) const { return canvas.hDC().GetPixel(x, y); }
  void Escribe(const std::string& nombre, const std::string& bytes) const {
    std::ofstream(carpeta / nombre, std::ios::binary) << bytes;
  }
  // The picture beside the test output.
  void Guarda_Png(const std::string& nombre) const {
    px::gdi::WritePng(canvas.Image(), std::string(PX_TEST_OUTPUT_DIR) + "/" + nombre + ".png");
  }
};

}  // namespace pic::prueba
