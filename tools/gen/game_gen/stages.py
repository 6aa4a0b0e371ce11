"""Stage rows of the campaign table: the chapter map's stages first, then the side modes'; the
table is written from here once every family has built."""

KEYS = ["campaign_id", "box_id", "campaign_type", "challenge_type", "campaign_name", "campaign_des", "chapter",
        "trial_lv", "open_lv", "energy_cost", "defeat_cost", "partner_exp", "monster_display", "monster_display_2",
        "monster_star", "monster_quality", "monster_level", "fight_id", "fight_id_2", "first_display",
        "first_number", "item_display", "init_dropbox", "dropbox", "mana_gain", "daily_limit", "sweep_reward",
        "sweep_reward_num", "last_campaign_id", "relate_campaign_id", "next_campaign_id", "team_relate_id", "x", "y",
        "icon", "campaign_path", "combat", "line_align", "pic_x", "pic_y"]

# Stage cells a side-mode stage leaves at their plain value.
PLAIN = dict(box_id=0, challenge_type="", chapter=0, trial_lv=0, defeat_cost=1, partner_exp=0,
             monster_display_2="", fight_id_2=0, first_display="", first_number="", dropbox=0, mana_gain=0,
             daily_limit=-1, sweep_reward=0, sweep_reward_num=0, last_campaign_id=0, relate_campaign_id=0,
             next_campaign_id=0, team_relate_id=0, x=0, y=0, icon="images/xiaoguan.png", campaign_path=1, combat=0,
             line_align=1, pic_x=0, pic_y=0)


class Stages:
    def __init__(self):
        self.rows = {}

    def add(self, row):
        sid = row["campaign_id"]
        if sid in self.rows:
            raise ValueError("stage %d added twice" % sid)
        missing = set(KEYS) - set(row)
        if missing:
            raise ValueError("stage %d lacks %s" % (sid, sorted(missing)))
        self.rows[sid] = row
        return sid

    def side(self, **cells):
        """A stage outside the chapter map: the plain cells, then the given ones."""
        row = dict(PLAIN)
        row.update(cells)
        row.setdefault("fight_id_2", row["fight_id"])
        if not row["fight_id_2"]:
            row["fight_id_2"] = row["fight_id"]
        row.setdefault("monster_display_2", row["monster_display"])
        if row["monster_display_2"] == "":
            row["monster_display_2"] = row["monster_display"]
        row.setdefault("init_dropbox", row["campaign_id"])
        return self.add(row)

    def write(self, ctx):
        if not self.rows:
            return
        table = ctx.table("campaign", KEYS)
        for row in self.rows.values():
            table.add(**row)
