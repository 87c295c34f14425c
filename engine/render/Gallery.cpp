/*
 * Populates a scene with a camera, a light, three toon figures and one sample each of the other
 * renderers, then lays an interface canvas over it. Figures are assembled from meshes and
 * materials cached in an engine system, so a second figure reuses what the first one created.
 * Because of that sharing, a look that belongs to a single figure goes through a property block or
 * a material instance. Figures are built before the effects that look them up by name, and
 * particle systems are configured before they are played and stepped forward.
 */
#include "engine/render/Gallery.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenFade.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"

namespace engine {
namespace {

struct FigureParts {
  std::shared_ptr<Mesh> body, head, eye, arm, leg, hat, belt;
  // Only the colours common to all figures are kept here; the team-coloured legs, body and hat get
  // theirs from TeamMaterial.
  std::shared_ptr<Material> skin, dark, belt_;
};

// The engine's shared meshes and materials of the gallery's figures.
struct GalleryParts final : EngineSystem {
  FigureParts parts = MakeParts();
  // Keyed by the exact four floats of the colour, so two colours that differ even slightly, or
  // only in alpha, get separate materials.
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> teams;
  static FigureParts MakeParts() {
    FigureParts f;
    f.body = Mesh::RoundedBox({0.8f, 0.8f, 0.6f}, 0.2f, 3);
    f.head = Mesh::Sphere(0.36f, 20, 14);
    f.eye = Mesh::Sphere(0.06f, 10, 6);
    f.arm = Mesh::Capsule(0.12f, 0.6f, 12);
    f.leg = Mesh::Capsule(0.14f, 0.5f, 12);
    f.hat = Mesh::Cone(0.3f, 0.4f, 16);
    f.belt = Mesh::Cylinder(0.43f, 0.12f, 20);
    f.skin = Material::CreateToon({1.0f, 0.82f, 0.66f, 1}, "Skin");
    f.dark = Material::CreateUnlit({0.08f, 0.06f, 0.1f, 1}, "Eyes");
    f.belt_ = Material::CreateToon({0.45f, 0.3f, 0.18f, 1}, "Belt");
    return f;
  }
};

FigureParts& Parts() { return Engine::Current().System<GalleryParts>().parts; }

std::shared_ptr<Material> TeamMaterial(glm::vec4 color) {
  // The lookup inserts a null pointer for a new colour, and the reference lets the next line fill
  // that same map slot. Later calls with an equal colour find it set and return the shared
  // material.
  auto& m = Engine::Current().System<GalleryParts>().teams[{color.r, color.g, color.b, color.a}];
  if (!m) m = Material::CreateToon(color, "Team");
  return m;
}

SceneObject* Part(Engine& e, Transform* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& mat, glm::vec3 pos, glm::vec3 euler = glm::vec3(0)) {
  SceneObject* o = e.CreateObject(name, parent);
  // Position and rotation are local to the parent, so a part follows its figure when the root
  // moves or turns.
  o->GetTransform().SetLocalPosition(pos);
  o->GetTransform().SetLocalRotation(math::Euler(euler));
  o->AddComponent<MeshRenderer>(mesh, mat);
  return o;
}

SceneObject* Primitive(Engine& e, Scene& s, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color,
                       glm::vec3 pos, float shadow) {
  SceneObject* o = e.CreateObjectIn(s, name);
  o->GetTransform().SetPosition(pos);
  // Unlike figure parts, each primitive gets a material of its own, named after the object.
  o->AddComponent<MeshRenderer>(std::move(mesh), Material::CreateToon(color, name));
  auto* b = o->AddComponent<BlobShadow>();
  b->radius = shadow;
  return o;
}

}  // namespace

SceneObject* BuildGalleryFigure(Engine& e, Scene& scene, const std::string& name, glm::vec3 position,
                                glm::vec4 color) {
  FigureParts& p = Parts();
  auto team = TeamMaterial(color);
  SceneObject* root = e.CreateObjectIn(scene, name);
  root->GetTransform().SetPosition(position);
  // The parts are laid out facing +Z, with the eyes at z = 0.31. This half turn points the face to
  // -Z and also flips X, so a part at local x = -0.2 ends up on the world's +X side.
  root->GetTransform().SetRotation(math::Euler(0, 180, 0));
  Transform* t = &root->GetTransform();
  Part(e, t, "LegL", p.leg, team, {-0.2f, 0.3f, 0});
  Part(e, t, "LegR", p.leg, team, {0.2f, 0.3f, 0});
  // Parts overlap so that no gaps show. The body spans y 0.45 to 1.25 and the head starts at 1.55
  // - 0.36 = 1.19. The belt's radius of 0.43 exceeds the body's half width of 0.4, which leaves it
  // visible all round.
  Part(e, t, "Body", p.body, team, {0, 0.85f, 0});
  Part(e, t, "Belt", p.belt, p.belt_, {0, 0.62f, 0});
  // Opposite angles about Z mirror the two arms.
  Part(e, t, "ArmL", p.arm, p.skin, {-0.52f, 0.9f, 0}, {0, 0, -18});
  Part(e, t, "ArmR", p.arm, p.skin, {0.52f, 0.9f, 0}, {0, 0, 18});
  Part(e, t, "Head", p.head, p.skin, {0, 1.55f, 0});
  // The eye's centre lies about 0.34 from the head's centre, so with its radius of 0.06 it reaches
  // 0.40 and stands out of the 0.36 head.
  Part(e, t, "EyeL", p.eye, p.dark, {-0.13f, 1.6f, 0.31f});
  Part(e, t, "EyeR", p.eye, p.dark, {0.13f, 1.6f, 0.31f});
  Part(e, t, "Hat", p.hat, team, {0, 1.98f, 0});
  auto* shadow = root->AddComponent<BlobShadow>();
  shadow->radius = 0.7f;
  // Taken once from the height the figure is built at; the figure's origin is at its feet.
  shadow->groundHeight = position.y;
  return root;
}

void BuildGalleryScene(Scene& scene) {
  Engine& e = Engine::Current();

  SceneObject* camObj = e.CreateObjectIn(scene, "Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 40;
  cam->clearColor = {0.45f, 0.72f, 0.95f, 1};
  camObj->GetTransform().SetPosition({0, 8.6f, -11.f});
  // Aimed after the position is set, because the view direction runs from the camera's position to
  // the target.
  camObj->GetTransform().LookAt({0, 0.6f, 1.2f});

  SceneObject* lightObj = e.CreateObjectIn(scene, "Light");
  // The light is directional, so only its rotation matters and no position is set.
  lightObj->GetTransform().SetRotation(math::Euler(50, 30, 0));
  lightObj->AddComponent<Light>();

  SceneObject* ground = e.CreateObjectIn(scene, "Ground");
  ground->AddComponent<MeshRenderer>(Mesh::RoundedBox({7, 0.4f, 13}, 0.18f, 2),
                                     Material::CreateToon({0.55f, 0.82f, 0.42f, 1}, "Grass"));
  // The slab is 0.4 thick, so a centre at y = -0.2 puts its top at y = 0, where the figures stand.
  ground->GetTransform().SetPosition({0, -0.2f, 1});
  // CreateToon starts every material with an outline of 0.025; zero removes it from the ground.
  ground->GetComponent<MeshRenderer>()->GetMaterialInstance()->SetFloat("_OtlWidth", 0);

  // Figures: blue (plain), red (hit flash through a property block), gold-outlined (instance).
  const glm::vec4 blue{0.25f, 0.5f, 0.95f, 1}, red{0.92f, 0.28f, 0.25f, 1}, green{0.3f, 0.75f, 0.4f, 1};
  struct Exhibit {
    const char* name;
    float x;
    glm::vec4 color;
    // Passed unchanged to the world bar as its fill, so 0.9 is a nearly full bar.
    float hp;
    const char* label;
  };
  const Exhibit figures[] = {{"Figure Blue", -1.7f, blue, 0.9f, "Lv 1"},
                             {"Figure Red", 0, red, 0.45f, "Lv 2"},
                             {"Figure Green", 1.7f, green, 0.2f, "Lv 3"}};
  for (const auto& f : figures) {
    SceneObject* fig = BuildGalleryFigure(e, scene, f.name, {f.x, 0, 1.2f}, f.color);
    auto* bar = fig->AddComponent<WorldBar>();
    // The hat ends at 1.98 + 0.2 = 2.18 above the feet, so the bar at 2.55 and the label at 2.95
    // stack clear of it.
    bar->offset = {0, 2.55f, 0};
    bar->fill = f.hp;
    // The exact comparison works because the table holds an unmodified copy of the same constant.
    bar->fillColor = f.color == red ? glm::vec4(0.95f, 0.3f, 0.25f, 1) : glm::vec4(0.35f, 0.9f, 0.3f, 1);
    SceneObject* lab = e.CreateObject("Level Label", &fig->GetTransform());
    auto* text = lab->AddComponent<TextLabel3D>();
    text->text = f.label;
    text->offset = {0, 2.95f, 0};
    text->height = 0.42f;
  }
  // The name must match the table above; if it is not found, the flash is skipped without an
  // error.
  if (SceneObject* red = e.FindObject("Figure Red")) {
    MaterialPropertyBlock block;
    block.SetFloat("_ShnIntense", 0.6f);
    block.SetColor("_ShnColor", glm::vec4(1));
    // A block overrides values for these renderers only. Setting the flash on the materials would
    // also light up the other figures, which share the skin, eye and belt materials.
    for (auto* r : red->GetComponentsInChildren<MeshRenderer>()) r->SetPropertyBlock(block);
  }
  if (SceneObject* green = e.FindObject("Figure Green")) {
    for (auto* r : green->GetComponentsInChildren<MeshRenderer>()) {
      // Each renderer gets its own instance before it is changed, which keeps the gold outline off
      // the shared skin and belt materials.
      Material* m = r->GetMaterialInstance();
      m->SetColor("_OtlColor", {1, 0.85f, 0.15f, 1});
      m->SetFloat("_OtlWidth", 0.06f);
    }
  }

  // Primitives along the front.
  Primitive(e, scene, "Box", Mesh::Box(glm::vec3(0.55f)), {0.95f, 0.65f, 0.2f, 1}, {-1.95f, 0.3f, -1.6f}, 0.45f);
  // The row is spaced 0.78 apart in x. Meshes are centred on their origin, so y is roughly half of
  // each shape's height to rest it on the ground.
  Primitive(e, scene, "Rounded Box", Mesh::RoundedBox(glm::vec3(0.55f), 0.15f), {0.7f, 0.4f, 0.9f, 1},
            {-1.17f, 0.3f, -1.6f}, 0.45f);
  Primitive(e, scene, "Sphere", Mesh::Sphere(0.3f), {0.95f, 0.45f, 0.6f, 1}, {-0.39f, 0.32f, -1.6f}, 0.4f);
  Primitive(e, scene, "Cylinder", Mesh::Cylinder(0.26f, 0.6f), {0.3f, 0.8f, 0.85f, 1}, {0.39f, 0.3f, -1.6f}, 0.4f);
  Primitive(e, scene, "Cone", Mesh::Cone(0.28f, 0.65f), {0.98f, 0.85f, 0.3f, 1}, {1.17f, 0.33f, -1.6f}, 0.4f);
  Primitive(e, scene, "Capsule", Mesh::Capsule(0.2f, 0.75f), {0.55f, 0.9f, 0.5f, 1}, {1.95f, 0.38f, -1.6f}, 0.35f);
  // A combined mesh: a little tree of two parts with their own colours.
  {
    // The trunk is raised by half its height to stand on y = 0, and the crown spans 0.35 to 1.15,
    // covering the trunk's top at 0.5. Merging them lets one renderer draw both.
    MeshBuilder mb;
    mb.Add(*Mesh::Cylinder(0.1f, 0.5f, 10, {0.5f, 0.33f, 0.2f, 1}), glm::vec3(0, 0.25f, 0));
    mb.Add(*Mesh::Sphere(0.4f, 14, 10, {0.3f, 0.7f, 0.3f, 1}), glm::vec3(0, 0.75f, 0));
    SceneObject* tree = e.CreateObjectIn(scene, "Tree");
    tree->GetTransform().SetPosition({2.6f, 0, 4.5f});
    // The material colour multiplies the vertex colours, so white leaves the brown and green as
    // they are.
    tree->AddComponent<MeshRenderer>(mb.Build(), Material::CreateToon(glm::vec4(1), "Tree"));
    tree->AddComponent<BlobShadow>()->radius = 0.5f;
  }

  // Polyline: a dotted path on the ground.
  {
    SceneObject* path = e.CreateObjectIn(scene, "Path");
    auto* line = path->AddComponent<LineRenderer>();
    line->width = 0.12f;
    line->color = {1, 1, 1, 0.85f};
    // The points are in world space, hence no transform on the object. The height of 0.02 keeps
    // the ribbon from coinciding with the ground's top at y = 0.
    line->positions = {{-2.6f, 0.02f, 3}, {-1.3f, 0.02f, 3.8f}, {0, 0.02f, 3}, {1.3f, 0.02f, 3.8f}, {2.0f, 0.02f, 3}};
  }

  // Particles: a soft puff (burst) and confetti (looping), already under way.
  {
    SceneObject* puff = e.CreateObjectIn(scene, "Puff");
    puff->GetTransform().SetPosition({-1.6f, 0.5f, 4.8f});
    auto* ps = puff->AddComponent<ParticleSystem>();
    ps->bursts = {{0, 24}};
    ps->startSpeed = {0.6f, 1.6f};
    ps->startSize = {0.35f, 0.7f};
    ps->lifetime = {1.5f, 2.2f};
    ps->startColorA = {1, 1, 1, 0.9f};
    ps->startColorB = {0.9f, 0.95f, 1, 0.9f};
    ps->sizeOverLifeEnd = 1.4f;
    ps->drag = 1.5f;
    ps->shape = ParticleShape::Hemisphere;
    ps->Play();
    // 0.35 is well below the shortest lifetime of 1.5, so the whole puff is still alive in the
    // first frame.
    ps->Simulate(0.35f);

    SceneObject* conf = e.CreateObjectIn(scene, "Confetti");
    conf->GetTransform().SetPosition({0.6f, 3.2f, 5});
    auto* c = conf->AddComponent<ParticleSystem>();
    c->loop = true;
    c->duration = 2;
    c->emissionRate = 40;
    c->look = ParticleLook::Square;
    c->shape = ParticleShape::Box;
    c->boxSize = {2.5f, 0.2f, 1};
    c->startSpeed = {0.2f, 0.8f};
    c->startSize = {0.14f, 0.2f};
    c->lifetime = {2.5f, 3.5f};
    c->angularSpeed = {-400, 400};
    c->gravity = {0, -1.2f, 0};
    c->sizeOverLifeEnd = 1;
    c->growIn = 0;
    c->colorOverLifeEnd = {1, 1, 1, 0.6f};
    c->startColorA = {1, 0.3f, 0.4f, 1};
    c->startColorB = {0.3f, 0.6f, 1, 1};
    c->Play();
    // Sixty steps of 1/30 advance it by 2, one full duration. The shortest lifetime is 2.5, so
    // nothing emitted so far has expired yet.
    for (int i = 0; i < 60; ++i) c->Simulate(1 / 30.f);
  }

  // A slight partial fade, as a scene change would start it.
  e.CreateObjectIn(scene, "Fade")->AddComponent<ScreenFade>()->color = {0.05f, 0.02f, 0.1f, 0.08f};

  // Interface: a title panel, a coin counter and a big button.
  {
    using namespace engine::ui;
    Canvas* canvas = UIBuilder::CreateCanvas(e, "Canvas");
    Transform* root = &canvas->GetTransform();
    PanelStyle style;
    style.radius = 36;
    style.top = {1, 0.97f, 0.9f, 1};
    style.bottom = {0.95f, 0.86f, 0.7f, 1};
    style.borderWidth = 4;
    style.borderColor = {0.45f, 0.3f, 0.2f, 1};
    style.lipHeight = 8;
    UIImage* panel = UIBuilder::CreateImage(e, "Title Panel", root, SpriteFactory::Panel(style));
    panel->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -110}, {760, 150});
    Text* title = UIBuilder::CreateText(e, "Title", &panel->GetTransform(), "GALLERY", 72,
                                        {0.4f, 0.25f, 0.15f, 1});
    // The title is a child of the panel and stretches over it, so it follows any change to the
    // panel's placement.
    title->GetComponent<RectTransform>()->Stretch();
    UIImage* coin = UIBuilder::CreateImage(e, "Coin", root, SpriteFactory::Coin(128));
    coin->GetComponent<RectTransform>()->Place({0, 1}, {110, -290}, {110, 110});
    Text* gold = UIBuilder::CreateText(e, "Gold", root, "1.25K", 60, glm::vec4(1));
    gold->outlineWidth = 4;
    gold->outlineColor = {0.2f, 0.12f, 0.05f, 1};
    gold->alignment = TextAnchor::MiddleLeft;
    // Shares the coin's anchor, y offset and height, which keeps both on one row; move them
    // together.
    gold->GetComponent<RectTransform>()->Place({0, 1}, {330, -290}, {300, 110});
    PanelStyle btn;
    btn.radius = 44;
    btn.top = {0.45f, 0.9f, 0.35f, 1};
    btn.bottom = {0.25f, 0.7f, 0.2f, 1};
    btn.lipHeight = 12;
    btn.lipColor = {0.1f, 0.4f, 0.1f, 1};
    btn.gloss = 0.4f;
    Button* play = UIBuilder::CreateButton(e, "Play Button", root, "FIGHT", SpriteFactory::Panel(btn));
    play->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 170}, {520, 170});
  }
}

}  // namespace engine
