// Audio: the engine the game talks to and both back ends.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
