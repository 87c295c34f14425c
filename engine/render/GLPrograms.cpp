// Programs, the renderer's fixed buffers and the warm-up of shader variants.
#include <algorithm>
#include <cmath>

#include "engine/render/GLRendererImpl.h"

namespace engine {

// Needs a current GL context. Stops at the first program that fails to link and returns false; the
// buffers and the white texture are made only once all programs exist.
bool GLRenderer::Impl::Init(const std::filesystem::path& programCache, std::string* error) {
  // Without a folder `programs` stays null, and every link below is given a null cache.
  if (!programCache.empty()) programs = std::make_unique<ProgramCache>(programCache);
  ProgramCache* cache = programs.get();
  if (!toon.Link("#define LIT\n", kToonFS, error, cache) || !unlit.Link("", kUnlitFS, error, cache) ||
      !outline.Link("#define OUTLINE\n", kOutlineFS, error, cache))
    return false;
  spriteProg = Link(kSpriteVS, kSpriteFS, error, nullptr, nullptr, cache);
  // A failed link yields 0 and skips the ones after it, so testing fullProg alone covers all three
  // programs.
  uiProg = spriteProg ? Link(kUIVS, kUIFS, error, nullptr, nullptr, cache) : 0;
  fullProg = uiProg ? Link(kFullVS, kFullFS, error, nullptr, nullptr, cache) : 0;
  if (!fullProg) return false;
  sViewProj = glGetUniformLocation(spriteProg, "uViewProj");
  sTex = glGetUniformLocation(spriteProg, "uTex");
  uiScreen = glGetUniformLocation(uiProg, "uScreen");
  uiTex = glGetUniformLocation(uiProg, "uTex");
  fTop = glGetUniformLocation(fullProg, "uTop");
  fBottom = glGetUniformLocation(fullProg, "uBottom");

  glGenVertexArrays(1, &spriteVao);
  glGenBuffers(1, &spriteVbo);
  // The vertex array records each attribute together with the buffer bound at that moment, so the
  // buffer has to be bound before the pointers are set.
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  auto stride = GLsizei(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, uv));
  glEnableVertexAttribArray(2);
  // Normalized bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(SpriteVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, param));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(SpriteVertex, outline));

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  // The element buffer binding is stored in the bound vertex array, so this has to come after
  // uiVao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  stride = GLsizei(sizeof(ui::UIVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, color));
  // Holds no attributes. The full-screen draws read no vertex buffer, but a core profile still
  // wants a vertex array bound.
  glGenVertexArrays(1, &emptyVao);
  // Unbinding keeps later element buffer bindings from changing one of the arrays set up here.
  glBindVertexArray(0);

  glGenTextures(1, &whiteTex);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling();
  // Catches an error raised by any of the calls above, since GL keeps the flag until it is read.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(err) + " while preparing the renderer";
    return false;
  }
  return true;
}

// Draws one tiny batch per call with the programs and states of the real passes, so the driver can
// prepare them before they are first needed. Render calls it before clearing the target, which
// wipes the pixels it leaves.
void GLRenderer::Impl::WarmUpStep() {
  const glm::mat4 identity(1);
  // A triangle in the lower left corner, in clip coordinates: each leg is 0.01 of a range of 2, or
  // 5 pixels on a 1000 pixel side. Its clockwise order makes it front-facing under the GL_CW that
  // Render sets.
  const glm::vec3 corner[3] = {{-1, -1, 0.5f}, {-1, -0.99f, 0.5f}, {-0.99f, -1, 0.5f}};
  // Built on the first call and reused by later steps. The uploads below rely on MakeMeshArrays
  // leaving both buffers bound.
  if (!warmVao) {
    MakeMeshArrays(warmVao, warmVbo, warmIbo);
    GpuVertex tri[3];
    for (int i = 0; i < 3; ++i) tri[i] = {corner[i], {0, 0, -1}, glm::vec4(1), {0, 0, -1}};
    const uint32_t idx[3] = {0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
  }
  auto mesh = [&](const MeshProgram& p) {
    glUseProgram(p.id);
    // Identity matrices pass the corners through unchanged. They overwrite uViewProj, so
    // SetViewUniforms has to run after this and before the real meshes.
    const glm::mat4x3 model(identity);
    glUniformMatrix4x3fv(p.uModel, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &identity[0][0]);
    glBindVertexArray(warmVao);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  };
  auto full = [&] {
    glUseProgram(fullProg);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  // The states below are those the passes set (DrawMeshes, DrawBackground, DrawSprites, ...).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  // The step advances on every call, spreading the work over several frames; past the last case
  // nothing is drawn.
  switch (warmStep++) {
    case 0:
      mesh(toon);
      mesh(unlit);
      break;
    case 1:
      glCullFace(GL_FRONT);
      mesh(outline);
      break;
    case 2:
      glDepthMask(GL_FALSE);
      full();  // the background, behind everything
      glEnable(GL_BLEND);
      mesh(unlit);  // transparent meshes
      break;
    case 3: {
      SpriteVertex tri[3];
      for (int i = 0; i < 3; ++i) tri[i] = {corner[i], {0, 0}, glm::u8vec4(255), {0, 1}};
      glBindVertexArray(spriteVao);
      glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
      // The new size has to be recorded with the storage, or code that trusts spriteCapacity would
      // misjudge the buffer.
      if (spriteCapacity < sizeof tri) {
        spriteCapacity = sizeof tri;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof tri, tri);
      glUseProgram(spriteProg);
      glUniformMatrix4fv(sViewProj, 1, GL_FALSE, &identity[0][0]);
      glUniform1i(sTex, 0);
      glEnable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -1);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      // The same sprite state once more without the depth test, so both variants are drawn.
      glDisable(GL_DEPTH_TEST);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glDisable(GL_POLYGON_OFFSET_FILL);
      break;
    }
    case 4: {
      ui::UIVertex tri[3];
      // Maps -1..1 to 0..1, so -0.99 becomes 0.005, to match the 1 by 1 screen size set below.
      for (int i = 0; i < 3; ++i) tri[i] = {glm::vec2(corner[i]) * 0.5f + 0.5f, {0, 0}, glm::vec4(1)};
      const uint32_t idx[3] = {0, 1, 2};
      glBindVertexArray(uiVao);
      glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
      if (uiVCapacity < sizeof tri) {
        uiVCapacity = sizeof tri;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVCapacity), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof tri, tri);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
      if (uiICapacity < sizeof idx) {
        uiICapacity = sizeof idx;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiICapacity), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof idx, idx);
      glUseProgram(uiProg);
      glUniform2f(uiScreen, 1, 1);
      glUniform1i(uiTex, 0);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
      full();  // a fade
      break;
    }
  }
  // Some steps turn depth writes off, and glClear obeys that mask: left off, the depth clear that
  // follows in Render would do nothing.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
