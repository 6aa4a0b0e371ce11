"""avatar and avatar_frame (the portraits and frames a player may show) and random_name."""

from battle_gen import ids

from ..context import read_list

ORDER = 20

KEYS = ["id", "avatar_type", "name", "description", "open", "type", "partner_id", "icon", "vip_level", "time",
        "value1", "value2", "is_show", "icon_locate"]

BASE, HERO, ITEM = 1, 2, 4
FRAME_BASE, FRAME_SPECIAL, FRAME_VIP = 1, 4, 6
# The quality a hero must reach before its avatar is owned.
HERO_AVATAR_QUALITY_NAME = "紫色"

BASE_AVATARS = [10001018, 20001001, 20001002, 20001003, 20001004]
FIRST_HERO_AVATAR = 10001006

FRAME_NAMES = {80010003: "鐵絲", 80010004: "齒輪", 80010005: "彈殼", 80010006: "荊棘", 80010007: "骷髏",
               80010008: "火焰", 80010009: "冰霜", 80010010: "閃電", 80010011: "黃金"}


def avatar_rows(ctx):
    rows = []
    for n, partner in enumerate(BASE_AVATARS, 1):
        rows.append((10001000 + n, BASE, partner, "倖存者頭像%d" % n, "所有指揮官都可使用的頭像。", "預設擁有"))
    for h, hero in enumerate(ctx.items.roster):
        hid = ids.hero(hero.idx)
        rows.append((FIRST_HERO_AVATAR + h, HERO, hid, "%s頭像" % hero.name, "英雄%s的頭像。" % hero.name,
                     "擁有英雄%s並提升至%s品質後解鎖" % (hero.name, HERO_AVATAR_QUALITY_NAME)))
    return rows


def build(ctx):
    table = ctx.table("avatar", KEYS)
    for aid, kind, partner, name, desc, unlock in avatar_rows(ctx):
        if kind == HERO:
            ctx.items.require(partner, "avatar %d" % aid)
        table.add(id=aid, avatar_type=1, name=ctx.tr("101a%d" % aid, name), description=ctx.tr("101b%d" % aid, desc),
                  open=ctx.tr("101c%d" % aid, unlock), type=kind, partner_id=partner, icon=partner, vip_level=0,
                  time=-1, value1=0, value2=0, is_show=0, icon_locate="images/avatars/%d.png" % partner)

    frames = [(10001001, FRAME_BASE, 120001001, 0, "images/frame/frame_lize.png", "基礎頭像框",
               "所有指揮官都可使用的頭像框。", "預設擁有")]
    for fid, vip in ((80010001, 6), (80010002, 12)):
        frames.append((fid, FRAME_VIP, fid, vip, "images/frame/%d.png" % (fid - 80010001 + 10001002),
                       "VIP%d頭像框" % vip, "尊貴的VIP%d專屬頭像框。" % vip, "VIP等級達到%d後解鎖" % vip))
    for n, fid in enumerate(sorted(FRAME_NAMES)):
        ctx.items.require(fid, "avatar_frame %d" % fid)
        frames.append((fid, FRAME_SPECIAL, fid, 0, "images/frame/%d.png" % (10001004 + n),
                       "%s頭像框" % FRAME_NAMES[fid], "特殊的%s頭像框。" % FRAME_NAMES[fid], "獲得%s頭像框道具後解鎖" % FRAME_NAMES[fid]))
    table = ctx.table("avatar_frame", KEYS)
    for fid, kind, icon, vip, path, name, desc, unlock in frames:
        table.add(id=fid, avatar_type=2, name=ctx.tr("102a%d" % fid, name), description=ctx.tr("102b%d" % fid, desc),
                  open=ctx.tr("102c%d" % fid, unlock), type=kind, partner_id=0, icon=icon, vip_level=vip, time=-1,
                  value1=0, value2=0, is_show=1, icon_locate=path)

    names = ctx.table("random_name", ["id", "name_type", "text"])
    n = 0
    for _ in range(4):
        n += 1
        names.add(id=n, name_type=0, text="")
    for kind, text in read_list("random_names.tsv"):
        n += 1
        names.add(id=n, name_type=int(kind), text=text)
