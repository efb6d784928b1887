// A doubly linked list whose nodes come from a pool allocated in blocks.
// Nodes keep their address while they are in the list; a block whose nodes
// are all free again is released at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace px15 {

template <typename T>
class Lista_Nodos {
  struct Bloque;
  struct Nodo {
    Nodo* sig = nullptr;
    Nodo* ant = nullptr;
    Bloque* bloque = nullptr;
    std::optional<T> dato;
  };
  struct Bloque {
    std::unique_ptr<Nodo[]> nodos;
    std::vector<Nodo*> libres;
  };

 public:
  explicit Lista_Nodos(uint16_t por_bloque = 0) : por_bloque_(por_bloque ? por_bloque : 10) {
    cabeza_.sig = cabeza_.ant = &cabeza_;
  }
  Lista_Nodos(const Lista_Nodos&) = delete;
  Lista_Nodos& operator=(const Lista_Nodos&) = delete;
  ~Lista_Nodos() { Vacia(); }

  class iterator {
   public:
    explicit iterator(Nodo* n) : n_(n) {}
    T& operator*() const { return *n_->dato; }
    T* operator->() const { return &*n_->dato; }
    iterator& operator++() {
      n_ = n_->sig;
      return *this;
    }
    bool operator==(const iterator& o) const { return n_ == o.n_; }

   private:
    Nodo* n_;
  };
  iterator begin() { return iterator(cabeza_.sig); }
  iterator end() { return iterator(&cabeza_); }

  // Appends the value; returns the stored element, whose address stays valid
  // while it is in the list.
  T& Nuevo_Nodo(T valor) { return Emplaza(std::move(valor)); }

  // Appends an element built in place from the arguments.
  template <typename... A>
  T& Emplaza(A&&... args) {
    Nodo* n = toma_nodo();
    n->dato.emplace(std::forward<A>(args)...);
    n->sig = &cabeza_;
    n->ant = cabeza_.ant;
    cabeza_.ant->sig = n;
    cabeza_.ant = n;
    ++usados_;
    return *n->dato;
  }

  // Unlinks the first element and gives its node back to its block; a block
  // whose nodes are all free is released. Returns the elements still in use.
  size_t Borra_Nodo() {
    Nodo* n = cabeza_.sig;
    if (n == &cabeza_) return usados_;
    n->ant->sig = n->sig;
    n->sig->ant = n->ant;
    n->dato.reset();
    --usados_;
    Bloque* b = n->bloque;
    b->libres.push_back(n);
    if (b->libres.size() == por_bloque_) {
      for (size_t i = 0; i < bloques_.size(); ++i)
        if (bloques_[i].get() == b) {
          bloques_.erase(bloques_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    }
    return usados_;
  }

  void Vacia() {
    while (usados_ > 0) Borra_Nodo();
  }

  size_t Cuenta() const { return usados_; }
  size_t Bloques() const { return bloques_.size(); }
  uint16_t Por_Bloque() const { return por_bloque_; }

 private:
  Nodo* toma_nodo() {
    Bloque* b = nullptr;
    if (!bloques_.empty() && !bloques_.back()->libres.empty()) {
      b = bloques_.back().get();
    } else {
      for (auto& x : bloques_)
        if (!x->libres.empty()) {
          b = x.get();
          break;
        }
    }
    if (!b) {
      auto nuevo = std::make_unique<Bloque>();
      nuevo->nodos = std::make_unique<Nodo[]>(por_bloque_);
      for (size_t i = por_bloque_; i > 0; --i) {
        nuevo->nodos[i - 1].bloque = nuevo.get();
        nuevo->libres.push_back(&nuevo->nodos[i - 1]);
      }
      b = nuevo.get();
      bloques_.push_back(std::move(nuevo));
    }
    Nodo* n = b->libres.back();
    b->libres.pop_back();
    return n;
  }

  uint16_t por_bloque_;
  Nodo cabeza_;
  size_t usados_ = 0;
  std::vector<std::unique_ptr<Bloque>> bloques_;
};

}  // namespace px15
