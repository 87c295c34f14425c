#include "game/ui/ScreenSettings.h"

#include "engine/core/Screen.h"

void TargetFPS::OnCreate() { engine::Screen::SetTargetFrameRate(fps); }

// The player watches fights without touching the screen.
void NeverSleep::OnStart() { engine::Screen::SetSleepTimeout(-1); }
