#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Gallery.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

const glm::ivec2 kSize{540, 960};

glm::vec4 PixelAt(const Image& img, glm::vec2 screenBottomLeft) {
  int x = int(screenBottomLeft.x), y = img.Height() - 1 - int(screenBottomLeft.y);
  return glm::vec4(img.Get(x, y)) / 255.f;
}

std::string Str(glm::vec4 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

bool Near(glm::vec4 a, glm::vec4 b, float tol = 0.02f) {
  return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tol)));
}

// Slab test against an axis-aligned box.
bool RayHitsBox(const Ray& r, glm::vec3 lo, glm::vec3 hi) {
  float t0 = 0, t1 = 1e9f;
  for (int i = 0; i < 3; ++i) {
    float inv = 1.f / r.direction[i];
    float a = (lo[i] - r.origin[i]) * inv, b = (hi[i] - r.origin[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t0 <= t1;
}

struct RenderFixture : ::testing::Test {
  void SetUp() override { Screen::SetSize(kSize.x, kSize.y); }
  Camera* MakeCamera(glm::vec3 pos, glm::vec3 target) {
    SceneObject* o = e.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(pos);
    o->GetTransform().LookAt(target);
    auto* c = o->AddComponent<Camera>();
    c->clearColor = {0.2f, 0.3f, 0.4f, 1};
    c->backgroundGradient = 0;
    return c;
  }
  MeshRenderer* MakeObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                           glm::vec3 pos) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  }
  RenderSystem& Renderer() { return e.System<RenderSystem>(); }
  Image Render(Camera* cam) {
    Image img;
    std::string err;
    EXPECT_TRUE(Renderer().RenderToImage(cam, kSize, img, false, &err)) << err;
    return img;
  }
  Engine e;
};

}  // namespace

TEST_F(RenderFixture, PixelAtProjectedCentreShowsTheObjectAndItsRayHitsIt) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 3, -6}, {0, 0, 0});
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
  MakeObject("cube", Mesh::Box(glm::vec3(1)), Material::CreateUnlit(red), {1.2f, 0.5f, 0.5f});
  MakeObject("ball", Mesh::Sphere(0.6f), Material::CreateUnlit(blue), {-1.4f, 0.2f, 1.5f});
  Image img = Render(cam);

  glm::vec3 s = cam->WorldToScreenPoint({1.2f, 0.5f, 0.5f});
  EXPECT_TRUE(Near(PixelAt(img, s), red)) << Str(PixelAt(img, s));
  EXPECT_TRUE(RayHitsBox(cam->ScreenPointToRay(s), {0.7f, 0, 0}, {1.7f, 1, 1}));
  glm::vec3 b = cam->WorldToScreenPoint({-1.4f, 0.2f, 1.5f});
  EXPECT_TRUE(Near(PixelAt(img, b), blue));
  EXPECT_FALSE(RayHitsBox(cam->ScreenPointToRay(b), {0.7f, 0, 0}, {1.7f, 1, 1}));
  // Away from both: the clear colour.
  EXPECT_TRUE(Near(PixelAt(img, {20, 20}), cam->clearColor));
}

TEST_F(RenderFixture, FlashOverrideAndOutlineReachThePixels) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  auto shared = Material::CreateToon({0.2f, 0.4f, 0.9f, 1});
  shared->SetFloat("_OtlWidth", 0);
  MeshRenderer* left = MakeObject("left", Mesh::Sphere(0.5f), shared, {-1, 0, 0});
  MeshRenderer* right = MakeObject("right", Mesh::Sphere(0.5f), shared, {1, 0, 0});
  glm::vec2 pl(cam->WorldToScreenPoint({-1, 0, -0.45f})), pr(cam->WorldToScreenPoint({1, 0, -0.45f}));
  Image before = Render(cam);

  MaterialPropertyBlock block;
  block.SetFloat("_ShnIntense", 1);
  block.SetColor("_ShnColor", {1, 1, 1, 1});
  left->SetPropertyBlock(block);
  Image flashed = Render(cam);
  EXPECT_TRUE(Near(PixelAt(flashed, pl), {1, 1, 1, 1}));
  EXPECT_TRUE(Near(PixelAt(flashed, pr), PixelAt(before, pr), 0.005f));  // the other renderer is untouched

  // Outline on the right sphere's own material: a dark rim just outside its silhouette.
  Material* inst = right->GetMaterialInstance();
  inst->SetColor("_OtlColor", {0, 0, 0, 1});
  inst->SetFloat("_OtlWidth", 0.12f);
  Image outlined = Render(cam);
  glm::vec2 rim(cam->WorldToScreenPoint({1.56f, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(before, rim), cam->clearColor));
  EXPECT_TRUE(Near(PixelAt(outlined, rim), {0, 0, 0, 1}, 0.05f));
  glm::vec2 leftRim(cam->WorldToScreenPoint({-0.44f, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(outlined, leftRim), cam->clearColor));
}

// Without multisampling an image is drawn straight into its readback target, which needs a depth
// buffer of its own: else a mesh's outline hull covers the mesh.
TEST_F(RenderFixture, ImageWithoutMultisamplingKeepsDepth) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  auto mat = Material::CreateToon({0.2f, 0.4f, 0.9f, 1});
  mat->SetColor("_OtlColor", {0, 0, 0, 1});
  mat->SetFloat("_OtlWidth", 0.12f);
  MakeObject("ball", Mesh::Sphere(0.5f), mat, {0, 0, 0});
  Image img = Render(cam);
  glm::vec2 centre(cam->WorldToScreenPoint({0, 0, -0.45f})), rim(cam->WorldToScreenPoint({0.56f, 0, 0}));
  EXPECT_FALSE(Near(PixelAt(img, centre), {0, 0, 0, 1}, 0.05f)) << Str(PixelAt(img, centre));
  EXPECT_TRUE(Near(PixelAt(img, rim), {0, 0, 0, 1}, 0.05f)) << Str(PixelAt(img, rim));
}

// A reduced render scale draws the scene smaller and stretches it over the whole image; the
// interface is drawn after, at full resolution, so its edges stay one pixel sharp.
TEST_F(RenderFixture, RenderScaleShrinksTheSceneButNotTheInterface) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeObject("ball", Mesh::Sphere(0.5f), Material::CreateToon({0.9f, 0.2f, 0.2f, 1}), {0, 0, 0});
  ui::Canvas* canvas = ui::UIBuilder::CreateCanvas(e, "hud");
  canvas->referenceResolution = glm::vec2(kSize);  // one canvas unit, one pixel
  // A white square whose left edge falls on pixel column 50, left of the ball.
  ui::UIImage* square = ui::UIBuilder::CreateImage(e, "square", &canvas->GetTransform());
  square->Rect()->Place({0, 0.5f}, {100, 0}, {100, 100});
  const glm::vec4 background = cam->clearColor;
  for (int samples : {1, 4}) {
    Renderer().screenshotSamples = samples;
    Renderer().imageSceneScale = 0.5f;
    Image img;
    std::string err;
    ASSERT_TRUE(Renderer().RenderToImage(cam, kSize, img, true, &err)) << err;
    EXPECT_EQ(Renderer().LastStats().sceneSize, kSize / 2) << samples << " samples";
    glm::vec2 centre(cam->WorldToScreenPoint({0, 0, -0.45f}));
    EXPECT_GT(PixelAt(img, centre).r, 0.5f) << "the scene covers the whole image: " << Str(PixelAt(img, centre));
    EXPECT_TRUE(Near(PixelAt(img, {50, 480}), glm::vec4(1), 0.004f)) << Str(PixelAt(img, {50, 480}));
    EXPECT_TRUE(Near(PixelAt(img, {49, 480}), background, 0.004f)) << Str(PixelAt(img, {49, 480}));
  }
  Renderer().imageSceneScale = 1;
  Render(cam);
  EXPECT_EQ(Renderer().LastStats().sceneSize, kSize);
}

// A picture drawn at a quarter of its size samples its mipmaps: a fine black and white checker
// shows as an even grey, not as one of its squares (or black, with its smaller levels missing).
TEST_F(RenderFixture, MinifiedPicturesSampleTheirMipmaps) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  auto checker = std::make_shared<Image>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checker->Set(x, y, (x + y) % 2 ? glm::u8vec4(255) : glm::u8vec4(0, 0, 0, 255));
  ui::Canvas* canvas = ui::UIBuilder::CreateCanvas(e, "hud");
  canvas->referenceResolution = glm::vec2(kSize);
  ui::UIImage* picture =
      ui::UIBuilder::CreateImage(e, "picture", &canvas->GetTransform(), ui::Sprite::FromImage(checker));
  picture->Rect()->Place({0.5f, 0.5f}, {0, 0}, {16, 16});
  Image img;
  std::string err;
  ASSERT_TRUE(Renderer().RenderToImage(cam, kSize, img, true, &err)) << err;
  for (glm::vec2 p : {glm::vec2(266, 476), glm::vec2(270, 480), glm::vec2(273, 483)})
    EXPECT_TRUE(Near(PixelAt(img, p), glm::vec4(0.5f), 0.06f)) << Str(PixelAt(img, p));
}

// A label's letters are drawn once, over an outline baked around them: across an "I" the row
// runs background, outline, letter, outline, background. Glyphs added later (the label atlas
// grows) leave the letters drawn before as they were.
TEST_F(RenderFixture, LabelsShowTheirLettersInsideTheirOutline) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  const glm::vec4 white{1, 1, 1, 1}, black{0, 0, 0, 1};
  auto* label = e.CreateObject("label")->AddComponent<TextLabel3D>();
  label->text = "I";
  label->height = 1.2f;
  label->color = white;
  label->outlineColor = black;
  const int y = int(cam->WorldToScreenPoint({0, 0, 0}).y);
  // The colour runs along the row through the letter's middle: 'b'ackground, 'o'utline,
  // 'f'ill, '-' anything else (the edges between them).
  auto runs = [&](const Image& img) {
    std::string r;
    for (int x = 0; x < kSize.x; ++x) {
      glm::vec4 c = PixelAt(img, {x, y});
      char k = Near(c, cam->clearColor, 0.03f) ? 'b' : Near(c, black, 0.03f) ? 'o' : Near(c, white, 0.03f) ? 'f' : '-';
      if (k != '-' && (r.empty() || r.back() != k)) r += k;
    }
    return r;
  };
  Image first = Render(cam);
  EXPECT_EQ(runs(first), "bofob");

  // Ninety more glyphs, in a label of their own behind the camera's sight (still collected).
  auto* many = e.CreateObject("many")->AddComponent<TextLabel3D>();
  for (char c = '!'; c <= '~'; ++c) many->text += c;
  many->GetTransform().SetPosition({0, 40, 0});
  Image later = Render(cam);
  for (int x = 0; x < kSize.x; ++x)
    ASSERT_TRUE(Near(PixelAt(later, {x, y}), PixelAt(first, {x, y}), 0.004f)) << "column " << x;

  // No outline: the letter on the background alone.
  label->outlineColor.a = 0;
  EXPECT_EQ(runs(Render(cam)), "bfb");
}

TEST_F(RenderFixture, MeshesUploadOnceAndHiddenRenderersDrawNothing) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  auto mesh = Mesh::Box(glm::vec3(1));
  auto mat = Material::CreateToon({1, 1, 1, 1});
  for (int i = 0; i < 5; ++i) MakeObject("box", mesh, mat, {float(i) - 2, 0, 0});
  MeshRenderer* hidden = MakeObject("hidden", Mesh::Sphere(), mat, {0, 1, 0});
  hidden->visible = false;
  Render(cam);
  EXPECT_EQ(Renderer().LastStats().meshUploads, 1);
  EXPECT_EQ(Renderer().LastStats().meshesDrawn, 5);
  Render(cam);
  EXPECT_EQ(Renderer().LastStats().meshUploads, 0);
  mesh->Touch();
  Render(cam);
  EXPECT_EQ(Renderer().LastStats().meshUploads, 1);
}

// A draw group's parts that share a look are drawn in one call each, and the picture is the one
// they make drawn one by one: 30 parts (more than one packed draw holds) in two colours and two
// outlines (none and a wide one), one part flashing, one turned and scaled, one moving between frames.
TEST_F(RenderFixture, DrawGroupDrawsItsPartsTogetherAsTheyWouldBeDrawnAlone) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* figure = e.CreateObject("figure");
  auto red = Material::CreateToon({0.9f, 0.2f, 0.2f, 1}), blue = Material::CreateToon({0.2f, 0.3f, 0.9f, 1});
  red->SetFloat("_OtlWidth", 0);
  blue->SetFloat("_OtlWidth", 0.05f);
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = e.CreateObject("part", &figure->GetTransform());
    o->GetTransform().SetLocalPosition({float(i % 6) * 0.7f - 1.75f, float(i / 6) * 0.7f - 1.4f, 0});
    parts.push_back(o->AddComponent<MeshRenderer>(i % 3 ? Mesh::Sphere(0.3f) : Mesh::Box(glm::vec3(0.4f)), i % 2 ? red : blue));
  }
  parts[7]->GetTransform().SetLocalRotation(math::Euler(30, 45, 0));
  parts[7]->GetTransform().SetLocalScale({1.4f, 0.6f, 1});
  MaterialPropertyBlock flash;
  flash.SetFloat("_ShnIntense", 0.7f);
  parts[12]->SetPropertyBlock(flash);
  auto frames = [&] {
    std::vector<Image> out;
    parts[20]->GetTransform().SetLocalPosition({0, 0, -0.5f});
    out.push_back(Render(cam));
    parts[20]->GetTransform().SetLocalPosition({0.3f, 0.2f, -0.5f});
    out.push_back(Render(cam));
    return out;
  };
  std::vector<Image> alone = frames();
  const int aloneDraws = Renderer().LastStats().drawCalls;
  figure->AddComponent<DrawGroup>();
  std::vector<Image> together = frames();
  const RenderStats& s = Renderer().LastStats();
  EXPECT_EQ(s.meshesDrawn, 30);
  EXPECT_EQ(s.outlinesDrawn, 15);
  // Red, blue and the flashing blue part; red and blue each fill one packed draw and part of
  // another; blue again for the outlines.
  EXPECT_LT(s.drawCalls, 12);
  EXPECT_GT(aloneDraws, 44);
  for (size_t f = 0; f < alone.size(); ++f) {
    int off = 0;
    for (int y = 0; y < kSize.y; ++y)
      for (int x = 0; x < kSize.x; ++x)
        off += !Near(glm::vec4(alone[f].Get(x, y)) / 255.f, glm::vec4(together[f].Get(x, y)) / 255.f, 0.01f);
    EXPECT_LT(off, 20) << "frame " << f;  // a few edge pixels may round the other way
  }
}

// Lighting reads the normal through the part's matrix: a sphere squashed by its transform is lit
// as the same ellipsoid built into its vertices with the normals it should have (n / scale).
TEST_F(RenderFixture, ScaledPartsAreLitAsTheShapeTheyMake) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  auto mat = Material::CreateToon({0.9f, 0.6f, 0.3f, 1});
  mat->SetFloat("_OtlWidth", 0);
  const glm::vec3 scale(2.2f, 0.35f, 1.2f);
  MeshRenderer* part = MakeObject("squashed", Mesh::Sphere(1), mat, {0, 0, 0});
  part->GetTransform().SetLocalRotation(math::Euler(0, 30, 0));
  part->GetTransform().SetLocalScale(scale);
  Image scaled = Render(cam);
  auto baked = Mesh::Sphere(1);
  for (MeshVertex& v : baked->vertices) {
    v.position *= scale;
    v.normal = glm::normalize(v.normal / scale);
  }
  part->GetTransform().SetLocalScale(glm::vec3(1));
  part->mesh = baked;
  Image built = Render(cam);
  int off = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x)
      off += !Near(glm::vec4(scaled.Get(x, y)) / 255.f, glm::vec4(built.Get(x, y)) / 255.f, 0.03f);
  EXPECT_LT(off, 200);  // the toon band's edge may fall a pixel over
}

// A figure whose parts change places along the view (it turns) keeps its packed mesh: nothing is
// uploaded again.
TEST_F(RenderFixture, TurningFigureKeepsItsPackedMesh) {
  MB_REQUIRE_GL(e);
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* figure = e.CreateObject("figure");
  figure->AddComponent<DrawGroup>();
  auto mat = Material::CreateToon({0.4f, 0.8f, 0.4f, 1});
  for (int i = 0; i < 4; ++i) {
    SceneObject* o = e.CreateObject("part", &figure->GetTransform());
    o->GetTransform().SetLocalPosition({float(i) - 1.5f, 0, float(i) * 0.2f});
    o->AddComponent<MeshRenderer>(Mesh::Sphere(0.3f), mat);
  }
  Render(cam);
  ASSERT_GT(Renderer().LastStats().meshUploads, 0);
  for (float yaw : {90.f, 180.f, 270.f}) {
    figure->GetTransform().SetLocalRotation(math::Euler(0, yaw, 0));
    Render(cam);
    EXPECT_EQ(Renderer().LastStats().meshUploads, 0) << "turned " << yaw;
    EXPECT_EQ(Renderer().LastStats().meshesDrawn, 4);
  }
}

TEST_F(RenderFixture, IconHasTransparentBackgroundAndTheObjectInTheMiddle) {
  MB_REQUIRE_GL(e);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  Scene* scene = e.Scenes().ActiveScene();
  if (!scene) scene = e.Scenes().CreateScene("icons");
  SceneObject* fig = BuildGalleryFigure(e, *scene, "Figure", {5, 0, 0}, {0.9f, 0.3f, 0.2f, 1});
  MakeObject("other", Mesh::Box(glm::vec3(50)), Material::CreateUnlit({0, 1, 0, 1}), {5, 0, 30});
  Image icon;
  std::string err;
  ASSERT_TRUE(Renderer().RenderObjectIcon(*fig, {128, 128}, icon, &err)) << err;
  EXPECT_EQ(icon.Get(2, 2).a, 0);
  EXPECT_EQ(icon.Get(125, 125).a, 0);
  EXPECT_EQ(icon.Get(64, 64).a, 255);
  EXPECT_NE(glm::ivec4(icon.Get(64, 64)), glm::ivec4(0, 255, 0, 255));  // the rest of the scene is left out
}

TEST_F(RenderFixture, GalleryScreenshotHasItsExhibits) {
  MB_REQUIRE_GL(e);
  Scene* scene = e.Scenes().CreateScene("gallery");
  BuildGalleryScene(*scene);
  e.Step(1 / 30.f);
  auto dir = std::filesystem::path(MB_BINARY_DIR) / "test-output";
  std::filesystem::create_directories(dir);
  auto file = dir / "gallery.png";
  std::string err;
  ASSERT_TRUE(CaptureScreenshot(e, file, &err)) << err;
  auto img = Image::LoadPng(file, &err);
  ASSERT_TRUE(img) << err;
  ASSERT_EQ(img->Width(), kSize.x);
  ASSERT_EQ(img->Height(), kSize.y);

  std::set<uint32_t> colours;
  for (int y = 0; y < img->Height(); y += 7)
    for (int x = 0; x < img->Width(); x += 7) {
      auto c = img->Get(x, y);
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 200u);

  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](glm::vec3 world) { return PixelAt(*img, glm::vec2(cam->WorldToScreenPoint(world))); };
  glm::vec4 blueBody = at({-1.7f, 0.85f, 1.2f - 0.31f});
  EXPECT_GT(blueBody.b, blueBody.r + 0.2f) << Str(blueBody);
  // The blue figure's bar (90 % full) faces the camera: its fill shows left of its centre.
  glm::vec4 fill = at({-1.7f - 0.2f, 2.55f, 1.2f});
  EXPECT_GT(fill.g, fill.r + 0.3f) << Str(fill);
  glm::vec4 grass = at({-2.8f, 0.01f, 6.5f});
  EXPECT_GT(grass.g, grass.r) << Str(grass);
  EXPECT_GT(grass.g, grass.b);
  glm::vec4 sky = PixelAt(*img, {8, float(kSize.y) - 8});
  EXPECT_GT(sky.b, sky.r + 0.2f) << Str(sky);
  // The interface's green button sits at the bottom centre.
  glm::vec4 button = PixelAt(*img, {float(kSize.x) * 0.5f - 100, 85 * float(kSize.y) / 1920.f * 2});
  EXPECT_GT(button.g, button.r + 0.2f) << Str(button);
}

TEST(Screenshot, WithoutAWindowFailsWithAReason) {
  Engine e;
  std::string err;
  EXPECT_FALSE(CaptureScreenshot(e, "never.png", &err));
  EXPECT_NE(err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

// Where nothing is drawn the camera's gradient shows, from the clear colour at the top to its mix
// with white at the bottom; what is drawn stays in front of it.
TEST_F(RenderFixture, BackgroundGradientFillsWhatTheSceneLeavesUncovered) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->backgroundGradient = 0.5f;
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1};
  MakeObject("cube", Mesh::Box(glm::vec3(1)), Material::CreateUnlit(red), {0, 0, 0});
  Image img = Render(cam);
  const glm::vec4 top = cam->clearColor, bottom = glm::mix(cam->clearColor, glm::vec4(1), 0.5f);
  EXPECT_TRUE(Near(PixelAt(img, {20, float(kSize.y) - 2}), top, 0.03f)) << Str(PixelAt(img, {20, float(kSize.y) - 2}));
  EXPECT_TRUE(Near(PixelAt(img, {20, 1}), bottom, 0.03f)) << Str(PixelAt(img, {20, 1}));
  EXPECT_TRUE(Near(PixelAt(img, glm::vec2(kSize) * 0.5f), red)) << Str(PixelAt(img, glm::vec2(kSize) * 0.5f));
}

// A mesh with a coarse stand-in is drawn from it (its outline too) where its figure is small on
// screen: by the size of its draw group (distance and scale), or its own without a group; a group
// marked for full detail keeps the full mesh at any size.
TEST_F(RenderFixture, SmallFiguresAreDrawnFromTheirCoarseMeshes) {
  MB_REQUIRE_GL(e);
  Renderer().screenshotSamples = 1;
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  // The full mesh blue, its stand-in red: the picture tells which was drawn.
  auto full = Mesh::Sphere(0.3f, 20, 12, {0.1f, 0.2f, 0.9f, 1});
  full->coarse = Mesh::Box(glm::vec3(0.5f), {0.9f, 0.1f, 0.1f, 1});
  // One model unit spans 1/tan(30 deg) * 480 / distance pixels: ~139 at 6, ~69 at 12.
  full->coarseBelow = 100;
  auto toon = Material::CreateToon({1, 1, 1, 1});
  toon->SetFloat("_OtlWidth", 0.02f);
  SceneObject* figure = e.CreateObject("figure");
  auto* group = figure->AddComponent<DrawGroup>();
  std::vector<SceneObject*> parts;
  for (float x : {-0.5f, 0.5f}) {
    parts.push_back(e.CreateObject("part", &figure->GetTransform()));
    parts.back()->GetTransform().SetLocalPosition({x, 0, 0});
    parts.back()->AddComponent<MeshRenderer>(full, toon);
  }
  MeshRenderer* loose = MakeObject("loose", full, Material::CreateUnlit({1, 1, 1, 1}), {0, 1.2f, 0});
  struct Case {
    const char* what;
    float figureZ, figureScale, partScale, looseZ;  // partScale: the first part's own
    bool fullDetail;
    int coarse;  // renderers drawn from the stand-in
  };
  const Case cases[] = {
      {"near: full meshes", 0, 1, 1, 0, false, 0},
      {"far: the figure's parts and the loose part coarse", 6, 1, 1, 6, false, 3},
      {"the figure scaled to half: coarse by its own scale", 0, 0.5f, 1, 0, false, 2},
      {"far with a larger part: the figure decides for both", 6, 1, 1.6f, 0, false, 2},
      {"far, but held: full", 6, 1, 1, 0, true, 0},
  };
  const auto fullTris = int(full->TriangleCount()), coarseTris = int(full->coarse->TriangleCount());
  for (const Case& c : cases) {
    figure->GetTransform().SetPosition({0, 0, c.figureZ});
    figure->GetTransform().SetLocalScale(glm::vec3(c.figureScale));
    parts[0]->GetTransform().SetLocalScale(glm::vec3(c.partScale));
    loose->GetTransform().SetPosition({0, 1.2f, c.looseZ});
    group->fullDetail = c.fullDetail;
    Image img = Render(cam);
    const RenderStats& s = Renderer().LastStats();
    EXPECT_EQ(s.coarseDrawn, c.coarse) << c.what;
    // Two parts and their outlines, and the loose part without one.
    const int figureCoarse = std::min(c.coarse, 2), looseCoarse = c.coarse - figureCoarse;
    EXPECT_EQ(s.triangles, 2 * (figureCoarse * coarseTris + (2 - figureCoarse) * fullTris) +
                               (looseCoarse ? coarseTris : fullTris))
        << c.what;
    const glm::vec4 centre = PixelAt(img, glm::vec2(cam->WorldToScreenPoint(loose->GetTransform().Position())));
    EXPECT_TRUE(Near(centre, looseCoarse ? glm::vec4(0.9f, 0.1f, 0.1f, 1) : glm::vec4(0.1f, 0.2f, 0.9f, 1)))
        << c.what << " " << Str(centre);
  }
}
