#pragma once
// Weak references to objects: a small value with a slot index and the slot's
// generation. Zero is "no object"; a reference to a destroyed object reads as
// absent because the slot's generation has moved on. Using an absent
// reference throws AbsentReference, which the runtime catches around each
// hook call, so a broken script cannot take the game down.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

class Object;
class Runtime;

// A runtime's objects by slot, which references read directly (they are
// read far more often than objects come and go).
struct ObjectTable {
  struct Entry {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Entry> entries{1};  // slot 0 is "no object"
};

class AbsentReference : public std::runtime_error {
 public:
  explicit AbsentReference(const std::string& what) : std::runtime_error(what) {}
};

class ObjectRef {
 public:
  ObjectRef() = default;

  // The object, or nullptr when absent (never dangling).
  Object* get() const {
    if (table_ == nullptr || index_ >= table_->entries.size()) return nullptr;
    const ObjectTable::Entry& e = table_->entries[index_];
    return e.generation == generation_ ? e.object : nullptr;
  }
  // The object; throws AbsentReference when absent.
  Object& operator*() const;
  Object* operator->() const { return &**this; }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  bool operator==(const ObjectRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }

 private:
  friend class Runtime;
  ObjectRef(const ObjectTable* table, std::uint32_t index, std::uint32_t generation)
      : table_(table), index_(index), generation_(generation) {}
  const ObjectTable* table_ = nullptr;
  std::uint32_t index_ = 0;  // 0 = none; slots start at 1
  std::uint32_t generation_ = 0;
};

// A weak reference to a script of type T on some object: absent when the
// object is destroyed.
template <typename T>
class ScriptRef {
 public:
  ScriptRef() = default;
  ScriptRef(ObjectRef object, T* script) : object_(object), script_(script) {}

  T* get() const { return object_.alive() ? script_ : nullptr; }
  T& operator*() const {
    T* s = get();
    if (s == nullptr) throw AbsentReference("script reference is absent");
    return *s;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* script_ = nullptr;
};

}  // namespace rc
