// The pieces of the hero detail's skills and attribute tabs that decide what is shown: the stored
// skill levels and their upgrade texts, the tooltip's box, the attribute list and its chart, and
// which stages a sources list lets the player go to.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/enums/attribute_type.h"
#include "app/heroes/models/attr_entries.h"
#include "app/heroes/models/hero_skills.h"
#include "app/heroes/models/stage_entry.h"
#include "app/heroes/windows/skill_detail_window.h"
#include "app/model/hero.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

Hero heroOf(int color, nlohmann::json skills) {
    Hero h;
    h.populate({{"partner_id", 3},
                {"table_id", 10001001},
                {"star", 1},
                {"color", color},
                {"lev", 41},
                {"skills", std::move(skills)}});
    return h;
}

TEST(HeroSkills, StoredLevelsCarryTheRowOffsetAndShutRowsReadZero) {
    // Colour 7 opens all four rows: the offsets are 0, 0, 20 and 40.
    EXPECT_EQ(hero_skills::storedLevels(heroOf(7, {3, 2, 1, 1})), (std::array<long long, 4>{3, 2, 21, 41}));
    // Colour 3 keeps rows 3 and 4 shut whatever the record says; a record level 0 is locked.
    EXPECT_EQ(hero_skills::storedLevels(heroOf(3, {0, 5, 9, 9})), (std::array<long long, 4>{0, 5, 0, 0}));
    // A record without skills reads as 10 in every slot, as the battle builds it.
    Hero bare;
    bare.populate({{"table_id", 10001001}, {"star", 1}, {"color", 7}});
    EXPECT_EQ(hero_skills::storedLevels(bare), (std::array<long long, 4>{10, 10, 30, 50}));

    Hero h = heroOf(7, {1, 1, 1, 1});
    hero_skills::setStoredLevel(h, 4, 45);
    EXPECT_EQ(h.record()["skills"], nlohmann::json({1, 1, 1, 5}));
    EXPECT_EQ(h.getHeroID(), 3);
    EXPECT_EQ(h.getLevel(), 41);
}

TEST(HeroSkills, UpgradeLinesFillEachLineFromItsOwnInitAndStep) {
    struct Case {
        const char* text;
        const char* inits;
        const char* steps;
        double level;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Damage +%d%", "10", "2.5", 3, {"Damage +17.5%"}},
        {"Damage +%d%", "10", "2", 3, {"Damage +16%"}},
        {"No value here", "10", "2", 3, {"No value here"}},
        // The second line takes the second entries even though the first line takes none.
        {"Heals allies\nShield %d", "0|100", "0|10", 4, {"Heals allies", "Shield 140"}},
        // A missing entry counts as 0.
        {"Hits %d times", "", "", 7, {"Hits 0 times"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hero_skills::upgradeLines(c.text, c.inits, c.steps, c.level), c.lines);
    }
}

TEST(SkillTooltip, TheBoxWidensWithTheWrapAndGrowsOnlyForLongText) {
    using Box = SkillDetailWindow::Box;
    const Box container{240, 110}, ground{230, 60};
    struct Case {
        const char* what;
        float maxLine, labelHeight;
        Box box, back;
    };
    const std::vector<Case> cases = {
        {"one line at the layout's wrap", 210, 22, {240, 110}, {230, 60}},
        {"a wrap of 400 widens both by 190", 400, 22, {430, 110}, {420, 60}},
        {"text taller than the ground", 210, 90, {240, 160}, {230, 110}},
        {"exactly the ground less the margin", 210, 40, {240, 110}, {230, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [box, back] = SkillDetailWindow::fit(container, ground, c.maxLine, c.labelHeight);
        EXPECT_FLOAT_EQ(box.width, c.box.width);
        EXPECT_FLOAT_EQ(box.height, c.box.height);
        EXPECT_FLOAT_EQ(back.width, c.back.width);
        EXPECT_FLOAT_EQ(back.height, c.back.height);
    }
}

TEST(SkillTooltip, ABoxOffTheStageMovesBackOntoItAsLittleAsItCan) {
    struct Case {
        const char* what;
        engine::Vec2 lo, hi, shift;
    };
    const std::vector<Case> cases = {
        {"inside", {100, 100}, {340, 210}, {0, 0}},
        {"above a top-row icon, a little left", {-5, 650}, {235, 760}, {5, -40}},
        {"past the right edge", {1200, 10}, {1300, 100}, {-20, 0}},
        {"below and left", {-10, -20}, {100, 50}, {10, 20}},
        {"wider than the stage, off the left", {-50, 0}, {1400, 100}, {50, 0}},
        {"wider than the stage, off the right", {100, 0}, {1500, 100}, {-100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 shift = SkillDetailWindow::shiftOntoStage(c.lo, c.hi);
        EXPECT_FLOAT_EQ(shift.x, c.shift.x);
        EXPECT_FLOAT_EQ(shift.y, c.shift.y);
    }
}

class AttrEntriesTest : public testing::Test {
protected:
    battle::attr_array base = battle::init_attr(), bonus = battle::init_attr();
    // Attributes 1-3 in section 1, 4-9 in section 2, the rest in section 3.
    static int sectionOf(int a) { return a <= 3 ? 1 : a <= 9 ? 2 : 3; }
    std::vector<AttrEntry> entries() { return makeAttrEntries(base, bonus, {1.5, 2, 3}, sectionOf); }
    static std::vector<std::string> titles(const std::vector<AttrEntry>& list) {
        std::vector<std::string> out;
        for (const AttrEntry& e : list)
            if (e.kind == AttrEntry::Kind::TITLE) out.push_back(e.key);
        return out;
    }
};

TEST_F(AttrEntriesTest, ASectionWithNothingToShowLosesItsTitleButTheFirstKeepsItsGrowth) {
    base[5] = 100;
    bonus[12] = -4;  // a bonus alone still lists the attribute
    std::vector<AttrEntry> list = entries();
    EXPECT_EQ(list.front().kind, AttrEntry::Kind::DESCRIPTION);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"BASE_ATTR", "STRENGTH_ATTR", "TECH_ATTR"}));

    base[5] = 0;
    list = entries();
    EXPECT_EQ(titles(list), (std::vector<std::string>{"BASE_ATTR", "TECH_ATTR"}));
    bonus[12] = 0;
    list = entries();
    // Nothing but the first section's growth rows.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"BASE_ATTR"}));
    EXPECT_EQ(list[2].key, "HERO_BUTTON_LILIANGCHENGZHANG");
    EXPECT_DOUBLE_EQ(list[2].num, 1.5);
}

// Only the attributes that count towards the power are listed: the battle's extras above them stay
// out however large.
TEST_F(AttrEntriesTest, AttributesPastThoseOfThePowerAreNotListed) {
    constexpr int LAST = static_cast<int>(AttributeType::TOTAL_NUM);
    base[LAST] = 7;
    base[LAST + 1] = 9;
    bonus[LAST + 2] = 3;
    std::vector<int> ids;
    for (const AttrEntry& e : entries())
        if (e.kind == AttrEntry::Kind::ATTRIBUTE) ids.push_back(e.id);
    EXPECT_EQ(ids, std::vector<int>{LAST});
}

TEST_F(AttrEntriesTest, StripesAlternateAcrossTheGrowthRowsAndRestartPerSection) {
    for (int a : {1, 2, 3, 4, 5, 10}) base[static_cast<std::size_t>(a)] = 10;
    std::vector<bool> stripes;
    std::vector<int> ids;
    for (const AttrEntry& e : entries())
        if (e.kind == AttrEntry::Kind::GROWTH || e.kind == AttrEntry::Kind::ATTRIBUTE) {
            stripes.push_back(e.stripe);
            ids.push_back(e.id);
        }
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 0, 1, 2, 3, 4, 5, 10}));
    EXPECT_EQ(stripes, (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
}

TEST(AttrValues, ANegativeBaseShowsZeroAndFractionsAreCut) {
    EXPECT_EQ(shownBase(-12.7), 0);
    EXPECT_EQ(shownBase(0), 0);
    EXPECT_EQ(shownBase(99.9), 99);
}

TEST(AttrChart, RatesPointAlongTheirAxesAtEightTenthsOfAPoint) {
    auto corners = chartCorners({100, 100, 100, 100, 100, 100});
    for (const auto& c : corners) EXPECT_NEAR(std::hypot(c[0] - 85, c[1] - 74), 80, 1e-9);
    // Attack at 120 degrees, control at 0, support at 180.
    EXPECT_NEAR(corners[0][0], 85 - 40, 1e-9);
    EXPECT_NEAR(corners[0][1], 74 + 80 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(corners[2][0], 165, 1e-9);
    EXPECT_NEAR(corners[5][0], 5, 1e-9);
    corners = chartCorners({0, 50, 100, 100, 100, 100});
    EXPECT_NEAR(corners[0][0], 85, 1e-9);
    EXPECT_NEAR(corners[0][1], 74, 1e-9);
}

TEST(StageEntry, LockedStagesAreRefusedWithTheirReason) {
    const CampaignTable& campaigns = *shippedAppTables().campaign;
    // The first boss stage, the ordinary stage after it and the super stage that belongs to it.
    const long long normal = 100001, next = 100002;
    long long super = 0;
    for (long long id = normal; id < normal + 200 && !super; ++id)
        if (campaigns.campaignType(id) == 3 && campaigns.relateCampaign(id) == normal) super = id;
    ASSERT_EQ(campaigns.campaignType(normal), 2);
    ASSERT_EQ(campaigns.campaignType(next), 1);
    ASSERT_NE(super, 0);
    StageProgress p;
    p.normalChapter = 1;
    p.normalCampaign = normal;
    p.superChapter = static_cast<long long>(campaigns.chapter(super));
    p.superCampaign = super;
    EXPECT_EQ(stageEntryRefusal(normal, p, campaigns), std::nullopt);
    EXPECT_EQ(stageEntryRefusal(next, p, campaigns), "CAMPAIGN_LOCKED");
    // The super stage's normal stage is the player's current one, not yet won.
    EXPECT_EQ(stageEntryRefusal(super, p, campaigns), "NOT_PASS_NORMAL_CAMPAIGN");
    p.stages[normal].star = 2;
    EXPECT_EQ(stageEntryRefusal(super, p, campaigns), std::nullopt);
    p.superCampaign = super - 1;
    EXPECT_EQ(stageEntryRefusal(super, p, campaigns), "CAMPAIGN_LOCKED");

    EXPECT_EQ(p.dailyLeft(normal), 3);
    p.stages[normal].dailyLimit = 1;
    EXPECT_EQ(p.dailyLeft(normal), 1);
}

}  // namespace
}  // namespace ozu::test
