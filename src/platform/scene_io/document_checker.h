#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene_io/checked_file.h"

namespace engine {

/// Checks a parsed scene file {"scene", "objects"} for scene `scene_name`:
/// layout and keys, names, tags, flags and transforms, registered component
/// types and fields, ids, template uses, then every field value. `label`
/// ("scenes/Menu.json") names the file in problems.
CheckedFile check_scene_document(const std::shared_ptr<const nlohmann::json>& document,
                                 const std::string& label, std::string_view scene_name,
                                 TemplateProvider& templates);

/// Checks a parsed template file {"template", "root"} stored at `path`. Its
/// references resolve within the template only, so it is checked once for all
/// its uses.
CheckedFile check_template_document(const std::shared_ptr<const nlohmann::json>& document,
                                    const std::string& label, std::string_view path,
                                    TemplateProvider& templates);

}  // namespace engine
