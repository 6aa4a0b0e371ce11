#pragma once

// Every action in one include.
#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/finite_time_action.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/actions/shake.h"
