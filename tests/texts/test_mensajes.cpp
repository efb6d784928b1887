// The two message catalogues: composition, icon and buttons (style), title,
// button captions in the user-interface language, and the showing through
// the message-box interface.
#include <gtest/gtest.h>

#include <string>

#include "Mensajes.h"

namespace test_mensajes {

using namespace pic;

namespace {

// Each language is passed as the base of its text bank: 0 Spanish, 10000 English, 20000 Chinese.
constexpr int16_t ES = 0, EN = 10000, ZH = 20000;
// Title expected for every message that carries no title of its own.
const std::u16string APP = u"PICTARO 15";

// One expected message: codigo only labels failures, a1 to a3 are the arguments handed to the
// catalogue, and prompt, style and title are what must come back.
struct Esperado {
  int16_t codigo;
  // The dialog catalogue takes only a1, so its cases leave a2 and a3 as nullptr.
  const char16_t *a1, *a2, *a3;
  std::u16string prompt;
  // The style sets the icon and buttons; the button test below shows which captions each style
  // gives.
  int32_t style;
  std::u16string title;
};

// Only prompt, style and title are compared; the button captions depend on style and language and
// are checked in tests of their own.
void Comprueba(const px::MessageBoxRequest& r, const Esperado& e) {
  EXPECT_EQ(r.prompt, e.prompt) << "code " << e.codigo;
  EXPECT_EQ(r.style, e.style) << "code " << e.codigo;
  EXPECT_EQ(r.title, e.title) << "code " << e.codigo;
}

}  // namespace

// Codes are listed out of order and some more than once because an argument picks the wording: for
// 25, "PAN" or "SIM" picks page or symbol; for 43, "", "PNG" or "*" picks symbols, images or
// files; for 45, the first argument's extension picks symbol for .Sim and page for .pan or .DEF.
TEST(CatalogoMensajes, EveryCodeInEnglish) {
  // Arguments go where the text names them: code 4 ignores the first and appends ".sim" to the
  // second, 72 uses its argument as the whole prompt, and 69 puts its argument on the line after
  // "Error saving file.". For 61, "1","0" gives the 32-to-16 wording and "0","1" the reverse.
  const Esperado casos[] = {
      {1, u"Radius", u"", u"", u"The property Radius must have a value between -32767 and 32767.", 16, u"Properties format"},
      {2, u"Radius", u"", u"", u"The property Radius must have a value greater than 0.", 16, u"Properties format"},
      {3, u"Symbol No.", u"", u"", u"The property Symbol No. must have an integer value between 000 and 255.", 16, u"Properties format"},
      {4, u"ignored", u"12", u"", u"The symbol 12.sim is not in the symbols folder.", 64, u"Properties format"},
      {71, u"PosX", u"", u"", u"The property PosX cannot be applied to the selected entities.", 16, u"Properties format"},
      {22, u"", u"", u"", u"Selected file is empty.\r\nDelete?.", 68, APP},
      {23, u"007", u"", u"", u"The file 007.sim is empty\r\nDelete?.", 68, APP},
      {24, u"", u"", u"", u"Incorrect file format in linked symbol", 16, APP},
      {25, u"PAN", u"", u"", u"The page has a link to a symbol that not exists in the symbols folder", 64, APP},
      {25, u"SIM", u"", u"", u"The symbol has a link to a symbol that not exists in the symbols folder", 64, APP},
      {26, u"", u"", u"", u"Unable to complete Save operation. Read-only file.", 48, APP},
      {27, u"", u"", u"", u"The file name must be an integer number between 0 and 255.", 64, APP},
      {28, u"012.PAN", u"", u"", u"The file 012.PAN already exists.\r\nOverwrite?.", 36, APP},
      {29, u"", u"", u"", u"Error saving file.", 16, APP},
      {30, u"", u"", u"", u"It is not possible to nest symbols with the same symbol number.", 64, APP},
      {31, u"", u"", u"", u"Invalid numeric entry.\r\nA number between -359.99º and 359.99º is required for the rotation angle.", 48, APP},
      {32, u"", u"", u"", u"Error accesing Windows calculator", 16, APP},
      {33, u"", u"", u"", u"Help file not found", 16, APP},
      {34, u"", u"", u"",
       u"Unable to complete the operation:\r\n-The entities in the drawing must be arranged by identifier W from back to top.\r\n"
       u"-The buttons must be above the button set to which they belong regardless of their identifier W.\r\n"
       u"-Entities TITLE and STATIC must be below the rest.", 48, APP},
      {35, u"", u"", u"", u"Unable to complete packing operation.", 48, APP},
      {36, u"", u"", u"", u"Invalid file name.", 64, APP},
      {37, u"", u"", u"", u"The file does not have a valid extension (*.txt, *.pit, *.pim).", 64, APP},
      {38, u"005.SIM", u"", u"", u"File format error in symbol 005.SIM.\r\nThis symbol will not be included in the operation.", 64, APP},
      {39, u"", u"", u"", u"Main file not found.\r\nPacking operation cancelled.", 48, APP},
      {40, u"005.SIM", u"", u"", u"A symbol 005.SIM , necessary in the specified replacement, not found.", 48, u"Symbol replacement not allowed"},
      {41, u"005.SIM", u"", u"", u"File format error in a symbol 005.SIM , necessary in the specified replacement, not found.", 48, u"Symbol replacement not allowed"},
      {42, u"005.SIM", u"", u"",
       u"It has been found matching numbers of symbols between a symbol 005.SIM necessary in the specified replacement and "
       u"the symbols already selected for packing.", 48, u"Symbol replacement not allowed"},
      {43, u"", u"", u"", u"Unreplaced symbols will not be packed.\r\nContinue?", 36, APP},
      {43, u"PNG", u"", u"", u"Unreplaced images will not be packed.\r\nContinue?", 36, APP},
      {43, u"*", u"", u"", u"Unreplaced files will not be packed.\r\nContinue?", 36, APP},
      {44, u"", u"", u"", u"Error copying files to the exchange folder.", 16, APP},
      {45, u"001.pan", u"...\\Exchange\\PAN_001.PAN_FILES", u"",
       u"All the files for the page 001.pan have been packed in the exchange folder ...\\Exchange\\PAN_001.PAN_FILES", 64,
       u"Packing operation complete"},
      {45, u"007.Sim", u"X", u"", u"All the files for the symbol 007.Sim have been packed in the exchange folder X", 64,
       u"Packing operation complete"},
      {45, u"002.DEF", u"X", u"", u"All the files for the page 002.DEF have been packed in the exchange folder X", 64,
       u"Packing operation complete"},
      {46, u"", u"", u"", u"A symbol can only be replaced by another with the same number of symbol.", 48, APP},
      {47, u"", u"", u"", u"DXF file does not contain graphic entities to import.", 48, APP},
      {48, u"", u"", u"", u"DXF file read error.", 48, APP},
      {49, u"", u"", u"", u"You must specify a name for the file before converting it.", 64, APP},
      {50, u"", u"", u"", u"Error opening template.\r\nVerify the instalation of your editor of DXF files.", 48, APP},
      {51, u"010.pan", u"", u"",
       u"Texts file not found in the path of the current page 010.pan.\r\nDo you wish to import or convert text files for the "
       u"current path?.", 36, APP},
      {52, u"", u"", u"", u"You must specify old format texts files to convert", 48, APP},
      {53, u"", u"", u"", u"You must specify texts file to import", 48, APP},
      {54, u"", u"", u"", u"Specified old format texts file not found", 48, APP},
      {55, u"", u"", u"", u"Specified texts file to import not found", 48, APP},
      {56, u"", u"", u"", u"A texts file MsgFile.txt was found in the page path.\r\nOverwrite?", 36, APP},
      {57, u"", u"", u"", u"Format error in the specified user texts file.\r\nConversion cancelled.", 48, APP},
      {58, u"", u"", u"", u"Format error in the specified help texts file.\r\nConversion cancelled.", 48, APP},
      {59, u"", u"", u"", u"Error copying texts file.", 16, APP},
      {60, u"a.sim", u"012", u"1",
       u"You have select a file with wrong name format in Pictaro15.\r\nThe file a.sim contains the symbol 012.\r\n"
       u"If you continue, a symbol file with that number will be created in the current directory and\r\n"
       u"the changes will be saved in that file.\r\nContinue?.", 36, APP},
      {60, u"b.pan", u"007", u"2",
       u"You have select a file with wrong name format in Pictaro15.\r\nThe file b.pan contains the page 007.\r\n"
       u"If you continue, a page file with that number will be created in the current directory and\r\n"
       u"the changes will be saved in that file.\r\nContinue?.", 36, APP},
      {61, u"1", u"0", u"",
       u"The graphical element in edition is configured originally for 32 colours.\r\nDo you wish to save it with 16 colours?", 36, APP},
      {61, u"0", u"1", u"",
       u"The graphical element in edition is configured originally for 16 colours.\r\nDo you wish to save it with 32 colours?", 36, APP},
      {62, u"", u"", u"", u"An image can only be replaced by another with the same filename.", 48, APP},
      {63, u"LOGO.PNG", u"", u"", u"An image LOGO.PNG , necessary in the specified replacement, not found.", 48, u"Image replacement not allowed"},
      {64, u"", u"", u"",
       u"The selected symbol does not match with the current colour configuration.\r\nIt must be saved first with the appropiate "
       u"colour configuration.", 48, u"Symbol not allowed"},
      {65, u"", u"", u"", u"The dimensions of the image file exceed the limits (Width x Height).", 48, u"Format error image file"},
      {66, u"", u"", u"", u"Invalid image name.", 48, u"Insert image"},
      {72, u"Not everything in the drawing was imported:\r\nPOINT: 1", u"", u"",
       u"Not everything in the drawing was imported:\r\nPOINT: 1", 64, APP},
      {67, u"x.PAN", u"", u"", u"The file x.PAN could not be read: it is not a valid file of its kind, or it is damaged.", 48,
       APP},
      {68, u"x.WGD", u"it holds more than 501 widgets", u"",
       u"The file x.WGD was not read whole: it holds more than 501 widgets.\r\nWhat was read is shown as an untitled "
       u"document.", 48, APP},
      {73, u"/tmp/a.dxf", u"", u"", u"The file could not be deleted:\r\n/tmp/a.dxf", 48, APP},
      {75, u"001.pan", u"/home/u/.local/share/Pictaro15/Exchange/PAN_001.PAN_FILES", u"LOGO.PNG, 007.SIM",
       u"The files found for 001.pan have been packed in the exchange folder "
       u"/home/u/.local/share/Pictaro15/Exchange/PAN_001.PAN_FILES.\r\nNot packed: LOGO.PNG, 007.SIM.", 48, APP},
      {74, u"(LOGO.PNG)", u"", u"", u"An image (LOGO.PNG) has the name of another file already selected for packing.", 48,
       u"Image replacement not allowed"},
      {69, u"A closed or filled polyline has more than 255 segments.", u"", u"",
       u"Error saving file.\r\nA closed or filled polyline has more than 255 segments.", 16, APP},
      {70, u"012.WGD", u"", u"", u"The file 012.WGD was saved, but widgets that this page format cannot hold were left out. "
       u"The page stays marked as changed.", 48, APP},
  };
  // Calls with five arguments and no document kind; message 21, which reads the kind, is tested on
  // its own below. Each case is checked independently, so one wrong text does not hide the others.
  for (const auto& c : casos) Comprueba(Compone_Mensaje(c.codigo, c.a1, c.a2, c.a3, EN), c);
}

// The sixth argument, a kind or a file path, picks the symbol or page wording of message 21.
TEST(CatalogoMensajes, DocumentKindChoosesTheWordingOfMessage21) {
  const std::u16string simbolo = u"The current symbol has changed.\r\nSave changes before continue?.";
  const std::u16string pagina = u"The current page has changed.\r\nSave changes before continue?.";
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", EN, u"SIM").prompt, simbolo);
  // A path counts by its extension, in either case: ".sim" here and "012.SIM" in the shown-message
  // test both give the symbol wording.
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", EN, u"/home/u/012.sim").prompt, simbolo);
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", EN, u"WGD").prompt, pagina);
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", EN, u"/home/u/010.pan").prompt, pagina);
  // An empty kind gives the page wording, as WGD and a .pan path do.
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", EN, u"").prompt, pagina);
  // Spanish makes the same choice between symbol and page.
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", ES, u"SIM").prompt,
            u"El símbolo actual ha cambiado.\r\n¿Desea guardar los cambios antes de continuar?.");
}

// Titles are translated too, while messages without a title of their own still take APP. Message
// 61 here has an empty second argument and still gets the 16-to-32 wording.
TEST(CatalogoMensajes, SpanishWordingAndCaptions) {
  const Esperado casos[] = {
      {1, u"Radio", u"", u"", u"La propiedad Radio debe tener un valor entre -32767 y 32767.", 16, u"Formato propiedades"},
      {4, u"", u"12", u"", u"El símbolo 12.sim no se encuentra en el directorio de símbolos.", 64, u"Formato propiedades"},
      {71, u"PosX", u"", u"", u"La propiedad PosX no se puede aplicar a las entidades seleccionadas.", 16,
       u"Formato propiedades"},
      {23, u"007", u"", u"", u"El archivo 007.sim está vacío\r\n¿Desea eliminarlo?.", 68, APP},
      {33, u"", u"", u"", u"No se ha encontrado el archivo de ayuda", 16, APP},
      {40, u"5.SIM", u"", u"", u"No se ha encontrado un símbolo 5.SIM necesario para el reemplazo especificado.", 48,
       u"Reemplazo de símbolo no permitido"},
      {45, u"012.SIM", u"X", u"",
       u"Se han empaquetado todos los archivos correspondientes al símbolo 012.SIM en la carpeta de intercambio X", 64,
       u"Empaquetado completado"},
      {61, u"0", u"", u"",
       u"El elemento gráfico en edición está configurado originalmente para 16 colores.\r\n¿Desea salvarlo con 32 colores?", 36, APP},
      {65, u"", u"", u"", u"Las dimensiones del archivo de imagen superan los límites (alto x ancho).", 48,
       u"Error de formato archivo imagen"},
      {22, u"", u"", u"", u"El archivo seleccionado está vacío.\r\n¿Desea eliminarlo?.", 68, APP},
      {28, u"012.PAN", u"", u"", u"El archivo 012.PAN ya existe.\r\n¿Desea sobreescribirlo?.", 36, APP},
      {31, u"", u"", u"", u"Entrada numérica no válida.\r\nDebe introducir un ángulo de rotación entre -359.99º y 359.99º.", 48, APP},
      {34, u"", u"", u"",
       u"Imposible completar la operación:\r\n-Las entidades en el dibujo deben estar ordenadas en orden creciente de "
       u"identificador W del fondo al frente.\r\n-Los botones deben estar por encima de la caja de botones a la que "
       u"pertenecen independientemente de su número de identificador W.\r\n-Las entidades TÍTULO y ESTÁTICO deben estar "
       u"por debajo del resto.", 48, APP},
      {35, u"", u"", u"", u"No ha sido posible realizar la operación de Empaquetado.", 48, APP},
      {41, u"5.SIM", u"", u"", u"Error de formato de archivo en un símbolo 5.SIM necesario para el reemplazo especificado.", 48,
       u"Reemplazo de símbolo no permitido"},
      {42, u"5.SIM", u"", u"",
       u"Se ha encontrado coincidencia de número de símbolo entre un símbolo 5.SIM necesario para el reemplazo especificado "
       u"y los símbolos ya seleccionados para el empaquetado.", 48, u"Reemplazo de símbolo no permitido"},
      {43, u"", u"", u"", u"Los símbolos no reemplazados no se empaquetarán.\r\n¿Desea continuar?", 36, APP},
      {44, u"", u"", u"", u"Error copiando archivos a la carpeta de intercambio.", 16, APP},
      {46, u"", u"", u"", u"Un símbolo solo puede ser reemplazado por otro con el mismo número de símbolo.", 48, APP},
      {47, u"", u"", u"", u"El archivo DXF especidicado no contiene entidades gráficas para importar.", 48, APP},
      {48, u"", u"", u"", u"Error de lectura de archivo DXF.", 48, APP},
      {50, u"", u"", u"",
       u"Se ha producido un error al intentar abrir la plantilla.\r\nVerifique la instalación de su editor de archivos DXF.", 48, APP},
      {51, u"010.pan", u"", u"",
       u"No existe archivo de textos en la ruta de la pantalla 010.pan.\r\n¿Desea importar o convertir archivos de texto "
       u"para la ruta actual?.", 36, APP},
      {52, u"", u"", u"", u"Debe especificar los archivos de formato antiguo a convertir", 48, APP},
      {53, u"", u"", u"", u"Debe especificar el archivo de textos a importar", 48, APP},
      {54, u"", u"", u"", u"No existe el archivo de textos de formato antiguo especificado", 48, APP},
      {55, u"", u"", u"", u"No existe el archivo de textos a importar especificado", 48, APP},
      {56, u"", u"", u"",
       u"Se ha encontrado un archivo de textos MsgFile.txt en la ruta de la pantalla o símbolo.\r\n¿Desea sobreescribirlo?", 36, APP},
      {57, u"", u"", u"",
       u"Formato incorrecto en el archivo de textos de usuario especificado.\r\nSe ha cancelado la conversión.", 48, APP},
      {58, u"", u"", u"",
       u"Formato incorrecto en el archivo de textos de ayuda especificado.\r\nSe ha cancelado la conversión.", 48, APP},
      {59, u"", u"", u"", u"Error copiando archivo de textos.", 16, APP},
      {62, u"", u"", u"", u"Una imagen solo puede ser reemplazada por otra con el mismo nombre de archivo.", 48, APP},
      {63, u"LOGO.PNG", u"", u"", u"No se ha encontrado una imagen LOGO.PNG necesario para el reemplazo especificado.", 48,
       u"Reemplazo de imagen no permitido"},
      {2, u"Radio", u"", u"", u"La propiedad Radio debe tener un valor mayor que 0.", 16, u"Formato propiedades"},
      {3, u"Nº Símbolo", u"", u"", u"La propiedad Nº Símbolo debe tener un valor entero entre 000 y 255.", 16,
       u"Formato propiedades"},
      {24, u"", u"", u"", u"Formato de archivo incorreto en símbolo enlazado", 16, APP},
      {25, u"PAN", u"", u"",
       u"La página contiene un enlace a un símbolo que no se encuentra en el directorio de símbolos", 64, APP},
      {26, u"", u"", u"", u"Imposible completar la operación de Guardar. El archivo es de solo lectura.", 48, APP},
      {27, u"", u"", u"", u"El nombre del archivo debe ser un número entre 0 y 255.", 64, APP},
      {29, u"", u"", u"", u"Se ha producido un error en la operación de guardar.", 16, APP},
      {30, u"", u"", u"", u"No es posible anidar símbolos con el mismo número de símbolo.", 64, APP},
      {32, u"", u"", u"", u"Error al acceder a la calculadora de Windows", 16, APP},
      {36, u"", u"", u"", u"Nombre de archivo no válido.", 64, APP},
      {37, u"", u"", u"", u"Debe proporcionar una extensión válida (*.txt, *.pit, *.pim) para el archivo.", 64, APP},
      {38, u"005.SIM", u"", u"",
       u"Error de formato de archivo en símbolo 005.SIM.\r\nEste símbolo no se incluirá en el empaquetado.", 64, APP},
      {39, u"", u"", u"",
       u"No se ha encontrado el archivo principal a empaquetar.\r\nOperación de empaquetado cancelada.", 48, APP},
      {49, u"", u"", u"", u"Debe especificar un nombre para el archivo antes de convertirlo a ese formato.", 64, APP},
      {60, u"a.sim", u"012", u"1",
       u"Ha elegido abrir un archivo con formato de nombre incorrecto en Pictaro15.\r\nEl archivo a.sim contiene el símbolo "
       u"012.\r\nSi continúa, se creará en el directorio actual un archivo de símbolo con ese número y\r\nlos cambios se "
       u"guardarán en ese archivo.\r\n¿Desea continuar?.", 36, APP},
      {64, u"", u"", u"",
       u"El símbolo seleccionado tiene una configuración de colores diferente a la del archivo actual\r\nDebe guardar "
       u"previamente el símbolo con la configuración de color adecuada.", 48, u"Símbolo no permitido"},
      {66, u"", u"", u"", u"Nombre de archivo de imágen no válido.", 48, u"Insertar imagen"},
      {67, u"x.PAN", u"", u"", u"El archivo x.PAN no se ha podido leer: no es un archivo válido de su tipo o está dañado.",
       48, APP},
      {73, u"/tmp/a.dxf", u"", u"", u"No se ha podido eliminar el archivo:\r\n/tmp/a.dxf", 48, APP},
      {74, u"(LOGO.PNG)", u"", u"", u"No se ha encontrado una imagen (LOGO.PNG) utilizable, porque su nombre coincide con el de otro archivo "
       u"ya seleccionado para el empaquetado.",
       48,
       u"Reemplazo de imagen no permitido"},
  };
  // Same check as the English test, with Spanish as the language.
  for (const auto& c : casos) Comprueba(Compone_Mensaje(c.codigo, c.a1, c.a2, c.a3, ES), c);
}

// Each case uses one message whose style is the one under test, so the captions follow from the
// style: 16, 48 and 64 give a single OK, 36 and 68 give Yes and No, and 35 gives Yes, No and
// Cancel.
TEST(CatalogoMensajes, ButtonCaptionsFollowTheStyleAndLanguage) {
  struct Caso {
    int16_t codigo;  // a message of the style
    int32_t style;
    // Three captions per box; buttons the style does not use hold empty strings.
    std::array<std::u16string, 3> en, es;
  };
  const Caso casos[] = {
      {33, 16, {u"Ok", u"", u""}, {u"Aceptar", u"", u""}},
      {26, 48, {u"Ok", u"", u""}, {u"Aceptar", u"", u""}},
      {27, 64, {u"Ok", u"", u""}, {u"Aceptar", u"", u""}},
      {21, 35, {u"Yes", u"No", u"Cancel"}, {u"Sí", u"No", u"Cancelar"}},
      {28, 36, {u"Yes", u"No", u""}, {u"Sí", u"No", u""}},
      {22, 68, {u"Yes", u"No", u""}, {u"Sí", u"No", u""}},
  };
  for (const auto& c : casos) {
    const auto en = Compone_Mensaje(c.codigo, u"", u"", u"", EN);
    const auto es = Compone_Mensaje(c.codigo, u"", u"", u"", ES);
    // The style is compared once, from the English message; the captions are compared in both
    // languages.
    EXPECT_EQ(en.style, c.style);
    EXPECT_EQ(en.captions, c.en) << c.codigo;
    EXPECT_EQ(es.captions, c.es) << c.codigo;
  }
  // The Chinese bank gives its own Yes, No and Cancel for the same style.
  EXPECT_EQ(Compone_Mensaje(21, u"", u"", u"", ZH).captions, (std::array<std::u16string, 3>{u"是", u"否", u"取消"}));
}

// Codes outside the catalogue, including a negative one and the largest int16_t, give an empty box
// of style 0 whatever the arguments.
TEST(CatalogoMensajes, CodesWithoutEntryShowAnEmptyOkBox) {
  for (int16_t codigo : {int16_t{0}, int16_t{5}, int16_t{20}, int16_t{99}, int16_t{-1}, int16_t{32767}}) {
    const auto r = Compone_Mensaje(codigo, u"x", u"y", u"z", ES);
    EXPECT_EQ(r.prompt, u"") << codigo;
    EXPECT_EQ(r.style, 0);
    EXPECT_EQ(r.title, u"");  // the box shows the application's own title
    // Even with no entry, the single button's caption follows the language, here Spanish.
    EXPECT_EQ(r.captions, (std::array<std::u16string, 3>{u"Aceptar", u"", u""}));
  }
}

// A third argument that reads as 1, here with spaces around it and a decimal part, picks the
// symbol wording; "2" in the catalogue cases and each value below pick the page.
TEST(CatalogoMensajes, Message60ReadsItsThirdArgumentAsANumber) {
  const auto simbolo = Compone_Mensaje(60, u"f", u"001", u" 1.0 ", EN).prompt;
  EXPECT_NE(simbolo.find(u"contains the symbol 001"), std::u16string::npos);
  // A third argument that is no number does not stop the message: it reads as a page.
  for (const char16_t* a3 : {u"abc", u"", u"11", u"1x"}) {
    // "11" and "1x" show that a leading 1 is not enough: the whole argument must read as the
    // number.
    const auto p = Compone_Mensaje(60, u"f", u"001", a3, EN).prompt;
    EXPECT_NE(p.find(u"contains the page 001"), std::u16string::npos);
  }
}

// The dialog catalogue reads its one argument as a kind. For 1, "P" picks image and empty picks
// symbol; for 2 to 5, "1", "2" and "3" pick text, symbol and PNG or image. Another value such as
// "9" leaves the noun out, which gives the double space in that prompt.
TEST(CatalogoMensajesDialogo, EveryCodeInEnglishWithItsVariants) {
  const std::u16string PF = u"Properties format";
  // Code 7 has no entry and comes back with an empty prompt and title and style 0, as in the main
  // catalogue.
  const Esperado casos[] = {
      {1, u"P", nullptr, nullptr, u"Invalid image name.", 48, u"Insert image"},
      {1, u"", nullptr, nullptr, u"Invalid symbol number.", 48, u"Insert symbol"},
      {2, u"1", nullptr, nullptr, u"No text of the list can have an identifier greater than 255.", 16, PF},
      {2, u"2", nullptr, nullptr, u"No symbol of the list can have an identifier greater than 255.", 16, PF},
      {2, u"3", nullptr, nullptr, u"No PNG of the list can have an identifier greater than 255.", 16, PF},
      {2, u"9", nullptr, nullptr, u"No  of the list can have an identifier greater than 255.", 16, PF},
      {3, u"2", nullptr, nullptr, u"The first symbol of the list must have an identifier with non cero value.", 16, PF},
      {3, u"3", nullptr, nullptr, u"The first PNG of the list must have an identifier with non cero value.", 16, PF},
      {4, u"3", nullptr, nullptr, u"Null values have been detected inserted between the\r\nidentifiers of the PNGs loaded in the list.", 16, PF},
      {4, u"1", nullptr, nullptr, u"Null values have been detected inserted between the\r\nidentifiers of the texts loaded in the list.", 16, PF},
      {5, u"3", nullptr, nullptr, u"The identifier of the image can not be null.", 48, PF},
      {5, u"1", nullptr, nullptr, u"The identifier of the text can not be null.", 48, PF},
      {5, u"2", nullptr, nullptr, u"The identifier of the symbol can not be null.", 48, PF},
      {6, u"", nullptr, nullptr, u"Invalid text number.", 48, u"Insert text"},
      {10, u"", nullptr, nullptr,
       u"Several objects with the same identifier have been detected.\r\nIf you continue, the objects with repeated identifiers "
       u"will be lost.\r\n¿Continue?", 36, APP},
      {11, u"", nullptr, nullptr,
       u"Buttons outside button sets have been identified.\r\nIf you continue, this buttons will be lost.\r\n¿Continue?", 36, APP},
      {12, u"", nullptr, nullptr, u"Empty button sets have been identified.\r\n¿Continue?", 36, APP},
      {13, u"", nullptr, nullptr, u"None of the images in the list can have a file name bigger than 12 characters.", 48, APP},
      {7, u"", nullptr, nullptr, u"", 0, u""},
  };
  // Built in English; the questions 10 to 12 take the same APP title as the main catalogue.
  for (const auto& c : casos) Comprueba(Compone_Mensaje_Dialogo(c.codigo, c.a1, EN), c);
}

TEST(CatalogoMensajesDialogo, SpanishWording) {
  const std::u16string PF = u"Formato propiedades";
  const Esperado casos[] = {
      {1, u"P", nullptr, nullptr, u"Nombre de archivo de imágen no válido.", 48, u"Insertar imagen"},
      {1, u"", nullptr, nullptr, u"Número de símbolo no válido.", 48, u"Insertar Símbolo"},
      {2, u"1", nullptr, nullptr, u"Ningún texto de la lista puede tener un identificador de valor mayor que 255.", 16, PF},
      {3, u"2", nullptr, nullptr, u"El primer símbolo de la lista debe tener un identificador con valor distinto de cero.", 16, PF},
      {4, u"1", nullptr, nullptr,
       u"Se han detectado valores nulos intercalados entre los\r\nidentificadores de los textos cargados en la lista.", 16, PF},
      {4, u"2", nullptr, nullptr,
       u"Se han detectado valores nulos intercalados entre los\r\nidentificadores de los símbolos cargados en la lista.", 16, PF},
      {5, u"1", nullptr, nullptr, u"El identificador del texto no puede ser un valor nulo.", 48, PF},
      {5, u"3", nullptr, nullptr, u"El identificador de la imagen no puede ser un valor nulo.", 48, PF},
      {6, u"", nullptr, nullptr, u"Número de texto no válido.", 48, u"Insertar Texto"},
      {10, u"", nullptr, nullptr,
       u"Se han detectado objetos con el mismo identificador.\r\nSi continúa, las entidades con identificadores repetidos se "
       u"perderán.\r\n¿Desea continuar?", 36, APP},
      {11, u"", nullptr, nullptr,
       u"Se han detectado botones que no pertenecen a ninguna caja de botones.\r\nSi continúa, dichos botones se perderán."
       u"\r\n¿Desea continuar?", 36, APP},
      {12, u"", nullptr, nullptr,
       u"Se han detectado cajas de botones que no contienen ningún botón.\r\n¿Desea continuar?", 36, APP},
      {13, u"", nullptr, nullptr,
       u"Ninguna imagen de la lista puede tener un nombre de archivo que supere los 12 caracteres.", 48, APP},
  };
  // Same check with Spanish as the language; the insert titles differ from the main catalogue's in
  // capitals, e.g. "Insertar Símbolo".
  for (const auto& c : casos) Comprueba(Compone_Mensaje_Dialogo(c.codigo, c.a1, ES), c);
  // Dialog question 10 has style 36, so its Spanish captions are Yes and No with the third left
  // empty.
  EXPECT_EQ(Compone_Mensaje_Dialogo(10, u"", ES).captions, (std::array<std::u16string, 3>{u"Sí", u"No", u""}));
}

// Tries every code from 0 to 75 in each of the three banks through both catalogues, with ten
// argument values: 3 × 76 × 10 × 2 = 4560 requests, each searched for a bracket in prompt, title
// and captions.
TEST(CatalogosMensajes, EveryTextTheyUseExistsInEveryLanguage) {
  // A text missing from a bank would show as "[number]".
  for (int16_t base : {ES, EN, ZH}) {
    for (int16_t codigo = 0; codigo <= 75; ++codigo) {
      // The values include those that pick variants in the tests above (kinds, extensions, "P",
      // "PNG", "*"), so those variants are reached too.
      for (const char16_t* a : {u"", u"1", u"2", u"3", u"P", u"PAN", u"x.SIM", u"x.WGD", u"PNG", u"*"}) {
        // The same value is passed as all three arguments and as the document kind, and also to
        // the dialog catalogue.
        for (const auto& r : {Compone_Mensaje(codigo, a, a, a, base, a), Compone_Mensaje_Dialogo(codigo, a, base)}) {
          // Any '[' fails the check, so a real text must not contain one either.
          EXPECT_EQ(r.prompt.find(u'['), std::u16string::npos) << codigo << " base " << base;
          EXPECT_EQ(r.title.find(u'['), std::u16string::npos) << codigo;
          for (const auto& c : r.captions) EXPECT_EQ(c.find(u'['), std::u16string::npos) << codigo;
        }
      }
    }
  }
}

// The scripted box hands out its answers in order and records each request it is shown.
TEST(MuestraMensaje, ShowsThroughTheHostAndReturnsTheButtonPressed) {
  px::ScriptedMessageBox caja;
  caja.answers = {7, 2};
  // The context carries the box, the language and the document name; "012.SIM" picks the symbol
  // wording of message 21.
  const ContextoMensajes ctx{caja, EN, u"012.SIM"};
  // Each call returns the button the box reports, here the scripted answers 7 and then 2.
  EXPECT_EQ(Muestra_Mensaje(ctx, 21), 7);
  EXPECT_EQ(Muestra_Mensaje(ctx, 21), 2);
  // The two scripted answers were used up above; the first button of dialog question 10's Yes/No
  // box comes back as 6.
  EXPECT_EQ(Muestra_Mensaje_Dialogo(ctx, 10), 6);  // empty script answers the first button
  // Code 99 has no entry, and the first button of its single-OK box comes back as 1.
  EXPECT_EQ(Muestra_Mensaje(ctx, 99), 1);
  // ASSERT stops the test here, so the indexing below cannot run past the recorded requests.
  ASSERT_EQ(caja.shown.size(), 4u);
  // The first request shows that the context's document name and language reach the composed
  // message.
  EXPECT_EQ(caja.shown[0].prompt, u"The current symbol has changed.\r\nSave changes before continue?.");
  EXPECT_EQ(caja.shown[0].title, APP);
  EXPECT_EQ(caja.shown[0].captions, (std::array<std::u16string, 3>{u"Yes", u"No", u"Cancel"}));
  // The third request is the dialog question, shown with its Yes/No style.
  EXPECT_EQ(caja.shown[2].style, 36);
  // Code 99 still reaches the box, with an empty prompt.
  EXPECT_EQ(caja.shown[3].prompt, u"");
}

}  // namespace test_mensajes
