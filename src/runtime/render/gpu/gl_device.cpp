#include "runtime/render/gpu/gl_device.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_opengl.h>

#include "runtime/core/log.h"
#include "runtime/render/image.h"

namespace tf {

// The GL entry points used, loaded through SDL (the program does not link a GL library: SDL has
// loaded the system's when the window was made with SDL_WINDOW_OPENGL). All are in GLES 2.0 and
// desktop GL 2.0 with framebuffer objects.
#define TF_GL_FUNCTIONS(X)                                                                                           \
  X(GetString) X(GetIntegerv) X(GetFloatv) X(GetError) X(Viewport) X(Scissor) X(Enable) X(Disable) X(ClearColor) X(Clear)         \
  X(BlendFuncSeparate) X(GenTextures) X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexSubImage2D)               \
  X(TexParameteri) X(PixelStorei) X(ActiveTexture) X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData)       \
  X(CreateShader) X(ShaderSource) X(CompileShader) X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader)               \
  X(CreateProgram) X(AttachShader) X(BindAttribLocation) X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog)       \
  X(DeleteProgram) X(UseProgram) X(GetUniformLocation) X(Uniform1i) X(Uniform4f) X(EnableVertexAttribArray) X(DisableVertexAttribArray)        \
  X(VertexAttribPointer) X(DrawElements) X(DrawArrays) X(ReadPixels) X(Finish) X(GenFramebuffers)                   \
  X(DeleteFramebuffers) X(BindFramebuffer) X(FramebufferTexture2D) X(CheckFramebufferStatus)

// Prototypes as the GL headers declare them (GL 1.1 ones as functions, later ones as pointer types).
namespace gl_types {
using GetString = const GLubyte*(APIENTRY*)(GLenum);
using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
using GetFloatv = void(APIENTRY*)(GLenum, GLfloat*);
using GetError = GLenum(APIENTRY*)();
using Viewport = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
using Scissor = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
using Enable = void(APIENTRY*)(GLenum);
using Disable = void(APIENTRY*)(GLenum);
using ClearColor = void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
using Clear = void(APIENTRY*)(GLbitfield);
using BlendFuncSeparate = PFNGLBLENDFUNCSEPARATEPROC;
using GenTextures = void(APIENTRY*)(GLsizei, GLuint*);
using DeleteTextures = void(APIENTRY*)(GLsizei, const GLuint*);
using BindTexture = void(APIENTRY*)(GLenum, GLuint);
using TexImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
using TexSubImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
using TexParameteri = void(APIENTRY*)(GLenum, GLenum, GLint);
using PixelStorei = void(APIENTRY*)(GLenum, GLint);
using ActiveTexture = PFNGLACTIVETEXTUREPROC;
using GenBuffers = PFNGLGENBUFFERSPROC;
using DeleteBuffers = PFNGLDELETEBUFFERSPROC;
using BindBuffer = PFNGLBINDBUFFERPROC;
using BufferData = PFNGLBUFFERDATAPROC;
using CreateShader = PFNGLCREATESHADERPROC;
using ShaderSource = PFNGLSHADERSOURCEPROC;
using CompileShader = PFNGLCOMPILESHADERPROC;
using GetShaderiv = PFNGLGETSHADERIVPROC;
using GetShaderInfoLog = PFNGLGETSHADERINFOLOGPROC;
using DeleteShader = PFNGLDELETESHADERPROC;
using CreateProgram = PFNGLCREATEPROGRAMPROC;
using AttachShader = PFNGLATTACHSHADERPROC;
using BindAttribLocation = PFNGLBINDATTRIBLOCATIONPROC;
using LinkProgram = PFNGLLINKPROGRAMPROC;
using GetProgramiv = PFNGLGETPROGRAMIVPROC;
using GetProgramInfoLog = PFNGLGETPROGRAMINFOLOGPROC;
using DeleteProgram = PFNGLDELETEPROGRAMPROC;
using UseProgram = PFNGLUSEPROGRAMPROC;
using GetUniformLocation = PFNGLGETUNIFORMLOCATIONPROC;
using Uniform1i = PFNGLUNIFORM1IPROC;
using Uniform4f = PFNGLUNIFORM4FPROC;
using EnableVertexAttribArray = PFNGLENABLEVERTEXATTRIBARRAYPROC;
using DisableVertexAttribArray = PFNGLDISABLEVERTEXATTRIBARRAYPROC;
using VertexAttribPointer = PFNGLVERTEXATTRIBPOINTERPROC;
using DrawElements = void(APIENTRY*)(GLenum, GLsizei, GLenum, const void*);
using DrawArrays = void(APIENTRY*)(GLenum, GLint, GLsizei);
using ReadPixels = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
using Finish = void(APIENTRY*)();
using GenFramebuffers = PFNGLGENFRAMEBUFFERSPROC;
using DeleteFramebuffers = PFNGLDELETEFRAMEBUFFERSPROC;
using BindFramebuffer = PFNGLBINDFRAMEBUFFERPROC;
using FramebufferTexture2D = PFNGLFRAMEBUFFERTEXTURE2DPROC;
using CheckFramebufferStatus = PFNGLCHECKFRAMEBUFFERSTATUSPROC;
} // namespace gl_types

struct GlFunctions {
#define TF_GL_MEMBER(name) gl_types::name name = nullptr;
  TF_GL_FUNCTIONS(TF_GL_MEMBER)
#undef TF_GL_MEMBER

  /// False (SDL_GetError names the first missing one) unless every entry point was found.
  bool Load() {
#define TF_GL_LOAD(name)                                                                      \
  name = reinterpret_cast<gl_types::name>(SDL_GL_GetProcAddress("gl" #name));               \
  if (!name) return SDL_SetError("the GL context has no gl" #name) == 0;
    TF_GL_FUNCTIONS(TF_GL_LOAD)
#undef TF_GL_LOAD
    return true;
  }
};

namespace {

constexpr int kMaxQuadsPerDraw = 16384;  // 65,536 vertices: 16-bit indices
constexpr GLuint kPosition = 0, kTexcoord = 1, kColor = 2, kSide = 3, kTexcoordEnd = 4;
// Enums of desktop GL 2 not in every GL header SDL offers.
constexpr GLenum kProgramPointSize = 0x8642, kPointSprite = 0x8861, kAliasedPointSizeRange = 0x846E;
#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

// Written once for GLSL ES 1.00, 1.20 and 1.30: the words that differ are the header's macros.
const char* kVertexShader = R"(
ATTRIBUTE vec2 position;
ATTRIBUTE vec2 texcoord;
ATTRIBUTE vec4 color;
uniform vec4 toClip;  // target pixels to clip space: scale x, y, then offset x, y
VARYING vec2 uv;
VARYING vec4 tint;
void main() {
  gl_Position = vec4(position * toClip.xy + toClip.zw, 0.0, 1.0);
  uv = texcoord;
  tint = color;
}
)";

const char* kFragmentShader = R"(
uniform sampler2D picture;
VARYING vec2 uv;
VARYING vec4 tint;
void main() { gl_FragColor = SAMPLE(picture, uv) * tint; }
)";

// GpuShape::Squares as point sprites: one vertex a square (the two GpuVertex slots read as one),
// the texture corner to corner across it. One primitive in place of a quad's two triangles: a CPU
// rasterizer (llvmpipe) sets up and bins half as much for each particle.
const char* kPointVertexShader = R"(
ATTRIBUTE vec2 position;
ATTRIBUTE vec2 texcoord;
ATTRIBUTE vec4 color;
ATTRIBUTE float side;
ATTRIBUTE vec2 texcoordEnd;
uniform vec4 toClip;
VARYING vec2 uv;
VARYING vec2 uvSpan;
VARYING vec4 tint;
void main() {
  gl_Position = vec4(position * toClip.xy + toClip.zw, 0.0, 1.0);
  gl_PointSize = side;
  uv = texcoord;
  uvSpan = texcoordEnd - texcoord;
  tint = color;
}
)";

const char* kPointFragmentShader = R"(
uniform sampler2D picture;
VARYING vec2 uv;
VARYING vec2 uvSpan;
VARYING vec4 tint;
void main() { gl_FragColor = SAMPLE(picture, uv + gl_PointCoord * uvSpan) * tint; }
)";

// BGRA bytes (ARGB words) to RGBA bytes, or back: the same swap.
void SwapRedBlue(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = pixels[i];
    pixels[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
}

bool HasExtension(const char* extensions, const char* name) {
  if (!extensions) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name))
    if ((p == extensions || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

} // namespace

void GlDevice::PrepareWindow() {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GlDevice> GlDevice::Create(SDL_Window* window, bool vsync) {
  if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
    SDL_SetError("the window was not made for GL");
    return nullptr;
  }
  std::string why;
  // Desktop GL first (asked for 2.1, which drivers answer with their newest compatible version;
  // on llvmpipe it fills about 10 % faster than its GLES), then GLES 2 (what WebGL offers too).
#ifdef __EMSCRIPTEN__
  const bool kinds[] = {true};  // WebGL: GLES only
#else
  const bool kinds[] = {false, true};
#endif
  for (bool es : kinds) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      why += std::string(why.empty() ? "" : "; ") + (es ? "GLES 2: " : "GL 2.1: ") + SDL_GetError();
      continue;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(window, context, es));
    if (device->Init()) {
#ifdef __EMSCRIPTEN__
      // The page paces the frames (its main loop runs at the display's rate): the swap interval
      // is emscripten's main-loop timing there, not ours to set.
      device->vsync_ = vsync;
#else
      device->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
      if (!vsync) SDL_GL_SetSwapInterval(0);
#endif
      return device;
    }
    why += std::string(why.empty() ? "" : "; ") + (es ? "GLES 2: " : "GL 2.1: ") + SDL_GetError();
  }
  SDL_GL_ResetAttributes();
  PrepareWindow();
  SDL_SetError("%s", why.c_str());
  return nullptr;
}

GlDevice::GlDevice(SDL_Window* window, void* context, bool es)
    : window_(window), context_(context), es_(es), gl_(std::make_unique<GlFunctions>()) {}

GlDevice::~GlDevice() {
  if (SDL_GL_MakeCurrent(window_, context_) == 0 && gl_->DeleteTextures) {
    if (pictureFbo_) gl_->DeleteFramebuffers(1, &pictureFbo_);
    for (GLuint t : {pictureTexture_, frameTexture_})
      if (t) gl_->DeleteTextures(1, &t);
    if (vertexBuffer_) gl_->DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl_->DeleteBuffers(1, &indexBuffer_);
    if (program_) gl_->DeleteProgram(program_);
    if (pointProgram_) gl_->DeleteProgram(pointProgram_);
  }
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool GlDevice::Init() {
  if (SDL_GL_MakeCurrent(window_, context_) != 0) return false;
  if (!gl_->Load()) return false;
  const char* version = reinterpret_cast<const char*>(gl_->GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER));
  const char* extensions = reinterpret_cast<const char*>(gl_->GetString(GL_EXTENSIONS));
  name_ = std::string("own GL, ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
  // GLES says "OpenGL ES 3.2 ...", desktop GL "4.5 (Compatibility Profile) ...": GLES 2 or GL 2.0
  // at least (shaders, framebuffer objects through the entry points loaded above).
  int major = 0;
  const char* number = version ? version + std::strcspn(version, "0123456789") : nullptr;
  if (number && *number) major = std::atoi(number);
  if (major < 2) return SDL_SetError("%s is too old: GLES 2 or GL 2.0 is needed", version ? version : "an unnamed GL") == 0;
  glsl130_ = !es_ && major >= 3;
  // Desktop GL takes BGRA uploads always; GLES with the extension that Mesa and most phones have.
  bgra_ = !es_ || HasExtension(extensions, "GL_EXT_texture_format_BGRA8888");
  GLint side = 0;
  gl_->GetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  if (side > 0) maxTextureSide_ = side;
  if (!MakeProgram()) return false;

  gl_->GenBuffers(1, &vertexBuffer_);
  gl_->GenBuffers(1, &indexBuffer_);
  // The quads' indices, once: quad q is vertices 4q .. 4q+3 as triangles 0-1-2 and 0-2-3.
  std::vector<uint16_t> indices(size_t(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    const uint16_t b = uint16_t(q * 4);
    const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  gl_->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The attribute pointers name the buffer, not its storage: set once, they hold through orphaning.
  gl_->EnableVertexAttribArray(kPosition);
  gl_->EnableVertexAttribArray(kTexcoord);
  gl_->EnableVertexAttribArray(kColor);
  gl_->VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, x)));
  gl_->VertexAttribPointer(kTexcoord, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, u)));
  gl_->VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, r)));

  // Squares as point sprites where the context has them: always in GLES 2; on desktop GL with
  // the sprite mode and the vertex shader's point size turned on.
  pointProgram_ = MakeProgram(kPointVertexShader, kPointFragmentShader, true);
  if (pointProgram_) {
    GLfloat range[2] = {0, 0};
    gl_->GetFloatv(kAliasedPointSizeRange, range);
    if (!es_) {
      gl_->Enable(kProgramPointSize);
      gl_->Enable(kPointSprite);
    }
    largestPoint_ = gl_->GetError() == GL_NO_ERROR && range[1] >= 2 ? range[1] : 0;
    pointToClipLocation_ = gl_->GetUniformLocation(pointProgram_, "toClip");
    gl_->UseProgram(pointProgram_);
    gl_->Uniform1i(gl_->GetUniformLocation(pointProgram_, "picture"), 0);
    gl_->UseProgram(program_);
  }
  SDL_ClearError();

  gl_->ActiveTexture(GL_TEXTURE0);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_->Disable(GL_DEPTH_TEST);
  gl_->Disable(GL_CULL_FACE);  // mirrored sprites turn their quads over
  gl_->Disable(GL_SCISSOR_TEST);
  if (GLenum e = gl_->GetError(); e != GL_NO_ERROR) return SDL_SetError("GL error 0x%x while setting up", e) == 0;
  return true;
}

GLuint GlDevice::MakeProgram(const char* vertexSource, const char* fragmentSource, bool points) {
  // GLSL ES 1.00 on GLES, where texture coordinates need full float precision where the GPU has it
  // (at medium precision a 2048-texel atlas samples the neighbouring texel along texel edges).
  // GLSL 1.30 on desktop GL 3 and later, with the varyings interpolated without perspective: the
  // picture is flat (w = 1), and llvmpipe then spares a division a pixel (about 6 % of its fill).
  // GLSL 1.20 on desktop GL 2.
  auto header = [this](GLenum kind) -> const char* {
    const bool vertex = kind == GL_VERTEX_SHADER;
    if (es_)
      return "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"
             "#define ATTRIBUTE attribute\n#define VARYING varying\n#define SAMPLE texture2D\n";
    if (glsl130_)
      return vertex ? "#version 130\n#define ATTRIBUTE in\n#define VARYING noperspective out\n"
                    : "#version 130\n#define VARYING noperspective in\n#define SAMPLE texture\n";
    return "#version 120\n#define ATTRIBUTE attribute\n#define VARYING varying\n#define SAMPLE texture2D\n";
  };
  auto compile = [&](GLenum kind, const char* source) -> GLuint {
    GLuint shader = gl_->CreateShader(kind);
    const char* parts[2] = {header(kind), source};
    gl_->ShaderSource(shader, 2, parts, nullptr);
    gl_->CompileShader(shader);
    GLint ok = 0;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      gl_->GetShaderInfoLog(shader, sizeof log, nullptr, log);
      SDL_SetError("the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
      gl_->DeleteShader(shader);
      return 0;
    }
    return shader;
  };
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fragment) {
    if (vertex) gl_->DeleteShader(vertex);
    return 0;
  }
  GLuint program = gl_->CreateProgram();
  gl_->AttachShader(program, vertex);
  gl_->AttachShader(program, fragment);
  gl_->BindAttribLocation(program, kPosition, "position");
  gl_->BindAttribLocation(program, kTexcoord, "texcoord");
  gl_->BindAttribLocation(program, kColor, "color");
  if (points) {
    gl_->BindAttribLocation(program, kSide, "side");
    gl_->BindAttribLocation(program, kTexcoordEnd, "texcoordEnd");
  }
  gl_->LinkProgram(program);
  gl_->DeleteShader(vertex);
  gl_->DeleteShader(fragment);
  GLint ok = 0;
  gl_->GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl_->GetProgramInfoLog(program, sizeof log, nullptr, log);
    gl_->DeleteProgram(program);
    SDL_SetError("the shaders do not link: %s", log);
    return 0;
  }
  return program;
}

bool GlDevice::MakeProgram() {
  program_ = MakeProgram(kVertexShader, kFragmentShader, false);
  if (!program_) return false;
  gl_->UseProgram(program_);
  gl_->Uniform1i(gl_->GetUniformLocation(program_, "picture"), 0);
  toClipLocation_ = gl_->GetUniformLocation(program_, "toClip");
  return true;
}

uint32_t GlDevice::MakeTexture(int width, int height, int filter, bool renderable) {
  if (width <= 0 || height <= 0 || width > maxTextureSide_ || height > maxTextureSide_) {
    SDL_SetError("a %dx%d texture is larger than the GL context's %d a side", width, height, maxTextureSide_);
    return 0;
  }
  GLuint texture = 0;
  gl_->GenTextures(1, &texture);
  BindTexture(texture);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A render target as RGBA, which every GL draws into; pictures as the BGRA bytes they are.
  const bool bgra = bgra_ && !renderable;
  const GLint internal = bgra ? (es_ ? GLint(GL_BGRA_EXT) : GLint(GL_RGBA8)) : (es_ ? GLint(GL_RGBA) : GLint(GL_RGBA8));
  gl_->TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (GLenum e = gl_->GetError(); e != GL_NO_ERROR) {
    gl_->DeleteTextures(1, &texture);
    boundTexture_ = 0;
    SDL_SetError("GL error 0x%x making a %dx%d texture", e, width, height);
    return 0;
  }
  return texture;
}

GpuTexture GlDevice::CreateTexture(int width, int height, GpuSampling sampling) {
  return MakeTexture(width, height, sampling == GpuSampling::Linear ? GL_LINEAR : GL_NEAREST, false);
}

bool GlDevice::UpdateTexture(GpuTexture texture, int x, int y, int width, int height, const uint32_t* pixels, int stride) {
  if (!texture || width <= 0 || height <= 0) return SDL_SetError("nothing to upload") == 0;
  // Rows packed together (GLES 2 has no row length to skip by), red and blue swapped where the
  // context takes no BGRA: in scratch memory, else the pixels as they are.
  const uint32_t* data = pixels;
  if (stride != width || !bgra_) {
    scratch_.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
      std::memcpy(scratch_.data() + size_t(row) * size_t(width), pixels + size_t(row) * size_t(stride), size_t(width) * 4);
    if (!bgra_) SwapRedBlue(scratch_.data(), scratch_.size());
    data = scratch_.data();
  }
  BindTexture(texture);
  gl_->TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, bgra_ ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, data);
  if (data == scratch_.data() && scratch_.size() > 1u << 20) std::vector<uint32_t>().swap(scratch_);  // large ones are rare
  if (GLenum e = gl_->GetError(); e != GL_NO_ERROR) return SDL_SetError("GL error 0x%x uploading %dx%d pixels", e, width, height) == 0;
  return true;
}

void GlDevice::DestroyTexture(GpuTexture texture) {
  if (!texture) return;
  GLuint t = texture;
  gl_->DeleteTextures(1, &t);
  if (boundTexture_ == texture) boundTexture_ = 0;
}

void GlDevice::BindFramebuffer(uint32_t fbo) {
  if (fbo == boundFbo_) return;
  gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo);
  boundFbo_ = fbo;
}

void GlDevice::BindTexture(uint32_t texture) {
  if (texture == boundTexture_) return;
  gl_->BindTexture(GL_TEXTURE_2D, texture);
  boundTexture_ = texture;
}

void GlDevice::SetViewport(int x, int y, int width, int height) {
  if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == width && viewport_[3] == height) return;
  gl_->Viewport(x, y, width, height);
  // Pixels x right, y down from the target's top-left to clip space.
  // Both programs learn it (a uniform belongs to its program), the one in use last.
  const GLfloat sx = 2.0f / float(width), sy = -2.0f / float(height);
  if (pointProgram_) {
    gl_->UseProgram(drawingPoints_ ? program_ : pointProgram_);
    gl_->Uniform4f(drawingPoints_ ? toClipLocation_ : pointToClipLocation_, sx, sy, -1.0f, 1.0f);
    gl_->UseProgram(drawingPoints_ ? pointProgram_ : program_);
  }
  gl_->Uniform4f(drawingPoints_ ? pointToClipLocation_ : toClipLocation_, sx, sy, -1.0f, 1.0f);
  viewport_[0] = x, viewport_[1] = y, viewport_[2] = width, viewport_[3] = height;
}

void GlDevice::SetBlend(GpuBlend blend) {
  if (blend_ == int(blend)) return;
  if (blend == GpuBlend::Copy) {
    gl_->Disable(GL_BLEND);
  } else {
    if (blend_ < 0 || blend_ == int(GpuBlend::Copy)) gl_->Enable(GL_BLEND);
    switch (blend) {
    case GpuBlend::Premultiplied: gl_->BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case GpuBlend::StraightOver: gl_->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case GpuBlend::StraightAdd: gl_->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case GpuBlend::Copy: break;
    }
  }
  blend_ = int(blend);
}

bool GlDevice::TargetWindow(const GpuArea& area) {
  int w = 0, h = 0;
  OutputSize(w, h);
  BindFramebuffer(0);
  SetViewport(area.x, h - area.y - area.height, area.width, area.height);
  area_ = area;
  intoWindow_ = true;
  return true;
}

bool GlDevice::TargetPicture(int width, int height) {
  intoWindow_ = false;
  if (!pictureFbo_ || width != pictureWidth_ || height != pictureHeight_) {
    BindFramebuffer(0);
    if (pictureFbo_) gl_->DeleteFramebuffers(1, &pictureFbo_);
    if (pictureTexture_) DestroyTexture(pictureTexture_);
    pictureFbo_ = pictureTexture_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
    pictureTexture_ = MakeTexture(width, height, GL_LINEAR, true);  // linear: shown larger than it is
    if (!pictureTexture_) return false;
    gl_->GenFramebuffers(1, &pictureFbo_);
    BindFramebuffer(pictureFbo_);
    gl_->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture_, 0);
    if (GLenum status = gl_->CheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
      BindFramebuffer(0);
      gl_->DeleteFramebuffers(1, &pictureFbo_);
      DestroyTexture(pictureTexture_);
      pictureFbo_ = pictureTexture_ = 0;
      return SDL_SetError("the picture texture cannot be drawn into (framebuffer status 0x%x)", status) == 0;
    }
    pictureWidth_ = width, pictureHeight_ = height;
  }
  BindFramebuffer(pictureFbo_);
  SetViewport(0, 0, width, height);
  return true;
}

void GlDevice::Clear(uint32_t argb) {
  const float r = float(argb >> 16 & 255) / 255.0f, g = float(argb >> 8 & 255) / 255.0f, b = float(argb & 255) / 255.0f;
  int w = 0, h = 0;
  OutputSize(w, h);
  const bool bars = intoWindow_ && (area_.x != 0 || area_.y != 0 || area_.width != w || area_.height != h);
  if (bars) {
    gl_->ClearColor(0, 0, 0, 1);
    gl_->Clear(GL_COLOR_BUFFER_BIT);
    gl_->Enable(GL_SCISSOR_TEST);
    gl_->Scissor(area_.x, h - area_.y - area_.height, area_.width, area_.height);
  }
  gl_->ClearColor(r, g, b, 1);
  gl_->Clear(GL_COLOR_BUFFER_BIT);
  if (bars) gl_->Disable(GL_SCISSOR_TEST);
}

void GlDevice::UseShape(bool points) {
  if (points == drawingPoints_) return;
  // A square is two GpuVertex slots read as one vertex of five attributes; the others, one each.
  const GLsizei stride = GLsizei(sizeof(GpuVertex) * (points ? 2 : 1));
  gl_->UseProgram(points ? pointProgram_ : program_);
  gl_->VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
  gl_->VertexAttribPointer(kTexcoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
  gl_->VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
  if (points) {
    gl_->EnableVertexAttribArray(kSide);
    gl_->EnableVertexAttribArray(kTexcoordEnd);
    gl_->VertexAttribPointer(kSide, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(GpuVertex) + offsetof(GpuVertex, x)));
    gl_->VertexAttribPointer(kTexcoordEnd, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(GpuVertex) + offsetof(GpuVertex, u)));
  } else {
    gl_->DisableVertexAttribArray(kSide);
    gl_->DisableVertexAttribArray(kTexcoordEnd);
  }
  drawingPoints_ = points;
}

void GlDevice::Draw(GpuTexture texture, GpuBlend blend, GpuShape shape, const GpuVertex* vertices, int count) {
  if (!texture || count <= 0) return;
  BindTexture(texture);
  SetBlend(blend);
  UseShape(shape == GpuShape::Squares);
  if (shape == GpuShape::Squares) {
    gl_->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(GpuVertex)), vertices, GL_STREAM_DRAW);
    gl_->DrawArrays(GL_POINTS, 0, count / 2);
    return;
  }
  if (shape == GpuShape::Triangles) {
    gl_->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(GpuVertex)), vertices, GL_STREAM_DRAW);
    gl_->DrawArrays(GL_TRIANGLES, 0, count - count % 3);
    return;
  }
  for (int first = 0; first + 3 < count; first += kMaxQuadsPerDraw * 4) {
    const int quads = std::min(kMaxQuadsPerDraw, (count - first) / 4);
    // A fresh store each time (orphaning): the driver need not wait for draws still reading the last.
    gl_->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(quads) * 4 * sizeof(GpuVertex)), vertices + first, GL_STREAM_DRAW);
    gl_->DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
  }
}

bool GlDevice::Read(int x, int y, int width, int height, Image& into) {
  if (into.width != width || into.height != height) into = Image(width, height);
  // RGBA bytes, rows bottom up (what every GL reads): turned into the picture format.
  gl_->ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
  if (GLenum e = gl_->GetError(); e != GL_NO_ERROR) return SDL_SetError("GL error 0x%x reading pixels", e) == 0;
  for (int row = 0; row < height / 2; ++row)
    std::swap_ranges(into.Row(row), into.Row(row) + width, into.Row(height - 1 - row));
  SwapRedBlue(into.pixels.data(), into.pixels.size());
  return true;
}

bool GlDevice::ReadPixels(int width, int height, Image& into) {
  if (intoWindow_) {
    int w = 0, h = 0;
    OutputSize(w, h);
    return Read(area_.x, h - area_.y - height, width, height, into);
  }
  if (!pictureFbo_) return SDL_SetError("no picture to read") == 0;
  const uint32_t before = boundFbo_;
  BindFramebuffer(pictureFbo_);
  bool ok = Read(0, 0, width, height, into);
  BindFramebuffer(before);
  return ok;
}

void GlDevice::Finish() { gl_->Finish(); }

void GlDevice::Present() { SDL_GL_SwapWindow(window_); }

void GlDevice::ClearWindowBlack() {
  int w = 0, h = 0;
  OutputSize(w, h);
  BindFramebuffer(0);
  gl_->ClearColor(0, 0, 0, 1);
  gl_->Clear(GL_COLOR_BUFFER_BIT);
  intoWindow_ = false;
}

void GlDevice::DrawWindowQuad(uint32_t texture, const GpuArea& area, bool flipped) {
  int w = 0, h = 0;
  OutputSize(w, h);
  SetViewport(area.x, h - area.y - area.height, area.width, area.height);
  const float x1 = float(area.width), y1 = float(area.height);
  // A picture drawn into a texture has its top row at v = 1 (GL's rows go up); one uploaded, at 0.
  const float top = flipped ? 1.0f : 0.0f, bottom = flipped ? 0.0f : 1.0f;
  const GpuVertex quad[4] = {{0, 0, 0, top, 255, 255, 255, 255},
                             {x1, 0, 1, top, 255, 255, 255, 255},
                             {x1, y1, 1, bottom, 255, 255, 255, 255},
                             {0, y1, 0, bottom, 255, 255, 255, 255}};
  Draw(texture, GpuBlend::Copy, GpuShape::Quads, quad, 4);
}

void GlDevice::PresentPicture(const GpuArea& area) {
  ClearWindowBlack();
  if (pictureTexture_) DrawWindowQuad(pictureTexture_, area, true);
  SDL_GL_SwapWindow(window_);
}

void GlDevice::PresentImage(const Image& frame, const GpuArea& area) {
  ClearWindowBlack();
  if (frame.width > 0 && frame.height > 0) {
    if (!frameTexture_ || frameWidth_ != frame.width || frameHeight_ != frame.height) {
      if (frameTexture_) DestroyTexture(frameTexture_);
      frameTexture_ = MakeTexture(frame.width, frame.height, GL_LINEAR, false);
      frameWidth_ = frameTexture_ ? frame.width : 0;
      frameHeight_ = frameTexture_ ? frame.height : 0;
    }
    if (frameTexture_ && UpdateTexture(frameTexture_, 0, 0, frame.width, frame.height, frame.pixels.data(), frame.width))
      DrawWindowQuad(frameTexture_, area, false);
  }
  SDL_GL_SwapWindow(window_);
}

bool GlDevice::ReadWindow(Image& into) {
  int w = 0, h = 0;
  OutputSize(w, h);
  const uint32_t before = boundFbo_;
  BindFramebuffer(0);
  bool ok = Read(0, 0, w, h, into);
  BindFramebuffer(before);
  return ok;
}

void GlDevice::OutputSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

} // namespace tf
