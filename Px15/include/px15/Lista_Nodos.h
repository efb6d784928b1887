// A doubly linked list whose nodes come from a pool allocated in blocks.
// Nodes keep their address while they are in the list; a block whose nodes
// are all free again is released at once. Taking and giving back a node take
// constant time whatever the number of blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace px15 {

template <typename T>
class Lista_Nodos {
  struct Bloque;
  struct Nodo {
    Nodo* sig = nullptr;  // in the list; while free, the next free node of the block
    Nodo* ant = nullptr;
    Bloque* bloque = nullptr;
    std::optional<T> dato;
  };
  struct Bloque {
    std::unique_ptr<Nodo[]> nodos;
    Nodo* libre = nullptr;  // free nodes, the one given back last first
    size_t libres = 0;
    typename std::list<Bloque>::iterator pos;  // in bloques_
    size_t en_parciales = 0;                    // 1 + index in parciales_, 0 when not there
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
    try {
      n->dato.emplace(std::forward<A>(args)...);
    } catch (...) {
      devuelve_nodo(n);
      throw;
    }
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
    devuelve_nodo(n);
    return usados_;
  }

  void Vacia() {
    while (usados_ > 0) Borra_Nodo();
  }

  size_t Cuenta() const { return usados_; }
  size_t Bloques() const { return bloques_.size(); }
  uint16_t Por_Bloque() const { return por_bloque_; }

 private:
  // A node from the newest block when it has one free, else from another
  // block with free nodes, else from a new block.
  Nodo* toma_nodo() {
    Bloque* b = nullptr;
    if (!bloques_.empty() && bloques_.back().libres > 0)
      b = &bloques_.back();
    else if (!parciales_.empty())
      b = parciales_.back();
    if (!b) {
      // Room for every block in parciales_ is made here, so that giving a
      // node back never allocates.
      if (parciales_.capacity() < bloques_.size() + 1) parciales_.reserve(2 * (bloques_.size() + 1));
      auto nodos = std::make_unique<Nodo[]>(por_bloque_);
      Bloque& nuevo = bloques_.emplace_back();
      nuevo.nodos = std::move(nodos);
      nuevo.pos = std::prev(bloques_.end());
      for (size_t i = por_bloque_; i > 0; --i) {
        Nodo& x = nuevo.nodos[i - 1];
        x.bloque = &nuevo;
        x.sig = nuevo.libre;
        nuevo.libre = &x;
      }
      nuevo.libres = por_bloque_;
      b = &nuevo;
      anota_parcial(b);
    }
    Nodo* n = b->libre;
    b->libre = n->sig;
    n->sig = nullptr;
    if (--b->libres == 0) quita_parcial(b);
    return n;
  }

  void devuelve_nodo(Nodo* n) {
    Bloque* b = n->bloque;
    n->sig = b->libre;
    n->ant = nullptr;
    b->libre = n;
    if (++b->libres == 1) anota_parcial(b);
    if (b->libres == por_bloque_) {
      quita_parcial(b);
      bloques_.erase(b->pos);
    }
  }

  void anota_parcial(Bloque* b) {
    parciales_.push_back(b);
    b->en_parciales = parciales_.size();
  }
  void quita_parcial(Bloque* b) {
    if (b->en_parciales == 0) return;
    Bloque* ultimo = parciales_.back();
    parciales_[b->en_parciales - 1] = ultimo;
    ultimo->en_parciales = b->en_parciales;
    parciales_.pop_back();
    b->en_parciales = 0;
  }

  uint16_t por_bloque_;
  Nodo cabeza_;
  size_t usados_ = 0;
  std::list<Bloque> bloques_;      // in the order they were made
  std::vector<Bloque*> parciales_;  // blocks with free nodes
};

}  // namespace px15
