/*
 * Checks the readers that map keys to sound, atlas, font and map-effect files, using small tables
 * written out in each test. The four differ in how they treat repeated keys: the sound reader lets
 * the later row win, while the map-effect reader gathers all rows of a map into parallel lists.
 * They also differ on an absent key, which gives an empty string, a record without values or a
 * null pointer.
 */
#include <gtest/gtest.h>

#include "app/tables/atlas_table.h"
#include "app/tables/bmfont_table.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/tables/sound_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

TEST(SoundTable, LaterRowOfAKeyWins) {
    FixtureTables tables;
    // The key battle_bg_music_2 appears in the first and third rows with different files, and a
    // lookup must give the third row's file.
    tables.add("sound", {"key", "sound", "desc"},
               {{"battle_bg_music_2", "sound/battle_sound/zhandouchangjing.mp3", "battle"},
                {"ui_button_click", "sound/battle_sound/uibutton_jinru.mp3", "button"},
                {"battle_bg_music_2", "sound/battle_sound/zhandoushibai.mp3", "defeat"}});
    SoundTable sound(tables.parser());
    EXPECT_EQ(sound.getSound("battle_bg_music_2"), "sound/battle_sound/zhandoushibai.mp3");
    EXPECT_EQ(sound.getSound("ui_button_click"), "sound/battle_sound/uibutton_jinru.mp3");
    EXPECT_EQ(sound.getSound("ui_switch_page"), "");
    // The key list counts rows, not distinct keys: there are two different keys here, but the
    // repeated one is listed twice.
    EXPECT_EQ(sound.keys().size(), 3u);
}

TEST(AtlasTable, KeepsFileOrderAndReadsAlikeTwice) {
    FixtureTables tables;
    tables.add(
        "atlas", {"plist", "texture"},
        {{"atlases/quality.plist", "atlases/quality.png"}, {"atlases/frame.plist", "atlases/frame.png"}});
    TableParser parser = tables.parser();
    // Two readers are built from one parser, so the first must leave it fit for use again. The
    // order is checked as well, since quality comes before frame in the file although it sorts
    // after it.
    AtlasTable first(parser);
    AtlasTable second(parser);
    ASSERT_EQ(first.allAtlas().size(), 2u);
    EXPECT_EQ(first.allAtlas()[0].plist, "atlases/quality.plist");
    EXPECT_EQ(first.allAtlas()[1].texture, "atlases/frame.png");
    EXPECT_EQ(first.allAtlas(), second.allAtlas());
}

TEST(BMFontTable, AbsentStyleGivesAnEmptyRecord) {
    FixtureTables tables;
    tables.add("bmfont", {"name", "font_file", "image"}, {{"vip", "fonts/vip.fnt", "fonts/vip_0.png"}});
    BMFontTable fonts(tables.parser());
    EXPECT_EQ(fonts.resource("vip").font, "fonts/vip.fnt");
    EXPECT_EQ(fonts.resource("vip").image, "fonts/vip_0.png");
    // An unknown style still returns a record, so a caller tests its fields and not the record
    // itself.
    EXPECT_FALSE(fonts.resource("force").font.has_value());
    EXPECT_FALSE(fonts.resource("force").image.has_value());
}

TEST(MapEffectSoundTable, CollectsEveryRowOfAMapWithDefaults) {
    FixtureTables tables;
    tables.add(
        "map_effect_sound",
        {"map", "name", "effect_json", "effect_atlas", "sound", "align", "effect_x", "effect_y", "duration",
         "scale"},
        {{"images/stage/default_jjc.png", "map_effect", "skeletons/common/fx_ui_dueling001.json",
          "skeletons/common/fx_ui_dueling001.atlas", "scence_juedou", "2", "0", "0", "10", "-1"},
         {"images/stage/default_jjc.png", "", "b.json", "b.atlas", "", "", "x", "", "", ""},
         {"images/stage/other.png", "spark", "c.json", "c.atlas", "", "1", "40", "-12.5", "-1", "0.5"}});
    MapEffectSoundTable effects(tables.parser());
    const std::string duel = "images/stage/default_jjc.png";
    // The lines below dereference the returned pointers, so the test must stop here if the map was
    // not found.
    ASSERT_TRUE(effects.isHasEffect(duel));
    EXPECT_EQ(*effects.name(duel), (std::vector<std::string>{"map_effect", "map_effect"}));
    EXPECT_EQ(*effects.sound(duel), (std::vector<std::string>{"scence_juedou", ""}));
    EXPECT_EQ(*effects.duration(duel), (std::vector<double>{10, 0}));
    // Defaults are not uniformly zero: an empty scale becomes 1, an empty align 2 and an empty
    // duration 0. A written -1 is passed on as it is.
    EXPECT_EQ(*effects.scale(duel), (std::vector<double>{-1, 1}));
    EXPECT_EQ(*effects.align(duel), (std::vector<double>{2, 2}));
    EXPECT_EQ(*effects.effectX(duel), (std::vector<double>{0, 0}));
    EXPECT_EQ(*effects.effectY("images/stage/other.png"), (std::vector<double>{-12.5}));
    EXPECT_FALSE(effects.isHasEffect("images/stage/wq_01.png"));
    // A map without rows gives null and not an empty list, so callers ask isHasEffect or test the
    // pointer first.
    EXPECT_EQ(effects.name("images/stage/wq_01.png"), nullptr);
    EXPECT_EQ(effects.scale("images/stage/wq_01.png"), nullptr);
}

}  // namespace
}  // namespace ozu
