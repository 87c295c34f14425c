#pragma once
// Tool scene "cubes": the numbered-cube test board, dragged with the mouse; A adds a cube.
namespace engine {
class Scene;
}

void BuildCubeTestScene(engine::Scene& scene);
