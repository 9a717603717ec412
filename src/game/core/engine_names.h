#pragma once
// The engine types game code names, brought into the game's scope.
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

using engine::Component;
using engine::Event;
using engine::EventHandle;
using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Transform;
