/*
 * Draws one frame of a scene with OpenGL, from visible meshes to the finished picture in the
 * window. draw() picks the quality, then build_batches() drops what neither the camera nor the
 * sun's volume touches, sorts the rest and packs it into one instance buffer. The shadow pass and
 * the lit passes both read that buffer through ranges held in opaque_ and blended_, so batches
 * must be built before either runs. After the shadow map come opaque meshes, sky, see-through
 * meshes, specks and the veil, in that order, since each relies on the depth or colour left before
 * it. Meshes and lit programs are made on first use and kept for later frames.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/shaders.h"

namespace render {

namespace {

// One instance's floats: model (16), normal matrix (9), albedo (4),
// material (4), size (3).
constexpr int kInstanceFloats = 36;
// One speck's floats: head (3), stretch (3), size and shape (2), colour (4).
constexpr int kSpeckFloats = 12;
// 36 floats of 4 bytes make 144 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// Where the simple (low preset) programs sit among the lit programs.
constexpr int kSimpleOffset = 1000;

// Towards the sun: high, behind a camera that looks along +Z, and a little
// to the side so faces are told apart.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(0.42f, 0.78f, -0.46f));
// The hemisphere's ground half: warm, like earth lit by the sun.
const glm::vec3 kGroundBounce{0.46f, 0.42f, 0.36f};
// How far the shadow map reaches around what the camera looks at, metres.
constexpr float kShadowReach = 38.0f;

glm::vec3 rgb(const engine::Color& c) {
  return {c.r, c.g, c.b};
}

/// Flat ground or the terrain round the site.
bool ground(const MeshDraw& mesh) {
  // Ground casts no shadow and is drawn after the other meshes of its group, so a new ground-like
  // shape has to be added here to get both.
  return mesh.shape == engine::MeshShape::plane || mesh.shape == engine::MeshShape::terrain;
}

void set_vec3(int location, glm::vec3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

glm::vec3 to_linear(glm::vec3 c) {
  // A power of 2.2 approximates the sRGB curve: 0.5 on display becomes about 0.22 in linear light.
  // Channels must not be negative.
  return glm::pow(c, glm::vec3(2.2f));
}

/// Writes `data` into the streamed buffer `vbo`, growing it (to at least
/// twice its size) when it is too small.
void upload_stream(std::uint32_t vbo, const std::vector<float>& data, std::size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const std::size_t bytes = data.size() * sizeof(float);
  // `capacity` belongs to this one buffer and counts bytes: with 1000 in place, 1200 bytes grow it
  // to 2000, while 5000 bytes grow it to 5000. When the data fits, old bytes may remain past its
  // end, so draws must go by their own counts.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void append_instance(std::vector<float>& out, const glm::mat4& model, const engine::Color& albedo,
                     float roughness, float metalness, float pattern, engine::Vec3 size) {
  // The order written here is the layout that point_instances() reads: model at float 0, normals
  // at 16, albedo at 25, material at 29, size at 33. Change both together, along with
  // kInstanceFloats.
  const float* m = glm::value_ptr(model);
  out.insert(out.end(), m, m + 16);
  // Normals stay square to their faces under a stretched mesh's scale.
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(model));
  // A scale of (2, 1, 1) has become (0.5, 1, 1) here. The model must have an inverse, so no axis
  // may be scaled to zero.
  const float* n = glm::value_ptr(normals);
  out.insert(out.end(), n, n + 9);
  out.insert(out.end(), {albedo.r, albedo.g, albedo.b, albedo.a});
  out.insert(out.end(), {roughness, metalness, pattern, 0.0f});
  out.insert(out.end(), {size.x, size.y, size.z});
}

}  // namespace

SceneDrawer::SceneDrawer()
    : shadow_(shaders::kShadowVertex, shaders::kShadowFragment),
      sky_(shaders::kSkyVertex, shaders::kSkyFragment),
      specks_program_(shaders::kSpeckVertex, shaders::kSpeckFragment),
      veil_(shaders::kVeilVertex, shaders::kVeilFragment) {
  // This vertex array has no attributes. The core profile still wants one bound for a draw, and
  // both the sky and the veil use it.
  glGenVertexArrays(1, &sky_vao_);
  glGenBuffers(1, &instance_vbo_);
  // The specks' quad: two triangles as a strip, then one instance each.
  static constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &speck_vao_);
  glGenBuffers(1, &speck_quad_vbo_);
  glGenBuffers(1, &speck_vbo_);
  glBindVertexArray(speck_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, speck_quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // The specks always start at byte 0 of this buffer, and growing it keeps its name, so these
  // pointers are set once here. Their offsets must match the order in which draw_specks() packs
  // its floats.
  glBindBuffer(GL_ARRAY_BUFFER, speck_vbo_);
  const auto at = [](int floats) {
    return reinterpret_cast<const void*>(static_cast<std::size_t>(floats) * sizeof(float));
  };
  const GLsizei stride = kSpeckFloats * sizeof(float);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(6));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(8));
  for (GLuint attribute = 1; attribute <= 4; ++attribute) {
    glEnableVertexAttribArray(attribute);
    // A divisor of 1 moves these on once per speck, while attribute 0 still moves on per corner.
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
}

SceneDrawer::~SceneDrawer() {
  // The context must stay current beyond this body too, because the shadow and scene targets
  // delete their own GL objects as members afterwards.
  for (auto& [key, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  glDeleteBuffers(1, &instance_vbo_);
  glDeleteVertexArrays(1, &sky_vao_);
  glDeleteBuffers(1, &speck_vbo_);
  glDeleteBuffers(1, &speck_quad_vbo_);
  glDeleteVertexArrays(1, &speck_vao_);
}

// Expects specks_ as build_batches() left it, sorted farthest first, and blending on with depth
// writes off, as draw() sets them. Instances are drawn in buffer order, so the packing must keep
// that sorting.
void SceneDrawer::draw_specks(const FrameScene& scene, const LitFrame& frame) {
  if (specks_.empty()) {
    return;
  }
  speck_data_.clear();
  for (const Speck& speck : specks_) {
    speck_data_.insert(
        speck_data_.end(),
        {speck.position.x, speck.position.y, speck.position.z, speck.stretch.x, speck.stretch.y,
         speck.stretch.z, speck.size, static_cast<float>(static_cast<int>(speck.shape)),
         speck.color.r, speck.color.g, speck.color.b, speck.color.a});
  }
  upload_stream(speck_vbo_, speck_data_, speck_capacity_);
  // The inverse of the view holds the camera's axes in the world: its first column points right
  // and its second up, which lets the quads face the camera.
  const glm::mat4 pose = glm::inverse(scene.view);
  specks_program_.use();
  glUniformMatrix4fv(specks_program_.uniform("view_projection"), 1, GL_FALSE,
                     glm::value_ptr(frame.view_projection));
  set_vec3(specks_program_.uniform("eye"), frame.eye);
  set_vec3(specks_program_.uniform("camera_right"), glm::normalize(glm::vec3(pose[0])));
  set_vec3(specks_program_.uniform("camera_up"), glm::normalize(glm::vec3(pose[1])));
  set_vec3(specks_program_.uniform("sky_horizon"), frame.sky_horizon);
  glUniform1f(specks_program_.uniform("fog_density"), frame.fog_density);
  glBindVertexArray(speck_vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(specks_.size()));
  ++stats_.draw_calls;
  // Adds to the mesh count that build_batches() stored, so it must run after it.
  stats_.instances += static_cast<int>(specks_.size());
}

// Batches keep the address of the returned mesh, so meshes_ must not move its entries when another
// key is added, nor drop one while a frame is being drawn.
const SceneDrawer::GpuMesh& SceneDrawer::mesh_of(const MeshKey& key) {
  const auto found = meshes_.find(key);
  if (found != meshes_.end()) {
    return found->second;
  }
  const MeshData data = build_mesh(key);
  // The entry is added only once the data is built, so a failed build leaves no empty mesh to be
  // found later.
  GpuMesh& gpu = meshes_[key];
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The index buffer's binding is stored in the vertex array, so it has to be bound while that
  // array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  // Ten per-instance attributes: four model columns, three normal columns, albedo, material and
  // size. Only their divisors are fixed here; point_instances() must aim them before each draw.
  for (GLuint attribute = 2; attribute <= 11; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
  gpu.index_count = static_cast<int>(data.indices.size());
  return gpu;
}

const GlProgram& SceneDrawer::lit_program(int pattern) {
  const bool simple = !settings_of(quality_).detailed_lighting;
  // One map holds both variants: pattern 3 sits at 3 when detailed and at 1003 when simple.
  // Pattern numbers must therefore stay below kSimpleOffset. A change of quality picks the other
  // slot and keeps the programs already made.
  auto& slot = lit_[pattern + (simple ? kSimpleOffset : 0)];
  if (!slot) {
    // GLSL wants the version line before any other code, so it leads this prefix and the shared
    // source follows the two defines.
    const std::string fragment = "#version 330 core\n#define PATTERN " + std::to_string(pattern) +
                                 "\n#define SIMPLE " + (simple ? "1" : "0") + "\n" +
                                 shaders::kLitFragment;
    slot = std::make_unique<GlProgram>(shaders::kLitVertex, fragment.c_str());
  }
  return *slot;
}

// Uniform values belong to a program, so the whole set is sent again whenever the pattern changes.
void SceneDrawer::use_lit(int pattern, const LitFrame& frame) {
  const GlProgram& lit = lit_program(pattern);
  lit.use();
  glUniformMatrix4fv(lit.uniform("view_projection"), 1, GL_FALSE,
                     glm::value_ptr(frame.view_projection));
  glUniformMatrix4fv(lit.uniform("shadow_matrix"), 1, GL_FALSE,
                     glm::value_ptr(frame.shadow_matrix));
  set_vec3(lit.uniform("eye"), frame.eye);
  set_vec3(lit.uniform("sun_dir"), kSunDirection);
  set_vec3(lit.uniform("sun_color"), frame.sun_color);
  set_vec3(lit.uniform("sky_top"), frame.sky_top);
  set_vec3(lit.uniform("sky_horizon"), frame.sky_horizon);
  set_vec3(lit.uniform("ground_color"), kGroundBounce);
  // The sky and ground colours go in twice: as display values above and as linear light here.
  set_vec3(lit.uniform("sky_light"), to_linear(frame.sky_top));
  set_vec3(lit.uniform("horizon_light"), to_linear(frame.sky_horizon));
  set_vec3(lit.uniform("ground_light"), to_linear(kGroundBounce));
  glUniform1f(lit.uniform("fog_density"), frame.fog_density);
  glUniform1f(lit.uniform("time"), frame.time);
  glUniform1i(lit.uniform("detail"), frame.detail);
  glUniform1i(lit.uniform("shadow_taps"), frame.shadow_taps);
  glUniform1f(lit.uniform("shadow_texel"), frame.shadow_texel);
  // Texture unit 0 is where draw() binds the shadow map.
  glUniform1i(lit.uniform("shadow_map"), 0);
}

// `sun` is null when shadows are off, and then only the camera decides what stays. The order of
// the sort below sets how few batches and program changes the frame needs.
void SceneDrawer::build_batches(const FrameScene& scene, const QualitySettings& settings,
                                const ViewVolume& camera, const ViewVolume* sun) {
  instance_data_.clear();
  opaque_.clear();
  blended_.clear();
  // A level holds scenery all round the site and, far off, the other mode's
  // valley or streets: most of it lies outside the view. What casts a shadow
  // into the picture from beside or behind the camera stays.
  std::vector<std::size_t> order;
  // Indices are sorted instead of the meshes, which leaves the scene as it was given.
  order.reserve(scene.meshes.size());
  for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
    const MeshDraw& mesh = scene.meshes[i];
    const BoundingSphere sphere = bounding_sphere_of_unit_mesh(mesh.model);
    if (camera.touches_sphere(sphere.center, sphere.radius) ||
        (sun != nullptr && !ground(mesh) && sun->touches_sphere(sphere.center, sphere.radius))) {
      order.push_back(i);
    }
  }
  // Opaque meshes first, grouped by mesh; the see-through ones after.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const MeshDraw& ma = scene.meshes[a];
    const MeshDraw& mb = scene.meshes[b];
    // The list is chosen by this same threshold further down, so the two must agree. An alpha of
    // 0.9995 still counts as opaque.
    const bool ba = ma.color.a < 0.999f;
    const bool bb = mb.color.a < 0.999f;
    if (ba != bb) {
      return !ba;
    }
    // Ground last: what stands on it hides most of it, and the depth test
    // then spares those pixels the ground's shading.
    const bool ga = ground(ma);
    const bool gb = ground(mb);
    if (ga != gb) {
      return !ga;
    }
    // Within a group, equal patterns sit together so that the program changes once for each, and
    // equal keys within a pattern so that they share a batch. Full ties keep the scene's order.
    if (ma.pattern != mb.pattern) {
      return ma.pattern < mb.pattern;
    }
    return ma.key < mb.key;
  });
  int count = 0;
  for (const std::size_t index : order) {
    const MeshDraw& mesh = scene.meshes[index];
    const bool blended = mesh.color.a < 0.999f;
    std::vector<Batch>& list = blended ? blended_ : opaque_;
    const GpuMesh& gpu = mesh_of(mesh.key);
    const int pattern = static_cast<int>(mesh.pattern);
    // Meshes with keys A, A, B and one pattern give two batches: first 0 with count 2, then first
    // 2 with count 1. `first` counts instances over both lists, because opaque and blended ones
    // share the buffer.
    if (list.empty() || list.back().mesh != &gpu || list.back().pattern != pattern) {
      list.push_back({&gpu, pattern, count, 0, ground(mesh)});
    }
    ++list.back().count;
    append_instance(instance_data_, mesh.model, mesh.color, mesh.roughness, mesh.metalness,
                    static_cast<float>(static_cast<int>(mesh.pattern)), mesh.size);
    ++count;
  }
  // Dust, spray and concrete: shaped specks, farthest first so that the
  // blending layers them as they stand.
  specks_.clear();
  for (const EffectDraw& effect : scene.effects) {
    append_specks(effect, settings.particles, specks_);
  }
  // Sorted over all effects together, so that two overlapping clouds blend correctly with each
  // other too.
  std::sort(specks_.begin(), specks_.end(), [&](const Speck& a, const Speck& b) {
    return glm::distance(a.position, scene.eye) > glm::distance(b.position, scene.eye);
  });
  upload_stream(instance_vbo_, instance_data_, instance_capacity_);
  stats_.instances = count;
  // Counts the meshes kept so far, not just those in view.
  stats_.meshes = static_cast<int>(meshes_.size());
}

// glDrawElementsInstanced takes no first instance, so the attribute pointers are shifted to the
// batch's start instead: first = 5 begins at byte 720. The mesh's vertex array stays bound for the
// draw that follows.
void SceneDrawer::point_instances(const Batch& batch) {
  glBindVertexArray(batch.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const auto base = static_cast<std::size_t>(batch.first) * kInstanceStride;
  const auto at = [&](int floats) {
    return reinterpret_cast<const void*>(base + static_cast<std::size_t>(floats) * sizeof(float));
  };
  // A matrix attribute takes one location per column, so the model fills 2 to 5 and the normal
  // matrix 6 to 8.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(static_cast<int>(column) * 4));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(16 + static_cast<int>(column) * 3));
  }
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(25));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(29));
  glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(33));
}

void SceneDrawer::draw_batches(const std::vector<Batch>& batches, const LitFrame& frame) {
  // No pattern is current at the start of a call: between the opaque and the blended lists the sky
  // has put its own program in use, so the first batch has to set its program again.
  int current = -1;
  for (const Batch& batch : batches) {
    if (batch.pattern != current) {
      use_lit(batch.pattern, frame);
      current = batch.pattern;
    }
    point_instances(batch);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                            batch.count);
    ++stats_.draw_calls;
  }
}

glm::mat4 SceneDrawer::shadow_view_projection(const FrameScene& scene,
                                              const glm::mat4& projection) const {
  (void)projection;
  // The view is left-handed, so the camera looks along its own +Z, and the inverse turns that into
  // a world direction.
  const glm::mat4 pose = glm::inverse(scene.view);
  glm::vec3 forward = glm::vec3(pose * glm::vec4(0, 0, 1, 0));
  // A camera tilted upwards is treated as looking level, which keeps the map near the ground
  // instead of in the air.
  forward.y = std::min(forward.y, 0.0f);
  // The focus lies 19 m ahead of the eye, and the box below reaches 38 m to each side of it, so
  // the map also covers some ground behind the camera.
  const glm::vec3 focus = scene.eye + glm::normalize(forward) * (kShadowReach * 0.5f);
  const glm::mat4 light_view =
      glm::lookAtLH(focus + kSunDirection * 150.0f, focus, glm::vec3(0, 1, 0));
  // The light stands 150 m from the focus, so depths of 1 to 320 take in casters up to 149 m
  // towards the sun and surfaces up to 170 m beyond the focus.
  const glm::mat4 light_projection =
      glm::orthoLH_NO(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 320.0f);
  return light_projection * light_view;
}

void SceneDrawer::draw_shadows(const glm::mat4& light, int size) {
  // Binding also sets the viewport to the map. The clear works only with depth writes on, which
  // the passes of the frame before have restored.
  shadow_map_.bind(size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Stores depths slightly farther away than the surfaces, more so on steep ones, so that a lit
  // face does not shade itself in stripes.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.use();
  glUniformMatrix4fv(shadow_.uniform("view_projection"), 1, GL_FALSE, glm::value_ptr(light));
  // See-through meshes are in the other list and cast no shadow.
  for (const Batch& batch : opaque_) {
    if (!batch.ground) {
      point_instances(batch);
      glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                              batch.count);
      ++stats_.draw_calls;
    }
  }
  // Left on, the offset would shift the depths of the scene's own triangles too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneDrawer::draw_sky(const FrameScene& scene, const glm::mat4& view_projection,
                           bool behind_scene) {
  glDepthMask(GL_FALSE);
  if (behind_scene) {
    // Drawn last at the far plane: only the pixels the scene left bare pay
    // for the sky.
    glEnable(GL_DEPTH_TEST);
    // The far plane equals the cleared depth, so GL_LESS would reject the sky everywhere. The
    // caller puts GL_LESS back.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  sky_.use();
  // Takes points on the screen back into the world, from which the sky gets its view directions.
  const glm::mat4 inverse = glm::inverse(view_projection);
  glUniformMatrix4fv(sky_.uniform("inverse_view_projection"), 1, GL_FALSE, glm::value_ptr(inverse));
  const glm::vec3 horizon = rgb(scene.sky.horizon);
  set_vec3(sky_.uniform("top"), rgb(scene.sky.top));
  set_vec3(sky_.uniform("horizon"), horizon);
  set_vec3(sky_.uniform("haze"), horizon * 0.82f + kGroundBounce * 0.18f);
  set_vec3(sky_.uniform("sun_dir"), kSunDirection);
  set_vec3(sky_.uniform("sun_color"), rgb(scene.sky.sun));
  glUniform1f(sky_.uniform("sun_strength"), scene.sky.sun_strength);
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats_.draw_calls;
  // Depth clears obey this mask, so it must be on again before the next frame.
  glDepthMask(GL_TRUE);
}

void SceneDrawer::draw_veil(const FrameScene& scene) {
  // A clear veil costs no draw. Any other covers the whole picture, sky included, with its alpha
  // held to at most 1.
  if (scene.veil.a <= 0.0f) {
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  veil_.use();
  glUniform4f(veil_.uniform("veil"), scene.veil.r, scene.veil.g, scene.veil.b,
              std::clamp(scene.veil.a, 0.0f, 1.0f));
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats_.draw_calls;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneDrawer::draw(const FrameScene& scene, int width, int height) {
  // Reset before the early return, so a window without area reports zeros instead of the last
  // frame's figures.
  stats_ = {};
  // A chosen quality wins over the device's level, and a negative level gives medium.
  // lit_program() reads quality_, so it has to be set before any batch is drawn.
  quality_ = chosen_quality_.value_or(
      scene.quality_level >= 0 ? quality_for_level(scene.quality_level) : Quality::medium);
  const QualitySettings settings = settings_of(quality_);
  if (width <= 0 || height <= 0) {
    return;
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // The NO form gives depths of -1 to 1, as GL expects by default, and the field of view is
  // vertical, in degrees.
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(scene.field_of_view), aspect, 0.1f, 1500.0f);
  const glm::mat4 view_projection = projection * scene.view;

  glm::mat4 light(1.0f);
  const bool shadows = scene.has_camera && settings.shadow_size > 0;
  if (scene.has_camera) {
    if (shadows) {
      light = shadow_view_projection(scene, projection);
    }
    const ViewVolume sun(light);
    // Without shadows `light` is still the identity and its volume means nothing, hence the null
    // pointer.
    build_batches(scene, settings, ViewVolume(view_projection), shadows ? &sun : nullptr);
    if (shadows) {
      draw_shadows(light, settings.shadow_size);
    }
  }

  // Multisampling forces the full size, because its resolve cannot scale. At 0.55 a 1920 by 1080
  // window gets a 1056 by 594 scene, and the floor of 1 keeps a tiny window from rounding to 0.
  const float scale = settings.samples > 0 ? 1.0f : std::clamp(settings.render_scale, 0.25f, 1.0f);
  const int scene_width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
  const int scene_height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  // Must follow the shadow pass, which leaves its own framebuffer and viewport in place.
  target_.bind(scene_width, scene_height, settings.samples, width, height);
  glViewport(0, 0, scene_width, scene_height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!scene.has_camera) {
    // Without a camera only a still sky, looking at the horizon.
    draw_sky(scene,
             glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.1f, 10.0f) *
                 glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0.25f, 1), glm::vec3(0, 1, 0)),
             false);
    draw_veil(scene);
    target_.resolve();
    glViewport(0, 0, width, height);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Light space runs from -1 to 1 and texture lookups from 0 to 1. Halving applies first and the
  // shift second, so -1 becomes 0, 0.2 becomes 0.6 and 1 stays 1.
  const glm::mat4 to_texture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  LitFrame frame;
  frame.view_projection = view_projection;
  frame.shadow_matrix = to_texture * light;
  frame.eye = scene.eye;
  // The sunlight's factor runs from 0.5 at strength 0 to 2.2 at strength 1.
  frame.sun_color = to_linear(rgb(scene.sky.sun)) * (0.5f + 1.7f * scene.sky.sun_strength);
  frame.sky_top = rgb(scene.sky.top);
  frame.sky_horizon = rgb(scene.sky.horizon);
  // The fog hides nine tenths at the sky's visibility: 1 - exp(-(d k)^2).
  const float visibility = std::max(scene.sky.visibility * settings.fog_reach, 20.0f);
  // 1.5174 is the square root of ln 10, which leaves one tenth showing at that distance. With 200
  // m of visibility, fog hides 90% at 200 m and about 44% at 100 m. The floor of 20 m also rules
  // out a division by zero.
  frame.fog_density = 1.5174f / visibility;
  frame.time = scene.time;
  frame.detail = settings.detailed_surfaces ? 1 : 0;
  // Zero taps go with the unbound texture and the identity matrix used when shadows are off.
  frame.shadow_taps = shadows ? settings.shadow_taps : 0;
  frame.shadow_texel = shadows ? 1.0f / static_cast<float>(settings.shadow_size) : 0.0f;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_map_.texture() : 0);
  draw_batches(opaque_, frame);
  draw_sky(scene, view_projection, true);
  glDepthFunc(GL_LESS);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through things are still tested against the opaque depth but write none, so one does not
  // cut out another drawn after it.
  glDepthMask(GL_FALSE);
  draw_batches(blended_, frame);
  draw_specks(scene, frame);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // Keeps the map from being bound for sampling while the next frame draws into it.
  glBindTexture(GL_TEXTURE_2D, 0);
  // Drawn before the resolve, so the veil tints the scene but not what is drawn into the window
  // later.
  draw_veil(scene);
  target_.resolve();
  // Whatever is drawn next finds the window's framebuffer bound and needs its full size, which the
  // scene's viewport may fall short of.
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
}

}  // namespace render
