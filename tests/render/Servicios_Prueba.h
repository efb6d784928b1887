// Recording stand-ins of the main window, status bar, scroll buttons, texts
// and settings, and a fixture that holds a fresh page, view and canvas.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Canvas.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "render/Contexto.h"
#include "render/Estado_Vista.h"

namespace pic::prueba {

// Indexes 0 and 23 hold the same value, so a lookup by value finds index 0 first, as the
// palette-index test expects.
inline constexpr std::array<uint32_t, 32> kPaleta = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    0x2C8064, 0xD2BE96, 0x96825A, 0x78643C, 0x505F6E, 0x1E2D3C, 0x050F1E, 0x000000,
    0x000078, 0x28CDC3, 0x02B6E8, 0x646E78, 0xA1ABB5, 0x91AFC3, 0xD2DCE6, 0x000064};

// Each override returns a public field, so a test changes the editor's behaviour by assigning the
// field before the call, for example rejilla = 0 to check the grid clamping.
struct Ajustes : Ajustes_Editor {
  std::array<uint32_t, 32> paleta = kPaleta;
  int16_t modo_colores = 1, rejilla = 16, sensibilidad = 1, base = 10000;
  bool inteligente = false, doble = false;
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return paleta; }
  int16_t Modo_Colores() const override { return modo_colores; }
  int16_t Tamano_Rejilla() const override { return rejilla; }
  int16_t Sensibilidad_Ayudas() const override { return sensibilidad; }
  bool Seleccion_Inteligente() const override { return inteligente; }
  bool Cursor_Doble() const override { return doble; }
  int16_t Base_Idioma() const override { return base; }
};

// Records every call so the tests can check what the drawing code asked of the window, and in
// which order.
struct Ventana : Ventana_Principal {
  std::u16string titulo, ruta = u"PAN";
  std::vector<std::u16string> clases;
  std::vector<int16_t> herramientas;
  std::vector<std::pair<int32_t, bool>> marcas;
  bool activa = true;
  int guardado = 0;  // 1 true, -1 false
  int menus = 0;
  std::u16string Titulo_Aplicacion() const override { return u"App"; }
  void Pone_Titulo(std::u16string_view t) override { titulo = t; }
  void Titulo_Ventana(std::u16string_view c) override { clases.emplace_back(c); }
  std::u16string Ruta_Documento() const override { return ruta; }
  void Documento_Guardado(bool g) override { guardado = g ? 1 : -1; }
  bool Es_Ventana_Activa() const override { return activa; }
  void Actualiza_Menus() override { ++menus; }
  void OptDibujo_Click(int16_t h, bool) override { herramientas.push_back(h); }
  // Each mark is stored as (entity index, selected) in call order, so a test can compare the whole
  // vector after a redraw.
  void Selecciona_Entidad(Lienzo&, int32_t i, bool s) override { marcas.emplace_back(i, s); }
};

struct Estado : Barra_Estado {
  bool rejilla = false, forzadas = false;
  // Starts as "?" so a test can tell whether Texto_Coordenadas was called at all.
  std::u16string coordenadas = u"?";
  bool Rejilla_Visible() const override { return rejilla; }
  bool Coordenadas_Forzadas() const override { return forzadas; }
  void Texto_Coordenadas(std::u16string_view t) override { coordenadas = t; }
};

struct Barra : Barra_Desplazamiento {
  bool visible = false;
  // posicion starts at -1, so any position the view sets shows up.
  int32_t posicion = -1, rango = 0;
  void Visible(bool v) override { visible = v; }
  void Posicion(int32_t p) override { posicion = p; }
  void Rango(int32_t r) override { rango = r; }
  int32_t Rango() const override { return rango; }
};

struct Textos : Textos_Recurso {
  // Only resource numbers 3170 and 3171 have text; any other number gives an empty string.
  std::u16string Texto_Recurso(int32_t n) const override { return n == 3170 ? u"Row" : n == 3171 ? u"Column" : u""; }
};

// A fresh page on a 641 x 336 page canvas.
struct Banco {
  // Members are built in declaration order. Servicios takes the addresses of the earlier stubs,
  // pan refers to canvas, and ctx refers to modelo, vista, edicion, servicios and pan. Moving any
  // of these below its user would bind it to an unbuilt member.
  Modelo_Pagina modelo;
  Estado_Vista vista;
  Estado_Edicion edicion;
  Ajustes ajustes;
  Ventana ventana;
  Estado estado;
  Barra h, v;
  Textos textos;
  Servicios servicios{&ajustes, &ventana, &estado, &h, &v, &textos, nullptr};
  // The 641 x 336 size matches the loop bounds that count differing pixels in the tests.
  px::gdi::Canvas canvas{641, 336};
  Lienzo pan{canvas, Clase_Lienzo::PicPAN};
  Contexto_Dibujo ctx{modelo, vista, edicion, servicios, &pan, &pan};

  uint32_t pixel(int32_t x, int32_t y) const { return canvas.hDC().GetPixel(x, y); }
};

}  // namespace pic::prueba
