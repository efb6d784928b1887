/*
 * Checks a widget page for consistency before it is accepted. `Comprueba_IDs_WGD` looks for
 * repeated IDs, for button boxes with no buttons, and for buttons whose parent is not a button
 * box. It shows a dialog for each kind of problem and returns false as soon as one is answered No.
 * `Comprueba_Marco` swaps frame codes 12 and 13 with 14 and 15, in the direction chosen by
 * `guarda`.
 */
#include "widgets/Comprobacion_WGD.h"

#include <string>
#include <vector>

namespace pic {

bool Comprueba_IDs_WGD(const Pagina_Widgets& p, const ContextoMensajes& mensajes) {
  // This grows to the largest ID seen so far. Only the first repeat triggers a prompt.
  std::vector<bool> vistos(1, false);
  bool busca_repetidos = true;
  // Holds the button parents as a '|'-separated list, for example "|3|7|".
  std::string cajas_usadas = "|";
  std::vector<int16_t> cajas;
  for (const auto& r : p.Lista_Widgets) {
    if (busca_repetidos && r.ID >= 1) {
      const auto id = static_cast<size_t>(r.ID);
      if (id < vistos.size() && vistos[id]) {
        if (Muestra_Mensaje_Dialogo(mensajes, 10) == px::kResultNo) return false;
        busca_repetidos = false;
      } else {
        if (id >= vistos.size()) vistos.resize(id + 1, false);
        vistos[id] = true;
      }
    }
    if (r.Tipo == W_BOTON && r.Padre > 0) {
      const std::string clave = "|" + std::to_string(r.Padre) + "|";
      if (cajas_usadas.find(clave) == std::string::npos) cajas_usadas += std::to_string(r.Padre) + "|";
    }
    if (r.Tipo == W_CAJA_BOTONES) cajas.push_back(r.ID);
  }
  bool vacia_avisada = false;
  for (int16_t id : cajas) {
    const std::string clave = "|" + std::to_string(id) + "|";
    const size_t pos = cajas_usadas.find(clave);
    if (pos != std::string::npos) {
      // Only "3|" is erased, keeping the leading bar, so "|3|7|" becomes "|7|".
      cajas_usadas.erase(pos + 1, clave.size() - 1);
    } else if (!vacia_avisada) {
      vacia_avisada = true;
      if (Muestra_Mensaje_Dialogo(mensajes, 12) == px::kResultNo) return false;
    }
  }
  // Anything left after the opening bar is a parent that matched no button box.
  if (cajas_usadas.size() > 1) {
    if (Muestra_Mensaje_Dialogo(mensajes, 11) == px::kResultNo) return false;
  }
  return true;
}

void Comprueba_Marco(Pagina_Widgets& p, int32_t guarda) {
  for (auto& r : p.Lista_Widgets) {
    if (guarda == 1) {
      if (r.Marco == 12) r.Marco = 14;
      else if (r.Marco == 13) r.Marco = 15;
    } else {
      if (r.Marco == 14) r.Marco = 12;
      else if (r.Marco == 15) r.Marco = 13;
    }
  }
}

}  // namespace pic
