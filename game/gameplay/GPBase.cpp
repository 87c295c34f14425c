/*
 * Pausing a mode sets the engine-wide time scale to zero.
 */
#include "game/gameplay/GPBase.h"

#include "engine/core/Time.h"

void GPBase::OnPauseGame() { engine::Time::SetTimeScale(0); }
