#pragma once

#include <vector>

#include "app/model/model_factories.h"
#include "app/ui/window_class_registry.h"

namespace ozu {

// What the parts of the client register at start-up. A feature adds its classes here through its
// registration function; the context keeps one Features and grows no member per feature.
struct Features {
    // Window classes by the class name of their window-table rows.
    WindowClassRegistry windows;
    // Model classes by model kind; the model registry makes them on first use.
    ModelFactories models;
};

using FeatureRegistration = void (*)(Features&);

// The registration functions, in the order they run. Each lives in its folder's register.cpp.
const std::vector<FeatureRegistration>& featureRegistrations();

// Runs every registration function in order.
void registerFeatures(Features& features);

// The dialogs that read models: the award pop-up.
void registerDialogs(Features& features);
// The login and main scenes' windows, and the stand-ins of the windows they open.
void registerScenes(Features& features);
// The battle scenes' result windows.
void registerBattle(Features& features);
// The city (src/app/city/register.cpp).
void registerCity(Features& features);
// The campaign map and the stage detail (src/app/campaign/register.cpp).
void registerCampaign(Features& features);
// Team selection (src/app/team/register.cpp).
void registerTeam(Features& features);
// The player's own screens (src/app/player/register.cpp).
void registerPlayer(Features& features);
// The VIP window and the golden hand (src/app/shop/register.cpp).
void registerShop(Features& features);
// The forced guide's overlay, the opening crawl and the story player (src/app/guide/register.cpp).
void registerGuide(Features& features);
// The hero roster and the hero detail window (src/app/heroes/register.cpp).
void registerHeroes(Features& features);
// The daily trials, their cards, open dates and awards (src/app/practice/register.cpp).
void registerPractice(Features& features);
void registerMarch(Features& features);
// The summon screen, its results and the hero reveal (src/app/summon/register.cpp).
void registerSummon(Features& features);
// Enchanting, its hero chooser and the quarantine room (src/app/enchant/register.cpp).
void registerEnchant(Features& features);
void registerScavenger(Features& features);
void registerCharge(Features& features);
// The arena: its model, screen, dialogs, rules and fight records (src/app/arena/register.cpp).
void registerArena(Features& features);
// The guild model, founding and joining, the guild home and its activity tip (src/app/guild/register.cpp).
void registerGuild(Features& features);

}  // namespace ozu
