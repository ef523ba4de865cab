/*
 * Holds the GLSL text for a frame's passes: depth from the light, the sky, instanced meshes,
 * particle quads and a flat veil. The lit fragment text has no #version line and reads PATTERN and
 * SIMPLE, so whoever compiles it must put the version first and then define both. Lighting runs in
 * linear light until tone_map() turns it into display colour; fog is mixed in after that, and the
 * sky, specks and veil are display colours from the start. Fog fades to sky_horizon, which has to
 * match the sky's own horizon for distant things to melt into it.
 */
#include "platform/render/shaders.h"

namespace render::shaders {

// Instance attributes: 2..5 model columns, 6..8 normal matrix columns,
// 9 albedo, 10 material (roughness, metalness, pattern, spare), 11 size.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec3 normal0;
layout(location = 7) in vec3 normal1;
layout(location = 8) in vec3 normal2;
layout(location = 9) in vec4 albedo;
layout(location = 10) in vec4 material;
layout(location = 11) in vec3 extent;
uniform mat4 view_projection;
uniform mat4 shadow_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_extent;
out vec4 v_albedo;
out vec4 v_material;
out vec4 v_shadow;
void main() {
  mat4 model = mat4(model0, model1, model2, model3);
  vec4 world = model * vec4(position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(normal0, normal1, normal2) * normal;
  v_local = position * extent;
  v_extent = extent;
  // Colours come in display sRGB; lighting works in linear light.
  v_albedo = vec4(pow(albedo.rgb, vec3(2.2)), albedo.a);
  v_material = material;
  v_shadow = shadow_matrix * world;
  gl_Position = view_projection * world;
}
)";

// Compiled once per pattern, with PATTERN defined: the pattern's branch is
// all the shader keeps, since a software rasteriser pays for every branch.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_extent;
in vec4 v_albedo;
in vec4 v_material;
in vec4 v_shadow;
uniform vec3 eye;
uniform vec3 sun_dir;
uniform vec3 sun_color;
uniform vec3 sky_top;
uniform vec3 sky_horizon;
uniform vec3 ground_color;
// The same colours in linear light, for the lighting.
uniform vec3 sky_light;
uniform vec3 horizon_light;
uniform vec3 ground_light;
uniform float fog_density;
uniform float time;
uniform int detail;
uniform int shadow_taps;
uniform float shadow_texel;
uniform sampler2DShadow shadow_map;
out vec4 frag;

vec3 to_linear(vec3 c) { return pow(c, vec3(2.2)); }

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),
             mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
  float sum = 0.5 * noise(p) + 0.25 * noise(p * 2.03 + 7.1);
  if (detail > 0) { sum += 0.125 * noise(p * 4.11 + 3.7); return sum / 0.875; }
  return sum / 0.75;
}
// Distance to the nearest of randomly placed points, and that point's id:
// stones, slabs and chips.
vec2 cells(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  float best = 8.0;
  float id = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 o = vec2(x, y);
      vec2 h = vec2(hash(i + o), hash(i + o + 17.0));
      vec2 d = o + h - f;
      float dist = dot(d, d);
      if (dist < best) { best = dist; id = h.x; }
    }
  }
  return vec2(sqrt(best), id);
}

struct Surface { vec3 color; float roughness; float metal; vec3 normal; float glow; };

// Lane markings along the long side of a road-shaped mesh.
float lane_marks(vec3 local, vec3 extent, vec3 world) {
  bool along_z = extent.z >= extent.x;
  float across = along_z ? local.x : local.z;
  float width = along_z ? extent.x : extent.z;
  float along = along_z ? world.z : world.x;
  if (width > 14.0 || local.y < extent.y * 0.45) return 0.0;
  float edge = step(width * 0.5 - 0.32, abs(across)) * step(abs(across), width * 0.5 - 0.17);
  float centre = step(abs(across), 0.07) * step(fract(along / 4.0), 0.5);
  return max(edge, centre);
}

// Metres a pixel spans on the surface: details finer than that fade to
// their average instead of flickering.
float pixel_size;
float fade(float per_metre) { return clamp(1.5 - pixel_size * per_metre * 2.0, 0.0, 1.0); }

Surface surface(vec3 base, int pattern, vec3 n, vec2 uv) {
  Surface s = Surface(base, v_material.x, v_material.y, n, 0.0);
  // A flat slab of ground size (a road tile some levels roll black or dark
  // grey) is ground, not a machine's metal or a tyre.
  bool ground_slab = v_extent.y < 0.25 && min(v_extent.x, v_extent.z) > 3.0;
  if (ground_slab) {
    s.metal = 0.0;
    s.roughness = max(s.roughness, 0.6);
  }
  if (pattern == 0) {  // paint
    s.color *= 0.94 + 0.06 * noise(uv * 3.0);
  } else if (pattern == 1 || pattern == 2 || pattern == 20) {  // asphalt
    float grain = mix(0.5, noise(uv * 11.0), fade(11.0));
    float patches = fbm(uv * 0.35);
    s.color *= 0.86 + 0.22 * grain + 0.18 * patches;
    float chip = step(0.97, hash(floor(uv * 16.0))) * fade(16.0);
    s.color += chip * 0.025;
    if (pattern == 2) {
      float mark = lane_marks(v_local, v_extent, v_world);
      s.color = mix(s.color, vec3(0.85, 0.85, 0.8), mark);
      s.roughness = mix(s.roughness, 0.6, mark);
    }
    if (pattern == 20) {  // worn: pale, with dark cracks
      vec2 c = cells(uv * 0.9);
      float crack = 1.0 - smoothstep(0.0, 0.05, abs(c.x - 0.55) * (0.6 + patches));
      s.color *= 1.0 - 0.55 * crack;
    }
  } else if (pattern == 3 || pattern == 4) {  // concrete: cured with joints, fresh and wet
    float mottle = fbm(uv * 1.3);
    s.color *= 0.88 + 0.2 * mottle;
    if (pattern == 3) {
      vec2 joint = abs(fract(uv / 2.0) - 0.5);
      s.color *= 1.0 - 0.25 * step(0.485, max(joint.x, joint.y));
    } else {
      s.color *= 0.86;
      s.roughness = 0.18 + 0.25 * mottle;
      s.color += 0.04 * sin(uv.x * 6.0 + mottle * 4.0);
    }
  } else if (pattern == 5 || pattern == 19) {  // wet ground, rolled base
    float m = fbm(uv * 0.8);
    float stones = mix(0.5, noise(uv * 7.0), fade(7.0));
    s.color *= 0.75 + 0.35 * m + 0.12 * stones;
    if (pattern == 5) {
      float puddle = smoothstep(0.5, 0.58, fbm(uv * 0.45 + 3.0));
      s.color *= 0.8 - 0.45 * puddle;
      s.roughness = mix(s.roughness, 0.02, puddle);
    } else {
      // Stripes of the roller's passes.
      s.color *= 0.94 + 0.06 * sin(uv.x * 3.1);
    }
  } else if (pattern == 6) {  // dirt
    float m = fbm(uv * 0.6);
    float clods = mix(0.5, noise(uv * 9.0), fade(9.0));
    s.color *= 0.7 + 0.4 * m + 0.15 * clods;
    float rut = sin(v_world.x * 3.0 + m * 2.0);
    s.color *= 0.95 + 0.05 * rut;
  } else if (pattern == 7) {  // gravel
    vec2 c = cells(uv * 9.0);
    float f = fade(9.0);
    s.color *= mix(0.92, 0.65 + 0.55 * c.y, f);
    s.color *= mix(0.93, 0.75 + 0.3 * smoothstep(0.5, 0.15, c.x), f);
  } else if (pattern == 8) {  // sand
    float ripple = sin(uv.x * 5.0 + noise(uv * 1.5) * 4.0);
    s.color *= 0.9 + 0.06 * ripple * fade(1.0) + 0.1 * mix(0.5, noise(uv * 30.0), fade(30.0));
  } else if (pattern == 9) {  // grass
    float m = fbm(uv * 0.25);
    float blades = mix(0.5, noise(uv * 35.0), fade(35.0));
    s.color *= 0.65 + 0.45 * m + 0.2 * blades;
    s.color = mix(s.color, s.color * vec3(1.15, 1.05, 0.6), smoothstep(0.6, 0.8, m));
  } else if (pattern == 10) {  // rock
    vec2 c = cells(uv * 1.4);
    float m = fbm(uv * 2.5);
    s.color *= 0.6 + 0.3 * c.y + 0.35 * m;
    s.color *= 0.8 + 0.2 * smoothstep(0.0, 0.2, c.x);
  } else if (pattern == 11) {  // water
    vec2 w = v_world.xz;
    float a = sin(w.x * 1.7 + time * 1.6) + sin(w.y * 2.3 - time * 1.3) +
              0.6 * sin((w.x + w.y) * 3.7 + time * 2.4);
    vec2 slope = vec2(cos(w.x * 1.7 + time * 1.6) * 1.7, cos(w.y * 2.3 - time * 1.3) * 2.3);
    s.normal = normalize(n + vec3(slope.x, 0.0, slope.y) * 0.05);
    s.color *= 0.9 + 0.05 * a;
  } else if (pattern == 12) {  // glass
    s.color = base * 0.5;
  } else if (pattern == 13) {  // rubber with tread
    float tread = step(0.5, fract((v_local.x + v_local.y + v_local.z) * 6.0));
    s.color *= ground_slab ? 0.9 + 0.2 * noise(uv * 11.0) : 0.8 + 0.3 * mix(0.5, tread, fade(12.0));
  } else if (pattern == 14) {  // brick
    vec2 b = uv * vec2(3.0, 6.0);
    b.x += step(1.0, mod(b.y, 2.0)) * 0.5;
    vec2 f = fract(b);
    float mortar = min(step(f.x, 0.06) + step(f.y, 0.1), 1.0);
    float near = fade(6.0);
    s.color *= 0.8 + 0.3 * mix(0.5, hash(floor(b)), near);
    s.color = mix(s.color, vec3(0.72, 0.7, 0.66), mix(0.15, mortar, near));
  } else if (pattern == 15) {  // pavement slabs
    vec2 f = abs(fract(uv / 0.6) - 0.5);
    float joint = step(0.46, max(f.x, f.y));
    float near = fade(1.7);
    s.color *= (0.9 + 0.15 * mix(0.5, hash(floor(uv / 0.6)), near)) * (1.0 - 0.3 * mix(0.08, joint, near));
  } else if (pattern == 16) {  // broken road: slabs of asphalt over earth
    vec2 c = cells(uv * 0.8);
    float gap = smoothstep(0.45, 0.5, c.x);
    vec3 earth = vec3(0.38, 0.27, 0.17) * (0.8 + 0.4 * noise(uv * 6.0));
    vec3 slab = base * (0.75 + 0.3 * c.y + 0.2 * noise(uv * 25.0));
    s.color = mix(slab, to_linear(earth), gap);
  } else if (pattern == 17) {  // lamp
    s.glow = 1.0;
  } else if (pattern == 18) {  // roof tiles
    float row = fract(uv.y * 3.0);
    s.color *= 0.75 + 0.35 * mix(0.5, row, fade(3.0));
  } else {  // cloth, skin
    s.color *= 0.95 + 0.05 * noise(uv * 8.0);
  }
  return s;
}

float sunlight(vec3 n) {
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (shadow_taps == 0 || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) {
    return 1.0;
  }
  float bias = 0.0008 + 0.002 * (1.0 - abs(dot(n, sun_dir)));
  p.z -= bias;
  if (shadow_taps == 1) return texture(shadow_map, p);
  float lit = 0.0;
  float r = shadow_taps >= 9 ? 1.0 : 0.5;
  for (float y = -r; y <= r; y += 1.0) {
    for (float x = -r; x <= r; x += 1.0) {
      lit += texture(shadow_map, p + vec3(vec2(x, y) * shadow_texel * 1.5, 0.0));
    }
  }
  return lit / (shadow_taps >= 9 ? 9.0 : 4.0);
}

vec3 tone_map(vec3 x) {
  // A filmic curve (Narkowicz's fit of ACES), then the display's sRGB.
  x *= 0.9;
  vec3 c = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return pow(c, vec3(1.0 / 2.2));
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 to_eye = normalize(eye - v_world);
  // Ground patterns follow the world, so neighbouring tiles join up.
  vec3 an = abs(n);
  vec2 uv = an.y > 0.6 ? v_world.xz : (an.x > an.z ? v_world.zy : v_world.xy);
  vec2 spread = fwidth(uv);
  pixel_size = max(spread.x, spread.y);
  // Both faces are lit: content meshes are drawn without culling.
  if (dot(n, to_eye) < 0.0) n = -n;
  const int pattern = PATTERN;
#if SIMPLE
  // The low preset: the material's colour with a faint mottle (and the
  // lane markings, which say what the road is), lit by the sun and the sky.
  vec3 flat_color = v_albedo.rgb * (1.0 + 0.08 * sin(uv.x * 0.9 + 2.0 * sin(uv.y * 0.6)));
  if (pattern == 2) {
    flat_color = mix(flat_color, vec3(0.85, 0.85, 0.8), lane_marks(v_local, v_extent, v_world));
  }
  vec3 lit = flat_color * (mix(ground_light, sky_light, n.y * 0.5 + 0.5) * 0.75 +
                           sun_color * max(dot(n, sun_dir), 0.0));
  if (pattern == 17) lit += flat_color * 2.5;
  vec3 gap = v_world - eye;
  frag = vec4(mix(tone_map(lit), sky_horizon, 1.0 - exp(-fog_density * fog_density * dot(gap, gap))),
              v_albedo.a);
  return;
#endif
  Surface s = surface(v_albedo.rgb, pattern, n, uv);
  n = s.normal;
  float rough = clamp(s.roughness, 0.03, 1.0);
  float metal = s.metal;
  vec3 diffuse_color = s.color * (1.0 - metal);
  vec3 specular_color = mix(vec3(0.04), s.color, metal);

  float ndl = max(dot(n, sun_dir), 0.0);
  float shadow = ndl > 0.0 ? sunlight(n) : 0.0;
  vec3 h = normalize(sun_dir + to_eye);
  float shininess = 2.0 / (rough * rough * rough * rough + 0.001);
  shininess = min(shininess, 2048.0);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
  float grazing = 1.0 - max(dot(n, to_eye), 0.0);
  float fresnel = grazing * grazing;
  fresnel *= fresnel * grazing;
  vec3 f = specular_color + (1.0 - specular_color) * fresnel * (1.0 - rough);

  // The ambient light of a sky above and the ground below.
  vec3 ambient = mix(ground_light, mix(horizon_light, sky_light, 0.5), n.y * 0.5 + 0.5);
  vec3 color = diffuse_color * ambient * 0.75;
  color += (diffuse_color * ndl + f * spec * ndl) * sun_color * shadow;
  // Smooth surfaces mirror the sky.
  vec3 r = reflect(-to_eye, n);
  vec3 mirrored = mix(horizon_light, sky_light, clamp(r.y * 1.5, 0.0, 1.0));
  color += mirrored * f * (1.0 - rough) * (pattern == 12 ? 1.6 : 0.8);
  color += s.color * s.glow * 2.5;

  vec3 mapped = tone_map(color);
  vec3 dist = v_world - eye;
  float fog = 1.0 - exp(-fog_density * fog_density * dot(dist, dist));
  frag = vec4(mix(mapped, sky_horizon, fog), v_albedo.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
uniform mat4 view_projection;
void main() {
  gl_Position = view_projection * mat4(model0, model1, model2, model3) * vec4(position, 1.0);
}
)";

// Writes no colour, since the rasteriser stores the depth by itself. Alpha isn't looked at, so a
// see-through mesh drawn here would cast as full a shadow as a solid one. Before comparing with
// this depth, sunlight() moves its point towards the light, by 0.0008 on a face square to the sun
// and up to 0.0028 on one edge-on, or surfaces would shade themselves in speckles. It takes one
// sample when shadow_taps is 1, a 2 by 2 grid from 2 to 8 and a 3 by 3 grid from 9 up; at 0, or
// outside the map, the point counts as lit.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Covers the screen with one triangle and no vertex attributes, just a draw of three vertices: ids
// 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), and clipping trims the overhang. Each
// corner is taken back to the world on the near and the far plane, and the difference is the view
// ray, so the eye's position isn't needed. Both points must be divided by their own w before they
// are subtracted. Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test must
// accept equal values or no sky appears.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 inverse_view_projection;
out vec3 direction;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  vec4 far_point = inverse_view_projection * vec4(corner, 1.0, 1.0);
  vec4 near_point = inverse_view_projection * vec4(corner, -1.0, 1.0);
  direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
  gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane, behind everything
}
)";

// Colours a pixel by the height of its view ray, normalised here because the interpolated ray
// varies in length. Both halves of the gradient give plain horizon at d.y = 0, so there is no
// seam. Upwards the top colour is reached at d.y = 0.6; at 0.3 the smoothstep gives 0.5 and the
// power lifts it to about 0.62. Downwards the haze is complete at -0.25. sun_dir must be a unit
// vector towards the sun: the disc begins about 2 degrees from it and is full within about 1.4. A
// sun_strength of 0 removes both disc and glow. No tone curve follows, so the uniforms are display
// colours.
const char* const kSkyFragment = R"(#version 330 core
in vec3 direction;
uniform vec3 top;
uniform vec3 horizon;
uniform vec3 haze;
uniform vec3 sun_dir;
uniform vec3 sun_color;
uniform float sun_strength;
out vec4 frag;
void main() {
  vec3 d = normalize(direction);
  // Above the horizon the gradient climbs to the top colour; below it the
  // haze of the distant ground, which the fog meets.
  float up = clamp(d.y, -1.0, 1.0);
  vec3 c = up >= 0.0 ? mix(horizon, top, pow(smoothstep(0.0, 0.6, up), 0.7))
                     : mix(horizon, haze, smoothstep(0.0, 0.25, -up));
  float toward_sun = max(dot(d, sun_dir), 0.0);
  c += sun_color * (pow(toward_sun, 10.0) * 0.18 * sun_strength);
  c = mix(c, sun_color, smoothstep(0.9994, 0.9997, toward_sun) * sun_strength);
  frag = vec4(c, 1.0);
}
)";

// Per instance: 1 head position, 2 stretch (world metres, tail to head; zero
// for a round speck), 3 size and shape, 4 colour. The quad's corners run
// -1..1; a streak or drop lies along its stretch and turns its face to the
// eye, a splash lies flat on the ground, the rest face the camera.
const char* const kSpeckVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec3 head;
layout(location = 2) in vec3 stretch;
layout(location = 3) in vec2 look;
layout(location = 4) in vec4 color;
uniform mat4 view_projection;
uniform vec3 eye;
uniform vec3 camera_right;
uniform vec3 camera_up;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_world;
flat out int v_shape;
void main() {
  float size = look.x;
  int shape = int(look.y + 0.5);
  float len = length(stretch);
  vec3 world;
  if (shape == 3) {
    world = head + vec3(corner.x, 0.0, corner.y) * (size * 0.5);
  } else if (len > 0.0001) {
    vec3 along = stretch / len;
    vec3 side = cross(along, normalize(eye - head));
    float side_len = length(side);
    side = side_len > 0.0001 ? side / side_len : camera_right;
    // Round ends: the quad reaches half a width past both ends.
    vec3 middle = head - stretch * 0.5;
    world = middle + along * (corner.y * (len + size) * 0.5) + side * (corner.x * size * 0.5);
  } else {
    world = head + (camera_right * corner.x + camera_up * corner.y) * (size * 0.5);
  }
  v_corner = corner;
  v_color = color;
  v_world = world;
  v_shape = shape;
  gl_Position = view_projection * vec4(world, 1.0);
}
)";

// Cuts the speck's shape out of its quad through alpha, with the centre at 0 and the edges at -1
// and 1. A puff halfway out by area (r2 = 0.5) has a body of 0.5, squared to 0.25, then scaled by
// 0.75 to 1 for the lumps. A splash has alpha 0.3 at its centre, 0.15 at r = 0.5 and 0 at the rim.
// Streaks need no discard, as their alpha reaches 0 at the quad's edges. Any shape number other
// than 0 to 2 draws as a splash. Colour isn't premultiplied, so blending must weigh it by source
// alpha; fog shifts the colour alone and leaves alpha as it was.
const char* const kSpeckFragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
in vec3 v_world;
flat in int v_shape;
uniform vec3 eye;
uniform vec3 sky_horizon;
uniform float fog_density;
out vec4 frag;
void main() {
  float r2 = dot(v_corner, v_corner);
  vec3 c = v_color.rgb;
  float a;
  if (v_shape == 0) {
    // A puff: dense in the middle, clear at the rim, lumpy, lit from above.
    if (r2 > 1.0) discard;
    float lumps = 0.5 + 0.5 * sin(v_corner.x * 4.0 + v_world.y * 3.0) *
                            sin(v_corner.y * 3.5 + v_world.x * 2.0);
    float body = 1.0 - r2;
    a = body * body * (0.75 + 0.25 * lumps);
    c *= 0.82 + 0.3 * (v_corner.y * 0.5 + 0.5);
  } else if (v_shape == 1) {
    // A streak: bright along its middle, fading across and at both ends.
    float across = 1.0 - v_corner.x * v_corner.x;
    a = across * (1.0 - smoothstep(0.55, 1.0, abs(v_corner.y)));
  } else if (v_shape == 2) {
    // A drop: a solid blob with a soft edge and a wet highlight.
    if (r2 > 1.0) discard;
    a = 1.0 - smoothstep(0.65, 1.0, r2);
    float shine = max(0.0, 1.0 - length(v_corner - vec2(-0.35, 0.45)) * 1.8);
    c = c * (0.75 + 0.2 * (v_corner.y * 0.5 + 0.5)) + vec3(0.25) * shine * shine;
  } else {
    // A splash: a thin ring spreading over a faint wet patch.
    float r = sqrt(r2);
    if (r > 1.0) discard;
    a = smoothstep(0.5, 0.8, r) * (1.0 - smoothstep(0.85, 1.0, r)) + 0.3 * (1.0 - r);
  }
  vec3 d = v_world - eye;
  float fog = 1.0 - exp(-fog_density * fog_density * dot(d, d));
  frag = vec4(mix(c, sky_horizon, fog), v_color.a * a);
}
)";

// The same oversized triangle as the sky's, again three vertices without attributes, though a core
// profile still wants a vertex array object bound. A single triangle touches each pixel once,
// which matters for a blended layer: whatever was covered twice would be tinted twice. Its depth
// is not on the far plane like the sky's but at z = 0, halfway through the range, so the depth
// test must be off for the veil to reach everything; with it on, nearer geometry would show
// through untinted. It has to come after whatever it should cover.
const char* const kVeilVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Gives every pixel the same colour, with alpha as the veil's strength, and leaves the mixing to
// the blend stage. With source-alpha blending, an alpha of 0.25 keeps three quarters of the
// picture, 0 changes nothing and 1 hides it; with blending off, the veil would replace the picture
// whatever its alpha. The colour passes through no tone curve or fog, so it must already be a
// display colour, like the output of the other colour shaders, and not a linear one.
const char* const kVeilFragment = R"(#version 330 core
uniform vec4 veil;
out vec4 frag;
void main() {
  frag = veil;
}
)";

}  // namespace render::shaders
