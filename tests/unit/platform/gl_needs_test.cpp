// What the drawing layer asks of the OpenGL it gets at start-up.
#include "platform/gl_needs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GlNeeds, VersionsAndExtensionsThatServeOrNot) {
  struct Case {
    const char* version;
    const char* extensions;
    const char* missing;  // a part of the phrase; "" when nothing is
  };
  for (const Case& c : {
           Case{"1.2 Mesa 22.3.6", "", ""},
           Case{"1.4 Mesa 22.3.6", "", ""},
           Case{"2.1 Mesa 22.3.6", "", ""},
           Case{"4.5 (Compatibility Profile) Mesa 22.3.6", "", ""},
           Case{"3.0 Mesa", "", ""},
           Case{"10.0", "", ""},
           // 1.1 clamps to the edge only with one of the extensions (by its
           // whole name, not a longer one that starts alike).
           Case{"1.1 Mesa", "GL_ARB_multitexture GL_EXT_texture_edge_clamp", ""},
           Case{"1.1 Mesa", "GL_SGIS_texture_edge_clamp", ""},
           Case{"1.1 Mesa", "GL_ARB_multitexture", "GL_CLAMP_TO_EDGE"},
           Case{"1.1 Mesa", "GL_EXT_texture_edge_clamp_extra", "GL_CLAMP_TO_EDGE"},
           Case{"1.1", "", "GL_CLAMP_TO_EDGE"},
           Case{"1.0 Mesa", "GL_EXT_texture_edge_clamp", "vertex arrays"},
           Case{"0.9", "", "vertex arrays"},
           Case{"", "", "version number"},
           Case{"OpenGL ES 2.0 (WebGL 1.0 (OpenGL ES 2.0 Chromium))", "", ""},
           Case{"2", "", "version number"},
       }) {
    const std::string missing = MissingGlFeatures(c.version, c.extensions);
    if (std::string(c.missing).empty())
      EXPECT_EQ(missing, "") << c.version;
    else
      EXPECT_NE(missing.find(c.missing), std::string::npos) << c.version << ": " << missing;
  }
}

}  // namespace
