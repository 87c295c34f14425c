#pragma once
// Level data of the merge modes.
#include "game/data/GLDBase.h"

class GLDMerge : public GLDBase {};
