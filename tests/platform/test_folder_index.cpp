// Files a document names in its folder: exact name, any letter case, regular
// files only, links only when they stay inside the folder, one folder read
// per index; and the upper case names are compared in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FolderIndex.h"
#include "UpperCase.h"

namespace test_folder_index {

namespace fs = std::filesystem;

struct Carpetas {
  fs::path base = fs::path(PX_TEST_OUTPUT_DIR) / ("folder_index_" + std::to_string(::getpid()));
  fs::path pag = base / "pag";
  Carpetas() {
    fs::remove_all(base);
    fs::create_directories(pag);
  }
  ~Carpetas() { fs::remove_all(base); }
  void Escribe(const fs::path& p) const { std::ofstream(p) << p.filename().string(); }
};

TEST(UpperCase, EveryLetterWithASingleUpperCase) {
  EXPECT_EQ(px::upper_case(u"año.txt"), u"AÑO.TXT");
  EXPECT_EQ(px::upper_case(u"àéîõüýÿ çøþ"), u"ÀÉÎÕÜÝŸ ÇØÞ");
  EXPECT_EQ(px::upper_case(u"÷ß×µ"), u"÷ß×Μ");                    // no letter, or two letters upper
  EXPECT_EQ(px::upper_case(u"œšžł ąćęńśźż ı"), u"ŒŠŽŁ ĄĆĘŃŚŹŻ I");  // Windows-1252 and Central European
  EXPECT_EQ(px::upper_case(u"привет ёж"), u"ПРИВЕТ ЁЖ");
  EXPECT_EQ(px::upper_case(u"αβγ ς άώ"), u"ΑΒΓ Σ ΆΏ");
  EXPECT_EQ(px::upper_case(u"ｐｎｇ"), u"ＰＮＧ");
  EXPECT_EQ(px::upper_case(u"图像_01.PNG"), u"图像_01.PNG");
  EXPECT_EQ(px::fold_name("señal.png"), "SEÑAL.PNG");
  EXPECT_EQ(px::fold_name(std::string("a\xFF" "b")), std::string("A\xFF" "B"));  // no UTF-8: ASCII only
}

TEST(FolderIndex, FindsRegularFilesOfTheFolderOnly) {
  Carpetas c;
  c.Escribe(c.pag / "005.sim");
  c.Escribe(c.pag / "Exacto.png");
  c.Escribe(c.pag / "exacto.PNG");
  c.Escribe(c.pag / "año.png");
  c.Escribe(c.base / "secreto");
  c.Escribe(c.pag / "dentro.png");
  fs::create_directories(c.pag / "carpeta.png");
  ASSERT_EQ(::mkfifo((c.pag / "fifo.png").c_str(), 0600), 0);
  fs::create_symlink("../secreto", c.pag / "rel.png");
  fs::create_symlink(c.base / "secreto", c.pag / "ABS.png");
  fs::create_symlink("dentro.png", c.pag / "bien.png");
  fs::create_symlink("../pag/dentro.png", c.pag / "vuelta.png");
  fs::create_symlink("nada.png", c.pag / "roto.png");
  fs::create_symlink("carpeta.png", c.pag / "dir.png");
  fs::create_symlink("/dev/zero", c.pag / "cero.png");
  struct Caso {
    const char* nombre;
    const char* hallado;  // nullptr: not found
  };
  const Caso casos[] = {
      {"005.SIM", "005.sim"},   {"Exacto.png", "Exacto.png"}, {"exacto.PNG", "exacto.PNG"},
      {"EXACTO.png", nullptr},  // two spellings: the first one in the folder's order, checked below
      {"AÑO.PNG", "año.png"},   {"dentro.png", "dentro.png"}, {"BIEN.PNG", "bien.png"},
      {"vuelta.png", "vuelta.png"}, {"rel.png", nullptr},     {"abs.png", nullptr},
      {"roto.png", nullptr},    {"dir.png", nullptr},         {"cero.png", nullptr},
      {"carpeta.png", nullptr}, {"fifo.png", nullptr},        {"falta.png", nullptr},
      {"", nullptr},            {".", nullptr},               {"..", nullptr},
      {"../secreto", nullptr},  {"pag/dentro.png", nullptr},
  };
  px::FolderIndex indice;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const auto r = indice.find(c.pag, k.nombre);
    const auto uno = px::find_in_folder(c.pag, k.nombre);
    EXPECT_EQ(r, uno);
    if (std::string(k.nombre) == "EXACTO.png") {
      ASSERT_TRUE(r);
      EXPECT_TRUE(r->filename() == "Exacto.png" || r->filename() == "exacto.PNG");
      continue;
    }
    if (!k.hallado) {
      EXPECT_FALSE(r);
    } else {
      ASSERT_TRUE(r);
      EXPECT_EQ(*r, c.pag / k.hallado);
    }
  }
  // The folder was read once for every name not found as spelled.
  EXPECT_EQ(indice.reads(), 1);
}

TEST(FolderIndex, ReadsTheFolderAgainWhenItChanged) {
  Carpetas c;
  for (int i = 0; i < 50; ++i) c.Escribe(c.pag / ("n" + std::to_string(i) + ".png"));
  px::FolderIndex indice;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(indice.find(c.pag, "N" + std::to_string(i) + ".PNG"));
  EXPECT_FALSE(indice.find(c.pag, "NUEVO.PNG"));
  EXPECT_EQ(indice.reads(), 1);
  // A file added: the folder's time moves on (set here, so the test does not
  // depend on the file system's clock grain).
  c.Escribe(c.pag / "nuevo.png");
  fs::last_write_time(c.pag, fs::last_write_time(c.pag) + std::chrono::seconds(5));
  ASSERT_TRUE(indice.find(c.pag, "NUEVO.PNG"));
  EXPECT_EQ(indice.reads(), 2);
  indice.clear();
  EXPECT_TRUE(indice.find(c.pag, "NUEVO.PNG"));
  EXPECT_EQ(indice.reads(), 3);
  // A missing folder finds nothing.
  EXPECT_FALSE(indice.find(c.base / "falta", "x.png"));
}

}  // namespace test_folder_index
