#pragma once
// Level data handed by the executor to the game mode before it initialises.
#include "engine/core/AssetRegistry.h"

class GLDBase : public engine::DataAsset {};
