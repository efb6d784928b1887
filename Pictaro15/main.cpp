// The program's entry. The command line is split first: a thumbnail run told
// to write its picture file draws it without the main window and without any
// GUI library; every other run loads the editor library and hands it over.
#include <clocale>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Modulo_Programa.h"
#include "Regional_Qt.h"
#include "mainwindow/Linea_Comandos.h"
#include "documents/Miniatura.h"

int main(int argc, char** argv) {
  const std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const pic::Linea_Comandos linea = pic::Lee_Argumentos(argumentos);
  if (linea.modo == pic::kModoMiniatura) {
    pic::Entorno entorno = pic::Entorno_Sistema();
    if (entorno.Archivo_Miniatura) {
      // The C library's locale from the environment, as the editor's start
      // sets it.
      std::setlocale(LC_ALL, "");
      pic::Regional_Qt regional;
      pic::Fuente_Imagen_Diferida imagenes;
      return pic::Ejecuta_Miniatura(std::move(entorno), linea, regional, imagenes);
    }
  }
  const pic::Modulo_Programa editor(pic::kBibliotecaEditor);
  const auto entrada = reinterpret_cast<pic::Entrada_Editor>(editor.Entrada(pic::kEntradaEditor));
  if (!entrada) {
    std::fprintf(stderr, "Pictaro15: the editor library does not load: %s\n", editor.Error().c_str());
    return 1;
  }
  return entrada(argc, argv);
}
