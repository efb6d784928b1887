// The WGD file: header, the page window with its widgets and radio groups,
// the help table and the end-of-window record.
#include <array>

#include "Archivos.h"

namespace wgd {

namespace {

constexpr int32_t kMaxId = 255;

// Kinds written after the others, in identifier order.
bool Diferido(int32_t t) {
  return t == T_VALOR || t == T_BARRA || t == T_MESTATICO3 || t == T_MESTATICO_IMAGEN || t == T_RADIO;
}

struct Escritura {
  Documento_WGD& doc;
  Escritor_WGD w;
  Escritura(Documento_WGD& d, int16_t modelo) : doc(d), w(modelo) {}

  void Grupo_Radio(size_t indice, int32_t ox, int32_t oy) {
    Item& grupo = doc.Lista_Objetos[indice];
    std::array<bool, kMaxId + 1> marcas{};
    w.Escribe_Widget(grupo.objeto, ox, oy);
    const int32_t gx = grupo.objeto.caja.x1, gy = grupo.objeto.caja.y1;
    const int32_t gid = grupo.objeto.id;
    for (const Item& it : doc.Lista_Objetos) {
      const Objeto_Widget& o = it.objeto;
      if (Habilitado(it) && !Escrito(it) && Es_Boton(o.tipo) && o.padre == gid && o.id >= 1 && o.id <= kMaxId)
        marcas[o.id] = true;
    }
    for (int32_t id = 1; id <= kMaxId; ++id) {
      if (!marcas[id]) continue;
      for (Item& it : doc.Lista_Objetos) {
        if (it.objeto.id != id || it.objeto.padre != gid || !Es_Boton(it.objeto.tipo)) continue;
        if (Habilitado(it) && !Escrito(it)) {
          w.Escribe_Widget(it.objeto, gx, gy);
          it.atributos |= AT_ESCRITO;
        }
        break;
      }
    }
    w.Byte(12), w.Byte(0), w.Palabra(0);
    doc.Lista_Objetos[indice].atributos |= AT_ESCRITO;
  }

  void Tabla_Ayuda() {
    w.Byte(18), w.Byte(0), w.Palabra(0), w.Palabra(0);
    for (const Item& it : doc.Lista_Objetos) {
      if (Habilitado(it) && Escrito(it) && it.objeto.ayuda != 0) {
        // Identifier 0 ends the table on reading: the help number of a widget
        // in the file without an identifier cannot be stored. Types without a
        // record are not in the file (and already reported).
        if (it.objeto.id == 0) {
          if (Opcode_De_Tipo(it.objeto.tipo) >= 0) w.desborde = true;
          continue;
        }
        w.Byte(it.objeto.id), w.Byte(60), w.Byte(it.objeto.ayuda);
      }
    }
    w.Byte(0);
  }

  void Ventana(size_t indice) {
    std::array<bool, kMaxId + 1> marcas{};
    const int32_t pagina = doc.numero_pagina;
    px15::Flujo_Pantalla& f = w.flujo;
    w.Byte(110), w.Palabra(0), w.Palabra(w_modelo == 1 ? 2 : 1), w.Byte(pagina & 0xFF), w.Palabra(0), w.Byte(61),
        w.Byte(pagina & 0xFF);
    const px15::Marca_Flujo_Pos marca_largo = f.Marca_Flujo();
    w.Palabra(0);

    Item& v = doc.Lista_Objetos[indice];
    const int32_t id_antiguo = v.objeto.id;
    const bool renumera = id_antiguo != pagina;
    if (renumera) v.objeto.id = pagina;
    w.Escribe_Widget(v.objeto, 0, 0);
    const int32_t vx = v.objeto.caja.x1, vy = v.objeto.caja.y1;

    for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
      Item& it = doc.Lista_Objetos[i];
      Objeto_Widget& o = it.objeto;
      if (!Habilitado(it) || Escrito(it) || o.tipo == T_VENTANA || o.tipo == T_BOTON || o.padre != id_antiguo) continue;
      if (renumera) o.padre = pagina;
      if (Diferido(o.tipo) && o.tipo != T_RADIO) {
        if (o.id >= 1 && o.id <= kMaxId) marcas[o.id] = true;
      } else if (o.tipo == T_RADIO) {
        if (o.id == 0) Grupo_Radio(i, vx, vy);
        else if (o.id >= 1 && o.id <= kMaxId) marcas[o.id] = true;
      } else {
        w.Escribe_Widget(o, vx, vy);
        it.atributos |= AT_ESCRITO;
      }
    }
    const int32_t id_ventana = doc.Lista_Objetos[indice].objeto.id;
    for (int32_t id = 1; id <= kMaxId; ++id) {
      if (!marcas[id]) continue;
      // The first widget of this window still to be written that was deferred
      // with this identifier; a widget of another kind or window, or one
      // written already, that carries the same identifier does not hide it.
      for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
        Item& it = doc.Lista_Objetos[i];
        if (it.objeto.id != id || !Diferido(it.objeto.tipo) || !Habilitado(it) || Escrito(it) ||
            it.objeto.padre != id_ventana)
          continue;
        if (it.objeto.tipo == T_RADIO) {
          Grupo_Radio(i, vx, vy);
        } else {
          w.Escribe_Widget(it.objeto, vx, vy);
          it.atributos |= AT_ESCRITO;
        }
        break;
      }
    }
    Tabla_Ayuda();
    w.Byte(0), w.Byte(id_ventana), w.Palabra(0);
    // The length word is filled in where it was left as 0; the rewrite
    // neither counts nor breaks lines.
    f.Cortar_Lineas = false;
    const int64_t largo = (int64_t{f.Caracteres} - 24) / 2;
    if (largo > 0xFFFF) w.desborde = true;
    f.Vuelve_A_Marca(marca_largo);
    f.Escribe_Palabra(static_cast<int>(largo & 0xFFFF));
    doc.Lista_Objetos[indice].atributos |= AT_ESCRITO;
  }

  int16_t w_modelo = 0;
};

}  // namespace

Resultado_Escritura Escribe_WGD_Binario(Documento_WGD& doc, int16_t modelo) {
  Resultado_Escritura r;
  Escritura e(doc, modelo);
  e.w_modelo = modelo;
  for (Item& it : doc.Lista_Objetos) it.atributos &= ~AT_ESCRITO;
  size_t ventana = doc.Lista_Objetos.size();
  for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
    const Item& it = doc.Lista_Objetos[i];
    if (Habilitado(it) && !Escrito(it) && it.objeto.tipo == T_VENTANA) {
      ventana = i;
      break;
    }
  }
  if (ventana < doc.Lista_Objetos.size()) {
    e.Ventana(ventana);
    r.escrito = true;
    r.texto = e.w.flujo.Contenido();
  }
  e.w.flujo.Descarta();
  r.desborde = e.w.desborde;
  // Every enabled widget left without its record is reported, as are the
  // types that have no record (they are marked but write no bytes).
  for (const Item& it : doc.Lista_Objetos)
    if (Habilitado(it) && !Escrito(it)) ++r.omitidos;
  r.omitidos += e.w.sin_registro;
  return r;
}

Resultado_Lectura Lee_WGD_Binario(Documento_WGD& doc, std::string_view datos) {
  Resultado_Lectura r;
  px15::Flujo_Pantalla f;
  f.Abre_Memoria(std::string(datos));
  f.Lee_Byte();
  f.Lee_Palabra();
  const int16_t modelo_archivo = f.Lee_Palabra();
  f.Lee_Byte();
  f.Lee_Palabra();
  f.Lee_Byte();
  f.Lee_Byte();
  f.Lee_Palabra();
  if (f.Corrupto() || (modelo_archivo != 1 && modelo_archivo != 2)) {
    r.codigo = 100;
    return r;
  }
  r.modelo = modelo_archivo == 2 ? 1 : 0;
  const px15::Marca_Flujo_Pos inicio = f.Marca_Flujo();

  Contenedores_Lectura c;
  {
    bool hay_ventana = false;
    Objeto_Widget o;
    for (;;) {
      const int32_t t = Lee_Widget(o, f, r.modelo, 0, 0, doc);
      if (t < 0) break;
      if (t == T_VENTANA) {
        hay_ventana = true;
        break;
      }
    }
    if (!hay_ventana) {
      doc.Ventana_Defecto(doc.numero_pagina);
      c.ventana = c.contenedor = doc.numero_pagina;
    }
  }
  f.Vuelve_A_Marca(inicio);
  Objeto_Widget o;
  for (;;) {
    const int32_t t = Lee_Widget(o, f, r.modelo, c.ox, c.oy, doc);
    if (t == 0) continue;
    if (t == -1) break;
    if (t < -1) {
      // An unknown record or one cut short: what was read before it is kept.
      r.parcial = true;
      break;
    }
    if (c.Sigue(t, o)) doc.Anade_Objeto_Widget(o, false);
  }
  return r;
}

}  // namespace wgd
