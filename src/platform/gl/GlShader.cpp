/*
 * Builds OpenGL programs from a vertex and a fragment source that carry no version line of their
 * own. Each stage is compiled behind the line from shaderHeader(), and a failed stage or link
 * comes back as 0 with the driver's log in `error`.
 */
#include "platform/gl/GlShader.hpp"

#include <epoxy/gl.h>

namespace boleia::gl {

const char* shaderHeader() {
  return epoxy_is_desktop_gl()
             ? "#version 330 core\n"
             : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

namespace {
GLuint compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  // The header goes in as a separate first string because the version directive has to precede the
  // shader's own text.
  const char* parts[2] = {shaderHeader(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

unsigned compileProgram(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // glDeleteShader only flags a shader that is still attached; it goes away with the program, so
  // the paths below have just the program to free.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace boleia::gl
