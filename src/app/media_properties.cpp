/*
 * Gives the media components of an object their path names and reads the properties of those
 * components. media_component_of goes from an object to a component handle, and media_property
 * goes from a component to one of its values. In both, nullopt means that the name is not known
 * here, which leaves the caller free to look elsewhere.
 */
#include "app/engine_properties.h"

#include "platform/core/object.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/renderer.h"

namespace app {

namespace {

const engine::TypeDesc kString{engine::ValueKind::string, {}, {}};

// get_component may find nothing; the result is still an engaged value, so a known name on an
// object without that component differs from an unknown name.
template <class T>
engine::Value handle_of(const engine::Object& object) {
  return engine::Ref<engine::Component>(object.get_component<T>());
}

std::optional<Place> audio_property(const engine::AudioSource& audio, std::string_view name) {
  if (name == "playing") {
    return read_only(audio.is_playing());
  }
  if (name == "paused") {
    return read_only(audio.is_paused());
  }
  if (name == "playCount") {
    return read_only(audio.play_count());
  }
  return std::nullopt;
}

std::optional<Place> renderer_property(engine::Renderer& renderer, std::string_view name) {
  // A material is read and assigned as its name: the setter takes a string, and value_as throws
  // for other kinds before set_material is called.
  if (name == "material") {
    Place place = settable(renderer.material().name, kString,
                           [ref = engine::Ref<engine::Renderer>(renderer)](const engine::Value& v) {
                             ref->set_material(engine::Material{value_as<std::string>(v)});
                           });
    place.material = true;
    return place;
  }
  return std::nullopt;
}

std::optional<Place> animator_property(const engine::Animator& animator, std::string_view name,
                                       SegmentCursor& cursor) {
  if (name == "state") {
    return read_only(animator.state());
  }
  if (name == "bool") {
    // The parameter name is the next step of the path, so it is taken from the cursor here; the
    // caller then goes on behind it.
    return read_only(animator.get_bool(cursor.take_name("bool")));
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Value> media_component_of(const engine::Object& object,
                                                std::string_view name) {
  if (name == "renderer") {
    return handle_of<engine::Renderer>(object);
  }
  if (name == "animator") {
    return handle_of<engine::Animator>(object);
  }
  if (name == "audio") {
    return handle_of<engine::AudioSource>(object);
  }
  return std::nullopt;
}

std::optional<Place> media_property(engine::Component& component, std::string_view name,
                                    SegmentCursor& cursor) {
  // The runtime type picks the helper, and its answer is final: an unknown name on an audio source
  // gives nullopt without trying the later casts.
  if (const auto* audio = dynamic_cast<const engine::AudioSource*>(&component)) {
    return audio_property(*audio, name);
  }
  if (auto* renderer = dynamic_cast<engine::Renderer*>(&component)) {
    return renderer_property(*renderer, name);
  }
  if (const auto* animator = dynamic_cast<const engine::Animator*>(&component)) {
    return animator_property(*animator, name, cursor);
  }
  return std::nullopt;
}

}  // namespace app
