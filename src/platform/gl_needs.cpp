/*
 * Judges a context from its two strings alone, without calling OpenGL. The version is read first;
 * the extension list matters only for 1.1, as later versions pass on their number.
 */
#include "platform/gl_needs.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Compares whole space-separated words, so a longer name that merely contains `name` does not
// match. After the last word find gives npos, which min cuts to the list's size.
bool HasExtension(std::string_view list, std::string_view name) {
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (list.substr(at, end - at) == name) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

std::string MissingGlFeatures(std::string_view version, std::string_view extensions) {
  // Every OpenGL ES clamps to the edge, and a browser's emulates the rest.
  if (version.starts_with("OpenGL ES")) return "";
  int major = 0, minor = 0;
  const char* const end = version.data() + version.size();
  const auto [dot, major_error] = std::from_chars(version.data(), end, major);
  // Parsing stops at the first non-digit, so "1.4 Mesa" gives 1 and 4.
  const bool readable = major_error == std::errc() && dot < end && *dot == '.' &&
                        std::from_chars(dot + 1, end, minor).ec == std::errc();
  if (!readable) return "a version number the game can read";
  if (major > 1 || (major == 1 && minor >= 2)) return "";
  if (major < 1 || (major == 1 && minor < 1))
    return "vertex arrays and copies of the frame into a texture (OpenGL 1.1)";
  // OpenGL 1.1 clamps to the edge with one of two extensions.
  if (HasExtension(extensions, "GL_EXT_texture_edge_clamp") ||
      HasExtension(extensions, "GL_SGIS_texture_edge_clamp"))
    return "";
  return "textures clamped to their edges (GL_CLAMP_TO_EDGE: OpenGL 1.2, or 1.1 with "
         "GL_EXT_texture_edge_clamp)";
}
