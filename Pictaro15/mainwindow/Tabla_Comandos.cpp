/*
 * Maps command names to callables: Registra stores or replaces one, an empty callable retires the
 * name instead, and Ejecuta runs the one found and reports whether the name was there.
 */
#include "mainwindow/Tabla_Comandos.h"

namespace pic {

void Tabla_Comandos::Registra(std::string nombre, Comando comando) {
  // Empty commands are never stored, so Ejecuta calls only filled ones.
  if (comando) comandos_[std::move(nombre)] = std::move(comando);
  else Retira(nombre);
}

void Tabla_Comandos::Retira(std::string_view nombre) {
  const auto it = comandos_.find(nombre);
  if (it != comandos_.end()) comandos_.erase(it);
}

bool Tabla_Comandos::Existe(std::string_view nombre) const { return comandos_.find(nombre) != comandos_.end(); }

bool Tabla_Comandos::Ejecuta(std::string_view nombre) const {
  const auto it = comandos_.find(nombre);
  if (it == comandos_.end()) return false;
  const Comando copia = it->second;  // the command may replace or retire itself
  copia();
  return true;
}

}  // namespace pic
