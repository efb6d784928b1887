// The image library's entries: the image files read with Qt's image reader,
// for a thumbnail run that loads no other GUI library.
#include "Modulo_Programa.h"
#include "QtImageSource.h"

extern "C" PX15_ENTRADA px::ImageSource* px15_imagenes_crea() { return new px::ui::QtImageSource(); }

extern "C" PX15_ENTRADA void px15_imagenes_libera(px::ImageSource* fuente) { delete fuente; }
