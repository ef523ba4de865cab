/*
 * Implements copy-on-write for a node's component entries: share_components_of points a node at
 * another node's list with a scope offset, and changed_components makes sure the list is the
 * node's own before handing it out.
 */
#include "platform/scene_io/scene_tree.h"

namespace engine {

const std::vector<ComponentSpec>& NodeSpec::no_components() {
  static const std::vector<ComponentSpec> none;
  return none;
}

std::vector<ComponentSpec>& NodeSpec::changed_components() {
  if (components_ == nullptr) {
    components_ = std::make_shared<std::vector<ComponentSpec>>();
  } else if (components_.use_count() > 1 || field_scope_offset_ != 0) {
    // The offset is written into the copied values because it is reset to 0 below: scope 2 under
    // offset 5 becomes 7.
    auto own = std::make_shared<std::vector<ComponentSpec>>(*components_);
    for (ComponentSpec& component : *own) {
      for (FieldSpec& field : component.fields) {
        field.scope += field_scope_offset_;
      }
    }
    components_ = std::move(own);
  }
  field_scope_offset_ = 0;
  return *components_;
}

void NodeSpec::share_components_of(const NodeSpec& source, std::size_t scope_base) {
  components_ = source.components_;
  field_scope_offset_ = source.field_scope_offset_ + scope_base;
}

}  // namespace engine
