#pragma once
// Shader programs. The sources are written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: each gets the version line (and precision) of the context.

#include <string>

namespace boleia::gl {

// 0 with `error` set when compiling or linking fails.
unsigned compileProgram(const char* vertex, const char* fragment, std::string& error);
// The version header for shader sources on this context.
const char* shaderHeader();

}  // namespace boleia::gl
