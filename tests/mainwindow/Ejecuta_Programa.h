// Running a built program from a test, with exactly the environment the test
// gives it (plus the sanitizers' options when the test has them).
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Banco_Principal.h"

namespace pic::prueba {

struct Salida {
  int estado = -1;     // exit status, 128 + signal when killed, -1 when it did not start
  std::string error;   // what it wrote on standard error
};

// Runs `programa` with `args` and the environment `entorno`, standard input
// from /dev/null, standard error into `errores`.
inline Salida Ejecuta(const fs::path& programa, const std::vector<std::string>& args,
                      std::vector<std::string> entorno, const fs::path& errores) {
  for (const char* v : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* valor = std::getenv(v)) entorno.push_back(std::string(v) + "=" + valor);
  std::vector<std::string> argv{programa.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pa, pe;
  for (auto& a : argv) pa.push_back(a.data());
  pa.push_back(nullptr);
  for (auto& e : entorno) pe.push_back(e.data());
  pe.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulo = open("/dev/null", O_RDONLY);
    const int err = open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (nulo < 0 || err < 0) _exit(126);
    dup2(nulo, 0);
    dup2(err, 2);
    execve(pa[0], pa.data(), pe.data());
    _exit(127);
  }
  Salida s;
  int w = 0;
  if (pid > 0 && waitpid(pid, &w, 0) == pid) s.estado = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
  s.error = Lee(errores);
  return s;
}

}  // namespace pic::prueba
