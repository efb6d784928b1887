// The menu commands by item name ("mnuDeshacer", "mnuAbrir", ...). Each
// subsystem registers the commands it owns; menu items, toolbar buttons and
// status panels run them by name. An absent name does nothing.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pic {

class Tabla_Comandos {
 public:
  using Comando = std::function<void()>;

  // Registers (or replaces) the command of a name.
  void Registra(std::string nombre, Comando comando);
  void Retira(std::string_view nombre);
  bool Existe(std::string_view nombre) const;
  // Runs the command of a name; false when none is registered. A command may
  // register or retire commands, itself included, while it runs.
  bool Ejecuta(std::string_view nombre) const;

 private:
  std::map<std::string, Comando, std::less<>> comandos_;
};

}  // namespace pic
