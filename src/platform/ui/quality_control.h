#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Image;
class Registry;

/// The picture quality row of a menu: a button for each preset. A click
/// chooses that preset; the preset in use is shown in the buttons' own
/// colour and the others dimmed, and a choice made elsewhere (the other
/// panel, automation) shows here by the next frame.
class QualityControl : public Component {
 public:
  void choose(std::string quality);
  void low() { choose("low"); }
  void medium() { choose("medium"); }
  void high() { choose("high"); }
  /// The preset in use: "low", "medium", "high"; empty while none is known.
  std::string quality() const;

  void on_started() override;
  void on_frame() override;

 private:
  friend void register_quality_control(Registry& registry);

  void show(const std::string& quality);

  Ref<Image> low_;           // "low": the low button's image
  Ref<Image> medium_;        // "medium"
  Ref<Image> high_;          // "high"
  std::string shown_ = "?";  // the preset last shown
};

void register_quality_control(Registry& registry);

}  // namespace engine
