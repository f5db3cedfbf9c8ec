/*
 * GLSL text for three programs, each a vertex and a fragment string joined by v_ variables whose
 * names and types must agree on both sides. Models pass through world space to lighting and then
 * fog, the sky is coloured by ray direction, and the overlay maps pixels to clip space. The sky
 * needs no vertex data: gl_VertexID 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), with z equal to
 * w so that it lies on the far plane.
 */
#include "platform/video/shaders.h"

namespace rc::shaders {

// The fog distance is measured after u_model and before the projection, so u_camera has to be in
// world space.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec2 u_texture_scale;
uniform vec3 u_camera;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out float v_distance;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  gl_Position = u_view_projection * world;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv * u_texture_scale;
  v_colour = a_colour;
  v_distance = length(world.xyz - u_camera);
}
)";

// Back faces flip their normal, so both sides of a sheet are lit. u_to_light is used as given and
// must have unit length. With a fog range of (50, 200), a distance of 125 gives f = 75 / 150 =
// 0.5, half fog; the 0.001 floor avoids dividing by zero when both ends are equal. Alpha is left
// alone by light and fog.
const char* const kModelFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in float v_distance;
uniform vec4 u_colour;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_to_light;
uniform vec3 u_light_colour;
uniform vec3 u_ambient;
uniform int u_fog;
uniform vec2 u_fog_range;
uniform vec3 u_fog_colour;
out vec4 frag_colour;
void main() {
  vec4 c = u_colour * v_colour * texture(u_texture, v_uv);
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    c.rgb *= u_ambient + u_light_colour * max(dot(n, u_to_light), 0.0);
  }
  if (u_fog == 1) {
    float f = clamp((u_fog_range.y - v_distance) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
    c.rgb = mix(u_fog_colour, c.rgb, f);
  }
  frag_colour = c;
}
)";

// A triangle over the whole viewport; the fragment finds its view ray.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at both depth ends and divides by w before subtracting, which gives the
// world-space ray. Both branches yield the horizon colour at d.y = 0, so no seam shows; u_below is
// reached in full at d.y = -1/6.
const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_below;
out vec4 frag_colour;
void main() {
  vec4 near = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
  vec4 far = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 c = d.y >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(d.y, 0.0, 1.0), 0.55))
                      : mix(u_horizon, u_below, clamp(-d.y * 6.0, 0.0, 1.0));
  frag_colour = vec4(c, 1.0);
}
)";

// Screen images and text: pixels from the bottom-left corner.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_colour = a_colour;
}
)";

// Text atlases hold coverage in their red channel.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_coverage;
out vec4 frag_colour;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_coverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  frag_colour = clamp(t * v_colour, 0.0, 1.0);
}
)";

}  // namespace rc::shaders
