"""Writes the tables that gather what every family added: gift, dropbox, campaign and battle,
after recording the gifts the settings name."""

import settings

ORDER = 900

# Settings whose value is a gift id.
GIFT_SETTINGS = ("first_charge_gift1", "first_charge_gift2", "gift1_gift_id")


def build(ctx):
    values = {row[0]: row[1] for row in settings.SETTINGS}
    for key in GIFT_SETTINGS:
        ctx.gifts.name(int(values[key]), "setting " + key)
    ctx.after(ctx.gifts.write)
    ctx.after(ctx.pools.write)
    ctx.after(ctx.stages.write)
    ctx.after(ctx.battles.write)
