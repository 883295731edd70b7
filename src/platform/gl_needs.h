#pragma once

#include <string>
#include <string_view>

// What the drawing layer needs of OpenGL: the fixed pipeline of OpenGL 1.x,
// vertex arrays, copying the frame into a texture, and textures clamped to
// their edges (OpenGL 1.2, or 1.1 with an edge-clamp extension; any OpenGL
// ES under the browser's emulation of the fixed pipeline). Textures
// are padded to power-of-two sides, so nothing else is asked for.

// What an OpenGL with this version string (GL_VERSION, e.g. "1.4 Mesa
// 22.3.6") and extension list (GL_EXTENSIONS) lacks of that, as a phrase
// naming it ("textures clamped to their edges (...)"); "" when it has all.
std::string MissingGlFeatures(std::string_view version, std::string_view extensions);
