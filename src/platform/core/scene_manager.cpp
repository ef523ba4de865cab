/*
 * Loads, swaps and unloads scenes, using a source that knows the build order and builds the
 * objects. load() only records an index, and load_in_background() builds dormant roots at once;
 * both wait for finish_loads() to make the swap, while load_now() swaps before it returns. All
 * three end in replace_scenes(), which unloads the old scenes before the new one wakes. Objects
 * passed to keep_alive() move to a separate scene that a swap leaves alone.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {
// A background load reports this much more progress each frame until 0.9.
constexpr float kProgressPerFrame = 0.3f;
constexpr float kReadyProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {
  // Awake from the start, so an inactive object adopted later is activated at once if its own flag
  // is on.
  survivors_->awaken();
}

SceneManager::~SceneManager() = default;

void SceneManager::set_source(std::unique_ptr<SceneSource> source) {
  source_ = std::move(source);
}

int SceneManager::build_count() const {
  return source_ != nullptr ? static_cast<int>(source_->build_order().size()) : 0;
}

std::optional<int> SceneManager::build_index_of(std::string_view name) const {
  if (source_ == nullptr) {
    return std::nullopt;
  }
  const auto& order = source_->build_order();
  auto it = std::find(order.begin(), order.end(), name);
  if (it == order.end()) {
    return std::nullopt;
  }
  return static_cast<int>(it - order.begin());
}

std::optional<std::string> SceneManager::name_at(int build_index) const {
  if (source_ == nullptr || build_index < 0 || build_index >= build_count()) {
    return std::nullopt;
  }
  return source_->build_order()[static_cast<std::size_t>(build_index)];
}

std::optional<int> SceneManager::resolve(std::string_view name) const {
  auto index = build_index_of(name);
  if (!index) {
    log().error("load scene: \"" + std::string(name) + "\" is not in the build order");
  }
  return index;
}

bool SceneManager::load(std::string_view name) {
  auto index = resolve(name);
  if (!index) {
    return false;
  }
  // Only one index is kept: a second request before finish_loads() replaces the first.
  requested_ = *index;
  return true;
}

bool SceneManager::load(int build_index) {
  if (!name_at(build_index)) {
    log().error("load scene: build index " + std::to_string(build_index) + " is out of range (" +
                std::to_string(build_count()) + " scenes)");
    return false;
  }
  requested_ = build_index;
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_in_background(std::string_view name) {
  auto index = resolve(name);
  if (!index) {
    return nullptr;
  }
  return load_in_background(*index);
}

std::shared_ptr<SceneLoad> SceneManager::load_in_background(int build_index) {
  auto name = name_at(build_index);
  if (!name) {
    log().error("load scene: build index " + std::to_string(build_index) + " is out of range");
    return nullptr;
  }
  auto pending = std::make_shared<SceneLoad>();
  pending->name_ = *name;
  pending->build_index_ = build_index;
  // The file is read and checked now; its objects stay dormant until activation.
  if (!build(build_index, pending->roots_)) {
    // A failed load goes back to the caller already done and is not stored, so an earlier
    // background load stays pending.
    pending->failed_ = true;
    pending->done_ = true;
    return pending;
  }
  background_ = pending;
  return pending;
}

bool SceneManager::load_now(std::string_view name) {
  auto index = resolve(name);
  if (!index) {
    return false;
  }
  std::vector<std::unique_ptr<Object>> roots;
  if (!build(*index, roots)) {
    return false;
  }
  // Reached only after a successful build, so a failure leaves the loaded scenes and waiting loads
  // untouched. Waiting loads are dropped here, or they would later replace this scene.
  requested_.reset();
  background_.reset();
  replace_scenes(*index, std::move(roots));
  world_.run_pending_starts();
  return true;
}

bool SceneManager::build(int build_index, std::vector<std::unique_ptr<Object>>& roots) {
  if (source_ == nullptr) {
    log().error("load scene: no scene source is installed");
    return false;
  }
  // The index is not checked here; callers must have passed it through resolve() or name_at().
  const std::string name = source_->build_order()[static_cast<std::size_t>(build_index)];
  return source_->build_scene(world_, name, roots);
}

void SceneManager::finish_loads() {
  if (requested_) {
    const int index = *requested_;
    // Cleared before any hook can run, so a load() made while the new scene wakes is kept for the
    // next call.
    requested_.reset();
    std::vector<std::unique_ptr<Object>> roots;
    if (build(index, roots)) {
      background_.reset();
      replace_scenes(index, std::move(roots));
    }
    // Returns even when the build failed; a waiting background load then stays, but does not
    // advance in this call.
    return;
  }
  if (background_ == nullptr) {
    return;
  }
  SceneLoad& pending = *background_;
  // From 0, three calls report 0.3, 0.6 and 0.9, and the fourth is the first that can activate the
  // scene. Without permission the load stays at 0.9.
  if (pending.progress_ < kReadyProgress) {
    pending.progress_ = std::min(kReadyProgress, pending.progress_ + kProgressPerFrame);
    return;
  }
  if (!pending.allowed_) {
    return;
  }
  // Moved out first, so a hook of the new scene can start another background load without having
  // it cleared here.
  auto taken = std::move(background_);
  taken->progress_ = 1.0f;
  taken->done_ = true;
  replace_scenes(taken->build_index_, std::move(taken->roots_));
}

void SceneManager::replace_scenes(int build_index, std::vector<std::unique_ptr<Object>> roots) {
  ++changes_;
  // Unload everything but the survivors, newest first.
  while (!loaded_.empty()) {
    std::unique_ptr<Scene> old = std::move(loaded_.back());
    // Off the list before its teardown, so active_scene() no longer returns it, while `old` keeps
    // it alive until unload() is done. The loop also catches a scene added meanwhile by
    // scene_for_new_objects().
    loaded_.pop_back();
    unload(*old);
  }
  auto scene = std::make_unique<Scene>(*name_at(build_index), build_index, false);
  Scene& ref = *scene;
  loaded_.push_back(std::move(scene));
  for (auto& root : roots) {
    ref.adopt_root(std::move(root));
  }
  // Woken last, with all roots adopted and the scene listed, so the first hook can already find
  // every root.
  ref.awaken();
}

void SceneManager::unload(Scene& scene) {
  ++changes_;
  for (Service* service : world_.services()) {
    service->scene_unloading(world_, scene);
  }
  // Newest roots first, each torn down at once.
  while (!scene.roots_.empty()) {
    // The loop ends only because destroying a root also takes it out of roots_.
    world_.destroy_now(*scene.roots_.back());
  }
}

void SceneManager::unload_everything() {
  while (!loaded_.empty()) {
    std::unique_ptr<Scene> old = std::move(loaded_.back());
    loaded_.pop_back();
    unload(*old);
  }
  // Only the objects go; the survivors' scene itself stays owned by the manager.
  unload(*survivors_);
  background_.reset();
}

Scene* SceneManager::active_scene() const {
  return loaded_.empty() ? nullptr : loaded_.back().get();
}

std::vector<Scene*> SceneManager::loaded_scenes() const {
  std::vector<Scene*> out;
  out.reserve(loaded_.size());
  for (const auto& scene : loaded_) {
    out.push_back(scene.get());
  }
  return out;
}

Scene& SceneManager::scene_for_new_objects() {
  if (loaded_.empty()) {
    ++changes_;
    auto scene = std::make_unique<Scene>("Untitled", -1, false);
    scene->awaken();
    loaded_.push_back(std::move(scene));
  }
  return *loaded_.back();
}

void SceneManager::keep_alive(Object& object) {
  if (object.parent() != nullptr) {
    log().error("keep alive: " + object.path() + " is not a root object");
    return;
  }
  Scene* home = object.scene();
  if (home == nullptr || home == survivors_.get()) {
    return;
  }
  ++changes_;
  // An object that is already active is not activated a second time by the move.
  survivors_->adopt_root(home->take_root(object));
}

Object* SceneManager::find(std::string_view path) const {
  // On equal paths a survivor wins over an object in a loaded scene.
  if (Object* found = survivors_->find(path)) {
    return found;
  }
  for (const auto& scene : loaded_) {
    if (Object* found = scene->find(path)) {
      return found;
    }
  }
  return nullptr;
}

Object* SceneManager::instantiate_template(std::string_view path, Vec3 position,
                                           const Quat& rotation, Object* parent) {
  if (source_ == nullptr) {
    log().error("instantiate template " + std::string(path) + ": no scene source is installed");
    return nullptr;
  }
  std::unique_ptr<Object> copy = source_->build_template(world_, path);
  if (copy == nullptr) {
    return nullptr;
  }
  // The pose is set before the copy goes live, so created hooks see it.
  if (parent != nullptr) {
    // The given pose is in world space. With an unrotated, unscaled parent at (10, 0, 0), position
    // (12, 0, 0) becomes local (2, 0, 0).
    copy->set_local_position(
        Vec3(glm::inverse(parent->local_to_world()) * glm::vec4(position, 1.0f)));
    copy->set_local_rotation(glm::inverse(parent->rotation()) * rotation);
    return &parent->adopt_child(std::move(copy));
  }
  copy->set_local_position(position);
  copy->set_local_rotation(rotation);
  return &scene_for_new_objects().adopt_root(std::move(copy));
}

}  // namespace engine
