"""Everything the battle tables hold, gathered before any table is written so
that cross references can be checked here as well as by the data check."""


class Content:
    def __init__(self):
        self.skills = {}          # id -> row dict, in creation order
        self.skill_models = []    # (skill id, model id, row dict)
        self.buffs = {}
        self.buff_attr = {}
        self.buff_state = {}
        self.buff_hp_mp = {}
        self.buff_shield = {}
        self.buff_view = {}
        self.auros = {}
        self.states = {}
        self.models = {}          # id -> row dict
        self.monsters = {}        # id -> row dict
        self.summons = {}         # hero idx -> list of monster ids
        self.translations = {}

    def tr(self, key, text):
        if self.translations.get(key, text) != text:
            raise ValueError("translation %s given twice" % key)
        self.translations[key] = text
        return key

    def add_skill(self, sid, row):
        if sid in self.skills:
            raise ValueError("skill %d twice" % sid)
        row["id"] = sid
        self.skills[sid] = row
        return sid

    def need_buff(self, bid):
        if bid and bid not in self.buffs:
            raise ValueError("skill names unknown buff %s" % bid)
        return bid

    def need_state(self, sid):
        if sid and sid not in self.states:
            raise ValueError("unknown skill state %s" % sid)
        return sid
