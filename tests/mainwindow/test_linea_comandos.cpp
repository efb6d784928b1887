// The command line: one string, and the arguments as the shell gives them.
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "mainwindow/Linea_Comandos.h"

namespace pic::test_linea_comandos {
namespace {

TEST(Linea_Comandos, OneString) {
  struct Caso {
    std::u16string linea, modo, ruta;
  };
  const Caso casos[] = {
      {u"\"/p/001.pan\"", u"", u"/p/001.pan"},
      {u"INT \"/p/002.def\"", u"INT", u"/p/002.def"},
      {u"::Thumb::/p/003.wgd", u"::Thumb::", u"/p/003.wgd"},
      {u"int", u"INT", u""},
      {u"  INT  ", u"INT", u""},
      {u"::thumb::/p/a.pan", u"::Thumb::", u"/p/a.pan"},
      {u"\"INT\" \"/p/a.def\"", u"INT", u"\"/p/a.def"},  // outer quotes go, the split is at the one after INT
      {u"xyz \"/p\"", u"", u"/p"},
      {u"int \"/p\"", u"int", u"/p"},  // a mode word keeps its case here
      {u"::Thumb:: \"/p/a b.pan\"", u"::Thumb::", u"/p/a b.pan"},
      {u"::THUMB:: \"/p/a.pan\"", u"", u"/p/a.pan"},  // exactly, when split at a quote
      {u"/p/a b.pan", u"", u"/p/a b.pan"},
      {u"  /p/x.pan  ", u"", u"/p/x.pan"},
      {u"", u"", u""},
      {u"\"", u"", u""},
      {u"\"\"", u"", u""},
      {u"a\"", u"", u"a"},
      {u"::Thumb::", u"::Thumb::", u""},
      {u"x::Thumb::/p", u"::Thumb::", u":/p"},  // the first nine characters go, wherever the word stood
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Lee_linea_de_comandos(c.linea), (Linea_Comandos{c.modo, c.ruta})) << px::utf16_to_utf8(c.linea);
  }
}

TEST(Linea_Comandos, Arguments) {
  struct Caso {
    std::vector<std::string> args;
    std::u16string modo, ruta;
  };
  const Caso casos[] = {
      {{}, u"", u""},
      {{"INT", "/p/a b/002.def"}, u"INT", u"/p/a b/002.def"},
      {{"::Thumb::/p/a b.wgd"}, u"::Thumb::", u"/p/a b.wgd"},
      {{"::Thumb::/p/a \"b\".pan"}, u"::Thumb::", u"/p/a \"b\".pan"},
      {{"/p/x \"y\".pan"}, u"", u"/p/x \"y\".pan"},
      {{"Int"}, u"INT", u""},
      {{"xyz", "/p"}, u"", u"/p"},
      {{" int ", "/p"}, u"int", u"/p"},
      {{"::Thumb::", "/p/a.pan"}, u"::Thumb::", u"/p/a.pan"},
      {{"INT", "/p/a", "b.def"}, u"INT", u"/p/a b.def"},  // the rest joined by one blank
      {{"INT", " /p/a.def "}, u"INT", u" /p/a.def "},     // untrimmed
      {{"/p/\xC3\xB1.pan"}, u"", u"/p/\u00F1.pan"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Lee_Argumentos(c.args), (Linea_Comandos{c.modo, c.ruta})) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace pic::test_linea_comandos
