"""Pick-one boxes: items whose use lets the player choose one of several gifts; choice n grants
gift n and shows item n."""

from battle_gen import ids

ORDER = 25

# box item, first gift id (clear of the friend gifts 90031001-100), choices: (shown item, count)
BOXES = [
    (50001121, 90032001, [(ids.stone(5), 10), (ids.stone(9), 10), (ids.stone(12), 10)]),
    (50001122, 90032011, [(40001002, 10), (40001003, 4), (40001004, 2)]),
    (50001123, 90032021, [(40001016, 10), (40001017, 4), (40001018, 1)]),
]


def build(ctx):
    for box, first_gift, choices in BOXES:
        gifts = []
        for n, (item, count) in enumerate(choices):
            gifts.append(ctx.gifts.add(first_gift + n, "自選箱%d選項%d" % (box, n + 1), items=[(item, count)]))
        ctx.link_item(box, gifts=gifts, one_in_more=[item for item, _ in choices])
