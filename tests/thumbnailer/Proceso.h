// Running a program from a test: an argument vector, an environment made
// from ours with some variables set or removed, standard error to a file.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace prueba {

namespace fs = std::filesystem;

inline std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Escribe(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

struct Carpeta {
  fs::path ruta;
  Carpeta() {
    char nombre[] = "/tmp/px_thumbXXXXXX";
    ruta = ::mkdtemp(nombre);
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};

// The names in a folder, sorted.
inline std::vector<std::string> Nombres(const fs::path& carpeta) {
  std::vector<std::string> n;
  for (const auto& e : fs::directory_iterator(carpeta)) n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

struct Orden {
  std::vector<std::string> args;                         // args[0] is the program
  std::map<std::string, std::optional<std::string>> env;  // set, or removed when empty
  fs::path directorio;                                    // working folder (empty: ours)
  std::optional<rlim_t> limite_archivo;                   // RLIMIT_FSIZE
  std::optional<rlim_t> limite_memoria;                   // RLIMIT_AS, inherited by its children
  fs::path errores = "/dev/null";                         // standard error
  fs::path salida = "/dev/null";                          // standard output
};

inline pid_t Lanza(const Orden& o) {
  std::map<std::string, std::string> entorno;
  for (char** e = environ; e && *e; ++e) {
    const std::string v(*e);
    const size_t igual = v.find('=');
    if (igual != std::string::npos) entorno[v.substr(0, igual)] = v.substr(igual + 1);
  }
  for (const auto& [k, v] : o.env) {
    if (v)
      entorno[k] = *v;
    else
      entorno.erase(k);
  }
  std::vector<std::string> env;
  for (const auto& [k, v] : entorno) env.push_back(k + "=" + v);
  std::vector<std::string> args = o.args;
  std::vector<char*> pa, pe;
  for (auto& a : args) pa.push_back(a.data());
  pa.push_back(nullptr);
  for (auto& e : env) pe.push_back(e.data());
  pe.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulo = open("/dev/null", O_RDONLY);
    const int err = open(o.errores.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int out = open(o.salida.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (nulo < 0 || err < 0 || out < 0) _exit(126);
    dup2(nulo, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!o.directorio.empty() && chdir(o.directorio.c_str()) != 0) _exit(126);
    if (o.limite_archivo) {
      const rlimit l{*o.limite_archivo, *o.limite_archivo};
      setrlimit(RLIMIT_FSIZE, &l);
    }
    if (o.limite_memoria) {
      const rlimit l{*o.limite_memoria, *o.limite_memoria};
      setrlimit(RLIMIT_AS, &l);
    }
    execve(pa[0], pa.data(), pe.data());
    _exit(127);
  }
  return pid;
}

// The exit status, or 128 + the signal that ended it.
inline int Espera(pid_t pid) {
  int w = 0;
  while (waitpid(pid, &w, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
}

inline int Ejecuta(const Orden& o) { return Espera(Lanza(o)); }

inline double Ahora() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Whether the process still runs (a zombie counts as gone).
inline bool Vivo(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s;
  if (!std::getline(in, s)) return false;
  const size_t p = s.rfind(')');
  return p != std::string::npos && p + 2 < s.size() && s[p + 2] != 'Z';
}

// The exit status as Ejecuta, or -2 when the run was still going after
// `segundos` (it is then killed).
inline int Ejecuta_Con_Plazo(const Orden& o, double segundos) {
  const pid_t pid = Lanza(o);
  const double fin = Ahora() + segundos;
  for (;;) {
    int w = 0;
    const pid_t r = waitpid(pid, &w, WNOHANG);
    if (r == pid) return WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    if (r < 0 && errno != EINTR) return -1;
    if (Ahora() > fin) {
      kill(pid, SIGKILL);
      Espera(pid);
      return -2;
    }
    usleep(10000);
  }
}

}  // namespace prueba
