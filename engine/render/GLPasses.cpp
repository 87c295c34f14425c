// The mesh passes: toon and unlit meshes, outlines, the background, transparent meshes.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawGroup.h"
#include "engine/render/GLRendererImpl.h"
#include "engine/render/Light.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// After the opaque meshes: only the pixels they left uncovered are shaded.
void GLRenderer::Impl::DrawBackground(const ViewSetup& v) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The full-screen triangle winds the other way from the view's mirrored meshes: never culled.
  glDisable(GL_CULL_FACE);
  glUseProgram(fullProg);
  glm::vec4 top = v.clearColor;
  glm::vec4 bottom = glm::mix(v.clearColor, glm::vec4(1), v.backgroundGradient);
  bottom.a = top.a;
  glUniform4fv(fTop, 1, &top.x);
  glUniform4fv(fBottom, 1, &bottom.x);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats->drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GLRenderer::Impl::CountDraw() {
  if (++drawsSinceFlush < kDrawsPerFlush) return;
  glFlush();
  drawsSinceFlush = 0;
}

void GLRenderer::Impl::FlushPass() {
  glFlush();
  drawsSinceFlush = 0;
}

namespace {
// The material properties the mesh passes read, looked up once.
struct PropertyIds {
  int color = MaterialPropertyBlock::PropertyToID("_Color");
  int shade = MaterialPropertyBlock::PropertyToID("_ShadeColor");
  int rim = MaterialPropertyBlock::PropertyToID("_RimColor");
  int bands = MaterialPropertyBlock::PropertyToID("_Bands");
  int flash = MaterialPropertyBlock::PropertyToID("_ShnIntense");
  int flashColor = MaterialPropertyBlock::PropertyToID("_ShnColor");
  int outlineColor = MaterialPropertyBlock::PropertyToID("_OtlColor");
  int outlineWidth = MaterialPropertyBlock::PropertyToID("_OtlWidth");
};
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}
}  // namespace

DrawLook GLRenderer::Impl::LookOf(const DrawItem& it) {
  DrawLook k;
  k.shader = it.shader;
  if (it.shader != int(ShaderKind::Toon)) return k;
  const MeshRenderer& r = *it.renderer;
  k.shade = r.EffectiveColor(Ids().shade, glm::vec4(0.6f, 0.6f, 0.7f, 1));
  k.rim = r.EffectiveColor(Ids().rim, glm::vec4(0));
  k.flashColor = r.EffectiveColor(Ids().flashColor, glm::vec4(1));
  k.bands = r.EffectiveFloat(Ids().bands, 2);
  k.flash = std::clamp(r.EffectiveFloat(Ids().flash, 0), 0.f, 1.f);
  k.outlineWidth = r.EffectiveFloat(Ids().outlineWidth, 0);
  k.outlineColor = r.EffectiveColor(Ids().outlineColor, glm::vec4(0, 0, 0, 1));
  if (k.outlineWidth <= 0 || k.outlineColor.a <= 0) k.outlineWidth = 0, k.outlineColor = glm::vec4(0);
  return k;
}

void GLRenderer::Impl::SetLookUniforms(const MeshProgram& p, const DrawLook& k) {
  if (k.shader != int(ShaderKind::Toon)) return;
  glm::vec3 shadeLit = glm::vec3(k.shade) * ambient * 2.f;
  glm::vec4 rim = k.rim * k.rim.a;
  glUniform3fv(p.uShadeLit, 1, &shadeLit.x);
  glUniform4fv(p.uRim, 1, &rim.x);
  glUniform4fv(p.uFlashColor, 1, &k.flashColor.x);
  glUniform1f(p.uBands, k.bands);
  glUniform1f(p.uFlash, k.flash);
}

void GLRenderer::Impl::SetMaterialUniforms(const MeshProgram& p, const DrawItem& it) {
  glm::vec4 c = it.renderer->EffectiveColor(Ids().color, glm::vec4(1));
  glUniform4fv(p.uPartColors, 1, &c.x);
  SetLookUniforms(p, LookOf(it));
}

void GLRenderer::Impl::SetModel(const MeshProgram& p, const MeshRenderer& r) {
  const glm::mat4x3 m(r.ModelMatrix());
  glUniformMatrix4x3fv(p.uModel, 1, GL_FALSE, &m[0][0]);
}

// The uniforms every draw of a frame shares, on each mesh program.
void GLRenderer::Impl::SetViewUniforms(const ViewSetup& v) {
  glm::mat4 vp = v.proj * v.view;
  Light* light = Light::Main();
  glm::vec3 dir = light ? light->GetTransform().Forward() : glm::normalize(glm::vec3(0.3f, -1.f, 0.6f));
  glm::vec3 lc = light ? glm::vec3(light->color) * light->intensity : glm::vec3(1);
  glm::vec3 amb = light ? glm::vec3(light->ambient) : glm::vec3(0.45f, 0.47f, 0.55f);
  ambient = amb;
  const glm::vec3 toLight = -dir;
  for (MeshProgram* p : {&toon, &unlit, &outline}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &vp[0][0]);
    if (p != &toon) continue;
    glUniform3fv(p->uCamPos, 1, &v.position.x);
    glUniform3fv(p->uLightDir, 1, &toLight.x);
    glUniform3fv(p->uLightColor, 1, &lc.x);
  }
}

float GLRenderer::Impl::MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

bool GLRenderer::Impl::InFrustum(const glm::vec4 (&planes)[6], const glm::mat4& model, const GpuMesh& g) {
  glm::vec3 c = glm::vec3(model * glm::vec4(g.center, 1));
  float r = g.radius * MaxScale(model) + 0.1f;  // outlines reach a little further
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r * glm::length(glm::vec3(p))) return false;
  return true;
}

float GLRenderer::Impl::PixelsPerUnit(const glm::mat4& vp, const glm::mat4& proj, const glm::mat4& at,
                                      float height) {
  const float w = (vp * at[3]).w;  // the clip w of the model's origin: its depth in perspective
  if (w <= 1e-4f) return 1e9f;     // at or behind the eye: as large as it gets
  return proj[1][1] * 0.5f * height / w * MaxScale(at);
}

void GLRenderer::Impl::CollectMeshes(const ViewSetup& v, const FrameOptions& o) {
  items.clear();
  transparent.clear();
  // The view frustum's planes, to leave out meshes wholly off screen.
  const glm::mat4 vp = v.proj * v.view;
  glm::vec4 planes[6];
  for (int i = 0; i < 3; ++i) {
    glm::vec4 row(vp[0][i], vp[1][i], vp[2][i], vp[3][i]), w(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    planes[2 * i] = w + row;
    planes[2 * i + 1] = w - row;
  }
  for (MeshRenderer* r : LiveList<MeshRenderer>::Items()) {
    const Material* mat = r->DrawnMaterial();
    if (!r->visible || !r->mesh || !mat || r->mesh->indices.empty()) continue;
    if (o.onlyUnder && !UnderRoot(r->GetSceneObject(), o.onlyUnder)) continue;
    const glm::mat4& model = r->GetTransform().LocalToWorld();
    const GpuMesh& g = MeshFor(r->mesh);
    if (!InFrustum(planes, model, g)) continue;
    DrawItem it{int(mat->Shader()), mat, r->mesh.get(), r->mesh, r, 0};
    const bool small = g.radius * MaxScale(model) < kPackedRadius;
    const DrawGroup* group =
        small || r->mesh->coarse ? r->GetSceneObject().GetComponentInParent<DrawGroup>() : nullptr;
    // Large meshes (grounds, fields) are drawn alone, where their distance puts them: last.
    if (small) it.group = group;
    // A figure's parts change detail together, by the figure's own size on screen.
    if (r->mesh->coarse && !(group && group->fullDetail)) {
      const float ppu = PixelsPerUnit(vp, v.proj, group ? group->GetTransform().LocalToWorld() : model,
                                      float(stats->sceneSize.y));
      while (it.meshRef->coarse && ppu < it.meshRef->coarseBelow) it.meshRef = it.meshRef->coarse;
      if (it.meshRef != r->mesh) it.mesh = it.meshRef.get(), ++stats->coarseDrawn;
    }
    // Opaque meshes go near to far by the far side of their bounds, so the ground and the
    // board (large, behind everything) come last and shade only the pixels left uncovered.
    it.distance = glm::dot(glm::vec3(model * glm::vec4(g.center, 1)) - v.position, v.forward) +
                  g.radius * MaxScale(model);
    if (mat->Shader() == ShaderKind::Overlay) {
      it.distance = glm::dot(r->GetTransform().Position() - v.position, v.forward);
      transparent.push_back(std::move(it));
    } else {
      items.push_back(std::move(it));
    }
  }
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.renderer->InstanceId() < b.renderer->InstanceId();
  });
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  BatchItems();
}

// A group's renderers that share a look go into one batch, in drawing order, up to kMaxParts;
// the batch is drawn where its nearest part would have been.
void GLRenderer::Impl::BatchItems() {
  drawBatches.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    DrawItem& it = items[i];
    if (!it.group) continue;
    DrawLook look = LookOf(it);
    // Few batches are open at once (a figure or two per look), newest last.
    for (size_t b = drawBatches.size(); b-- > 0;) {
      DrawBatch& batch = drawBatches[b];
      if (batch.group != it.group || !(batch.look == look) || batch.items.size() >= size_t(kMaxParts)) continue;
      batch.items.push_back(int(i));
      it.batch = int(b);
      break;
    }
    if (it.batch >= 0) continue;
    it.batch = int(drawBatches.size());
    drawBatches.push_back({it.group, look, {int(i)}});
  }
  // A packed mesh is found by its parts in order: by renderer, not by distance, a turning figure
  // keeps the mesh it has (by distance it was packed again whenever two of its parts swapped
  // places, ~3 times a frame in a fight).
  for (DrawBatch& b : drawBatches)
    std::sort(b.items.begin(), b.items.end(), [&](int x, int y) {
      return items[size_t(x)].renderer->InstanceId() < items[size_t(y)].renderer->InstanceId();
    });
}

void GLRenderer::Impl::DrawBatchWith(const MeshProgram& p, DrawBatch& b, bool outlinePass) {
  const size_t n = b.items.size();
  partModels.resize(n);
  partColors.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const MeshRenderer& r = *items[size_t(b.items[k])].renderer;
    partModels[k] = glm::mat4x3(r.ModelMatrix());
    if (!outlinePass) partColors[k] = r.EffectiveColor(Ids().color, glm::vec4(1));
  }
  glUniformMatrix4x3fv(p.uModel, GLsizei(n), GL_FALSE, &partModels[0][0][0]);
  if (!outlinePass) glUniform4fv(p.uPartColors, GLsizei(n), &partColors[0].x);
  glBindVertexArray(b.mesh->vao);
  glDrawElements(GL_TRIANGLES, b.mesh->count, GL_UNSIGNED_INT, nullptr);
  CountDraw();
  ++stats->drawCalls;
  stats->triangles += b.mesh->count / 3;
}

void GLRenderer::Impl::DrawMeshes() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  for (DrawBatch& b : drawBatches) b.mesh = b.items.size() > 1 ? PackedFor(b) : nullptr;
  const MeshProgram* bound = nullptr;
  const GpuMesh* boundMesh = nullptr;
  for (DrawItem& it : items) {
    const MeshProgram& p = it.shader == int(ShaderKind::Toon) ? toon : unlit;
    if (&p != bound) glUseProgram(p.id), bound = &p;
    DrawBatch* b = it.batch >= 0 ? &drawBatches[size_t(it.batch)] : nullptr;
    if (b && b->mesh) {
      if (b->drawn) continue;
      b->drawn = true;
      SetLookUniforms(p, b->look);
      DrawBatchWith(p, *b, false);
      boundMesh = b->mesh;
      stats->meshesDrawn += int(b->items.size());
      continue;
    }
    GpuMesh& g = MeshFor(it.meshRef);
    if (&g != boundMesh) glBindVertexArray(g.vao), boundMesh = &g;
    SetMaterialUniforms(p, it);
    SetModel(p, *it.renderer);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    CountDraw();
    ++stats->drawCalls;
    ++stats->meshesDrawn;
    stats->triangles += g.count / 3;
  }
  FlushPass();
  // Outlines: the back faces of a hull pushed out along the smoothed normals.
  glCullFace(GL_FRONT);
  glUseProgram(outline.id);
  boundMesh = nullptr;
  for (DrawBatch& b : drawBatches) b.drawn = false;
  for (const DrawItem& it : items) {
    if (it.shader != int(ShaderKind::Toon)) continue;
    DrawBatch* b = it.batch >= 0 ? &drawBatches[size_t(it.batch)] : nullptr;
    if (b && b->mesh && b->drawn) continue;
    const DrawLook look = b ? b->look : LookOf(it);
    if (look.outlineWidth <= 0) continue;
    glUniform4fv(outline.uColor, 1, &look.outlineColor.x);
    glUniform1f(outline.uOutline, look.outlineWidth);
    if (b && b->mesh) {
      b->drawn = true;
      DrawBatchWith(outline, *b, true);
      boundMesh = b->mesh;
      stats->outlinesDrawn += int(b->items.size());
      continue;
    }
    GpuMesh& g = MeshFor(it.meshRef);
    if (&g != boundMesh) glBindVertexArray(g.vao), boundMesh = &g;
    SetModel(outline, *it.renderer);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    CountDraw();
    ++stats->drawCalls;
    ++stats->outlinesDrawn;
    stats->triangles += g.count / 3;
  }
  glCullFace(GL_BACK);
}

void GLRenderer::Impl::DrawTransparentMeshes() {
  if (transparent.empty()) return;
  glUseProgram(unlit.id);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const DrawItem& it : transparent) {
    GpuMesh& g = MeshFor(it.meshRef);
    glBindVertexArray(g.vao);
    SetMaterialUniforms(unlit, it);
    SetModel(unlit, *it.renderer);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++stats->drawCalls;
    stats->triangles += g.count / 3;
  }
  glDepthMask(GL_TRUE);
}

}  // namespace engine
