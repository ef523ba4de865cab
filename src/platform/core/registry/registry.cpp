/*
 * Stores the registered types, properties and globals and answers lookups on them. Types are owned
 * in registration order and indexed by name and by C++ type, while their members are found by
 * linear search. Most member lookups climb the chain of `base` links, so inherited entries are
 * found without being copied. Lookups that find nothing return null.
 */
#include "platform/core/registry/registry.h"

#include <cassert>

namespace engine {

namespace {
// The first match wins if a name occurs twice. The result points into the vector, so adding
// entries to that list later can invalidate it.
template <class Info>
const Info* find_named(const std::vector<Info>& list, std::string_view name) {
  for (const auto& info : list) {
    if (info.name == name) {
      return &info;
    }
  }
  return nullptr;
}
}  // namespace

const FieldInfo* ComponentType::find_field(std::string_view field_name) const {
  // Starts at the type itself, so a field registered on a derived type hides one of the same name
  // on its base.
  for (const ComponentType* t = this; t != nullptr; t = t->base) {
    if (const auto* found = find_named(t->fields, field_name)) {
      return found;
    }
  }
  return nullptr;
}

const HandlerInfo* ComponentType::find_handler(std::string_view handler_name) const {
  for (const ComponentType* t = this; t != nullptr; t = t->base) {
    if (const auto* found = find_named(t->handlers, handler_name)) {
      return found;
    }
  }
  return nullptr;
}

const PropertyInfo* ComponentType::find_property(std::string_view property_name) const {
  for (const ComponentType* t = this; t != nullptr; t = t->base) {
    if (const auto* found = find_named(t->properties, property_name)) {
      return found;
    }
  }
  return nullptr;
}

const SequenceInfo* ComponentType::find_sequence(std::string_view sequence_name) const {
  for (const ComponentType* t = this; t != nullptr; t = t->base) {
    if (const auto* found = find_named(t->sequences, sequence_name)) {
      return found;
    }
  }
  return nullptr;
}

const SequenceInfo* ComponentType::find_sequence(const SequenceHandle& sequence) const {
  for (const ComponentType* t = this; t != nullptr; t = t->base) {
    for (const SequenceInfo& info : t->sequences) {
      // Identifies the sequence by how it was made instead of by name, which lets a running
      // sequence be traced back to its entry.
      if (info.made_by(sequence)) {
        return &info;
      }
    }
  }
  return nullptr;
}

const StaticInfo* ComponentType::find_static(std::string_view static_name) const {
  // Searches this type alone: statics of a base are not found through a derived type.
  return find_named(statics, static_name);
}

ComponentType& Registry::add_type(std::string name, std::type_index cpp_type) {
  // The check exists only in builds with asserts enabled.
  assert(by_name_.find(name) == by_name_.end() && "component type registered twice");
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->cpp_type = cpp_type;
  // Taken before the pointer is moved into the list. The type lives on the heap, so its address
  // survives growth of `types_`, and the indexes, `base` links and cached handler lookups can keep
  // plain pointers to it.
  ComponentType& ref = *type;
  by_name_[ref.name] = &ref;
  by_cpp_type_[cpp_type] = &ref;
  types_.push_back(std::move(type));
  return ref;
}

const ComponentType* Registry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(const std::type_info& type) const {
  auto it = by_cpp_type_.find(std::type_index(type));
  return it == by_cpp_type_.end() ? nullptr : it->second;
}

const ComponentType* Registry::type_of(const Component& component) const {
  if (component.type() != nullptr) {
    return component.type();
  }
  // typeid on a polymorphic reference gives the object's actual class, so this finds only exact
  // registrations.
  if (const ComponentType* exact = find(typeid(component))) {
    return exact;
  }
  // A class derived in code from a registered one answers as the nearest
  // registered ancestor.
  const ComponentType* best = nullptr;
  std::size_t best_depth = 0;
  for (const auto& type : types_) {
    if (!type->matches(component)) {
      continue;
    }
    // Depth counts the links up to the root. If B is registered with base A, an unregistered class
    // derived from B matches A at depth 1 and B at depth 2, and B is chosen. On equal depth the
    // earlier registration stays.
    std::size_t depth = 0;
    for (const ComponentType* t = type.get(); t != nullptr; t = t->base) {
      ++depth;
    }
    if (best == nullptr || depth > best_depth) {
      best = type.get();
      best_depth = depth;
    }
  }
  return best;
}

const ObjectPropertyInfo* Registry::find_object_property(std::string_view name) const {
  return find_named(object_properties_, name);
}

void Registry::common_property(PropertyInfo info) {
  common_properties_.push_back(std::move(info));
}

const PropertyInfo* Registry::find_common_property(std::string_view name) const {
  return find_named(common_properties_, name);
}

const GlobalInfo* Registry::find_global(std::string_view group, std::string_view name) const {
  for (const auto& info : globals_) {
    if (info.group == group && info.name == name) {
      return &info;
    }
  }
  return nullptr;
}

bool Registry::is_global_group(std::string_view group) const {
  for (const auto& info : globals_) {
    if (info.group == group) {
      return true;
    }
  }
  return false;
}

void Registry::add_reset(std::function<void()> reset) {
  resets_.push_back(std::move(reset));
}

void Registry::reset_statics() {
  // Registered statics are reset first, so the extra steps below run with those already at their
  // start values.
  for (const auto& type : types_) {
    for (const auto& info : type->statics) {
      info.reset();
    }
  }
  for (const auto& reset : resets_) {
    reset();
  }
}

Registry& registry() {
  // Built on first use, so code running during static initialisation in other source files can
  // register types without depending on initialisation order.
  static Registry instance;
  return instance;
}

}  // namespace engine
