#pragma once

#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/battle/component/hit_result.h"
#include "lib/battle/config/attr_array.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/entity/pawn_state.h"
#include "lib/battle/entity/world_columns.h"

namespace battle {

class pawn_model;
class damage;
class death;

// What a cycle skill hands to the world's skill push.
struct skill_cast {
    skill_ptr instance;
    double anim_frames = 0;
    std::string_view anim_name;  // table cells, which outlive every world
    std::optional<std::string_view> anim_name2;
    double mp_delta = 0;
};

// A repeated-cast entry of unit effect 43.
struct skill_manage_entry {
    double casts_left = 0;
    double harm_sum = 0;
    bool live = true;
};

// One fighter of a battle world. The world holds its per-frame state in columns keyed by
// pawn_id; the pawn holds its model, attributes, skill cycles and sub-components.
class pawn : public std::enable_shared_from_this<pawn> {
public:
    pawn(model_admin& world, int pawn_id, std::shared_ptr<pawn_model> model, int team_type,
         const pawn_state* init_state);
    virtual ~pawn();
    pawn(const pawn&) = delete;
    pawn& operator=(const pawn&) = delete;

    virtual enums::pawn_type pawnType() const { return enums::pawn_type::partner; }
    virtual double getAttr(int attr_id) const { return attr[attr_id]; }
    // Every attribute as getAttr gives it, in one call (a hit reads them all twice): the
    // pawn's own array, or `room` filled in where they are a sum.
    virtual const attr_array& getAttrs(attr_array& /*room*/) const { return attr; }

    // Set-up and waves.
    virtual void setupComponent();
    virtual void resetNextWaveComponent();
    void setAttr();
    void setAuroAttr();
    void addBuff(const buff& b);
    void removeBuff(const buff& b);

    // State tests.
    bool isUnableMove() const;
    bool isUnableAD() const;
    bool isUnableAP() const;
    bool isADImmortal() const;
    bool isAPImmortal() const;
    bool isCtrlImmortal() const;
    bool isDead() const;
    bool isAnimStiff() const;

    int skillLevel(int color) const;
    void summonNewPawn(const pawn_ptr& summoned);
    void addSkillState(int source_pawn_id, int state_id, int level, int time);

    // Skill cycle, big skill and casting.
    void modifyStartSkillQueue();
    void modifySkillQueue();
    virtual std::optional<skill_cast> skillComponent(std::optional<int> front_skill,
                                                     std::optional<int> color);
    bool canSkill() const;
    bool isCreateUnits() const;
    virtual int orbEnable(int skill_id);
    virtual void inputSkillID(int skill_id, std::optional<int> aim = std::nullopt,
                              std::optional<int> idx = std::nullopt);
    virtual bool canInputMpSkill() const;
    // disable_mp: the battle scene's switch that holds back the player's big skill.
    void inputMPSkill(int disable_mp = 0);
    virtual bool autoMPSkill();
    virtual void mpSkillComponent();
    // Makes the units of one due hit, appending where each starts to `out`.
    void unitComponent(int skill_id, const skill_ptr& instance, world_vector<unit_start>& out);
    void stopCast(bool forced);
    void endCast();
    int getCircleSkill() const;
    double getCircleType() const;
    double getCircleSize() const;
    bool showCircle() const;

    // Code "Y" targeting of the special classes: the pick, or none, written into out. False
    // (out untouched) for a plain pawn and for a number the class does not know.
    virtual bool targeting(int n, std::pmr::vector<int>& out);
    // A class's own amendment of every hit it takes.
    virtual bool hasOwnHitState() const { return false; }
    virtual void hitState(hit_result&) {}

    const pawn_model& model() const { return *pawn_model_; }
    const std::shared_ptr<pawn_model>& model_ptr() const { return pawn_model_; }
    model_admin& world() const { return w_; }

    int pawn_id;
    int team_type;
    pawn_state init_state;
    attr_array buff_attr{};
    attr_array attr{};
    std::span<const double> ex_params;  // the table row's, which outlives every world
    int table_id = 0;
    double level = 0;
    double init_mp = 0;
    std::array<double, 5> skill_level{};
    std::pair<double, double> hit_point{0, 0};
    int sex = 0;
    int ignore_grid = 0;
    double hp_cure_rate = 1;
    double hp_limit = 0;
    double init_hp = 0;
    // In the world's arena, like the pawn: a summon's are made while the battle runs.
    std::pmr::vector<int> start_skill_queue, skill_queue;
    std::pmr::map<int, int> start_ad_skill_queue, start_ap_skill_queue, ad_skill_queue, ap_skill_queue;
    int repeat_skill_times = 0;
    int repeat_skill_color = -1;
    int is_cast = 0;
    int cast_frames = 0;
    double cast_damage = 0;
    double damage_percent = 1;
    int line_pawn = 0;
    int line_buff = 0;
    int phase_shift = 0;
    std::vector<int> circle_target;
    std::pmr::vector<int> trigger_pawn;
    movement_ptr movement_component;
    std::pmr::vector<auro_ptr> auros;
    std::shared_ptr<death> death_component;
    std::shared_ptr<damage> damage_component;
    std::optional<std::pmr::vector<pawn_ptr>> summonPawns;
    std::pmr::vector<skill_manage_entry> skill_manage_map;
    std::optional<double> recover_percent;

    // Hooks the trigger manager installs; empty until then.
    std::function<void()> die;
    std::function<void(int attacker, int attack_type)> hitCallback;
    // By state id. A hit hook sits behind a pointer into the world's arena: the list is
    // copied at every hit it runs for, and a hook's captures outgrow std::function's room.
    using hit_hook = std::shared_ptr<std::function<void(int, int)>>;
    std::pmr::vector<std::pair<int, hit_hook>> hitCallbakMap;
    std::function<void(int, int)> distanceCallback;
    std::function<void(int attacker)> dodgeCallback;
    std::pmr::vector<std::pair<int, std::function<void(int)>>> dodgeCallbakMap;
    std::function<void(int caster)> skillCallback;
    std::function<void(int caster)> critCallback;
    std::function<void(int hurt, int percent)> hp_call_back;

protected:
    skill_ptr newSkill(int skill_id, int color);
    void startCast(int skill_id);
    void loadSubComponents();
    void publishCycles();
    void applyAttrPart(const buff& b, double sign);

    model_admin& w_;
    std::shared_ptr<pawn_model> pawn_model_;
};

}  // namespace battle
