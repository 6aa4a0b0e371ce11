#pragma once

#include <string>

#include "engine/actions/action.h"

namespace ozu {

// Sound keys of the sound table; a key without a row plays the empty file name.
int playButtonSound();
int playExitButtonSound();
int playTabButtonSound();
int playSound(const std::string& key, bool repeat = false);
// Background music always loops.
void playMusic(const std::string& key, bool loop = true);

// Endless attention effects: a bob of 7 points, and a slow fade to half and back.
engine::ActionPtr newIconAnimation();
engine::ActionPtr highlightAnimation();
// The level-up frame animation once over the running scene.
void playLevelUpAnimation();
void playSceneShaking(float duration, float strength);

}  // namespace ozu
