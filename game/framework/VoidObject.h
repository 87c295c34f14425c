#pragma once
// An empty component whose only job is to host chained step routines.
#include "game/framework/Singleton.h"

class VoidObject : public Singleton<VoidObject> {};
