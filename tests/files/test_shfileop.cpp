// File operations: the flag word, the refusal without sources, pairing,
// confirmations, progress and cancel, and failures that leave nothing half done.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "Ayuda.h"
#include "Cp1252.h"
#include "files/SHFileOp.h"
#include "automation/AutomationError.h"

namespace test_shfileop {

namespace fs = std::filesystem;
using namespace pic;
namespace prueba = ::prueba;  // the helpers of Ayuda.h, not pic::prueba
using prueba::Carpeta;
using prueba::Escribe;
using prueba::Lee;
using Conjunto = std::set<std::string>;

namespace {

// Each test builds its own operation over a scripted confirmation and progress, which record every
// question and progress call and answer from their scripts.
struct Prueba {
  px::ScriptedConfirm confirmacion;
  px::ScriptedProgress progreso;
  CSHFileOp op{{confirmacion, progreso, 10000}};
};

// Sets an environment variable for the life of the object.
struct Entorno {
  std::string nombre;
  std::optional<std::string> antes;
  Entorno(const char* n, const std::string& valor) : nombre(n) {
    // Saves any existing value so the destructor can restore it; a variable that was unset is
    // unset again.
    if (const char* v = std::getenv(n)) antes = v;
    ::setenv(n, valor.c_str(), 1);
  }
  ~Entorno() {
    if (antes) ::setenv(nombre.c_str(), antes->c_str(), 1);
    else ::unsetenv(nombre.c_str());
  }
};

}  // namespace

TEST(CSHFileOp, FlagsOfTheOptions) {
  struct Caso {
    const char* nombre;
    void (*pon)(CSHFileOp&);
    uint16_t banderas;
  };
  // Each case sets options on a new operation and compares the flag word; the emptied CustomText
  // case shows the bit follows the text's current value, and only a second destination sets 0x1.
  const Caso casos[] = {
      {"defaults", [](CSHFileOp&) {}, 0},
      {"no confirmation, silent", [](CSHFileOp& o) { o.ConfirmOperation = false; o.SilentMode = true; }, 0x14},
      {"undo, rename on collision", [](CSHFileOp& o) { o.AllowUndo = true; o.RenameOnCollision = true; }, 0x48},
      {"no folder question", [](CSHFileOp& o) { o.ConfirmMakeDir = false; }, 0x200},
      {"files only", [](CSHFileOp& o) { o.IncludeDirectories = false; }, 0x80},
      {"custom text", [](CSHFileOp& o) { o.CustomText = u"x"; }, 0x100},
      {"custom text back to empty", [](CSHFileOp& o) { o.CustomText = u"x"; o.CustomText = u""; }, 0},
      {"one destination", [](CSHFileOp& o) { o.AddDestFile("a"); }, 0},
      {"two destinations", [](CSHFileOp& o) { o.AddDestFile("a"); o.AddDestFile("b"); }, 0x1},
      {"two destinations cleared", [](CSHFileOp& o) { o.AddDestFile("a"); o.AddDestFile("b"); o.ClearDestFiles(); }, 0},
  };
  for (const auto& c : casos) {
    Prueba p;
    c.pon(p.op);
    EXPECT_EQ(p.op.Flags(), c.banderas) << c.nombre;
  }
  // The defaults: confirmations and folders on; undo, renaming, silent mode and the parent window
  // off.
  Prueba p;
  EXPECT_TRUE(p.op.ConfirmMakeDir && p.op.ConfirmOperation && p.op.IncludeDirectories);
  EXPECT_FALSE(p.op.AllowUndo || p.op.RenameOnCollision || p.op.SilentMode);
  EXPECT_EQ(p.op.ParentWnd, 0u);
}

TEST(CSHFileOp, NoSourcesThrowsAndTouchesNothing) {
  Carpeta c("sin_origenes");
  Escribe(c / "a.txt", "a");
  // Runs twice, with a list never filled and with one filled then cleared, and expects the same
  // refusal both times.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    Prueba p;
    p.op.AddDestFile(c / "destino");
    if (vuelta == 1) {  // right after clearing a filled list
      p.op.AddSourceFile(c / "a.txt");
      p.op.ClearSourceFiles();
    }
    // Each of the four operations is called through a member pointer and is expected to throw a
    // fixed number and text before touching anything.
    for (bool (CSHFileOp::*operacion)() : {&CSHFileOp::MoveFiles, &CSHFileOp::CopyFiles, &CSHFileOp::DeleteFiles,
                                            &CSHFileOp::RenameFiles}) {
      try {
        (p.op.*operacion)();
        ADD_FAILURE() << "no error";
      } catch (const px::automation::AutomationError& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.number()), 0x800403E8u);
        EXPECT_EQ(e.description(), u"No source files specified file operation");
      }
    }
    EXPECT_TRUE(p.progreso.started.empty());
    EXPECT_TRUE(p.confirmacion.asked.empty());
  }
  // After all eight refused calls, the folder still holds only a.txt.
  EXPECT_EQ(c.contenido(), (Conjunto{"a.txt"}));
}

TEST(CSHFileOp, CopiesIntoAFolderAndKeepsItsListsAndOptions) {
  Carpeta c("copia");
  Escribe(c / "a.txt", "aaa");
  Escribe(c / "b.txt", "bbb");
  fs::create_directory(c / "dest");
  Prueba p;
  p.op.AddSourceFile(c / "a.txt");
  p.op.AddSourceFile(c / "b.txt");
  p.op.AddDestFile(c / "dest");
  EXPECT_TRUE(p.op.CopyFiles());
  EXPECT_EQ(Lee(c / "dest" / "a.txt"), "aaa");
  EXPECT_EQ(Lee(c / "dest" / "b.txt"), "bbb");
  // One progress run per call: its total is the number of sources, with one step per file.
  ASSERT_EQ(p.progreso.started.size(), 1u);
  EXPECT_EQ(p.progreso.started[0].title, u"Copying files");
  EXPECT_EQ(p.progreso.started[0].total, 2);
  EXPECT_TRUE(p.progreso.started[0].file_names);
  EXPECT_EQ(p.progreso.files.size(), 2u);
  EXPECT_EQ(p.progreso.steps, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(p.progreso.finished, 1);
  EXPECT_TRUE(p.confirmacion.asked.empty());

  // The same lists again: both targets exist now, so both are asked for;
  // Yes to all answers the second question too.
  Escribe(c / "a.txt", "new a");
  Escribe(c / "b.txt", "new b");
  p.confirmacion.answers = {px::ConfirmAnswer::YesToAll};
  // Setting CustomText makes the next run's progress use the text as its title, without file
  // names.
  p.op.CustomText = u"Packing";
  EXPECT_TRUE(p.op.CopyFiles());
  ASSERT_EQ(p.confirmacion.asked.size(), 1u);
  const auto& pregunta = p.confirmacion.asked[0];
  EXPECT_EQ(pregunta.title, u"Confirm file replace");
  EXPECT_EQ(pregunta.prompt, u"This file already exists: " + px::utf8_to_utf16((c / "dest" / "a.txt").string()) +
                                 u"\r\nDo you want to replace it?");
  EXPECT_EQ(pregunta.captions, (std::array<std::u16string, 4>{u"Yes", u"Yes to all", u"No", u"Cancel"}));
  EXPECT_EQ(Lee(c / "dest" / "b.txt"), "new b");
  EXPECT_EQ(p.progreso.started[1].title, u"Packing");  // simple progress: the title, no file names
  EXPECT_FALSE(p.progreso.started[1].file_names);
  // The file-name count is still 2, so the second run reported no names.
  EXPECT_EQ(p.progreso.files.size(), 2u);
}

TEST(CSHFileOp, ReplacingAsksAndNoOrCancelKeepTheTarget) {
  Carpeta c("reemplazo");
  Escribe(c / "a.txt", "new");
  Escribe(c / "b.txt", "new b");
  Escribe(c / "dest" / "a.txt", "old");
  Escribe(c / "dest" / "b.txt", "old b");
  struct Caso {
    px::ConfirmAnswer respuesta;
    bool resultado;
    const char* b;  // what b.txt holds afterwards
  };
  const Caso casos[] = {
      {px::ConfirmAnswer::No, false, "new b"},       // a skipped, b still copied
      {px::ConfirmAnswer::Cancel, false, "old b"},  // stops: b never reached
  };
  for (const auto& caso : casos) {
    Escribe(c / "dest" / "b.txt", "old b");
    Prueba p;
    p.op.AddSourceFile(c / "a.txt");
    p.op.AddSourceFile(c / "b.txt");
    p.op.AddDestFile(c / "dest");
    // Yes is scripted for a second question; it is asked only after No, once b.txt is reached, and
    // is never used after Cancel.
    p.confirmacion.answers = {caso.respuesta, px::ConfirmAnswer::Yes};
    // A No or a Cancel makes the call return false, even when other files were copied.
    EXPECT_EQ(p.op.CopyFiles(), caso.resultado);
    EXPECT_EQ(Lee(c / "dest" / "a.txt"), "old");
    EXPECT_EQ(Lee(c / "dest" / "b.txt"), caso.b);
    // Nothing appears beside the targets: no temporary or partial copy remains.
    EXPECT_EQ(c.contenido(), (Conjunto{"a.txt", "b.txt", "dest", "dest/a.txt", "dest/b.txt"}));
  }
  // Without confirmations every file is replaced.
  Prueba p;
  p.op.ConfirmOperation = false;
  p.op.AddSourceFile(c / "a.txt");
  p.op.AddDestFile(c / "dest" / "a.txt");
  EXPECT_TRUE(p.op.CopyFiles());
  EXPECT_EQ(Lee(c / "dest" / "a.txt"), "new");
  EXPECT_TRUE(p.confirmacion.asked.empty());
}

TEST(CSHFileOp, MissingDestinationFolderIsAskedForAndRenameOnCollisionNumbers) {
  Carpeta c("carpeta");
  Escribe(c / "a.txt", "a");
  Escribe(c / "b.txt", "b");
  Prueba p;
  p.op.AddSourceFile(c / "a.txt");
  p.op.AddSourceFile(c / "b.txt");
  p.op.AddDestFile(c / "nueva");
  // No to the folder question stops the whole copy, so nothing is created.
  p.confirmacion.answers = {px::ConfirmAnswer::No};
  EXPECT_FALSE(p.op.CopyFiles());
  EXPECT_FALSE(fs::exists(c / "nueva"));
  // The folder is asked about once, not once per file.
  ASSERT_EQ(p.confirmacion.asked.size(), 1u);  // asked once for the folder, not once per file
  EXPECT_EQ(p.confirmacion.asked[0].title, u"Confirm folder creation");

  EXPECT_TRUE(p.op.CopyFiles());  // Yes (the script's default)
  EXPECT_EQ(c.contenido(), (Conjunto{"a.txt", "b.txt", "nueva", "nueva/a.txt", "nueva/b.txt"}));

  Prueba q;
  // With RenameOnCollision, each copy onto an existing a.txt takes the next free number, first (2)
  // and then (3), without asking.
  q.op.RenameOnCollision = true;
  q.op.AddSourceFile(c / "a.txt");
  q.op.AddDestFile(c / "nueva");
  EXPECT_TRUE(q.op.CopyFiles());
  EXPECT_TRUE(q.op.CopyFiles());
  EXPECT_EQ(Lee(c / "nueva" / "a (2).txt"), "a");
  EXPECT_EQ(Lee(c / "nueva" / "a (3).txt"), "a");
  EXPECT_TRUE(q.confirmacion.asked.empty());
}

TEST(CSHFileOp, RenamesPairsInOrderAndRefusesCountsThatDiffer) {
  Carpeta c("renombra");
  Escribe(c / "a.txt", "a");
  Escribe(c / "b.txt", "b");
  Prueba p;
  p.op.AddSourceFile(c / "a.txt");
  p.op.AddSourceFile(c / "b.txt");
  p.op.AddDestFile(c / "1.txt");
  p.op.AddDestFile(c / "2.txt");
  p.op.AddDestFile(c / "3.txt");
  // Three destinations for two sources are refused by rename and copy alike, before any progress
  // starts.
  EXPECT_FALSE(p.op.RenameFiles());
  EXPECT_FALSE(p.op.CopyFiles());
  EXPECT_EQ(c.contenido(), (Conjunto{"a.txt", "b.txt"}));
  EXPECT_TRUE(p.progreso.started.empty());

  // With the names swapped, a.txt becomes 2.txt and b.txt becomes 1.txt, because pairs follow list
  // order.
  p.op.ClearDestFiles();
  p.op.AddDestFile(c / "2.txt");
  p.op.AddDestFile(c / "1.txt");
  EXPECT_TRUE(p.op.RenameFiles());
  EXPECT_EQ(c.contenido(), (Conjunto{"1.txt", "2.txt"}));
  EXPECT_EQ(Lee(c / "2.txt"), "a");
  EXPECT_EQ(Lee(c / "1.txt"), "b");
}

TEST(CSHFileOp, FailuresLeaveNoPartialOrTemporaryFile) {
  Carpeta c("fallos");
  Escribe(c / "a.txt", "small");
  Escribe(c / "grande.bin", std::string(100000, 'g'));
  Escribe(c / "archivo", "a regular file");

  {  // a file-size limit fails the second copy halfway
    Prueba p;
    p.op.AddSourceFile(c / "a.txt");
    p.op.AddSourceFile(c / "grande.bin");
    p.op.AddDestFile(c / "dest");
    // Runs the copy under a 4096-byte file-size limit: a.txt fits, the 100000-byte grande.bin
    // fails, and no partial grande.bin is left.
    EXPECT_FALSE(prueba::Con_Limite_Tamano(4096, [&] { return p.op.CopyFiles(); }));
    EXPECT_EQ(Lee(c / "dest" / "a.txt"), "small");
    EXPECT_FALSE(fs::exists(c / "dest" / "grande.bin"));
    EXPECT_EQ(c.contenido(), (Conjunto{"a.txt", "grande.bin", "archivo", "dest", "dest/a.txt"}));
  }
  {  // the destination folder's path is a regular file
    Prueba p;
    p.op.AddSourceFile(c / "a.txt");
    p.op.AddSourceFile(c / "grande.bin");
    p.op.AddDestFile(c / "archivo");
    // Copying to a path that is a regular file fails without asking, and so does moving into a
    // folder under it; the file keeps its content.
    EXPECT_FALSE(p.op.CopyFiles());
    EXPECT_TRUE(p.confirmacion.asked.empty());  // no folder to offer where a file stands
    p.op.ClearDestFiles();
    p.op.AddDestFile(c / "archivo" / "sub");
    EXPECT_FALSE(p.op.MoveFiles());
    EXPECT_EQ(Lee(c / "archivo"), "a regular file");
  }
  {  // a source that vanished: nothing is touched
    Prueba p;
    p.op.AddSourceFile(c / "a.txt");
    p.op.AddSourceFile(c / "ya_no.txt");
    p.op.AddDestFile(c / "otra");
    // A missing source stops copy and delete before any work: no progress starts, and a.txt
    // survives the delete.
    EXPECT_FALSE(p.op.CopyFiles());
    EXPECT_FALSE(p.op.DeleteFiles());
    EXPECT_TRUE(p.progreso.started.empty());
  }
  EXPECT_EQ(c.contenido(), (Conjunto{"a.txt", "grande.bin", "archivo", "dest", "dest/a.txt"}));
}

TEST(CSHFileOp, CancelStopsBetweenFiles) {
  Carpeta c("cancela");
  Prueba p;
  for (const char* n : {"1.txt", "2.txt", "3.txt"}) {
    Escribe(c / "src" / n, n);
    p.op.AddSourceFile(c / "src" / n);
  }
  p.op.AddDestFile(c / "dest");
  fs::create_directory(c / "dest");
  // cancel_after = 1 lets the first file through and cancels before the second, so only 1.txt
  // moves and progress is still finished once.
  p.progreso.cancel_after = 1;
  EXPECT_FALSE(p.op.MoveFiles());
  EXPECT_EQ(c.contenido(), (Conjunto{"src", "src/2.txt", "src/3.txt", "dest", "dest/1.txt"}));
  EXPECT_EQ(p.progreso.finished, 1);

  p.op.SilentMode = true;  // no progress window: nothing to cancel
  p.op.ClearSourceFiles();
  p.op.AddSourceFile(c / "src" / "2.txt");
  EXPECT_TRUE(p.op.MoveFiles());
  // Silent mode starts no progress window, so the started count stays at 1.
  EXPECT_EQ(p.progreso.started.size(), 1u);
}

TEST(CSHFileOp, FoldersWholeOrLeftAlone) {
  Carpeta c("carpetas");
  Escribe(c / "dir" / "x.txt", "x");
  Escribe(c / "dir" / "sub" / "y.txt", "y");
  Escribe(c / "f.txt", "f");
  fs::create_directory(c / "dest");
  Prueba p;
  p.op.AddSourceFile(c / "dir");
  p.op.AddSourceFile(c / "f.txt");
  p.op.AddDestFile(c / "dest");
  EXPECT_TRUE(p.op.CopyFiles());
  EXPECT_EQ(Lee(c / "dest" / "dir" / "sub" / "y.txt"), "y");

  p.op.ClearDestFiles();
  p.op.AddDestFile(c / "dir" / "sub");  // into itself
  // Copying dir into its own sub folder is refused and creates nothing there.
  EXPECT_FALSE(p.op.CopyFiles());
  EXPECT_FALSE(fs::exists(c / "dir" / "sub" / "dir"));

  Prueba q;
  q.op.IncludeDirectories = false;
  q.op.AddSourceFile(c / "dir");
  q.op.AddSourceFile(c / "f.txt");
  // Without folders, delete skips dir, removes f.txt and still reports success.
  EXPECT_TRUE(q.op.DeleteFiles());
  EXPECT_TRUE(fs::exists(c / "dir" / "sub" / "y.txt"));
  EXPECT_FALSE(fs::exists(c / "f.txt"));
  q.op.IncludeDirectories = true;
  q.op.ClearSourceFiles();
  q.op.AddSourceFile(c / "dir");
  EXPECT_TRUE(q.op.DeleteFiles());
  EXPECT_EQ(c.contenido(), (Conjunto{"dest", "dest/dir", "dest/dir/x.txt", "dest/dir/sub", "dest/dir/sub/y.txt",
                                     "dest/f.txt"}));
}

TEST(CSHFileOp, DeleteWithUndoMovesToTheUsersTrash) {
  Carpeta c("papelera");
  // XDG_DATA_HOME points the trash into the test folder and is restored when datos goes out of
  // scope.
  const Entorno datos("XDG_DATA_HOME", (c / "datos").string());
  Escribe(c / "page 1.pan", "page");
  Prueba p;
  p.op.AllowUndo = true;
  p.op.AddSourceFile(c / "page 1.pan");
  EXPECT_TRUE(p.op.DeleteFiles());
  EXPECT_FALSE(fs::exists(c / "page 1.pan"));
  EXPECT_EQ(Lee(c / "datos" / "Trash" / "files" / "page 1.pan"), "page");
  const std::string info = Lee(c / "datos" / "Trash" / "info" / "page 1.pan.trashinfo");
  // The info file's Path is the absolute path, with the space written as %20.
  const std::string ruta = fs::absolute(c / "page%201.pan").lexically_normal().string();
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + ruta + "\nDeletionDate=")) << info;

  // A second file of the same name takes another name in the trash.
  Escribe(c / "page 1.pan", "second");
  EXPECT_TRUE(p.op.DeleteFiles());
  // A name already taken in the trash gets " (2)" before the extension, with a matching info file.
  EXPECT_EQ(Lee(c / "datos" / "Trash" / "files" / "page 1 (2).pan"), "second");
  EXPECT_TRUE(fs::exists(c / "datos" / "Trash" / "info" / "page 1 (2).pan.trashinfo"));

  // From another file system the trash is refused and the file stays.
  struct stat aqui {}, shm {};
  // Skips unless /dev/shm exists and lies on a different device from the test folder.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(c.ruta.c_str(), &aqui) != 0 || aqui.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system";
  const fs::path lejos = fs::path("/dev/shm") / ("px_trash_" + std::to_string(::getpid()));
  Escribe(lejos, "far");
  p.op.ClearSourceFiles();
  p.op.AddSourceFile(lejos);
  EXPECT_FALSE(p.op.DeleteFiles());
  EXPECT_EQ(Lee(lejos), "far");
  // Trashing from the other file system is refused: the info folder still holds only the two
  // earlier entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(c / "datos" / "Trash" / "info"), {}), 2);

  // A move across file systems arrives whole before the source goes.
  Prueba m;
  m.op.AddSourceFile(lejos);
  m.op.AddDestFile(c / "llegada.txt");
  // The move succeeds across devices, and the source is gone afterwards.
  EXPECT_TRUE(m.op.MoveFiles());
  EXPECT_EQ(Lee(c / "llegada.txt"), "far");
  EXPECT_FALSE(fs::exists(lejos));
  // Removes the /dev/shm file, in case a failed check above left it behind.
  fs::remove(lejos);
}

}  // namespace test_shfileop
